// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmtradeshow.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/shellhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/catalog/frmsuppsendnote.h"
#include "client/suppliers/suppinfoutils.h"

#include "common/protocol/optionscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/win1252codec.h"
#include "platform/report/reportcanvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

// Lets the user search for tradeshows, see who exhibits at one, mark suppliers to visit and print
// those as a walk list. A search fills ShowList; picking a show there loads its information and
// exhibitors; ticking an exhibitor sends the mark to the server at once. The form can be closed
// while a server call waits, so methods hold a QPointer to it and test that before touching
// widgets again. m_loading mutes the exhibitor list's signals while code changes it, and m_closing
// stops new loads. Free functions at the end filter the show's HTML, lay out the report and open
// the tab.
TfrmTradeshow *frmTradeshow = nullptr;

// This is put into the search field as real text, not as a QLineEdit placeholder, so code that
// reads the field must compare with it first.
const QString TfrmTradeshow::SearchPlaceholder = QStringLiteral(" Search for...");

namespace {

constexpr int kReloadDelayMs = 500;
// Both lists keep the server's id under this role in column 0: the show id in ShowList, the
// exhibitor id in ExhibitorList.
constexpr int IdRole = Qt::UserRole;
constexpr int VisitRole = Qt::UserRole + 1; // the check state last seen, to tell a change

// Text that is not a number counts as 0, so an empty booth sorts with "0" and ahead of "5". As
// numbers "20" comes before "100"; as text it would come after.
int compareInts(const QString &a, const QString &b)
{
    const int x = a.trimmed().toInt();
    const int y = b.trimmed().toInt();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// As dates "3/9/2025" comes before "10/1/2025", while plain text order would reverse them. If
// either side does not parse, the pair is compared as text.
int compareDates(const QString &a, const QString &b)
{
    const QDate x = QDate::fromString(a.trimmed(), QStringLiteral("M/d/yyyy"));
    const QDate y = QDate::fromString(b.trimmed(), QStringLiteral("M/d/yyyy"));
    if (!x.isValid() || !y.isValid())
        return QString::compare(a, b, Qt::CaseInsensitive);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The show list: names without regard to case, start dates as dates, the rest as text.
class ShowItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        // An item that is in no tree has no sort column to ask for, so it compares by column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 2)
            return compareDates(text(2), other.text(2)) < 0;
        return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// The exhibitor list: suppliers to visit first, TAVO # and booth as numbers, names as text.
class ExhibitorItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 0) {
            // A checked row ranks 0 and an unchecked one 1, so an ascending sort puts the
            // suppliers to visit at the top.
            const int a = checkState(0) == Qt::Checked ? 0 : 1;
            const int b = other.checkState(0) == Qt::Checked ? 0 : 1;
            return a < b;
        }
        if (column == 1 || column == 3)
            return compareInts(text(column), other.text(column)) < 0;
        return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// The names' column (nameColumn) takes the room the others leave, so that names show whole
// where they can; a name still too long ends in "..." and shows whole in its hint.
QTreeWidget *reportList(const QStringList &heads, const QList<int> &widths, int nameColumn,
                        QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(heads);
    // The header reports sectionClicked only when its sections are clickable. Built-in sorting
    // stays off, and the two column click methods sort instead, so rows added later keep their
    // insertion order until sortItems runs.
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    // A width of 0 means the column keeps its default width, or the stretched one if it is
    // nameColumn.
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] > 0)
            list->setColumnWidth(i, widths[i]);
    // A tree's header stretches its last column by default, which would compete with nameColumn
    // for the spare room.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    return list;
}

} // namespace


TfrmTradeshow::TfrmTradeshow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTradeshow"));
    setWindowTitle(QStringLiteral("Tradeshow Planner"));
    // Closing deletes the form, so a pointer to it kept across a server call or a dialog may be
    // dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *shows = new QGroupBox(QStringLiteral(" Tradeshows "), this);
    SearchStartDate = new QDateEdit(QDate::currentDate(), shows);
    SearchStopDate = new QDateEdit(QDate::currentDate().addDays(360), shows);
    for (QDateEdit *d : { SearchStartDate, SearchStopDate }) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    SearchStr = new QLineEdit(shows);
    SearchStr->setMaxLength(100);
    SmallShowCheck = new QCheckBox(QStringLiteral("Less than 100 booths"), shows);
    MediumShowCheck = new QCheckBox(QStringLiteral("100-500 booths"), shows);
    LargeShowCheck = new QCheckBox(QStringLiteral("More than 500 booths"), shows);
    for (QCheckBox *c : { SmallShowCheck, MediumShowCheck, LargeShowCheck })
        c->setChecked(true);
    RadiusCheck = new QCheckBox(QStringLiteral("Only shows within"), shows);
    SearchRadius = new QLineEdit(QStringLiteral("200"), shows);
    SearchRadius->setMaxLength(4);
    SearchZip = new QLineEdit(GetUserZip(), shows);
    SearchZip->setMaxLength(10);
    ShowList = reportList({ QStringLiteral("Show Name"), QStringLiteral("City"),
                            QStringLiteral("Start Date") },
                          { 0, 100, 100 }, 0, shows);
    auto *showHint = new QLabel(QStringLiteral("Click a tradeshow from the above list to see the "
                                               "show information and an exhibitor list."),
                                shows);
    showHint->setWordWrap(true);

    auto *showGrid = new QGridLayout(shows);
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Date Range:"), shows));
    dates->addWidget(SearchStartDate);
    dates->addWidget(new QLabel(QStringLiteral("to"), shows));
    dates->addWidget(SearchStopDate);
    showGrid->addLayout(dates, 0, 0, 1, 3);
    showGrid->addWidget(new QLabel(QStringLiteral("Search For:"), shows), 1, 0);
    showGrid->addWidget(SearchStr, 1, 1, 1, 2);
    showGrid->addWidget(SmallShowCheck, 2, 0);
    showGrid->addWidget(MediumShowCheck, 2, 1);
    showGrid->addWidget(LargeShowCheck, 2, 2);
    auto *radius = new QHBoxLayout;
    radius->addWidget(RadiusCheck);
    radius->addWidget(SearchRadius);
    radius->addWidget(new QLabel(QStringLiteral("of zip/postal code"), shows));
    radius->addWidget(SearchZip);
    showGrid->addLayout(radius, 3, 0, 1, 3);
    showGrid->addWidget(ShowList, 4, 0, 1, 3);
    showGrid->addWidget(showHint, 5, 0, 1, 3);

    auto *info = new QGroupBox(QStringLiteral(" Show Information "), this);
    ShowInfo = new QTextBrowser(info);
    // Links open through the safe opener only; the view itself loads nothing.
    ShowInfo->setOpenLinks(false);
    ShowInfo->setOpenExternalLinks(false);
    ExhibitorList = reportList({ QStringLiteral("Visit?"), QStringLiteral("TAVO #"),
                                 QStringLiteral("Supplier Name"), QStringLiteral("Booth #") },
                               { 0, 75, 0, 75 }, 2, info);
    ExhibitorSearchFor = new QLineEdit(info);
    ExhibitorSearchFor->setMaxLength(25);
    ExhibitorSearchFor->setToolTip(QStringLiteral("Type a supplier name to search for"));
    GroupAll = new QRadioButton(QStringLiteral("A&ll"), info);
    GroupAll->setToolTip(QStringLiteral("Search all suppliers"));
    GroupAll->setChecked(true);
    // The radio button has no text of its own; the link label PrefGroupSelect next to it serves as
    // its caption and opens the group choice.
    GroupSel = new QRadioButton(info);
    GroupSel->setToolTip(QStringLiteral("Search only the selected preference groups"));
    PrefGroupSelect = new QLabel(QStringLiteral("<a href=\"#\">Selected Pref Groups</a>"), info);
    PrefGroupSelect->setTextFormat(Qt::RichText);
    PrefGroupSelect->setToolTip(QStringLiteral("Click to select preference groups"));
    SuppInfoBtn = new QPushButton(QStringLiteral("View Supplier Information"), info);
    RequestApptBtn = new QPushButton(QStringLiteral("Request Meeting"), info);
    WalkListBtn = new QPushButton(QStringLiteral("View/Print Walk List"), info);
    for (QPushButton *b : { SuppInfoBtn, RequestApptBtn, WalkListBtn })
        b->setEnabled(false);
    auto *instruction = new QLabel(
        QStringLiteral("Check \"Visit?\" to add a supplier to your walk list, or highlight a "
                       "supplier and use one of the buttons below."),
        info);
    instruction->setWordWrap(true);

    auto *infoBox = new QVBoxLayout(info);
    infoBox->addWidget(ShowInfo, 2);
    auto *filter = new QHBoxLayout;
    filter->addWidget(ExhibitorSearchFor);
    filter->addWidget(GroupAll);
    filter->addWidget(GroupSel);
    filter->addWidget(PrefGroupSelect);
    infoBox->addLayout(filter);
    infoBox->addWidget(ExhibitorList, 3);
    infoBox->addWidget(instruction);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SuppInfoBtn);
    buttons->addWidget(RequestApptBtn);
    buttons->addWidget(WalkListBtn);
    infoBox->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(shows, 1);
    layout->addWidget(info, 1);

    ReloadExhibitorListTimer = new QTimer(this);
    ReloadExhibitorListTimer->setInterval(kReloadDelayMs);

    // The fields get their first values before the signals are connected, so building the form
    // sends no request. The first search waits for showEvent.
    setPlaceholder(true);
    ExhibitorSearchFor->installEventFilter(this);

    connect(SearchStartDate, &QDateEdit::dateChanged, this, &TfrmTradeshow::SearchStartDateChange);
    connect(SearchStopDate, &QDateEdit::dateChanged, this, &TfrmTradeshow::SearchStartDateChange);
    for (QLineEdit *e : { SearchStr, SearchRadius, SearchZip })
        connect(e, &QLineEdit::textChanged, this, &TfrmTradeshow::SearchStartDateChange);
    // The clicked signal comes from the user's clicks and not from setChecked, so SelectShow can
    // tick boxes in code and run the search itself.
    for (QCheckBox *c : { SmallShowCheck, MediumShowCheck, LargeShowCheck, RadiusCheck })
        connect(c, &QCheckBox::clicked, this, &TfrmTradeshow::SearchStartDateChange);
    connect(ShowList, &QTreeWidget::itemClicked, this, &TfrmTradeshow::ShowListClick);
    connect(ShowList->header(), &QHeaderView::sectionClicked, this,
            &TfrmTradeshow::ShowListColumnClick);
    connect(ExhibitorList->header(), &QHeaderView::sectionClicked, this,
            &TfrmTradeshow::ExhibitorListColumnClick);
    // itemChanged fires for data set by code as well as for the user's ticks; ExhibitorListChange
    // sorts these out with m_loading and VisitRole.
    connect(ExhibitorList, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item) { ExhibitorListChange(item); });
    // A null item tells ExhibitorListChange that only the selection moved, so it refreshes the
    // buttons and sends nothing.
    connect(ExhibitorList, &QTreeWidget::itemSelectionChanged, this,
            [this] { ExhibitorListChange(nullptr); });
    connect(ExhibitorList, &QTreeWidget::itemDoubleClicked, this,
            &TfrmTradeshow::SuppInfoBtnClick);
    connect(ExhibitorSearchFor, &QLineEdit::textChanged, this,
            &TfrmTradeshow::ExhibitorSearchForChange);
    connect(ReloadExhibitorListTimer, &QTimer::timeout, this,
            &TfrmTradeshow::ReloadExhibitorListTimerTimer);
    connect(GroupAll, &QRadioButton::clicked, this, &TfrmTradeshow::GroupAllClick);
    connect(GroupSel, &QRadioButton::clicked, this, &TfrmTradeshow::GroupSelClick);
    connect(PrefGroupSelect, &QLabel::linkActivated, this, &TfrmTradeshow::PrefGroupSelectClick);
    connect(SuppInfoBtn, &QPushButton::clicked, this, &TfrmTradeshow::SuppInfoBtnClick);
    connect(RequestApptBtn, &QPushButton::clicked, this, &TfrmTradeshow::RequestApptBtnClick);
    connect(WalkListBtn, &QPushButton::clicked, this, &TfrmTradeshow::WalkListBtnClick);
    connect(ShowInfo, &QTextBrowser::anchorClicked, this,
            [](const QUrl &url) { OpenWebAddress(url.toString()); });
}

TfrmTradeshow::~TfrmTradeshow()
{
    // closeEvent clears the pointer before the form is deleted, and BuildTradeshowTab may have
    // made a new form in between. Without this test the old form's end would wipe out the pointer
    // to the new one.
    if (frmTradeshow == this)
        frmTradeshow = nullptr;
}

void TfrmTradeshow::BindMainActions(MainCommandBinder &binder)
{
    binder.bind(MainCommand::PageHelp, this, [this] { HelpExecute(); });
}

void TfrmTradeshow::HelpExecute()
{
    ShowHelp(HelpContext);
}

// Two things can happen while a call waits: the form is deleted, which empties the QPointer, or it
// is closed but not yet deleted, which m_closing shows. The pointer must be tested first, since
// m_closing is a member.
bool TfrmTradeshow::stillOpen(const QPointer<TfrmTradeshow> &self)
{
    return self && !self->m_closing;
}

void TfrmTradeshow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes again each time a hidden form reappears. Only the first one searches, so
    // coming back to the tab keeps the list and the selection.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmTradeshow::closeEvent(QCloseEvent *event)
{
    // From here on, the lists may be cleared and requests end: nothing is sent for them.
    m_loading = true;
    m_closing = true;
    // A reload still pending from typing would otherwise fire on a form that is going away.
    ReloadExhibitorListTimer->stop();
    // Clearing the pointer here, not just in the destructor, lets BuildTradeshowTab make a fresh
    // form at once instead of reusing the closing one.
    if (frmTradeshow == this)
        frmTradeshow = nullptr;
    QWidget::closeEvent(event);
}

void TfrmTradeshow::FormShow()
{
    SearchShows();
}

// Shared by the dates, the text fields and the check boxes of the show search. Each change
// searches at once, without the delay the exhibitor search has.
void TfrmTradeshow::SearchStartDateChange()
{
    SearchShows();
}

void TfrmTradeshow::SearchShows()
{
    if (m_closing || !CM || !CM->EnsureConnected())
        return;
    ShowSearchRequest request;
    request.startDate = SearchStartDate->date().toString(QStringLiteral("MM/dd/yy"));
    request.stopDate = SearchStopDate->date().toString(QStringLiteral("MM/dd/yy"));
    request.small = SmallShowCheck->isChecked();
    request.medium = MediumShowCheck->isChecked();
    request.large = LargeShowCheck->isChecked();
    // Radius and postal code are sent only when the box is ticked; otherwise the request keeps its
    // own initial values for both.
    if (RadiusCheck->isChecked()) {
        request.radius = SearchRadius->text();
        request.zip = SearchZip->text();
    }
    request.search = SearchStr->text();
    // Taken before the call, because afterwards "this" may no longer exist and only self can tell.
    QPointer<TfrmTradeshow> self(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const ServerCall<QList<ShowListEntry>> reply = calls::showSearch(*CM, request);
    // The cursor belongs to the application, not to the form, so it is restored before any return,
    // even when the form has gone.
    QApplication::restoreOverrideCursor();
    // An empty reply is a request that failed or was cancelled (a close while it waited
    // cancels it), and TCM has said why: the list stays as it was.
    if (!stillOpen(self) || !reply.answered())
        return;
    // Clearing also drops the selected show, so selectedShowId gives 0 until another is picked.
    // The exhibitors of the former show stay in their list.
    ShowList->clear();
    for (const ShowListEntry &show : reply.value) {
        auto *item = new ShowItem({ show.name, show.city, show.startDate });
        item->setToolTip(0, show.name);
        item->setData(0, IdRole, show.id);
        ShowList->addTopLevelItem(item);
    }
    ShowInfo->setPlainText(QStringLiteral("Select a show on the left to see more information."));
}

// Widens the size filter until all three boxes are ticked, then looks for the id in ShowList.
// Dates, search text and radius stay as they are, so a show they leave out is not found and
// nothing is selected. If all boxes are ticked already, no search is made and the list is used as
// it stands.
void TfrmTradeshow::SelectShow(int showId)
{
    // Each box that changes searches again, as its click does.
    for (QCheckBox *box : { SmallShowCheck, MediumShowCheck, LargeShowCheck }) {
        if (!box->isChecked()) {
            box->setChecked(true);
            // Each search can wait on the server, so the form is tested after each one before the
            // next box is touched.
            QPointer<TfrmTradeshow> self(this);
            SearchShows();
            if (!stillOpen(self))
                return;
        }
    }
    for (int i = 0; i < ShowList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ShowList->topLevelItem(i);
        if (item->data(0, IdRole).toInt() == showId) {
            ShowList->setCurrentItem(item);
            // setCurrentItem does not emit itemClicked, so the exhibitors have to be loaded by a
            // direct call.
            ShowListClick();
            return;
        }
    }
}

// Returns 0 for no selection, which callers test as false. The current item can be one that is not
// selected, for instance after keyboard focus moves in, so both conditions are needed.
int TfrmTradeshow::selectedShowId() const
{
    const QTreeWidgetItem *item = ShowList->currentItem();
    return item && item->isSelected() ? item->data(0, IdRole).toInt() : 0;
}

// Applies the same rule as selectedShowId: a current row that is not highlighted does not count,
// and the result is then null.
QTreeWidgetItem *TfrmTradeshow::selectedExhibitor() const
{
    QTreeWidgetItem *item = ExhibitorList->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void TfrmTradeshow::ShowListClick()
{
    if (const int id = selectedShowId())
        LoadShowExhibitors(id);
}

// Loads one show with the search text and group choice in force at that moment. The show click,
// the typing timer and the group controls all come through here. If the call fails, the
// information and list on screen stay unchanged.
void TfrmTradeshow::LoadShowExhibitors(int showId)
{
    if (m_closing || !CM || !CM->EnsureConnected())
        return;
    // WalkListBtnClick asks for the walk list by this id.
    CurrentShowId = showId;
    ShowExhibitorsRequest request;
    request.showId = showId;
    // The placeholder is real text in the field, so without this test it would be sent as a
    // supplier name to look for.
    if (ExhibitorSearchFor->text() != SearchPlaceholder)
        request.search = ExhibitorSearchFor->text().trimmed();
    if (!GroupAll->isChecked())
        request.groups = GroupSelection;
    QPointer<TfrmTradeshow> self(this);
    const ServerCall<ShowExhibitorsReply> reply = calls::showExhibitors(*CM, request);
    if (!stillOpen(self) || !reply.answered())
        return;
    const ShowExhibitorsReply &exhibitors = reply.value;
    ShowInfo->setHtml(SafeShowInfoHtml(exhibitors.showInfo));

    // Any signal raised by clearing or filling is ignored until the flag drops, so the server's
    // own marks are not sent back to it as if the user had set them.
    m_loading = true;
    ExhibitorList->clear();
    for (const ShowExhibitor &e : exhibitors.exhibitors) {
        auto *item = new ExhibitorItem({ QString(), e.supplierNumber, e.name, e.booth });
        item->setToolTip(2, e.name);
        item->setData(0, IdRole, e.exhibitorId);
        const Qt::CheckState state = e.visit ? Qt::Checked : Qt::Unchecked;
        item->setCheckState(0, state);
        // Storing the same state as the check box makes the first tick by the user show up as a
        // difference. A supplier loaded as checked has Checked in both places; unticking it leaves
        // Checked here and Unchecked in the box.
        item->setData(0, VisitRole, int(state));
        ExhibitorList->addTopLevelItem(item);
    }
    m_loading = false;

    // The new list has no highlighted row yet, so the two buttons that need a supplier go off. The
    // walk list needs only a show.
    SuppInfoBtn->setEnabled(false);
    RequestApptBtn->setEnabled(false);
    WalkListBtn->setEnabled(true);
    m_typingGuard = false;
    // Rows arrive in the server's order; this puts them back in the order of the column the user
    // clicked last.
    ExhibitorList->sortItems(ExhibitorSortColumn, Qt::AscendingOrder);
}

void TfrmTradeshow::ShowListColumnClick(int column)
{
    ShowSortColumn = column;
    ShowList->sortItems(column, Qt::AscendingOrder);
}

void TfrmTradeshow::ExhibitorListColumnClick(int column)
{
    // Remembered so that LoadShowExhibitors can apply the same order to the next list. A second
    // click on the same heading sorts ascending again and does not reverse.
    ExhibitorSortColumn = column;
    m_loading = true; // sorting moves items; it changes no mark
    ExhibitorList->sortItems(column, Qt::AscendingOrder);
    // On a form that is closing, the flag has to stay set; a plain false would let list signals
    // through again.
    m_loading = m_closing;
}

void TfrmTradeshow::updateExhibitorButtons()
{
    const bool selected = selectedExhibitor() != nullptr;
    SuppInfoBtn->setEnabled(selected);
    RequestApptBtn->setEnabled(selected);
}

// Handles both selection changes and ticks. Buttons are refreshed in either case; a request goes
// out only when the row's check state differs from the one kept under VisitRole.
void TfrmTradeshow::ExhibitorListChange(QTreeWidgetItem *item)
{
    if (m_loading)
        return;
    updateExhibitorButtons();
    if (!item)
        return;
    const Qt::CheckState now = item->checkState(0);
    const auto before = Qt::CheckState(item->data(0, VisitRole).toInt());
    // itemChanged does not say what changed. Equal states mean that it was not the check box, so
    // there is nothing to save.
    if (now == before)
        return;
    // The check stays as the user set it, stored or not.
    m_loading = true;
    // setData emits itemChanged itself, which would call this method again, hence the flag around
    // it. The new state is recorded before the request, so a further signal for this row during
    // the wait is not taken for a second change.
    item->setData(0, VisitRole, int(now));
    m_loading = false;
    if (!CM || !CM->EnsureConnected())
        return;
    const ShowVisitRequest request { item->data(0, IdRole).toInt(), now == Qt::Checked, 0, 0 };
    QPointer<TfrmTradeshow> self(this);
    const ServerCall<StatusReply> saved = calls::setShowVisit(*CM, request);
    const StatusReply &reply = saved.value;
    if (!self || !saved.answered())
        return;
    // A refusal arrives as an answered reply with ok false and its reason in Windows-1252 bytes.
    // Calls that got no answer have already returned above.
    if (!reply.ok) {
        ShowWarningBox(QStringLiteral("Could not save information"),
                       Win1252Codec::toUnicode(reply.error), self);
    }
}

void TfrmTradeshow::setPlaceholder(bool on)
{
    // setText emits textChanged before it returns. The guard keeps ExhibitorSearchForChange from
    // starting a reload for text the user did not type.
    m_typingGuard = true;
    ExhibitorSearchFor->setText(on ? SearchPlaceholder : QString());
    m_typingGuard = false;
    QPalette palette = ExhibitorSearchFor->palette();
    palette.setColor(QPalette::Text, on ? Qt::gray : Qt::black);
    ExhibitorSearchFor->setPalette(palette);
}

void TfrmTradeshow::ExhibitorSearchForEnter()
{
    if (ExhibitorSearchFor->text() == SearchPlaceholder)
        setPlaceholder(false);
}

// Leaving the field with nothing or only blanks in it brings the placeholder back; other text
// stays as typed.
void TfrmTradeshow::ExhibitorSearchForExit()
{
    if (ExhibitorSearchFor->text().trimmed().isEmpty())
        setPlaceholder(true);
}

// The first key starts the wait, and keys typed during it are picked up by the same reload. Keys
// at 0, 200 and 400 ms give one load at about 500 ms with all three; a key at 600 ms starts the
// next wait.
void TfrmTradeshow::ExhibitorSearchForChange()
{
    // Starting the timer while it runs would put the reload off with every key.
    if (!m_typingGuard && !ReloadExhibitorListTimer->isActive())
        ReloadExhibitorListTimer->start();
}

void TfrmTradeshow::ReloadExhibitorListTimerTimer()
{
    // The timer repeats unless stopped. Stopping it before the load, not after, lets keys typed
    // while the server answers start a new wait, so their text is not missed.
    ReloadExhibitorListTimer->stop();
    if (const int id = selectedShowId())
        LoadShowExhibitors(id);
}

bool TfrmTradeshow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ExhibitorSearchFor) {
        if (event->type() == QEvent::FocusIn)
            ExhibitorSearchForEnter();
        else if (event->type() == QEvent::FocusOut)
            ExhibitorSearchForExit();
    }
    // The focus events are only observed here. Passing them on lets the field handle them as
    // usual, with its caret and selection.
    return QWidget::eventFilter(watched, event);
}

void TfrmTradeshow::GroupAllClick()
{
    if (const int id = selectedShowId())
        LoadShowExhibitors(id);
}

void TfrmTradeshow::GroupSelClick()
{
    if (const int id = selectedShowId())
        LoadShowExhibitors(id);
}

void TfrmTradeshow::PrefGroupSelectClick()
{
    const auto &select = neighbourServices().selectGroups;
    if (!select)
        return;
    QPointer<TfrmTradeshow> self(this);
    // The chooser works on a copy, so a cancelled choice leaves GroupSelection as it was.
    QString selection = GroupSelection;
    const bool chosen = select(this, selection);
    if (!stillOpen(self))
        return;
    if (chosen)
        GroupSelection = selection;
    // setChecked does not emit clicked, so GroupSelClick does not run and the load below is the
    // only one.
    GroupSel->setChecked(true);
    if (const int id = selectedShowId())
        LoadShowExhibitors(id);
}

// Runs for the button and for a double click on a row. The number is read back from the text in
// column 1; if that is empty or not a number it becomes 0 and no tab opens.
void TfrmTradeshow::SuppInfoBtnClick()
{
    QTreeWidgetItem *item = selectedExhibitor();
    if (!item || !CM || !CM->EnsureConnected())
        return;
    const int number = item->text(1).trimmed().toInt();
    if (number != 0)
        OpenSessionTab(stSupplierInfo, QByteArray::number(number));
}

void TfrmTradeshow::RequestApptBtnClick()
{
    QTreeWidgetItem *item = selectedExhibitor();
    // A new search empties ShowList while the exhibitors remain, so a supplier can be highlighted
    // with no current show. The show's name is then left out of the text.
    const QTreeWidgetItem *show = ShowList->currentItem();
    if (!item)
        return;
    SendSupplierNote(item->text(1).trimmed().toInt(),
                     QStringLiteral("Request for meeting at ") + (show ? show->text(0) : QString()),
                     false);
}

// Fetches the marked stops for the show, exports them to a PDF in the session's temporary folder
// and opens it. It ends early, without a file, when the call fails, the reply cannot be read, or
// no supplier is marked.
void TfrmTradeshow::WalkListBtnClick()
{
    if (!selectedShowId() || !CM || !CM->EnsureConnected())
        return;
    QPointer<TfrmTradeshow> self(this);
    const ServerCall<std::optional<WalkList>> reply = calls::showWalkList(*CM, CurrentShowId);
    if (!stillOpen(self))
        return;
    const std::optional<WalkList> &list = reply.value;
    if (!list) {
        // An empty reply is a failed request TCM has reported already.
        if (reply.answered())
            ShowWarningBox(QStringLiteral("Walk List"),
                           QStringLiteral("The walk list the server sent could not be read."), this);
        return;
    }
    WalkListReply = *list;
    if (list->stops.isEmpty()) {
        ShowInfoBox(QStringLiteral("Nothing to print"),
                    QStringLiteral("You have not selected any suppliers to visit for this show."),
                    this);
        return;
    }
    if (!dmPrint)
        return;
    const QString file = SessionTempDir + QStringLiteral("/WalkList.pdf");
    // A walk list left from an earlier run must not open in place of this one.
    QFile::remove(file);
    // The drawing callback captures its own copy, so the report does not depend on the reply or on
    // the form's state while it is being drawn.
    const WalkList walk = *list;
    const ReportRunResult result = dmPrint->Export(
        { .formatIndex = 1, .title = QStringLiteral("Show Walk List"), .presetFile = file,
          .orientation = 0 },
        [walk](report::ReportCanvas &canvas) { BuildWalkListReport(*dmPrint, canvas, walk); });
    // The PDF is opened only if the run finished, lists this path among its files and the file is
    // really on disk. Since any older copy was removed above, what opens comes from this run.
    if (result.done() && result.files.contains(file) && QFile::exists(file))
        ShellOpenFile(file);
}

// Rebuilds the server's HTML from a short list of tags. The b, i, u, p and br tags are written
// anew without their attributes, links are kept only for web addresses, and the rest, unknown tags
// included, is escaped so that it shows as plain text.
QString SafeShowInfoHtml(const QString &miniHtml)
{
    // The groups are the closing slash, the name and whatever follows it. The name takes letters
    // only, so an h1 tag gives the name "h" with "1" as the rest and is shown as text. A lone "<"
    // with no ">" after it does not match and is escaped with the text around it.
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([a-zA-Z]+)([^<>]*)>"));
    // The three alternatives cover double quotes, single quotes and no quotes. At most one of them
    // captures something, which is why the code below can simply join all three.
    static const QRegularExpression href(
        QStringLiteral("href\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList simple { QStringLiteral("b"), QStringLiteral("i"),
                                      QStringLiteral("u"), QStringLiteral("p") };
    QString out;
    // Counts links written but not yet closed. A closing tag whose opening was dropped finds the
    // count at 0 and is dropped too, leaving just the link's text.
    int openLinks = 0;
    qsizetype at = 0;
    auto it = tag.globalMatch(miniHtml);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Text between the previous tag and this one; escaping it keeps stray "<" and "&"
        // characters from being read as HTML.
        out += miniHtml.mid(at, m.capturedStart() - at).toHtmlEscaped();
        at = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (simple.contains(name)) {
            out += (closing ? QStringLiteral("</%1>") : QStringLiteral("<%1>")).arg(name);
        } else if (name == QLatin1String("br") && !closing) {
            out += QStringLiteral("<br>");
        } else if (name == QLatin1String("a")) {
            if (closing) {
                if (openLinks > 0) {
                    out += QStringLiteral("</a>");
                    --openLinks;
                }
                continue;
            }
            const QRegularExpressionMatch h = href.match(m.captured(3));
            QString target = h.captured(1) + h.captured(2) + h.captured(3);
            target = target.trimmed();
            const QUrl url(target);
            const QString scheme = url.scheme().toLower();
            // Needs http or https and a host. A mailto or relative address fails this, so no link
            // is written and the count stays unchanged.
            if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty()) {
                // The address is written from the parsed URL, encoded and escaped, so a quote
                // inside it cannot end the attribute early.
                out += QStringLiteral("<a href=\"") + url.toString(QUrl::FullyEncoded).toHtmlEscaped()
                    + QStringLiteral("\">");
                ++openLinks;
            }
        } else {
            out += m.captured(0).toHtmlEscaped();
        }
    }
    // The text after the last tag, or the whole input if there was no tag at all.
    out += miniHtml.mid(at).toHtmlEscaped();
    // Closes links the input left open: with two opened and one closed, one closing tag is added
    // here.
    while (openLinks-- > 0)
        out += QStringLiteral("</a>");
    return out;
}

namespace {

// A row starts on a new page when fewer than this many body lines are left, so with 3 left it
// moves on and with 4 it stays.
constexpr int kLinesPerRow = 4;

// Positions are multiples of w, an eighth of the printable width. If that width is 8, w is 1 and
// the columns start at 0, 1, 2 and 5, which gives supplier and line three eighths each. The rows
// in BuildWalkListReport use the same multiples and must change together with these.
void walkListHeads(TdmPrint &print, report::ReportCanvas &canvas, double w)
{
    canvas.SetBold(true);
    print.PrintText(canvas, QStringLiteral("Booth #"), { .x = 0 });
    print.PrintText(canvas, QStringLiteral("TAVO #"), { .x = w });
    print.PrintText(canvas, QStringLiteral("Supplier"), { .x = 2 * w });
    // Only the last column moves to the next line; the three before it stay on the same one.
    print.PrintText(canvas, QStringLiteral("Line"), { .x = 5 * w, .newLines = 1 });
    print.PrintRule(canvas, 2);
    canvas.SetBold(false);
}

void walkListHeader(TdmPrint &print, report::ReportCanvas &canvas, const WalkList &list, int page)
{
    print.PrintHeader(canvas, { .title = list.field(WalkListField::ShowName),
                                .subtitle = QStringLiteral("Walk List"),
                                .pageNumber = QString::number(page) });
}

} // namespace

// Draws the show's details once, then one row per stop, breaking pages as needed. WalkListBtnClick
// passes it as the drawing callback and has already turned away a list without stops.
void BuildWalkListReport(TdmPrint &print, report::ReportCanvas &canvas, const WalkList &list)
{
    namespace F = WalkListField;
    // If the page size check fails, the report is aborted before anything is drawn.
    if (!print.CheckPageSize(canvas, TdmPrint::kPortraitReportArea)) {
        canvas.Abort();
        return;
    }
    // The margins must be set before the next line, which reads them to work out the column width.
    print.SetMargins(canvas);
    const double w = (canvas.PageWidth() - canvas.LeftMargin() - canvas.RightMargin()) * 0.125;
    int page = 1;
    canvas.SetTitle(QStringLiteral("TAVO Zidede Show Walk List"));

    walkListHeader(print, canvas, list, page);
    canvas.SetBold(true);
    print.PrintText(canvas, list.field(F::ShowName) + QStringLiteral(" Show Information"),
                    { .x = 0, .newLines = 1 });
    print.PrintRule(canvas, 0);
    canvas.SetBold(false);
    print.NewLines(canvas, 2);

    const auto line = [&](const QString &label, const QString &value) {
        print.PrintLabelValue(canvas, { .label = label, .x = 0.1, .valueOffset = 1.0,
                                        .value = value, .newLines = 1 });
    };
    line(QStringLiteral("Venue:"), list.field(F::Venue));
    line(QStringLiteral("Show Dates:"),
         list.field(F::FirstDay) + QStringLiteral(" - ") + list.field(F::LastDay));
    line(QStringLiteral("Exhibits Open:"),
         list.field(F::ExhibitsOpen) + QStringLiteral(" - ") + list.field(F::ExhibitsClose));
    line(QStringLiteral("Address:"), list.field(F::Address));
    // The empty label marks this as a continuation of the address, with its value at the same
    // offset as the line above.
    line(QString(), list.field(F::City) + QStringLiteral(", ") + list.field(F::State)
                        + u' ' + list.field(F::Zip));
    line(QString(), list.field(F::Address2));
    line(QStringLiteral("Phone:"), list.field(F::Phone));
    line(QStringLiteral("Fax:"), list.field(F::Fax));
    line(QStringLiteral("Email:"), list.field(F::Email));
    line(QStringLiteral("Web:"), list.field(F::Web));
    print.NewLines(canvas, 2);

    canvas.SetBold(true);
    print.PrintRule(canvas, 2);
    print.PrintText(canvas, QStringLiteral("Exhibitor Walk List"), { .x = 0, .newLines = 1 });
    print.PrintRule(canvas, 2);
    walkListHeads(print, canvas, w);

    // onPage counts the rows on the current page and starts again at each break; printed counts
    // them over the whole report.
    int onPage = 0;
    int printed = 0;
    for (const WalkListStop &stop : list.stops) {
        if (print.BodyLinesLeft(canvas) < kLinesPerRow) {
            print.PrintFooter(canvas);
            print.NewPage(canvas);
            ++page;
            onPage = 0;
        }
        // The first page already has its title and column heads from the code above. They are
        // repeated only on later pages, just before the first row there.
        if (onPage == 0 && printed > 0) {
            walkListHeader(print, canvas, list, page);
            walkListHeads(print, canvas, w);
        }
        print.PrintText(canvas, stop.booth, { .x = 0 });
        print.PrintText(canvas, stop.supplierNumber, { .x = w });
        print.PrintText(canvas, stop.supplier, { .x = 2 * w });
        print.PrintText(canvas, stop.line, { .x = 5 * w, .newLines = 1 });
        ++onPage;
        ++printed;
    }
    // Earlier pages got their footer at the break, so this one is for the last page. With at least
    // one stop, onPage is above 0 here.
    if (onPage > 0)
        print.PrintFooter(canvas);
}

// Shows the one tradeshow form, making it if there is none, and then selects the show named in the
// session's argument. A slot outside the table is ignored.
void BuildTradeshowTab(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return;
    const bool made = frmTradeshow == nullptr;
    if (made)
        frmTradeshow = new TfrmTradeshow;
    // Showing the form for the first time starts a search that waits on the server, and the form
    // may be closed and deleted meanwhile. The QPointer is then empty and the selection is
    // skipped.
    QPointer<TfrmTradeshow> form(frmTradeshow);
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(form);
    else
        form->show();
    if (!form)
        return;
    bool isNumber = false;
    const int showId = Sessions[slot].Argument.trimmed().toInt(&isNumber);
    // An argument that is empty, not a number, or 0 and below opens the tab without picking a
    // show.
    if (isNumber && showId > 0)
        form->SelectShow(showId);
}

// From here on, opening a session of kind stTradeshows can reach BuildTradeshowTab, which has no
// direct caller here.
void RegisterTradeshowTab()
{
    SetSessionBuildHook(stTradeshows, BuildTradeshowTab);
}

void UnregisterTradeshowTab()
{
    SetSessionBuildHook(stTradeshows, nullptr);
}
