// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/homepagecontrols.h"

#include "client/base/makersites.h"
#include "client/home/homelinklabel.h"
#include "client/home/homenewspanel.h"
#include "client/widgets/picturebox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The page's own colours; the hover colour and the greys of the texts are HomeLinkLabel's.
const QColor kPageBackground(0xF8, 0xF8, 0xF8);
const QColor kNavigationBackground(0xEE, 0xF1, 0xF5);

// Qt leaves a plain child widget's background unpainted unless auto-fill is on, so the palette
// colour alone would have no effect.
void setBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
}

HomeLinkLabel *navigationLink(const QString &text, const QString &hint, QWidget *parent)
{
    auto *label = new HomeLinkLabel(HomeLinkLabel::Look::Navigation, text, parent);
    label->setToolTip(hint);
    return label;
}

} // namespace

// Gives the member pointers their values. They have no initial value, so none may be used before
// this has run. The page must not have a layout yet, because one is installed on it here. Nothing
// is connected to the controls; they only exist and have their places afterwards.
void HomePageControls::setupUi(QWidget *page)
{
    setBackground(page, kPageBackground);

    auto *lists = new QGridLayout;
    lists->setSpacing(8);
    lists->addWidget(createList(page, u"Most Popular Categories"_s, TopCat, u"TopCat"_s), 0, 0);
    lists->addWidget(createList(page, u"Most Popular Products"_s, TopProd, u"TopProd"_s), 0, 1);
    // This box is kept in a variable because one more label goes into it before it joins the grid.
    QGroupBox *newSuppliers = createList(page, u"New Suppliers"_s, NewSupp, u"NewSupp"_s);
    // Relies on createList giving the box a QVBoxLayout with the five entries at indexes 0 to 4
    // and the stretch at 5. Inserting at 5 puts this label after the last entry and moves the
    // stretch to 6. If the number of entries or the kind of layout changes there, the index and
    // the cast here must change too.
    ShowAllNewSupp = new HomeLinkLabel(HomeLinkLabel::Look::List,
                                       u"\u00BB Show All New Suppliers"_s, newSuppliers);
    ShowAllNewSupp->setObjectName(u"ShowAllNewSupp"_s);
    // Below the five entries, above the box's free room.
    static_cast<QVBoxLayout *>(newSuppliers->layout())->insertWidget(5, ShowAllNewSupp);
    lists->addWidget(newSuppliers, 0, 2);
    lists->addWidget(createList(page, u"Upcoming Tradeshows"_s, Tradeshow, u"Tradeshow"_s), 1, 0);
    lists->addWidget(createList(page, u"Recent Product Searches"_s, RecentSrch, u"RecentSrch"_s), 1,
                     1);
    lists->addWidget(createList(page, u"Recent Presentations"_s, RecentPres, u"RecentPres"_s), 1,
                     2);
    // Equal stretch shares spare width evenly among the three columns, whatever the length of
    // their texts.
    for (int column = 0; column < 3; ++column)
        lists->setColumnStretch(column, 1);

    auto *centre = new QVBoxLayout;
    centre->setSpacing(8);
    centre->addWidget(createQuickSearches(page));
    centre->addLayout(lists);
    // The news box is the one row with a stretch, so it gets the spare height when the window
    // grows.
    centre->addWidget(createNews(page), 1);
    centre->addWidget(createLinkRow(page));

    auto *layout = new QHBoxLayout(page);
    // No margin on the left and at the top, so the coloured services column reaches the page's
    // edge.
    layout->setContentsMargins(0, 0, 8, 8);
    layout->setSpacing(12);
    // The order of these calls is the order from left to right. Only the centre has a stretch; the
    // columns beside it keep their widths.
    layout->addWidget(createNavigation(page));
    layout->addLayout(centre, 1);
    layout->addWidget(createAds(page));
}

// Builds the services column as a widget of its own, not just a layout, because it needs its own
// background colour and a fixed width.
QWidget *HomePageControls::createNavigation(QWidget *page)
{
    auto *column = new QWidget(page);
    column->setObjectName(u"NavigationPanel"_s);
    setBackground(column, kNavigationBackground);
    // Less the side margins of 20 and 12, this leaves 168 pixels for the contents, enough for the
    // logo's 160. A wider logo needs a wider column.
    column->setFixedWidth(200);

    ProductSearchLink = navigationLink(u"PRODUCT SEARCH"_s, u"Product search"_s, column);
    SupplierSearchLink = navigationLink(u"SUPPLIER SEARCH"_s, u"Supplier search"_s, column);
    SpecialOffersLink = navigationLink(u"SPECIAL OFFERS"_s, u"Special offers"_s, column);
    PresentationsLink = navigationLink(u"PRESENTATIONS"_s, u"Presentation Publisher"_s, column);
    MocklaneLink = navigationLink(u"MOCKLANE"_s, u"Mocklane"_s, column);
    AddressBookLink = navigationLink(u"CLIENT ADDRESS BOOK"_s, u"Client address book"_s, column);
    ProjectCenterLink = navigationLink(u"PROJECT CENTER"_s, u"Project Center"_s, column);
    OrderTrackingLink = navigationLink(u"ORDER TRACKING"_s, u"Order Tracking"_s, column);
    TAVOimLink = navigationLink(u"TAVO im"_s, u"TAVOim Instant Messaging"_s, column);
    PublicationsLink = navigationLink(u"PUBLICATIONS"_s, u"View TAVO Publications"_s, column);
    TradeshowsLink
        = navigationLink(u"TRADESHOWS "_s, u"Tradeshow information and planning"_s, column);
    ExitLink = navigationLink(u"EXIT"_s, u"Exit TAVO-Zidede"_s, column);

    DistLogo = new PictureBox(column);
    DistLogo->setObjectName(u"DistLogo"_s);
    DistLogo->setToolTip(u"Click here to visit our website"_s);
    DistLogo->setFixedSize(160, 80);
    // A hidden widget takes no room in the layout. The logo stays out of sight until it is shown
    // explicitly.
    DistLogo->hide();

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(20, 24, 12, 16);
    layout->setSpacing(14);
    // This list sets the order from top to bottom, not the order in which the labels were created.
    // A new link has to be added here as well, or it will have no place in the column.
    for (HomeLinkLabel *label :
         { ProductSearchLink, SupplierSearchLink, SpecialOffersLink, PresentationsLink,
           MocklaneLink, AddressBookLink, ProjectCenterLink, OrderTrackingLink, TAVOimLink,
           PublicationsLink, TradeshowsLink, ExitLink }) {
        layout->addWidget(label);
    }
    // Takes up the free height, which keeps the links at the top and the logo at the bottom.
    layout->addStretch(1);
    layout->addWidget(DistLogo, 0, Qt::AlignHCenter);
    return column;
}

// Both searches share one grid. The first uses columns 0 and 1, the second columns 3 and 4, and
// column 2 is the gap between them. Captions are in row 0, fields and buttons in row 1.
QWidget *HomePageControls::createQuickSearches(QWidget *page)
{
    auto *box = new QGroupBox(page);
    auto *layout = new QGridLayout(box);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);

    // Each search: its caption above the field and the Go picture.
    const auto addSearch = [&](int column, const QString &caption, const QString &name,
                               const QString &hint, QLineEdit *&field, QToolButton *&go) {
        auto *label = new QLabel(caption, box);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        // field and go are references to the class's pointers, so these assignments are what fills
        // in members such as QuickSearchFld and QuickSearchGo.
        field = new QLineEdit(box);
        field->setObjectName(name);
        field->setToolTip(hint);
        label->setBuddy(field);
        go = new QToolButton(box);
        // The object name comes from the field's name, giving "QuickSearchFldGo", which differs
        // from the member's name QuickSearchGo. Lookups by object name need the longer form.
        go->setObjectName(name + u"Go"_s);
        go->setText(u"Go"_s);
        go->setIcon(page->style()->standardIcon(QStyle::SP_ArrowForward));
        go->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        go->setAutoRaise(true);
        go->setCursor(Qt::PointingHandCursor);
        // The caption spans the field and its button, so a long caption does not widen the field's
        // column alone.
        layout->addWidget(label, 0, column, 1, 2);
        layout->addWidget(field, 1, column);
        layout->addWidget(go, 1, column + 1);
        // Only the field's column stretches; the button keeps its natural width.
        layout->setColumnStretch(column, 1);
    };
    addSearch(0, u"Product QuickSearch:"_s, u"QuickSearchFld"_s,
              u"Searches item numbers, categories, keywords and themes"_s, QuickSearchFld,
              QuickSearchGo);
    layout->setColumnMinimumWidth(2, 12);
    addSearch(3, u"Supplier QuickSearch:"_s, u"SuppQuickSearchFld"_s,
              u"Enter a supplier TAVO #, company name, line, email or web address, or phone "
              "number"_s,
              SuppQuickSearchFld, SuppQuickSearchGo);
    return box;
}

// Makes one titled box with five empty entries and stores them in the caller's array, which is one
// of the class's members. The box is returned without a place, so the caller must add it to a
// layout.
QGroupBox *HomePageControls::createList(QWidget *page, const QString &title,
                                        std::array<HomeLinkLabel *, 5> &labels,
                                        const QString &namePrefix)
{
    auto *box = new QGroupBox(title, page);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(3);
    for (int i = 0; i < 5; ++i) {
        labels[i] = new HomeLinkLabel(HomeLinkLabel::Look::List, QString(), box);
        // Object names count from 1 while the array counts from 0: TopCat[0] is named "TopCat1".
        labels[i]->setObjectName(namePrefix + QString::number(i + 1));
        // Long names end in "..." at the box's edge instead of widening the page.
        labels[i]->setMinimumWidth(1);
        layout->addWidget(labels[i]);
    }
    // Keeps the entries together at the top when the grid makes the box taller than they need.
    layout->addStretch(1);
    // Must come after the labels are added, since the hint is computed from them. It keeps room
    // for five lines even while entries are hidden or the window is low.
    box->setMinimumHeight(box->sizeHint().height());
    return box;
}

// The panel starts its timer in its own constructor, so it is already ticking before any news
// arrives; until then its items are hidden.
QWidget *HomePageControls::createNews(QWidget *page)
{
    auto *information = new QGroupBox(u"Information Center"_s, page);
    auto *layout = new QVBoxLayout(information);
    Panel4 = new HomeNewsPanel(information);
    layout->addWidget(Panel4);
    return information;
}

// Two captions are the host part of the addresses that MemberPage and MakerPage return, so they
// follow a change of address by themselves. They are read once, when the row is built.
QWidget *HomePageControls::createLinkRow(QWidget *page)
{
    auto *row = new QWidget(page);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    // The maker's sites, captioned with their names.
    PortalLoginLink
        = new HomeLinkLabel(HomeLinkLabel::Look::LinkRow, QUrl(MemberPage({})).host(), row);
    TAVOWorldLink
        = new HomeLinkLabel(HomeLinkLabel::Look::LinkRow, QUrl(MakerPage({})).host(), row);
    TAVOWorldLink->setToolTip(u"Visit the TAVO website"_s);
    TrainingLink = new HomeLinkLabel(HomeLinkLabel::Look::LinkRow, u"Training"_s, row);
    TrainingLink->setToolTip(u"Visit the training area"_s);
    ContactUsLink = new HomeLinkLabel(HomeLinkLabel::Look::LinkRow, u"Contact Us"_s, row);
    ContactUsLink->setToolTip(u"Contact TAVO"_s);

    // Laid out from the right edge.
    layout->addStretch(1);
    for (HomeLinkLabel *link : { PortalLoginLink, TAVOWorldLink, TrainingLink, ContactUsLink }) {
        // A bar goes before each link except the first, so four links get three bars. If another
        // link is to come first in the list, this test must name that one.
        if (link != PortalLoginLink) {
            auto *separator = new QLabel(u"|"_s, row);
            QPalette p = separator->palette();
            p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
            separator->setPalette(p);
            layout->addWidget(separator);
        }
        layout->addWidget(link);
    }
    return row;
}

// The fixed sizes keep the column steady whatever picture is loaded. The four boxes with their
// gaps and the top margin need 4 * 135 + 3 * 8 + 8 = 572 pixels of height.
QWidget *HomePageControls::createAds(QWidget *page)
{
    auto *column = new QWidget(page);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    for (int i = 0; i < 4; ++i) {
        Ad[i] = new PictureBox(column);
        // Unlike the list entries, the ads are named from 0, "Ad0" to "Ad3", the same as their
        // index in the array.
        Ad[i]->setObjectName(u"Ad"_s + QString::number(i));
        Ad[i]->setFixedSize(180, 135);
        layout->addWidget(Ad[i]);
    }
    layout->addStretch(1);
    return column;
}
