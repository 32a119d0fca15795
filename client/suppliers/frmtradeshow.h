// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessionwindow.h"

#include "common/protocol/tradeshowcodec.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TdmPrint;
namespace report {
class ReportCanvas;
}

// "Tradeshow Planner": the window of every trade-show tab. Searches the directory's shows
// (1090), lists a show's information and exhibitors (1091), keeps the user's visit marks on the
// server (1092) and prints the walk list of the marked exhibitors (1093) as a PDF.
//
// Every request waits in a nested event loop, in which the user may close the window: after
// each one the window checks that it still stands and is not closing before it touches
// anything. Visit marks are sent only for a check the user changed, never while a list is
// being filled or cleared.
class TfrmTradeshow : public QWidget, public SessionWindow
{
    Q_OBJECT
public:
    // The planner's help topic. Order tracking's number (42) was given to this window too; the
    // planner has a topic of its own.
    static constexpr int HelpContext = 43;

    explicit TfrmTradeshow(QWidget *parent = nullptr);
    ~TfrmTradeshow() override;

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }

    // Ticks the three size boxes (searching again when one changes), then selects the show and
    // lists its exhibitors when the show list holds it; nothing else otherwise.
    void SelectShow(int showId);
    void SearchShows();
    void LoadShowExhibitors(int showId);
    void HelpExecute();

    // Handlers.
    void FormShow();
    void SearchStartDateChange();
    void ShowListClick();
    void ShowListColumnClick(int column);
    void ExhibitorListColumnClick(int column);
    void ExhibitorListChange(QTreeWidgetItem *item);
    void ExhibitorSearchForEnter();
    void ExhibitorSearchForExit();
    void ExhibitorSearchForChange();
    void ReloadExhibitorListTimerTimer();
    void GroupAllClick();
    void GroupSelClick();
    void PrefGroupSelectClick();
    void SuppInfoBtnClick();
    void RequestApptBtnClick();
    void WalkListBtnClick();

    // The placeholder of the exhibitor search box.
    static const QString SearchPlaceholder;

    QDateEdit *SearchStartDate;
    QDateEdit *SearchStopDate;
    QLineEdit *SearchStr;
    QCheckBox *SmallShowCheck;
    QCheckBox *MediumShowCheck;
    QCheckBox *LargeShowCheck;
    QCheckBox *RadiusCheck;
    QLineEdit *SearchRadius;
    QLineEdit *SearchZip;
    QTreeWidget *ShowList;
    QTextBrowser *ShowInfo;
    QTreeWidget *ExhibitorList;
    QLineEdit *ExhibitorSearchFor;
    QRadioButton *GroupAll;
    QRadioButton *GroupSel;
    QLabel *PrefGroupSelect;
    QPushButton *SuppInfoBtn;
    QPushButton *RequestApptBtn;
    QPushButton *WalkListBtn;
    QTimer *ReloadExhibitorListTimer;

    int CurrentShowId = 0;
    QString GroupSelection;
    WalkList WalkListReply;
    int ShowSortColumn = 2;
    int ExhibitorSortColumn = 2;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int selectedShowId() const;
    QTreeWidgetItem *selectedExhibitor() const;
    void setPlaceholder(bool on);
    void updateExhibitorButtons();
    // False when the window was closed, or is closing, while a request waited.
    static bool stillOpen(const QPointer<TfrmTradeshow> &self);

    bool m_loading = false;
    bool m_closing = false;
    bool m_typingGuard = false;
    bool m_shown = false;
    bool m_searching = false;
};

// The planner while it exists; null otherwise.
extern TfrmTradeshow *frmTradeshow;

// The show's information as the planner shows it: the server's simple HTML with only bold,
// italic, underline, line and paragraph breaks and http/https links kept; every other tag and
// all text are escaped.
QString SafeShowInfoHtml(const QString &miniHtml);

// The walk list report on the canvas: show information, then the marked exhibitors, the page
// header and the column heads repeated on every page they continue on.
void BuildWalkListReport(TdmPrint &print, report::ReportCanvas &canvas, const WalkList &list);

// Trade-show tabs: the first one makes the planner, every one shows it, and a tab opened with
// a show id selects that show.
void RegisterTradeshowTab();
void UnregisterTradeshowTab();
void BuildTradeshowTab(int slot);
