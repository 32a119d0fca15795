// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <array>

class HomeLinkLabel;
class HomeNewsPanel;
class PictureBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

// The controls of the home page and their layout, as a designer file would make them: the
// services column with the distributor logo, the quick searches, the six lists, the news
// panel, the link row and the advertisements. The page (TfrmMenu) wires them up.
class HomePageControls
{
public:
    // Creates every control as a child of page and lays them out.
    void setupUi(QWidget *page);

    // Navigation column.
    HomeLinkLabel *ProductSearchLink, *SupplierSearchLink, *SpecialOffersLink, *PresentationsLink,
        *MocklaneLink, *AddressBookLink, *ProjectCenterLink, *OrderTrackingLink, *TAVOimLink,
        *PublicationsLink, *TradeshowsLink, *ExitLink;
    PictureBox *DistLogo;
    // Quick searches.
    QLineEdit *QuickSearchFld, *SuppQuickSearchFld;
    QToolButton *QuickSearchGo, *SuppQuickSearchGo;
    // Lists of five entries each; "» Show All New Suppliers" below the new suppliers.
    std::array<HomeLinkLabel *, 5> TopCat, TopProd, NewSupp, Tradeshow, RecentSrch, RecentPres;
    HomeLinkLabel *ShowAllNewSupp;
    // "Information Center".
    HomeNewsPanel *Panel4;
    // Advertisements.
    std::array<PictureBox *, 4> Ad;
    // Link row.
    HomeLinkLabel *ContactUsLink, *TrainingLink, *TAVOWorldLink, *PortalLoginLink;

private:
    QWidget *createNavigation(QWidget *page);
    QWidget *createQuickSearches(QWidget *page);
    QGroupBox *createList(QWidget *page, const QString &title,
                          std::array<HomeLinkLabel *, 5> &labels, const QString &namePrefix);
    QWidget *createNews(QWidget *page);
    QWidget *createLinkRow(QWidget *page);
    QWidget *createAds(QWidget *page);
};
