// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"

class DirStore;

// Runs a product search (command 1001) over the catalog for one account: every criterion of
// the request narrows the products found; the hits come most popular first, then by product
// number, at most kMaxResults of them (a warning says when more matched). A criterion the
// stand-in cannot read (a malformed expression, an unknown zip code or rating) gives an error
// reply with a message the client shows.
class ProductSearcher
{
public:
    explicit ProductSearcher(const DirStore &store);

    // Prices (the hits' and the range's) are in currency, the session's.
    ProductSearchReply run(const ProductSearchRequest &request, int companyId,
                           const QString &currency) const;

    static constexpr int kMaxResults = 10000;

private:
    const DirStore &m_store;
};
