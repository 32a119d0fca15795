// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"

#include <QWidget>

class QDateEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The Order Tracking tab: the user's tracked orders of every supplier between two dates,
// sortable by any column; a double-click opens an order's detail.
class TfrmOrderTrack : public QWidget, public SessionWindow
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 42;

    explicit TfrmOrderTrack(QWidget *parent = nullptr);

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }

    QTreeWidget *list() const { return m_list; }
    QDateEdit *startDate() const { return m_start; }
    QDateEdit *endDate() const { return m_end; }

    // "&Go": the orders of the chosen dates; the list stays as it was without an answer.
    bool OrderTrackGoBtnClick();
    void OrderTrackListDblClick(QTreeWidgetItem *row);
    // The first showing lists the orders before the tab appears: the wait for the server lets
    // events through, which must not meet a window half shown.
    void setVisible(bool visible) override;

private:
    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    QTreeWidget *m_list = nullptr;
    bool m_shown = false;
};

// Builds the tab's window for a session slot (the tab kind's build hook).
void BuildOrderTrackTab(int slot);
TfrmOrderTrack *OrderTrackWindow(int slot);
