// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>

struct SearchLists;
struct TradeshowItem;

class PictureBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;
struct SearchFormState;

// The controls of the product search form, as a designer file would declare them: each
// under the name the form's rules use, built and laid out by build() with its caption, hint,
// length limit and starting state. No behaviour: TfrmPrdSrch connects them.
class PrdSrchControls
{
public:
    // Creates every control as a child of form and lays them out.
    void build(QWidget *form);

    // Criteria.
    QLineEdit *EntCat = nullptr;
    QPlainTextEdit *EntKey = nullptr;
    QLineEdit *EntKeyAll = nullptr, *EntKeyAny = nullptr, *EntKeyPhrase = nullptr,
              *EntKeyExclude = nullptr;
    QLineEdit *EntItemNum = nullptr, *EntItemName = nullptr, *EntTPC = nullptr;
    QPlainTextEdit *EntThm = nullptr, *EntClr = nullptr;
    QCheckBox *AssortedColors = nullptr;
    QLabel *PriceCurrencyLbl = nullptr;
    QLineEdit *EntLowP = nullptr, *EntHiP = nullptr, *EntQty = nullptr;
    QRadioButton *PriceTypeCat = nullptr, *PriceTypeNet = nullptr;
    QComboBox *EntPriceCode = nullptr, *EntDecorationMethod = nullptr, *EntMadeInCountry = nullptr,
              *EntCompliance = nullptr;
    QLineEdit *EntPrdTm = nullptr;
    QCheckBox *IncludeRush = nullptr;
    QComboBox *EntRating = nullptr;
    QCheckBox *UseMyRatingsOnly = nullptr;
    QComboBox *EntTradeshow = nullptr;
    QLineEdit *EntZipCode = nullptr, *EntZipRadius = nullptr, *EntRegion = nullptr;
    QRadioButton *GroupAll = nullptr, *GroupSel = nullptr;
    QLabel *PrefGroupSelect = nullptr;
    QLineEdit *AddSuppFld = nullptr;
    QPushButton *AddSuppBtn = nullptr, *RemoveSuppBtn = nullptr;
    QListWidget *SuppListFld = nullptr;
    // In the order of the lookup types 0 to 6.
    QRadioButton *SuppTypeLineName = nullptr, *SuppTypeCoName = nullptr, *SuppTypeTAVO = nullptr,
                 *SuppTypeUPIC = nullptr, *SuppTypePPAI = nullptr, *SuppTypePPAC = nullptr,
                 *SuppTypePersID = nullptr;
    QListWidget *OtherOptions = nullptr;
    QGroupBox *Panel2 = nullptr; // " Supplier Criteria "
    QWidget *Panel1 = nullptr; // keyword entry mode
    QRadioButton *KeyNormalMode = nullptr, *KeyBasicMode = nullptr;
    // The labels of the criteria fields (underlined while the mouse is over them).
    QList<QLabel *> CriteriaLabels;
    QLabel *EntKeyLabel = nullptr;
    QList<QLabel *> BasicKeywordLabels;

    // The pick list.
    QFrame *KeyBoxPanel = nullptr;
    QListWidget *KeyList = nullptr;
    QToolButton *LgUpBtn = nullptr, *UpBtn = nullptr, *DnBtn = nullptr, *LgDnBtn = nullptr;
    QPushButton *AndBtn = nullptr, *OrBtn = nullptr, *NotBtn = nullptr, *WildBtn = nullptr;

    // Buttons and the rest.
    QPushButton *SrchBtn = nullptr, *ClearBtn = nullptr, *NewSrchBtn = nullptr,
                *LoadSrchBtn = nullptr;
    QLabel *SaveAsDefault = nullptr, *ResearchAssist = nullptr, *Image1 = nullptr;
    // The advertisement, at its picture's size once that is loaded.
    PictureBox *AdPic = nullptr;
    QComboBox *SrchHistList = nullptr;

    // Timers.
    QTimer *ShowFormDo = nullptr, *ResizeTimer = nullptr, *ChangeTimer = nullptr,
           *MoveTimer = nullptr;

    QList<QRadioButton *> supplierTypeRadios() const;

    // The values of the criteria controls, and back; the category number and the group
    // choice are not controls' values and stay as they are (0 and empty in values()).
    SearchFormState values() const;
    void setValues(const SearchFormState &state);

    // The server's lists in the origin, trade-show and compliance boxes, none chosen.
    void setSearchLists(const SearchLists &lists);
    // The trade shows of their box, after its empty first item.
    QList<TradeshowItem> tradeshowItems() const;
    // A criteria label under the mouse looks like a link to its help.
    static void setLabelHovered(QLabel *label, bool hovered);
};
