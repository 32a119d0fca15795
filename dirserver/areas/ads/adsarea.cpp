// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/ads/adsarea.h"

#include "dirserver/areas/ads/adhandlers.h"
#include "dirserver/areas/ads/adsampler.h"
#include "dirserver/areas/ads/keywordadhandlers.h"

#include <memory>
#include <vector>

namespace {

// Describes the advertisements area to the server: its tables, the function that fills them and
// the one that makes its command handlers. The sampler writes to both tables, so they must exist
// before it runs.
const char *const kSchema[] = {
    "CREATE TABLE advertisements ("
    " ad_id INTEGER PRIMARY KEY, slot INTEGER NOT NULL, slot_order INTEGER NOT NULL,"
    " advertiser TEXT NOT NULL, has_link INTEGER NOT NULL,"
    " first_page TEXT NOT NULL, second_page TEXT NOT NULL, web_link TEXT NOT NULL)",
    // The match list's keyword ads: a handful whatever the scale, so a search reads them all.
    "CREATE TABLE keyword_ads ("
    " ad_id INTEGER PRIMARY KEY, supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " category TEXT NOT NULL COLLATE NOCASE, keywords TEXT NOT NULL,"
    " title TEXT NOT NULL, body TEXT NOT NULL, products_link INTEGER NOT NULL,"
    " web_address TEXT NOT NULL, has_picture INTEGER NOT NULL)",
};

// Each handler object is made once per call and owned by the returned list. KeywordAdHandlers
// keeps a reference to the context, so the context must outlive the list.
std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<AdHandlers>(context));
    made.push_back(std::make_unique<KeywordAdHandlers>(context));
    return made;
}

} // namespace

// Populate and handlers are handed over as functions; neither runs here.
Area adsArea()
{
    return { "ads", kSchema, AdSampler::populate, handlers };
}
