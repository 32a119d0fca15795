// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/listtags.h"

#include "client/session/sessions.h"

namespace {

// Keeps a tab's tags, their count and the tagged-only view in step. Callers pass display
// positions, which entryAt maps through ResultOrder to entries of Results, giving null for a
// position outside either list. Tag changes go through ToggleListTag, so TagCount moves with the
// flag.
ProductListEntry *entryAt(SessionRec &rec, int q)
{
    if (q < 1 || q > rec.ShownCount || q >= rec.ResultOrder.size())
        return nullptr;
    const int index = rec.ResultOrder[q];
    if (index < 1 || index >= rec.Results.size())
        return nullptr;
    return &rec.Results[index];
}

} // namespace

void ToggleListTag(SessionRec &rec, int q)
{
    ProductListEntry *e = entryAt(rec, q);
    if (!e)
        return;
    e->Tagged = e->Tagged ? 0 : 1;
    rec.TagCount += e->Tagged ? 1 : -1;
}

bool ClickListTag(SessionRec &rec, int q, bool shift)
{
    ToggleListTag(rec, q);
    if (!shift)
        return false;
    // Looks back for the nearest tagged position. With 3 tagged, a shift-click on 7 stops at p = 3
    // and the loop below takes 4, 5 and 6. Those were just found untagged, so toggling them tags
    // them.
    int p = q - 1;
    while (p >= 1 && !(entryAt(rec, p) && entryAt(rec, p)->Tagged))
        --p;
    if (p < 1)
        return false;
    for (int r = p + 1; r < q; ++r)
        ToggleListTag(rec, r);
    return true;
}

void TagAllShown(SessionRec &rec)
{
    for (int q = 1; q <= rec.ShownCount; ++q) {
        if (const ProductListEntry *e = entryAt(rec, q); e && !e->Tagged)
            ToggleListTag(rec, q);
    }
}

void ClearShownTags(SessionRec &rec)
{
    for (int q = 1; q <= rec.ShownCount && rec.TagCount > 0; ++q) {
        if (const ProductListEntry *e = entryAt(rec, q); e && e->Tagged)
            ToggleListTag(rec, q);
    }
}

void TagSelectedSupplierProducts(SessionRec &rec)
{
    for (int q = 1; q <= rec.ShownCount; ++q) {
        const ProductListEntry *e = entryAt(rec, q);
        if (!e)
            continue;
        for (const SupplierMatchEntry &match : std::as_const(rec.SupplierMatches)) {
            // Tagged is read afresh for each match, so a supplier listed twice does not untag its
            // product again.
            if (match.SupplierId == e->SupplierId && match.Selected && !e->Tagged)
                ToggleListTag(rec, q);
        }
    }
}

void ApplyTaggedOnly(SessionRec &rec, bool on)
{
    if (rec.ResultOrder.size() < rec.ResultCount + 1)
        rec.ResultOrder.resize(rec.ResultCount + 1);
    if (on) {
        int taken = 0;
        // Stops once TagCount entries are found. With 2 and 5 tagged, ResultOrder[1] is 2,
        // ResultOrder[2] is 5 and ShownCount is 2.
        for (int i = 1; i <= rec.ResultCount && i < rec.Results.size() && taken < rec.TagCount; ++i) {
            if (rec.Results[i].Tagged)
                rec.ResultOrder[++taken] = i;
        }
        rec.ShownCount = taken;
    } else {
        for (int i = 1; i <= rec.ResultCount; ++i)
            rec.ResultOrder[i] = i;
        rec.ShownCount = rec.ResultCount;
    }
    rec.SupplierMatchesStale = true;
}

QString TagCountText(int tagCount)
{
    return QStringLiteral("(%1 tagged)").arg(tagCount);
}
