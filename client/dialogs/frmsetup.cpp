// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmsetup.h"

#include "client/base/decimalvalidator.h"
#include "client/base/featurepassword.h"
#include "client/base/folders.h"
#include "client/base/makersites.h"
#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/dialogs/setuphooks.h"
#include "client/dialogs/setuprules.h"
#include "client/dialogs/setupserver.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/persidutils.h"
#include "client/services/picturefiles.h"
#include "client/services/shellhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/typinglimit.h"
#include "platform/help/helpkey.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;

// Lets the user edit the program's Settings on tabbed pages and stores them on OK. The first show
// copies Settings into the controls, and most edits then live there alone until OKBtnClick has
// checked them. It saves in a fixed order: group labels to the server, controls to Settings,
// currency to the server, Settings to the file. Saved, GroupLabelsChanged and CurrencyChanged
// record what the user touched, and m_loading keeps values set by the dialog itself from counting
// as changes. The logo file and the personal ID repair are the exceptions that act at once.
TfrmSetup *frmSetup = nullptr;

namespace {

const auto kPictureFilter
    = u"All (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;JPEG Image File (*.jpg *.jpeg);;"
      "Portable Network Graphics (*.png);;Bitmaps (*.bmp);;GIF (*.gif);;TIFF (*.tif *.tiff)"_s;

QString numberText(double value)
{
    // Fifteen significant digits survive the trip through a double, so 0.1 shows as "0.1" without
    // rounding noise and 0.5 without trailing zeros. The decimal sign is a point in every locale.
    return QString::number(value, 'g', 15);
}

} // namespace

TfrmSetup::TfrmSetup(QWidget *owner, const QString &startPage)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , StartPage(startPage)
{
    setWindowTitle(u"Options"_s);
    build(this);
    // The logo keeps its space while hidden, so the rest of the page does not jump when it comes
    // and goes.
    QSizePolicy logoPolicy = HeaderLogo->sizePolicy();
    logoPolicy.setRetainSizeWhenHidden(true);
    HeaderLogo->setSizePolicy(logoPolicy);
    // The design-time currencies carry no codes: the list is chosen from once the server's
    // list has come.
    CurrencyList->setEnabled(false);

    connect(OKBtn, &QPushButton::clicked, this, &TfrmSetup::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmSetup::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TfrmSetup::HelpBtnClick);
    AddHelpKey(this, HelpBtn);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmSetup::PageControl1Change);
    connect(SetToDefaultBtn, &QPushButton::clicked, this, &TfrmSetup::SetToDefaultBtnClick);
    connect(SelectImgBtn, &QPushButton::clicked, this, &TfrmSetup::SelectImgBtnClick);
    connect(EraseBtn, &QPushButton::clicked, this, &TfrmSetup::EraseBtnClick);
    connect(ChangeFontBtn, &QPushButton::clicked, this, &TfrmSetup::ChangeFontBtnClick);
    connect(PriceResetBtn, &QPushButton::clicked, this, &TfrmSetup::PriceResetBtnClick);
    connect(PersIDBrowse, &QPushButton::clicked, this, &TfrmSetup::PersIDBrowseClick);
    connect(PersIDDefPath, &QPushButton::clicked, this, &TfrmSetup::PersIDDefPathClick);
    connect(RepairPersIDFile, &QPushButton::clicked, this, &TfrmSetup::RepairPersIDFileClick);
    connect(Label68, &QLabel::linkActivated, this, &TfrmSetup::Label68Click);
    connect(CurrencyList, &QComboBox::currentIndexChanged, this, &TfrmSetup::CurrencyListChange);
    // The group labels have a flag of their own because they are sent to the server, and only when
    // changed. textChanged also fires for text set by code, hence the test of m_loading.
    for (QLineEdit *label : groupLabelEdits()) {
        connect(label, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                GroupLabelsChanged = true;
        });
    }
    // Finds controls by their type among the children, so it has to run after build; a control
    // made later would not be connected.
    ConnectChangeSignals();

    // The dialog sees every key before its controls: typed characters count as changes, and
    // the number edits drop what they do not take.
    qApp->installEventFilter(this);
}

TfrmSetup::~TfrmSetup()
{
    // Taken off before the base classes destroy the controls, whose last events would otherwise
    // still pass through a dialog half gone.
    qApp->removeEventFilter(this);
    // Clears the pointer only if it names this dialog, so that another one registered since keeps
    // its entry.
    if (frmSetup == this)
        frmSetup = nullptr;
}

void TfrmSetup::ConnectChangeSignals()
{
    const auto changed = [this] {
        if (!m_loading)
            ControlChanged();
    };
    // Push buttons are abstract buttons too but hold no value, so only check boxes and radio
    // buttons are connected.
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
            connect(button, &QAbstractButton::toggled, this, changed);
            // Moving from one radio button to another sends toggled twice, once from each. Running
            // the update twice does no harm, as it derives everything from the present state.
            connect(button, &QAbstractButton::toggled, this, [this] {
                if (!m_loading)
                    UpdateDependentControls();
            });
        }
    }
    // textEdited comes from the user's editing and not from setText. Code that fills an edit on
    // the user's behalf therefore calls ControlChanged itself.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        connect(box, &QLineEdit::textEdited, this, changed);
    connect(RptHeaderTxt, &QPlainTextEdit::textChanged, this, changed);
    connect(RptHeaderAlign, &QComboBox::currentIndexChanged, this, changed);
    connect(StayAliveMin, &QSpinBox::valueChanged, this, changed);
}

void TfrmSetup::ControlChanged()
{
    Saved = false;
}

// --- Loading ------------------------------------------------------------------------------

void TfrmSetup::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TfrmSetup::FormActivate()
{
    // Loads on the first show only; loading again on a later one would overwrite edits not yet
    // saved.
    if (!FirstActivation)
        return;
    FirstActivation = false;
    LoadFromSettings();
    // Set after the loading, so that the dialog can be closed without a question until the user
    // changes something.
    Saved = true;
    GroupLabelsChanged = false;

    if (Settings.Subtype == 7) {
        // Hidden boxes and pages are still loaded and saved like the others, so the settings
        // behind them are carried through OK.
        for (QCheckBox *box : { pnets, psort, psuppinf, psupppers, prequests })
            box->setVisible(false);
        for (QWidget *page : { PriceTab, PrefGroupTab, PersIDTab })
            PageControl1->setTabVisible(PageControl1->indexOf(page), false);
    }
    // CommTab serves for any other start page name, and also when the page asked for has just been
    // hidden.
    QWidget *start = StartPage == u"PrefGroup"_s ? PrefGroupTab : CommTab;
    if (!PageControl1->isTabVisible(PageControl1->indexOf(start)))
        start = CommTab;
    PageControl1->setCurrentWidget(start);
}

void TfrmSetup::LoadFromSettings()
{
    m_loading = true;
    // The guard drops the flag on every way out; if it stayed set, no later edit would count as a
    // change.
    const auto done = qScopeGuard([this] { m_loading = false; });
    const userrec &s = Settings;

    SetTextWhole(servername, s.ServerName);
    connectonstart->setChecked(s.ConnectOnStart);
    (s.StayAlive ? StayAliveOn : StayAliveOff)->setChecked(true);
    StayAliveAuto->setChecked(s.StayAliveAuto);
    StayAliveMin->setValue(s.StayAliveMins);

    SetTextWhole(coid, s.LoginID);
    SetTextWhole(pwd, s.Password);
    // The confirmation starts equal to the password, so OK lets an untouched pair through.
    SetTextWhole(confpwd, s.Password);
    SavePwd->setChecked(s.SavePassword);

    // Takes the stored mask apart into single features. ProtectionMask puts it together again from
    // the boxes when OK compares and saves it.
    const ProtectedFeatures features = ProtectedFeaturesOf(s.PasswordFor);
    pstartup->setChecked(features.StartUp);
    psuppinf->setChecked(features.SupplierInfo);
    pnets->setChecked(features.NetPrices);
    psort->setChecked(features.NetSearchSort);
    psetup->setChecked(features.OptionsAccountInfo);
    psupppers->setChecked(features.EditSupplierPersonalInfo);
    prequests->setChecked(features.SupplierRequests);

    SetTextWhole(RptHeaderTxt, s.Header);
    // An alignment outside 0 to 2 is shown as 1 instead of leaving the box without a choice.
    RptHeaderAlign->setCurrentIndex(s.HeaderAlign >= 0 && s.HeaderAlign <= 2 ? s.HeaderAlign : 1);
    HeaderLogoOn->setChecked(s.HeaderLogo);
    SetTextWhole(fontname, s.FontName);
    SetTextWhole(lmarg, numberText(s.LeftMargin));
    SetTextWhole(rmarg, numberText(s.RightMargin));
    SetTextWhole(tmarg, numberText(s.TopMargin));
    SetTextWhole(bmarg, numberText(s.BottomMargin));
    duplexprinting->setChecked(s.DuplexPrinting);

    SetTextWhole(priceprofile, s.PricingName);
    const QList<QRadioButton *> catButtons = catPriceButtons();
    const QList<QLineEdit *> catEdits = catPercentEdits();
    // Both lists are indexed by price type, and type 0 has no percent. A stored 3 ticks button 3
    // and fills edit 3, leaving the other edits alone; a value outside 1 to 5 falls back to
    // CatPrc0.
    if (s.CatPriceType >= 1 && s.CatPriceType <= 5) {
        catButtons.at(s.CatPriceType)->setChecked(true);
        SetTextWhole(catEdits.at(s.CatPriceType), numberText(s.CatPercent));
    } else {
        CatPrc0->setChecked(true);
    }
    if (s.NetPriceType == 1) {
        NetPrc1->setChecked(true);
        SetTextWhole(NetPrc1Percent, numberText(s.NetPercent));
    } else {
        NetPrc0->setChecked(true);
    }
    AdjustExtraCharges->setChecked(s.AdjustExtraCharges);

    // The order of the edits has to match PrefGroupLabel, since SaveGroupLabels writes back by the
    // same index.
    const QList<QLineEdit *> labels = groupLabelEdits();
    for (int i = 0; i < labels.size(); ++i)
        SetTextWhole(labels.at(i), s.PrefGroupLabel[size_t(i)]);
    PrefGroupSort->setChecked(s.PrefGroupSort);

    SetTextWhole(PersIDPath, s.PersonalIDPath);
    PersIDEnterFromDtl->setChecked(s.PersIDEnterFromDetail);

    HidePicResMsg->setChecked(s.HidePicResMsg);
    (s.DefaultPicRes == 'S' ? StdRes : HiRes)->setChecked(true);
    HideClipMsg->setChecked(s.HideClipMsg);
    HideRateMsg->setChecked(s.HideRateMsg);
    HideExitMsg->setChecked(s.HideExitMsg);
    HideCloseTabMsg->setChecked(s.HideCloseTabMsg);
    HideAddToPresMsg->setChecked(s.HideAddToPresMsg);
    AddToPresNow->setChecked(s.AddToPresNow);

    RememberLastSearch->setChecked(s.RememberLastSearch);
    ShowListPics->setChecked(s.ShowListPics);
    ProximitySortInCountry->setChecked(s.ProximitySortInCountry);
    ShowPageNum->setChecked(s.ShowPageNum);
    ShowCatPageOnIndexClick->setChecked(s.ShowCatPageOnIndexClick);
    ShowCoName->setChecked(s.ShowCoName);
    UseRegPhoneBox->setChecked(s.UseRegularPhoneNums);
    DblClickWebLinks->setChecked(s.DisableWebLinks);
    DblClickEmailLinks->setChecked(s.DisableEmailLinks);
    (s.ThumbnailPicRes == 'L'       ? ThumbSRes
         : s.ThumbnailPicRes == 'H' ? ThumbBRes
                                    : ThumbARes)
        ->setChecked(true);

    // The toggled handlers stay quiet during loading, so the controls that depend on others are
    // brought up to date once, here.
    UpdateDependentControls();
}

void TfrmSetup::UpdateDependentControls()
{
    StayAliveMin->setEnabled(StayAliveOn->isChecked());
    StayAliveStatus->setText(
        StayAliveStatusText(StayAliveAuto->isChecked(), StayAliveOn->isChecked()));
    const QList<QRadioButton *> catButtons = catPriceButtons();
    const QList<QLineEdit *> catEdits = catPercentEdits();
    // Only the enabling changes, not the text: the percent of a type no longer chosen stays in its
    // edit and can be used again when the user returns to that type.
    for (int type = 1; type < catButtons.size(); ++type)
        catEdits.at(type)->setEnabled(catButtons.at(type)->isChecked());
    NetPrc1Percent->setEnabled(NetPrc1->isChecked());
    // The picture resolution, like AddToPresNow below, can be changed only while the box that
    // hides the matching message is ticked.
    StdRes->setEnabled(HidePicResMsg->isChecked());
    HiRes->setEnabled(HidePicResMsg->isChecked());
    AddToPresNow->setEnabled(HideAddToPresMsg->isChecked());
}

void TfrmSetup::PageControl1Change()
{
    // The logo and the currency list are loaded when their page comes to the front, and again at
    // each return to it, so opening the dialog on another page waits for neither the file nor the
    // server.
    QWidget *page = PageControl1->currentWidget();
    if (page == ReportsTab)
        ShowHeaderLogo();
    else if (page == CurrencyTab)
        LoadCurrencyList();
}

void TfrmSetup::ShowHeaderLogo()
{
    if (!HeaderLogoOn->isChecked()) {
        HeaderLogo->setVisible(false);
        return;
    }
    // A logo file that has gone missing (or no longer reads) counts as no logo.
    const bool shown = LoadPictureFile(ReportHeaderLogoPath(), HeaderLogo);
    if (!shown) {
        // Unticked quietly, because this correction is not the user's change and must not lead to
        // a question on closing. If OK follows, SaveToSettings stores that there is no logo and
        // removes the file.
        const QScopedValueRollback quiet(m_loading, true);
        HeaderLogoOn->setChecked(false);
    }
    HeaderLogo->setVisible(shown);
}

bool TfrmSetup::LoadCurrencyList()
{
    // A choice made on an earlier visit to the page no longer counts, as the list is about to be
    // filled again and set to the stored currency.
    CurrencyChanged = false;
    const std::optional<QStringList> currencies = FetchCurrencyList();
    // Without an answer the list keeps its state, which means disabled if no earlier request
    // succeeded.
    if (!currencies)
        return false;
    // Clearing and filling the list moves its current index, and CurrencyListChange would take
    // those moves for a choice by the user.
    const QScopedValueRollback quiet(m_loading, true);
    CurrencyList->clear();
    CurrencyList->addItems(*currencies);
    CurrencyList->setCurrentIndex(ChooseCurrencyItem(*currencies, Settings.CurrencyCode));
    CurrencyList->setEnabled(true);
    return true;
}

// --- Single controls ----------------------------------------------------------------------

void TfrmSetup::SetToDefaultBtnClick()
{
    SetTextWhole(servername, DefaultServerHost());
    // Text set by code raises no textEdited, so the change has to be noted by hand.
    ControlChanged();
}

void TfrmSetup::CatPrc5PercentExit()
{
    // Text that does not read as a number counts as 0 here, because this check is about the upper
    // limit alone; NumbersReadable deals with unreadable text on OK.
    if (GrossMarginAllowed(ReadPercent(CatPrc5Percent->text(), 0).value_or(0)))
        return;
    ShowWarningBox(u"Invalid percentage"_s, u"The gross profit margin must be less than 100%."_s,
                   this);
    // Not from inside the focus change that brought us here.
    QMetaObject::invokeMethod(CatPrc5Percent, qOverload<>(&QWidget::setFocus),
                              Qt::QueuedConnection);
}

void TfrmSetup::SelectImgBtnClick()
{
    const QString file = Prompts::instance().openFileName(u"Select Header Logo"_s, QString(),
                                                          kPictureFilter, this);
    if (file.isEmpty())
        return;
    // The picture is loaded into HeaderLogo first, and what the control then holds is what gets
    // written as the bitmap.
    if (!LoadPictureFile(file, HeaderLogo)) {
        HeaderLogoOn->setChecked(false);
        HeaderLogo->setVisible(false);
        ShowWarningBox(u"Could not open picture"_s,
                       u"The picture you selected could not be opened.  Please make sure it is in "
                       "an acceptable image format and that the file is not in use."_s,
                       this);
        return;
    }
    CreateAppDataSubfolder(u"Data"_s);
    // The logo file is replaced now and not on OK; what OK settles is whether the logo is used.
    if (!SaveImageAsBmp(HeaderLogo, ReportHeaderLogoPath())) {
        ShowWarningBox(u"Could not save picture"_s,
                       u"The logo could not be saved as %1.  The previous logo stays."_s.arg(
                           ReportHeaderLogoPath()),
                       this);
        // HeaderLogo already holds the picture that could not be saved, so the one on disk is
        // loaded back.
        ShowHeaderLogo();
        return;
    }
    HeaderLogoOn->setChecked(true);
    HeaderLogo->setVisible(true);
}

void TfrmSetup::EraseBtnClick()
{
    if (!Prompts::instance().question(u"Are you sure?"_s,
                                      u"Are you sure you want to erase your header logo picture?"_s,
                                      this))
        return;
    HeaderLogo->setVisible(false);
    // The file itself stays until OK, when SaveToSettings finds the box unticked and deletes it. A
    // cancelled dialog therefore keeps the logo.
    HeaderLogoOn->setChecked(false);
}

void TfrmSetup::ChangeFontBtnClick()
{
    std::optional<QString> family;
    if (setupHooks().chooseFont) {
        family = setupHooks().chooseFont(this, fontname->text());
    } else {
        bool ok = false;
        // The size of 10 is just a starting value for the font dialog; the family is the one part
        // of the answer that is used.
        const QFont font = QFontDialog::getFont(&ok, QFont(fontname->text(), 10), this, u"Font"_s,
                                                QFontDialog::ScalableFonts);
        if (ok)
            family = font.family();
    }
    if (family)
        SetTextWhole(fontname, *family);
    ControlChanged();
}

void TfrmSetup::PriceResetBtnClick()
{
    priceprofile->clear();
    // The percent edits keep their text, which does not matter on OK: for type 0 SaveToSettings
    // stores a percent of 0. The emptied profile name becomes "Custom Pricing" there.
    CatPrc0->setChecked(true);
    NetPrc0->setChecked(true);
    AdjustExtraCharges->setChecked(false);
    ControlChanged();
}

void TfrmSetup::PersIDBrowseClick()
{
    const QString file
        = Prompts::instance().openFileName(u"Locate Personal ID Database"_s, PersIDPath->text(),
                                           u"Personal ID Databases (*.dat)"_s, this);
    if (file.isEmpty())
        return;
    SetTextWhole(PersIDPath, file);
    ControlChanged();
}

void TfrmSetup::PersIDDefPathClick()
{
    if (!Prompts::instance().question(
            u"Are you sure?"_s,
            u"This will reset the path of your Personal ID data file to the default location.  "
            "Are you sure you want to do this?"_s,
            this, Prompts::Answer::No))
        return;
    // Changes the edit alone; the stored path follows on OK.
    SetTextWhole(PersIDPath, DefaultPersonalIdPath());
    ControlChanged();
}

void TfrmSetup::RepairPersIDFileClick()
{
    if (!Prompts::instance().question(
            u"Verify and Repair?"_s,
            u"This process will verify your personal ID data file and make any necessary "
            "repairs.  The original data file will be saved with a .bak extension.  Are you sure "
            "you want to continue?"_s,
            this, Prompts::Answer::No))
        return;
    // The file in use, not the path in the edit that OK has not saved yet.
    RepairPersonalIdDb();
}

void TfrmSetup::CurrencyListChange()
{
    if (m_loading)
        return;
    CurrencyChanged = true;
    ControlChanged();
}

int TfrmSetup::HelpTopic(const QWidget *page) const
{
    const std::pair<const QWidget *, int> topics[] = {
        { CommTab, 4 },      { LoginTab, 13 }, { SecurityTab, 32 },  { ReportsTab, 22 },
        { CurrencyTab, 8 },  { PriceTab, 21 }, { PrefGroupTab, 19 }, { PersIDTab, 18 },
        { MessagesTab, 45 }, { MiscTab, 14 },
    };
    // Goes by the page itself and not by its tab index, so reordering tabs does not disturb the
    // topics. A page that is not listed gives 0.
    for (const auto &[tab, topic] : topics)
        if (tab == page)
            return topic;
    return 0;
}

void TfrmSetup::HelpBtnClick()
{
    ShowHelp(HelpTopic(PageControl1->currentWidget()));
}

void TfrmSetup::Label68Click()
{
    OpenUrl(MemberPage(u"users/"_s), false);
}

bool TfrmSetup::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sits on the application and so sees the events of every window. isAncestorOf does
    // not look beyond one window, which leaves message boxes opened over the dialog out of it.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrow and function keys give an empty text, and Enter, Escape or Ctrl+C a control
        // character; none of these counts as a change. Backspace is not printable either but does
        // alter text, so it is tested for by itself.
        const QString text = key->text();
        // FormKeyPress: every typed character is a change.
        if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\b'))
            ControlChanged();
    } else if (event->type() == QEvent::FocusOut && widget == CatPrc5Percent) {
        // Leaving the edit for another control; a box or another window taking the focus is
        // no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The test of visibility keeps the warning from appearing when the edit loses the focus
        // because the dialog is being closed.
        if (isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            CatPrc5PercentExit();
    }
    return QDialog::eventFilter(watched, event);
}

// --- Closing ------------------------------------------------------------------------------

bool TfrmSetup::FormCloseQuery()
{
    if (Saved)
        return true;
    // Answering Yes lets the dialog close, and the edits are lost with it.
    return Prompts::instance().question(
        u"Changes Not Saved"_s,
        u"Your changes have not been saved.  Are you sure you want to discard them?"_s, this,
        Prompts::Answer::No);
}

void TfrmSetup::reject()
{
    // QDialog sends Escape and the window's close button here as well as Cancel, so the question
    // about unsaved changes covers all three. OK ends in accept and does not pass through here.
    if (FormCloseQuery())
        QDialog::reject();
}

ProtectedFeatures TfrmSetup::protectedFeatures() const
{
    // The counterpart of the block in LoadFromSettings: a feature read in one place but not in the
    // other would lose its setting on the next OK.
    ProtectedFeatures features;
    features.StartUp = pstartup->isChecked();
    features.SupplierInfo = psuppinf->isChecked();
    features.NetPrices = pnets->isChecked();
    features.NetSearchSort = psort->isChecked();
    features.OptionsAccountInfo = psetup->isChecked();
    features.EditSupplierPersonalInfo = psupppers->isChecked();
    features.SupplierRequests = prequests->isChecked();
    return features;
}

int TfrmSetup::ChosenCatPriceType() const
{
    const QList<QRadioButton *> buttons = catPriceButtons();
    // Starts at 1 because 0 is the answer when none of the priced types is ticked. The result is
    // also the index into catPercentEdits.
    for (int type = 1; type < buttons.size(); ++type)
        if (buttons.at(type)->isChecked())
            return type;
    return 0;
}

bool TfrmSetup::NumbersReadable()
{
    const auto refuse = [this](QLineEdit *box, const QString &caption, const QString &text) {
        // The page with the box has to come to the front first, since a control on a hidden page
        // cannot take the focus.
        for (QWidget *page : { ReportsTab, PriceTab })
            if (page->isAncestorOf(box))
                PageControl1->setCurrentWidget(page);
        ShowWarningBox(caption, text, this);
        box->setFocus();
        box->selectAll();
        return false;
    };
    const std::pair<QLineEdit *, Margin> margins[] = { { lmarg, Margin::Left },
                                                       { rmarg, Margin::Right },
                                                       { tmarg, Margin::Top },
                                                       { bmarg, Margin::Bottom } };
    const QString marginNames[]
        = { u"left margin"_s, u"right margin"_s, u"top margin"_s, u"bottom margin"_s };
    // A number that is no number by the fields' rule, or one typed and refused when its field
    // was left (a click on OK leaves it), is told before anything is saved.
    const auto readable = [this](QLineEdit *box, const QString &what) {
        if (IsSavableDecimal(box))
            return true;
        for (QWidget *page : { ReportsTab, PriceTab })
            if (page->isAncestorOf(box))
                PageControl1->setCurrentWidget(page);
        // Called after the page has been switched, so that the field the message speaks of is in
        // view.
        CheckSavableDecimal(box, u"Invalid number"_s, what, this);
        box->selectAll();
        return false;
    };
    for (int i = 0; i < 4; ++i) {
        // Stops at the first field refused, so the user deals with one at a time. marginNames runs
        // in the same order as margins.
        if (!readable(margins[i].first, u"The "_s + marginNames[i]))
            return false;
    }

    // Only the percent of the chosen price type is saved.
    const QString percentNames[] = { QString(),
                                     u"catalog discount"_s,
                                     u"catalog markup"_s,
                                     u"net price markup"_s,
                                     u"catalog profit share"_s,
                                     u"gross profit margin"_s };
    const int catType = ChosenCatPriceType();
    if (catType != 0) {
        QLineEdit *box = catPercentEdits().at(catType);
        // The names are indexed by price type, with entry 0 unused: type 2 is reported as "The
        // catalog markup percent".
        if (!readable(box, u"The %1 percent"_s.arg(percentNames[catType])))
            return false;
        const std::optional<double> percent = ReadPercent(box->text(), EmptyCatPercent(catType));
        // CatPrc5PercentExit warns when the edit is left but does not hold the user there, so the
        // limit is enforced again before saving.
        if (catType == 5 && percent && !GrossMarginAllowed(*percent)) {
            return refuse(box, u"Invalid percentage"_s,
                          u"The gross profit margin must be less than 100%."_s);
        }
    }
    // The net percent matters only while NetPrc1 is chosen; otherwise its text is ignored and
    // SaveToSettings stores 0.
    return !NetPrc1->isChecked() || readable(NetPrc1Percent, u"The net price markup percent"_s);
}

// --- OK -----------------------------------------------------------------------------------

void TfrmSetup::OKBtnClick()
{
    // The checks that can send the user back come before the first change to Settings, so a
    // refusal here leaves everything as it was.
    if (pwd->text() != confpwd->text()) {
        ShowInfoBox(u"Passwords Do Not Match"_s,
                    u"Your login passwords do not match.  Please re-enter your password."_s, this);
        return;
    }
    if (!NumbersReadable())
        return;

    // The feature password is asked for only when the boxes give another mask than the stored one.
    // If it is refused, the dialog stays open and nothing is saved.
    if (ProtectionMask(protectedFeatures()) != Settings.PasswordFor) {
        if (!RequireFeaturePassword(FeatureBit::ProtectedFeatures, false))
            return;
        // Every protected feature asks again under the new choice.
        Settings.UnlockedFeatures = 0;
    }

    // This informs and then goes on; margins that are too small do not stop OK.
    if (MarginTooSmall(lmarg->text(), Margin::Left) || MarginTooSmall(rmarg->text(), Margin::Right)
        || MarginTooSmall(tmarg->text(), Margin::Top)
        || MarginTooSmall(bmarg->text(), Margin::Bottom)) {
        ShowInfoBox(u"Margins Too Small"_s,
                    u"Some of your margin settings are too small.  They will be automatically "
                    "fixed as appropriate."_s,
                    this);
    }

    // The labels go to the account of the session the dialog was opened in; a refusal keeps
    // the dialog open with nothing else saved.
    if (!SaveGroupLabels())
        return;

    SaveToSettings();
    // After the disconnect a new server or login causes, so that the currency becomes that of
    // the account the settings now name (the connect logs in with them).
    SaveCurrency();
    // Written after the currency, so that the file holds the new one too. When a saveSettings hook
    // is set, it takes the place of SaveSettings.
    const bool written = setupHooks().saveSettings ? setupHooks().saveSettings() : SaveSettings();
    // A failed write does not keep the dialog open, because the new values already apply in
    // memory.
    if (!written) {
        ShowWarningBox(u"Options Not Saved"_s,
                       u"Your options are in effect until the program ends, but the settings "
                       "file could not be written."_s,
                       this);
    }
    Saved = true;
    accept();
}

bool TfrmSetup::SaveGroupLabels()
{
    // Unchanged labels count as success, and no request is made.
    if (!GroupLabelsChanged)
        return true;
    const QList<QLineEdit *> edits = groupLabelEdits();
    GroupLabelTexts labels;
    for (int i = 0; i < edits.size(); ++i)
        labels[size_t(i)] = edits.at(i)->text();
    labels = CleanGroupLabels(labels);
    {
        // The cleaned texts go back into the edits so that the user sees what is sent. m_loading
        // keeps this from counting as another edit.
        const QScopedValueRollback quiet(m_loading, true);
        for (int i = 0; i < edits.size(); ++i)
            SetTextWhole(edits.at(i), labels[size_t(i)]);
    }

    // On anything but acceptance GroupLabelsChanged stays true, so the next OK sends the labels
    // again.
    if (SaveGroupLabelsOnServer(labels, this) != ServerChange::Accepted)
        return false;
    // The server has them: so do we, whatever happens to the rest.
    for (size_t i = 0; i < labels.size(); ++i)
        Settings.PrefGroupLabel[i] = labels[i];
    GroupLabelsChanged = false;
    return true;
}

void TfrmSetup::SaveCurrency()
{
    const int chosen = CurrencyList->currentIndex();
    // The index is -1 when the list has no current entry, and then there is no text to send.
    if (!CurrencyChanged || chosen < 0)
        return;
    // Cleared before the request, so the same choice is not sent a second time whatever the
    // outcome. If the change is not accepted, the stored currency stays and the rest of OK goes
    // on.
    CurrencyChanged = false;
    const CurrencyChange change = SetCurrencyOnServer(CurrencyList->itemText(chosen), this);
    if (change.outcome != ServerChange::Accepted)
        return;
    // Code, symbol and factor belong together and are replaced together from the server's answer.
    Settings.CurrencyCode = change.code;
    Settings.CurrencySymbol = change.symbol;
    Settings.CurrencyFactor = change.factor;
}

void TfrmSetup::SaveToSettings()
{
    userrec &s = Settings;
    // A change of what the session was made with ends it; the next request connects anew.
    const auto disconnectWhen = [](bool differs) {
        if (differs && CM && CM->IsConnected(true))
            CM->Disconnect();
    };

    QString server = servername->text().trimmed();
    if (server.isEmpty())
        server = DefaultServerHost();
    // Compared before the assignment, since afterwards old and new would be equal and the session
    // would go on with the former server.
    disconnectWhen(server != s.ServerName);
    s.ServerName = server;
    s.ConnectOnStart = connectonstart->isChecked();

    // Switching StayAlive on or off ends the session as well; a change of the minutes alone does
    // not.
    disconnectWhen(StayAliveOn->isChecked() != s.StayAlive);
    s.StayAliveAuto = StayAliveAuto->isChecked();
    s.StayAlive = StayAliveOn->isChecked();
    s.StayAliveMins = StayAliveMin->value();

    const QString loginId = coid->text().trimmed();
    disconnectWhen(loginId != s.LoginID);
    s.LoginID = loginId;
    // The stored hash follows the password; an unchanged one keeps its hash.
    const QString password = pwd->text().trimmed();
    if (password != s.Password)
        SetPassword(s, password);
    // With a colon in the login ID the password is not remembered, even if the box is ticked. The
    // test reads the new ID, so LoginID has to be assigned before this line.
    s.SavePassword = SavePwd->isChecked() && !s.LoginID.contains(u':');
    s.PasswordFor = ProtectionMask(protectedFeatures());

    s.Header = MemoText(RptHeaderTxt).trimmed();
    s.HeaderAlign = RptHeaderAlign->currentIndex();
    // The tick is not enough, the file has to exist too. Otherwise the setting goes off and a file
    // left behind is deleted, which is the step that completes EraseBtnClick.
    s.HeaderLogo = HeaderLogoOn->isChecked() && QFile::exists(ReportHeaderLogoPath());
    if (!s.HeaderLogo)
        QFile::remove(ReportHeaderLogoPath());
    s.FontName = fontname->text();
    // NumbersReadable has made sure each reads.
    s.LeftMargin = ReadMargin(lmarg->text(), Margin::Left).value_or(MarginDefault(Margin::Left));
    s.RightMargin = ReadMargin(rmarg->text(), Margin::Right).value_or(MarginDefault(Margin::Right));
    s.TopMargin = ReadMargin(tmarg->text(), Margin::Top).value_or(MarginDefault(Margin::Top));
    s.BottomMargin
        = ReadMargin(bmarg->text(), Margin::Bottom).value_or(MarginDefault(Margin::Bottom));

    // A name left empty, as after PriceResetBtnClick, is filled in here because PricingName is
    // read from the edit just below.
    if (priceprofile->text().isEmpty())
        priceprofile->setText(u"Custom Pricing"_s);
    s.DuplexPrinting = duplexprinting->isChecked();
    s.PricingName = priceprofile->text().trimmed();
    s.CatPriceType = ChosenCatPriceType();
    // Type 0 has no edit to read and stores 0. For the others an empty edit is given the same
    // replacement value as in NumbersReadable, so what was checked is what gets stored.
    s.CatPercent = s.CatPriceType == 0
        ? 0
        : ReadPercent(catPercentEdits().at(s.CatPriceType)->text(), EmptyCatPercent(s.CatPriceType))
              .value_or(0);
    s.NetPriceType = NetPrc1->isChecked() ? 1 : 0;
    s.NetPercent = s.NetPriceType == 0 ? 0 : ReadPercent(NetPrc1Percent->text(), 0).value_or(0);
    s.AdjustExtraCharges = AdjustExtraCharges->isChecked();
    s.PrefGroupSort = PrefGroupSort->isChecked();

    s.PersonalIDPath = PersIDPath->text().trimmed();
    if (s.PersonalIDPath.isEmpty())
        s.PersonalIDPath = DefaultPersonalIdPath();
    s.PersIDEnterFromDetail = PersIDEnterFromDtl->isChecked();

    s.RememberLastSearch = RememberLastSearch->isChecked();
    s.ShowListPics = ShowListPics->isChecked();
    s.ProximitySortInCountry = ProximitySortInCountry->isChecked();
    s.ShowPageNum = ShowPageNum->isChecked();
    s.ShowCatPageOnIndexClick = ShowCatPageOnIndexClick->isChecked();
    s.ShowCoName = ShowCoName->isChecked();
    s.UseRegularPhoneNums = UseRegPhoneBox->isChecked();
    // The sense is the same on both sides: a ticked DblClick box sets the matching Disable
    // setting, with no inversion, just as LoadFromSettings reads it.
    s.DisableWebLinks = DblClickWebLinks->isChecked();
    s.DisableEmailLinks = DblClickEmailLinks->isChecked();
    s.HidePicResMsg = HidePicResMsg->isChecked();
    s.DefaultPicRes = StdRes->isChecked() ? 'S' : 'H';
    // Three buttons set two values: ThumbSRes gives L and L, ThumbBRes gives H and H, and
    // ThumbARes gives A with H. Loading looks at ThumbnailPicRes alone.
    if (ThumbSRes->isChecked()) {
        s.ThumbnailPicRes = 'L';
        s.ThumbnailRes = 'L';
    } else {
        s.ThumbnailPicRes = ThumbBRes->isChecked() ? 'H' : 'A';
        s.ThumbnailRes = 'H';
    }
    s.HideClipMsg = HideClipMsg->isChecked();
    s.HideAddToPresMsg = HideAddToPresMsg->isChecked();
    s.AddToPresNow = AddToPresNow->isChecked();
    s.HideRateMsg = HideRateMsg->isChecked();
    s.HideExitMsg = HideExitMsg->isChecked();
    s.HideCloseTabMsg = HideCloseTabMsg->isChecked();
}

// --- Opening ------------------------------------------------------------------------------

bool ShowOptionsDialog(QWidget *owner, const QString &startPage)
{
    // The password comes before the dialog is made. The caller gets the same false for a refused
    // password as for a cancelled dialog.
    if (!RequireFeaturePassword(FeatureBit::OptionsAccountInfo, false))
        return false;
    TfrmSetup dialog(owner, startPage);
    frmSetup = &dialog;
    // frmSetup points to a local object here. The guard is declared after the dialog and so runs
    // before its destructor, which leaves no moment when the pointer names a destroyed dialog.
    const auto done = qScopeGuard([] { frmSetup = nullptr; });
    return dialog.exec() == QDialog::Accepted;
}
