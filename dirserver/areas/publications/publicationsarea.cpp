// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publicationsarea.h"

#include "dirserver/areas/publications/publicationhandlers.h"
#include "dirserver/areas/publications/publicationssampler.h"

#include <memory>
#include <vector>

namespace {

// Describes the publications area as one value: its name, the statements that create its two
// tables, the function that fills them with samples, and the function that makes its handlers.
const char *const kSchema[] = {
    "CREATE TABLE publications ("
    " publication_id INTEGER PRIMARY KEY, group_name TEXT NOT NULL, name TEXT NOT NULL,"
    " slug TEXT NOT NULL UNIQUE, order_caption TEXT NOT NULL, email_link INTEGER NOT NULL,"
    " contact_link INTEGER NOT NULL, body TEXT NOT NULL)",
    "CREATE TABLE publication_items ("
    " publication_id INTEGER NOT NULL REFERENCES publications(publication_id),"
    " slot INTEGER NOT NULL, item_number TEXT NOT NULL, name TEXT NOT NULL, price REAL NOT NULL,"
    " PRIMARY KEY (publication_id, slot))",
};

std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    // Built with push_back because unique_ptr cannot be copied out of an initializer list.
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<PublicationHandlers>(context));
    return made;
}

} // namespace

Area publicationsArea()
{
    // The order of these values must follow the members of Area, as they are matched by position.
    return { "publications", kSchema, PublicationsSampler::populate, handlers };
}
