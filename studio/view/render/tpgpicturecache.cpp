// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgpicturecache.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"

#include <QSysInfo>

#include <cmath>
#include <cstring>
#include <utility>

namespace studio {

namespace {

// A little-endian RGBA bitmap has the bytes of a 32-bit QImage; with every pixel opaque they are
// premultiplied already.
bool IsOpaqueArgb(const TpgBitmap &bitmap)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian
        || !SameColorFormat(bitmap.ColorFormat(), cfRGBA8))
        return false;
    const uint8_t *bits = bitmap.Bits();
    uint32_t all = 0xFFFFFFFFu;
    for (int64_t i = 0; i < bitmap.PixelCount(); ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, bits + 4 * i, 4);
        all &= pixel;
    }
    return (all >> 24) == 0xFF;
}

QImage Convert(const TpgBitmap &bitmap)
{
    // An opaque photo is shown from the bitmap's own memory, not from a copy of it: its entry
    // is used only while the bitmap still has that memory and size.
    if (IsOpaqueArgb(bitmap)) {
        return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Width()) * 4,
                      QImage::Format_ARGB32_Premultiplied);
    }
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
    // Premultiplied in place: a photo's second full-size copy would only live until the end
    // of the conversion.
    const QImage::Format format
        = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return std::move(image).convertToFormat(format);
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
