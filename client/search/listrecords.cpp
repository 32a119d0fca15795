// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/listrecords.h"

#include "client/base/tabfields.h"
#include "client/search/listactionhooks.h"
#include "client/session/sessions.h"
#include "common/protocol/productrecordfields.h"
#include "common/win1252codec.h"

namespace {

// Field 0 of the supplier record: the supplier's number.
constexpr int kSupplierNumberField = 0;

} // namespace

// Walks the display positions upward from 1, so the result is in ascending order, and stops as
// soon as TagCount tagged entries are found. With 50 products shown and tags at 3 and 7, the walk
// ends after position 7.
QList<int> TaggedPositions(const SessionRec &tab)
{
    QList<int> positions;
    for (int p = 1; p <= tab.ShownCount && positions.size() < tab.TagCount; ++p) {
        const ProductListEntry *entry = ProductAt(tab, p);
        if (entry && entry->Tagged)
            positions << p;
    }
    return positions;
}

// Goes from display position through ResultOrder to an index in Results. Both lists are used from
// index 1, so a 0 in either step gives null. The pointer refers into tab.Results and must not be
// kept once that list changes.
const ProductListEntry *ProductAt(const SessionRec &tab, int position)
{
    if (position < 1 || position > tab.ShownCount || position >= tab.ResultOrder.size())
        return nullptr;
    const int index = tab.ResultOrder.at(position);
    if (index < 1 || index >= tab.Results.size())
        return nullptr;
    return &tab.Results.at(index);
}

bool FetchListRecords(SessionRec &tab, qint32 productId)
{
    if (!listhooks::EnsureConnected())
        return false;
    tab.ProductText = listhooks::ProductRecord(productId).value;
    const int supplier = GetTabFieldInt(tab.ProductText, ProductField::SupplierNumber);
    // The supplier record is fetched only when the one held has another number, so a run of
    // products from one supplier asks for it once.
    if (GetTabFieldInt(tab.SupplierText, kSupplierNumberField) != supplier) {
        if (!listhooks::EnsureConnected())
            return false;
        tab.SupplierText = listhooks::SupplierRecord(supplier).value;
    }
    return true;
}

QString RecordField(QByteArrayView record, int n)
{
    return Win1252Codec::toUnicode(GetTabField(record, n));
}
