// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"
#include "client/suppliers/suppliermatches.h"

#include "common/protocol/suppliermatchcodec.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

// The supplier match list of one product search tab (SupplierListForm of its slot): one entry
// per supplier of the tab's shown products, eight to a page, with details fetched a page at a
// time (1017). The entries, their tags and viewed marks live in the tab's SupplierMatches, so
// they outlast the window; match counts and preference bytes are rebuilt with the entries.
//
// Every request waits in a nested event loop, in which the window may be closed and freed:
// after each one the window checks that it still exists before it touches anything.
class TfrmSuppLst : public QWidget, public SessionWindow
{
    Q_OBJECT

public:
    explicit TfrmSuppLst(int slot, QWidget *parent = nullptr);
    ~TfrmSuppLst() override;

    static constexpr int RowsPerPage = SupplierMatchPageSize;
    static constexpr int HelpContext = 24;

    struct Row
    {
        QFrame *Panel = nullptr;
        QLabel *Num = nullptr, *Line = nullptr, *CoName = nullptr, *Email = nullptr,
               *Phn = nullptr, *Fax = nullptr, *ID = nullptr, *Pers = nullptr, *Match = nullptr,
               *Rate = nullptr, *PrefGroup = nullptr;
        QCheckBox *PrintCheck = nullptr;
    };

    QPushButton *PListBtn, *TagProdsBtn, *SortBtn;
    QLabel *SortOrder;
    QWidget *PanelHead;
    std::array<Row, RowsPerPage> Rows;
    QScrollBar *Scroll;
    QTimer *ShowFormDo;

    // The entry last opened from the list.
    int CurrentEntry = 0;

    void StartBuildList();
    // Builds the entries from the tab's results and shows the first page.
    void BuildList();
    int FindEntry(int supplierNumber) const;
    void ShowPage();
    // Brings the tab's current supplier (SupplierMatchIndex, which the supplier window steps)
    // into view.
    void ShowCurrentEntry();
    void RunReport(char action, int sendFormat = 0);

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }

    int slot() const { return m_slot; }
    int taggedCount() const;
    const QList<SupplierMatchFacts> &facts() const { return m_facts; }

    // Handlers.
    void ShowFormDoTimer();
    void RowClick(int row);
    void TagClick(int row, bool checked);
    void TagProdsBtnClick();
    void SortBtnClick();
    void PListBtnClick();
    void BackBtnClick();
    void HelpBtnClick();
    void PrintRptClick();
    void ExportRptClick();
    void SendRptClick(int format);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    SessionRec &rec() const;
    void build();
    void setScrollQuietly(int value);
    void focusScroll();
    // The rows of the page's suppliers from the server; nothing without a connection or
    // when the window went away meanwhile (alive tells which).
    std::optional<QList<SupplierListRow>> fetchPage(const QList<qint32> &ids);
    void showRow(int row, int entry, const SupplierListRow &fields);
    void FormClose();

    int m_slot;
    QList<SupplierMatchFacts> m_facts;
    bool m_scrollQuiet = false;
    // Asks for the page again when it was asked for while the connection was busy.
    QTimer m_pageRetry;
};

// Makes the tab's match list when it has none, starts building it and shows it: the product
// list's "Supplier &List".
void ShowSupplierMatchList(int slot);
// The supplier window's Back into the list: the list brings the current supplier into view.
void ScrollSupplierMatchList(QWidget *matchList);
