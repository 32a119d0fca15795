// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/prdlstsorter.h"

#include "client/base/accounttype.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/sort/listsort.h"
#include "client/search/matchlist/prdlstheaders.h"
#include "client/search/matchlist/sortheaderlabel.h"
#include "client/session/sessions.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

namespace {

// The sort box lists the keys: item index = key + 1; the last item opens the sort dialog.
constexpr int kMultipleSortItem = kMultipleSortKey + 1;

} // namespace

// Starts sorts of the match list from the column captions, the sort box and the direction arrows,
// and brings the window in line with the outcome. The sort functions return a ListSortEnd, and
// only Sorted leads to RefreshAfterSort(), which reads the new order from the session's SortState
// and reloads the first page. SortState[0] and [1] hold the main and second key, -1 for none, and
// [4] the direction, 1 or -1. SortComboArmed is lowered whenever the code itself moves the box, so
// that SortComboChange() does not take this for a user's choice.
void PrdLstSorter::connectHeaders()
{
    PrdLstHeaders *headers = m_list.Headers;
    // The column captions that sort, with their keys and directions.
    const struct
    {
        // The list and side-by-side captions of one column share a key. Only Label24, the profit,
        // starts with direction -1.
        SortHeaderLabel *label;
        int key;
        int direction;
    } sorters[] = {
        { headers->ItemNumLbl, 8, 1 },  { headers->Label26, 8, 1 },
        { headers->PrcLbl, 1, 1 },      { headers->ComparePriceLbl, 1, 1 },
        { headers->IDLbl, 17, 1 },      { headers->IDSideLbl, 17, 1 },
        { headers->LineLbl, 15, 1 },    { headers->LineSideLbl, 15, 1 },
        { headers->Label23, 2, 1 },     { headers->Label24, 3, -1 },
    };
    for (const auto &s : sorters) {
        // Key and direction are captured by value, because the table is gone once this method
        // returns. Connecting twice would make one click sort twice.
        QObject::connect(s.label, &SortHeaderLabel::clicked, &m_list,
                         [this, key = s.key, direction = s.direction] { SortByKey(key, direction); });
    }
}

void PrdLstSorter::resetForNewResults()
{
    SessionRec &r = m_list.rec();
    // The state must be reset before showSortArrows() reads it: with the first key at -1 both
    // arrows disappear.
    r.SortState[0] = -1;
    r.SortState[1] = -1;
    r.SortState[4] = 1;
    r.SortState[5] = 1;
    m_list.SortOrderLbl->setText(SortDescription(-1, -1));
    showSortArrows();
    m_list.SortComboArmed = false;
    if (m_list.ProdSortBy) {
        m_list.ProdSortBy->setCurrentIndex(0);
        trimSortBoxForSubtype7();
    }
    m_list.SortComboArmed = true;
}

// A cancelled zip entry puts the box back on its first item; an end that is neither this nor
// Sorted leaves the display as it was. The scroll bar gets the focus in each case.
void PrdLstSorter::SortByKey(int key, int direction)
{
    const ListSortEnd end = SortListByKey(&m_list, m_list.slot(), key, direction);
    m_list.update();
    if (end == ListSortEnd::ZipCancelled)
        backToFirstItem();
    else if (end == ListSortEnd::Sorted)
        RefreshAfterSort();
    m_list.focusScroll();
}

void PrdLstSorter::SortComboChange(int index)
{
    QComboBox *box = m_list.ProdSortBy;
    if (!m_list.SortComboArmed || !box)
        return;
    // Tested before the text, so this item is never taken for a heading or a plain key. The box
    // goes back first, so it does not stay on this item if no sort follows; after a sort
    // ShowSortInCombo() sets it.
    if (index == kMultipleSortItem) {
        backToFirstItem();
        SortByKey(kMultipleSortKey, 0);
    } else if (!box->itemText(index).startsWith(u'-')) {
        // A heading.
        backToFirstItem();
    } else if (index >= 1) {
        // Items whose text starts with a dash are keys: item 3 sorts by key 2.
        SortByKey(index - 1, 0);
    }
}

void PrdLstSorter::SortDescendPicClick()
{
    if (ReverseListSort(&m_list, m_list.slot()) == ListSortEnd::Sorted)
        RefreshAfterSort();
    m_list.focusScroll();
}

// Leaves the flag raised whatever it was before, so it must not be called where the flag has to
// stay down.
void PrdLstSorter::backToFirstItem()
{
    m_list.SortComboArmed = false;
    if (m_list.ProdSortBy)
        m_list.ProdSortBy->setCurrentIndex(0);
    m_list.SortComboArmed = true;
}

void PrdLstSorter::showSortArrows()
{
    const SessionRec &r = m_list.rec();
    m_list.SortAscendPic->setVisible(r.SortState[0] != -1 && r.SortState[4] == 1);
    m_list.SortDescendPic->setVisible(r.SortState[0] != -1 && r.SortState[4] == -1);
}

void PrdLstSorter::RefreshAfterSort()
{
    SessionRec &r = m_list.rec();
    m_list.SortOrderLbl->setText(SortDescription(r.SortState[0], r.SortState[1]));
    showSortArrows();
    // The lock is up while the code itself moves the bar, so the move does not count as scrolling
    // by the user; the page is loaded once, below.
    m_list.ScrollLock = true;
    m_list.ActiveScroll->setValue(0);
    m_list.ScrollLock = false;
    m_list.InvalidatePage();
    ShowSortInCombo();
    ApplyPriceKind();
    m_list.LoadPage(0);
    // The tagged-only view is set up again on the new order.
    if (m_list.TaggedOnly)
        m_list.ShowTaggedOnlyClick(true);
    r.SupplierMatchesStale = true;
}

void PrdLstSorter::ShowSortInCombo()
{
    const SessionRec &r = m_list.rec();
    m_list.SortComboArmed = false;
    if (QComboBox *box = m_list.ProdSortBy) {
        // Key 2 alone gives item 3, no key gives item 0, and a second key of 1 or more gives the
        // multiple sort item. In a box trimmed to three items, key 8 would need item 9, so the
        // first item is chosen.
        const int index = r.SortState[1] >= 1 ? kMultipleSortItem : r.SortState[0] + 1;
        box->setCurrentIndex(index < box->count() ? index : 0);
    }
    m_list.SortComboArmed = true;
}

void PrdLstSorter::ApplyPriceKind()
{
    const SessionRec &r = m_list.rec();
    const int key = r.SortState[0];
    const int subKey = r.SortState[1];
    // The whole condition decides between the two kinds. Keys 8 and 2 give 'N'; keys 1 and 2 give
    // 'P' unless the criteria ask for 'N', since a second key counts only after a main key above
    // 5.
    m_list.PriceKind
        = key == 2 || (key > 5 && subKey == 2) || r.Criteria.PriceType == 'N' ? 'N' : 'P';
    QLabel *price = m_list.Headers->PrcLbl;
    price->setText(m_list.PriceKind == 'N' ? QStringLiteral("Net Price")
                                           : QStringLiteral("Cat Price"));
    price->adjustSize();
}

void PrdLstSorter::trimSortBoxForSubtype7()
{
    QComboBox *box = m_list.ProdSortBy;
    if (!box || !IsSubtype7())
        return;
    const bool armed = m_list.SortComboArmed;
    m_list.SortComboArmed = false;
    // Keeps items 0 to 2, which are the first item and keys 0 and 1. The old flag is restored, not
    // raised, because resetForNewResults() calls this with the flag down.
    while (box->count() > 3)
        box->removeItem(box->count() - 1);
    m_list.SortComboArmed = armed;
}
