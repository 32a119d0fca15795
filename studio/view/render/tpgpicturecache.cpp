// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgpicturecache.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"

#include <cmath>

namespace studio {

namespace {

QImage Convert(const TpgBitmap &bitmap)
{
    QImage image;
    if (SameColorFormat(bitmap.ColorFormat(), cfRGB8)
        || SameColorFormat(bitmap.ColorFormat(), cfRGBA8)) {
        ColorMapToBitmap(bitmap, image);
    } else {
        TpgBitmap copy;
        copy.Assign(bitmap);
        ConvertColorFormat(&copy, cfRGBA8);
        ColorMapToBitmap(copy, image);
    }
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

const QImage *TpgPictureCache::PictureOf(TpgImageView *view, double scale, QSize &size)
{
    TpgImageResource *resource = view->GetResource();
    TpgBitmap *bitmap = resource ? resource->GetBitmap() : nullptr;
    if (!bitmap || bitmap->IsEmpty())
        return nullptr;
    size = QSize(bitmap->Width(), bitmap->Height());
    Entry *entry = nullptr;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (*it->resource != resource)
            continue;
        if (it->bitmap == bitmap && it->bits == bitmap->Bits() && it->width == bitmap->Width()
            && it->height == bitmap->Height()) {
            entry = &*it;
        } else {
            m_entries.erase(it);
        }
        break;
    }
    if (!entry) {
        Entry fresh;
        fresh.resource = resource->Handle();
        fresh.bitmap = bitmap;
        fresh.bits = bitmap->Bits();
        fresh.width = bitmap->Width();
        fresh.height = bitmap->Height();
        try {
            fresh.levels.push_back(Convert(*bitmap));
        } catch (const TpgError &) {
            // Kept empty: not tried again until the bitmap changes.
            fresh.levels.push_back(QImage());
        }
        m_entries.push_back(std::move(fresh));
        entry = &m_entries.back();
    }
    if (entry->levels.front().isNull())
        return nullptr;
    size_t level = 0;
    for (double s = scale; s > 0.0 && s * 2.0 <= 1.0 && std::isfinite(s); s *= 2.0) {
        const QImage &above = entry->levels[level];
        if (above.width() < 2 || above.height() < 2)
            break;
        if (level + 1 == entry->levels.size()) {
            entry->levels.push_back(above.scaled((above.width() + 1) / 2, (above.height() + 1) / 2,
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        ++level;
    }
    return &entry->levels[level];
}

void TpgPictureCache::Invalidate(const TpgBitmap *bitmap)
{
    std::erase_if(m_entries, [&](const Entry &entry) { return !bitmap || entry.bitmap == bitmap; });
}

void TpgPictureCache::ElementChanged(const TpgElement *element)
{
    std::erase_if(m_entries, [&](const Entry &entry) {
        return !*entry.resource || (element && *entry.resource == element);
    });
}

} // namespace studio
