// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

// The controls of the supplier information window, as a designer file would declare them:
// each under the name the window's rules use, built and laid out by build() with its caption
// and hint. No behaviour: TfrmSuppInf fills and connects them. The supplier's pages are not
// here: SupplierTabs builds them (SupplierTabControls) into PageControl1.
class SuppInfControls
{
public:
    // Creates the title row, the button bar and the (empty) pager as children of form.
    void build(QWidget *form);

    QLabel *Title = nullptr;
    QPushButton *PrevBtn = nullptr, *NextBtn = nullptr;

    // Button bar: the buttons are placed by ArrangeActionButtons, not by a layout.
    QWidget *ButtonBar = nullptr;
    QPushButton *ProdsBtn = nullptr, *SrchBtn = nullptr, *SpecsBtn = nullptr, *RequestBtn = nullptr,
                *SendNoteBtn = nullptr, *CorrectBtn = nullptr;

    QTabWidget *PageControl1 = nullptr;
};

// The supplier's seven pages and their controls, shared by the supplier information window
// and the product detail window. build() appends the pages to the window's pager; the product
// detail's pages carry its captions and, where its product page already uses a name, the
// "Supp" names (SuppPrefGroupIcon, SuppPersContactPic, ...) as object names.
class SupplierTabControls
{
public:
    void build(QTabWidget *pager, bool productDetail);

    // Every read-only directory field (edits and the note) whose keys explain how to update
    // supplier information: the supplier window's Main and Contacts fields; the product
    // detail's Main fields and the note only.
    QList<QWidget *> readOnlyFields() const { return m_readOnly; }
    // The e-mail fields that SetEmailLink makes links, in display order.
    QList<QLineEdit *> emailFields() const;

    QWidget *BasicTab = nullptr, *ContactTab = nullptr, *GenInfoTab = nullptr, *ArtTab = nullptr,
            *CatIndexTab = nullptr, *MultimediaTab = nullptr, *PersTab = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QWidget *PersInfoTab = nullptr, *PricingTab = nullptr, *OrderTrackTab = nullptr,
            *RequestHistTab = nullptr;

    // Main tab.
    QLineEdit *Supplier = nullptr, *Line = nullptr, *ID = nullptr, *PPAI = nullptr, *UPIC = nullptr,
              *PPAC = nullptr, *PersID = nullptr;
    QLineEdit *Maddr1 = nullptr, *Maddr2 = nullptr, *Saddr1 = nullptr, *Saddr2 = nullptr;
    QLineEdit *EMail = nullptr, *Web = nullptr;
    QLineEdit *Tel = nullptr, *Tel800 = nullptr, *Fax = nullptr, *Fax800 = nullptr;
    QLineEdit *PTimeLo = nullptr, *PTimeHi = nullptr, *Rush = nullptr, *Policy = nullptr,
              *CCards = nullptr, *BizHrs = nullptr, *TimeZone = nullptr;
    QLineEdit *CatYear = nullptr, *CatExp = nullptr, *CatCurrency = nullptr;
    QLineEdit *AvgSales = nullptr, *NumEmpl = nullptr, *Union = nullptr, *YearEst = nullptr,
              *MinorityOwned = nullptr;
    QLabel *MapClick = nullptr;
    QPlainTextEdit *Note = nullptr;
    QLabel *NotePic = nullptr;
    // Where the upcoming trade shows are listed.
    QWidget *ShowListHolder = nullptr;

    // Ratings.
    QGroupBox *RatingsGroup = nullptr;
    QWidget *RatingsPanel = nullptr;
    QLabel *RateProdQual = nullptr, *RateProdQualCnt = nullptr, *RateDelivery = nullptr,
           *RateDeliveryCnt = nullptr, *RateCustServ = nullptr, *RateCustServCnt = nullptr,
           *RateDecQuality = nullptr, *RateDecQualityCnt = nullptr, *RateProblemRes = nullptr,
           *RateProblemResCnt = nullptr;
    QLabel *CompositeRating = nullptr, *NumRates = nullptr;
    QWidget *RatingBarArea = nullptr;
    QLabel *RatingBar = nullptr, *RatingBarPointer = nullptr;
    QLabel *TrendUpPic = nullptr, *TrendDownPic = nullptr, *TrendLevelPic = nullptr;
    QLabel *ChartLink = nullptr, *NoRatingsMsg = nullptr, *RateBtn = nullptr;

    // Icons.
    QGroupBox *AdvGroupBox2 = nullptr;
    QLabel *SubIcon = nullptr, *PersContactPic = nullptr, *PersNotePic = nullptr,
           *UpdatePic = nullptr, *NewSupp = nullptr, *PrefGroupIcon = nullptr;
    QFrame *TalkNowActive = nullptr;
    QPushButton *TalkNowBtn = nullptr;

    // Contacts tab.
    QLineEdit *Principal = nullptr, *PrincipalEml = nullptr, *PrincipalTel = nullptr;
    QLineEdit *PPContact = nullptr, *PPContactEml = nullptr, *PPContactTel = nullptr;
    QLineEdit *SalesMgr = nullptr, *SalesMgrEml = nullptr, *SalesMgrTel = nullptr;
    QLineEdit *CSMgr = nullptr, *CSMgrEml = nullptr, *CSMgrTel = nullptr;
    QLineEdit *CredMgr = nullptr, *CredMgrEml = nullptr, *CredMgrTel = nullptr;
    QLineEdit *ArtContact = nullptr, *ArtContactEml = nullptr, *ArtContactTel = nullptr;
    QLineEdit *GenSalesEmail = nullptr, *GenOrdersEmail = nullptr, *GenCustServEmail = nullptr;
    QTreeWidget *RepList = nullptr;

private:
    QLineEdit *field(QWidget *parent, bool keysExplain = true);
    QWidget *buildMainTab();
    QWidget *buildContactTab();
    QGroupBox *buildRatings();
    QGroupBox *buildIcons();

    QList<QWidget *> m_readOnly;
    bool m_detail = false;
};
