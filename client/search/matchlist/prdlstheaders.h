// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

class QFrame;
class QLabel;
class QWidget;
class SortHeaderLabel;

// The three header panels of the match list, made once in the window: ListHead over the list
// rows, ThumbHead over the tiles and CompareHead left of the side-by-side cells. The captions
// that sort are SortHeaderLabels; the window connects them.
class PrdLstHeaders : public QObject
{
    Q_OBJECT
public:
    explicit PrdLstHeaders(QWidget *window);

    // The width of CompareHead; its height follows the list area.
    static constexpr int CompareHeadWidth = 73;
    static constexpr int HeadHeight = 22;
    // The list view's header has two rows of captions.
    static constexpr int ListHeadHeight = 38;
    static constexpr int ListHeadRow2 = 19;

    QFrame *ListHead, *ThumbHead, *CompareHead;
    SortHeaderLabel *IDLbl, *LineLbl, *ItemNumLbl, *PrcLbl;
    QLabel *PageNumLbl;
    QLabel *ThumbPrNameLbl;
    // The low-resolution notices of ListHead and ThumbHead.
    QLabel *ListLowResLbl, *ThumbLowResLbl;
    SortHeaderLabel *Label26, *ComparePriceLbl, *Label23, *Label24, *LineSideLbl, *IDSideLbl;

    // Places ListHead's right-hand captions after a width change.
    void placeListHead();
};
