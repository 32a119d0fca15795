// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/media/mediaarea.h"

#include "dirserver/areas/media/mediahandlers.h"
#include "dirserver/areas/media/mediasampler.h"

#include <memory>
#include <vector>

namespace {

// The UNIQUE pair lets two suppliers use the same position but not one supplier twice, so the
// order of a supplier's list is never ambiguous.
const char *const kSchema[] = {
    // thumbnail: 0 a JPEG, 1 none, 2 a picture in another format (MediaRow::Thumbnail).
    "CREATE TABLE media_items (media_id INTEGER PRIMARY KEY,"
    " supplier_id INTEGER NOT NULL REFERENCES suppliers(supplier_id),"
    " position INTEGER NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL,"
    " file_type TEXT NOT NULL, thumbnail INTEGER NOT NULL, seed INTEGER NOT NULL,"
    " UNIQUE (supplier_id, position))",
};

// The handlers keep a reference to context, which must therefore outlive them.
std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<MediaHandlers>(context));
    return made;
}

} // namespace

Area mediaArea()
{
    // Both functions are passed without being called; the handlers and their caches come into
    // being when handlers is run.
    return { "media", kSchema, MediaSampler::populate, handlers };
}
