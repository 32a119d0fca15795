// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/frmprdsrch.h"

#include "client/base/accounttype.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/base/win1252validator.h"
#include "client/net/tcm.h"
#include "client/base/busycursor.h"
#include "client/search/criteria/criteriachecks.h"
#include "client/search/criteria/defaultsearch.h"
#include "client/search/criteria/criterialine.h"
#include "client/search/form/defaultsearchsave.h"
#include "client/search/form/frmgroupsel.h"
#include "client/search/form/picklistrules.h"
#include "client/search/form/prdsrchfields.h"
#include "client/search/form/prdsrchpicklist.h"
#include "client/search/form/prdsrchsuppliers.h"
#include "client/search/form/searchformhooks.h"
#include "client/search/form/searchformrequests.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/criteria/searchhistorylist.h"
#include "client/search/criteria/searchpreset.h"
#include "client/search/criteria/searchstart.h"
#include "client/net/imhooks.h"
#include "client/services/picturecache.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchhistory.h"
#include "client/session/searchlookups.h"
#include "client/session/sessions.h"
#include "client/widgets/picturebox.h"
#include "client/base/tabfields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QPointer>
#include <QTimer>
#include <QToolButton>

// Holds the product search page of one session slot: it gathers criteria into a SearchFormState,
// checks them and starts the search, and can fill itself from the history, a preset, a saved
// search or the default search. readState and writeState carry values between the controls and
// that state, while the pick list, the suppliers and the field handling live in three helper
// objects. PrepareNewSearch arms the first activation, which the next show event passes to the
// ShowFormDo timer. Resizing, Closing, Preparing and TrackChanges are flags shared by the
// handlers; they hold back the category exit or the pick list refresh while the form is not
// settled. build must come first, since connectControls works on the controls and helpers already
// made.
TfrmPrdSrch::TfrmPrdSrch(int slot, QWidget *parent)
    : QWidget(parent)
    , m_slot(slot)
{
    setObjectName(QStringLiteral("frmPrdSrch"));
    setWindowTitle(QStringLiteral("Product Search"));
    build(this);
    m_pickList = std::make_unique<PrdSrchPickList>(*this);
    m_suppliers = std::make_unique<PrdSrchSuppliers>(*this);
    m_fields = std::make_unique<PrdSrchFields>(*this);
    connectControls();
    // Every criteria text goes to the server and is kept in the search history, the default
    // search and saved searches. Put on after the fields' own key filters, so that a memo
    // refuses a key before one of them empties a selection for it.
    KeepWin1252Texts(this);
    // The first resize settles 100 ms after creation.
    Resizing = 0;
    ResizeTimer->start();
}

TfrmPrdSrch::~TfrmPrdSrch() = default;

void TfrmPrdSrch::connectControls()
{
    m_fields->connectFields();

    connect(ChangeTimer, &QTimer::timeout, this, &TfrmPrdSrch::ChangeTimerTimer);
    connect(ShowFormDo, &QTimer::timeout, this, &TfrmPrdSrch::ShowFormDoTimer);
    // The timer is stopped by hand so that it acts once per settling. resizeEvent starts it again.
    connect(ResizeTimer, &QTimer::timeout, this, [this] {
        ResizeTimer->stop();
        Resizing = 0;
        ElasticForm1AfterResize();
    });

    m_pickList->connectButtons();

    connect(SrchBtn, &QPushButton::clicked, this, &TfrmPrdSrch::SrchBtnClick);
    // Both buttons share one handler, which tells them apart by the pointer: NewSrchBtn also
    // reloads the default search.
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
    Image1->installEventFilter(this);
    connect(AdPic, &PictureBox::clicked, this, &TfrmPrdSrch::AdPicClick);
    // Deleting a QListWidgetItem takes it out of its list. selectedItems() returns a separate
    // list, so deleting while walking it is sound.
    connect(RemoveSuppBtn, &QPushButton::clicked, this,
            [this] { qDeleteAll(SuppListFld->selectedItems()); });
    // activated is sent for a choice by the user, not for setCurrentIndex, so resetting the list
    // to its placeholder loads nothing.
    connect(SrchHistList, &QComboBox::activated, this, &TfrmPrdSrch::SrchHistListChange);
    for (QRadioButton *radio : supplierTypeRadios())
        connect(radio, &QRadioButton::clicked, AddSuppFld, [this] { AddSuppFld->setFocus(); });

    // The three shortcuts work only while the focus is inside this form, so search forms in other
    // tabs do not answer the same key.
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
    // values() supplies the rest of the state; the category number and the group selection are
    // kept in members and have to be added here.
    SearchFormState s = values();
    s.CategoryNumber = CategoryNumber;
    s.PrefGroupSelection = PrefGroupSelection;
    return s;
}

void TfrmPrdSrch::writeState(const SearchFormState &s)
{
    // With TrackChanges at 0, wordListFieldChanged does not start ChangeTimer, so filling the
    // fields by code causes no pick list refresh. The old value is put back at the end, which lets
    // callers nest this inside their own TrackChanges = 0.
    const quint8 track = TrackChanges;
    TrackChanges = 0;
    CategoryNumber = s.CategoryNumber;
    PrefGroupSelection = s.PrefGroupSelection;
    setValues(s);
    // These bring the dependent check boxes into line with the new values. They must run before
    // TrackChanges is restored, since EntClrChange also calls wordListFieldChanged.
    EntClrChange();
    EntPrdTmChange();
    EntRatingChange();
    TrackChanges = track;
}

// --- Preparing and the first activation -----------------------------------------------

bool TfrmPrdSrch::PrepareNewSearch()
{
    BusyCursor busy;
    // Stays set after this method returns, until ShowFormDoTimer clears it. Meanwhile resizeEvent
    // starts no settling and EntCatExit accepts the category unchecked.
    Preparing = 1;
    if (IsSubtype7()) {
        PriceTypeCat->hide();
        PriceTypeNet->hide();
        Panel2->hide();
    }
    PriceCurrencyLbl->setText(Settings.CurrencySymbol.isEmpty() ? QStringLiteral("$")
                                                                : Settings.CurrencySymbol);
    AdPic->hide();
    AdPending = 1;
    TrackChanges = 0;
    // The result is only tested at the end, so after a failed load the form is still cleared,
    // given its default search and armed for activation.
    const bool listsLoaded = LoadSearchLists();
    ClearCriteria();
    LoadDefaultSearch();
    KeyList->clear();
    TrackChanges = 1;
    FirstActivation = 1;
    AutoSearchPending = 0;
    // A failed list load was a failed connect attempt, already reported: no second one.
    if (!listsLoaded)
        return false;
    return CM && CM->EnsureConnected();
}

// close() leads to closeEvent, which sets Closing and refuses the event, so the widget itself
// stays open.
void TfrmPrdSrch::BackBtnClick()
{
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
    // The line is applied to a copy of the state and reaches the controls in the single writeState
    // below. The supplier hook likewise adds to the copy's list, not to the widget.
    SearchFormState state = readState();
    const QList<TradeshowItem> shows = tradeshowItems();
    // Suppliers of the old layout are looked up as the Add button would.
    const AddSupplierHook addSupplier = [this](SearchFormState &s, int type, const QString &text) {
        // Only Added counts as success; every other outcome is reported to ApplyCriteriaLine as
        // false.
        return m_suppliers->addSupplierTo(s.SuppListFld, type, text) == SupplierAddOutcome::Added;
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
    // Every show event arrives here, but only the first after FirstActivation was set does any
    // work. Switching back to the tab later leaves the criteria alone.
    if (!FirstActivation)
        return;
    FirstActivation = 0;
    Closing = 0;
    // The work is left to a timer, so the show event returns first and PresetCriteria can still
    // hold the activation back.
    ShowFormDo->start();
}

void TfrmPrdSrch::ShowFormDoTimer()
{
    ShowFormDo->stop();
    CurrentKind = -1;
    // A preset search skips the focus, history and advertisement steps. If its list is shown,
    // SrchBtnClick arms the activation again, and that later run finds AutoSearchPending at 0 and
    // does the skipped steps.
    if (AutoSearchPending) {
        // Cleared before the click: while Preparing is set, a pending category exit would be
        // accepted without its lookup.
        Preparing = 0;
        AutoSearchPending = 0;
        SrchBtn->click();
        return;
    }
    // The form can be destroyed while FillPickList runs, so no member may be touched afterwards
    // until this pointer has been checked.
    const QPointer<TfrmPrdSrch> alive(this);
    FillPickList(CriteriaFieldKind::Category, EntCat->text());
    if (!alive)
        return;
    EntCat->setFocus();
    FillHistoryList();
    if (AdPending) {
        // Cleared before processEvents, so an activation that runs from inside it does not load
        // the picture again.
        AdPending = 0;
        QCoreApplication::processEvents();
        LoadAdPicture(0, AdPic, AdPictureId);
    }
    // Item 0 is the placeholder, so a count of 2 means one stored search, and entry 1 is the first
    // of them. FillHistoryList must have run, as the entry is read from m_historyLines.
    if (Settings.RememberLastSearch && SrchHistList->count() > 1)
        LoadHistoryEntry(1);
    // Cleared last, so that focus changes during the steps above do not set off a category exit.
    Preparing = 0;
}

bool TfrmPrdSrch::LoadSearchLists()
{
    // A filled country list marks the lists as already loaded, so a form that is prepared again
    // sends no second request.
    if (EntMadeInCountry->count() > 0)
        return true;
    const std::optional<SearchLists> lists = RunSearchLists();
    if (!lists)
        return false;
    setSearchLists(*lists);
    return true;
}

// --- Presets, clearing, small behaviours ----------------------------------------------

void TfrmPrdSrch::PresetCriteria(int kind, const QString &text, int number)
{
    // The tab shows the form before the preset, so its first activation is due or done. The
    // category lookups below wait for the server and run timers meanwhile: the activation waits
    // until the preset is written, and runs (again, when it already ran) to start the search.
    const bool activationDue = ShowFormDo->isActive();
    ShowFormDo->stop();
    TrackChanges = 0;
    bool preset = true;
    // For kind 24, number is the position in the history list. For the other kinds it is passed on
    // with text to PresetSearchCriteria, which also gets the category lookup.
    if (kind == 24) {
        FillHistoryList();
        LoadHistoryEntry(number);
    } else {
        SearchFormState state = readState();
        preset = PresetSearchCriteria(state, kind, text, number, LookupCategoryNumber);
        // A refused preset leaves the controls as they were and sets no automatic search.
        if (preset)
            writeState(state);
    }
    if (preset)
        AutoSearchPending = 1;
    TrackChanges = 1;
    // A timer that was running is started again whether or not the preset was accepted. If it was
    // not running, a visible form that has already been activated needs a fresh run to start the
    // search. With FirstActivation still 1 nothing is started here, because the next show event
    // does it.
    if (activationDue || (preset && !FirstActivation && isVisible()))
        ShowFormDo->start();
}

void TfrmPrdSrch::ClearCriteria()
{
    const quint8 track = TrackChanges;
    writeState(SearchFormState {});
    // writeState has put the caller's TrackChanges back, so it is switched off again for the
    // remaining resets.
    TrackChanges = 0;
    EntTradeshow->setCurrentIndex(0);
    UncheckOptionsClick();
    TrackChanges = track;
    if (SessionTabs())
        SetTabCaption(QStringLiteral("New Product Search"));
}

void TfrmPrdSrch::ClearBtnClick(QPushButton *button)
{
    ClearCriteria();
    if (button == NewSrchBtn)
        LoadDefaultSearch();
    // Back to the placeholder. This sends no activated signal, so no history entry is loaded over
    // the cleared form.
    if (SrchHistList->count() > 0)
        SrchHistList->setCurrentIndex(0);
    if (EntCat->isVisible())
        EntCat->setFocus();
    CurrentKind = -1;
    // Comes last because the form may be gone when FillPickList returns.
    FillPickList(CriteriaFieldKind::Category, EntCat->text());
}

void TfrmPrdSrch::UncheckOptionsClick()
{
    for (int i = 0; i < OtherOptions->count(); ++i)
        OtherOptions->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmPrdSrch::EntPrdTmChange()
{
    // Disabling the box leaves its check mark as it is; it only stops the user from changing it.
    IncludeRush->setEnabled(!EntPrdTm->text().isEmpty());
}

void TfrmPrdSrch::EntRatingChange()
{
    // Index 0 as well as -1, which Qt uses for no current item, leaves the box disabled.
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
    // Whether EntKey is hidden tells the mode being left, since readState has taken the new one
    // from the radios. isHidden is used because isVisible would also be false when only a parent,
    // such as the tab, is hidden.
    state.KeyBasicMode = EntKey->isHidden();
    SetKeyBasicMode(state, KeyBasicMode->isChecked());
    writeState(state);
}

void TfrmPrdSrch::PrefGroupSelectClick()
{
    // A hook, when set, replaces the dialog. An empty answer from it keeps the present selection,
    // as a cancel in the dialog does.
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

void TfrmPrdSrch::SrchBtnClick()
{
    // A category exit that was put off for this very click is run now, before the criteria are
    // read. If the category is refused, EntCatExit has already told the user and the search does
    // not start.
    if (!SettleCategoryExit())
        return;
    // A runSearch hook takes over completely: neither the criteria check nor StartProductSearch
    // below is run.
    if (const auto &run = searchFormHooks().runSearch) {
        run(*this);
        return;
    }
    SearchFormState state = readState();
    CriteriaCheckHooks hooks;
    // Only the region is checked against its pick list; the other kinds pass. ValidatePickWord
    // works on a line edit, so the text goes through EntRegion and is read back, which carries any
    // change made there into the checked state.
    hooks.validatePickWord = [this](int kind, QString &text, const QString &name) {
        if (kind != CriteriaFieldKind::Region)
            return true;
        EntRegion->setText(text);
        const bool valid = ValidatePickWord(kind, EntRegion, name);
        text = EntRegion->text();
        return valid;
    };
    // AddSuppBtnClick works on the form, not on the state. The state is therefore written out
    // first, and read again afterwards to pick up the added supplier.
    hooks.addSupplier = [this](SearchFormState &s) {
        writeState(s);
        AddSuppBtnClick();
        s = readState();
    };
    const CriteriaCheckResult result = CheckSearchCriteria(state, hooks);
    // Written back before the result is tested, so changes made by the checks show in the form
    // even when the search is refused.
    writeState(state);
    if (!result.passed()) {
        // An empty caption means there is no message to show here; the focus is still moved.
        if (!result.caption.isEmpty())
            ShowInfoBox(result.caption, result.text, this);
        // The control is found by its object name, so renaming an object in the form breaks the
        // jump to the field at fault.
        if (auto *target = findChild<QWidget *>(result.focus))
            target->setFocus();
        return;
    }
    SearchStartHooks start;
    start.owner = this;
    if (StartProductSearch(state, m_slot, start) == SearchStartEnd::ListShown) {
        // Coming back from the list repeats the first-activation work.
        FirstActivation = 1;
        // Holds back resize handling and category exits until the next activation clears it.
        Preparing = 1;
    }
}

void TfrmPrdSrch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While Preparing is set, a resize neither raises Resizing nor starts the timer.
    if (Preparing)
        return;
    Resizing = 1;
    // Starting a running QTimer begins its interval anew, so during a drag the list height is set
    // once, after the last resize event.
    ResizeTimer->start();
}

void TfrmPrdSrch::ElasticForm1AfterResize()
{
    // The list shows exactly its 20 rows (a page is 19 of them) at the style's row height,
    // which may be more than the font's line spacing.
    const int row = std::max(KeyList->fontMetrics().lineSpacing(),
                             KeyList->count() > 0 ? KeyList->sizeHintForRow(0) : 0);
    // With a row height of 16 and a frame width of 1 this gives 16 * 20 + 2 * 1 + 4 = 326 pixels.
    KeyList->setFixedHeight(row * kPickListRows + 2 * KeyList->frameWidth() + 4);
}

// --- History (the recent-searches list) -----------------------------------------------

void TfrmPrdSrch::FillHistoryList()
{
    // The lines are kept because the list shows only items made from them. LoadHistoryEntry finds
    // the criteria by list position, so both must be refilled together.
    m_historyLines = ReadSearchHistoryLines(SearchHistoryFileName());
    const QSignalBlocker block(SrchHistList);
    SrchHistList->clear();
    SrchHistList->addItems(HistoryListItems(m_historyLines));
    SrchHistList->setCurrentIndex(0);
}

void TfrmPrdSrch::LoadHistoryEntry(int n)
{
    // A position without a stored line changes nothing in the form.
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
    QByteArray keys;
    if (!PickFromProjectCenter(ProjectCenterMode::OpenSearch, keys))
        return;
    // The first tab-separated field holds a whole criteria line whose own tabs are written as
    // tildes, so it has to be cut out before the tildes are turned back.
    LoadCriteriaLine(TildesToTabs(GetTabField(keys, 0)));
    SrchBtn->setFocus();
}

// --- The default search ---------------------------------------------------------------

void TfrmPrdSrch::SaveAsDefaultClick()
{
    AskAndSaveDefaultSearch(this, readState());
}

bool TfrmPrdSrch::SaveDefaultSearch()
{
    return SaveDefaultSearchOrWarn(this, readState());
}

void TfrmPrdSrch::LoadDefaultSearch()
{
    // A loadDefaultSearch hook replaces the file. Without a stored line the criteria stay as they
    // are, which is why both callers clear the form first.
    if (const auto &loadDefault = searchFormHooks().loadDefaultSearch) {
        loadDefault(*this);
        return;
    }
    if (const std::optional<QByteArray> line = ReadDefaultSearchLine(DefaultSearchFileName()))
        LoadCriteriaLine(*line);
}

// --- Suppliers ------------------------------------------------------------------------

int TfrmPrdSrch::SupplierLookupType() const
{
    return m_suppliers->SupplierLookupType();
}

void TfrmPrdSrch::SetSupplierLookupType(int type)
{
    m_suppliers->SetSupplierLookupType(type);
}

void TfrmPrdSrch::AddSuppBtnClick()
{
    m_suppliers->AddSuppBtnClick();
}

bool TfrmPrdSrch::AddSupplierToList(int type, const QString &text)
{
    return m_suppliers->AddSupplierToList(type, text);
}

// --- Advertisement, assistance --------------------------------------------------------

void TfrmPrdSrch::AdPicClick()
{
    // The form registered for the slot is preferred as the caller. The range test protects the
    // index into Sessions, and this form is used when the slot has none.
    QWidget *caller = this;
    if (m_slot >= 0 && m_slot < SessionSlotCount && Sessions[m_slot].SearchForm)
        caller = Sessions[m_slot].SearchForm.data();
    ShowAdDetails(AdPictureId, caller);
}

void TfrmPrdSrch::ResearchAssistClick()
{
    StartIMCall(QStringLiteral("#TAVOLiveAssist"), true);
}

// --- The category exit ----------------------------------------------------------------

bool TfrmPrdSrch::EntCatExit()
{
    // Cleared at once, so a pendingCategoryExit call still queued finds nothing left to do.
    m_categoryExitPending = false;
    // While the form is unsettled the category is accepted as it stands, without a lookup.
    if (Resizing || Closing || Preparing)
        return true;
    TrackChanges = 0;
    // Runs an outstanding pick list refresh now, so that CurrentKind and the selected word used
    // below match the typed text. TrackChanges is 0, so typing handled by processEvents cannot
    // start the timer again and keep the loop going.
    while (ChangeTimer->isActive()) {
        ChangeTimerTimer();
        QCoreApplication::processEvents();
    }
    // At a focus change the new focus widget is already the application's.
    if (QApplication::focusWidget() == KeyList) {
        // The user went from the category to the list to pick a word. The check is not lost: the
        // FocusOut branch for KeyList in eventFilter runs it when the list is left.
        TrackChanges = 1;
        return true;
    }
    const QString category
        = CategoryExitText(EntCat->text(), CurrentKind, m_pickList->selectedPickWord());
    EntCat->setText(category);
    CategoryNumber = LookupCategoryNumber(category);
    // 0 stands for no category. It is fine for an empty field, but with text in the field it means
    // the name is unknown.
    if (CategoryNumber == 0 && !category.isEmpty()) {
        ShowWarningBox(QStringLiteral("Category does not exist"),
                       QStringLiteral("The category that you entered does not exist.  Please "
                                      "choose a category from the list on the right or leave "
                                      "the category field blank."),
                       this);
        EntCat->clear();
        EntCat->setFocus();
        TrackChanges = 1;
        // CategoryNumber is already 0 here and matches the emptied field. The false stops
        // SrchBtnClick.
        return false;
    }
    TrackChanges = 1;
    return true;
}

bool TfrmPrdSrch::SettleCategoryExit()
{
    // Nothing pending counts as settled. Otherwise the exit runs now and its answer decides.
    return !m_categoryExitPending || EntCatExit();
}

void TfrmPrdSrch::pendingCategoryExit()
{
    // SrchBtnClick may have settled the exit while this call was waiting.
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
        if (widget)
            m_fields->fieldEntered(widget);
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
                // The flag must be set before the event returns, since SrchBtnClick looks at it
                // when the click arrives.
                m_categoryExitPending = true;
                QTimer::singleShot(0, this, &TfrmPrdSrch::pendingCategoryExit);
            } else {
                EntCatExit();
            }
            break;
        }
        // This is the category exit that EntCatExit put off when the focus moved to the list. It
        // is skipped when the focus returns to EntCat, whose own exit will follow, and when the
        // list shows another kind of word.
        if (watched == KeyList && CurrentKind == CriteriaFieldKind::Category && !EntCat->hasFocus()
            && !Resizing && !Closing && !Preparing && TrackChanges) {
            const QPointer<TfrmPrdSrch> alive(this);
            FillPickList(CriteriaFieldKind::Category, EntCat->text());
            if (!alive)
                return true; // the list went with the form: nothing is left to take the event
            EntCatExit();
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The list's key handler itself decides whether the key is consumed or goes on to the
        // widget.
        if (watched == KeyList)
            return m_pickList->keyListKeyDown(key);
        if (widget && m_fields->hasKeyFilter(widget))
            return m_fields->filterFieldKey(widget, key);
        // Enter on an empty supplier field moves on to the region; with text it adds the supplier
        // and the focus is not moved here. Either way the key is consumed.
        if (watched == AddSuppFld
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (AddSuppFld->text().isEmpty())
                EntRegion->setFocus();
            else
                AddSuppBtnClick();
            return true;
        }
        break;
    }
    case QEvent::Enter:
    case QEvent::Leave:
        if (auto *label = qobject_cast<QLabel *>(watched))
            setLabelHovered(label, event->type() == QEvent::Enter);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Image1) {
            ResearchAssistClick();
            break;
        }
        // Only labels listed in CriteriaLabels open the help; a release on another label does
        // nothing here.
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

void TfrmPrdSrch::nextControl(QWidget *from)
{
    // The focus chain is a ring, so the walk ends at from when no other control is visible,
    // enabled and reachable by Tab.
    if (QWidget *next = from->nextInFocusChain()) {
        while (
            next != from
            && (!next->isVisible() || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        // With the Tab reason a line edit selects its whole text, just as when the user presses
        // Tab.
        next->setFocus(Qt::TabFocusReason);
    }
}

void TfrmPrdSrch::wordListFieldChanged()
{
    // A running timer is not started again, so the refresh is timed from the first change of a
    // burst of typing, not from the last.
    if (!Resizing && TrackChanges && !ChangeTimer->isActive())
        ChangeTimer->start();
}

// --- The pick list, kept by its own class ---------------------------------------------

bool TfrmPrdSrch::FillPickList(int kind, const QString &prefix)
{
    // The form may be destroyed before this returns. A caller that goes on using members needs a
    // QPointer check, as in ShowFormDoTimer and eventFilter.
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
    return m_pickList->ValidatePickWord(kind, edit, name);
}

void TfrmPrdSrch::ChangeTimerTimer()
{
    // Besides the timer, EntCatExit calls this directly and repeats it for as long as ChangeTimer
    // is active, so the handler has to leave the timer stopped.
    m_pickList->ChangeTimerTimer();
}

void TfrmPrdSrch::KeywordChangeKey()
{
    // Reached through the F5 shortcut set up in connectControls.
    m_pickList->editPickWord();
}

QStringList TfrmPrdSrch::pickWords() const
{
    return m_pickList->pickWords();
}
