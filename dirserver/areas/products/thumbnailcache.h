// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/products/productrows.h"

#include <QByteArray>
#include <QCache>
#include <QtGlobal>

// The match list's thumbnails: the product's decorated picture at a list size, as JPEG. A
// page asks for up to 75 while the user scrolls, and the same products again on the way
// back, so each is painted once and kept (least recently used first out, up to a byte
// budget).
class ThumbnailCache
{
public:
    explicit ThumbnailCache(qsizetype budgetBytes = kDefaultBudget);

    // The JPEG of product at side × side pixels; empty for a product without pictures.
    QByteArray thumbnail(const ProductRow &product, int side);

    qsizetype cachedCount() const { return m_cache.count(); }

    static constexpr qsizetype kDefaultBudget = 32 * 1024 * 1024;

private:
    QCache<quint64, QByteArray> m_cache;
};
