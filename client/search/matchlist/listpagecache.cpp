// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listpagecache.h"

#include "client/base/settings.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/session/sessions.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

int ListPageCache::clampPosition(int pos, int cells, int shownCount)
{
    // With 25 products and 10 cells, position 20 becomes 15. A list that fits in one page skips
    // this limit, and only a negative position is corrected.
    if (pos > shownCount - cells && cells < shownCount)
        pos = shownCount - cells;
    return pos < 0 ? 0 : pos;
}

ListPageCache::Load ListPageCache::load(const SessionRec &rec, int pos, int cells, int options,
                                        const Fetch &fetch)
{
    // Slot indexes below are derived from cells, so this limit keeps them inside m_cells.
    cells = std::clamp(cells, 0, MaxListCells);
    const int d = pos - TopIndex;
    // Only the position is compared. After a change of view, options or result order the caller
    // has to invalidate() first, or the old page is kept.
    if (TopIndex != -1 && d == 0)
        return Load::Unchanged;
    // A move by less than a page keeps the slots still in view; first..first + m - 1 are asked
    // for.
    const bool shift = TopIndex != -1 && std::abs(d) <= cells - 1;
    int first = 0;
    int m = cells;
    // With 10 cells and TopIndex 20, a move to 23 asks for slots 7 to 9 and a move to 17 for slots
    // 0 to 2. A move to 30 shares no slot with the old page and refills all ten.
    if (shift) {
        first = d < 0 ? 0 : cells - d;
        m = std::abs(d);
    }

    ListPageRequest request;
    request.options = options;
    request.ids.fill(0, m);
    for (int j = 1; j <= m; ++j) {
        // Display positions in ResultOrder count from 1 here, while pos and the slots count from
        // 0.
        const int q = pos + first + j;
        if (q > rec.ShownCount || q >= rec.ResultOrder.size())
            break;
        const int index = rec.ResultOrder[q];
        // A bad index still takes its place in the request as id 0, so the ids after it stay lined
        // up with their slots.
        request.ids[j - 1] = index >= 0 && index < rec.Results.size() ? rec.Results[index].ProductId : 0;
        ++request.validCount;
    }
    if (request.validCount == 0 || !fetch)
        return Load::Failed;
    std::optional<QList<ListPageItem>> items = fetch(request);
    if (!items)
        return Load::Failed;

    // Only a whole reply moves the slots: until then they hold the page at TopIndex, which is
    // what the cells show and what their clicks open.
    if (shift && d < 0) {
        // Moving back runs from the last slot down, so that each slot is read before it is
        // overwritten: for m = 3, slot 9 takes slot 6 first.
        for (int i = cells - 1; i >= m; --i)
            m_cells[i] = std::move(m_cells[i - m]);
    } else if (shift) {
        // Moving forward needs the opposite order: slot 0 takes slot 3 first, and the last m slots
        // are left for the reply.
        for (int i = 0; i < first; ++i)
            m_cells[i] = std::move(m_cells[i + m]);
    }
    for (int k = 0; k < items->size(); ++k) {
        Cell &cell = m_cells[first + k];
        cell.text = std::move((*items)[k].text);
        cell.jpeg = std::move((*items)[k].jpeg);
    }
    TopIndex = pos;
    return Load::Loaded;
}

int ListPageOptions(int view, const userrec &settings)
{
    int options = 0;
    // Only lvList can go without pictures; the other views ask for them whatever the setting says.
    if (settings.ShowListPics || view != lvList)
        options += ListPageOption::Pictures;
    if (IsTileView(view))
        options += ListPageOption::Tiles;
    if (view == lvSideBySide)
        options += ListPageOption::SideBySide;
    if (settings.ThumbnailRes == 'H')
        options += ListPageOption::HighRes;
    if (settings.ShowCoName)
        options += ListPageOption::CompanyNames;
    return options;
}

std::optional<QList<ListPageItem>> FetchListPageFromServer(const ListPageRequest &request,
                                                           const std::function<void()> &beforeRequest)
{
    if (!CM || !CM->EnsureConnected())
        return std::nullopt;
    if (beforeRequest)
        beforeRequest();
    ServerCall<std::optional<QList<ListPageItem>>> page = calls::productListPage(*CM, request);
    // The call can also be answered with an empty value, which the return below passes on as
    // nullopt.
    if (!page.answered())
        return std::nullopt;
    return std::move(page.value);
}
