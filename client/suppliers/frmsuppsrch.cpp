// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsuppsrch.h"

#include "client/base/accounttype.h"
#include "client/base/busycursor.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/catalog/supplierrecord.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/persidutils.h"
#include "client/services/picturecache.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchhistory.h"
#include "client/session/searchlookups.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/suppliers/suppliersearchhooks.h"
#include "client/widgets/picturebox.h"

#include "common/win1252codec.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// The position of a caption is the id of its radio button, the key sent in a search request and
// the value kept in Settings.LastSuppSearchType, so a change of order changes what all three mean.
// Positions 8 and 9 have to stay in step with kPersonalIdKey and kRecentKey. The ampersands mark
// the shortcut letters, and SrchByClick() strips them for the list header.
const char *const kKeyCaptions[] = {
    // Letters that leave File, Help, Tools and Reports one each.
    "Line Na&me", "Compan&y", "&TAVO #", "P&hone",       "Fa&x",
    "&UPIC",      "PPA&I #",  "PP&AC #", "Personal I&D", "Rece&nt Searches",
};

// SrchByClick() asks this when the key changes: under these keys a text that is not all digits is
// dropped before the search runs.
bool digitsOnlyKey(int key)
{
    return key == SupplierSearchKey::TavoNumber || key == SupplierSearchKey::PpaiNumber
        || key == SupplierSearchKey::PpacNumber;
}

QByteArray wireText(const QString &text)
{
    return Win1252Codec::fromUnicode(text);
}

// Without a supplier number the row's user data stays unset. Personal IDs are listed that way, and
// ViewBtnClick() then finds the number through the caption instead of the row.
QTreeWidgetItem *rowItem(const QString &caption, std::optional<qint32> supplier)
{
    auto *item = new QTreeWidgetItem(QStringList { caption });
    if (supplier)
        item->setData(0, Qt::UserRole, *supplier);
    return item;
}

} // namespace

TfrmSuppSrch::TfrmSuppSrch(int slot, QWidget *parent, TypingThrottle::Clock clock)
    : QWidget(parent)
    , m_slot(slot)
    , m_throttle(std::move(clock))
{
    setWindowTitle(QStringLiteral("Supplier Search"));
    build();
}

TfrmSuppSrch::~TfrmSuppSrch() = default;

// Initial texts, ticks and enabled states are set before the signals are connected, so building
// the window starts no search. The first one waits for FormActivate().
void TfrmSuppSrch::build()
{
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    layout->addLayout(left, 1);

    SrchByGroup = new QGroupBox(QStringLiteral(" Search By "), this);
    SrchBy = new QButtonGroup(this);
    auto *keys = new QGridLayout(SrchByGroup);
    for (int i = 0; i < int(SrchByItems.size()); ++i) {
        SrchByItems[i] = new QRadioButton(QString::fromLatin1(kKeyCaptions[i]), SrchByGroup);
        // The id given here is what CurrentKey() returns. The grid fills by columns of five: key 7
        // lands in row 2 of column 1.
        SrchBy->addButton(SrchByItems[i], i);
        keys->addWidget(SrchByItems[i], i % 5, i / 5);
    }
    SrchByItems[0]->setChecked(true);
    left->addWidget(SrchByGroup);

    auto *jump = new QHBoxLayout;
    jump->addWidget(new QLabel(QStringLiteral("Jump to"), this));
    Typer = new QLineEdit(this);
    Typer->setMaxLength(100);
    jump->addWidget(Typer, 1);
    left->addLayout(jump);

    auto *listRow = new QHBoxLayout;
    List = new QTreeWidget(this);
    List->setColumnCount(1);
    List->setRootIsDecorated(false);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line of text per row: the view lays out the rows by the first one's height
    // instead of measuring every row's text after each search.
    List->setUniformRowHeights(true);
    // The names are Latin text that needs no shaping: without kerning Qt maps their
    // characters to glyphs directly instead of shaping each new row's text when it paints.
    QFont rowFont = List->font();
    rowFont.setKerning(false);
    rowFont.setStyleStrategy(QFont::PreferNoShaping);
    List->setFont(rowFont);
    List->header()->setSectionsClickable(false);
    List->setHeaderLabels({ QStringLiteral("Line Name") });
    listRow->addWidget(List, 1);
    auto *paging = new QVBoxLayout;
    LgUpBtn = new QPushButton(QStringLiteral("\u25B2\u25B2"), this);
    UpBtn = new QPushButton(QStringLiteral("\u25B2"), this);
    DnBtn = new QPushButton(QStringLiteral("\u25BC"), this);
    LgDnBtn = new QPushButton(QStringLiteral("\u25BC\u25BC"), this);
    for (QPushButton *b : { LgUpBtn, UpBtn, DnBtn, LgDnBtn })
        paging->addWidget(b);
    paging->addStretch();
    listRow->addLayout(paging);
    left->addLayout(listRow, 1);

    auto *bottom = new QHBoxLayout;
    ViewBtn = new QPushButton(QStringLiteral("&View Supplier"), this);
    ViewBtn->setEnabled(false);
    bottom->addWidget(ViewBtn);
    AdPic = new PictureBox(this);
    AdPic->setToolTip(QStringLiteral("Click here for more information"));
    bottom->addWidget(AdPic);
    left->addLayout(bottom);

    FilterGroup = new QGroupBox(QStringLiteral(" Filters "), this);
    auto *filters = new QGridLayout(FilterGroup);
    // The next free grid row, shared by the lambdas below through their reference captures. Only
    // the last widget placed in a row advances it, so a label has to be added before its field.
    int row = 0;
    const auto edit = [&](const char *caption, int maxLength) {
        auto *e = new QLineEdit(FilterGroup);
        e->setMaxLength(maxLength);
        filters->addWidget(new QLabel(QString::fromLatin1(caption), FilterGroup), row, 0);
        filters->addWidget(e, row++, 1, 1, 2);
        return e;
    };
    const auto combo = [&](const char *caption) {
        auto *c = new QComboBox(FilterGroup);
        c->setEditable(true);
        c->lineEdit()->setMaxLength(50);
        // Without this, pressing Enter in the box would add the typed text to its entries.
        c->setInsertPolicy(QComboBox::NoInsert);
        filters->addWidget(new QLabel(QString::fromLatin1(caption), FilterGroup), row, 0);
        filters->addWidget(c, row++, 1, 1, 2);
        return c;
    };
    FilterLine = edit("Line:", 40);
    FilterCo = edit("Company:", 40);
    FilterCity = edit("City:", 40);
    FilterState = combo("State/Prov:");
    FilterZip = edit("Zip:", 15);
    RadiusLbl = new QLabel(QStringLiteral("Radius (mi):"), FilterGroup);
    FilterZipRadius = new QLineEdit(FilterGroup);
    FilterZipRadius->setMaxLength(4);
    filters->addWidget(RadiusLbl, row, 1);
    filters->addWidget(FilterZipRadius, row++, 2);
    // The radius only opens once the zip is long enough, which FilterZipChange() decides.
    RadiusLbl->setEnabled(false);
    FilterZipRadius->setEnabled(false);
    FilterCountry = combo("Country:");
    FilterName = edit("Contact:", 40);
    FilterRep = edit("Rep:", 40);
    PrefGroupsOnly = new QCheckBox(QStringLiteral("Preference Groups Only"), FilterGroup);
    filters->addWidget(PrefGroupsOnly, row++, 0, 1, 3);
    auto *groupChoice = new QButtonGroup(this);
    PrefGroupsAll = new QRadioButton(QStringLiteral("All"), FilterGroup);
    PrefGroupsSelected = new QRadioButton(FilterGroup);
    groupChoice->addButton(PrefGroupsAll);
    groupChoice->addButton(PrefGroupsSelected);
    PrefGroupsAll->setChecked(true);
    SelectGroups = new QLabel(QStringLiteral("<a href=\"#\">Selected Groups</a>"), FilterGroup);
    SelectGroups->setTextFormat(Qt::RichText);
    filters->addWidget(PrefGroupsAll, row, 0);
    filters->addWidget(PrefGroupsSelected, row, 1, Qt::AlignRight);
    filters->addWidget(SelectGroups, row++, 2);
    for (QWidget *w : { static_cast<QWidget *>(PrefGroupsAll),
                        static_cast<QWidget *>(PrefGroupsSelected),
                        static_cast<QWidget *>(SelectGroups) })
        w->setEnabled(false);
    const auto check = [&](const char *caption) {
        auto *c = new QCheckBox(QString::fromLatin1(caption), FilterGroup);
        filters->addWidget(c, row++, 0, 1, 3);
        return c;
    };
    PersSuppNotesOnly = check("Suppliers with personal notes only");
    SuppsNotRated = check("Suppliers who I have not rated yet");
    SpecialsOnly = check("Suppliers with specials only");
    ServiceProvidersOnly = check("Service providers only");
    NewSuppliersOnly = check("New suppliers only");
    MinorityOwnedOnly = check("Minority-owned only");
    ClearFilter = new QPushButton(QStringLiteral("Clea&r"), FilterGroup);
    filters->addWidget(ClearFilter, row++, 2);
    layout->addWidget(FilterGroup);

    ChangeTimer = new QTimer(this);
    // One shot is enough because ChangeTimerTimer() starts the timer again itself when the
    // throttle is not yet due. MoveTimer, in contrast, repeats for as long as a paging button is
    // held.
    ChangeTimer->setSingleShot(true);
    ChangeTimer->setInterval(TypingThrottle::kIntervalMs);
    MoveTimer = new QTimer(this);
    MoveTimer->setInterval(150);

    // idClicked follows a user's click but not setChecked(). Code that selects a key itself
    // therefore has to call SrchByClick() afterwards, as FormActivate() and ShowPersonalIdList()
    // do.
    connect(SrchBy, &QButtonGroup::idClicked, this, [this] { SrchByClick(); });
    connect(Typer, &QLineEdit::textChanged, this, [this] { TyperChange(); });
    connect(ChangeTimer, &QTimer::timeout, this, [this] { ChangeTimerTimer(); });
    connect(MoveTimer, &QTimer::timeout, this, [this] { MoveTimerTimer(); });
    // Text edits go through the throttle, whereas the check boxes and radio buttons below search
    // at once through SrchByClick().
    for (QLineEdit *e : { FilterLine, FilterCo, FilterCity, FilterName, FilterRep })
        connect(e, &QLineEdit::textChanged, this, [this] { FilterChange(); });
    connect(FilterZip, &QLineEdit::textChanged, this, [this] { FilterZipChange(); });
    connect(FilterZipRadius, &QLineEdit::textChanged, this, [this] { FilterChange(); });
    for (QComboBox *c : { FilterState, FilterCountry })
        connect(c, &QComboBox::editTextChanged, this, [this] { FilterChange(); });
    for (QCheckBox *c : { PersSuppNotesOnly, SuppsNotRated, SpecialsOnly, ServiceProvidersOnly,
                          NewSuppliersOnly, MinorityOwnedOnly })
        connect(c, &QCheckBox::clicked, this, [this] { SrchByClick(); });
    // Ticked by the program (the tab's argument "1") as by the user.
    disconnect(NewSuppliersOnly, &QCheckBox::clicked, this, nullptr);
    // toggled also follows setChecked(), unlike clicked on the other boxes. Code that resets this
    // box without wanting a search has to suppress it, as ClearFilterClick() does.
    connect(NewSuppliersOnly, &QCheckBox::toggled, this, [this] { SrchByClick(); });
    for (QRadioButton *r : { PrefGroupsAll, PrefGroupsSelected })
        connect(r, &QRadioButton::clicked, this, [this] { SrchByClick(); });
    connect(PrefGroupsOnly, &QCheckBox::clicked, this, [this] { PrefGroupsOnlyClick(); });
    connect(SelectGroups, &QLabel::linkActivated, this, [this] { SelectGroupsClick(); });
    connect(ClearFilter, &QPushButton::clicked, this, [this] { ClearFilterClick(); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] { ViewBtnClick(); });
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { ViewBtnClick(); });
    connect(List, &QTreeWidget::itemSelectionChanged, this, [this] { ListClick(); });
    connect(AdPic, &PictureBox::clicked, this, [this] { AdPicClick(); });
    const QPushButton *buttons[] = { LgUpBtn, UpBtn, DnBtn, LgDnBtn };
    // The order of the array fixes the numbers 1 to 4, which index kMoves in PagingButtonDown(); 0
    // is left for "no button held". Pressed and released are used instead of clicked so that
    // holding a button keeps the list moving.
    for (int i = 0; i < 4; ++i) {
        connect(buttons[i], &QPushButton::pressed, this, [this, i] { PagingButtonDown(i + 1); });
        connect(buttons[i], &QPushButton::released, this, [this] { PagingButtonUp(); });
    }

    Typer->installEventFilter(this);
    List->installEventFilter(this);
    // Qt delivers wheel events to the viewport and key presses to the list itself, so
    // eventFilter() has to be installed on both.
    List->viewport()->installEventFilter(this);
    for (QWidget *w : { static_cast<QWidget *>(FilterLine), static_cast<QWidget *>(FilterCo),
                        static_cast<QWidget *>(FilterCity), static_cast<QWidget *>(FilterName),
                        static_cast<QWidget *>(FilterRep), static_cast<QWidget *>(FilterZip),
                        static_cast<QWidget *>(FilterZipRadius),
                        static_cast<QWidget *>(FilterState->lineEdit()),
                        static_cast<QWidget *>(FilterCountry->lineEdit()) })
        w->installEventFilter(this);
}

void TfrmSuppSrch::BindMainActions(MainCommandBinder &binder)
{
    binder.bind(MainCommand::PageHelp, this, [this] { HelpBtnClick(); });
}

// checkedId() is -1 when no button is checked. That becomes key 0, so the result can always index
// kKeyCaptions.
int TfrmSuppSrch::CurrentKey() const
{
    return std::max(SrchBy->checkedId(), 0);
}

// Only sets the stage: the activation runs from showEvent(), or right here when the window is
// already visible. In subtype 7 the key choice is hidden and fixed to key 0, and FormActivate()
// respects that by not restoring the saved key.
void TfrmSuppSrch::PrepareNewSearch()
{
    m_firstActivation = true;
    AdPic->hide();
    if (IsSubtype7()) {
        SrchByGroup->hide();
        SrchByItems[0]->setChecked(true);
    }
    Typer->clear();
    // Shown already (a tab built again): the first activation runs now.
    if (isVisible())
        FormActivate();
}

// setChecked() emits toggled only on a real change, so a second call with the box already ticked
// runs no search.
void TfrmSuppSrch::SetNewSuppliersOnly()
{
    NewSuppliersOnly->setChecked(true);
}

// Only the first showing after PrepareNewSearch() activates the form. Coming back to the window
// later keeps its rows, text and filters.
void TfrmSuppSrch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstActivation)
        FormActivate();
}

// Fills the two combos, restores the last used key and then runs one search through SrchByClick().
// The combos come first because that search already reads the filters.
void TfrmSuppSrch::FormActivate()
{
    // Cleared before the work starts, so a show event that arrives during it cannot start a second
    // activation.
    m_firstActivation = false;
    {
        // Filling the lists is no change of the filters: it must not arm a search.
        const QSignalBlocker state(FilterState), country(FilterCountry);
        FillComboFromServer(FilterState, 0);
        FillComboFromServer(FilterCountry, 1);
        // The edit text is what BuildFilter() reads, so an entry left selected by the filling
        // would go out as a filter.
        FilterState->setEditText({});
        FilterCountry->setEditText({});
    }
    m_srchByEnabled = false;
    const int last = Settings.LastSuppSearchType;
    // A saved value outside 0 to 9 is ignored and the present key stays. isHidden() is true only
    // after an explicit hide(), whereas isVisible() would also be false while a parent is not
    // shown yet.
    if (last >= 0 && last < int(SrchByItems.size()) && !SrchByGroup->isHidden())
        SrchByItems[last]->setChecked(true);
    m_srchByEnabled = true;
    SrchByClick();
    LoadAdPicture(0, AdPic, AdPictureId);
}

// The width depends on the key as well as on the list, so both SrchByClick() and resizeEvent()
// call this. A list 300 pixels wide gets a column of 296 under keys 0 to 7 and of 266 under keys 8
// and 9; a very narrow one keeps 20.
void TfrmSuppSrch::fitListColumn()
{
    const int key = CurrentKey();
    const int width = List->width() - (key >= kPersonalIdKey ? 30 : 0) - 4;
    List->setColumnWidth(0, std::max(width, 20));
}

// The common path for a new key, a ticked filter and cleared filters. It adapts the text, header
// and filter box to the key and then searches immediately, without the typing throttle. While
// m_srchByEnabled is false it does nothing, which lets callers change several controls and search
// once at the end.
void TfrmSuppSrch::SrchByClick()
{
    if (!m_srchByEnabled)
        return;
    const int key = CurrentKey();
    // "ACME" typed for a line name is no use under a number key, so it is dropped. Typing is
    // disarmed meanwhile because clear() emits textChanged, which would arm a second search
    // besides the one below.
    if (digitsOnlyKey(key) && !IsAllDigits(Typer->text())) {
        m_typingArmed = false;
        Typer->clear();
        m_typingArmed = true;
    }
    List->setHeaderLabels({ RemoveAmpersands(QString::fromLatin1(kKeyCaptions[key])) });
    fitListColumn();
    // This has to precede RunSearch(): BuildFilter() takes the enabled state of the group as the
    // sign whether filters apply.
    FilterGroup->setEnabled(key < kPersonalIdKey);
    // Saved before the search on purpose. With no personal IDs, ShowPersonalIdList() selects key 0
    // and calls this method again from inside RunSearch(); the 0 stored by that inner call is then
    // the value that stays.
    Settings.LastSuppSearchType = key;
    RunSearch(key, Typer->text());
    Typer->setFocus();
}

std::optional<SupplierSearchFilter> TfrmSuppSrch::BuildFilter() const
{
    if (!FilterGroup->isEnabled())
        return std::nullopt;
    SupplierSearchFilter f;
    if (PrefGroupsOnly->isChecked()) {
        // The groups are only filled while the box is ticked. When the user's own selection is
        // empty, 99 goes out in place of an empty list, so the request still differs from one
        // without a group filter.
        if (PrefGroupsAll->isChecked())
            f.groups = "1,2,3,4,5";
        else
            f.groups = GroupSelection.isEmpty() ? QByteArray("99") : wireText(GroupSelection);
    }
    // Typed texts lose their tabs in the codec; here only the blanks around them.
    f.city = wireText(FilterCity->text().trimmed());
    // Only two characters go out, so an entry has to begin with its code: " CA California" is
    // trimmed and cut to "CA". The country below follows the same rule.
    f.state = wireText(FilterState->currentText().trimmed().left(2));
    f.zip = wireText(FilterZip->text().trimmed());
    f.radius = wireText(FilterZipRadius->text());
    f.country = wireText(FilterCountry->currentText().trimmed().left(2));
    f.contact = wireText(FilterName->text().trimmed());
    f.personalNotesOnly = PersSuppNotesOnly->isChecked();
    f.line = wireText(FilterLine->text().trimmed());
    f.company = wireText(FilterCo->text().trimmed());
    f.serviceProvidersOnly = ServiceProvidersOnly->isChecked();
    f.notRatedByMe = SuppsNotRated->isChecked();
    f.newOnly = NewSuppliersOnly->isChecked();
    f.minorityOwnedOnly = MinorityOwnedOnly->isChecked();
    f.specialsOnly = SpecialsOnly->isChecked();
    f.rep = wireText(FilterRep->text().trimmed());
    return f;
}

// Encodes the same filter a request would carry and turns the bytes back into text, so the result
// reflects what the codec made of the typed characters. It is empty while the filters are off.
QString TfrmSuppSrch::BuildFilterText() const
{
    const std::optional<SupplierSearchFilter> filter = BuildFilter();
    if (!filter)
        return {};
    return Win1252Codec::toUnicode(EncodeSupplierSearchFilter(*filter));
}

// Paging exists only for the server's keys; ScrollList() refuses the two local lists.
void TfrmSuppSrch::ShowPagingButtons(bool show)
{
    for (QPushButton *b : { LgUpBtn, UpBtn, DnBtn, LgDnBtn })
        b->setVisible(show);
}

void TfrmSuppSrch::replaceRows(const QList<SupplierSearchRow> &rows)
{
    // The rows are rewritten in place rather than the list cleared: a row that stays as it
    // was is not repainted, and the view keeps its layout and its current row.
    const int count = int(rows.size());
    // Surplus rows go from the end, then the loop overwrites the remaining ones and appends what
    // is lacking. With 20 rows shown and 3 found, 17 are removed and 3 rewritten.
    // takeTopLevelItem() hands the item over to the caller, hence the delete.
    while (List->topLevelItemCount() > count)
        delete List->takeTopLevelItem(List->topLevelItemCount() - 1);
    for (int i = 0; i < count; ++i) {
        const QString caption = Win1252Codec::toUnicode(rows[i].display);
        if (QTreeWidgetItem *item = List->topLevelItem(i)) {
            item->setText(0, caption);
            item->setData(0, Qt::UserRole, rows[i].supplierNumber);
        } else {
            List->addTopLevelItem(rowItem(caption, rows[i].supplierNumber));
        }
    }
    List->scrollToTop();
}

// Fills the list for a key, locally for keys 8 and 9 and from the server otherwise. False means
// there was no connection or no usable reply; the rows shown before then stay as they were.
bool TfrmSuppSrch::RunSearch(int key, const QString &typed)
{
    if (key == kPersonalIdKey) {
        // Hidden before the list is built, not after: without personal IDs the call below falls
        // back to key 0, whose search shows the buttons again.
        ShowPagingButtons(false);
        ShowPersonalIdList();
        return true;
    }
    if (key == kRecentKey) {
        ShowPagingButtons(false);
        ShowRecentSearches();
        return true;
    }
    // The text is upper-cased before its conversion to bytes. Direction 0 asks for a jump to the
    // text, while ScrollList() sends -1 or 1 to read on from a row.
    const SupplierSearchRequest request { key, wireText(typed.toUpper()), 0, kWindowRows,
                                          BuildFilter() };
    ShowPagingButtons(true);
    if (!CM || !CM->EnsureConnected())
        return false;
    const std::optional<QList<SupplierSearchRow>> rows = calls::supplierSearch(*CM, request).value;
    if (!rows)
        return false;
    // The cut keeps the limit of 20 rows even if a reply is longer. ScrollList() and listKey()
    // rely on row 19 being the last one.
    replaceRows(rows->mid(0, kWindowRows));
    // With no text typed, no row counts as a hit, so nothing is selected. The current row has to
    // be reset too, because replaceRows() keeps it.
    if (typed.isEmpty() || List->topLevelItemCount() == 0) {
        List->clearSelection();
        List->setCurrentItem(nullptr);
        ViewBtn->setEnabled(false);
    } else {
        // The first row is selected so that Enter in the jump-to box views it. The button is
        // enabled explicitly because the selection signal, and with it ListClick(), does not come
        // when that row was selected already.
        List->setCurrentItem(List->topLevelItem(0));
        ViewBtn->setEnabled(true);
    }
    return true;
}

void TfrmSuppSrch::TyperChange()
{
    // Off while the program itself writes into the box, as SrchByClick() and ViewBtnClick() do.
    if (!m_typingArmed)
        return;
    const int key = CurrentKey();
    // Both local lists are complete in the window, so typing only looks for a row and sends
    // nothing. The sorted lookup depends on the sorting in ShowPersonalIdList(); recent searches
    // stand in file order and need the other one.
    if (key == kPersonalIdKey) {
        FindPrefixInSortedListView(List, Typer->text());
        return;
    }
    if (key == kRecentKey) {
        FindPrefixInListView(List, Typer->text());
        return;
    }
    FilterChange();
}

// Records the change and starts the timer only if it is not running. Restarting it at each key
// would put the search off for as long as the user types. With "A", "AC" and "ACM" typed during
// one wait, a single search for "ACM" follows, because the text is read when the timer fires.
void TfrmSuppSrch::FilterChange()
{
    m_throttle.changed();
    if (!ChangeTimer->isActive())
        ChangeTimer->start(std::max(m_throttle.remainingMs(), 1));
}

void TfrmSuppSrch::ChangeTimerTimer()
{
    // Nothing is pending after a cancel(), for instance when ViewBtnClick() has already run the
    // search.
    if (!m_throttle.pending())
        return;
    // The timer can fire before the throttle allows a request. The change then stays pending and
    // the timer is set for the time that remains, at least 1 ms.
    if (!m_throttle.takeDue()) {
        ChangeTimer->start(std::max(m_throttle.remainingMs(), 1));
        return;
    }
    ChangeTimer->stop();
    RunSearch(CurrentKey(), Typer->text());
}

void TfrmSuppSrch::FilterZipChange()
{
    // Five characters open the radius: "1000" leaves it disabled, "10001" enables it.
    const bool radius = FilterZip->text().size() > 4;
    FilterZipRadius->setEnabled(radius);
    RadiusLbl->setEnabled(radius);
    FilterChange();
}

void TfrmSuppSrch::PrefGroupsOnlyClick()
{
    const bool on = PrefGroupsOnly->isChecked();
    for (QWidget *w : { static_cast<QWidget *>(PrefGroupsAll),
                        static_cast<QWidget *>(PrefGroupsSelected),
                        static_cast<QWidget *>(SelectGroups) })
        w->setEnabled(on);
    SrchByClick();
}

// Following the link also selects the matching radio button, since otherwise the chosen groups
// would not count. The hook is optional; without it the search runs with the present
// GroupSelection.
void TfrmSuppSrch::SelectGroupsClick()
{
    PrefGroupsSelected->setChecked(true);
    if (const auto &select = neighbourServices().selectGroups)
        select(this, GroupSelection);
    SrchByClick();
}

// Resets every filter control and then runs one search. GroupSelection is kept, so choosing the
// selected groups again later uses the same ones.
void TfrmSuppSrch::ClearFilterClick()
{
    m_srchByEnabled = false;
    // The signals of the edits stay on here: emptying the zip runs FilterZipChange(), which
    // disables the radius again.
    for (QLineEdit *e : { FilterLine, FilterCo, FilterCity, FilterName, FilterRep, FilterZip,
                          FilterZipRadius })
        e->clear();
    FilterState->setEditText({});
    FilterCountry->setEditText({});
    PrefGroupsAll->setChecked(true);
    PrefGroupsOnly->setChecked(false);
    // setChecked() above emits no clicked signal, so PrefGroupsOnlyClick() does not run and its
    // three controls are disabled by hand.
    for (QWidget *w : { static_cast<QWidget *>(PrefGroupsAll),
                        static_cast<QWidget *>(PrefGroupsSelected),
                        static_cast<QWidget *>(SelectGroups) })
        w->setEnabled(false);
    {
        const QSignalBlocker block(NewSuppliersOnly);
        for (QCheckBox *c : { PersSuppNotesOnly, SuppsNotRated, SpecialsOnly,
                              ServiceProvidersOnly, NewSuppliersOnly, MinorityOwnedOnly })
            c->setChecked(false);
    }
    // The cleared edits armed the typing search: this search replaces it.
    m_throttle.cancel();
    ChangeTimer->stop();
    // Has to be on again before the call below, which would otherwise return without searching.
    m_srchByEnabled = true;
    SrchByClick();
}

// Moves the window over the server's index by delta rows, up when negative. True means the server
// answered, even if it had no further rows. False means nothing was moved: a local list, an empty
// list, no connection or a failed request.
bool TfrmSuppSrch::ScrollList(int delta)
{
    const int key = CurrentKey();
    if (List->topLevelItemCount() == 0 || key >= kPersonalIdKey || delta == 0)
        return false;
    BusyCursor wait;
    const bool up = delta < 0;
    const int count = List->topLevelItemCount();
    // The edge row in the direction of travel is the point to read on from, so its text takes the
    // place of the typed one. A delta of -19 sends the first row's text with direction -1 and asks
    // for 19 rows, capped at kMaxSupplierSearchRows.
    const QString anchor = List->topLevelItem(up ? 0 : count - 1)->text(0);
    const SupplierSearchRequest request { key, wireText(anchor.toUpper()), up ? -1 : 1,
                                          std::min(std::abs(delta), kMaxSupplierSearchRows),
                                          BuildFilter() };
    if (!CM || !CM->EnsureConnected())
        return false;
    const std::optional<QList<SupplierSearchRow>> rows = calls::supplierSearch(*CM, request).value;
    if (!rows)
        return false;
    for (const SupplierSearchRow &row : rows->mid(0, request.count)) {
        QTreeWidgetItem *item = rowItem(Win1252Codec::toUnicode(row.display), row.supplierNumber);
        // Downwards, each new row pushes out the first one, so the count stays the same; 5 new
        // rows under 20 keep the old last 15. A short reply near the end of the index moves the
        // list only that far.
        if (!up) {
            delete List->takeTopLevelItem(0);
            List->addTopLevelItem(item);
        } else {
            // Upwards, a full list loses its last row, while a shorter one grows until it has 20.
            // Rows are inserted at the top one by one, so the reply has to run away from the
            // anchor: C, B, A above D ends as A, B, C, D.
            if (List->topLevelItemCount() == kWindowRows)
                delete List->takeTopLevelItem(kWindowRows - 1);
            List->insertTopLevelItem(0, item);
        }
    }
    return true;
}

void TfrmSuppSrch::ShowPersonalIdList()
{
    Typer->setFocus();
    List->setUpdatesEnabled(false);
    List->clear();
    QStringList ids;
    // A file that cannot be opened leaves the list of IDs empty and so ends in the same message as
    // a file without entries.
    if (OpenPersonalIdDb(true)) {
        SeekFirstPersonalIdRecord();
        QString id;
        while (ReadNextPersonalIdRecord(kReadPersonalId, &id))
            if (!id.trimmed().isEmpty())
                ids.append(id.trimmed());
        ClosePersonalIdDb();
    }
    // FindPrefixInSortedListView(), used by TyperChange(), needs this order.
    SortListTexts(ids);
    for (const QString &id : ids)
        List->addTopLevelItem(rowItem(id, std::nullopt));
    List->setUpdatesEnabled(true);
    if (ids.isEmpty()) {
        ShowInfoBox(QStringLiteral("No Personal IDs Found!"),
                    QStringLiteral("You don't have any Personal ID entries.  Personal IDs allow "
                                   "you to enter your own number or letter combination for each "
                                   "supplier, then search by that entry.\r\n\nTo enter your "
                                   "Personal IDs, go to Tools | Personal IDs."),
                    this);
        // An empty list is of no use, so the window returns to key 0. This runs inside an outer
        // SrchByClick() and RunSearch(), which have nothing left to do to the list afterwards.
        SrchByItems[0]->setChecked(true);
        SrchByClick();
    }
}

void TfrmSuppSrch::ShowRecentSearches()
{
    Typer->setFocus();
    List->clear();
    QFile file(SupplierSearchHistoryFileName());
    // Without a readable history file the list just stays empty, with no message.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.read(kSearchHistoryMaxBytes);
    List->setUpdatesEnabled(false);
    for (QByteArray line : text.split('\n')) {
        // Lines may end in CR LF, and the split removes only the LF. The text after the last line
        // break gives an empty line, which is skipped below.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        bool isNumber = false;
        // Field 0 is the supplier number and field 1 the caption: "1234", a tab and "ACME" give a
        // row "ACME" that carries 1234. If the first field is no number, the row carries 0.
        const qint32 supplier = GetTabField(line, 0).toInt(&isNumber);
        List->addTopLevelItem(rowItem(Win1252Codec::toUnicode(GetTabField(line, 1)),
                                      isNumber ? std::optional<qint32>(supplier) : 0));
    }
    List->setUpdatesEnabled(true);
}

void TfrmSuppSrch::ListClick()
{
    ViewBtn->setEnabled(!List->selectedItems().isEmpty());
}

// Settles a pending search, takes the selected row, finds its supplier number and fetches the
// record into the tab's session. Depending on the subtype it then lists the supplier's products or
// opens the supplier window. Buttons, double clicks and Enter all end here.
void TfrmSuppSrch::ViewBtnClick()
{
    // A search still waiting for its interval runs first: the row chosen is one of its rows.
    if (m_throttle.pending()) {
        m_throttle.cancel();
        ChangeTimer->stop();
        RunSearch(CurrentKey(), Typer->text());
    }
    const QList<QTreeWidgetItem *> selected = List->selectedItems();
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem *row = selected.first();
    const QString caption = row->text(0);
    const QVariant data = row->data(0, Qt::UserRole);
    // The caption replaces the typed text without starting a search, which would change the rows
    // under the user's choice. Selecting all of it lets the next key typed begin a new text;
    // listKey() checks for this state.
    m_typingArmed = false;
    Typer->setText(caption);
    Typer->setFocus();
    Typer->selectAll();
    m_typingArmed = true;
    if (caption.isEmpty())
        return;

    const int key = CurrentKey();
    qint32 supplier = 0;
    QString number; // as the personal-ID file holds it
    if (key == kPersonalIdKey) {
        // Personal ID rows carry no number, so it is looked up by the caption. The text form is
        // kept beside the integer because RemoveIdOfMissingSupplier() gets it as the file holds
        // it.
        if (!FindPersonalIdRecord(kFindByPersonalId, caption, &number, true)) {
            ShowWarningBox(QStringLiteral("Problem locating this supplier"),
                           QStringLiteral("The supplier for the personal ID you entered could "
                                          "not be found."),
                           this);
            return;
        }
        supplier = number.trimmed().toInt();
    } else {
        supplier = data.toInt();
    }
    if (!CM || !CM->EnsureConnected())
        return;
    SessionRec &rec = Sessions[m_slot];
    // A failed request (a reset, a time-out) answers nothing about the supplier.
    const ServerCall<QByteArray> reply = calls::supplierRecordLookup(*CM, supplier);
    const bool answered = !reply.failed();
    rec.SupplierText = reply.value;
    // An empty record has two causes that must be told apart: the server answered without a
    // record, or the request failed. Only the first says that the supplier is missing, and the
    // outcome passes that difference on to the handling of the personal ID.
    if (rec.SupplierText.isEmpty()) {
        const SupplierLookupOutcome outcome
            = answered ? SupplierLookupOutcome::NotFound : SupplierLookupOutcome::Failed;
        // When this returns true the matter is settled and the general warning below is skipped.
        if (key == kPersonalIdKey && RemoveIdOfMissingSupplier(number, caption, outcome))
            return;
        if (answered)
            ShowWarningBox(QStringLiteral("Supplier Not Found"),
                           QStringLiteral("The supplier could not be located.  Please try "
                                          "again."),
                           this);
        else
            ShowWarningBox(QStringLiteral("Supplier Request Failed"),
                           QStringLiteral("The supplier could not be requested from the server.  "
                                          "Please try again."),
                           this);
        return;
    }
    // Recorded only after a record has arrived, so a supplier that was not found does not enter
    // the history. A choice made from the recent list is not recorded again. The text is the
    // caption set above, not what the user typed.
    if (key != kRecentKey)
        AddToSupplierSearchHistory(supplier, Typer->text());
    if (IsSubtype7()) {
        listSupplierProducts();
        return;
    }
    // While this is set, resizeEvent() leaves the list's height and column alone, so size changes
    // caused by showing the supplier window do not alter the layout here.
    m_showingSupplier = true;
    if (TfrmSuppInf *info = SupplierInfoForm(m_slot)) {
        info->ShowSupplier(this, 0, true, false);
        if (SessionTabs())
            SessionTabs()->ShowMdiChild(info);
    }
    m_showingSupplier = false;
}

// Needs the record that ViewBtnClick() has just stored, because the supplier number is read back
// from it. Old criteria are cleared first so that they cannot narrow the product search.
void TfrmSuppSrch::listSupplierProducts()
{
    SessionRec &rec = Sessions[m_slot];
    ClearSearchCriteria(rec.Criteria);
    rec.Criteria.SupplierId = SupplierRecord(rec.SupplierText).number();
    rec.CriteriaLine.clear();
    const NeighbourServices &hooks = neighbourServices();
    if (!hooks.searchProducts)
        return;
    hooks.searchProducts(this, m_slot);
    // The count is read from the session after the search hook has returned; zero or less ends
    // with a message and no results window.
    if (rec.ResultCount <= 0) {
        ShowInfoBox(QStringLiteral("No Products Found"),
                    QStringLiteral("This supplier does not currently have any products listed."),
                    this);
        return;
    }
    if (hooks.showResults)
        hooks.showResults(m_slot, this);
}

void TfrmSuppSrch::AdPicClick()
{
    ShowAdDetails(AdPictureId, this);
}

void TfrmSuppSrch::HelpBtnClick()
{
    ShowHelp(kHelpContext);
}

void TfrmSuppSrch::PagingButtonDown(int which)
{
    // Noted before the scroll, so that a release handled while the request is under way is not
    // overwritten afterwards.
    m_heldButton = which;
    // Index 0 is unused and 1 to 4 are the buttons from top to bottom. A large move is 19 rows,
    // not 20, so one row of the previous window stays in view. MoveTimerTimer() uses the same
    // table, and both have to match.
    static constexpr int kMoves[] = { 0, -19, -1, 1, 19 };
    ScrollList(kMoves[which]);
    // The first move happens at once and the timer repeats it. Without a connection it is not
    // started, so a held button does not try again every 150 ms.
    if (CM && CM->IsConnected(true))
        MoveTimer->start();
}

void TfrmSuppSrch::PagingButtonUp()
{
    m_heldButton = 0;
    MoveTimer->stop();
}

void TfrmSuppSrch::MoveTimerTimer()
{
    static constexpr int kMoves[] = { 0, -19, -1, 1, 19 };
    // Catches a timer that was started after the button had already come up.
    if (m_heldButton == 0) {
        MoveTimer->stop();
        return;
    }
    ScrollList(kMoves[m_heldButton]);
}

void TfrmSuppSrch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_showingSupplier)
        return;
    // An empty list has no row to measure. The minimum leaves room for 20 rows and a tenth more: a
    // row height of 17 gives 17 * 20 * 1.1, cut to 374 pixels.
    if (List->topLevelItemCount() > 0) {
        const int rowHeight = List->sizeHintForRow(0);
        if (rowHeight > 0)
            List->setMinimumHeight(int(std::trunc(rowHeight * kWindowRows * 1.1)));
    }
    fitListColumn();
}

void TfrmSuppSrch::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y();
    // Only the sign counts: each wheel event moves 5 rows, whatever the size of its step. A
    // negative value means rolling towards the user, which goes down the index.
    if (steps != 0)
        ScrollList(steps < 0 ? 5 : -5);
    event->accept();
}

// True means the key is used up and the edit does not see it. Down passes into the list and
// selects the first row if none is selected, so there is a row to move from.
bool TfrmSuppSrch::typerKey(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        ViewBtnClick();
        return true;
    }
    if (key->key() == Qt::Key_Down && List->topLevelItemCount() > 0) {
        if (List->selectedItems().isEmpty())
            List->setCurrentItem(List->topLevelItem(0));
        List->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_Backspace && Typer->text().isEmpty())
        return true;
    return false;
}

bool TfrmSuppSrch::listKey(QKeyEvent *key)
{
    // This is -1 without a current row, and then neither arrow key below asks the server for more.
    const int current = List->indexOfTopLevelItem(List->currentItem());
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ViewBtnClick();
        return true;
    // At row 19 the scroll drops row 0 and adds a row at the end. The current row is set to 18,
    // and because false is returned the list itself steps on to 19.
    case Qt::Key_Down:
        // The list's own handling then moves onto the new last row.
        if (current == kWindowRows - 1 && ScrollList(1))
            List->setCurrentItem(List->topLevelItem(kWindowRows - 2));
        return false;
    case Qt::Key_Up:
        // The mirror image: the new row enters at 0 and the old first row is now 1. It is made
        // current, and the list then steps up to 0.
        if (current == 0 && ScrollList(-1))
            List->setCurrentItem(List->topLevelItem(1));
        return false;
    // The paging keys are used up here because the next rows are on the server and not in the
    // list.
    case Qt::Key_PageDown:
        ScrollList(19);
        return true;
    case Qt::Key_PageUp:
        ScrollList(-19);
        return true;
    default:
        break;
    }
    // Typing in the list starts a new text in the jump-to box, as after a view.
    if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
        if (Typer->hasSelectedText() && Typer->selectedText() == Typer->text())
            Typer->clear();
        // insert() emits textChanged, so the search starts through TyperChange() just as if the
        // key had been typed in the box.
        Typer->setFocus();
        Typer->insert(key->text());
        return true;
    }
    return false;
}

bool TfrmSuppSrch::eventFilter(QObject *watched, QEvent *event)
{
    // Sent to wheelEvent() so that the wheel pages through the server's index instead of scrolling
    // the rows already loaded.
    if (event->type() == QEvent::Wheel && watched == List->viewport()) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == Typer)
        return typerKey(key) || QWidget::eventFilter(watched, event);
    if (watched == List)
        return listKey(key) || QWidget::eventFilter(watched, event);
    // The filter edits: Enter moves on; the radius takes digits and Backspace only.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    // Keys that carry no text, such as the arrows, pass through to the edit.
    if (watched == FilterZipRadius && !key->text().isEmpty() && key->key() != Qt::Key_Backspace
        && !IsDigitKey(key->text().at(0)))
        return true;
    return QWidget::eventFilter(watched, event);
}
