// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>

class PictureBox;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// The controls of the Options dialog, as a designer file would declare them: each under the
// name the dialog's rules use (also its object name), built and laid out by build() with its
// caption, length limit and starting state. No behaviour: TfrmSetup connects them. The length
// limits bound typing only (LimitTyping): the dialog puts its values in with SetTextWhole.
class SetupControls
{
public:
    // Creates every control as a child of dialog and lays them out: the pages above, the OK,
    // Cancel and Help buttons under them.
    void build(QDialog *dialog);

    QTabWidget *PageControl1 = nullptr;
    QWidget *CommTab = nullptr, *LoginTab = nullptr, *SecurityTab = nullptr, *ReportsTab = nullptr,
            *CurrencyTab = nullptr, *PriceTab = nullptr, *PrefGroupTab = nullptr,
            *PersIDTab = nullptr, *MessagesTab = nullptr, *MiscTab = nullptr;

    // Communications
    QLineEdit *servername = nullptr;
    QPushButton *SetToDefaultBtn = nullptr;
    QCheckBox *connectonstart = nullptr;
    QRadioButton *StayAliveOn = nullptr, *StayAliveOff = nullptr;
    QCheckBox *StayAliveAuto = nullptr;
    QSpinBox *StayAliveMin = nullptr;
    QLineEdit *StayAliveStatus = nullptr;

    // Login
    QLineEdit *coid = nullptr, *pwd = nullptr, *confpwd = nullptr;
    QCheckBox *SavePwd = nullptr;
    QLabel *Label68 = nullptr; // "» Configure Users"

    // Security
    QGroupBox *SecurityBox = nullptr;
    QCheckBox *pstartup = nullptr, *psuppinf = nullptr, *pnets = nullptr, *psort = nullptr,
              *psetup = nullptr, *psupppers = nullptr, *prequests = nullptr;

    // Reports
    QPlainTextEdit *RptHeaderTxt = nullptr;
    QComboBox *RptHeaderAlign = nullptr;
    QCheckBox *HeaderLogoOn = nullptr; // never shown: whether a logo is chosen
    PictureBox *HeaderLogo = nullptr;
    QPushButton *SelectImgBtn = nullptr, *EraseBtn = nullptr;
    QLineEdit *fontname = nullptr;
    QPushButton *ChangeFontBtn = nullptr;
    QLineEdit *lmarg = nullptr, *rmarg = nullptr, *tmarg = nullptr, *bmarg = nullptr;
    QCheckBox *duplexprinting = nullptr;

    // Currency
    QComboBox *CurrencyList = nullptr;

    // Price Adjustments
    QLineEdit *priceprofile = nullptr;
    QRadioButton *CatPrc0 = nullptr, *CatPrc1 = nullptr, *CatPrc2 = nullptr, *CatPrc3 = nullptr,
                 *CatPrc4 = nullptr, *CatPrc5 = nullptr;
    QLineEdit *CatPrc1Percent = nullptr, *CatPrc2Percent = nullptr, *CatPrc3Percent = nullptr,
              *CatPrc4Percent = nullptr, *CatPrc5Percent = nullptr;
    QRadioButton *NetPrc0 = nullptr, *NetPrc1 = nullptr;
    QLineEdit *NetPrc1Percent = nullptr;
    QCheckBox *AdjustExtraCharges = nullptr;
    QPushButton *PriceResetBtn = nullptr;

    // Preference Groups
    QLineEdit *PrefGroupLbl1 = nullptr, *PrefGroupLbl2 = nullptr, *PrefGroupLbl3 = nullptr,
              *PrefGroupLbl4 = nullptr, *PrefGroupLbl5 = nullptr;
    QCheckBox *PrefGroupSort = nullptr;

    // Personal IDs
    QLineEdit *PersIDPath = nullptr;
    QCheckBox *PersIDEnterFromDtl = nullptr;
    QPushButton *PersIDBrowse = nullptr, *PersIDDefPath = nullptr, *RepairPersIDFile = nullptr;

    // Messages
    QCheckBox *HidePicResMsg = nullptr;
    QRadioButton *StdRes = nullptr, *HiRes = nullptr;
    QCheckBox *HideClipMsg = nullptr, *HideRateMsg = nullptr, *HideExitMsg = nullptr,
              *HideCloseTabMsg = nullptr, *HideAddToPresMsg = nullptr, *AddToPresNow = nullptr;

    // Miscellaneous
    QCheckBox *RememberLastSearch = nullptr, *ShowListPics = nullptr,
              *ProximitySortInCountry = nullptr, *ShowPageNum = nullptr,
              *ShowCatPageOnIndexClick = nullptr, *ShowCoName = nullptr, *UseRegPhoneBox = nullptr,
              *DblClickWebLinks = nullptr, *DblClickEmailLinks = nullptr;
    QRadioButton *ThumbSRes = nullptr, *ThumbBRes = nullptr, *ThumbARes = nullptr;

    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // Groups the dialog treats alike.
    // The catalog price choices by type 0 to 5, and their percent edits (nullptr for type 0).
    QList<QRadioButton *> catPriceButtons() const;
    QList<QLineEdit *> catPercentEdits() const;
    QList<QLineEdit *> groupLabelEdits() const;
    // The edits that take only numbers: the four margins and the six percents.
    QList<QLineEdit *> numberEdits() const;

private:
    void buildCommunications();
    void buildLogin();
    void buildSecurity();
    void buildReports();
    void buildCurrency();
    void buildPrices();
    void buildPrefGroups();
    void buildPersonalIds();
    void buildMessages();
    void buildMiscellaneous();
};
