// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/frmprddtl.h"

#include "client/base/accounttype.h"
#include "client/base/busycursor.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/catalog/productdetails.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierdisplay.h"
#include "client/catalog/supplierrecord.h"
#include "client/detail/productactions.h"
#include "client/detail/productdetailfill.h"
#include "client/detail/productdetailhooks.h"
#include "client/detail/productdetailtab.h"
#include "client/detail/productdetailsteps.h"
#include "client/detail/productnetrows.h"
#include "client/detail/productpicturebox.h"
#include "client/detail/productpricegrid.h"
#include "client/detail/productreport.h"
#include "client/detail/productslideshow.h"
#include "client/detail/producttext.h"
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
#include "client/suppliers/suppliertabs.h"
#include "client/widgets/picturebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <optional>

namespace {

// Puts one space in front of the text; a ShownCount of 57 gives Total the text " 57", which keeps
// the figure off the edge or word before it.
QString blank(const QString &text)
{
    return QLatin1Char(' ') + text;
}

} // namespace

// The order of construction matters. The controls must exist before the picture box, the supplier
// tabs and the slide show are attached to them, and those three must exist before connectControls
// connects their signals. The callbacks given to the supplier tabs and the slide show all lead
// back into this window's own handlers, so those objects must not call them once the window is
// gone.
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
    // A saved personal edit changes the supplier's data, so the record the tab holds is stale and
    // is asked for again. A preference change, in the next callback, redraws from the supplier
    // record already held. Neither one moves the user to another page.
    host.afterPersonalSave = [this] { ShowProduct(false, true); };
    host.afterPreferenceChange = [this] { ShowProduct(false, false); };
    host.showPersonalTab = [this] { PersNotePicClick(); };
    host.productPrefGroupIcon = PrefGroupIcon;
    SupplierPages = new SupplierTabs(slot, SupplierTabs::Variant::ProductDetail, PageControl1, this,
                                     std::move(host));
    ProductSlideShow::Host show;
    show.busy = [this] { return Fetching; };
    // CM is tested at each call rather than once at construction, because the window keeps no copy
    // of it and a null connection object must count as not connected.
    show.ensureConnected = [] { return CM && CM->EnsureConnected(); };
    show.connected = [] { return CM && CM->IsConnected(true); };
    // The enabled state of the stepping buttons is the answer, so the slide show ends where a
    // click would. With NextBtn disabled by UpdateNavigation, canStep(1) is false while
    // canStep(-1) still follows PrevBtn.
    show.canStep = [this](int direction) {
        return (direction > 0 ? NextBtn : PrevBtn)->isEnabled();
    };
    // A slide show step takes the same path as a click: the button handler, then moveTo, then
    // ShowProduct. A rule added to that path therefore holds for both.
    show.step = [this](int direction) {
        if (direction > 0)
            NextBtnClick();
        else
            PrevBtnClick();
    };
    SlideShow = new ProductSlideShow(InitialSlideIntervalMs, std::move(show), this);
    connectControls();

    Filling = false;
    // Applies the starting choice to the controls directly. Going through NetsBtnClick would flip
    // the state and call SetNetRowsShown, which belongs to a change made by the user.
    setNetsShown(NetRowsShownAtStart());
    // No slide show runs yet, so the controls start in the state that showSlideShowRunning(false)
    // gives them: Stop off, the rate slider and its labels hidden.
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
    connect(SlideShow, &ProductSlideShow::started, this, [this] { showSlideShowRunning(true); });
    connect(SlideShow, &ProductSlideShow::stopped, this, [this] { showSlideShowRunning(false); });
    // Turns off the Go button of the exhausted direction only, so the show can still be started
    // the other way. Handling of stopped enables both Go buttons, so this lasts only if it comes
    // after that.
    connect(SlideShow, &ProductSlideShow::endReached, this, [this](int direction) {
        (direction > 0 ? GoBtn : GoRevBtn)->setEnabled(false);
    });
    connect(AutoGoRate, &QSlider::valueChanged, this, &TfrmPrdDtl::AutoGoRateChange);
    // QCheckBox emits clicked for a user's action but not for setChecked, so writing the box from
    // a record does not reach the save through this connection. Using toggled instead would leave
    // Filling as the one guard against it.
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
    // Qt keeps one entry per filter object on a widget and moves it when it is installed again, so
    // a widget found in more than one of these lists still has each event filtered once.
    for (QWidget *w : pressStoppers())
        w->installEventFilter(this);
    // These controls have no clicked connection here. Their actions are started from the mouse
    // events that eventFilter sees, so a control left out of this list and of pressStoppers would
    // not respond.
    for (QWidget *w : std::initializer_list<QWidget *> { AlterMsg, PersContactPic, PersNotePic,
                                                         PicBtn, HiDefPicLink, TagForPrint })
        w->installEventFilter(this);
}

// Looks the session up by slot at each call and returns it by reference, so writes such as the new
// CurrentResult go into the tab's shared record and not into a copy.
SessionRec &TfrmPrdDtl::rec() const
{
    return Sessions[m_slot];
}

void TfrmPrdDtl::BindMainActions(MainCommandBinder &binder)
{
    // The match list's view box follows the window: it shows "Detail" while a product is shown,
    // and another view chosen there brings the list back in that view.
    auto *list = qobject_cast<TfrmPrdLst *>(rec().ListForm.data());
    if (list)
        list->SetListView(lvDetail);
    // Back is bound only when some window opened this one. OpenProduct must therefore have set
    // BackForm before the commands are bound for Back to be available.
    if (BackForm)
        binder.bind(MainCommand::Back, this, [this] { BackBtnClick(); });
    binder.bind(MainCommand::PageHelp, this, [this] { HelpBtnClick(); });
    BindReportCommands(binder, *this);
    binder.bind(MainCommand::SendStoreLink, this, [this] { SendStoreLinkClick(); });
    binder.bind(MainCommand::CopyProduct, this, [this] { CopyProductClick(); });
    // Results of kind 'R' get no list view choice, so the panel is asked for with false and the
    // view box is not connected to the list.
    const bool listViews = rec().ResultKind != 'R';
    QComboBox *viewBox = binder.showListViewPanel(listViews);
    // The connection is made after SetListView and showListViewPanel, so index changes those calls
    // cause do not come back through it as a user's choice. It is handed to the binder, which
    // otherwise would not know of it, since it is not made with bind.
    if (list && viewBox && listViews)
        binder.keep(connect(viewBox, &QComboBox::currentIndexChanged, list,
                            &TfrmPrdLst::ListTypeLClick));
}

// Opening and showing ------------------------------------------------------------------------

bool TfrmPrdDtl::OpenProduct(const ListedProduct &product, QWidget *backForm, bool setTabCaption)
{
    {
        // The scope ends the wait cursor before ShowProduct, which may put up a message box and
        // sets its own cursor once the record has arrived.
        BusyCursor wait;
        BackForm = backForm;
        ResetProductControls(*this);
        resetPictures();
    }
    // ShowProduct can outlast the window, because events are handled while it waits. If the
    // pointer has become null, no member may be touched any more, not even to set the caption.
    const QPointer<TfrmPrdDtl> self(this);
    const bool shown = ShowProduct(product, true, false);
    if (!self)
        return false;
    if (setTabCaption && shown) {
        // A single ampersand in a Qt tab caption marks a shortcut letter instead of being
        // displayed, so a product name such as "Salt & Pepper" has to be escaped first.
        SetTabCaption(EscapeAmpersands(ProductTabCaption(ProductRecord(rec().ProductText))));
    }
    return shown;
}

bool TfrmPrdDtl::ShowProduct(bool resetTabs, bool refetchSupplier)
{
    return ShowProduct(ListedProductAt(rec(), rec().CurrentResult), resetTabs, refetchSupplier);
}

// Selects the position, fetches the records, then redraws in a fixed order: navigation, product
// texts and prices, pictures, supplier tabs, ad. All drawing comes after a successful fetch, which
// is why a failed one leaves the earlier product on show. The later steps read ProductText and
// SupplierText from the session, not from the product argument.
bool TfrmPrdDtl::ShowProduct(const ListedProduct &product, bool resetTabs, bool refetchSupplier)
{
    if (!SelectListedProduct(rec(), product) || Fetching)
        return false;
    const QPointer<TfrmPrdDtl> self(this);
    // Ticks and clicks that arrive while the requests wait find the window busy.
    const QScopedValueRollback<bool> busy(Fetching, true);
    const ProductFetch fetch = FetchListedProduct(CM, rec(), product, refetchSupplier, this);
    // Only a product that is gone is announced here. Every other result except Fetched ends
    // without a message from this method.
    if (fetch == ProductFetch::Gone) {
        ShowWarningBox(QStringLiteral("Product No Longer Available"),
                       QStringLiteral("I'm sorry.  This product is no longer available in the "
                                      "system.  This supplier's catalog might have been "
                                      "updated."));
        return false;
    }
    if (fetch != ProductFetch::Fetched)
        return false;

    // Set only now, so that the message box above does not appear under a wait cursor.
    const BusyCursor wait;
    UpdateNavigation();
    if (resetTabs)
        PageControl1->setCurrentWidget(MainTab);

    // The flag has to enclose the whole fill and be cleared before the pictures are fetched; left
    // set, it would make PrefProdBoxClick ignore the user's clicks.
    Filling = true;
    fillProduct();
    Filling = false;

    showPictures();
    // Fetching pictures and loading supplier pages can let events in, so the window is checked
    // after each before another member is used.
    if (!self)
        return false;
    showSupplierTabs(resetTabs);
    if (!self)
        return false;

    // The ID is kept in a member because AdPicClick needs it later. A value above 0 loads the
    // picture; with 0 or less the control is hidden, so the previous product's ad does not stay on
    // show.
    AdPictureId = ProductRecord(rec().ProductText).adPictureId();
    if (AdPictureId > 0)
        LoadCachedPicture(AdPictureId, AdPic, true);
    else
        AdPic->hide();
    return !self.isNull();
}

// Writes every text of the product from the session's records and sends nothing. ShowProduct calls
// it with Filling set, and any other caller would have to do the same to keep the change handlers
// quiet.
void TfrmPrdDtl::fillProduct()
{
    SessionRec &r = rec();
    const ProductRecord product(r.ProductText);
    const ProductDetailTexts t = BuildProductDetailTexts(product, SupplierRecord(r.SupplierText));
    setWindowTitle(t.windowTitle);
    FillProductTab(*this, t);
    Num->setText(QString::number(r.CurrentResult));
    Total->setText(blank(QString::number(r.ShownCount)));
    SpecsBtn->setEnabled(ProductSpecialsEnabled(product, r.ResultKind));
    // The list may have no entry at this position, in which case the pointer is null and the box
    // is shown unticked.
    const ProductListEntry *entry = ListEntryAt(r, r.CurrentResult);
    TagForPrint->setChecked(entry && entry->Tagged);

    FillPriceGrid(*this, BuildProductPriceGrid(r.ProductText, r.SupplierText, r.Criteria.Quantity,
                                               IsSubtype7(), Settings.AdjustExtraCharges));
    // The texts are built a second time with an empty supplier record, so the additional page is
    // filled without the supplier's data that the texts for the Product page take in.
    FillAdditionalTab(*this, BuildProductDetailTexts(product, SupplierRecord()));
}

// Product steps and supplier steps share the same two flags. If next is true and previous is
// false, NextBtn and NextSuppBtn are on, PrevBtn and PrevSuppBtn are off, and without a running
// show GoBtn is on and GoRevBtn off.
void TfrmPrdDtl::UpdateNavigation()
{
    const DetailSteps steps = DetailStepsAt(rec().CurrentResult, rec().ShownCount);
    NextBtn->setEnabled(steps.next);
    NextSuppBtn->setEnabled(steps.next);
    PrevBtn->setEnabled(steps.previous);
    PrevSuppBtn->setEnabled(steps.previous);
    // During a slide show both Go buttons must stay off. Each step of the show passes through
    // here, and without this test the first one would turn them on again.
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
    // The page is chosen before ShowLoadedSupplier, which works on the page that is then current.
    // Choosing it afterwards would first load the page left from the previous product.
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
    // Enabling is not the mirror of disabling: these buttons return to what the product, the
    // settings and the position allow. At the last product, for example, NextBtn stays off. While
    // PrevBtn and NextBtn are disabled, the slide show's canStep is false as well.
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

void TfrmPrdDtl::moveTo(std::optional<int> position)
{
    // Only an empty optional counts as no position. A plain number always arrives as a value, so
    // PrevBtnClick at position 1 would pass 0; callers rely on UpdateNavigation having disabled
    // the button there.
    if (!position || Fetching)
        return;
    // Must be written before the call, since the two-argument ShowProduct looks up the product at
    // CurrentResult.
    rec().CurrentResult = *position;
    ShowProduct(false, false);
}

void TfrmPrdDtl::PrevBtnClick()
{
    moveTo(rec().CurrentResult - 1);
}

void TfrmPrdDtl::NextBtnClick()
{
    moveTo(rec().CurrentResult + 1);
}

void TfrmPrdDtl::PrevSuppBtnClick()
{
    // The result is an optional, so when there is no supplier to move to in that direction, moveTo
    // simply does nothing.
    moveTo(PositionPastSupplier(rec(), -1));
}

void TfrmPrdDtl::NextSuppBtnClick()
{
    moveTo(PositionPastSupplier(rec(), 1));
}

void TfrmPrdDtl::NumEnter()
{
    // Tested here as well as in moveTo, so that Enter pressed during a fetch does not bring up the
    // message about an invalid number.
    if (Fetching)
        return;
    // The same count limits the parsing and appears in the message. With 57 products shown,
    // rejected text gives "between 1 and 57".
    const int count = rec().ShownCount;
    if (const std::optional<int> position = ParseProductPosition(Num->text(), count)) {
        moveTo(position);
        return;
    }
    ShowInfoBox(QStringLiteral("Invalid Selection"),
                QStringLiteral("Please enter a number between 1 and ") + QString::number(count)
                    + QStringLiteral(" to move to that product."));
}

// Net prices ---------------------------------------------------------------------------------

void TfrmPrdDtl::setNetsShown(bool shown)
{
    // Changes the display only and stores no setting. The caption names what the next click will
    // do, so it reads "Hide" while the rows are shown. m_netsShown also decides whether the report
    // includes the nets.
    m_netsShown = shown;
    NetsBtn->setText(shown ? QStringLiteral("Hide &Nets/Prf.") : QStringLiteral("Show &Nets/Prf."));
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
    // The change can be refused. The rows, the caption and m_netsShown then stay as they were,
    // still in step with each other.
    if (SetNetRowsShown(show))
        setNetsShown(show);
}

// Slide show ---------------------------------------------------------------------------------

bool TfrmPrdDtl::slideShowRunning() const
{
    return SlideShow->isRunning();
}

void TfrmPrdDtl::showSlideShowRunning(bool running)
{
    GoBtn->setEnabled(!running);
    GoRevBtn->setEnabled(!running);
    StopBtn->setEnabled(running);
    for (QWidget *w : std::initializer_list<QWidget *> { AutoGoRate, AutoLabel1, AutoLabel2 })
        w->setVisible(running);
}

void TfrmPrdDtl::GoBtnClick(int direction)
{
    SlideShow->start(direction);
}

void TfrmPrdDtl::StopBtnClick()
{
    SlideShow->stop();
}

void TfrmPrdDtl::AutoGoTimerTimer()
{
    SlideShow->tick();
}

void TfrmPrdDtl::AutoGoRateChange(int position)
{
    SlideShow->setRate(position);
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
    // The save waits for the server, so the slide show is stopped first; a tick could otherwise
    // move on to another product while this one's mark is being saved.
    FormMouseDown();
    // The box has already changed when clicked arrives, so this is the new value the user wants
    // and its opposite is the old one.
    const bool preferred = PrefProdBox->isChecked();
    switch (SaveProductPreferred(CM, rec().ProductText, preferred, this)) {
    case PreferredSave::Saved:
        // The mark's picture is set from the record after the save, not from the box, so it shows
        // what the record now holds.
        PrefProdPic->setVisible(ProductRecord(rec().ProductText).isPreferred());
        break;
    case PreferredSave::NoConnection:
        ShowInfoBox(QStringLiteral("Could not save change"),
                    QStringLiteral("Your change could not be saved because a connection could "
                                   "not be made."));
        break;
    case PreferredSave::Refused: {
        // The server kept the old mark: so do the box, the record and the report.
        const QSignalBlocker block(PrefProdBox);
        // A user who ticks the box makes preferred true, and a refusal puts it back to false. The
        // signals are blocked so that setting it back is not taken for another change.
        PrefProdBox->setChecked(!preferred);
        ShowInfoBox(QStringLiteral("Could not save change"),
                    QStringLiteral("Your change could not be saved because the server did not "
                                   "accept it."));
        break;
    }
    // Nothing of the window is touched in this case, because it may no longer exist after the
    // wait.
    case PreferredSave::Abandoned:
        break;
    }
}

// Leaving ------------------------------------------------------------------------------------

bool TfrmPrdDtl::FormKeyDown(const QKeyEvent &key)
{
    // Alt is tested as one bit among the modifiers, so Left with Alt and a further modifier also
    // counts. Escape is accepted with any modifier.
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
    // close() only asks: it leads to closeEvent, then FormCloseQuery, and FormClose if that
    // agrees. An edit in progress stops the chain before it starts.
    if (!CheckEditInProgress())
        close();
}

bool TfrmPrdDtl::FormCloseQuery()
{
    // The window always fills the tab's area, so it acts as the maximised window does.
    StopBtnClick();
    Closing = true;
    // False here means that the window is not left, and closeEvent then skips FormClose.
    return storePersonalId();
}

void TfrmPrdDtl::FormClose()
{
    // The large picture is a window of its own and is closed before the screen goes back to the
    // opener; otherwise it would stay open over the list.
    if (frmBigQPic)
        frmBigQPic->close();
    SupplierPages->closeMedia();
    ReturnToBackForm(rec(), BackForm);
}

void TfrmPrdDtl::closeEvent(QCloseEvent *event)
{
    // The window stays the tab's detail window: closing never hides or frees it.
    event->ignore();
    // The event is refused either way, so this result alone decides whether the screen goes back
    // to BackForm.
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
    // The supplier tabs get the wheel first. When they do not use it, the default handling lets
    // the event travel on to the parent.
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

// Sees the events of the watched controls before they do. Returning true keeps an event from its
// control, which happens only for keys in Num; mouse events start their action and still go on to
// the control.
bool TfrmPrdDtl::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == Num && type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Jump and Drop are both swallowed, so neither reaches the edit as typing. Pass lets the
        // key through to change the text as usual.
        switch (PositionBoxKey(key->key(), key->modifiers(), key->text())) {
        case PositionKey::Jump:
            NumEnter();
            return true;
        case PositionKey::Drop:
            return true;
        case PositionKey::Pass:
            return QWidget::eventFilter(watched, event);
        }
    }
    if (type == QEvent::MouseButtonPress) {
        // TagForPrint has its own handler on the press, and that handler stops the slide show
        // itself, so FormMouseDown is not needed for it.
        if (watched == TagForPrint)
            TagForPrintMouseDown();
        else
            FormMouseDown();
    }
    if (type == QEvent::MouseButtonRelease) {
        // These act on release, as a click does. PicBtn and HiDefPicLink are tested for being
        // enabled because a filter receives mouse events even for a disabled widget, before the
        // widget discards them.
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

// Actions ------------------------------------------------------------------------------------

ProductActionContext TfrmPrdDtl::actionContext()
{
    return { m_slot, this };
}

void TfrmPrdDtl::PicBtnClick()
{
    // The slide show is stopped before the action, here and in the handlers below that do the
    // same, because the action works on the tab's current product and a tick could change it
    // meanwhile.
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

ProductReportInput TfrmPrdDtl::reportInput() const
{
    // The pictures are left unset here. drawReport adds them for the report, while
    // CopyProductClick passes a function that supplies one.
    return { .product = rec().ProductText,
             .supplier = rec().SupplierText,
             .exclusions = Settings.PrintDtlOps,
             .subtype7 = IsSubtype7(),
             .showsNets = m_netsShown };
}

void TfrmPrdDtl::drawReport(report::ReportCanvas &canvas)
{
    if (!dmPrint)
        return;
    ProductReportInput input = reportInput();
    // The large picture is preferred and the thumbnail is used only when there is none. If neither
    // is available, the picture stays null and the report is drawn without it.
    input.picture = LargeProductPicture(m_slot);
    if (input.picture.isNull() && Pictures->IsPictureShown())
        input.picture = Pictures->Thumbnail();
    // Visibility is asked relative to this window, so the logo is not lost merely because the
    // window itself is off the screen. The logo is taken as an image of the control as displayed.
    if (VerifiedLogo->isVisibleTo(this))
        input.verifiedLogo = VerifiedLogo->grab().toImage();
    DrawProductDetailReport(*dmPrint, canvas, input);
}

void TfrmPrdDtl::productReport(char mode, int sendFormat)
{
    StopBtnClick();
    const QPointer<TfrmPrdDtl> alive(this);
    // The options dialog is a hook that may be unset, and the report then runs without asking. A
    // false answer from it cancels the report.
    if (const auto &options = productDetailHooks().reportOptions; options && !options(this, mode))
        return;
    // The dialog may have run for a while, so both the window and the print module are checked
    // before either is used.
    if (!alive || !dmPrint)
        return;
    // The drawing function holds the guarded pointer instead of this, so a call that comes after
    // the window is gone draws nothing.
    RunProductReport(*dmPrint, mode, sendFormat, [alive](report::ReportCanvas &canvas) {
        if (alive)
            alive->drawReport(canvas);
    });
}

bool TfrmPrdDtl::productPageShown() const
{
    QWidget *page = PageControl1->currentWidget();
    return page == MainTab || page == AdvOfficePager12;
}

void TfrmPrdDtl::PrintRptClick()
{
    reportCommand('P', 0);
}

void TfrmPrdDtl::SendRptClick(int format)
{
    reportCommand('S', format);
}

void TfrmPrdDtl::ExportRptClick()
{
    reportCommand('E', 0);
}

void TfrmPrdDtl::reportCommand(char mode, int sendFormat)
{
    // The current page decides whose report is made. SendRptClick(1) leads to productReport('S',
    // 1) on a product page and to SendReport with format 1 on a supplier page. The format matters
    // only for 'S'; printing and exporting pass 0.
    if (productPageShown()) {
        productReport(mode, sendFormat);
        return;
    }
    if (!dmPrint)
        return;
    // Needed on this branch only, since productReport stops the slide show itself.
    StopBtnClick();
    if (mode == 'P')
        SupplierPages->PrintReport(*dmPrint);
    else if (mode == 'S')
        SupplierPages->SendReport(*dmPrint, sendFormat);
    else
        SupplierPages->ExportReport(*dmPrint);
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
    // With no widget in focus the cast gives null and the test fails, so the copy goes on to the
    // product. Text selected in an edit wins over the product, and the options dialog is then not
    // shown.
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
    // Works like the report's hook: unset means copying without asking, false means leaving the
    // clipboard as it is.
    if (const auto &options = productDetailHooks().copyOptions; options && !options(this))
        return;
    if (!alive)
        return;
    // The clipboard takes ownership of the data, so it is not deleted here. The picture function
    // captures the slot by value and not the window, so it does not depend on the window still
    // existing.
    QGuiApplication::clipboard()->setMimeData(
        ProductClipboardData(reportInput(), Settings.ProductClipOptions,
                             [slot = m_slot] { return LargeProductPicture(slot); }));
}
