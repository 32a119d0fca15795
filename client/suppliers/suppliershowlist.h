// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QTreeWidget>

class SupplierRecord;

// "Upcoming Tradeshows" on a supplier's Main tab: the shows the supplier exhibits at, each
// with a box the user ticks to plan a visit. A tick is saved at once (command 1092); the
// window then shows the record again, so the boxes show the server's state:
//
//   connect(list, &SupplierShowList::reloadRequested, window, [...] { LoadSupplier(n, true); });
//   connect(list, &SupplierShowList::showRequested, window, [...](int showId) { ... });
class SupplierShowList : public QTreeWidget
{
    Q_OBJECT
public:
    // The role of a row's show id (column 0).
    static constexpr int ShowIdRole = Qt::UserRole;

    explicit SupplierShowList(QWidget *parent = nullptr);

    // Refills the rows from the record's shows; sends nothing.
    void FillShowList(const SupplierRecord &record);
    int supplierNumber() const { return m_supplier; }

Q_SIGNALS:
    // A visit mark was sent (saved or refused): the window fetches and shows the record again.
    void reloadRequested(int supplierNumber);
    // A row was double-clicked: the window opens the trade-show planner at the show.
    void showRequested(int showId);

private:
    void ShowListChange(QTreeWidgetItem *item, int column);

    int m_supplier = 0;
    bool m_filling = false;
};
