// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/frmprddtl.h"

#include "client/base/accounttype.h"
#include "client/base/busycursor.h"
#include "client/base/featurepassword.h"
#include "client/base/messageboxes.h"
#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/catalog/productdetails.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierdisplay.h"
#include "client/catalog/supplierrecord.h"
#include "client/detail/productactions.h"
#include "client/detail/productdetailhooks.h"
#include "client/detail/productdetailsteps.h"
#include "client/detail/productpicturebox.h"
#include "client/detail/productpricegrid.h"
#include "client/detail/productreport.h"
#include "client/detail/producttext.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/matchlist/listgeometry.h"
#include "client/search/matchlist/listrecords.h"
#include "client/services/picturecache.h"
#include "client/services/shellhelpers.h"
#include "client/session/displayhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/suppliertabs.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/productdetailcodec.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <optional>

namespace F = ProductField;

namespace {

constexpr QRgb kHotProdColour = qRgb(0xB3, 0x1B, 0x34); // 3414963 in blue-green-red order
constexpr QRgb kNewProdColour = qRgb(0x7B, 0x77, 0x78); // 7894907

QString blank(const QString &text)
{
    return QLatin1Char(' ') + text;
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    w->setPalette(palette);
}

void setBadgeColour(QLabel *label, QRgb colour)
{
    label->setStyleSheet(
        QStringLiteral("QLabel { color: white; font-weight: bold; background: %1; }")
            .arg(QColor(colour).name()));
}

} // namespace

TfrmPrdDtl::TfrmPrdDtl(int slot, QWidget *parent)
    : QWidget(parent)
    , m_slot(slot)
{
    setWindowTitle(QStringLiteral("Product Detail"));
    build(this);
    Pictures = new ProductPictureBox(slot, PictureHolder);
    auto *pictureLayout = new QVBoxLayout(PictureHolder);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(Pictures);
    SupplierTabsHost host;
    host.setActionButtonsEnabled = [this](bool enable) { EnableDetailButtons(enable); };
    host.afterPersonalSave = [this] { ShowProduct(false, true); };
    host.afterPreferenceChange = [this] { ShowProduct(false, false); };
    host.showPersonalTab = [this] { PersNotePicClick(); };
    host.productPrefGroupIcon = PrefGroupIcon;
    SupplierPages = new SupplierTabs(slot, SupplierTabs::Variant::ProductDetail, PageControl1, this,
                                     std::move(host));
    setBadgeColour(HotProdPic, kHotProdColour);
    setBadgeColour(NewProd, kNewProdColour);
    AutoGoTimer = new QTimer(this);
    AutoGoTimer->setInterval(InitialSlideIntervalMs);
    connectControls();

    // FormCreate: the net rows show at once only when no password would be asked for them.
    Filling = false;
    setNetsShown(RequireFeaturePassword(FeatureBit::NetPrices, true) && Settings.ShowNets
                 && !IsSubtype7());
    StopBtn->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> { AutoGoRate, AutoLabel1, AutoLabel2 })
        w->hide();
    setMinimumSize(900, 600);
}

TfrmPrdDtl::~TfrmPrdDtl() = default;

void TfrmPrdDtl::connectControls()
{
    connect(PrevBtn, &QPushButton::clicked, this, &TfrmPrdDtl::PrevBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TfrmPrdDtl::NextBtnClick);
    connect(PrevSuppBtn, &QPushButton::clicked, this, &TfrmPrdDtl::PrevSuppBtnClick);
    connect(NextSuppBtn, &QPushButton::clicked, this, &TfrmPrdDtl::NextSuppBtnClick);
    connect(NetsBtn, &QPushButton::clicked, this, &TfrmPrdDtl::NetsBtnClick);
    connect(GoBtn, &QPushButton::clicked, this, [this] { GoBtnClick(1); });
    connect(GoRevBtn, &QPushButton::clicked, this, [this] { GoBtnClick(-1); });
    connect(StopBtn, &QPushButton::clicked, this, &TfrmPrdDtl::StopBtnClick);
    connect(AutoGoTimer, &QTimer::timeout, this, &TfrmPrdDtl::AutoGoTimerTimer);
    connect(AutoGoRate, &QSlider::valueChanged, this, &TfrmPrdDtl::AutoGoRateChange);
    connect(PrefProdBox, &QCheckBox::clicked, this, &TfrmPrdDtl::PrefProdBoxClick);
    connect(RequestBtn, &QPushButton::clicked, this, &TfrmPrdDtl::RequestBtnClick);
    connect(AddToPresBtn, &QPushButton::clicked, this, &TfrmPrdDtl::AddToPresBtnClick);
    connect(AddProjCtrBtn, &QPushButton::clicked, this, &TfrmPrdDtl::AddProjCtrBtnClick);
    connect(SpecsBtn, &QPushButton::clicked, this, &TfrmPrdDtl::SpecsBtnClick);
    connect(SendUpdateBtn, &QPushButton::clicked, this, &TfrmPrdDtl::SendUpdateBtnClick);
    connect(TalkNowBtn, &QPushButton::clicked, this, &TfrmPrdDtl::TalkNowBtnClick);
    connect(AdPic, &PictureBox::clicked, this, &TfrmPrdDtl::AdPicClick);
    connect(Pictures, &ProductPictureBox::slideShowStop, this, &TfrmPrdDtl::StopBtnClick);

    Num->installEventFilter(this);
    for (QWidget *w : pressStoppers())
        w->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *> { AlterMsg, PersContactPic, PersNotePic,
                                                         PicBtn, HiDefPicLink, TagForPrint })
        w->installEventFilter(this);
}

SessionRec &TfrmPrdDtl::rec() const
{
    return Sessions[m_slot];
}

ProductListEntry *TfrmPrdDtl::entryAt(int position) const
{
    SessionRec &r = rec();
    if (position < 1 || position >= r.ResultOrder.size())
        return nullptr;
    const int index = r.ResultOrder[position];
    if (index < 0 || index >= r.Results.size())
        return nullptr;
    return &r.Results[index];
}

void TfrmPrdDtl::BindMainActions(MainCommandBinder &binder)
{
    // The match list's view box follows the window: it shows "Detail" while a product is shown.
    if (auto *list = qobject_cast<TfrmPrdLst *>(rec().ListForm.data()))
        list->SetListView(lvDetail);
    if (BackForm)
        binder.bind(MainCommand::Back, this, [this] { BackBtnClick(); });
    binder.bind(MainCommand::PageHelp, this, [this] { HelpBtnClick(); });
    BindReportCommands(binder, *this);
    binder.bind(MainCommand::SendStoreLink, this, [this] { SendStoreLinkClick(); });
    binder.bind(MainCommand::CopyProduct, this, [this] { CopyProductClick(); });
    binder.showListViewPanel(rec().ResultKind != 'R');
}

// Opening and showing ------------------------------------------------------------------------

bool TfrmPrdDtl::OpenProduct(const ListedProduct &product, QWidget *backForm, bool setTabCaption)
{
    {
        BusyCursor wait;
        BackForm = backForm;
        Num->clear();
        for (QWidget *w : dataFields()) {
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->clear();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                memo->clear();
        }
        resetPictures();
        for (QWidget *w : std::initializer_list<QWidget *> { AdPic, NewProd, HotProdPic })
            w->hide();
        RequestBtn->setEnabled(Settings.RequestsAllowed);
        if (IsSubtype7()) {
            for (QWidget *w : std::initializer_list<QWidget *> { NetsBtn, RequestBtn, AddToPresBtn,
                                                                 AddProjCtrBtn })
                w->hide();
            // Such an account sees nothing of the supplier.
            for (int i = 0; i < PageControl1->count(); ++i) {
                QWidget *page = PageControl1->widget(i);
                PageControl1->setTabVisible(i, page == MainTab || page == AdvOfficePager12);
            }
        }
        PriceLbl->setText(QStringLiteral("Price (") + Settings.CurrencySymbol
                          + QStringLiteral("):"));
        ListPrcLbl->setText(QStringLiteral("List Price (") + Settings.CurrencySymbol
                            + QStringLiteral("):"));
    }
    const QPointer<TfrmPrdDtl> self(this);
    const bool shown = ShowProduct(product, true, false);
    if (!self)
        return false;
    if (setTabCaption && shown) {
        SetTabCaption(EscapeAmpersands(ProductTabCaption(ProductRecord(rec().ProductText))));
    }
    return shown;
}

bool TfrmPrdDtl::ShowProduct(bool resetTabs, bool refetchSupplier)
{
    return ShowProduct(ListedProductAt(rec(), rec().CurrentResult), resetTabs, refetchSupplier);
}

bool TfrmPrdDtl::ShowProduct(const ListedProduct &product, bool resetTabs, bool refetchSupplier)
{
    rec().CurrentResult = product.position;
    if (rec().CurrentResult > rec().ShownCount) {
        rec().CurrentResult = rec().ShownCount;
        return false;
    }
    if (!entryAt(product.position) || Fetching)
        return false;
    const qint32 productId = product.productId;
    const QPointer<TfrmPrdDtl> self(this);
    // Ticks and clicks that arrive while the requests wait find the window busy.
    const QScopedValueRollback<bool> busy(Fetching, true);
    if (!CM || !CM->EnsureConnected() || !self)
        return false;

    std::optional<BusyCursor> wait(std::in_place);
    QByteArray reply = calls::productDetail(*CM, productId).value;
    if (!self)
        return false;
    rec().ProductText = reply;
    if (reply.isEmpty()) {
        wait.reset();
        ShowWarningBox(QStringLiteral("Product No Longer Available"),
                       QStringLiteral("I'm sorry.  This product is no longer available in the "
                                      "system.  This supplier's catalog might have been "
                                      "updated."));
        return false;
    }
    // The request pumped events: the list may have been replaced meanwhile.
    ProductListEntry *shownEntry = entryAt(product.position);
    if (shownEntry && shownEntry->ProductId == productId)
        shownEntry->Viewed = 1;

    const bool hadSupplier
        = EnsureSessionSupplier(rec(), GetTabFieldInt(reply, F::SupplierNumber), refetchSupplier);
    if (!self || !hadSupplier)
        return false;

    UpdateNavigation();
    if (resetTabs)
        PageControl1->setCurrentWidget(MainTab);

    Filling = true;
    fillProduct();
    fillPriceGrid();
    fillAdditional();
    Filling = false;

    showPictures();
    if (!self)
        return false;
    showSupplierTabs(resetTabs);
    if (!self)
        return false;

    AdPictureId = ProductRecord(rec().ProductText).adPictureId();
    if (AdPictureId > 0)
        LoadCachedPicture(AdPictureId, AdPic, true);
    else
        AdPic->hide();
    return !self.isNull();
}

void TfrmPrdDtl::fillProduct()
{
    const SessionRec &r = rec();
    const ProductRecord product(r.ProductText);
    const ProductDetailTexts t = BuildProductDetailTexts(product, SupplierRecord(r.SupplierText));
    setWindowTitle(t.windowTitle);
    // A plain-text label shows "&" as it is.
    Title->setText(t.title);

    PrName->setText(t.name);
    ItemNum->setText(t.itemNumber);
    TPC->setText(t.tpc);
    Category->setText(t.category);
    TAVONum->setText(t.supplierNumber);
    LineName->setText(t.lineName);
    PicBtn->setEnabled(t.hasCatalogPage);
    Page->setText(t.catalogPages);
    Description->setPlainText(t.description);
    Clrs1->setText(t.colors);
    Themes->setText(t.themes);
    Num->setText(QString::number(r.CurrentResult));
    Total->setText(blank(QString::number(r.ShownCount)));

    NewProd->setVisible(t.isNew);
    HotProdPic->setVisible(t.isPopular);
    ProdCatYear->setText(t.catalogYear);
    ProdCatExp->setText(t.catalogExpiry);
    if (t.currentCatalog)
        MarkExpiredDate(ProdCatExp, t.catalogExpiry);
    else
        setTextColour(ProdCatExp, Qt::black);
    VerifiedLogo->setVisible(t.verified);
    if (t.verified)
        VerifiedLogo->setToolTip(t.verifiedHint);
    TalkNowActive->setVisible(t.supplierTalkNow);

    SpecsBtn->setEnabled(ProductSpecialsEnabled(product, r.ResultKind));
    const ProductListEntry *entry = entryAt(r.CurrentResult);
    TagForPrint->setChecked(entry && entry->Tagged);
    ShowPrefGroupIcon(PrefGroupIcon, t.prefGroup, true);
    PersContactPic->setVisible(t.hasPersonalContact);
    PersNotePic->setVisible(t.hasPersonalNote);
    UpdatePic->setVisible(t.supplierBeingUpdated);
}

void TfrmPrdDtl::fillPriceGrid()
{
    const SessionRec &r = rec();
    const ProductPriceGrid g
        = BuildProductPriceGrid(r.ProductText, r.SupplierText, r.Criteria.Quantity, IsSubtype7(),
                                Settings.AdjustExtraCharges);
    for (int j = 0; j < ProductPriceGrid::Columns; ++j) {
        Qty[j]->setText(g.Qty[j]);
        Prc[j]->setText(g.Prc[j]);
        Net[j]->setText(g.Net[j]);
        Prof[j]->setText(g.Prof[j]);
        ListPrc[j]->setText(g.ListPrc[j]);
        const QColor colour = j == g.HighlightedColumn ? QColor(Qt::blue) : QColor(Qt::black);
        for (QLineEdit *cell : { Qty[j], Prc[j], Net[j], Prof[j] })
            setTextColour(cell, colour);
    }
    PrCode->setText(g.PrCode);
    ListPrCode->setText(g.ListPrCode);
    ListPrcLbl->setVisible(g.ListRowVisible);
    ListPrCode->setVisible(g.ListRowVisible);
    for (QLineEdit *cell : ListPrc)
        cell->setVisible(g.ListRowVisible);

    AlterMsg->setText(g.AlterMsg);
    AlterMsg->setVisible(!g.AlterMsg.isEmpty());
    if (g.DistLogoVisible) {
        // Not clickable, but enabled so that its hint shows.
        ShowCachedPicture(Settings.MMDistLogoID, false, DistLogo);
        DistLogo->setEnabled(true);
    } else {
        DistLogo->hide();
    }
    QtyLbl->setText(g.QtyLbl);
    Comment->setPlainText(g.Comment);

    SetupChg->setText(g.SetupChg);
    RepeatChg->setText(g.RepeatChg);
    ScreenChg->setText(g.ScreenChg);
    PlateChg->setText(g.PlateChg);
    DieChg->setText(g.DieChg);
    ToolingChg->setText(g.ToolingChg);
    AddClrChg->setText(g.AddClrChg);
    for (int j = 0; j < ProductPriceGrid::Columns; ++j) {
        AddClrRunChg[j]->setText(g.AddClrRunChg[j]);
        RunQty[j]->setText(g.RunQty[j]);
    }
    AddClrRunChgCode->setText(g.AddClrRunChgCode);
}

void TfrmPrdDtl::fillAdditional()
{
    const ProductDetailTexts t
        = BuildProductDetailTexts(ProductRecord(rec().ProductText), SupplierRecord());
    Package->setText(t.packaging);
    UnitsPerCtn->setText(t.unitsPerCarton);
    WeightPerCtn->setText(t.weightPerCarton);
    ProdTimeLo->setText(t.productionLow);
    ProdTimeHi->setText(t.productionHigh);
    RushProdTimeLo->setText(t.rushLow);
    RushProdTimeHi->setText(t.rushHigh);
    Keywords->setPlainText(t.keywords);
    ComplianceInfo->setPlainText(t.compliance);
    MadeIn->setText(t.madeIn);
    EnvFriendly->setText(t.environmentFriendly);
    Recyc->setText(t.recyclable);
    ShowEndUsers->setText(t.endUserVisible);
    PrefProdBox->setChecked(t.preferred);
    PrefProdPic->setVisible(t.preferred);
    ImprintArea->setText(t.imprintArea);
    DecorationMethod->setText(t.decorationMethod);
    SmartCode->setText(t.decorationCodes);
    HiDefPicLink->setEnabled(t.hasImprintedPicture);
    PriceIncludes->setText(t.priceIncludes);
}

void TfrmPrdDtl::UpdateNavigation()
{
    const DetailSteps steps = DetailStepsAt(rec().CurrentResult, rec().ShownCount);
    NextBtn->setEnabled(steps.next);
    NextSuppBtn->setEnabled(steps.next);
    PrevBtn->setEnabled(steps.previous);
    PrevSuppBtn->setEnabled(steps.previous);
    if (!slideShowRunning()) {
        GoBtn->setEnabled(NextBtn->isEnabled());
        GoRevBtn->setEnabled(PrevBtn->isEnabled());
    }
}

void TfrmPrdDtl::resetPictures()
{
    Pictures->Clear();
}

void TfrmPrdDtl::showPictures()
{
    const QPointer<TfrmPrdDtl> alive(this);
    Pictures->FetchProductThumbnail();
    if (alive)
        FollowProductInLargePicture(m_slot);
}

void TfrmPrdDtl::showSupplierTabs(bool resetTabs)
{
    SupplierPages->resetForNewSupplier();
    if (resetTabs)
        SupplierPages->PageControl2->setCurrentWidget(SupplierPages->PersInfoTab);
    SupplierPages->ShowLoadedSupplier();
}

bool TfrmPrdDtl::storePersonalId()
{
    return SupplierPages->closeQuery();
}

void TfrmPrdDtl::EnableDetailButtons(bool enable)
{
    if (enable) {
        SpecsBtn->setEnabled(
            ProductSpecialsEnabled(ProductRecord(rec().ProductText), rec().ResultKind));
        RequestBtn->setEnabled(Settings.RequestsAllowed);
        UpdateNavigation();
    } else {
        for (QWidget *w : std::initializer_list<QWidget *> { SpecsBtn, RequestBtn, PrevBtn, NextBtn,
                                                             PrevSuppBtn, NextSuppBtn })
            w->setEnabled(false);
    }
    for (QWidget *w :
         std::initializer_list<QWidget *> { AddToPresBtn, AddProjCtrBtn, NetsBtn, SendUpdateBtn })
        w->setEnabled(enable);
}

// Stepping -----------------------------------------------------------------------------------

void TfrmPrdDtl::PrevBtnClick()
{
    if (Fetching)
        return;
    --rec().CurrentResult;
    ShowProduct(false, false);
}

void TfrmPrdDtl::NextBtnClick()
{
    if (Fetching)
        return;
    ++rec().CurrentResult;
    ShowProduct(false, false);
}

void TfrmPrdDtl::stepSupplier(int step)
{
    SessionRec &r = rec();
    const ProductListEntry *current = entryAt(r.CurrentResult);
    if (!current || Fetching)
        return;
    const qint32 supplier = current->SupplierId;
    r.CurrentResult = StepPastSupplier(r.CurrentResult, r.ShownCount, step, [&](int position) {
        const ProductListEntry *e = entryAt(position);
        return e && e->SupplierId == supplier;
    });
    ShowProduct(false, false);
}

void TfrmPrdDtl::PrevSuppBtnClick()
{
    stepSupplier(-1);
}

void TfrmPrdDtl::NextSuppBtnClick()
{
    stepSupplier(1);
}

void TfrmPrdDtl::NumEnter()
{
    if (Fetching)
        return;
    const int count = rec().ShownCount;
    if (const std::optional<int> position = ParseProductPosition(Num->text(), count)) {
        rec().CurrentResult = *position;
        ShowProduct(false, false);
        return;
    }
    ShowInfoBox(QStringLiteral("Invalid Selection"),
                QStringLiteral("Please enter a number between 1 and ") + QString::number(count)
                    + QStringLiteral(" to move to that product."));
}

// Net prices ---------------------------------------------------------------------------------

void TfrmPrdDtl::setNetsShown(bool shown)
{
    m_netsShown = shown;
    NetsBtn->setText(shown ? QStringLiteral("&Hide Nets/Prf.") : QStringLiteral("S&how Nets/Prf."));
    Label18->setVisible(shown);
    Label19->setVisible(shown);
    for (int j = 0; j < 6; ++j) {
        Net[j]->setVisible(shown);
        Prof[j]->setVisible(shown);
    }
}

void TfrmPrdDtl::NetsBtnClick()
{
    StopBtnClick();
    const bool show = !m_netsShown;
    if (show) {
        if (!RequireFeaturePassword(FeatureBit::NetPrices, false))
            return;
    } else {
        // Asked again the next time the rows are shown.
        Settings.UnlockedFeatures &= ~FeatureBit::NetPrices;
    }
    Settings.ShowNets = show;
    Settings.PrintDtlOps = ReportOptionsFollowingNets(Settings.PrintDtlOps, show);
    setNetsShown(show);
}

// Slide show ---------------------------------------------------------------------------------

bool TfrmPrdDtl::slideShowRunning() const
{
    return AutoGoTimer->isActive();
}

void TfrmPrdDtl::GoBtnClick(int direction)
{
    const QPointer<TfrmPrdDtl> self(this);
    if (!CM || !CM->EnsureConnected() || !self)
        return;
    SlideDirection = direction;
    AutoGoTimer->start();
    GoBtn->setEnabled(false);
    GoRevBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *> { AutoGoRate, AutoLabel1, AutoLabel2 })
        w->show();
}

void TfrmPrdDtl::StopBtnClick()
{
    AutoGoTimer->stop();
    GoBtn->setEnabled(true);
    GoRevBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> { AutoGoRate, AutoLabel1, AutoLabel2 })
        w->hide();
}

void TfrmPrdDtl::AutoGoTimerTimer()
{
    // The show waits for the product it asked for.
    if (Fetching)
        return;
    if (!CM || !CM->IsConnected(true)) {
        StopBtnClick();
        return;
    }
    if (SlideDirection > 0) {
        if (NextBtn->isEnabled()) {
            NextBtnClick();
        } else {
            StopBtnClick();
            GoBtn->setEnabled(false);
        }
    } else {
        if (PrevBtn->isEnabled()) {
            PrevBtnClick();
        } else {
            StopBtnClick();
            GoRevBtn->setEnabled(false);
        }
    }
}

void TfrmPrdDtl::AutoGoRateChange(int position)
{
    AutoGoTimer->setInterval(SlideIntervalMs(position));
}

void TfrmPrdDtl::FormMouseDown()
{
    if (slideShowRunning())
        StopBtnClick();
}

// The preferred mark -------------------------------------------------------------------------

void TfrmPrdDtl::PrefProdBoxClick()
{
    // Setting the box from the record must not send anything, and while a product is being
    // fetched the box is about to be set from the next record.
    if (Filling || Fetching)
        return;
    FormMouseDown();
    const bool preferred = PrefProdBox->isChecked();
    const QPointer<TfrmPrdDtl> self(this);
    const bool connected = CM && CM->EnsureConnected();
    if (!self)
        return;
    if (!connected) {
        ShowInfoBox(QStringLiteral("Could not save change"),
                    QStringLiteral("Your change could not be saved because a connection could "
                                   "not be made."));
        return;
    }
    const bool saved
        = calls::setProductPreferred(*CM, ProductRecord(rec().ProductText).idBytes(), preferred)
              .answered();
    if (!self)
        return;
    if (!saved) {
        // The server kept the old mark: so do the box, the record and the report.
        const QSignalBlocker block(PrefProdBox);
        PrefProdBox->setChecked(!preferred);
        ShowInfoBox(QStringLiteral("Could not save change"),
                    QStringLiteral("Your change could not be saved because the server did not "
                                   "accept it."));
        return;
    }
    SetProductPreferred(rec().ProductText, preferred);
    PrefProdPic->setVisible(ProductRecord(rec().ProductText).isPreferred());
}

// Leaving ------------------------------------------------------------------------------------

bool TfrmPrdDtl::FormKeyDown(const QKeyEvent &key)
{
    const bool altLeft = key.key() == Qt::Key_Left && (key.modifiers() & Qt::AltModifier);
    if (!altLeft && key.key() != Qt::Key_Escape)
        return false;
    BackBtnClick();
    return true;
}

bool TfrmPrdDtl::CheckEditInProgress()
{
    return SupplierPages->CheckEditInProgress();
}

void TfrmPrdDtl::BackBtnClick()
{
    if (!CheckEditInProgress())
        close();
}

bool TfrmPrdDtl::FormCloseQuery()
{
    // The window always fills the tab's area, so it acts as the maximised window does.
    StopBtnClick();
    Closing = true;
    return storePersonalId();
}

void TfrmPrdDtl::FormClose()
{
    if (frmBigQPic)
        frmBigQPic->close();
    SupplierPages->closeMedia();
    if (!BackForm)
        return;
    SessionTabStrip *tabs = SessionTabs();
    if (auto *list = qobject_cast<TfrmPrdLst *>(BackForm.data())) {
        list->SetListView(rec().ListView);
        if (list->ShowResults(false, nullptr) && tabs)
            tabs->ShowMdiChild(list);
        return;
    }
    if (tabs)
        tabs->ShowMdiChild(BackForm);
}

void TfrmPrdDtl::closeEvent(QCloseEvent *event)
{
    // The window stays the tab's detail window: closing never hides or frees it.
    event->ignore();
    if (FormCloseQuery())
        FormClose();
}

void TfrmPrdDtl::HelpBtnClick()
{
    ShowHelp(HelpContext);
}

void TfrmPrdDtl::AlterMsgClick()
{
    ShowInfoBox(QStringLiteral("Price Customization Description"),
                PriceCustomizationMessage(SupplierRecord(rec().SupplierText)));
}

void TfrmPrdDtl::PersNotePicClick()
{
    PageControl1->setCurrentWidget(SupplierPages->PersTab);
}

void TfrmPrdDtl::wheelEvent(QWheelEvent *event)
{
    if (SupplierPages->wheelStep(event))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

// Events -------------------------------------------------------------------------------------

void TfrmPrdDtl::keyPressEvent(QKeyEvent *event)
{
    if (FormKeyDown(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TfrmPrdDtl::mousePressEvent(QMouseEvent *event)
{
    FormMouseDown();
    QWidget::mousePressEvent(event);
}

bool TfrmPrdDtl::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == Num && type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            NumEnter();
            return true;
        }
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || key->text().isEmpty())
            return QWidget::eventFilter(watched, event);
        return !IsDigitKey(key->text().at(0));
    }
    if (type == QEvent::MouseButtonPress) {
        if (watched == TagForPrint)
            TagForPrintMouseDown();
        else
            FormMouseDown();
    }
    if (type == QEvent::MouseButtonRelease) {
        if (watched == AlterMsg)
            AlterMsgClick();
        else if (watched == PersContactPic || watched == PersNotePic)
            PersNotePicClick();
        else if (watched == PicBtn && PicBtn->isEnabled())
            PicBtnClick();
        else if (watched == HiDefPicLink && HiDefPicLink->isEnabled())
            HiDefPicLinkClick();
        else if (watched == Label6)
            AdPicClick();
    }
    return QWidget::eventFilter(watched, event);
}

// The other pieces' actions ------------------------------------------------------------------

// Actions ------------------------------------------------------------------------------------

ProductActionContext TfrmPrdDtl::actionContext()
{
    return { m_slot, this };
}

void TfrmPrdDtl::PicBtnClick()
{
    StopBtnClick();
    OpenProductCatalogPage(m_slot, this);
}

void TfrmPrdDtl::HiDefPicLinkClick()
{
    StopBtnClick();
    OpenLargeProductPicture(m_slot, 'L');
}

void TfrmPrdDtl::AddToPresBtnClick()
{
    StopBtnClick();
    AddProductToPresentation(actionContext());
}

void TfrmPrdDtl::AddProjCtrBtnClick()
{
    StopBtnClick();
    SaveProductToProjectCenter(actionContext());
}

void TfrmPrdDtl::TagForPrintMouseDown()
{
    StopBtnClick();
    ToggleProductTag(actionContext());
}

void TfrmPrdDtl::RequestBtnClick()
{
    StopBtnClick();
    OpenProductRequest(actionContext());
}

void TfrmPrdDtl::SpecsBtnClick()
{
    StopBtnClick();
    ShowProductSpecials(actionContext());
}

void TfrmPrdDtl::AdPicClick()
{
    ShowProductAd(actionContext(), AdPictureId);
}

void TfrmPrdDtl::TalkNowBtnClick()
{
    TalkToProductSupplier(actionContext());
}

void TfrmPrdDtl::SendUpdateBtnClick()
{
    SendProductUpdate(actionContext());
}

// Report, text and store link -------------------------------------------------------------

void TfrmPrdDtl::drawReport(report::ReportCanvas &canvas)
{
    if (!dmPrint)
        return;
    ProductReportInput input { .product = rec().ProductText,
                               .supplier = rec().SupplierText,
                               .exclusions = Settings.PrintDtlOps,
                               .subtype7 = IsSubtype7(),
                               .showsNets = m_netsShown };
    input.picture = LargeProductPicture(m_slot);
    if (input.picture.isNull() && Pictures->IsPictureShown())
        input.picture = Pictures->Thumbnail();
    if (VerifiedLogo->isVisibleTo(this))
        input.verifiedLogo = VerifiedLogo->grab().toImage();
    DrawProductDetailReport(*dmPrint, canvas, input);
}

void TfrmPrdDtl::productReport(char mode, int sendFormat)
{
    StopBtnClick();
    const QPointer<TfrmPrdDtl> alive(this);
    if (const auto &options = productDetailHooks().reportOptions; options && !options(this, mode))
        return;
    if (!alive || !dmPrint)
        return;
    const TReportPrintEvent event = [alive](report::ReportCanvas &canvas) {
        if (alive)
            alive->drawReport(canvas);
    };
    switch (mode) {
    case 'P':
        dmPrint->Print({}, event);
        break;
    case 'E':
        dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter,
                          .title = QStringLiteral("Product Detail") },
                        event);
        break;
    case 'S':
        dmPrint->Email({ .format = sendFormat,
                         .baseName = QStringLiteral("product"),
                         .subject = QStringLiteral("Product Information") },
                       event);
        break;
    default:
        break;
    }
}

bool TfrmPrdDtl::productPageShown() const
{
    QWidget *page = PageControl1->currentWidget();
    return page == MainTab || page == AdvOfficePager12;
}

void TfrmPrdDtl::PrintRptClick()
{
    if (productPageShown()) {
        productReport('P', 0);
    } else if (dmPrint) {
        StopBtnClick();
        SupplierPages->PrintReport(*dmPrint);
    }
}

void TfrmPrdDtl::SendRptClick(int format)
{
    if (productPageShown()) {
        productReport('S', format);
    } else if (dmPrint) {
        StopBtnClick();
        SupplierPages->SendReport(*dmPrint, format);
    }
}

void TfrmPrdDtl::ExportRptClick()
{
    if (productPageShown()) {
        productReport('E', 0);
    } else if (dmPrint) {
        StopBtnClick();
        SupplierPages->ExportReport(*dmPrint);
    }
}

void TfrmPrdDtl::SendStoreLinkClick()
{
    const ProductRecord product(rec().ProductText);
    EmailStoreLink(product.name(), product.tpc());
}

void TfrmPrdDtl::CopyProductClick()
{
    StopBtnClick();
    // A selection in an edit is copied as usual.
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QLineEdit *>(focus); edit && edit->hasSelectedText()) {
        edit->copy();
        return;
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(focus);
        memo && memo->textCursor().hasSelection()) {
        memo->copy();
        return;
    }
    const QPointer<TfrmPrdDtl> alive(this);
    if (const auto &options = productDetailHooks().copyOptions; options && !options(this))
        return;
    if (!alive)
        return;
    const int clip = Settings.ProductClipOptions;
    const QString text = BuildProductText({ .product = rec().ProductText,
                                            .supplier = rec().SupplierText,
                                            .subtype7 = IsSubtype7(),
                                            .showsNets = m_netsShown },
                                          clip);
    auto *mime = new QMimeData;
    if (!text.trimmed().isEmpty())
        mime->setText(text);
    if (ClipOptionSelected(clip, ClipField::Picture)) {
        const QImage picture = LargeProductPicture(m_slot);
        if (!picture.isNull())
            mime->setImageData(picture);
    }
    QGuiApplication::clipboard()->setMimeData(mime);
}
