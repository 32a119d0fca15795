// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/presitemsupplier.h"

#include <QHash>

#include <optional>

class TCM;
struct PresentationItem;

// The supplier blocks of one rendering run (a preview, a publication, a distributor report).
// Before the pages are drawn, every item whose block updates automatically is collected: its
// supplier's record is asked for once in the run, however many items and pages name it. The
// items are then printed with their blocks filled from those records; an item whose supplier
// could not be asked (no connection, no usable answer) prints the block its file holds.
//
// Of each answer only the block's fields are kept: a run over many suppliers holds a few lines
// each, whatever else their records carry.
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
    int askedCount() const { return int(m_blocks.size()); }
    // The bytes the kept blocks hold.
    qsizetype heldBytes() const;

private:
    TCM *m_cm;
    // Per supplier asked for: its block, none while no usable answer came.
    QHash<int, std::optional<SupplierBlock>> m_blocks;
    bool m_unreachable = false;
};
