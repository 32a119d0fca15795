// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>

#include <array>

class PictureBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;

// The controls of the product detail window, as a designer file would declare them: each under
// the name the window's rules use, built and laid out by build() with its caption. No
// behaviour: TfrmPrdDtl fills and connects them, and the picture area, the report and the
// supplier tabs place their own widgets in the holders and pages made here.
class PrdDtlControls
{
public:
    using Six = std::array<QLineEdit *, 6>;

    // Creates every control as a child of form and lays them out with Qt layouts.
    void build(QWidget *form);

    // Every panel, edit and memo that shows record data: emptied before a product is opened.
    QList<QWidget *> dataFields() const { return m_dataFields; }
    // The labels and edits whose mouse press stops a running slide show.
    QList<QWidget *> pressStoppers() const { return m_pressStoppers; }

    QLabel *Title = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *MainTab = nullptr, *AdvOfficePager12 = nullptr;

    // Product tab: the product, its supplier line and its marks.
    QLineEdit *PrName = nullptr, *ItemNum = nullptr, *TPC = nullptr, *Category = nullptr,
              *TAVONum = nullptr, *LineName = nullptr, *Page = nullptr, *Clrs1 = nullptr,
              *Themes = nullptr, *ProdCatYear = nullptr, *ProdCatExp = nullptr;
    QPlainTextEdit *Description = nullptr;
    QLabel *Label6 = nullptr, *PicBtn = nullptr;
    QLabel *NewProd = nullptr, *HotProdPic = nullptr, *VerifiedLogo = nullptr,
           *PrefGroupIcon = nullptr, *PersContactPic = nullptr, *PersNotePic = nullptr,
           *UpdatePic = nullptr;
    QFrame *TalkNowActive = nullptr;
    QPushButton *TalkNowBtn = nullptr;
    QCheckBox *TagForPrint = nullptr;
    // Where the product picture and its tool bar are placed.
    QWidget *PictureHolder = nullptr;

    // The price grid.
    QLabel *QtyLbl = nullptr, *PriceLbl = nullptr, *Label18 = nullptr, *Label19 = nullptr,
           *ListPrcLbl = nullptr;
    Six Qty {}, Prc {}, Net {}, Prof {}, ListPrc {};
    QLineEdit *PrCode = nullptr, *ListPrCode = nullptr;
    QLabel *AlterMsg = nullptr;
    PictureBox *DistLogo = nullptr;
    QPlainTextEdit *Comment = nullptr;

    // Additional Product Info tab.
    QLineEdit *Package = nullptr, *UnitsPerCtn = nullptr, *WeightPerCtn = nullptr,
              *ProdTimeLo = nullptr, *ProdTimeHi = nullptr, *RushProdTimeLo = nullptr,
              *RushProdTimeHi = nullptr, *MadeIn = nullptr, *EnvFriendly = nullptr,
              *Recyc = nullptr, *ShowEndUsers = nullptr, *ImprintArea = nullptr,
              *DecorationMethod = nullptr, *SmartCode = nullptr, *PriceIncludes = nullptr;
    QPlainTextEdit *Keywords = nullptr, *ComplianceInfo = nullptr;
    QCheckBox *PrefProdBox = nullptr;
    QLabel *PrefProdPic = nullptr, *HiDefPicLink = nullptr;
    QLineEdit *SetupChg = nullptr, *RepeatChg = nullptr, *ScreenChg = nullptr, *PlateChg = nullptr,
              *DieChg = nullptr, *ToolingChg = nullptr, *AddClrChg = nullptr;
    Six RunQty {}, AddClrRunChg {};
    QLineEdit *AddClrRunChgCode = nullptr;

    // Bottom bar.
    QPushButton *PrevBtn = nullptr, *NextBtn = nullptr, *PrevSuppBtn = nullptr,
                *NextSuppBtn = nullptr;
    QLineEdit *Num = nullptr, *Total = nullptr;
    QPushButton *GoRevBtn = nullptr, *StopBtn = nullptr, *GoBtn = nullptr;
    QSlider *AutoGoRate = nullptr;
    QLabel *AutoLabel1 = nullptr, *AutoLabel2 = nullptr;
    QPushButton *NetsBtn = nullptr, *RequestBtn = nullptr, *AddToPresBtn = nullptr,
                *AddProjCtrBtn = nullptr, *SpecsBtn = nullptr, *SendUpdateBtn = nullptr;
    PictureBox *AdPic = nullptr;

private:
    QLineEdit *field(QWidget *parent);
    QPlainTextEdit *memo(QWidget *parent);
    QLabel *caption(const QString &text, QWidget *parent);
    QWidget *buildMainTab();
    QWidget *buildPriceGrid(QWidget *parent);
    QWidget *buildAdditionalTab();
    QWidget *buildBottomBar(QWidget *form);

    QList<QWidget *> m_dataFields;
    QList<QWidget *> m_pressStoppers;
};
