// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/search/matchlist/listgeometry.h"
#include "common/protocol/listpagecodec.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <functional>
#include <optional>

struct SessionRec;
struct userrec;

// The data of the match list's loaded page, one slot per cell: the product's page text and
// its thumbnail. A scroll by less than a page moves the slots that stay in view and asks the
// server (command 1002) only for the products that come into view; a jump, a new order or a
// new view refills every slot. The cache knows nothing of widgets: the window fills its
// cells from it.
class ListPageCache
{
public:
    struct Cell
    {
        QByteArray text;
        // JPEG bytes; empty: no picture.
        QByteArray jpeg;
    };

    enum class Load {
        // d = 0: the page is already loaded, nothing was asked.
        Unchanged,
        // The slots now hold the page at the new TopIndex.
        Loaded,
        // Nothing to ask, no connection, or a reply that is empty or does not read whole.
        // The slots and TopIndex stay as they were: the page the cells show is still the one
        // their clicks open, and the next load moves from it again.
        Failed,
    };

    // Asks for a page's products (command 1002); nullopt when the request could not be made
    // or the reply is empty or does not read whole.
    using Fetch = std::function<std::optional<QList<ListPageItem>>(const ListPageRequest &request)>;

    // 0-based display position of the first slot; -1 nothing loaded.
    int TopIndex = -1;

    const Cell &cell(int i) const { return m_cells.at(i); }
    void invalidate() { TopIndex = -1; }

    // The page start that keeps the last page full.
    static int clampPosition(int pos, int cells, int shownCount);

    // Makes the page of cells slots start at display position pos (already clamped), asking
    // for what is missing with the options (ListPageOption sum) through fetch.
    Load load(const SessionRec &rec, int pos, int cells, int options, const Fetch &fetch);

private:
    std::array<Cell, MaxListCells> m_cells;
};

// The ListPageOption sum of a request in the view under the settings.
int ListPageOptions(int view, const userrec &settings);

// The 1002 request through the process's connection: connects when needed, then asks;
// nullopt when not connected, the request failed or the reply is empty or does not read
// whole. beforeRequest runs once connected, right before the request (the thumbnail
// resolution).
std::optional<QList<ListPageItem>>
FetchListPageFromServer(const ListPageRequest &request,
                        const std::function<void()> &beforeRequest = {});
