// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/thumbnailcache.h"

#include "dirserver/sampledata/picturepainter.h"

// Looks a thumbnail up by product and side, and on a miss paints, encodes and stores it.
ThumbnailCache::ThumbnailCache(qsizetype budgetBytes)
    : m_cache(budgetBytes)
{ }

QByteArray ThumbnailCache::thumbnail(const ProductRow &product, int side)
{
    if (!product.hasPicture || side <= 0)
        return {};
    // Product 7 at side 100 gives 0x700000064, so each size has its own entry.
    const quint64 key = (quint64(quint32(product.productId)) << 32) | quint32(side);
    if (const QByteArray *cached = m_cache.object(key))
        return *cached;
    const QByteArray jpeg = PicturePainter::encode(
        PicturePainter::product(product.pictureSeed, product.category, product.itemNumber,
                                PicturePainter::Variant::Decorated, side),
        "JPG");
    // The cache owns this copy and may drop it at once; an empty result is not kept.
    if (!jpeg.isEmpty())
        m_cache.insert(key, new QByteArray(jpeg), qMax<qsizetype>(1, jpeg.size()));
    return jpeg;
}
