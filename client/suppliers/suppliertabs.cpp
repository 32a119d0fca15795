// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliertabs.h"

#include "client/base/accounttype.h"
#include "client/base/featurepassword.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/catalog/supplierdisplay.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/persidutils.h"
#include "client/services/shellhelpers.h"
#include "client/session/displayhelpers.h"
#include "client/session/maincommandbinder.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmratehist.h"
#include "client/suppliers/frmrepinfo.h"
#include "client/suppliers/frmsupprate.h"
#include "client/suppliers/frmtradeshow.h"
#include "client/suppliers/suppinfoutils.h"
#include "client/suppliers/supplierartworktab.h"
#include "client/suppliers/suppliercatalogtab.h"
#include "client/suppliers/suppliergeneralinfotab.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/suppliers/suppliermediatab.h"
#include "client/suppliers/supplierordertabs.h"
#include "client/suppliers/supplierpersonaltabs.h"
#include "client/suppliers/supplierpolicytab.h"
#include "client/suppliers/supplierrating.h"
#include "client/suppliers/suppliershowlist.h"
#include "common/protocol/supplierpolicyrecord.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace F = SupplierField;

namespace {

// Sets both roles because line edits draw their text with Text and labels with WindowText. Working
// on a copy of the widget's palette keeps its other colours.
void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    w->setPalette(palette);
}

// The space sets the text off from the field's edge. An empty value becomes a single space, so
// code that reads a field back has to trim it before testing or using it.
QString blank(const QString &text)
{
    return QLatin1Char(' ') + text;
}

// " city, state  zip" and the country unless it is "US"; empty without city and state.
QString cityLine(const SupplierRecord &r, int city, int state, int zip, int country)
{
    // The zip and country alone are not enough for a line: with city and state both empty the
    // result is empty, whatever they hold. With city "Troy", state "NY" and zip "12180" the line
    // begins " Troy, NY  12180".
    if (r.text(city).isEmpty() && r.text(state).isEmpty())
        return {};
    return blank(r.text(city)) + QStringLiteral(", ") + r.text(state) + QStringLiteral("  ")
        + r.text(zip) + CountrySuffix(r.text(country));
}

constexpr QRgb kNewBadgeColour = qRgb(0x7B, 0x76, 0x78);

// A link label's text, written as the My Supplier Info pages write theirs.
QString linkText(const QString &text)
{
    return QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>");
}

} // namespace

// The window owns this object as its QObject parent. The order of the steps matters: build makes
// the pages and fields, placeTabs fills the pages with the tab widgets, applyVariant changes some
// of those widgets, and connectControls comes last, so the setup itself runs none of the handlers.
SupplierTabs::SupplierTabs(int slot, Variant variant, QTabWidget *pager, QWidget *window,
                           SupplierTabsHost host)
    : QObject(window)
    , m_slot(slot)
    , m_variant(variant)
    , m_pager(pager)
    , m_window(window)
    , m_host(std::move(host))
{
    build(pager, variant == Variant::ProductDetail);
    NewSupp->setStyleSheet(NewSupp->styleSheet()
                           + QStringLiteral("background: %1;").arg(QColor(kNewBadgeColour).name()));
    placeTabs();
    applyVariant();
    connectControls();
}

SupplierTabs::~SupplierTabs() = default;

// Needs the widgets made by placeTabs. The supplier window keeps the texts and buttons as they
// were built; only the product detail is changed here.
void SupplierTabs::applyVariant()
{
    if (m_variant != Variant::ProductDetail)
        return;
    // The product detail lists no products of a catalog page: a double click opens the page.
    m_catalog->ListProdsBtn->hide();
    m_artwork->Label177->setText(QStringLiteral(
        "For artwork questions, click the Supplier Contacts tab for art contact information."));
    m_personal->SetProdPrefLink->setText(
        linkText(QStringLiteral("\u00bb Set all of this supplier's products as preferred")));
    m_personal->Label85->setText(
        linkText(QStringLiteral("\u00bb Set all of this supplier's products as not preferred")));
    m_personal->Label85->setObjectName(QStringLiteral("Label158"));
    // The form binds the double click of the links before any supplier is shown.
    for (QLineEdit *e : emailFields())
        m_linkMode[e] = 2;
    m_linkMode[Web] = 2;
}

// Buttons, lists and page changes use signals; links, pictures and the keys of fields go through
// eventFilter. A widget given a new branch in eventFilter must also get the filter installed here,
// or its events never arrive there.
void SupplierTabs::connectControls()
{
    connect(TalkNowBtn, &QPushButton::clicked, this, &SupplierTabs::TalkNowBtnClick);
    connect(RepList, &QTreeWidget::itemDoubleClicked, this, &SupplierTabs::RepListDblClick);
    connect(m_pager, &QTabWidget::currentChanged, this, &SupplierTabs::PageControl1Change);
    connect(PageControl2, &QTabWidget::currentChanged, this, &SupplierTabs::PageControl2Change);
    connect(PersID, &QLineEdit::editingFinished, this, &SupplierTabs::PersIDExit);

    for (QWidget *w : readOnlyFields())
        w->installEventFilter(this);
    // PersID's keys are its own whether or not its field explains updates.
    PersID->installEventFilter(this);
    // A field may be in several of these lists. Installing the same filter again does not make Qt
    // call it twice for one event.
    for (QLineEdit *e : emailFields())
        e->installEventFilter(this);
    Web->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *> {
             MapClick, RateBtn, ChartLink, RatingBar, CompositeRating, TrendLevelPic, TrendDownPic,
             TrendUpPic, PersContactPic, PersNotePic })
        w->installEventFilter(this);
}

// Builds a new record from the slot's session text on each call, so it follows whatever supplier
// the session holds at that moment. Methods that read several fields, or that need the same
// supplier after a dialog, keep a local copy.
SupplierRecord SupplierTabs::record() const
{
    return SupplierRecord(Sessions[m_slot].SupplierText);
}

// When the session cannot provide the supplier, this returns false and the tabs go on showing what
// they had.
bool SupplierTabs::LoadSupplier(int supplierId, bool force)
{
    if (!EnsureSessionSupplier(Sessions[m_slot], supplierId, force))
        return false;
    ShowLoadedSupplier();
    return true;
}

// Shows what the session already holds, without asking for the supplier again. The policies are
// blanked after the fields, so those of the previous supplier do not stay on screen until the new
// ones are fetched.
void SupplierTabs::ShowLoadedSupplier()
{
    DisplaySupplier();
    DisplayPolicies({});
    // The pager sends no signal when the page stays the same, so the page change is replayed by
    // hand; it loads the policies, catalog index or media for the new supplier if such a page is
    // open.
    PageControl1Change(m_pager->currentIndex());
    // An order page left open would still list the previous supplier's orders.
    if (m_pager->currentWidget() == PersTab && !FEditing)
        onOrderPageShown(PageControl2->currentWidget());
}

// Ends an edit without saving it. If FEditing stayed set, the page handlers would keep forcing the
// user back to the personal tab while another supplier is shown. The personal ID can be typed only
// when the setting allows it.
void SupplierTabs::resetForNewSupplier()
{
    PersID->setReadOnly(!Settings.PersIDEnterFromDetail);
    leavePersonalEditMode();
}

// The main pager's signal is blocked so that this switch loads nothing by itself. The inner pager
// may signal, but its handler has nothing to load for PersInfoTab.
void SupplierTabs::showFirstPages()
{
    const QSignalBlocker block(m_pager);
    m_pager->setCurrentWidget(BasicTab);
    PageControl2->setCurrentWidget(PersInfoTab);
}

// Fills the fields from one copy of the session's record and fetches nothing itself, which is why
// cancelling an edit can use it to drop typed values. Policies, catalog index and media are not
// filled here; they wait until their page is shown.
void SupplierTabs::DisplaySupplier()
{
    const SupplierRecord r = record();
    auto t = [&r](int field) { return r.text(field); };
    const QString number = t(F::Number);

    if (m_host.showTitle)
        m_host.showTitle(r);

    Supplier->setText(blank(t(F::CompanyName)));
    Line->setText(blank(t(F::LineName)));
    ID->setText(blank(number));
    PPAI->setText(blank(t(F::PpaiNumber)));
    UPIC->setText(blank(t(F::Upic)));
    PPAC->setText(blank(t(F::PppcNumber)));
    PersID->setText(blank(PersonalIdForSupplier(number)));
    Maddr1->setText(blank(t(F::MailStreet)));
    Maddr2->setText(cityLine(r, F::MailCity, F::MailState, F::MailZip, F::MailCountry));
    Saddr1->setText(blank(t(F::ShipStreet)));
    Saddr2->setText(cityLine(r, F::ShipCity, F::ShipState, F::ShipZip, F::ShipCountry));
    EMail->setText(blank(t(F::Email).toLower()));
    // Lower case is for display only; WebClick opens the address as the record has it.
    Web->setText(blank(t(F::Web).toLower()));
    Tel->setText(blank(t(F::Phone)));
    Tel800->setText(blank(t(F::TollFreePhone)));
    Fax->setText(blank(t(F::Fax)));
    Fax800->setText(blank(t(F::TollFreeFax)));
    PTimeLo->setText(blank(t(F::ProductionTimeLow)));
    PTimeHi->setText(blank(t(F::ProductionTimeHigh)));
    // Only 'Y' and 'S' are told apart; any other letter, or none, shows as "No".
    const char rush = r.letter(F::RushService);
    Rush->setText(rush == 'Y'       ? QStringLiteral(" Yes")
                      : rush == 'S' ? QStringLiteral(" Selected Items")
                                    : QStringLiteral(" No"));
    // Any letter but 'F' and 'R' counts as open. The hint is set in each branch, so the one of the
    // previous supplier never remains. A remark is added to the text: 'R' with "West only" gives "
    // Restricted - West only".
    const char policy = r.letter(F::SalesPolicy);
    QString policyText;
    if (policy == 'F') {
        policyText = QStringLiteral(" Franchised");
        Policy->setToolTip(QStringLiteral(
            "This supplier only sells to distributors who operate franchises of the supplier."));
    } else if (policy == 'R') {
        policyText = QStringLiteral(" Restricted");
        Policy->setToolTip(QStringLiteral("This supplier only sells to a limited number of "
                                          "selected distributors.  Call them for more info."));
    } else {
        policyText = QStringLiteral(" Open");
        Policy->setToolTip(QStringLiteral(
            "This supplier sells to all legitimate promotional products distributors."));
    }
    if (!t(F::SalesPolicyRemark).isEmpty())
        policyText += QStringLiteral(" - ") + t(F::SalesPolicyRemark);
    Policy->setText(policyText);
    CCards->setText(blank(t(F::CreditCards)));
    BizHrs->setText(blank(t(F::OpensAt)) + QStringLiteral(" - ") + t(F::ClosesAt));
    TimeZone->setText(blank(t(F::TimeZone)));
    // The flag for no products is tested first and wins over a current catalog. "None" therefore
    // means that there are no products, while " N/A" means that there is no current catalog.
    if (r.flag(F::NoProducts)) {
        CatYear->setText(QStringLiteral("None"));
        CatExp->clear();
        CatCurrency->clear();
    } else if (r.HasCurrentCatalog()) {
        CatYear->setText(blank(t(F::CatalogYearText)));
        CatExp->setText(blank(t(F::CatalogExpiry)));
        CatCurrency->setText(blank(t(F::CatalogCurrency)));
        MarkExpiredDate(CatExp, t(F::CatalogExpiry));
    } else {
        for (QLineEdit *e : { CatYear, CatExp, CatCurrency })
            e->setText(QStringLiteral(" N/A"));
        // The field keeps its colour between suppliers, so " N/A" is set back to black in case the
        // date shown before was marked.
        setTextColour(CatExp, Qt::black);
    }
    AvgSales->setText(blank(t(F::AnnualSales)));
    NumEmpl->setText(blank(t(F::Employees)));
    Union->setText(r.letter(F::UnionShop) == 'Y' ? QStringLiteral(" Yes") : QStringLiteral(" No"));
    YearEst->setText(blank(t(F::YearEstablished)));
    MinorityOwned->setText(r.flag(F::MinorityOwned) ? QStringLiteral(" Yes")
                                                    : QStringLiteral(" No"));
    Note->setPlainText(t(F::DirectoryNote));
    NotePic->setVisible(!t(F::DirectoryNote).isEmpty());

    showRatings(r);
    showIcons(r);
    showContacts(r);

    // Has to follow the lines that set the texts, showContacts included, because the link
    // functions decide by the field's current text whether it is a link.
    for (QLineEdit *e : emailFields())
        SetEmailLink(e);
    SetWebLink(Web);

    FRightPersonal = r.flag(F::MayEditPersonal);
    FRightGroups = r.flag(F::MayEditGroups);
    FRightCatalogPricing = r.flag(F::MayEditCatalogPricing);
    FRightNetPricing = r.flag(F::MayEditNetPricing);
    // The order pages are only reset here; onOrderPageShown loads them when one of them is shown.
    m_orderTrack->reset();
    m_requestHist->reset();
    m_generalInfo->showRecord(r);
    m_artwork->showRecord(r);
    m_shows->FillShowList(r);
    m_personal->showRecord(r);
    // The product detail shows the group on its product page too.
    if (m_host.productPrefGroupIcon)
        FillPrefGroupCombo(r.integer(F::MyPrefGroup), m_host.productPrefGroupIcon,
                           m_personal->PrefGroup);
}

// Averages need both the right to be rated and at least two reports. The rating link depends on
// that right alone, so a supplier with one report shows the message and still offers the link.
void SupplierTabs::showRatings(const SupplierRecord &r)
{
    if (r.integer(F::RatingReports) > 1 && r.flag(F::CanBeRated)) {
        const struct
        {
            QLabel *value, *count;
            int field;
        } rows[] = {
            { RateProdQual, RateProdQualCnt, F::ProductQualityGrade },
            { RateDelivery, RateDeliveryCnt, F::DeliveryGrade },
            { RateCustServ, RateCustServCnt, F::CustomerServiceGrade },
            { RateDecQuality, RateDecQualityCnt, F::DecorationGrade },
            { RateProblemRes, RateProblemResCnt, F::ProblemResolutionGrade },
        };
        // The number of votes is read from the field right after the grade, so each grade in
        // SupplierField must be followed directly by its count.
        for (const auto &row : rows)
            ShowRatingLabels(row.value, row.count, r.text(row.field), r.integer(row.field + 1));
        const QString composite = r.text(F::CompositeGrade);
        CompositeRating->setText(composite);
        // The position is a percentage of the bar's width, counted from its left edge. With the
        // bar at x 20, a width of 200 and a position of 50, the pointer moves to 20 + 100 = 120.
        // Its height stays as laid out.
        const int left
            = RatingBar->x() + int(RatingBar->width() * GradeToBarPosition(composite) * 0.01);
        RatingBarPointer->move(left, RatingBarPointer->y());
        // At most one of the three pictures shows; any other letter hides them all.
        const char trend = r.letter(F::RatingTrend);
        TrendUpPic->setVisible(trend == 'U');
        TrendDownPic->setVisible(trend == 'D');
        TrendLevelPic->setVisible(trend == 'N');
        NumRates->setText(blank(r.text(F::RatingReports)));
        RatingsPanel->setVisible(true);
        ChartLink->setVisible(true);
        NoRatingsMsg->setVisible(false);
    } else {
        RatingsPanel->setVisible(false);
        ChartLink->setVisible(false);
        NoRatingsMsg->setVisible(true);
        // A text sent with the record takes the place of the standard message.
        const QString few = r.text(F::FewRatingsText);
        NoRatingsMsg->setText(
            !few.isEmpty() ? few
                           : QStringLiteral("Average ratings will be displayed here after the "
                                            "supplier has received at least 2 reports.  Click "
                                            "below for more information."));
    }
    RateBtn->setVisible(r.flag(F::CanBeRated));
    if (r.flag(F::CanBeRated)) {
        const int own = r.integer(F::OwnRating);
        if (own == 1)
            RateBtn->setText(QStringLiteral("» Click here to review your rating"));
        else if (own == 2)
            RateBtn->setText(QStringLiteral("» Your rating is outdated!  Click here to update."));
        else
            RateBtn->setText(QStringLiteral("» Click here to rate this supplier now"));
        // The style is set for each supplier, so the red of an outdated rating (2) does not carry
        // over to the next one.
        RateBtn->setStyleSheet(own == 2 ? QStringLiteral("color: red;")
                                        : QStringLiteral("color: navy;"));
    }
}

// UpdatePic is touched only in the supplier window; in the product detail it keeps the visibility
// it was built with.
void SupplierTabs::showIcons(const SupplierRecord &r)
{
    SubIcon->setVisible(r.flag(F::SubscribingMember) && IsSubtype0Or9());
    PersContactPic->setVisible(!r.text(F::MyContact).isEmpty());
    PersNotePic->setVisible(!r.text(F::MyNote).isEmpty());
    if (m_variant == Variant::SupplierWindow)
        UpdatePic->setVisible(r.flag(F::BeingUpdated));
    NewSupp->setVisible(r.flag(F::NewSupplier));
    TalkNowActive->setVisible(r.flag(F::TalkNow));
    ShowPrefGroupIcon(PrefGroupIcon, r.integer(F::MyPrefGroup), true);
}

// Each row of the table ties three fields on screen to four record fields, in the order name,
// e-mail, phone, extension. A new contact needs a row here, and its e-mail field must also be
// among emailFields() to work as a link.
void SupplierTabs::showContacts(const SupplierRecord &r)
{
    const struct
    {
        QLineEdit *name, *email, *tel;
        int nameField, emailField, phoneField, extensionField;
    } contacts[] = {
        { Principal, PrincipalEml, PrincipalTel, F::Owner, F::OwnerEmail, F::OwnerPhone,
          F::OwnerExtension },
        { PPContact, PPContactEml, PPContactTel, F::Contact, F::ContactEmail, F::ContactPhone,
          F::ContactExtension },
        { SalesMgr, SalesMgrEml, SalesMgrTel, F::SalesManager, F::SalesManagerEmail,
          F::SalesManagerPhone, F::SalesManagerExtension },
        { CSMgr, CSMgrEml, CSMgrTel, F::ServiceManager, F::ServiceManagerEmail,
          F::ServiceManagerPhone, F::ServiceManagerExtension },
        { CredMgr, CredMgrEml, CredMgrTel, F::CreditManager, F::CreditManagerEmail,
          F::CreditManagerPhone, F::CreditManagerExtension },
        { ArtContact, ArtContactEml, ArtContactTel, F::ArtContact, F::ArtContactEmail,
          F::ArtContactPhone, F::ArtContactExtension },
    };
    for (const auto &c : contacts) {
        c.name->setText(blank(r.text(c.nameField)));
        c.email->setText(blank(r.text(c.emailField).toLower()));
        // The phone is put together from the undecoded values, and the whole record goes along
        // because a contact without a number falls back on the supplier's.
        c.tel->setText(blank(FormatContactPhone(r, r.raw(c.nameField), r.raw(c.phoneField),
                                                r.raw(c.extensionField))));
    }
    GenSalesEmail->setText(blank(r.text(F::SalesEmail)));
    GenOrdersEmail->setText(blank(r.text(F::OrdersEmail)));
    GenCustServEmail->setText(blank(r.text(F::ServiceEmail)));
    FillIdListView(r.raw(F::Representatives), RepList);
}

void SupplierTabs::DisplayPolicies(const QByteArray &policyText)
{
    m_policyTabs->DisplayPolicies(SupplierPolicyRecord(policyText));
}

// Creates the tab widgets, puts them on the pages made by build, and wires them to this object and
// the host. The widgets start without a parent and get one from the page's layout; m_personal is
// not placed itself, only its two pages are, so it is given the window.
void SupplierTabs::placeTabs()
{
    // The page must not have a layout yet: Qt does not replace an existing one.
    auto place = [](QWidget *page, QWidget *tab) {
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tab);
    };
    m_generalInfo = new SupplierGeneralInfoTab;
    m_artwork = new SupplierArtworkTab;
    m_catalog = new SupplierCatalogTab;
    m_media = new SupplierMediaTab;
    m_shows = new SupplierShowList;
    place(GenInfoTab, m_generalInfo);
    place(ArtTab, m_artwork);
    place(CatIndexTab, m_catalog);
    place(MultimediaTab, m_media);
    place(ShowListHolder, m_shows);
    m_orderTrack = new SupplierOrderTrackTab;
    m_requestHist = new SupplierRequestHistTab;
    place(OrderTrackTab, m_orderTrack);
    place(RequestHistTab, m_requestHist);
    m_personal = new SupplierPersonalTabs(m_window);
    m_personal->setPrefGroupIcon(PrefGroupIcon);
    place(PersInfoTab, m_personal->personalPage());
    place(PricingTab, m_personal->pricingPage());
    connect(m_personal, &SupplierPersonalTabs::editClicked, this, &SupplierTabs::EditPersBtnClick);
    connect(m_personal, &SupplierPersonalTabs::cancelClicked, this,
            &SupplierTabs::CancelPersBtnClick);
    connect(m_personal, &SupplierPersonalTabs::productsPreferenceChanged, this, [this] {
        if (m_host.afterPreferenceChange)
            m_host.afterPreferenceChange();
    });
    // Takes the general info and artwork tabs and the address of FPolicyRecord, so both tabs must
    // exist by now. reportInput reads the policies from that same record.
    m_policyTabs = std::make_unique<SupplierPolicyTabs>(&FPolicyRecord, m_generalInfo, m_artwork);

    m_catalog->setPictureTarget(m_slot, m_window);
    m_catalog->listProducts = m_host.listProducts;
    connect(m_generalInfo, &SupplierGeneralInfoTab::generalInfoPageRequested, this,
            [this] { OpenSupplierPagePicture(m_slot, m_window, record(), true, {}); });
    // Forced, because the session already holds this supplier and the visit marks are to come from
    // the server.
    connect(m_shows, &SupplierShowList::reloadRequested, this,
            [this](int supplierNumber) { LoadSupplier(supplierNumber, true); });
    connect(m_orderTrack, &SupplierOrderTrackTab::orderDetailRequested, this, [this](int orderId) {
        // The service is looked up at the click, so one installed after this window was made is
        // found. The pager goes to the basic tab only when the detail reports success.
        const auto &show = neighbourServices().showOrderTrackDetail;
        if (!show)
            ShowNotAvailableYet(QStringLiteral("The order tracking detail"));
        else if (show(orderId))
            m_pager->setCurrentWidget(BasicTab);
    });
    connect(m_shows, &SupplierShowList::showRequested, this, [](int showId) {
        if (!RunMainCommand(MainCommand::Tradeshows)) {
            ShowNotAvailableYet(QStringLiteral("The trade-show planner"));
            return;
        }
        // The command having run does not prove that there is a planner window, so the pointer is
        // tested as well.
        if (frmTradeshow)
            frmTradeshow->SelectShow(showId);
    });
}

namespace {

// Stores how the field reacts, for eventFilter to look up: 0 is no link, 1 a click, 2 a double
// click. The text is trimmed because an empty value is shown as one space, which must give 0.
// Colour, cursor and hint are set in both cases, so a field that was a link for the last supplier
// loses them when it is empty for this one.
void setLink(QLineEdit *field, QHash<QObject *, int> &modes, bool doubleClick,
             const QString &clickHint, const QString &doubleClickHint)
{
    if (field->text().trimmed().isEmpty()) {
        setTextColour(field, Qt::black);
        field->setCursor(Qt::ArrowCursor);
        modes[field] = 0;
        field->setToolTip(QString());
        return;
    }
    setTextColour(field, Qt::blue);
    field->setCursor(Qt::PointingHandCursor);
    modes[field] = doubleClick ? 2 : 1;
    field->setToolTip(doubleClick ? doubleClickHint : clickHint);
}

} // namespace

// Despite its name the setting does not turn the links off: it makes them need a double click,
// mode 2, in place of a single one. SetWebLink treats its own setting the same way.
void SupplierTabs::SetEmailLink(QLineEdit *field)
{
    setLink(field, m_linkMode, Settings.DisableEmailLinks, QStringLiteral("Click to send email"),
            QStringLiteral("Double-click to send email"));
}

void SupplierTabs::SetWebLink(QLineEdit *field)
{
    setLink(field, m_linkMode, Settings.DisableWebLinks,
            QStringLiteral("Click to go to this website"),
            QStringLiteral("Double-click to go to this website"));
}

// The cast only fits the pointer to the hash's key type; nothing is changed through it. A field
// never registered gives 0, the same as one that is no link.
int SupplierTabs::LinkMode(const QWidget *field) const
{
    return m_linkMode.value(const_cast<QWidget *>(field), 0);
}

void SupplierTabs::TalkNowBtnClick()
{
    if (const auto &hook = neighbourServices().talkToSupplier)
        hook(record().number());
    else
        ShowNotAvailableYet(QStringLiteral("Talk Now"));
}

// The record is copied before the dialog opens, so the reload afterwards is for the supplier that
// was rated, even if the session's text has changed in the meantime.
void SupplierTabs::RateBtnClick()
{
    if (!CM || !CM->EnsureConnected())
        return;
    const SupplierRecord r = record();
    ShowSupplierRating(r);
    // Whatever the user did, the averages and the rating link show the server's state.
    LoadSupplier(r.number(), true);
}

// Serves every widget that opensRatingChart accepts, not only the upward trend picture.
void SupplierTabs::TrendUpPicClick()
{
    ShowRatingHistory(record().number());
}

void SupplierTabs::RepListDblClick()
{
    ShowSelectedRepInfo(RepList);
}

void SupplierTabs::WebClick()
{
    OpenWebAddress(record().text(F::Web));
}

// Takes the address from the field that was clicked, so one handler serves all e-mail links; the
// trim removes the space put in front for display.
void SupplierTabs::EMailClick(QLineEdit *field)
{
    OpenMailTo(field->text().trimmed(), QString());
}

// The shipping street decides for both parts: when it is filled, the zip is the shipping one even
// if empty, so the two addresses are never mixed. Street "1 Main St", zip "12345" and company "X"
// give "1 Main St+12345+(X)" before encoding.
QString SupplierTabs::MapLink() const
{
    const SupplierRecord r = record();
    const bool ship = !r.text(F::ShipStreet).isEmpty();
    const QString street = r.text(ship ? F::ShipStreet : F::MailStreet);
    const QString zip = r.text(ship ? F::ShipZip : F::MailZip);
    const QString query
        = street + u'+' + zip + QStringLiteral("+(") + r.text(F::CompanyName) + u')';
    return QStringLiteral("https://www.google.com/maps?q=")
        + QString::fromLatin1(UrlEncode(query.toUtf8()));
}

void SupplierTabs::MapClickClick()
{
    OpenUrl(MapLink(), false);
}

// True means that the key may reach the field. eventFilter returns the opposite, as there true
// stops the event.
bool SupplierTabs::PersIDKeyPress()
{
    if (Settings.PersIDEnterFromDetail)
        return true;
    ShowInfoBox(QStringLiteral("How to configure personal IDs"),
                QStringLiteral("To add or change personal IDs, choose Tools | Personal IDs."));
    return false;
}

// Runs when editing of the field ends, by Enter or by leaving it. If the ID is not saved, the
// field gets back the one that was kept, and the focus, so the user can try again. A read-only
// field has nothing to save.
void SupplierTabs::PersIDExit()
{
    if (PersID->isReadOnly())
        return;
    QString kept;
    if (!SaveSupplierPersonalId(record().text(F::Number), PersID->text(), &kept)) {
        PersID->setText(blank(kept));
        PersID->setFocus();
    }
}

void SupplierTabs::SupplierKeyPress()
{
    ShowInfoBox(QStringLiteral("How to update supplier information"),
                QStringLiteral("If you would like to update supplier information, please click "
                               "the \"Send Update\" button to send a message to our supplier "
                               "information team.  We'll post the update for you right away.  "
                               "You can also add your own information under the My Supplier "
                               "Info tab."));
}

// A host that shows the personal tab in its own way goes first; otherwise the pager here is
// switched.
void SupplierTabs::PersContactPicClick()
{
    if (m_host.showPersonalTab)
        m_host.showPersonalTab();
    else
        m_pager->setCurrentWidget(PersTab);
}

// Called by the pager's signal and directly by ShowLoadedSupplier. During an edit any page but the
// personal one is refused; otherwise the data of the page is loaded now, when it is first needed.
void SupplierTabs::PageControl1Change(int index)
{
    QWidget *page = m_pager->widget(index);
    if (FEditing && page != PersTab) {
        {
            // Blocking the signal keeps the switch back from calling this method again. The braces
            // end the block before the message box opens, so the pager is not left silent while
            // the box waits.
            const QSignalBlocker block(m_pager);
            m_pager->setCurrentWidget(PersTab);
        }
        CheckEditInProgress();
        return;
    }
    const SupplierRecord r = record();
    // General info and artwork both show policies, so either page asks for them.
    if (page == GenInfoTab || page == ArtTab)
        m_policyTabs->EnsureSupplierPolicies(r.number());
    else if (page == CatIndexTab)
        m_catalog->LoadCatalogIndex(r, m_host.allProductsHint && m_host.allProductsHint());
    else if (page == MultimediaTab)
        m_media->load(r.number());
}

// Pages other than the two order pages are ignored, so callers can pass whatever page is current.
void SupplierTabs::onOrderPageShown(QWidget *page)
{
    const SupplierRecord r = record();
    if (page == OrderTrackTab)
        m_orderTrack->load(r.number(), r.text(F::MyCustomerNumber));
    else if (page == RequestHistTab)
        m_requestHist->load(r.number());
}

void SupplierTabs::closeMedia()
{
    m_media->closeMedia();
}

// Takes the wheel only while the catalog index is shown. A delta of -120, the wheel turned towards
// the user, passes true and +120 passes false; a purely sideways turn has 0 and is left alone. The
// result tells the caller whether the step was used.
bool SupplierTabs::wheelStep(QWheelEvent *event)
{
    return m_pager->currentWidget() == CatIndexTab && event->angleDelta().y() != 0
        && m_catalog->wheelStep(event->angleDelta().y() < 0);
}

// Besides answering, it tells the user why leaving is refused, so call it only where the user is
// actually trying to leave.
bool SupplierTabs::CheckEditInProgress()
{
    if (!FEditing)
        return false;
    ShowInfoBox(QStringLiteral("Edit in Progress"),
                QStringLiteral("You are currently editing this supplier's personal information.  "
                               "Please either cancel or save your changes before exiting from "
                               "this screen."));
    return true;
}

void SupplierTabs::SetPersonalEditMode(bool editing)
{
    m_personal->SetPersonalEditMode(editing);
}

bool SupplierTabs::SaveMySupplierInfo()
{
    return m_personal->SaveMySupplierInfo();
}

// Shared end of saving, cancelling and resetting. It neither saves nor restores values: what was
// typed stays in the fields until a supplier is displayed again.
void SupplierTabs::leavePersonalEditMode()
{
    SetPersonalEditMode(false);
    m_personal->setEditButtons(false);
    FEditing = false;
}

// One button has two roles, chosen by FEditing: the first click asks for the feature password and
// opens the fields, the next one saves. While editing, the host's action buttons are off. The
// percentages are checked before the save, so wrong ones are not sent.
void SupplierTabs::EditPersBtnClick()
{
    if (!FEditing) {
        if (!RequireFeaturePassword(FeatureBit::EditSupplierPersonalInfo))
            return;
        FEditing = true;
        SetPersonalEditMode(true);
        if (m_host.setActionButtonsEnabled)
            m_host.setActionButtonsEnabled(false);
        m_personal->setEditButtons(true);
        return;
    }
    // A refused or failed save keeps the edit mode and every typed value.
    if (!m_personal->CheckPercentages() || !SaveMySupplierInfo())
        return;
    // The edit mode ends before the reload, so that the page handlers it runs see FEditing as
    // false and load normally.
    leavePersonalEditMode();
    if (m_host.setActionButtonsEnabled)
        m_host.setActionButtonsEnabled(true);
    // The save pumped events: the window may have gone with its tabs.
    QPointer<SupplierTabs> alive(this);
    // A host with its own handler takes over the reload; without one the supplier is fetched again
    // here.
    if (m_host.afterPersonalSave)
        m_host.afterPersonalSave();
    else
        LoadSupplier(record().number(), true);
    // The handler or the reload may have deleted this object. The guard is a local variable and
    // can still be read then, but no member may be touched.
    if (!alive)
        return;
    Q_EMIT personalInfoSaved();
    // Tested a second time because a receiver of the signal may close the window as well.
    if (alive && OfferSupplierRating(record()))
        RateBtnClick();
}

// Nothing is fetched: the session's record was not changed by the edit, so displaying it again
// puts the old values back over the typed ones.
void SupplierTabs::CancelPersBtnClick()
{
    leavePersonalEditMode();
    DisplaySupplier();
    if (m_host.setActionButtonsEnabled)
        m_host.setActionButtonsEnabled(true);
}

// Works like PageControl1Change for the inner pages. An edit covers both the personal and the
// pricing page, so the user may move between these two; any other page leads back to the personal
// one.
void SupplierTabs::PageControl2Change(int index)
{
    QWidget *page = PageControl2->widget(index);
    if (FEditing && page != PersInfoTab && page != PricingTab) {
        {
            const QSignalBlocker block(PageControl2);
            PageControl2->setCurrentWidget(PersInfoTab);
        }
        CheckEditInProgress();
        return;
    }
    onOrderPageShown(page);
}

// Closing does not rely on the field having lost the focus, so a personal ID still being typed is
// saved here. False keeps the window open: the ID was not saved, and the field shows the kept one
// again.
bool SupplierTabs::closeQuery()
{
    m_requestHist->setClosing(true);
    if (PersID->isReadOnly())
        return true;
    QString kept;
    if (SaveSupplierPersonalId(record().text(F::Number), PersID->text(), &kept))
        return true;
    PersID->setText(blank(kept));
    // The window stays open: its ticks must be sent again.
    m_requestHist->setClosing(false);
    return false;
}

// Pages without a report of their own count as Other; SupplierReportForTab then picks the report
// for them.
SupplierInfoTab SupplierTabs::reportTab() const
{
    const QWidget *page = m_pager->currentWidget();
    if (page == CatIndexTab)
        return SupplierInfoTab::CatalogIndex;
    if (page == GenInfoTab)
        return SupplierInfoTab::GeneralInfo;
    if (page == ArtTab)
        return SupplierInfoTab::Artwork;
    return SupplierInfoTab::Other;
}

// Collects the data from the session, the policy record and the catalog tab at the moment of the
// call. The supplier's number is the key for both the policies and the personal ID, so they belong
// to the same record.
SupplierReportInput SupplierTabs::reportInput() const
{
    SupplierReportInput input;
    input.record = record();
    // Policies cached for another supplier are never printed for this one.
    input.policies = FPolicyRecord.recordFor(input.record.number());
    input.catalogIndex = m_catalog->entryTexts();
    input.personalId = PersonalIdForSupplier(input.record.text(F::Number));
    return input;
}

// The kind is settled before the print service starts, so the active page is not looked at again
// while the report is drawn. SendReport and ExportReport do the same.
ReportRunResult SupplierTabs::PrintReport(TdmPrint &print)
{
    const SupplierReportKind kind = SupplierReportForTab(reportTab());
    return print.Print({}, [this, &print, kind](report::ReportCanvas &c) {
        DrawReport(print, kind, c);
    });
}

ReportRunResult SupplierTabs::SendReport(TdmPrint &print, int format)
{
    const SupplierReportKind kind = SupplierReportForTab(reportTab());
    const SupplierReportNames &names = SupplierReportNamesOf(kind);
    return print.Email({ .format = format, .baseName = names.attachment, .subject = names.subject },
                       [this, &print, kind](report::ReportCanvas &c) { DrawReport(print, kind, c); });
}

ReportRunResult SupplierTabs::ExportReport(TdmPrint &print)
{
    const SupplierReportKind kind = SupplierReportForTab(reportTab());
    return print.Export({ .formatIndex = Settings.DefaultExportFilter,
                          .title = SupplierReportNamesOf(kind).exportName },
                        [this, &print, kind](report::ReportCanvas &c) { DrawReport(print, kind, c); });
}

// The input is gathered anew each time the print service asks for a drawing, so no copy of it has
// to be kept between the calls.
void SupplierTabs::DrawReport(TdmPrint &print, SupplierReportKind kind,
                              report::ReportCanvas &canvas) const
{
    DrawSupplierReport(print, canvas, kind, reportInput());
}

// Tells eventFilter which clicks lead to the rating history; the set differs between the two
// variants.
bool SupplierTabs::opensRatingChart(const QObject *watched) const
{
    if (watched == ChartLink || watched == TrendLevelPic || watched == TrendDownPic
        || watched == TrendUpPic)
        return true;
    // The product detail's composite grade and bar only look like links.
    return m_variant == Variant::SupplierWindow
        && (watched == RatingBar || watched == CompositeRating);
}

// Handles keys first, then links, then plain clicks. Returning true stops the event before it
// reaches the widget; everything else goes on to the default handling.
bool SupplierTabs::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys that produce no text, such as the arrows, and combinations with Ctrl or Alt pass
        // through, so moving the cursor and copying still work in the read-only fields.
        if (key->text().isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QObject::eventFilter(watched, event);
        // Tested before the read-only list, which may contain this field too; its own message
        // about personal IDs has to win.
        if (watched == PersID)
            return !PersIDKeyPress();
        if (readOnlyFields().contains(static_cast<QWidget *>(watched))) {
            SupplierKeyPress();
            return true;
        }
    }
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const bool dbl = type == QEvent::MouseButtonDblClick;
    const int mode = m_linkMode.value(watched, 0);
    // Acts only if the event fits the mode: mode 1 with a release compares false with false and
    // opens, mode 2 with a double click compares true with true. In mode 2 a single release fits
    // neither and falls through. Only line edits are ever given a mode, which the cast below
    // relies on.
    if (mode != 0 && (mode == 2) == dbl) {
        if (watched == Web)
            WebClick();
        else
            EMailClick(static_cast<QLineEdit *>(watched));
        return true;
    }
    // The pictures and labels below react to the release of the button, so a double-click event
    // itself triggers nothing.
    if (dbl)
        return QObject::eventFilter(watched, event);
    if (watched == MapClick)
        MapClickClick();
    else if (watched == RateBtn)
        RateBtnClick();
    else if (opensRatingChart(watched))
        TrendUpPicClick();
    else if (watched == PersContactPic || watched == PersNotePic)
        PersContactPicClick();
    // Clicks handled just above are still passed on, so the widget gets its own normal reaction as
    // well.
    return QObject::eventFilter(watched, event);
}
