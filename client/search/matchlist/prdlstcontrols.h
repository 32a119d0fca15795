// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class KeywordAdBoxes;
class PictureBox;
class PrdLstHeaders;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;

// The controls of the match list window, as a designer file would declare them: each under
// the name the list's rules use, built by build() with its caption, hint, size and starting
// state. No behaviour and no places: TfrmPrdLst connects them and lays them out by its
// geometry rules.
class PrdLstControls
{
public:
    static constexpr int ButtonWidth = 113;
    static constexpr int ButtonHeight = 25;
    static constexpr int SkipWidth = 40;

    // Creates every control as a child of form.
    void build(QWidget *form, int slot);

    PrdLstHeaders *Headers;
    QLabel *ProdListPanel;
    QScrollBar *VertScroll, *HorizScroll;
    PictureBox *AdPic;
    QFrame *BottomInfoPanel;
    QLabel *ProdsFoundLbl, *SortOrderLbl, *SortAscendPic, *SortDescendPic, *FilterLabel,
        *TagCntLabel, *TagAll, *ClearTags;
    QPushButton *SuppBtn, *CompareBtn, *PresBtn, *SaveToProjectBtn, *SaveSearchBtn, *PrevSuppBtn,
        *NextSuppBtn;
    QFrame *ZoomPanel;
    PictureBox *ZoomPic;
    // The keyword ads stand in this column right of the list area.
    QWidget *KeywordAdColumn;
    KeywordAdBoxes *KeywordAds;
    QTimer *OnShowTimer, *ReloadListTimer;
    // Runs out once the mouse wheel has rested: the page follows the wheel then.
    QTimer *WheelTimer;
};
