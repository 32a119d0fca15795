// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsuppinf.h"

#include "client/base/accounttype.h"
#include "client/base/busycursor.h"
#include "client/base/featurepassword.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/services/persidutils.h"
#include "client/services/shellhelpers.h"
#include "client/session/displayhelpers.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/frmratehist.h"
#include "client/suppliers/frmrepinfo.h"
#include "client/suppliers/frmsuppcorr.h"
#include "client/suppliers/frmsupprate.h"
#include "client/suppliers/frmsuppsendnote.h"
#include "client/suppliers/suppinfoutils.h"
#include "client/suppliers/supplierartworktab.h"
#include "client/suppliers/suppliercatalogtab.h"
#include "client/suppliers/suppliergeneralinfotab.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/suppliers/suppliermediatab.h"
#include "client/suppliers/supplierordertabs.h"
#include "client/suppliers/supplierpersonaltabs.h"
#include "client/suppliers/supplierpolicyrecord.h"
#include "client/suppliers/supplierrating.h"
#include "client/suppliers/supplierreports.h"
#include "client/suppliers/suppliershowlist.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace F = SupplierField;

namespace {

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    w->setPalette(palette);
}

QString blank(const QString &text)
{
    return QLatin1Char(' ') + text;
}

// " city, state  zip" and the country unless it is "US"; empty without city and state.
QString cityLine(const SupplierRecord &r, int city, int state, int zip, int country)
{
    if (r.text(city).isEmpty() && r.text(state).isEmpty())
        return {};
    return blank(r.text(city)) + QStringLiteral(", ") + r.text(state) + QStringLiteral("  ")
        + r.text(zip) + CountrySuffix(r.text(country));
}

constexpr QRgb kNewBadgeColour = qRgb(0x7B, 0x76, 0x78);

} // namespace

TfrmSuppInf::TfrmSuppInf(int slot, QWidget *parent)
    : QWidget(parent)
    , m_slot(slot)
{
    setWindowTitle(QStringLiteral("Supplier Information"));
    build(this);
    NewSupp->setStyleSheet(NewSupp->styleSheet()
                           + QStringLiteral("background: %1;").arg(QColor(kNewBadgeColour).name()));
    placeTabs();
    connectControls();
    setMinimumSize(900, 600);
}

TfrmSuppInf::~TfrmSuppInf() = default;

void TfrmSuppInf::connectControls()
{
    connect(PrevBtn, &QPushButton::clicked, this, &TfrmSuppInf::PrevBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TfrmSuppInf::NextBtnClick);
    connect(ProdsBtn, &QPushButton::clicked, this, &TfrmSuppInf::ProdsBtnClick);
    connect(SrchBtn, &QPushButton::clicked, this, &TfrmSuppInf::SrchBtnClick);
    connect(SpecsBtn, &QPushButton::clicked, this, &TfrmSuppInf::SpecsBtnClick);
    connect(RequestBtn, &QPushButton::clicked, this, &TfrmSuppInf::RequestBtnClick);
    connect(SendNoteBtn, &QPushButton::clicked, this, &TfrmSuppInf::SendNoteBtnClick);
    connect(CorrectBtn, &QPushButton::clicked, this, &TfrmSuppInf::CorrectBtnClick);
    connect(TalkNowBtn, &QPushButton::clicked, this, &TfrmSuppInf::TalkNowBtnClick);
    connect(RepList, &QTreeWidget::itemDoubleClicked, this, &TfrmSuppInf::RepListDblClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmSuppInf::PageControl1Change);
    connect(PageControl2, &QTabWidget::currentChanged, this, &TfrmSuppInf::PageControl2Change);
    connect(PersID, &QLineEdit::editingFinished, this, &TfrmSuppInf::PersIDExit);

    for (QWidget *w : readOnlyFields())
        w->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *> {
             MapClick, RateBtn, ChartLink, RatingBar, CompositeRating, TrendLevelPic, TrendDownPic,
             TrendUpPic, PersContactPic, PersNotePic })
        w->installEventFilter(this);

    auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &TfrmSuppInf::BackBtnClick);
}

void TfrmSuppInf::BindMainActions()
{
    if (const auto &bind = supplierInfoHooks().bindMainActions)
        bind(*this);
}

SupplierRecord TfrmSuppInf::record() const
{
    return SupplierRecord(Sessions[m_slot].SupplierText);
}

void TfrmSuppInf::ShowSupplier(QWidget *caller, int supplierId, bool showSpecials,
                               bool showPrevNext)
{
    BusyCursor wait;
    FCaller = caller;
    if (supplierId > 0) {
        QByteArray payload;
        WireFrame::appendInt32(payload, supplierId);
        Sessions[m_slot].SupplierText
            = CM ? CM->RequestText(Command::SupplierRecord, payload) : QByteArray();
    }
    DisplaySupplier();
    DisplayPolicies({});
    PersID->setReadOnly(!Settings.PersIDEnterFromDetail);
    leavePersonalEditMode();
    SpecsBtn->setVisible(showSpecials);
    ArrangeActionButtons();
    PrevBtn->setVisible(showPrevNext);
    NextBtn->setVisible(showPrevNext);
    if (showPrevNext)
        UpdatePrevNextButtons();
    // Moving to the Main tab loads nothing.
    const QSignalBlocker block(PageControl1);
    PageControl1->setCurrentWidget(BasicTab);
    PageControl2->setCurrentWidget(PersInfoTab);
}

bool TfrmSuppInf::LoadSupplier(int supplierId, bool force)
{
    const int saved = CurSession;
    CurSession = m_slot;
    const bool had = EnsureSessionSupplier(supplierId, force);
    CurSession = saved;
    if (!had)
        return false;
    DisplaySupplier();
    DisplayPolicies({});
    PageControl1Change(PageControl1->currentIndex());
    // An order page left open would still list the previous supplier's orders.
    if (PageControl1->currentWidget() == PersTab && !FEditing)
        onOrderPageShown(PageControl2->currentWidget());
    return true;
}

void TfrmSuppInf::DisplaySupplier()
{
    const SupplierRecord r = record();
    auto t = [&r](int field) { return r.text(field); };
    const QString number = t(F::Number);

    setWindowTitle(QStringLiteral("Supplier : ") + t(F::LineName) + QStringLiteral(" (") + number
                   + u')');
    QString line = t(F::LineName);
    line.replace(u'&', QStringLiteral("&&"));
    Title->setText(blank(line) + QStringLiteral(" (") + number + u')');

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
    Web->setText(blank(t(F::Web).toLower()));
    Tel->setText(blank(t(F::Phone)));
    Tel800->setText(blank(t(F::TollFreePhone)));
    Fax->setText(blank(t(F::Fax)));
    Fax800->setText(blank(t(F::TollFreeFax)));
    PTimeLo->setText(blank(t(F::ProductionTimeLow)));
    PTimeHi->setText(blank(t(F::ProductionTimeHigh)));
    const char rush = r.letter(F::RushService);
    Rush->setText(rush == 'Y'       ? QStringLiteral(" Yes")
                      : rush == 'S' ? QStringLiteral(" Selected Items")
                                    : QStringLiteral(" No"));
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

    for (QLineEdit *e : emailFields())
        SetEmailLink(e);
    SetWebLink(Web);

    FRightPersonal = r.flag(F::MayEditPersonal);
    FRightGroups = r.flag(F::MayEditGroups);
    FRightCatalogPricing = r.flag(F::MayEditCatalogPricing);
    FRightNetPricing = r.flag(F::MayEditNetPricing);
    m_orderTrack->reset();
    m_requestHist->reset();
    m_generalInfo->showRecord(r);
    m_artwork->showRecord(r);
    m_shows->FillShowList(r);
    m_personal->showRecord(r);
}

void TfrmSuppInf::showRatings(const SupplierRecord &r)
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
        for (const auto &row : rows)
            ShowRatingLabels(row.value, row.count, r.text(row.field), r.integer(row.field + 1));
        const QString composite = r.text(F::CompositeGrade);
        CompositeRating->setText(composite);
        const int left
            = RatingBar->x() + int(RatingBar->width() * GradeToBarPosition(composite) * 0.01);
        RatingBarPointer->move(left, RatingBarPointer->y());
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
        RateBtn->setStyleSheet(own == 2 ? QStringLiteral("color: red;")
                                        : QStringLiteral("color: navy;"));
    }
}

void TfrmSuppInf::showIcons(const SupplierRecord &r)
{
    SubIcon->setVisible(r.flag(F::SubscribingMember) && IsSubtype0Or9());
    PersContactPic->setVisible(!r.text(F::MyContact).isEmpty());
    PersNotePic->setVisible(!r.text(F::MyNote).isEmpty());
    UpdatePic->setVisible(r.flag(F::BeingUpdated));
    NewSupp->setVisible(r.flag(F::NewSupplier));
    TalkNowActive->setVisible(r.flag(F::TalkNow));
    ShowPrefGroupIcon(PrefGroupIcon, r.integer(F::MyPrefGroup), true);
}

void TfrmSuppInf::showContacts(const SupplierRecord &r)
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
    // The phone's fallback numbers are read from the current tab's record.
    const int saved = CurSession;
    CurSession = m_slot;
    for (const auto &c : contacts) {
        c.name->setText(blank(r.text(c.nameField)));
        c.email->setText(blank(r.text(c.emailField).toLower()));
        c.tel->setText(blank(
            FormatContactPhone(r.raw(c.nameField), r.raw(c.phoneField), r.raw(c.extensionField))));
    }
    CurSession = saved;
    GenSalesEmail->setText(blank(r.text(F::SalesEmail)));
    GenOrdersEmail->setText(blank(r.text(F::OrdersEmail)));
    GenCustServEmail->setText(blank(r.text(F::ServiceEmail)));
    FillIdListView(r.raw(F::Representatives), RepList);
}

void TfrmSuppInf::DisplayPolicies(const QByteArray &policyText)
{
    m_policyTabs->DisplayPolicies(SupplierPolicyRecord(policyText));
}

void TfrmSuppInf::placeTabs()
{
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
    m_personal = new SupplierPersonalTabs(this);
    m_personal->setPrefGroupIcon(PrefGroupIcon);
    place(PersInfoTab, m_personal->personalPage());
    place(PricingTab, m_personal->pricingPage());
    connect(m_personal, &SupplierPersonalTabs::editClicked, this, &TfrmSuppInf::EditPersBtnClick);
    connect(m_personal, &SupplierPersonalTabs::cancelClicked, this,
            &TfrmSuppInf::CancelPersBtnClick);
    connect(m_personal, &SupplierPersonalTabs::productsPreferenceChanged, this, [this] {
        if (const auto &changed = supplierInfoHooks().productPreferenceChanged)
            changed(FCaller);
    });
    m_policyTabs = std::make_unique<SupplierPolicyTabs>(&FPolicyRecord, m_generalInfo, m_artwork);

    m_catalog->setPictureTarget(m_slot, this);
    m_catalog->listProducts = [this](int supplierNumber, const QByteArray &page) {
        SessionRec &rec = Sessions[m_slot];
        ClearSearchCriteria(rec.Criteria);
        rec.Criteria.SupplierId = supplierNumber;
        SetCriteriaText(rec.Criteria.CatalogPage, page.left(4));
        if (!supplierInfoHooks().searchProducts) {
            ShowNotAvailableYet(QStringLiteral("The product search"));
            return true;
        }
        return RunProductSearch();
    };
    connect(m_generalInfo, &SupplierGeneralInfoTab::generalInfoPageRequested, this,
            [this] { OpenSupplierPagePicture(m_slot, this, record(), true, {}); });
    connect(m_shows, &SupplierShowList::reloadRequested, this,
            [this](int supplierNumber) { LoadSupplier(supplierNumber, true); });
    connect(m_orderTrack, &SupplierOrderTrackTab::orderDetailRequested, this, [](int orderId) {
        if (const auto &show = supplierInfoHooks().showOrderTrackDetail)
            show(orderId);
        else
            ShowNotAvailableYet(QStringLiteral("The order tracking detail"));
    });
    connect(m_shows, &SupplierShowList::showRequested, this, [](int) {
        if (const auto &open = supplierInfoHooks().openTradeshows)
            open();
        else
            ShowNotAvailableYet(QStringLiteral("The trade-show planner"));
    });
}

namespace {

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

void TfrmSuppInf::SetEmailLink(QLineEdit *field)
{
    setLink(field, m_linkMode, Settings.DisableEmailLinks, QStringLiteral("Click to send email"),
            QStringLiteral("Double-click to send email"));
}

void TfrmSuppInf::SetWebLink(QLineEdit *field)
{
    setLink(field, m_linkMode, Settings.DisableWebLinks,
            QStringLiteral("Click to go to this website"),
            QStringLiteral("Double-click to go to this website"));
}

int TfrmSuppInf::LinkMode(const QWidget *field) const
{
    return m_linkMode.value(const_cast<QWidget *>(field), 0);
}

void TfrmSuppInf::placeActionButtons()
{
    const int w = width();
    const bool six = !ProdsBtn->isHidden();
    const QList<QPushButton *> order = six
        ? QList<QPushButton *> { ProdsBtn, SrchBtn, SpecsBtn, RequestBtn, SendNoteBtn, CorrectBtn }
        : QList<QPushButton *> { SpecsBtn, RequestBtn, SendNoteBtn, CorrectBtn };
    const int parts = six ? 7 : 5;
    const int y = (ButtonBar->height() - ProdsBtn->height()) / 2;
    for (int i = 0; i < order.size(); ++i) {
        const int centre = (i + 1) * w / parts;
        order[i]->move(centre - order[i]->width() / 2, y);
    }
}

void TfrmSuppInf::ArrangeActionButtons()
{
    const SupplierRecord r = record();
    const char kind = Sessions[m_slot].ResultKind;
    const bool supplierKind = kind == 'S' || kind == 'C';
    ProdsBtn->setVisible(supplierKind);
    SrchBtn->setVisible(supplierKind);
    ProdsBtn->setEnabled(supplierKind && r.HasCurrentCatalog());
    SrchBtn->setEnabled(supplierKind && r.HasCurrentCatalog());
    placeActionButtons();
    SpecsBtn->setEnabled(r.flag(F::HasSpecials));
    RequestBtn->setEnabled(Settings.RequestsAllowed);
    SendNoteBtn->setEnabled(!r.text(F::Email).isEmpty());
    CorrectBtn->setEnabled(true);
}

void TfrmSuppInf::DisableActionButtons()
{
    for (QPushButton *b : { ProdsBtn, SrchBtn, SpecsBtn, RequestBtn, SendNoteBtn, CorrectBtn })
        b->setEnabled(false);
}

void TfrmSuppInf::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeActionButtons();
}

void TfrmSuppInf::UpdatePrevNextButtons()
{
    const SessionRec &rec = Sessions[m_slot];
    PrevBtn->setEnabled(rec.SupplierMatchIndex > 0);
    NextBtn->setEnabled(rec.SupplierMatchIndex < rec.SupplierMatches.size() - 1);
}

void TfrmSuppInf::moveInMatchList(int step)
{
    if (CheckEditInProgress())
        return;
    SessionRec &rec = Sessions[m_slot];
    const int index = rec.SupplierMatchIndex + step;
    if (index < 0 || index >= rec.SupplierMatches.size())
        return;
    rec.SupplierMatchIndex = index;
    LoadSupplier(rec.SupplierMatches[index].SupplierId, false);
    rec.SupplierMatches[index].Viewed = 1;
    UpdatePrevNextButtons();
}

void TfrmSuppInf::PrevBtnClick()
{
    moveInMatchList(-1);
}

void TfrmSuppInf::NextBtnClick()
{
    moveInMatchList(1);
}

bool TfrmSuppInf::RunProductSearch()
{
    SessionRec &rec = Sessions[m_slot];
    // This search is not offered as a saved search.
    rec.CriteriaLine.clear();
    const auto &search = supplierInfoHooks().searchProducts;
    if (!search) {
        ShowNotAvailableYet(QStringLiteral("The product search"));
        return false;
    }
    search(this);
    if (rec.ResultCount <= 0)
        return false;
    if (IsMoreThanAYearAgo(record().text(F::CatalogExpiry)))
        ShowInfoBox(QStringLiteral("Products are Outdated"),
                    QStringLiteral("Please note that this supplier's products are outdated.  "
                                   "While we work with the supplier to get new information, the "
                                   "outdated product information will be shown for your "
                                   "information.  Please verify availability and pricing with "
                                   "the supplier."));
    rec.CurrentResult = 0;
    if (const auto &show = supplierInfoHooks().showResults)
        show(m_slot, this);
    return true;
}

void TfrmSuppInf::ProdsBtnClick()
{
    SessionRec &rec = Sessions[m_slot];
    ClearSearchCriteria(rec.Criteria);
    rec.Criteria.SupplierId = record().number();
    if (!supplierInfoHooks().searchProducts) {
        ShowNotAvailableYet(QStringLiteral("The product search"));
        return;
    }
    if (!RunProductSearch())
        ShowInfoBox(QStringLiteral("No Products Found"),
                    QStringLiteral("This supplier does not currently have any products listed."));
}

void TfrmSuppInf::SrchBtnClick()
{
    if (const auto &items = supplierInfoHooks().searchItems)
        items(this, record().number());
    else
        ShowNotAvailableYet(QStringLiteral("The item search"));
}

void TfrmSuppInf::SpecsBtnClick()
{
    const auto &specials = supplierInfoHooks().showSpecials;
    if (!specials) {
        ShowNotAvailableYet(QStringLiteral("Specials"));
        return;
    }
    bool shown = false;
    {
        BusyCursor wait;
        shown = specials(m_slot, this, record().number());
    }
    if (!shown)
        ShowInfoBox(QStringLiteral("No Specials Available"),
                    QStringLiteral("There are currently no specials available for this "
                                   "supplier.  Please check back later."));
}

void TfrmSuppInf::RequestBtnClick()
{
    if (const auto &hook = supplierInfoHooks().openRequests)
        hook(record().number());
    else
        ShowNotAvailableYet(QStringLiteral("Requests and orders"));
}

void TfrmSuppInf::SendNoteBtnClick()
{
    SendSupplierNote(record().number(), QString(), false);
}

void TfrmSuppInf::CorrectBtnClick()
{
    const SupplierRecord r = record();
    SendSupplierCorrection(r.text(F::CompanyName), r.number(),
                           QStringLiteral("Supplier Information Update"));
}

void TfrmSuppInf::TalkNowBtnClick()
{
    if (const auto &hook = supplierInfoHooks().talkNow)
        hook(record().number());
    else
        ShowNotAvailableYet(QStringLiteral("Talk Now"));
}

void TfrmSuppInf::RateBtnClick()
{
    if (!CM || !CM->EnsureConnected())
        return;
    const SupplierRecord r = record();
    ShowSupplierRating(r);
    // Whatever the user did, the averages and the rating link show the server's state.
    LoadSupplier(r.number(), true);
}

void TfrmSuppInf::TrendUpPicClick()
{
    ShowRatingHistory(record().number());
}

void TfrmSuppInf::RepListDblClick()
{
    ShowSelectedRepInfo(RepList);
}

void TfrmSuppInf::WebClick()
{
    OpenWebAddress(record().text(F::Web));
}

void TfrmSuppInf::EMailClick(QLineEdit *field)
{
    OpenMailTo(field->text().trimmed(), QString());
}

QString TfrmSuppInf::MapLink() const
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

void TfrmSuppInf::MapClickClick()
{
    OpenUrl(MapLink(), false);
}

bool TfrmSuppInf::PersIDKeyPress()
{
    if (Settings.PersIDEnterFromDetail)
        return true;
    ShowInfoBox(QStringLiteral("How to configure personal IDs"),
                QStringLiteral("To add or change personal IDs, choose Tools | Personal IDs."));
    return false;
}

void TfrmSuppInf::PersIDExit()
{
    if (PersID->isReadOnly())
        return;
    QString kept;
    if (!SaveSupplierPersonalId(record().text(F::Number), PersID->text(), &kept)) {
        PersID->setText(blank(kept));
        PersID->setFocus();
    }
}

void TfrmSuppInf::SupplierKeyPress()
{
    ShowInfoBox(QStringLiteral("How to update supplier information"),
                QStringLiteral("If you would like to update supplier information, please click "
                               "the \"Send Update\" button to send a message to our supplier "
                               "information team.  We'll post the update for you right away.  "
                               "You can also add your own information under the My Supplier "
                               "Info tab."));
}

void TfrmSuppInf::PersContactPicClick()
{
    PageControl1->setCurrentWidget(PersTab);
}

void TfrmSuppInf::PageControl1Change(int index)
{
    QWidget *page = PageControl1->widget(index);
    if (FEditing && page != PersTab) {
        {
            const QSignalBlocker block(PageControl1);
            PageControl1->setCurrentWidget(PersTab);
        }
        CheckEditInProgress();
        return;
    }
    if (page == GenInfoTab)
        onGeneralInfoShown();
    else if (page == ArtTab)
        onArtworkShown();
    else if (page == CatIndexTab)
        onCatalogIndexShown();
    else if (page == MultimediaTab)
        onMediaShown();
}

void TfrmSuppInf::onOrderPageShown(QWidget *page)
{
    const SupplierRecord r = record();
    if (page == OrderTrackTab)
        m_orderTrack->load(r.number(), r.text(F::MyCustomerNumber));
    else if (page == RequestHistTab)
        m_requestHist->load(r.number());
}

void TfrmSuppInf::onGeneralInfoShown()
{
    m_policyTabs->EnsureSupplierPolicies(record().number());
}

void TfrmSuppInf::onArtworkShown()
{
    m_policyTabs->EnsureSupplierPolicies(record().number());
}

void TfrmSuppInf::onCatalogIndexShown()
{
    m_catalog->LoadCatalogIndex(record(), ProdsBtn->isVisible() && ProdsBtn->isEnabled());
}

void TfrmSuppInf::onMediaShown()
{
    m_media->load(record().number());
}

void TfrmSuppInf::closeMedia()
{
    m_media->closeMedia();
}

void TfrmSuppInf::wheelEvent(QWheelEvent *event)
{
    // The whole window's wheel steps through the catalog index while it is shown.
    if (PageControl1->currentWidget() == CatIndexTab && event->angleDelta().y() != 0
        && m_catalog->wheelStep(event->angleDelta().y() < 0)) {
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

bool TfrmSuppInf::CheckEditInProgress()
{
    if (!FEditing)
        return false;
    ShowInfoBox(QStringLiteral("Edit in Progress"),
                QStringLiteral("You are currently editing this supplier's personal information.  "
                               "Please either cancel or save your changes before exiting from "
                               "this screen."));
    return true;
}

void TfrmSuppInf::SetPersonalEditMode(bool editing)
{
    m_personal->SetPersonalEditMode(editing);
}

bool TfrmSuppInf::SaveMySupplierInfo()
{
    return m_personal->SaveMySupplierInfo();
}

void TfrmSuppInf::leavePersonalEditMode()
{
    SetPersonalEditMode(false);
    m_personal->setEditButtons(false);
    FEditing = false;
}

void TfrmSuppInf::EditPersBtnClick()
{
    if (!FEditing) {
        if (!RequireFeaturePassword(FeatureBit::EditSupplierPersonalInfo))
            return;
        FEditing = true;
        SetPersonalEditMode(true);
        DisableActionButtons();
        m_personal->setEditButtons(true);
        return;
    }
    // A refused or failed save keeps the edit mode and every typed value.
    if (!m_personal->CheckPercentages() || !SaveMySupplierInfo())
        return;
    leavePersonalEditMode();
    ArrangeActionButtons();
    LoadSupplier(record().number(), true);
    Q_EMIT personalInfoSaved();
    if (OfferSupplierRating(record()))
        RateBtnClick();
}

void TfrmSuppInf::CancelPersBtnClick()
{
    leavePersonalEditMode();
    DisplaySupplier();
    ArrangeActionButtons();
}

void TfrmSuppInf::PageControl2Change(int index)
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

void TfrmSuppInf::BackBtnClick()
{
    if (!CheckEditInProgress())
        close();
}

SupplierReportKind TfrmSuppInf::activeReport() const
{
    const QWidget *page = PageControl1->currentWidget();
    SupplierInfoTab tab = SupplierInfoTab::Other;
    if (page == CatIndexTab)
        tab = SupplierInfoTab::CatalogIndex;
    else if (page == GenInfoTab)
        tab = SupplierInfoTab::GeneralInfo;
    else if (page == ArtTab)
        tab = SupplierInfoTab::Artwork;
    return SupplierReportForTab(tab);
}

void TfrmSuppInf::drawReport(SupplierReportKind kind, report::ReportCanvas &canvas)
{
    if (!dmPrint)
        return;
    SupplierReportInput input;
    input.record = record();
    // Policies cached for another supplier are never printed for this one.
    input.policies = FPolicyRecord.recordFor(input.record.number());
    input.catalogIndex = m_catalog->entryTexts();
    input.personalId = PersonalIdForSupplier(input.record.text(F::Number));
    // Contact phones fall back on the current tab's supplier: this window's while it draws.
    struct CurrentSession
    {
        int saved = CurSession;
        ~CurrentSession() { CurSession = saved; }
    } restore;
    CurSession = m_slot;
    DrawSupplierReport(*dmPrint, canvas, kind, input);
}

ReportRunResult TfrmSuppInf::PrintRptClick()
{
    if (!dmPrint)
        return { .status = ReportRunResult::Status::Cancelled };
    const SupplierReportKind kind = activeReport();
    return dmPrint->Print({}, [this, kind](report::ReportCanvas &c) { drawReport(kind, c); });
}

ReportRunResult TfrmSuppInf::SendRptClick(int format)
{
    if (!dmPrint)
        return { .status = ReportRunResult::Status::Cancelled };
    const SupplierReportKind kind = activeReport();
    const SupplierReportNames &names = SupplierReportNamesOf(kind);
    return dmPrint->Email(
        { .format = format, .baseName = names.attachment, .subject = names.subject },
        [this, kind](report::ReportCanvas &c) { drawReport(kind, c); });
}

ReportRunResult TfrmSuppInf::ExportRptClick()
{
    if (!dmPrint)
        return { .status = ReportRunResult::Status::Cancelled };
    const SupplierReportKind kind = activeReport();
    return dmPrint->Export({ .formatIndex = Settings.DefaultExportFilter,
                             .title = SupplierReportNamesOf(kind).exportName },
                           [this, kind](report::ReportCanvas &c) { drawReport(kind, c); });
}

bool TfrmSuppInf::FormCloseQuery()
{
    m_requestHist->setClosing(true);
    // The window always fills the tab's area, so leaving it saves a changed personal ID.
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

void TfrmSuppInf::FormClose()
{
    closeMedia();
    if (!FCaller)
        return;
    if (FCaller == Sessions[m_slot].SupplierListForm) {
        if (const auto &scroll = supplierInfoHooks().scrollMatchList)
            scroll(FCaller);
    }
    if (SessionTabStrip *tabs = SessionTabs())
        tabs->ShowMdiChild(FCaller);
}

void TfrmSuppInf::closeEvent(QCloseEvent *event)
{
    // The window stays the tab's supplier window: it is never hidden or freed by closing.
    event->ignore();
    if (FormCloseQuery())
        FormClose();
}

bool TfrmSuppInf::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text().isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QWidget::eventFilter(watched, event);
        if (watched == PersID)
            return !PersIDKeyPress();
        if (readOnlyFields().contains(static_cast<QWidget *>(watched))) {
            SupplierKeyPress();
            return true;
        }
    }
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    const bool dbl = type == QEvent::MouseButtonDblClick;
    const int mode = m_linkMode.value(watched, 0);
    if (mode != 0 && (mode == 2) == dbl) {
        if (watched == Web)
            WebClick();
        else
            EMailClick(static_cast<QLineEdit *>(watched));
        return true;
    }
    if (dbl)
        return QWidget::eventFilter(watched, event);
    if (watched == MapClick)
        MapClickClick();
    else if (watched == RateBtn)
        RateBtnClick();
    else if (watched == ChartLink || watched == RatingBar || watched == CompositeRating
             || watched == TrendLevelPic || watched == TrendDownPic || watched == TrendUpPic)
        TrendUpPicClick();
    else if (watched == PersContactPic || watched == PersNotePic)
        PersContactPicClick();
    return QWidget::eventFilter(watched, event);
}
