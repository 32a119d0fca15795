// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/prdlstheaders.h"

#include "client/search/matchlist/sortheaderlabel.h"

#include <QFrame>
#include <QLabel>

namespace {

// Makes the header panels of the three views once, with their captions at fixed coordinates. The
// constructor calls panel() for a frame, then caption() for plain texts and sorter() for those
// that can be clicked, and keeps pointers just to the labels that are reached later. Afterwards
// only the low-resolution notices move: they stand at the right edge, so placeListHead() must run
// when a panel's width changes. Panels and this object are all children of the window and go with
// it.
QFrame *panel(const char *name, QWidget *window)
{
    auto *head = new QFrame(window);
    head->setObjectName(QString::fromLatin1(name));
    head->setFrameShape(QFrame::StyledPanel);
    return head;
}

// No layout manages the captions, so each is sized to its text here. Whoever changes a text later
// must call adjustSize() again, as PrdLstSorter::ApplyPriceKind() does for PrcLbl.
QLabel *caption(QWidget *head, const QString &text, int x, int y, const char *name = nullptr)
{
    auto *label = new QLabel(text, head);
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The label is not connected here; PrdLstSorter::connectHeaders() gives it its key and direction.
// A new sorter needs an entry there, or a click on it sorts nothing.
SortHeaderLabel *sorter(QWidget *head, const QString &text, int x, int y, const char *name,
                        const QString &hint = {})
{
    auto *label = new SortHeaderLabel(text, head);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    label->setToolTip(hint);
    return label;
}

// The x of 0 is provisional: placeListHead() works out the real one from the width that caption()
// has given the label.
QLabel *lowResNotice(QWidget *head)
{
    QLabel *notice = caption(head, QStringLiteral("(Using low-res thumbnails for speed)"), 0, 3);
    notice->hide();
    return notice;
}

} // namespace

PrdLstHeaders::PrdLstHeaders(QWidget *window)
    : QObject(window)
{
    // The list rows: the columns of the cells below.
    ListHead = panel("ListHead", window);
    // Two rows, as the cells below stack them: the number over the tag box, the TAVO ID over
    // the line (or the catalog page), the item number and name over the keywords.
    caption(ListHead, QStringLiteral("#"), 32, 2);
    caption(ListHead, QStringLiteral("Tag?"), 2, ListHeadRow2);
    IDLbl = sorter(ListHead, QStringLiteral("TAVO ID"), 56, 2, "IDLbl");
    // PageNumLbl and LineLbl share one place, as a list row shows either a catalog page or a line
    // there. Only one of them should be visible at a time, and that choice is made outside this
    // constructor.
    PageNumLbl = caption(ListHead, QStringLiteral("Page #"), 56, ListHeadRow2, "PageNumLbl");
    LineLbl = sorter(ListHead, QStringLiteral("Line"), 56, ListHeadRow2, "LineLbl");
    ItemNumLbl = sorter(ListHead, QStringLiteral("Item Number And Product Name"), 120, 2,
                        "ItemNumLbl");
    caption(ListHead, QStringLiteral("Keywords"), 120, ListHeadRow2);
    // The text switches between "Cat Price" and "Net Price" with the price kind; the next caption
    // starts at 600, which leaves 140 pixels.
    PrcLbl = sorter(ListHead, QStringLiteral("Cat Price"), 460, 2, "PrcLbl");
    caption(ListHead, QStringLiteral("Flags"), 600, 2);
    ListLowResLbl = lowResNotice(ListHead);

    // The tiles.
    ThumbHead = panel("ThumbHead", window);
    caption(ThumbHead, QStringLiteral("#"), 4, 3);
    caption(ThumbHead, QStringLiteral("Tag?"), 24, 3);
    caption(ThumbHead, QStringLiteral("Flags"), 62, 3);
    caption(ThumbHead, QStringLiteral("Pic"), 100, 3);
    ThumbPrNameLbl = caption(ThumbHead, QStringLiteral("Pr Name"), 130, 3);
    ThumbLowResLbl = lowResNotice(ThumbHead);

    // Side by side: one caption per row of the cells, top to bottom.
    CompareHead = panel("CompareHead", window);
    // A starting height that holds the last caption, at 424.
    CompareHead->resize(CompareHeadWidth, 464);
    caption(CompareHead, QStringLiteral("#"), 4, 4);
    caption(CompareHead, QStringLiteral("Tag?"), 4, 22);
    caption(CompareHead, QStringLiteral("Picture"), 4, 96);
    // Label26, ComparePriceLbl, LineSideLbl and IDSideLbl sort by the same keys as their
    // counterparts in ListHead; Label23 and Label24 have none there.
    Label26 = sorter(CompareHead, QStringLiteral("Item #"), 4, 176, "Label26");
    caption(CompareHead, QStringLiteral("Name"), 4, 196);
    caption(CompareHead, QStringLiteral("Keywords"), 4, 228);
    caption(CompareHead, QStringLiteral("Qty"), 4, 292);
    ComparePriceLbl = sorter(CompareHead, QStringLiteral("Price"), 4, 312, "ComparePriceLbl");
    Label23 = sorter(CompareHead, QStringLiteral("Cost"), 4, 332, "Label23",
                     QStringLiteral("Sort by net cost"));
    Label24 = sorter(CompareHead, QStringLiteral("Prf"), 4, 352, "Label24",
                     QStringLiteral("Sort by profit"));
    caption(CompareHead, QStringLiteral("Prod Time"), 4, 376);
    LineSideLbl = sorter(CompareHead, QStringLiteral("Line"), 4, 400, "LineSideLbl");
    IDSideLbl = sorter(CompareHead, QStringLiteral("TAVO ID"), 4, 424, "IDSideLbl");
}

void PrdLstHeaders::placeListHead()
{
    // With a panel 760 wide and a notice 200 wide, x is 760 - 200 - 90 = 470. The tiles' notice
    // keeps a margin of only 8. Both panels must have their new width before this runs.
    ListLowResLbl->move(ListHead->width() - ListLowResLbl->width() - 90, 3);
    ThumbLowResLbl->move(ThumbHead->width() - ThumbLowResLbl->width() - 8, 3);
}
