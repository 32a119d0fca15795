// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppinfcontrols.h"

#include "client/base/win1252validator.h"
#include "client/widgets/formfields.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds the widgets of the supplier pages and stores them in members for the code that fills
// them. One build() makes a window's frame: title, arrows, button bar and an empty pager. The
// other fills a given pager with the supplier tabs, in one of two variants chosen by
// productDetail, which is kept in m_detail for the tab builders. The main and contact tabs are
// built in full, while several other pages are only named, empty widgets. No data is loaded and no
// signal is connected here.
constexpr int kActionButtonWidth = 132;
constexpr int kRatingBarWidth = 200;

// Despite the name, this is a text badge: a word or symbol coloured by the style sheet, with the
// hint handed to NewBadge.
QLabel *picture(const QString &text, const QString &hint, const QString &style, QWidget *parent)
{
    QLabel *label = NewBadge(text, hint, parent);
    label->setStyleSheet(style);
    return label;
}

// Sets only parent, text and size; the button is given no position here.
QPushButton *actionButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(kActionButtonWidth, 28);
    return button;
}

} // namespace

// With keysExplain the field also joins m_readOnly, the list that the Note box is entered in too.
// The contact tab passes false in the product detail, which leaves its fields out.
QLineEdit *SupplierTabControls::field(QWidget *parent, bool keysExplain)
{
    QLineEdit *edit = NewValueField(parent);
    if (keysExplain)
        m_readOnly << edit;
    return edit;
}

// The ten email fields of the two built tabs: the supplier's own, one for each of the six contacts
// and the three general ones. It copies the member pointers, so it must be called after build()
// has made the fields.
QList<QLineEdit *> SupplierTabControls::emailFields() const
{
    return { EMail,      PrincipalEml,  PPContactEml,  SalesMgrEml,    CSMgrEml,
             CredMgrEml, ArtContactEml, GenSalesEmail, GenOrdersEmail, GenCustServEmail };
}

void SuppInfControls::build(QWidget *form)
{
    auto *outer = new QVBoxLayout(form);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);

    auto *titleRow = new QHBoxLayout;
    Title = NewFormTitle(form);
    PrevBtn = new QPushButton(QStringLiteral("<"), form);
    PrevBtn->setToolTip(QStringLiteral("Previous supplier"));
    NextBtn = new QPushButton(QStringLiteral(">"), form);
    NextBtn->setToolTip(QStringLiteral("Next supplier"));
    for (QPushButton *b : { PrevBtn, NextBtn })
        b->setFixedSize(30, 30);
    // The stretch gives the title the spare width and keeps the two arrows at the right edge.
    titleRow->addWidget(Title, 1);
    titleRow->addWidget(PrevBtn);
    titleRow->addWidget(NextBtn);
    outer->addLayout(titleRow);

    ButtonBar = new QWidget(form);
    ButtonBar->setFixedHeight(34);
    // The letter after each & is the button's Alt key, here D. A new caption needs a letter that
    // nothing else in the window uses.
    ProdsBtn = actionButton(QStringLiteral("All Pro&ducts"), ButtonBar);
    SrchBtn = actionButton(QStringLiteral("&Search for Item"), ButtonBar);
    SpecsBtn = actionButton(QStringLiteral("Sp&ecials"), ButtonBar);
    RequestBtn = actionButton(QStringLiteral("Re&quests/Orders"), ButtonBar);
    SendNoteBtn = actionButton(QStringLiteral("Send &Note"), ButtonBar);
    CorrectBtn = actionButton(QStringLiteral("Send &Update"), ButtonBar);
    outer->addWidget(ButtonBar);

    PageControl1 = new QTabWidget(form);
    // The pager takes the height that the fixed button bar and the title leave.
    outer->addWidget(PageControl1, 1);
    // With a buddy the title reads "&&" as one "&", as the record's name is written for it.
    Title->setBuddy(PageControl1);
}

void SupplierTabControls::build(QTabWidget *pager, bool productDetail)
{
    // Must be set before the tab builders run: they read it for object names, for the entries in
    // m_readOnly and for the update badge.
    m_detail = productDetail;
    BasicTab = buildMainTab();
    ContactTab = buildContactTab();
    // Makes an empty page known by its object name. It has no parent yet; adding it to a tab
    // widget gives it one, and with that an owner.
    auto page = [](const char *name) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    GenInfoTab = page("GenInfoTab");
    ArtTab = page("ArtTab");
    CatIndexTab = page("CatIndexTab");
    // The product detail knows this page and the next by other object names, so a lookup by name
    // has to use the one for its variant.
    MultimediaTab = page(productDetail ? "MediaTab" : "MultimediaTab");
    PersTab = page(productDetail ? "MyInfoTab" : "PersTab");
    // Unlike the other named pages, this one gets content here: an inner pager with four pages of
    // its own, which are in turn left empty.
    auto *persLayout = new QVBoxLayout(PersTab);
    persLayout->setContentsMargins(4, 4, 4, 4);
    PageControl2 = new QTabWidget(PersTab);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PersInfoTab = page("PersInfoTab");
    PricingTab = page("PricingTab");
    OrderTrackTab = page("OrderTrackTab");
    RequestHistTab = page("RequestHistTab");
    PageControl2->addTab(PersInfoTab, QStringLiteral("Personal Info"));
    PageControl2->addTab(PricingTab, QStringLiteral("Pricing"));
    PageControl2->addTab(OrderTrackTab, QStringLiteral("Order Tracking"));
    PageControl2->addTab(RequestHistTab, QStringLiteral("TAVO Order History"));
    persLayout->addWidget(PageControl2);

    // In the product detail, whose commands and tabs hold nearly every letter, the first tab
    // leaves its S to the Services menu (Ctrl+Tab reaches it).
    pager->addTab(BasicTab, productDetail ? QStringLiteral("Supplier") : QStringLiteral("&Main"));
    pager->addTab(ContactTab,
                  productDetail ? QStringLiteral("Supplier &Contacts")
                                : QStringLiteral("&Contacts"));
    pager->addTab(GenInfoTab, QStringLiteral("&General Info"));
    pager->addTab(ArtTab, QStringLiteral("&Artwork"));
    pager->addTab(CatIndexTab, QStringLiteral("Catalog Inde&x"));
    // Each window gives the tab a letter its other controls leave free.
    pager->addTab(MultimediaTab,
                  productDetail ? QStringLiteral("&Media Resources")
                                : QStringLiteral("Media Res&ources"));
    pager->addTab(PersTab, QStringLiteral("M&y Supplier Info"));
}

// Lays out the left part as a four-column grid of captions and values, and the right part as a
// column of ratings, icons, shows and note. The fields are created first and placed afterwards.
QWidget *SupplierTabControls::buildMainTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(m_detail ? QStringLiteral("SuppTab") : QStringLiteral("BasicTab"));
    auto *row = new QHBoxLayout(tab);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Only the two value columns stretch, in the ratio 3 to 2; the caption columns keep their
    // natural width.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    // The next free grid row. Both helpers below take it by reference and move it on, so the order
    // of their calls is the order of the rows on screen.
    int r = 0;
    // One caption with a widget across the remaining three columns.
    auto wide = [&](const QString &text, QWidget *w) {
        grid->addWidget(NewFieldCaption(text, tab), r, 0);
        grid->addWidget(w, r, 1, 1, 3);
        ++r;
    };
    // Two captions with their widgets side by side in one row.
    auto pair = [&](const QString &a, QWidget *wa, const QString &b, QWidget *wb) {
        grid->addWidget(NewFieldCaption(a, tab), r, 0);
        grid->addWidget(wa, r, 1);
        grid->addWidget(NewFieldCaption(b, tab), r, 2);
        grid->addWidget(wb, r, 3);
        ++r;
    };

    // Qt's tab order follows the order of creation unless it is changed, so the order of these
    // lines matters as well as that of the rows below.
    Supplier = field(tab);
    Line = field(tab);
    ID = field(tab);
    PPAI = field(tab);
    UPIC = field(tab);
    PPAC = field(tab);
    PersID = field(tab);
    // Set apart from the other fields of this tab: it takes focus by Tab as well as by click, and
    // its length is limited to 20 characters.
    PersID->setFocusPolicy(Qt::StrongFocus);
    PersID->setMaxLength(20);
    KeepWin1252(PersID); // kept in the personal ID file
    Maddr1 = field(tab);
    Maddr2 = field(tab);
    Saddr1 = field(tab);
    Saddr2 = field(tab);
    EMail = field(tab);
    Web = field(tab);
    Tel = field(tab);
    Tel800 = field(tab);
    Fax = field(tab);
    Fax800 = field(tab);
    PTimeLo = field(tab);
    PTimeHi = field(tab);
    Rush = field(tab);
    Policy = field(tab);
    CCards = field(tab);
    BizHrs = field(tab);
    TimeZone = field(tab);
    CatYear = field(tab);
    CatExp = field(tab);
    CatCurrency = field(tab);
    AvgSales = field(tab);
    NumEmpl = field(tab);
    Union = field(tab);
    YearEst = field(tab);
    MinorityOwned = field(tab);
    MapClick = NewLinkLabel(QStringLiteral("» Map & Directions"), tab);

    wide(QStringLiteral("Supplier:"), Supplier);
    wide(QStringLiteral("Line Name:"), Line);
    pair(QStringLiteral("TAVO #"), ID, QStringLiteral("PPAI #"), PPAI);
    pair(QStringLiteral("UPIC:"), UPIC, QStringLiteral("PPPC #"), PPAC);
    // An empty caption and widget fill the right half, so the personal ID keeps the width of a
    // paired field.
    pair(QStringLiteral("Pers. ID:"), PersID, QString(), new QWidget(tab));
    wide(QStringLiteral("Mail Address:"), Maddr1);
    // An empty caption makes this the second line of the address above it.
    wide(QString(), Maddr2);
    wide(QStringLiteral("Ship Address:"), Saddr1);
    wide(QString(), Saddr2);
    // The link has no caption, so it is placed by hand under the value columns, and r is moved on
    // here as the helpers would do.
    grid->addWidget(MapClick, r++, 1, 1, 3);
    wide(QStringLiteral("Email:"), EMail);
    wide(QStringLiteral("Web:"), Web);
    pair(QStringLiteral("Reg. Tel:"), Tel, QStringLiteral("Toll-Free Tel:"), Tel800);
    pair(QStringLiteral("Reg. Fax:"), Fax, QStringLiteral("Toll-Free Fax:"), Fax800);
    {
        // Groups the two day counts and their words into one widget, since a grid cell takes one.
        // The fields were created with the tab as parent; adding them to this layout moves them to
        // the holder.
        auto *times = new QWidget(tab);
        auto *h = new QHBoxLayout(times);
        h->setContentsMargins(0, 0, 0, 0);
        PTimeLo->setMaximumWidth(60);
        PTimeHi->setMaximumWidth(60);
        h->addWidget(PTimeLo);
        h->addWidget(new QLabel(QStringLiteral("to"), times));
        h->addWidget(PTimeHi);
        h->addWidget(new QLabel(QStringLiteral("days"), times));
        h->addStretch();
        pair(QStringLiteral("Std Prod Time:"), times, QStringLiteral("Rush Service:"), Rush);
    }
    wide(QStringLiteral("Sales Policy:"), Policy);
    wide(QStringLiteral("Credit Cards:"), CCards);
    pair(QStringLiteral("Bus. Hours:"), BizHrs, QStringLiteral("Time Zone:"), TimeZone);
    {
        auto *cat = new QWidget(tab);
        auto *h = new QHBoxLayout(cat);
        h->setContentsMargins(0, 0, 0, 0);
        // A date has a known longest form and the year a free text: the date gets its room.
        const int frame
            = CatExp->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, CatExp);
        // Text width, a frame on both sides and 6 pixels to spare: a text 66 wide with a frame of
        // 2 gives 66 + 4 + 6 = 76. It is measured in the field's own font, so it follows the font
        // size.
        CatExp->setMinimumWidth(
            CatExp->fontMetrics().horizontalAdvance(QStringLiteral(" 00/00/0000")) + 2 * frame + 6);
        h->addWidget(CatYear, 1);
        h->addWidget(NewFieldCaption(QStringLiteral("Exp Date:"), cat));
        h->addWidget(CatExp, 1);
        pair(QStringLiteral("Cat Year:"), cat, QStringLiteral("Currency:"), CatCurrency);
    }
    pair(QStringLiteral("Avg. Sales/Yr:"), AvgSales, QStringLiteral("Employees:"), NumEmpl);
    pair(QStringLiteral("Union Shop:"), Union, QStringLiteral("Established:"), YearEst);
    pair(QStringLiteral("Minority-Owned:"), MinorityOwned, QString(), new QWidget(tab));
    // r now stands one past the last row. Stretching that empty row takes up the spare height and
    // keeps the fields together at the top.
    grid->setRowStretch(r, 1);
    row->addLayout(grid, 3);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    // The two groups are made without a parent; they get the tab as parent when this column joins
    // the tab's layout below.
    right->addWidget(buildRatings());
    right->addWidget(buildIcons());
    auto *shows = new QGroupBox(QStringLiteral("Upcoming Tradeshows"), tab);
    auto *showsLayout = new QVBoxLayout(shows);
    showsLayout->setContentsMargins(4, 4, 4, 4);
    // An empty, named place for the list of shows. The minimum height keeps the group from
    // collapsing while nothing is in it.
    ShowListHolder = new QWidget(shows);
    ShowListHolder->setObjectName(QStringLiteral("ShowListHolder"));
    ShowListHolder->setMinimumHeight(70);
    showsLayout->addWidget(ShowListHolder);
    // The shows take the spare height of the column, while the note box below is held to 70
    // pixels.
    right->addWidget(shows, 1);
    auto *noteRow = new QHBoxLayout;
    auto *noteLabel = new QLabel(QStringLiteral("Note:"), tab);
    NotePic = picture(QStringLiteral("!"), QString(),
                      QStringLiteral("color: white; background: #d08000; font-weight: bold;"), tab);
    NotePic->setFixedSize(18, 18);
    noteRow->addWidget(noteLabel);
    noteRow->addWidget(NotePic);
    noteRow->addStretch();
    right->addLayout(noteRow);
    Note = new QPlainTextEdit(tab);
    Note->setReadOnly(true);
    // The note can be clicked to select and copy its text, but Tab passes it by.
    Note->setFocusPolicy(Qt::ClickFocus);
    Note->setMaximumHeight(70);
    m_readOnly << Note;
    right->addWidget(Note);
    row->addLayout(right, 2);
    return tab;
}

// Builds the ratings group in two parts: a panel with the figures, and below it the message and
// the links. They are siblings, so the panel can be hidden as a whole while the message stays, or
// the other way round.
QGroupBox *SupplierTabControls::buildRatings()
{
    RatingsGroup = new QGroupBox(QStringLiteral("Supplier Ratings"));
    auto *v = new QVBoxLayout(RatingsGroup);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(3);

    RatingsPanel = new QWidget(RatingsGroup);
    auto *grid = new QGridLayout(RatingsPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    // Each row holds the addresses of two member pointers, so the loop can create the labels and
    // store them in the members. A further rating needs its two members and one line here.
    const struct
    {
        const char *name;
        QLabel **value;
        QLabel **count;
    } rows[] = {
        { "Product Quality:", &RateProdQual, &RateProdQualCnt },
        { "Delivery:", &RateDelivery, &RateDeliveryCnt },
        { "Customer Service:", &RateCustServ, &RateCustServCnt },
        { "Decoration Quality:", &RateDecQuality, &RateDecQualityCnt },
        { "Problem Resolution:", &RateProblemRes, &RateProblemResCnt },
    };
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(NewFieldCaption(QString::fromLatin1(row.name), RatingsPanel), r, 0);
        *row.value = new QLabel(RatingsPanel);
        (*row.value)->setStyleSheet(QStringLiteral("font-weight: bold;"));
        *row.count = new QLabel(RatingsPanel);
        grid->addWidget(*row.value, r, 1);
        grid->addWidget(*row.count, r, 2);
        ++r;
    }
    grid->addWidget(NewFieldCaption(QStringLiteral("Composite:"), RatingsPanel), r, 0);
    CompositeRating = new QLabel(RatingsPanel);
    CompositeRating->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    // The hand cursor marks the label as clickable; the click itself is not handled here.
    CompositeRating->setCursor(Qt::PointingHandCursor);
    grid->addWidget(CompositeRating, r, 1);
    auto *trend = new QHBoxLayout;
    TrendUpPic = picture(QStringLiteral("▲"), QStringLiteral("Trending up"),
                         QStringLiteral("color: #1a8a1a;"), RatingsPanel);
    TrendDownPic = picture(QStringLiteral("▼"), QStringLiteral("Trending down"),
                           QStringLiteral("color: #c02020;"), RatingsPanel);
    TrendLevelPic = picture(QStringLiteral("►"), QStringLiteral("Level"),
                            QStringLiteral("color: #606060;"), RatingsPanel);
    // The three arrows share one grid cell through a row layout. A hidden one takes no room there,
    // and those after it move left.
    for (QLabel *p : { TrendUpPic, TrendDownPic, TrendLevelPic }) {
        p->setCursor(Qt::PointingHandCursor);
        trend->addWidget(p);
    }
    trend->addStretch();
    grid->addLayout(trend, r, 2);
    ++r;
    RatingBarArea = new QWidget(RatingsPanel);
    // The bar plus 8 pixels on either side, 216 in all, so that the pointer does not get cut off
    // at the ends. The area has no layout: bar and pointer are placed by coordinates, which lets
    // the pointer be moved freely.
    RatingBarArea->setFixedSize(kRatingBarWidth + 16, 26);
    RatingBar = new QLabel(RatingBarArea);
    RatingBar->setGeometry(8, 11, kRatingBarWidth, 12);
    RatingBar->setCursor(Qt::PointingHandCursor);
    RatingBar->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #d03030, stop:0.5 #e8d030,"
        " stop:1 #30a030); border: 1px solid #808080;"));
    RatingBarPointer = new QLabel(QStringLiteral("▼"), RatingBarArea);
    // The pointer is 11 wide and starts 5 left of the bar, so its middle stands on the bar's left
    // end: x is 3 and the middle 8. A point 100 pixels along the bar needs x = 103. A change to
    // the pointer's width must change the 5 as well.
    RatingBarPointer->setGeometry(RatingBar->x() - 5, 0, 11, 11);
    RatingBarPointer->setAlignment(Qt::AlignCenter);
    grid->addWidget(RatingBarArea, r++, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(NewFieldCaption(QStringLiteral("Reports:"), RatingsPanel), r, 0);
    NumRates = new QLabel(RatingsPanel);
    grid->addWidget(NumRates, r, 1);
    v->addWidget(RatingsPanel);

    NoRatingsMsg = new QLabel(RatingsGroup);
    NoRatingsMsg->setWordWrap(true);
    v->addWidget(NoRatingsMsg);
    ChartLink = NewLinkLabel(QStringLiteral("» View rating history"), RatingsGroup);
    v->addWidget(ChartLink);
    // Made without a text; the caption has to be set before the link can be seen.
    RateBtn = NewLinkLabel(QString(), RatingsGroup);
    v->addWidget(RateBtn);
    return RatingsGroup;
}

// Builds the row of status badges with the Talk Now button at its right end. The group has no
// title and no parent; the caller's layout takes it over.
QGroupBox *SupplierTabControls::buildIcons()
{
    AdvGroupBox2 = new QGroupBox;
    auto *h = new QHBoxLayout(AdvGroupBox2);
    h->setContentsMargins(6, 4, 6, 4);
    SubIcon = picture(
        QStringLiteral("TAVO"), QStringLiteral("This supplier is a TAVO subscribing member!"),
        QStringLiteral("color: white; background: #1f3f7a; font-weight: bold; padding: 2px;"),
        AdvGroupBox2);
    PersContactPic = picture(QStringLiteral("☎"), QStringLiteral("My contact"),
                             QStringLiteral("color: #1f3f7a;"), AdvGroupBox2);
    PersNotePic = picture(QStringLiteral("✎"), QStringLiteral("My note"),
                          QStringLiteral("color: #1f3f7a;"), AdvGroupBox2);
    UpdatePic = picture(QStringLiteral("⟳"),
                        QStringLiteral("This supplier's information is currently being updated"),
                        QStringLiteral("color: #d08000;"), AdvGroupBox2);
    NewSupp
        = picture(QStringLiteral("New"), QString(),
                  QStringLiteral("color: white; font-weight: bold; padding: 2px;"), AdvGroupBox2);
    // Only an empty label: neither picture nor text is set here.
    PrefGroupIcon = new QLabel(AdvGroupBox2);
    for (QLabel *p : { PersContactPic, PersNotePic })
        p->setCursor(Qt::PointingHandCursor);
    // The green frame lies behind the button, so hiding it leaves the button.
    auto *talkHolder = new QWidget(AdvGroupBox2);
    auto *talk = new QGridLayout(talkHolder);
    talk->setContentsMargins(0, 0, 0, 0);
    TalkNowActive = new QFrame(talkHolder);
    TalkNowActive->setStyleSheet(QStringLiteral("QFrame { border: 3px solid #20b020; }"));
    TalkNowBtn = new QPushButton(QStringLiteral("Talk Now"), talkHolder);
    TalkNowBtn->setFixedSize(90, 26);
    talk->addWidget(TalkNowActive, 0, 0);
    talk->addWidget(TalkNowBtn, 0, 0, Qt::AlignCenter);
    // The fixed size keeps the row steady whether the frame is shown or hidden. Around the 90 by
    // 26 button it leaves 5 pixels at the sides and 4 above and below, enough for the 3-pixel
    // border.
    talkHolder->setFixedSize(100, 34);
    // The product detail's own page already uses these names.
    const QString prefix = m_detail ? QStringLiteral("Supp") : QString();
    // In the product detail this becomes "SuppPrefGroupIcon", and plain "PrefGroupIcon" otherwise.
    // Code that finds these five by name must add the same prefix.
    PrefGroupIcon->setObjectName(prefix + QStringLiteral("PrefGroupIcon"));
    PersContactPic->setObjectName(prefix + QStringLiteral("PersContactPic"));
    PersNotePic->setObjectName(prefix + QStringLiteral("PersNotePic"));
    TalkNowActive->setObjectName(prefix + QStringLiteral("TalkNowActive"));
    TalkNowBtn->setObjectName(prefix + QStringLiteral("TalkNowBtn"));
    for (QWidget *w : std::initializer_list<QWidget *> { SubIcon, PersContactPic, PersNotePic,
                                                         UpdatePic, NewSupp, PrefGroupIcon })
        h->addWidget(w);
    // The product detail shows the "being updated" picture on its product page instead.
    if (m_detail)
        UpdatePic->hide();
    // Pushes the button's holder to the right, away from the badges.
    h->addStretch();
    h->addWidget(talkHolder);
    return AdvGroupBox2;
}

// Builds one box for each contact, then the general addresses and the list of reps, in a grid two
// boxes wide.
QWidget *SupplierTabControls::buildContactTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(m_detail ? QStringLiteral("ContactsTab") : QStringLiteral("ContactTab"));
    auto *grid = new QGridLayout(tab);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    // As with the ratings, the table holds the addresses of the members that the loop fills: name,
    // email and telephone of each contact. The order of the lines is the order on screen.
    const struct
    {
        const char *caption;
        QLineEdit **name, **email, **tel;
    } groups[] = {
        { " Owner / President", &Principal, &PrincipalEml, &PrincipalTel },
        { " Main Contact ", &PPContact, &PPContactEml, &PPContactTel },
        { " Sales Manager ", &SalesMgr, &SalesMgrEml, &SalesMgrTel },
        { " Customer Service Manager ", &CSMgr, &CSMgrEml, &CSMgrTel },
        { " Credit Manager ", &CredMgr, &CredMgrEml, &CredMgrTel },
        { " Art Contact ", &ArtContact, &ArtContactEml, &ArtContactTel },
    };
    int i = 0;
    for (const auto &g : groups) {
        auto *box = new QGroupBox(QString::fromLatin1(g.caption), tab);
        auto *form = new QGridLayout(box);
        form->setVerticalSpacing(3);
        *g.name = field(box, !m_detail);
        *g.email = field(box, !m_detail);
        *g.tel = field(box, !m_detail);
        form->addWidget(NewFieldCaption(QStringLiteral("Name:"), box), 0, 0);
        form->addWidget(*g.name, 0, 1);
        form->addWidget(NewFieldCaption(QStringLiteral("Email:"), box), 1, 0);
        form->addWidget(*g.email, 1, 1);
        form->addWidget(NewFieldCaption(QStringLiteral("Tel:"), box), 2, 0);
        form->addWidget(*g.tel, 2, 1);
        // Fills the grid row by row: box 3 goes to row 1, column 1. The six boxes take rows 0 to
        // 2, and the two groups below are placed in row 3 by number, so a seventh contact would
        // need them moved down.
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }
    auto *general = new QGroupBox(QStringLiteral(" General Email Addresses "), tab);
    auto *gen = new QGridLayout(general);
    // These follow the same rule as the contact fields: they enter m_readOnly only outside the
    // product detail.
    GenSalesEmail = field(general, !m_detail);
    GenOrdersEmail = field(general, !m_detail);
    GenCustServEmail = field(general, !m_detail);
    gen->addWidget(NewFieldCaption(QStringLiteral("Sales:"), general), 0, 0);
    gen->addWidget(GenSalesEmail, 0, 1);
    gen->addWidget(NewFieldCaption(QStringLiteral("Orders:"), general), 1, 0);
    gen->addWidget(GenOrdersEmail, 1, 1);
    gen->addWidget(NewFieldCaption(QStringLiteral("Customer Service:"), general), 2, 0);
    gen->addWidget(GenCustServEmail, 2, 1);
    // The empty fourth row takes the spare height, so the three addresses stay at the top of a
    // tall box.
    gen->setRowStretch(3, 1);
    grid->addWidget(general, 3, 0);

    auto *reps = new QGroupBox(QStringLiteral(" Multi-Line Reps "), tab);
    auto *repLayout = new QVBoxLayout(reps);
    RepList = new QTreeWidget(reps);
    RepList->setHeaderLabels({ QStringLiteral("Company"), QStringLiteral("Name") });
    // The tree serves as a flat two-column list, so the space for expand marks is dropped.
    RepList->setRootIsDecorated(false);
    RepList->setColumnWidth(0, 240);
    RepList->setMinimumHeight(90);
    repLayout->addWidget(RepList);
    grid->addWidget(reps, 3, 1);
    // The last row grows with the window, which gives the spare height to the list of reps rather
    // than to the contact boxes.
    grid->setRowStretch(3, 1);
    return tab;
}
