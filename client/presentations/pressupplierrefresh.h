// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QHash>

class TCM;
struct PresentationItem;

// The supplier blocks of one rendering run (a preview, a publication, a distributor report).
// Before the pages are drawn, every item whose block updates automatically is collected: its
// supplier's record is asked for once in the run, however many items and pages name it. The
// items are then printed with their blocks filled from those records; an item whose supplier
// could not be asked (no connection, no usable answer) prints the block its file holds.
//
// The item files are not changed: the refreshed block is what is printed, and the document
// is not marked unsaved by a rendering.
class PresSupplierRefresh
{
public:
    // cm null: nothing is asked, every item prints what its file holds.
    explicit PresSupplierRefresh(TCM *cm)
        : m_cm(cm)
    { }

    // Asks for the item's supplier unless it was asked for before in this run; items without
    // automatic update or without a supplier number ask nothing. Once the connection cannot
    // be made, nothing more is asked in the run.
    void collect(const PresentationItem &item);
    // The item's block from its supplier's record when one was answered; a supplier the
    // server does not know fills the block as the item page does ("*** No supplier ...").
    void apply(PresentationItem &item) const;

    // The suppliers asked for in this run, answered or not.
    int askedCount() const { return int(m_records.size()); }

private:
    struct Asked
    {
        bool answered = false;
        QByteArray record;
    };

    TCM *m_cm;
    QHash<int, Asked> m_records;
    bool m_unreachable = false;
};
