// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class DirStore;
struct SampleRun;

// The suppliers' catalogs (page counts, covers, general-information pages, index lines, year and
// expiry) and their special offers. Needs the suppliers, products and their details in store.
//
// Every product whose details say "special available" is tied to a special of its supplier
// (one per supplier covers all of them), so the product record and the specials list agree;
// some suppliers also have a special for their whole line.
class CatalogsSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kFirstSpecial = 7001;
    // Every catalog with pages is of this year (the cover and the product record say so too).
    static constexpr int kCatalogYear = 2026;
    // Acme's and Maple Leaf's catalogs, fixed whatever the seed.
    static constexpr int kAcmePages = 32;
    static constexpr int kMapleLeafPages = 16;
    // A generated catalog has at least this many pages, more when a product sits further on.
    static constexpr int kLeastPages = 8;
    // An index line: "Page ", the page name in four characters, a blank and the title.
    static constexpr int kSectionEvery = 4;
};
