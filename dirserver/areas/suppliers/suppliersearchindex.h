// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/suppliersearchcodec.h"

#include <QList>
#include <QString>

class DirStore;

// The supplier search's index (command 1012): one row per supplier and key, in the order of
// its sort text (the upper-cased display text) then the supplier number. The display text
// starts with the key's value and carries the supplier number, so it is unique within a key
// and the caption a client sends back as the anchor names exactly one place in the order: a
// page move never skips or repeats a row. Display texts (docs/protocol.md):
//   line name  "ACME PROMO - Acme Sample Promotions #50001"
//   company    "Acme Sample Promotions - ACME PROMO #50001"
//   TAVO #     "50001 - ACME PROMO"
//   phone, fax the number's digits, "3125550142 - ACME PROMO #50001"
//   UPIC, PPAI #, PPAC #  "ACMEPR - ACME PROMO #50001"
// A supplier without a value for a key is not in that key's index.
class SupplierSearchIndex
{
public:
    explicit SupplierSearchIndex(DirStore &store);

    // The index and the service-provider marks, made from the suppliers table once it is full.
    static bool build(DirStore &store);
    static const char *indexTableSchema();
    static const char *serviceProviderTableSchema();
    // The filler and listed suppliers whose number is a multiple of this are service providers.
    static constexpr int kServiceProviderEvery = 7;

    struct Row
    {
        int supplierId = 0;
        QString display;
    };
    // The rows request asks for, as the reader's account sees them (its groups, notes and
    // ratings): a new search gives the first count rows at or after the anchor, a move the
    // count rows after it, or before it nearest-first.
    QList<Row> rows(const SupplierSearchRequest &request, int readerCompanyId) const;

    // The display text of a supplier under key; "" when it has no value for it.
    static QString displayText(int key, int supplierId, const QString &value,
                               const QString &other);

private:
    DirStore &m_store;
};
