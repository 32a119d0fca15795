// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/frmprdsrch.h"

#include "client/base/accounttype.h"
#include "client/base/messageboxes.h"
#include "client/base/searchterms.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/net/tcm.h"
#include "client/search/criteriachecks.h"
#include "client/search/criterialine.h"
#include "client/search/insertatcaret.h"
#include "client/search/picklistrules.h"
#include "client/search/searchfieldkeys.h"
#include "client/search/searchformhooks.h"
#include "client/search/searchformrequests.h"
#include "client/search/searchformstate.h"
#include "client/search/searchhistorylist.h"
#include "client/search/searchpreset.h"
#include "client/services/persidutils.h"
#include "client/session/searchhistory.h"
#include "client/session/searchlookups.h"
#include "client/session/sessions.h"
#include "common/win1252codec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QInputDialog>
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

const char kKindProperty[] = "criteriaKind";
const char kKeysProperty[] = "fieldKeys";

// The busy cursor for the length of a request.
class BusyCursor
{
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor)
    {
        QApplication::setOverrideCursor(shape);
    }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Sets TrackChanges to 0 for the form's own writes and back to 1 afterwards.
class OwnWrite
{
public:
    explicit OwnWrite(quint8 &track)
        : m_track(track)
    {
        m_track = 0;
    }
    ~OwnWrite() { m_track = 1; }
    OwnWrite(const OwnWrite &) = delete;
    OwnWrite &operator=(const OwnWrite &) = delete;

private:
    quint8 &m_track;
};

QString comboText(const QComboBox *box)
{
    return box->currentText();
}

void setComboText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    if (box->isEditable())
        box->setEditText(text);
}

// Cuts a memo back to its limit (QPlainTextEdit has none of its own).
void keepMemoLimit(QPlainTextEdit *memo, int maxLength)
{
    const QString text = memo->toPlainText();
    if (text.size() <= maxLength)
        return;
    QTextCursor cursor = memo->textCursor();
    const int position = std::min(cursor.position(), maxLength);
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
    build(this);
    connectControls();
    // The first resize settles 100 ms after creation.
    Resizing = 0;
    ResizeTimer->start();
}

TfrmPrdSrch::~TfrmPrdSrch() = default;

void TfrmPrdSrch::connectControls()
{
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
    for (QWidget *box : { AssortedColors, IncludeRush, UseMyRatingsOnly }) {
        box->setProperty(kKindProperty, box == AssortedColors ? 6 : 21);
        box->installEventFilter(this);
    }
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
    connect(AddSuppFld, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (CurrentKind == PickListKind::PersonalIds)
            FindPrefixInSortedListBox(KeyList, text);
        else
            wordListFieldChanged();
    });
    connect(EntPrdTm, &QLineEdit::textChanged, this, &TfrmPrdSrch::EntPrdTmChange);
    connect(EntRating, &QComboBox::currentIndexChanged, this, &TfrmPrdSrch::EntRatingChange);
    connect(EntTradeshow, &QComboBox::currentIndexChanged, this, &TfrmPrdSrch::EntRatingChange);
    connect(EntPriceCode->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper())
            EntPriceCode->setEditText(text.toUpper());
    });

    connect(ChangeTimer, &QTimer::timeout, this, &TfrmPrdSrch::ChangeTimerTimer);
    connect(MoveTimer, &QTimer::timeout, this, &TfrmPrdSrch::MoveTimerTimer);
    connect(ShowFormDo, &QTimer::timeout, this, &TfrmPrdSrch::ShowFormDoTimer);
    connect(ResizeTimer, &QTimer::timeout, this, [this] {
        ResizeTimer->stop();
        Resizing = 0;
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
        const int s = step;
        connect(button, &QToolButton::clicked, this, [this, s] { ScrollPickList(s); });
        connect(button, &QToolButton::pressed, this,
                [this, direction] { moveButtonPressed(direction); });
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
    connect(AddSuppBtn, &QPushButton::clicked, this, [this] {
        if (const auto &add = searchFormHooks().addSupplier)
            add(*this);
    });
    connect(RemoveSuppBtn, &QPushButton::clicked, this,
            [this] { qDeleteAll(SuppListFld->selectedItems()); });
    connect(SrchHistList, &QComboBox::activated, this, [this](int n) {
        if (n > 0)
            LoadHistoryEntry(n);
    });
    for (QRadioButton *radio : supplierTypeRadios())
        connect(radio, &QRadioButton::clicked, AddSuppFld, [this] { AddSuppFld->setFocus(); });

    auto *search = new QShortcut(QKeySequence(Qt::Key_F10), this);
    search->setContext(Qt::WidgetWithChildrenShortcut);
    connect(search, &QShortcut::activated, this, &TfrmPrdSrch::SrchBtnClick);
    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &TfrmPrdSrch::BackBtnClick);
    auto *change = new QShortcut(QKeySequence(Qt::Key_F5), this);
    change->setContext(Qt::WidgetWithChildrenShortcut);
    connect(change, &QShortcut::activated, this, &TfrmPrdSrch::editPickWord);
}

// --- State binding ----------------------------------------------------------------------

SearchFormState TfrmPrdSrch::readState() const
{
    SearchFormState s;
    s.CategoryNumber = CategoryNumber;
    s.EntCat = EntCat->text();
    s.EntKey = EntKey->toPlainText();
    s.EntKeyAll = EntKeyAll->text();
    s.EntKeyAny = EntKeyAny->text();
    s.EntKeyPhrase = EntKeyPhrase->text();
    s.EntKeyExclude = EntKeyExclude->text();
    s.KeyBasicMode = KeyBasicMode->isChecked();
    s.EntItemNum = EntItemNum->text();
    s.EntItemName = EntItemName->text();
    s.EntTPC = EntTPC->text();
    s.EntThm = EntThm->toPlainText();
    s.EntClr = EntClr->toPlainText();
    s.AssortedColors = AssortedColors->isChecked();
    s.EntLowP = EntLowP->text();
    s.EntHiP = EntHiP->text();
    s.EntQty = EntQty->text();
    s.PriceTypeCat = PriceTypeCat->isChecked();
    s.PriceTypeNet = PriceTypeNet->isChecked();
    s.EntPriceCode = comboText(EntPriceCode);
    s.EntDecorationMethod = comboText(EntDecorationMethod);
    s.EntMadeInCountry = comboText(EntMadeInCountry);
    s.EntCompliance = comboText(EntCompliance);
    s.EntPrdTm = EntPrdTm->text();
    s.IncludeRush = IncludeRush->isChecked();
    s.EntRating = std::max(0, EntRating->currentIndex());
    s.UseMyRatingsOnly = UseMyRatingsOnly->isChecked();
    if (EntTradeshow->currentIndex() > 0) {
        s.TradeshowId = EntTradeshow->currentData().toInt();
        s.TradeshowName = EntTradeshow->currentText();
    }
    s.EntZipCode = EntZipCode->text();
    s.EntZipRadius = EntZipRadius->text();
    s.EntRegion = EntRegion->text();
    s.GroupAll = GroupAll->isChecked();
    s.GroupSel = GroupSel->isChecked();
    s.PrefGroupSelection = PrefGroupSelection;
    s.AddSuppFld = AddSuppFld->text();
    for (int i = 0; i < SuppListFld->count(); ++i)
        s.SuppListFld << SuppListFld->item(i)->text();
    const QList<QRadioButton *> types = supplierTypeRadios();
    s.SupplierLookupType = 0;
    for (int type = 0; type < types.size(); ++type) {
        if (types[type]->isChecked()) {
            s.SupplierLookupType = type;
            break;
        }
    }
    for (int i = 0; i < int(s.OtherOptions.size()) && i < OtherOptions->count(); ++i)
        s.OtherOptions[i] = OtherOptions->item(i)->checkState() == Qt::Checked;
    return s;
}

void TfrmPrdSrch::writeState(const SearchFormState &s)
{
    const quint8 track = TrackChanges;
    TrackChanges = 0;
    CategoryNumber = s.CategoryNumber;
    EntCat->setText(s.EntCat);
    KeyNormalMode->setChecked(!s.KeyBasicMode);
    KeyBasicMode->setChecked(s.KeyBasicMode);
    EntKey->setVisible(!s.KeyBasicMode);
    for (QWidget *basic :
         { static_cast<QWidget *>(EntKeyAll), static_cast<QWidget *>(EntKeyAny),
           static_cast<QWidget *>(EntKeyPhrase), static_cast<QWidget *>(EntKeyExclude) })
        basic->setVisible(s.KeyBasicMode);
    for (QLabel *label : std::as_const(BasicKeywordLabels))
        label->setVisible(s.KeyBasicMode);
    EntKey->setPlainText(s.EntKey);
    EntKeyAll->setText(s.EntKeyAll);
    EntKeyAny->setText(s.EntKeyAny);
    EntKeyPhrase->setText(s.EntKeyPhrase);
    EntKeyExclude->setText(s.EntKeyExclude);
    EntItemNum->setText(s.EntItemNum);
    EntItemName->setText(s.EntItemName);
    EntTPC->setText(s.EntTPC);
    EntThm->setPlainText(s.EntThm);
    EntClr->setPlainText(s.EntClr);
    AssortedColors->setChecked(s.AssortedColors);
    EntLowP->setText(s.EntLowP);
    EntHiP->setText(s.EntHiP);
    EntQty->setText(s.EntQty);
    PriceTypeCat->setChecked(s.PriceTypeCat);
    PriceTypeNet->setChecked(s.PriceTypeNet);
    setComboText(EntPriceCode, s.EntPriceCode);
    setComboText(EntDecorationMethod, s.EntDecorationMethod);
    setComboText(EntMadeInCountry, s.EntMadeInCountry);
    setComboText(EntCompliance, s.EntCompliance);
    EntPrdTm->setText(s.EntPrdTm);
    IncludeRush->setChecked(s.IncludeRush);
    EntRating->setCurrentIndex(s.EntRating);
    UseMyRatingsOnly->setChecked(s.UseMyRatingsOnly);
    EntTradeshow->setCurrentIndex(
        s.TradeshowId == 0 ? 0 : std::max(0, EntTradeshow->findData(s.TradeshowId)));
    EntZipCode->setText(s.EntZipCode);
    EntZipRadius->setText(s.EntZipRadius);
    EntRegion->setText(s.EntRegion);
    GroupAll->setChecked(s.GroupAll);
    GroupSel->setChecked(s.GroupSel);
    PrefGroupSelection = s.PrefGroupSelection;
    AddSuppFld->setText(s.AddSuppFld);
    SuppListFld->clear();
    SuppListFld->addItems(s.SuppListFld);
    const QList<QRadioButton *> types = supplierTypeRadios();
    if (s.SupplierLookupType >= 0 && s.SupplierLookupType < types.size())
        types[s.SupplierLookupType]->setChecked(true);
    for (int i = 0; i < int(s.OtherOptions.size()) && i < OtherOptions->count(); ++i)
        OtherOptions->item(i)->setCheckState(s.OtherOptions[i] ? Qt::Checked : Qt::Unchecked);
    EntClrChange();
    EntPrdTmChange();
    EntRatingChange();
    TrackChanges = track;
}

// --- Preparing and the first activation -----------------------------------------------

bool TfrmPrdSrch::PrepareNewSearch()
{
    BusyCursor busy;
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
    const bool listsLoaded = LoadSearchLists();
    ClearCriteria();
    if (const auto &loadDefault = searchFormHooks().loadDefaultSearch)
        loadDefault(*this);
    KeyList->clear();
    TrackChanges = 1;
    FirstActivation = 1;
    AutoSearchPending = 0;
    // A failed list load was a failed connect attempt, already reported: no second one.
    if (!listsLoaded)
        return false;
    return CM && CM->EnsureConnected();
}

void TfrmPrdSrch::BackBtnClick()
{
    // The close request: a search form takes no close action of its own and stays in its
    // tab, but the category exit checks stop until the next first activation.
    Closing = 1;
}

void TfrmPrdSrch::LoadCriteriaLine(const QByteArray &line)
{
    SearchFormState state = readState();
    QList<TradeshowItem> shows;
    for (int i = 1; i < EntTradeshow->count(); ++i)
        shows << TradeshowItem { EntTradeshow->itemData(i).toInt(), EntTradeshow->itemText(i) };
    ApplyCriteriaLine(state, line, shows);
    writeState(state);
}

void TfrmPrdSrch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TfrmPrdSrch::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = 0;
    Closing = 0;
    ShowFormDo->start();
}

void TfrmPrdSrch::ShowFormDoTimer()
{
    ShowFormDo->stop();
    CurrentKind = -1;
    if (AutoSearchPending) {
        Preparing = 0;
        AutoSearchPending = 0;
        SrchBtn->click();
        return;
    }
    FillPickList(CriteriaFieldKind::Category, EntCat->text());
    EntCat->setFocus();
    FillHistoryList();
    // The advertisement is the home page's service; the form keeps its place hidden until
    // a picture loader is wired to it.
    AdPending = 0;
    if (Settings.RememberLastSearch && SrchHistList->count() > 1)
        LoadHistoryEntry(1);
    Preparing = 0;
}

bool TfrmPrdSrch::LoadSearchLists()
{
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
    EntTradeshow->addItem(QString(), 0);
    for (const SearchListsTradeshow &show : lists.tradeshows)
        EntTradeshow->addItem(Win1252Codec::toUnicode(show.name), show.number);
    EntCompliance->clear();
    EntCompliance->addItem(QString());
    for (const QByteArray &standard : lists.compliance)
        EntCompliance->addItem(Win1252Codec::toUnicode(standard));
    for (QComboBox *box : { EntMadeInCountry, EntTradeshow, EntCompliance })
        box->setUpdatesEnabled(true);
    EntMadeInCountry->setCurrentIndex(-1);
    EntCompliance->setCurrentIndex(-1);
}

// --- Presets, clearing, small behaviours ----------------------------------------------

void TfrmPrdSrch::PresetCriteria(int kind, const QString &text, int number)
{
    TrackChanges = 0;
    if (kind == 24) {
        FillHistoryList();
        LoadHistoryEntry(number);
    } else {
        SearchFormState state = readState();
        if (!PresetSearchCriteria(state, kind, text, number, LookupCategoryNumber)) {
            TrackChanges = 1;
            return;
        }
        writeState(state);
    }
    AutoSearchPending = 1;
    TrackChanges = 1;
}

void TfrmPrdSrch::ClearCriteria()
{
    const quint8 track = TrackChanges;
    writeState(SearchFormState {});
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
    if (button == NewSrchBtn) {
        if (const auto &loadDefault = searchFormHooks().loadDefaultSearch)
            loadDefault(*this);
    }
    if (SrchHistList->count() > 0)
        SrchHistList->setCurrentIndex(0);
    if (EntCat->isVisible())
        EntCat->setFocus();
    CurrentKind = -1;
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
    UseMyRatingsOnly->setEnabled(EntRating->currentIndex() > 0);
}

void TfrmPrdSrch::EntClrChange()
{
    AssortedColors->setEnabled(!EntClr->toPlainText().isEmpty());
    wordListFieldChanged();
}

void TfrmPrdSrch::KeyNormalModeClick()
{
    SearchFormState state = readState();
    SetKeyBasicMode(state, KeyBasicMode->isChecked());
    writeState(state);
}

void TfrmPrdSrch::PrefGroupSelectClick()
{
    if (const auto &select = searchFormHooks().selectGroups) {
        if (const std::optional<QString> chosen = select(this, PrefGroupSelection))
            PrefGroupSelection = *chosen;
    }
    GroupSel->setChecked(true);
}

void TfrmPrdSrch::HelpBtnClick()
{
    if (const auto &help = searchFormHooks().showHelp)
        help(HelpContext);
    EntCat->setFocus();
}

void TfrmPrdSrch::BindMainActions()
{
    if (const auto &bind = searchFormHooks().bindMainActions)
        bind(*this);
}

void TfrmPrdSrch::SrchBtnClick()
{
    if (const auto &run = searchFormHooks().runSearch) {
        run(*this);
        return;
    }
    SearchFormState state = readState();
    CriteriaCheckHooks hooks;
    hooks.validatePickWord = [this](int kind, QString &text, const QString &name) {
        if (kind != CriteriaFieldKind::Region)
            return true;
        EntRegion->setText(text);
        const bool valid = ValidatePickWord(kind, EntRegion, name);
        text = EntRegion->text();
        return valid;
    };
    const CriteriaCheckResult result = CheckSearchCriteria(state, hooks);
    writeState(state);
    if (result.passed())
        return;
    if (!result.caption.isEmpty())
        ShowInfoBox(result.caption, result.text, this);
    if (auto *target = findChild<QWidget *>(result.focus))
        target->setFocus();
}

void TfrmPrdSrch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (Preparing)
        return;
    Resizing = 1;
    ResizeTimer->start();
}

// --- History (the recent-searches list) -----------------------------------------------

void TfrmPrdSrch::FillHistoryList()
{
    m_historyLines = ReadSearchHistoryLines(SearchHistoryFileName());
    const QSignalBlocker block(SrchHistList);
    SrchHistList->clear();
    SrchHistList->addItems(HistoryListItems(m_historyLines));
    SrchHistList->setCurrentIndex(0);
}

void TfrmPrdSrch::LoadHistoryEntry(int n)
{
    if (const std::optional<QByteArray> line = HistoryEntryLine(m_historyLines, n))
        LoadCriteriaLine(*line);
}

// --- The category exit ----------------------------------------------------------------

void TfrmPrdSrch::EntCatExit()
{
    if (Resizing || Closing || Preparing)
        return;
    TrackChanges = 0;
    while (ChangeTimer->isActive()) {
        ChangeTimerTimer();
        QCoreApplication::processEvents();
    }
    // At a focus change the new focus widget is already the application's.
    if (QApplication::focusWidget() == KeyList) {
        TrackChanges = 1;
        return;
    }
    QString category = EntCat->text().trimmed();
    const QString picked = selectedPickWord();
    if (!category.isEmpty() && CurrentKind == CriteriaFieldKind::Category && !picked.isEmpty())
        category = UnescapeAmpersands(picked);
    EntCat->setText(category);
    CategoryNumber = LookupCategoryNumber(category);
    if (CategoryNumber == 0 && !category.isEmpty()) {
        ShowWarningBox(QStringLiteral("Category does not exist"),
                       QStringLiteral("The category that you entered does not exist.  Please "
                                      "choose a category from the list on the right or leave "
                                      "the category field blank."),
                       this);
        EntCat->clear();
        EntCat->setFocus();
    }
    TrackChanges = 1;
}

// --- Focus, keys and typing -----------------------------------------------------------

bool TfrmPrdSrch::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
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
            EntCatExit();
            break;
        }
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
            return keyListKeyDown(key);
        if (widget && widget->property(kKeysProperty).isValid())
            return filterFieldKey(widget, key);
        if (watched == AddSuppFld
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (AddSuppFld->text().isEmpty())
                EntRegion->setFocus();
            else if (const auto &add = searchFormHooks().addSupplier)
                add(*this);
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
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (auto *label = qobject_cast<QLabel *>(watched);
            label && CriteriaLabels.contains(label)) {
            if (const auto &help = searchFormHooks().showHelp)
                help(LabelHelpContext);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPrdSrch::fieldEntered(QWidget *field)
{
    const bool quiet = Resizing || Preparing || !TrackChanges;
    if (field == EntCat) {
        if (!quiet)
            FillPickList(CriteriaFieldKind::Category, EntCat->text());
    } else if (QPlainTextEdit *box = qobject_cast<QPlainTextEdit *>(field)) {
        if (!quiet)
            FillPickList(field->property(kKindProperty).toInt(), termAtCaret(box));
    } else if (field == EntRegion) {
        if (!quiet)
            FillPickList(CriteriaFieldKind::Region, EntRegion->text());
    } else if (field == AddSuppFld) {
        static constexpr int kinds[] = { 13, 12, 11, 15, 16, 18, PickListKind::PersonalIds };
        if (!quiet)
            FillPickList(kinds[readState().SupplierLookupType], AddSuppFld->text());
    } else if (field != KeyList && field->property(kKindProperty).isValid()) {
        EntItemNumEnter(field->property(kKindProperty).toInt());
    }
}

void TfrmPrdSrch::EntItemNumEnter(int kind)
{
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
        if (!keyListKeyDown(key))
            QCoreApplication::sendEvent(KeyList, key);
        return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QChar typed;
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

bool TfrmPrdSrch::keyListKeyDown(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        TakePickListWord(true);
        return true;
    }
    if (!KeyBoxPanel->isVisible() || CurrentKind == PickListKind::PersonalIds)
        return false;
    const int row = KeyList->currentRow();
    const int last = kPickListRows - 1;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Down:
        step = row == last ? 1 : 0;
        break;
    case Qt::Key_PageDown:
        step = row == last ? kPickListPage : 0;
        break;
    case Qt::Key_Up:
        step = row == 0 ? -1 : 0;
        break;
    case Qt::Key_PageUp:
        step = row == 0 ? -kPickListPage : 0;
        break;
    default:
        break;
    }
    if (step == 0)
        return false;
    ScrollPickList(step);
    return true;
}

void TfrmPrdSrch::nextControl(QWidget *from)
{
    if (QWidget *next = from->nextInFocusChain()) {
        while (
            next != from
            && (!next->isVisible() || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        next->setFocus(Qt::TabFocusReason);
    }
}

void TfrmPrdSrch::wordListFieldChanged()
{
    if (!Resizing && TrackChanges && !ChangeTimer->isActive())
        ChangeTimer->start();
}

void TfrmPrdSrch::ChangeTimerTimer()
{
    ChangeTimer->stop();
    switch (CurrentKind) {
    case CriteriaFieldKind::Category:
        FillPickList(CurrentKind, EntCat->text());
        break;
    case CriteriaFieldKind::Keywords:
    case CriteriaFieldKind::Themes:
    case CriteriaFieldKind::Colors:
        FillPickList(CurrentKind, termAtCaret(expressionBox(CurrentKind)));
        break;
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 18:
        FillPickList(CurrentKind, AddSuppFld->text());
        break;
    case CriteriaFieldKind::Region:
        FillPickList(CurrentKind, EntRegion->text());
        break;
    default:
        break;
    }
}

// --- The pick list --------------------------------------------------------------------

QStringList TfrmPrdSrch::pickWords() const
{
    QStringList words;
    for (int i = 0; i < KeyList->count(); ++i)
        words << KeyList->item(i)->text();
    return words;
}

void TfrmPrdSrch::setPickWords(const QStringList &words)
{
    KeyList->clear();
    KeyList->addItems(words);
}

QString TfrmPrdSrch::selectedPickWord() const
{
    const QList<QListWidgetItem *> selected = KeyList->selectedItems();
    if (selected.isEmpty())
        return {};
    return selected.first()->text();
}

QPlainTextEdit *TfrmPrdSrch::expressionBox(int kind) const
{
    switch (kind) {
    case CriteriaFieldKind::Keywords:
        return EntKey;
    case CriteriaFieldKind::Themes:
        return EntThm;
    case CriteriaFieldKind::Colors:
        return EntClr;
    default:
        return nullptr;
    }
}

QString TfrmPrdSrch::termAtCaret(QPlainTextEdit *box) const
{
    if (!box)
        return {};
    int caret = box->textCursor().position();
    return GetSearchTermAtCaret(box->toPlainText(), caret, false);
}

bool TfrmPrdSrch::FillPickList(int kind, const QString &prefix)
{
    BusyCursor busy(Qt::BusyCursor);
    if (kind != CurrentKind) {
        CurrentKind = kind;
        KeyBoxPanel->show();
        for (QToolButton *button : { LgUpBtn, UpBtn, DnBtn, LgDnBtn })
            button->setVisible(kind != PickListKind::PersonalIds);
    }
    const bool expression = IsExpressionKind(kind);
    AndBtn->setEnabled(expression && !prefix.isEmpty());
    OrBtn->setEnabled(expression && !prefix.isEmpty());
    WildBtn->setEnabled(expression && !prefix.isEmpty());
    NotBtn->setEnabled(expression);
    if (kind == PickListKind::PersonalIds) {
        LoadPersonalIdPickList();
        return true;
    }
    const PickPrefix read = ReadPickPrefix(kind, prefix);
    WildcardPick = read.wildcard ? 1 : 0;
    if (read.wildcard)
        WildcardPrefix = read.prefix;
    const std::optional<QStringList> words
        = RequestPickWords(kind, CategoryNumber, read.prefix, 0, kPickListRows);
    if (!words || words->isEmpty())
        return false;
    setPickWords(*words);
    KeyList->setSelectionMode(WildcardPick ? QAbstractItemView::MultiSelection
                                           : QAbstractItemView::SingleSelection);
    const QList<int> rows = PickListSelection(*words, read.prefix, WildcardPick);
    for (const int row : rows)
        KeyList->item(row)->setSelected(true);
    if (!rows.isEmpty())
        KeyList->setCurrentRow(rows.first(), QItemSelectionModel::Current);
    return true;
}

void TfrmPrdSrch::LoadPersonalIdPickList()
{
    KeyList->clear();
    KeyList->setSortingEnabled(false);
    QStringList ids;
    if (OpenPersonalIdDb(true)) {
        SeekFirstPersonalIdRecord();
        QString id;
        while (ReadNextPersonalIdRecord(kReadPersonalId, &id))
            if (!id.trimmed().isEmpty())
                ids << id;
        ClosePersonalIdDb();
    }
    SortListTexts(ids);
    KeyList->addItems(ids);
}

void TfrmPrdSrch::selectWildcardWords()
{
    for (int i = 0; i < KeyList->count(); ++i)
        if (KeyList->item(i)->text().startsWith(WildcardPrefix, Qt::CaseInsensitive))
            KeyList->item(i)->setSelected(true);
}

bool TfrmPrdSrch::ScrollPickList(int step)
{
    QStringList words = pickWords();
    if (words.isEmpty())
        return false;
    BusyCursor busy;
    if (!CM || !CM->EnsureConnected()) {
        BackBtnClick(); // the close request of a lost session; the form stays
        return false;
    }
    const std::optional<QStringList> reply
        = RequestPickWords(CurrentKind, CategoryNumber, PickMoveAnchor(words, step),
                           step < 0 ? -1 : 1, std::abs(step));
    if (!reply || reply->isEmpty())
        return false;
    MovePickWords(words, *reply, step);
    setPickWords(words);
    if (WildcardPick) {
        selectWildcardWords();
    } else {
        KeyList->setCurrentRow(step < 0 ? 0 : KeyList->count() - 1);
    }
    return true;
}

void TfrmPrdSrch::moveButtonPressed(int direction)
{
    if (!CM || !CM->IsConnected(true))
        return;
    MoveDirection = direction;
    MoveTimer->start();
}

void TfrmPrdSrch::MoveTimerTimer()
{
    static constexpr int steps[] = { 0, -kPickListPage, -1, 1, kPickListPage };
    if (MoveDirection >= 1 && MoveDirection <= 4)
        ScrollPickList(steps[MoveDirection]);
}

void TfrmPrdSrch::TakePickListWord(bool fromList)
{
    QWidget *from = focusWidget() ? focusWidget() : EntCat;
    const QString word = selectedPickWord();
    if (word.isEmpty()) {
        nextControl(from);
        return;
    }
    switch (CurrentKind) {
    case CriteriaFieldKind::Category:
        if (EntCat->text().isEmpty() && !fromList) {
            nextControl(from);
            return;
        }
        TrackChanges = 0;
        EntCat->setText(UnescapeAmpersands(word));
        if (isVisible()) {
            EntCat->setFocus();
            TrackChanges = 1;
            nextControl(EntCat);
        }
        TrackChanges = 1;
        return;
    case CriteriaFieldKind::Keywords:
    case CriteriaFieldKind::Themes:
    case CriteriaFieldKind::Colors: {
        QPlainTextEdit *box = expressionBox(CurrentKind);
        if (box->toPlainText().isEmpty() && !fromList) {
            nextControl(box);
            return;
        }
        if (InsertAtCaret(word, true, fromList))
            nextControl(box);
        return;
    }
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
        if (AddSuppFld->text().isEmpty() && !fromList) {
            EntRegion->setFocus();
            return;
        }
        {
            OwnWrite own(TrackChanges);
            AddSuppFld->setText(
                CurrentKind == PickListKind::PersonalIds ? word : UnescapeAmpersands(word));
            AddSuppFld->setFocus();
            AddSuppFld->end(false);
        }
        if (isVisible()) {
            if (const auto &add = searchFormHooks().addSupplier)
                add(*this);
        }
        return;
    case CriteriaFieldKind::Region:
        if (EntRegion->text().isEmpty() && !fromList) {
            nextControl(EntRegion);
            return;
        }
        {
            OwnWrite own(TrackChanges);
            EntRegion->setText(word);
            EntRegion->setFocus();
            EntRegion->end(false);
        }
        if (isVisible())
            nextControl(EntRegion);
        return;
    default:
        return;
    }
}

bool TfrmPrdSrch::IsKnownPickWord(int kind, const QString &word)
{
    return ::IsKnownPickWord(word, [this, kind](const QString &w) {
        BusyCursor busy;
        return RequestKnownWord(kind, CategoryNumber, w);
    });
}

bool TfrmPrdSrch::InsertAtCaret(const QString &text, bool replaceTerm, bool fromList)
{
    QPlainTextEdit *box = expressionBox(CurrentKind);
    if (!box)
        return false;
    const int kind = CurrentKind;
    const int maxLength = kind == CriteriaFieldKind::Keywords ? SearchFieldMaxLength::EntKey
                                                              : SearchFieldMaxLength::EntThm;
    const CaretEdit edit = ::InsertAtCaret(
        box->toPlainText(), box->textCursor().position(), text, replaceTerm, fromList, maxLength,
        [this, kind](const QString &w) { return IsKnownPickWord(kind, w); });
    QTextCursor cursor = box->textCursor();
    switch (edit.outcome) {
    case CaretEdit::Outcome::MovedOn:
        return true;
    case CaretEdit::Outcome::TooLong:
        ShowWarningBox(QStringLiteral("Maximum length reached"),
                       QStringLiteral("You have reached the maximum length for this field."), this);
        box->setFocus();
        cursor.setPosition(std::min(edit.caret, int(box->toPlainText().size())));
        box->setTextCursor(cursor);
        return false;
    case CaretEdit::Outcome::Inserted:
        break;
    }
    {
        OwnWrite own(TrackChanges);
        box->setPlainText(edit.text);
        box->setFocus();
        cursor = box->textCursor();
        cursor.setPosition(std::min(edit.caret, int(edit.text.size())));
        box->setTextCursor(cursor);
    }
    FillPickList(kind, termAtCaret(box));
    return false;
}

bool TfrmPrdSrch::ChangePickWord(char letter, int categoryNumber, const QString &oldWord,
                                 const QString &newWord)
{
    if (newWord.compare(oldWord, Qt::CaseInsensitive) == 0) {
        ShowWarningBox(QStringLiteral("Change not saved"),
                       QStringLiteral("The new word cannot be the same as the old word."), this);
        return false;
    }
    if (newWord.isEmpty()) {
        ShowWarningBox(QStringLiteral("Change not saved"),
                       QStringLiteral("To delete a word, change it to an asterisk (the * key)."),
                       this);
        return false;
    }
    const std::optional<WordChangeReply> reply
        = RequestWordChange(letter, categoryNumber, oldWord, newWord);
    if (!reply)
        return false;
    if (reply->ok)
        return true;
    ShowWarningBox(QStringLiteral("Change not saved"), Win1252Codec::toUnicode(reply->error), this);
    return false;
}

void TfrmPrdSrch::editPickWord()
{
    if (!IsSubtype0Or9())
        return;
    const QString word = selectedPickWord();
    char letter = 0;
    switch (CurrentKind) {
    case CriteriaFieldKind::Keywords:
        letter = 'K';
        break;
    case CriteriaFieldKind::Themes:
        letter = 'T';
        break;
    case CriteriaFieldKind::Colors:
        letter = 'C';
        break;
    default:
        return;
    }
    if (word.isEmpty())
        return;
    QString newWord = word;
    for (;;) {
        bool ok = false;
        newWord = QInputDialog::getText(this, QStringLiteral("Keyword Change"),
                                        QStringLiteral("Change to (* to delete):"),
                                        QLineEdit::Normal, newWord, &ok);
        if (!ok || ChangePickWord(letter, CategoryNumber, word, newWord))
            return;
    }
}

bool TfrmPrdSrch::ValidatePickWord(int kind, QLineEdit *edit, const QString &name)
{
    const std::optional<QStringList> words = RequestPickWords(kind, 0, edit->text(), 0, 1);
    if (!words)
        return false;
    const QString first = words->isEmpty() ? QString() : words->first();
    if (first.isEmpty() || !first.startsWith(edit->text(), Qt::CaseInsensitive)) {
        ShowInfoBox(QStringLiteral("Oops"),
                    QStringLiteral("The %1 you entered is not valid.  Please choose a %1 from "
                                   "the list or empty the field.")
                        .arg(name),
                    this);
        return false;
    }
    OwnWrite own(TrackChanges);
    edit->setText(first);
    return true;
}
