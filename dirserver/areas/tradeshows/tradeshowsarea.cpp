// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/tradeshows/tradeshowsarea.h"

#include "dirserver/areas/tradeshows/tradeshowsampler.h"

namespace {

const char *const kSchema[] = {
    "CREATE TABLE trade_shows ("
    " show_id INTEGER PRIMARY KEY, name TEXT NOT NULL, city TEXT NOT NULL, state TEXT NOT NULL,"
    " start_date TEXT NOT NULL, end_date TEXT NOT NULL, booths INTEGER NOT NULL)",
};

} // namespace

Area tradeShowsArea()
{
    return { "tradeshows", kSchema, TradeShowSampler::populate, nullptr };
}
