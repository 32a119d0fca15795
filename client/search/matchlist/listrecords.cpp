// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listrecords.h"

#include "client/base/tabfields.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierrecord.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/session/sessions.h"
#include "common/protocol/productrecordfields.h"
#include "common/win1252codec.h"

// Reads the match list through its 1-based display positions: ProductAt turns a position into an
// entry by way of ResultOrder, and the tagged walk and ListedProductAt both build on it.
// FetchListRecords keeps the current product and supplier records in the tab, so callers read
// ProductText and SupplierText after it succeeds.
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

const ProductListEntry *ProductAt(const SessionRec &tab, int position)
{
    // Index 0 is not used in either table, so a ResultOrder of size 6 answers positions 1 to 5 at
    // most.
    if (position < 1 || position > tab.ShownCount || position >= tab.ResultOrder.size())
        return nullptr;
    const int index = tab.ResultOrder.at(position);
    if (index < 1 || index >= tab.Results.size())
        return nullptr;
    return &tab.Results.at(index);
}

ListedProduct ListedProductAt(const SessionRec &tab, int position)
{
    const ProductListEntry *entry = ProductAt(tab, position);
    return { .position = position, .productId = entry ? entry->ProductId : 0 };
}

bool FetchListRecords(SessionRec &tab, qint32 productId)
{
    if (!listhooks::EnsureConnected())
        return false;
    tab.ProductText = listhooks::RequestProductRecord(productId).value;
    // The supplier number comes from the record just stored, so the product request has to come
    // first.
    const int supplier = ProductRecord(tab.ProductText).supplierNumber();
    if (SupplierRecord(tab.SupplierText).number() != supplier) {
        if (!listhooks::EnsureConnected())
            return false;
        tab.SupplierText = listhooks::RequestSupplierRecord(supplier).value;
    }
    return true;
}

QString RecordField(QByteArrayView record, int n)
{
    return Win1252Codec::toUnicode(GetTabField(record, n));
}
