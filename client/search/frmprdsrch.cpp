// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/frmprdsrch.h"

#include "client/base/accounttype.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/net/tcm.h"
#include "client/base/busycursor.h"
#include "client/search/criteriachecks.h"
#include "client/search/criterialine.h"
#include "client/search/frmgroupsel.h"
#include "client/search/picklistrules.h"
#include "client/search/prdsrchpicklist.h"
#include "client/search/searchfieldkeys.h"
#include "client/search/searchformhooks.h"
#include "client/search/searchformrequests.h"
#include "client/search/searchformstate.h"
#include "client/search/searchhistorylist.h"
#include "client/search/searchpreset.h"
#include "client/search/searchstart.h"
#include "client/net/imhooks.h"
#include "client/search/criteriadescription.h"
#include "client/services/persidutils.h"
#include "client/services/picturecache.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchhistory.h"
#include "client/session/searchlookups.h"
#include "client/session/sessions.h"
#include "client/widgets/picturebox.h"
#include "client/base/tabfields.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"
#include "platform/regularfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace {

// Two dynamic properties tie a field to the shared event handling: the kind tells fieldEntered
// what the field stands for, and the presence of the keys value sends its key presses through
// filterFieldKey.
const char kKindProperty[] = "criteriaKind";
const char kKeysProperty[] = "fieldKeys";

// Cuts a memo back to its limit (QPlainTextEdit has none of its own).
void keepMemoLimit(QPlainTextEdit *memo, int maxLength)
{
    const QString text = memo->toPlainText();
    if (text.size() <= maxLength)
        return;
    // The caret is read before setPlainText, which puts it back to the start. With a limit of 10,
    // a text of 12 characters and the caret at 12 become 10 characters with the caret at 10; a
    // caret at 4 stays at 4.
    QTextCursor cursor = memo->textCursor();
    const int position = std::min(cursor.position(), maxLength);
    // Without the block setPlainText would emit textChanged and enter the calling handler again.
    // The callers start their word lookup themselves after the cut.
    const QSignalBlocker block(memo);
    memo->setPlainText(text.left(maxLength));
    cursor = memo->textCursor();
    cursor.setPosition(position);
    memo->setTextCursor(cursor);
}

} // namespace

TfrmPrdSrch::TfrmPrdSrch(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrdSrch"));
    setWindowTitle(QStringLiteral("Product Search"));
    // The order matters: connectControls dereferences the controls made here, and its slots use
    // m_pickList.
    build(this);
    m_pickList = std::make_unique<PrdSrchPickList>(*this);
    connectControls();
    // The first resize settles 100 ms after creation.
    Resizing = 0;
    ResizeTimer->start();
}

// Defined where the full declaration of PrdSrchPickList is included, since destroying the pick
// list through its smart pointer needs the complete type.
TfrmPrdSrch::~TfrmPrdSrch() = default;

// Wires the form in three ways: event filters for focus, keys and hovering, change signals that
// start ChangeTimer, and clicks. The handlers test Resizing, Preparing, Closing and TrackChanges
// themselves, so code that fills the fields sets a flag instead of disconnecting anything.
void TfrmPrdSrch::connectControls()
{
    // Fields may share a kind, as EntItemNum and the four single-line keyword fields do with 2.
    // The third column is passed to DecideSearchFieldKey, which rules on each typed character.
    const struct
    {
        QWidget *field;
        int kind;
        SearchFieldKeys keys;
    } fields[] = {
        { EntCat, 0, SearchFieldKeys::WordList },
        { EntKey, 1, SearchFieldKeys::WordList },
        { EntKeyAll, 2, SearchFieldKeys::WordList },
        { EntKeyAny, 2, SearchFieldKeys::WordList },
        { EntKeyPhrase, 2, SearchFieldKeys::WordList },
        { EntKeyExclude, 2, SearchFieldKeys::WordList },
        { EntItemNum, 2, SearchFieldKeys::WordList },
        { EntItemName, 3, SearchFieldKeys::WordList },
        { EntTPC, 4, SearchFieldKeys::WordList },
        { EntThm, 5, SearchFieldKeys::WordList },
        { EntClr, 6, SearchFieldKeys::WordList },
        { EntLowP, 7, SearchFieldKeys::Price },
        { EntHiP, 8, SearchFieldKeys::Price },
        { EntQty, 9, SearchFieldKeys::Digits },
        { EntPriceCode->lineEdit(), 24, SearchFieldKeys::PriceCode },
        { EntDecorationMethod->lineEdit(), 27, SearchFieldKeys::WordList },
        { EntMadeInCountry->lineEdit(), 28, SearchFieldKeys::WordList },
        { EntCompliance->lineEdit(), 29, SearchFieldKeys::WordList },
        { EntPrdTm, 21, SearchFieldKeys::Digits },
        { EntZipCode, 25, SearchFieldKeys::WordList },
        { EntZipRadius, 26, SearchFieldKeys::Digits },
        { EntRegion, 14, SearchFieldKeys::WordList },
    };
    for (const auto &f : fields) {
        f.field->setProperty(kKindProperty, f.kind);
        f.field->setProperty(kKeysProperty, int(f.keys));
        f.field->installEventFilter(this);
    }
    // These boxes take the kind of the field they belong beside: 6 as EntClr, 21 as EntPrdTm. They
    // get no keys property, so their key presses pass through the filter untouched.
    for (QWidget *box : { AssortedColors, IncludeRush, UseMyRatingsOnly }) {
        box->setProperty(kKindProperty, box == AssortedColors ? 6 : 21);
        box->installEventFilter(this);
    }
    // Focus alone would not be enough: a click on a box that already has the focus brings no
    // FocusIn, yet it must still set CurrentKind and put the pick list away.
    connect(IncludeRush, &QCheckBox::clicked, this, [this] { EntItemNumEnter(21); });
    connect(UseMyRatingsOnly, &QCheckBox::clicked, this, [this] { EntItemNumEnter(21); });
    connect(AssortedColors, &QCheckBox::clicked, this, [this] { EntItemNumEnter(6); });
    AddSuppFld->installEventFilter(this);
    KeyList->installEventFilter(this);
    for (QLabel *label : std::as_const(CriteriaLabels))
        label->installEventFilter(this);

    for (QLineEdit *edit : { EntCat, EntRegion, EntKeyAll, EntKeyAny, EntKeyPhrase, EntKeyExclude })
        connect(edit, &QLineEdit::textChanged, this, &TfrmPrdSrch::wordListFieldChanged);
    connect(EntKey, &QPlainTextEdit::textChanged, this, [this] {
        keepMemoLimit(EntKey, SearchFieldMaxLength::EntKey);
        wordListFieldChanged();
    });
    connect(EntThm, &QPlainTextEdit::textChanged, this, [this] {
        keepMemoLimit(EntThm, SearchFieldMaxLength::EntThm);
        wordListFieldChanged();
    });
    connect(EntClr, &QPlainTextEdit::textChanged, this, [this] {
        keepMemoLimit(EntClr, SearchFieldMaxLength::EntClr);
        EntClrChange();
    });
    // Personal IDs are all in KeyList already, so typing only moves to the matching entry. The
    // other supplier kinds start the delayed lookup.
    connect(AddSuppFld, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (CurrentKind == PickListKind::PersonalIds)
            FindPrefixInSortedListBox(KeyList, text);
        else
            wordListFieldChanged();
    });
    connect(EntPrdTm, &QLineEdit::textChanged, this, &TfrmPrdSrch::EntPrdTmChange);
    connect(EntRating, &QComboBox::currentIndexChanged, this, &TfrmPrdSrch::EntRatingChange);
    connect(EntTradeshow, &QComboBox::currentIndexChanged, this, &TfrmPrdSrch::EntRatingChange);
    // textEdited comes from the user's typing only, so the setEditText call here does not bring
    // the slot back in.
    connect(EntPriceCode->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper())
            EntPriceCode->setEditText(text.toUpper());
    });

    connect(ChangeTimer, &QTimer::timeout, this, &TfrmPrdSrch::ChangeTimerTimer);
    connect(MoveTimer, &QTimer::timeout, this, [this] { m_pickList->MoveTimerTimer(); });
    connect(ShowFormDo, &QTimer::timeout, this, &TfrmPrdSrch::ShowFormDoTimer);
    // Resizing goes back to 0 only here. Until then typing starts no lookup, focus changes leave
    // the pick list alone and a category exit is let through unchecked.
    connect(ResizeTimer, &QTimer::timeout, this, [this] {
        ResizeTimer->stop();
        Resizing = 0;
        ElasticForm1AfterResize();
    });

    connect(KeyList, &QListWidget::itemDoubleClicked, this, [this] { TakePickListWord(true); });
    connect(AndBtn, &QPushButton::clicked, this,
            [this] { InsertAtCaret(QStringLiteral(" AND "), false, true); });
    connect(OrBtn, &QPushButton::clicked, this,
            [this] { InsertAtCaret(QStringLiteral(" OR "), false, true); });
    connect(NotBtn, &QPushButton::clicked, this,
            [this] { InsertAtCaret(QStringLiteral(" NOT "), false, true); });
    connect(WildBtn, &QPushButton::clicked, this,
            [this] { InsertAtCaret(QStringLiteral("* "), false, true); });
    const std::pair<QToolButton *, int> moves[]
        = { { LgUpBtn, -kPickListPage }, { UpBtn, -1 }, { DnBtn, 1 }, { LgDnBtn, kPickListPage } };
    int direction = 1;
    for (const auto &[button, step] : moves) {
        // A structured binding cannot be captured by a lambda in C++17, hence the plain copy. The
        // direction counts along the table, so LgUpBtn gives 1, UpBtn 2, DnBtn 3 and LgDnBtn 4; a
        // changed table order changes what moveButtonPressed is told.
        const int s = step;
        connect(button, &QToolButton::clicked, this, [this, s] { ScrollPickList(s); });
        connect(button, &QToolButton::pressed, this,
                [this, direction] { m_pickList->moveButtonPressed(direction); });
        connect(button, &QToolButton::released, MoveTimer, &QTimer::stop);
        ++direction;
    }

    connect(SrchBtn, &QPushButton::clicked, this, &TfrmPrdSrch::SrchBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(ClearBtn); });
    connect(NewSrchBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(NewSrchBtn); });
    connect(PrefGroupSelect, &QLabel::linkActivated, this, &TfrmPrdSrch::PrefGroupSelectClick);
    connect(OtherOptions, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem *item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(KeyNormalMode, &QRadioButton::clicked, this, &TfrmPrdSrch::KeyNormalModeClick);
    connect(KeyBasicMode, &QRadioButton::clicked, this, &TfrmPrdSrch::KeyNormalModeClick);
    connect(AddSuppBtn, &QPushButton::clicked, this, &TfrmPrdSrch::AddSuppBtnClick);
    connect(LoadSrchBtn, &QPushButton::clicked, this, &TfrmPrdSrch::LoadSrchBtnClick);
    connect(SaveAsDefault, &QLabel::linkActivated, this, &TfrmPrdSrch::SaveAsDefaultClick);
    connect(ResearchAssist, &QLabel::linkActivated, this, &TfrmPrdSrch::ResearchAssistClick);
    // The click on this image arrives as a mouse release in eventFilter, which opens the research
    // assistance.
    Image1->installEventFilter(this);
    connect(AdPic, &PictureBox::clicked, this, &TfrmPrdSrch::AdPicClick);
    // selectedItems returns its own list, so deleting the items while walking it is sound; a
    // deleted QListWidgetItem takes itself out of the list widget.
    connect(RemoveSuppBtn, &QPushButton::clicked, this,
            [this] { qDeleteAll(SuppListFld->selectedItems()); });
    // activated is emitted for the user's choice only, so the setCurrentIndex calls in
    // ClearBtnClick and FillHistoryList load no entry.
    connect(SrchHistList, &QComboBox::activated, this, &TfrmPrdSrch::SrchHistListChange);
    // The move of the focus does the rest: the FocusIn of AddSuppFld makes fieldEntered fill the
    // pick list for the supplier type just chosen.
    for (QRadioButton *radio : supplierTypeRadios())
        connect(radio, &QRadioButton::clicked, AddSuppFld, [this] { AddSuppFld->setFocus(); });

    // The context limits each shortcut to the form that holds the focus. With several search forms
    // in one window, a window-wide F10 would be ambiguous and trigger none of them.
    auto *search = new QShortcut(QKeySequence(Qt::Key_F10), this);
    search->setContext(Qt::WidgetWithChildrenShortcut);
    connect(search, &QShortcut::activated, this, &TfrmPrdSrch::SrchBtnClick);
    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &TfrmPrdSrch::BackBtnClick);
    auto *change = new QShortcut(QKeySequence(Qt::Key_F5), this);
    change->setContext(Qt::WidgetWithChildrenShortcut);
    connect(change, &QShortcut::activated, this, &TfrmPrdSrch::KeywordChangeKey);
}

// --- State binding ----------------------------------------------------------------------

SearchFormState TfrmPrdSrch::readState() const
{
    // The category number and the group selection are members of the form rather than part of what
    // values() gives, so they are added here. writeState is the counterpart and must carry the
    // same two.
    SearchFormState s = values();
    s.CategoryNumber = CategoryNumber;
    s.PrefGroupSelection = PrefGroupSelection;
    return s;
}

void TfrmPrdSrch::writeState(const SearchFormState &s)
{
    // The old value is restored instead of 1, because callers such as PrepareNewSearch and
    // PresetCriteria have already switched tracking off and need it to stay off after this call.
    const quint8 track = TrackChanges;
    TrackChanges = 0;
    CategoryNumber = s.CategoryNumber;
    PrefGroupSelection = s.PrefGroupSelection;
    setValues(s);
    // Called directly because a value that did not change emits no signal, and the dependent check
    // boxes must be enabled or disabled for the new state anyway. TrackChanges is still 0, so no
    // lookup starts.
    EntClrChange();
    EntPrdTmChange();
    EntRatingChange();
    TrackChanges = track;
}

// --- Preparing and the first activation -----------------------------------------------

bool TfrmPrdSrch::PrepareNewSearch()
{
    // Readies the form before it is shown; the visible part of the work follows in
    // ShowFormDoTimer. The result is false when no connection could be had, though the form has
    // been cleared and the default search applied even then.
    BusyCursor busy;
    // Stays 1 after this method returns, until ShowFormDoTimer ends it. Focus changes, resizes and
    // category exits caused by the setting up are ignored meanwhile.
    Preparing = 1;
    if (IsSubtype7()) {
        PriceTypeCat->hide();
        PriceTypeNet->hide();
        Panel2->hide();
    }
    PriceCurrencyLbl->setText(Settings.CurrencySymbol.isEmpty() ? QStringLiteral("$")
                                                                : Settings.CurrencySymbol);
    AdPic->hide();
    // The picture stays hidden and is only marked as due; ShowFormDoTimer loads it once the form
    // is on the screen.
    AdPending = 1;
    TrackChanges = 0;
    // The lists come before the criteria: ClearCriteria selects the first trade show item, and
    // LoadCriteriaLine hands the items to ApplyCriteriaLine.
    const bool listsLoaded = LoadSearchLists();
    ClearCriteria();
    LoadDefaultSearch();
    KeyList->clear();
    TrackChanges = 1;
    // Arms the next showEvent. Without it FormActivate returns at once and Preparing would stay
    // set.
    FirstActivation = 1;
    AutoSearchPending = 0;
    // A failed list load was a failed connect attempt, already reported: no second one.
    if (!listsLoaded)
        return false;
    // The lists may have come from this form or from the kept reply without any connection, so the
    // connection still has to be tested.
    return CM && CM->EnsureConnected();
}

void TfrmPrdSrch::BackBtnClick()
{
    // The close request ends in closeEvent, which ignores it, so what remains of it is the Closing
    // flag.
    close();
}

void TfrmPrdSrch::closeEvent(QCloseEvent *event)
{
    // A search form takes no close action of its own and stays in its tab (the tab frees
    // it), but the category exit checks stop until the next first activation.
    Closing = 1;
    event->ignore();
}

void TfrmPrdSrch::LoadCriteriaLine(const QByteArray &line)
{
    // Starts from what the form shows now, not from an empty state, so ApplyCriteriaLine decides
    // what a line replaces.
    SearchFormState state = readState();
    QList<TradeshowItem> shows;
    // Item 0 is the blank entry that stands for no trade show, so the real ones start at 1.
    for (int i = 1; i < EntTradeshow->count(); ++i)
        shows << TradeshowItem { EntTradeshow->itemData(i).toInt(), EntTradeshow->itemText(i) };
    // Suppliers of the old layout are looked up as the Add button would.
    const AddSupplierHook addSupplier = [this](SearchFormState &s, int type, const QString &text) {
        // The supplier goes into the list of the state, not into the list box, because writeState
        // replaces the contents of the controls afterwards. A failed lookup and an unknown
        // supplier both count as not added.
        return addSupplierTo(s.SuppListFld, type, text) == SupplierAdd::Added;
    };
    ApplyCriteriaLine(state, line, shows, addSupplier);
    writeState(state);
}

void TfrmPrdSrch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TfrmPrdSrch::FormActivate()
{
    // showEvent comes each time the tab is brought up; the flag lets only the first one after
    // PrepareNewSearch or after a shown result list do the work.
    if (!FirstActivation)
        return;
    FirstActivation = 0;
    Closing = 0;
    ShowFormDo->start();
}

// The second half of an activation, run from the timer once the form is shown. It either starts
// the search a preset asked for or fills the pick list, history and picture and gives the user the
// category field.
void TfrmPrdSrch::ShowFormDoTimer()
{
    ShowFormDo->stop();
    CurrentKind = -1;
    // The flags are cleared before the click: with Preparing still 1, a category exit settled by
    // the click would pass unchecked. AdPending is left as it is, so the picture waits for an
    // activation without a preset.
    if (AutoSearchPending) {
        Preparing = 0;
        AutoSearchPending = 0;
        SrchBtn->click();
        return;
    }
    // Filled explicitly, because Preparing is still 1 and fieldEntered therefore ignores the focus
    // that EntCat gets on the next line.
    FillPickList(CriteriaFieldKind::Category, EntCat->text());
    EntCat->setFocus();
    FillHistoryList();
    if (AdPending) {
        // Cleared before events are let in, so an activation running inside processEvents does not
        // load the picture a second time. The events give the form a chance to paint before the
        // loading begins.
        AdPending = 0;
        QCoreApplication::processEvents();
        LoadAdPicture(0, AdPic, AdPictureId);
    }
    // Item 0 is the placeholder, so a count above 1 means there is at least one recorded search.
    // Entry 1 is applied after the default search and so takes its place on the form.
    if (Settings.RememberLastSearch && SrchHistList->count() > 1)
        LoadHistoryEntry(1);
    Preparing = 0;
}

bool TfrmPrdSrch::LoadSearchLists()
{
    // fillSearchLists puts in at least the fixed first country, so a count above 0 means this form
    // has been filled. After an empty reply the form keeps just the fixed entries and does not ask
    // again.
    if (EntMadeInCountry->count() > 0)
        return true;
    const std::optional<SearchLists> lists = RunSearchLists();
    if (!lists)
        return false;
    fillSearchLists(*lists);
    return true;
}

void TfrmPrdSrch::fillSearchLists(const SearchLists &lists)
{
    for (QComboBox *box : { EntMadeInCountry, EntTradeshow, EntCompliance })
        box->setUpdatesEnabled(false);
    EntMadeInCountry->clear();
    EntMadeInCountry->addItem(QStringLiteral("US-United States"));
    for (const QByteArray &origin : lists.origins)
        EntMadeInCountry->addItem(Win1252Codec::toUnicode(origin));
    EntTradeshow->clear();
    // The blank entry carries number 0 and must stay first: ClearCriteria selects index 0 and
    // LoadCriteriaLine skips it.
    EntTradeshow->addItem(QString(), 0);
    for (const SearchListsTradeshow &show : lists.tradeshows)
        EntTradeshow->addItem(Win1252Codec::toUnicode(show.name), show.number);
    EntCompliance->clear();
    EntCompliance->addItem(QString());
    for (const QByteArray &standard : lists.compliance)
        EntCompliance->addItem(Win1252Codec::toUnicode(standard));
    for (QComboBox *box : { EntMadeInCountry, EntTradeshow, EntCompliance })
        box->setUpdatesEnabled(true);
    // A combo box selects its first item when it is filled from empty; without this each new form
    // would start with the United States as a criterion.
    EntMadeInCountry->setCurrentIndex(-1);
    EntCompliance->setCurrentIndex(-1);
}

// --- Presets, clearing, small behaviours ----------------------------------------------

void TfrmPrdSrch::PresetCriteria(int kind, const QString &text, int number)
{
    // The tab shows the form before the preset, so its first activation is due or done. The
    // category lookups below wait for the server and run timers meanwhile: the activation waits
    // until the preset is written, and runs (again, when it already ran) to start the search.
    const bool activationDue = ShowFormDo->isActive();
    ShowFormDo->stop();
    // Covers the history branch as well as the category lookups below, so that text set by the
    // preset does not start a word lookup of its own.
    TrackChanges = 0;
    bool preset = true;
    // This 24 is a kind of preset and has nothing to do with the field kind 24 that
    // connectControls gives to EntPriceCode. The history is read first because LoadHistoryEntry
    // takes its line from m_historyLines.
    if (kind == 24) {
        FillHistoryList();
        LoadHistoryEntry(number);
    } else {
        SearchFormState state = readState();
        // A preset that cannot be applied leaves the form's criteria as they were and starts no
        // search, because both the write and AutoSearchPending depend on the result.
        preset = PresetSearchCriteria(state, kind, text, number, LookupCategoryNumber);
        if (preset)
            writeState(state);
    }
    if (preset)
        AutoSearchPending = 1;
    TrackChanges = 1;
    // An activation that was stopped above is restarted even when the preset failed, or the form
    // would stay in its preparing state. A form not yet activated needs no start here, since its
    // showEvent brings one.
    if (activationDue || (preset && !FirstActivation && isVisible()))
        ShowFormDo->start();
}

void TfrmPrdSrch::ClearCriteria()
{
    const quint8 track = TrackChanges;
    writeState(SearchFormState {});
    // Set again because the calls below touch controls after writeState has restored the earlier
    // value.
    TrackChanges = 0;
    EntTradeshow->setCurrentIndex(0);
    UncheckOptionsClick();
    TrackChanges = track;
    // The form can exist without session tabs, and then there is no caption to set.
    if (SessionTabs())
        SetTabCaption(QStringLiteral("New Product Search"));
}

void TfrmPrdSrch::ClearBtnClick(QPushButton *button)
{
    ClearCriteria();
    // The one difference between the two buttons: New Search puts the user's default criteria
    // back, Clear Search leaves the form blank.
    if (button == NewSrchBtn)
        LoadDefaultSearch();
    if (SrchHistList->count() > 0)
        SrchHistList->setCurrentIndex(0);
    if (EntCat->isVisible())
        EntCat->setFocus();
    CurrentKind = -1;
    // The focus call above fills the list only when EntCat did not have the focus yet, so the list
    // is filled here in either case.
    FillPickList(CriteriaFieldKind::Category, EntCat->text());
}

void TfrmPrdSrch::UncheckOptionsClick()
{
    for (int i = 0; i < OtherOptions->count(); ++i)
        OtherOptions->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmPrdSrch::EntPrdTmChange()
{
    IncludeRush->setEnabled(!EntPrdTm->text().isEmpty());
}

void TfrmPrdSrch::EntRatingChange()
{
    // Above 0 leaves out both the first item and the -1 of a box without a choice. The check mark
    // itself is kept while the box is disabled.
    UseMyRatingsOnly->setEnabled(EntRating->currentIndex() > 0);
}

void TfrmPrdSrch::EntClrChange()
{
    AssortedColors->setEnabled(!EntClr->toPlainText().isEmpty());
    wordListFieldChanged();
}

void TfrmPrdSrch::KeyNormalModeClick()
{
    // The radios already show the new mode; the fields still show the one being left.
    SearchFormState state = readState();
    // readState takes the mode from the radios, so it is replaced by the one on the screen.
    // isHidden is used because isVisible would also be false when only the surrounding tab is
    // hidden.
    state.KeyBasicMode = EntKey->isHidden();
    // The keywords are moved over in the state, and writeState then shows them in the fields of
    // the new mode.
    SetKeyBasicMode(state, KeyBasicMode->isChecked());
    writeState(state);
}

void TfrmPrdSrch::PrefGroupSelectClick()
{
    if (const auto &select = searchFormHooks().selectGroups) {
        if (const std::optional<QString> chosen = select(this, PrefGroupSelection))
            PrefGroupSelection = *chosen;
    } else {
        ChooseSupplierGroups(this, PrefGroupSelection);
    }
    GroupSel->setChecked(true);
}

void TfrmPrdSrch::HelpBtnClick()
{
    ShowHelp(HelpContext);
    EntCat->setFocus();
}

void TfrmPrdSrch::BindMainActions(MainCommandBinder &binder)
{
    binder.bind(MainCommand::PageHelp, this, [this] { HelpBtnClick(); });
    binder.bind(MainCommand::Back, this, [this] { BackBtnClick(); });
}

// The order is settle, read, check, write back, start. A step that finds a problem ends the click
// there, with the criteria still on the form to be corrected.
void TfrmPrdSrch::SrchBtnClick()
{
    // Comes before readState because the exit can replace the category text and sets
    // CategoryNumber. An unknown category has already been reported when this returns.
    if (!SettleCategoryExit())
        return;
    if (const auto &run = searchFormHooks().runSearch) {
        run(*this);
        return;
    }
    SearchFormState state = readState();
    CriteriaCheckHooks hooks;
    hooks.validatePickWord = [this](int kind, QString &text, const QString &name) {
        // Only the region is validated against its list here; other kinds pass. The text goes into
        // the field and back out because ValidatePickWord works on the control and may leave other
        // text in it.
        if (kind != CriteriaFieldKind::Region)
            return true;
        EntRegion->setText(text);
        const bool valid = ValidatePickWord(kind, EntRegion, name);
        text = EntRegion->text();
        return valid;
    };
    hooks.addSupplier = [this](SearchFormState &s) {
        // AddSuppBtnClick reads and changes the controls, so the state is put on the form before
        // it and read again after it. Without the second read, the writeState below would drop the
        // supplier just added.
        writeState(s);
        AddSuppBtnClick();
        s = readState();
    };
    const CriteriaCheckResult result = CheckSearchCriteria(state, hooks);
    // Written before the result is looked at, so changes made by the checks are visible even when
    // they stop the search.
    writeState(state);
    if (!result.passed()) {
        if (!result.caption.isEmpty())
            ShowInfoBox(result.caption, result.text, this);
        // The result names the control by its object name. When no control has that name, the
        // focus stays where it is.
        if (auto *target = findChild<QWidget *>(result.focus))
            target->setFocus();
        return;
    }
    SearchStartHooks start;
    start.owner = this;
    if (StartProductSearch(state, CurSession, start) == SearchStartEnd::ListShown) {
        // Coming back from the list repeats the first-activation work.
        FirstActivation = 1;
        // Keeps the form quiet while it is left and shown again; ShowFormDoTimer sets it back to
        // 0.
        Preparing = 1;
    }
}

void TfrmPrdSrch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The size changes of the setting up are not followed, so the list keeps the height it has
    // until the next resize after it.
    if (Preparing)
        return;
    Resizing = 1;
    // Starting a running QTimer begins its interval anew, so dragging the window's edge leads to
    // one adjustment after the last resize, not to one for each step.
    ResizeTimer->start();
}

void TfrmPrdSrch::ElasticForm1AfterResize()
{
    // The list shows exactly its 20 rows (a page is 19 of them) at the style's row height,
    // which may be more than the font's line spacing.
    const int row = std::max(KeyList->fontMetrics().lineSpacing(),
                             KeyList->count() > 0 ? KeyList->sizeHintForRow(0) : 0);
    // With rows of 15 pixels and a frame of 1, the 20 rows give 300 + 2 + 4 = 306 pixels. An empty
    // list has no row hint, so the font's line spacing alone decides then.
    KeyList->setFixedHeight(row * kPickListRows + 2 * KeyList->frameWidth() + 4);
}

// --- History (the recent-searches list) -----------------------------------------------

void TfrmPrdSrch::FillHistoryList()
{
    // The lines are kept beside the list box because its items are only for display;
    // LoadHistoryEntry uses the item's number to find the full criteria line. Both must be
    // refreshed together.
    m_historyLines = ReadSearchHistoryLines(SearchHistoryFileName());
    const QSignalBlocker block(SrchHistList);
    SrchHistList->clear();
    SrchHistList->addItems(HistoryListItems(m_historyLines));
    SrchHistList->setCurrentIndex(0);
}

void TfrmPrdSrch::LoadHistoryEntry(int n)
{
    // A number without a line leaves the form as it is.
    if (const std::optional<QByteArray> line = HistoryEntryLine(m_historyLines, n))
        LoadCriteriaLine(*line);
}

void TfrmPrdSrch::SrchHistListChange(int n)
{
    // Item 0 is the placeholder.
    if (n > 0)
        LoadHistoryEntry(n);
}

void TfrmPrdSrch::LoadSrchBtnClick()
{
    // Without a connected saved-search dialog the button does nothing, and a cancelled dialog
    // leaves the criteria alone.
    const auto &pick = neighbourServices().pickSavedSearch;
    if (!pick)
        return;
    const std::optional<QByteArray> keys = pick(this);
    if (!keys)
        return;
    // The picked keys are tab-separated themselves, so the criteria line in field 0 carries tildes
    // in place of its own tabs. They have to be turned back before the line can be applied.
    LoadCriteriaLine(TildesToTabs(GetTabField(*keys, 0)));
    // The loaded search is not started, so the user can still change it.
    SrchBtn->setFocus();
}

// --- The default search ---------------------------------------------------------------

void TfrmPrdSrch::SaveAsDefaultClick()
{
    const QString caption = QStringLiteral("Save as default search criteria?");
    // Both questions have No as the default answer, so a quick Enter saves nothing.
    if (!Prompts::instance().question(
            caption,
            QStringLiteral("You are about to save the search criteria currently entered on your "
                           "screen as your default search criteria.  The default search criteria "
                           "will appear each time you start a new search.  Are you sure you want "
                           "to do this?"),
            this, Prompts::Answer::No))
        return;
    const SearchFormState state = readState();
    // Only fields that describe a particular product count here. A state with just suppliers or a
    // region is saved after one question; with a keyword such as "mug" in EntKey the second
    // question follows.
    const bool unusual = !(state.EntCat.isEmpty() && state.EntKey.isEmpty()
                           && state.EntKeyAll.isEmpty() && state.EntKeyAny.isEmpty()
                           && state.EntKeyPhrase.isEmpty() && state.EntKeyExclude.isEmpty()
                           && state.EntItemNum.isEmpty() && state.EntItemName.isEmpty()
                           && state.EntTPC.isEmpty() && state.EntThm.isEmpty()
                           && state.EntClr.isEmpty() && state.EntLowP.isEmpty()
                           && state.EntHiP.isEmpty());
    if (unusual
        && !Prompts::instance().question(
            caption,
            QStringLiteral("Please note that you currently have criteria entered in a search "
                           "field that would normally not be used as a \"default\".  Are you "
                           "really sure that you want to set the current search criteria to show "
                           "up each time you start a new search?"),
            this, Prompts::Answer::No))
        return;
    if (!SaveDefaultSearch())
        return;
    ShowInfoBox(QStringLiteral("Default Search Criteria Saved"),
                QStringLiteral("The current criteria has now been saved as your default.  To "
                               "erase your default so that you start with a \"blank\" search "
                               "screen for new searches, click the \"Clear Search\" button and "
                               "then click the \"Save as Default\" action."),
                this);
}

bool TfrmPrdSrch::SaveDefaultSearch()
{
    const QString path = DefaultSearchFileName();
    const SearchFormState state = readState();
    const QString description = CriteriaDescription(state);
    // The description alone does not settle it: a form that is blank except for another supplier
    // type still holds a preference, so it is written to the file.
    if (description.isEmpty() && state.SupplierLookupType == SupplierLookup::LineName) {
        // Nothing to keep: the next new search starts empty.
        QFile::remove(path);
        return true;
    }
    // Written beside the old default and renamed over it: a save that fails half-way keeps
    // the previous default whole.
    const QByteArray line = BuildCriteriaLine(state, description);
    QSaveFile file(path);
    // The explicit flush: commit() renames even when the flush inside it failed.
    if (file.open(QIODevice::WriteOnly) && file.write(line) == line.size()
        && file.write("\r\n", 2) == 2 && file.flush() && file.commit())
        return true;
    ShowWarningBox(QStringLiteral("Could not save default search criteria"),
                   QStringLiteral("Your default search criteria could not be saved.  Please check "
                                  "with your administrator to make sure that you have proper "
                                  "permissions to write to ")
                       + QDir::toNativeSeparators(path) + u'.',
                   this);
    return false;
}

void TfrmPrdSrch::LoadDefaultSearch()
{
    if (const auto &loadDefault = searchFormHooks().loadDefaultSearch) {
        loadDefault(*this);
        return;
    }
    const RegularFile::Lines read = RegularFile::readLines(DefaultSearchFileName(), 1,
                                                           kSearchHistoryMaxBytes);
    // A missing, unreadable or empty file means that there is no default; the form stays as
    // ClearCriteria left it and the user is told nothing.
    if (read.status != RegularFile::Status::Opened || read.lines.isEmpty()
        || read.lines.first().isEmpty())
        return;
    LoadCriteriaLine(read.lines.first());
}

// --- Suppliers ------------------------------------------------------------------------

int TfrmPrdSrch::SupplierLookupType() const
{
    // The position of a radio button is the supplier type, so the order of supplierTypeRadios must
    // follow the SupplierLookup values. SetSupplierLookupType and the table in fieldEntered rest
    // on the same order.
    const QList<QRadioButton *> radios = supplierTypeRadios();
    for (int type = 0; type < radios.size(); ++type)
        if (radios[type]->isChecked())
            return type;
    return SupplierLookup::LineName;
}

void TfrmPrdSrch::SetSupplierLookupType(int type)
{
    const QList<QRadioButton *> radios = supplierTypeRadios();
    // An unknown type, perhaps from a stored line, leaves the present choice standing.
    if (type >= 0 && type < radios.size())
        radios[type]->setChecked(true);
}

// Turns the typed or picked supplier into an entry of SuppListFld. The text is settled first, then
// looked up by addSupplierTo, and the box is emptied unless the lookup itself failed.
void TfrmPrdSrch::AddSuppBtnClick()
{
    int type = SupplierLookupType();
    if (type == SupplierLookup::LineName || type == SupplierLookup::Company) {
        // A typed supplier number wins over a name.
        bool isNumber = false;
        const int number = AddSuppFld->text().toInt(&isNumber);
        // Both ends belong to the range: 50000 and 69999 are taken as numbers, while 49999 is
        // still looked up as a name. A text with letters fails the conversion and stays a name
        // too.
        if (isNumber && number >= 50000 && number <= 69999)
            type = SupplierLookup::TavoNumber;
    }
    const quint8 track = TrackChanges;
    // Setting the text of the box would otherwise start ChangeTimer and with it a lookup of a word
    // the user did not type.
    TrackChanges = 0;
    const QString picked = m_pickList->selectedPickWord();
    // A picked word replaces the typed text only when something was typed, so a selected row alone
    // adds no supplier. Personal IDs are taken as they stand; words of the other lists have their
    // ampersands unescaped.
    if (!AddSuppFld->text().isEmpty() && !picked.isEmpty())
        AddSuppFld->setText(CurrentKind == PickListKind::PersonalIds ? picked
                                                                     : UnescapeAmpersands(picked));
    const QString text = RemovePipes(RemoveTabs(AddSuppFld->text().trimmed()));
    AddSuppFld->setText(text);
    TrackChanges = track;
    // Trimming and the removal of tabs and pipes can leave nothing, as with a lone "|".
    if (text.isEmpty())
        return;
    // addSupplierTo works on a string list so that LoadCriteriaLine can use it on a state as well.
    // Only the new last entry is copied back, which leaves the rows and selection of the box
    // untouched.
    QStringList list;
    for (int i = 0; i < SuppListFld->count(); ++i)
        list << SuppListFld->item(i)->text();
    const SupplierAdd added = addSupplierTo(list, type, text);
    if (added == SupplierAdd::Added)
        SuppListFld->addItem(list.last());
    // A lookup that could not reach the server keeps the text for another try.
    if (added != SupplierAdd::LookupFailed) {
        TrackChanges = 0;
        AddSuppFld->clear();
        TrackChanges = track;
    }
    AddSuppFld->setFocus();
}

// Adds a supplier without touching the text in AddSuppFld. False covers a full list, an unknown
// supplier and a failed lookup alike.
bool TfrmPrdSrch::AddSupplierToList(int type, const QString &text)
{
    QStringList list;
    for (int i = 0; i < SuppListFld->count(); ++i)
        list << SuppListFld->item(i)->text();
    if (addSupplierTo(list, type, text) != SupplierAdd::Added)
        return false;
    SuppListFld->addItem(list.last());
    return true;
}

TfrmPrdSrch::SupplierAdd TfrmPrdSrch::addSupplierTo(QStringList &list, int type,
                                                    const QString &text)
{
    // Tested before any lookup, so a full list costs no request and shows no message.
    if (list.size() >= kMaxSupplierEntries)
        return SupplierAdd::NotAdded;
    int number = 0;
    switch (type) {
    case SupplierLookup::TavoNumber:
        // toInt gives 0 for text that is no number, which ends in the not-found message below. Any
        // other number is accepted without asking the server.
        number = text.trimmed().toInt();
        break;
    case SupplierLookup::PersonalId: {
        QString found;
        // The record holds the supplier's number as text. Without a record, number stays 0 and
        // counts as not found.
        if (FindPersonalIdRecord(kFindByPersonalId, text, &found, true))
            number = found.trimmed().toInt();
        break;
    }
    default: {
        // Translates the supplier type into the code of the request: type 0 gives 2, 1 gives 1, 2
        // gives 0 and 3 gives 4. A type outside the table is looked up as type 0 would be.
        static constexpr int lookupCodes[] = { 2, 1, 0, 4, 5, 6 };
        const int code = type >= 0 && type < int(std::size(lookupCodes)) ? lookupCodes[type] : 2;
        const std::optional<int> found = LookUpSupplierWithProducts(code, text);
        // The connect attempt or the request has said what went wrong; "not found" would
        // send the user looking for a mistake in what was typed.
        if (!found)
            return SupplierAdd::LookupFailed;
        number = *found;
        break;
    }
    }
    if (number == 0) {
        ShowInfoBox(QStringLiteral("Supplier not found"),
                    QStringLiteral("No supplier can be found with the criteria that you entered.  "
                                   "Please make sure you are entering the correct information."),
                    this);
        return SupplierAdd::NotAdded;
    }
    list.append(SupplierListEntry(number, type, text));
    return SupplierAdd::Added;
}

// --- Advertisement, assistance --------------------------------------------------------

void TfrmPrdSrch::AdPicClick()
{
    QWidget *caller = this;
    // The index is tested before the session is read. Without a valid session or a search form in
    // it, this form is the caller.
    if (CurSession >= 0 && CurSession < int(std::size(Sessions)) && Sessions[CurSession].SearchForm)
        caller = Sessions[CurSession].SearchForm.data();
    ShowAdDetails(AdPictureId, caller);
}

void TfrmPrdSrch::ResearchAssistClick()
{
    StartIMCall(QStringLiteral("#TAVOLiveAssist"), true);
}

// --- The category exit ----------------------------------------------------------------

bool TfrmPrdSrch::EntCatExit()
{
    // Cleared first, so the timer call still on its way finds nothing to do and the exit runs once
    // for each time the field is left.
    m_categoryExitPending = false;
    // True means that nothing stands in the way of the caller, not that the category was looked
    // up.
    if (Resizing || Closing || Preparing)
        return true;
    TrackChanges = 0;
    // Runs a waiting lookup now instead of after its delay, so the word picked below belongs to
    // the text as it was typed. With TrackChanges at 0, events handled in the loop cannot start
    // the timer again.
    while (ChangeTimer->isActive()) {
        ChangeTimerTimer();
        QCoreApplication::processEvents();
    }
    // At a focus change the new focus widget is already the application's.
    if (QApplication::focusWidget() == KeyList) {
        TrackChanges = 1;
        return true;
    }
    QString category = EntCat->text().trimmed();
    const QString picked = m_pickList->selectedPickWord();
    // A selected word completes what was typed, but an emptied field stays empty: the user has
    // removed the category even if a row is still selected. The kind is compared because the list
    // may hold words of another field.
    if (!category.isEmpty() && CurrentKind == CriteriaFieldKind::Category && !picked.isEmpty())
        category = UnescapeAmpersands(picked);
    EntCat->setText(category);
    CategoryNumber = LookupCategoryNumber(category);
    // Number 0 is an error only together with a text; an empty field simply searches without a
    // category.
    if (CategoryNumber == 0 && !category.isEmpty()) {
        ShowWarningBox(QStringLiteral("Category does not exist"),
                       QStringLiteral("The category that you entered does not exist.  Please "
                                      "choose a category from the list on the right or leave "
                                      "the category field blank."),
                       this);
        // Done while TrackChanges is still 0, so neither the clearing nor the returning focus
        // starts a lookup.
        EntCat->clear();
        EntCat->setFocus();
        TrackChanges = 1;
        return false;
    }
    TrackChanges = 1;
    return true;
}

bool TfrmPrdSrch::SettleCategoryExit()
{
    // True when no exit is waiting; otherwise the exit runs now and its result decides whether the
    // search may go on.
    return !m_categoryExitPending || EntCatExit();
}

void TfrmPrdSrch::pendingCategoryExit()
{
    // Start Search may have settled the exit while this call was waiting in the event queue.
    if (!m_categoryExitPending)
        return;
    // Until the button is released, so the click lands first.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(10, this, &TfrmPrdSrch::pendingCategoryExit);
        return;
    }
    EntCatExit();
}

// --- Focus, keys and typing -----------------------------------------------------------

bool TfrmPrdSrch::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus events are only watched, not consumed, so the control still handles them itself.
        if (widget)
            fieldEntered(widget);
        break;
    case QEvent::FocusOut: {
        // Leaving a field for another control of the form; a message box or another window
        // taking the focus is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == EntCat) {
            // The exit asks the server and lets events run while it waits. Run inside a mouse
            // press on a button, the release would reach the button before its press and the
            // click would be lost, so the exit waits for the click; Start Search settles it
            // first.
            if (reason == Qt::MouseFocusReason
                && qobject_cast<QAbstractButton *>(QApplication::focusWidget())) {
                m_categoryExitPending = true;
                QTimer::singleShot(0, this, &TfrmPrdSrch::pendingCategoryExit);
            } else {
                EntCatExit();
            }
            break;
        }
        // The exit that was put off when the focus went into the list is made up for here. If the
        // focus returns to EntCat, nothing is done, since leaving that field brings its own exit.
        if (watched == KeyList && CurrentKind == CriteriaFieldKind::Category && !EntCat->hasFocus()
            && !Resizing && !Closing && !Preparing && TrackChanges) {
            FillPickList(CriteriaFieldKind::Category, EntCat->text());
            EntCatExit();
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == KeyList)
            return m_pickList->keyListKeyDown(key);
        // Only fields with a keys value are filtered. A true result keeps the key from the field.
        if (widget && widget->property(kKeysProperty).isValid())
            return filterFieldKey(widget, key);
        if (watched == AddSuppFld
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter adds the typed supplier, and on an empty box it moves on to the region, so
            // repeated Enter leads through the form.
            if (AddSuppFld->text().isEmpty())
                EntRegion->setFocus();
            else
                AddSuppBtnClick();
            return true;
        }
        break;
    }
    case QEvent::Enter:
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            QFont font = label->font();
            font.setUnderline(true);
            label->setFont(font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
            label->setPalette(palette);
        }
        break;
    case QEvent::Leave:
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            QFont font = label->font();
            font.setUnderline(false);
            label->setFont(font);
            QPalette palette = label->palette();
            // Leaving sets a fixed black and not a remembered colour, so a watched label given
            // another colour would lose it after the first hover.
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
        }
        break;
    case QEvent::MouseButtonRelease:
        // Tested before the labels, so a click on the image opens the assistance and not the help.
        if (watched == Image1) {
            ResearchAssistClick();
            break;
        }
        if (auto *label = qobject_cast<QLabel *>(watched);
            label && CriteriaLabels.contains(label)) {
            ShowHelp(LabelHelpContext);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPrdSrch::fieldEntered(QWidget *field)
{
    // The same condition guards each filling of the pick list below, because a focus set by code
    // during preparation or with tracking off must not ask for words.
    const bool quiet = Resizing || Preparing || !TrackChanges;
    if (field == EntCat) {
        if (!quiet)
            FillPickList(CriteriaFieldKind::Category, EntCat->text());
    } else if (QPlainTextEdit *box = qobject_cast<QPlainTextEdit *>(field)) {
        // A memo can hold several terms, so the list is opened at the term around the caret and
        // not at the whole text.
        if (!quiet)
            FillPickList(field->property(kKindProperty).toInt(), m_pickList->termAtCaret(box));
    } else if (field == EntRegion) {
        if (!quiet)
            FillPickList(CriteriaFieldKind::Region, EntRegion->text());
    } else if (field == AddSuppFld) {
        // Indexed by supplier type: type 0 fills the list of kind 13, type 1 that of kind 12, and
        // type 6 the personal IDs. A further supplier type needs its entry here.
        static constexpr int kinds[] = { 13, 12, 11, 15, 16, 18, PickListKind::PersonalIds };
        if (!quiet)
            FillPickList(kinds[readState().SupplierLookupType], AddSuppFld->text());
    } else if (field != KeyList && field->property(kKindProperty).isValid()) {
        EntItemNumEnter(field->property(kKindProperty).toInt());
    }
}

void TfrmPrdSrch::EntItemNumEnter(int kind)
{
    // Set even while the form is being prepared or resized, so the kind follows the focus although
    // the list is left alone.
    CurrentKind = kind;
    if (Resizing || Preparing)
        return;
    KeyList->clear();
    KeyBoxPanel->hide();
}

bool TfrmPrdSrch::filterFieldKey(QWidget *field, QKeyEvent *key)
{
    const auto keys = SearchFieldKeys(field->property(kKeysProperty).toInt());
    // Up and Down in a word-list field move into the pick list.
    if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)
        && keys == SearchFieldKeys::WordList && KeyBoxPanel->isVisible() && KeyList->count() > 0) {
        KeyList->setFocus();
        // The key that brought the focus over is also used in the list, so the first press already
        // acts there. What the pick list does not take itself goes to the list widget as an
        // ordinary key.
        if (!m_pickList->keyListKeyDown(key))
            QCoreApplication::sendEvent(KeyList, key);
        return true;
    }
    // Combinations such as Ctrl+C or Ctrl+V are commands and go to the field unfiltered.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QChar typed;
    // Enter and Backspace are turned into control characters so that DecideSearchFieldKey can rule
    // on one character for every key.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        typed = u'\r';
    else if (key->key() == Qt::Key_Backspace)
        typed = u'\b';
    else if (!key->text().isEmpty() && key->text().at(0).isPrint())
        typed = key->text().at(0);
    else
        return false; // arrows, Delete, Tab: not typed characters

    bool whole = false;
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        whole = !edit->text().isEmpty() && edit->selectedText() == edit->text();
    else if (auto *box = qobject_cast<QPlainTextEdit *>(field))
        whole = !box->toPlainText().isEmpty()
            && box->textCursor().selectedText() == box->toPlainText();

    switch (DecideSearchFieldKey(keys, typed, whole)) {
    case SearchFieldKeyAction::Drop:
        return true;
    case SearchFieldKeyAction::Type:
        return false;
    case SearchFieldKeyAction::TypeOverSelection:
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->clear();
        else if (auto *box = qobject_cast<QPlainTextEdit *>(field))
            box->clear();
        // The field is empty by now. A typed character still has to reach it and so is passed on,
        // while Backspace has done its work with the clearing and is swallowed.
        return typed == u'\b';
    case SearchFieldKeyAction::NextControl:
        nextControl(field);
        return true;
    case SearchFieldKeyAction::TakePickWord:
        TakePickListWord(false);
        return true;
    }
    return false;
}

void TfrmPrdSrch::nextControl(QWidget *from)
{
    if (QWidget *next = from->nextInFocusChain()) {
        // The focus chain is a ring, so the walk ends at the starting field at the latest, when no
        // other control is visible, enabled and reachable by Tab.
        while (
            next != from
            && (!next->isVisible() || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        next->setFocus(Qt::TabFocusReason);
    }
}

void TfrmPrdSrch::wordListFieldChanged()
{
    // A running timer is not restarted, so the lookup comes a fixed time after the first change
    // and is not put off by steady typing.
    if (!Resizing && TrackChanges && !ChangeTimer->isActive())
        ChangeTimer->start();
}

// --- The pick list, kept by its own class ---------------------------------------------

bool TfrmPrdSrch::FillPickList(int kind, const QString &prefix)
{
    // The form passes this and the following calls on, so its slots and hooks need not know the
    // pick list class; shared values such as CurrentKind stay on the form.
    return m_pickList->FillPickList(kind, prefix);
}

void TfrmPrdSrch::TakePickListWord(bool fromList)
{
    m_pickList->TakePickListWord(fromList);
}

bool TfrmPrdSrch::InsertAtCaret(const QString &text, bool replaceTerm, bool fromList)
{
    return m_pickList->InsertAtCaret(text, replaceTerm, fromList);
}

bool TfrmPrdSrch::IsKnownPickWord(int kind, const QString &word)
{
    return m_pickList->IsKnownPickWord(kind, word);
}

bool TfrmPrdSrch::ScrollPickList(int step)
{
    return m_pickList->ScrollPickList(step);
}

void TfrmPrdSrch::LoadPersonalIdPickList()
{
    m_pickList->LoadPersonalIdPickList();
}

bool TfrmPrdSrch::ChangePickWord(char letter, int categoryNumber, const QString &oldWord,
                                 const QString &newWord)
{
    return m_pickList->ChangePickWord(letter, categoryNumber, oldWord, newWord);
}

bool TfrmPrdSrch::ValidatePickWord(int kind, QLineEdit *edit, const QString &name)
{
    // Used by the Start Search checks for the region; it takes the control and not a text, so the
    // form's field has to hold the text to be checked.
    return m_pickList->ValidatePickWord(kind, edit, name);
}

void TfrmPrdSrch::ChangeTimerTimer()
{
    // Reached from ChangeTimer and also directly from EntCatExit, whose loop goes on for as long
    // as the timer is active.
    m_pickList->ChangeTimerTimer();
}

void TfrmPrdSrch::KeywordChangeKey()
{
    m_pickList->editPickWord();
}

QStringList TfrmPrdSrch::pickWords() const
{
    return m_pickList->pickWords();
}
