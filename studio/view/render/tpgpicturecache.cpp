// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgpicturecache.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"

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

const QImage *TpgPictureCache::PictureOf(TpgImageView *view)
{
    TpgImageResource *resource = view->GetResource();
    TpgBitmap *bitmap = resource ? resource->GetBitmap() : nullptr;
    if (!bitmap || bitmap->IsEmpty())
        return nullptr;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (*it->resource != resource)
            continue;
        if (it->bitmap == bitmap && it->bits == bitmap->Bits() && it->width == bitmap->Width()
            && it->height == bitmap->Height())
            return it->image.isNull() ? nullptr : &it->image;
        m_entries.erase(it);
        break;
    }
    Entry entry;
    entry.resource = resource->Handle();
    entry.bitmap = bitmap;
    entry.bits = bitmap->Bits();
    entry.width = bitmap->Width();
    entry.height = bitmap->Height();
    try {
        entry.image = Convert(*bitmap);
    } catch (const TpgError &) {
        // Kept empty: not tried again until the bitmap changes.
    }
    m_entries.push_back(std::move(entry));
    const QImage &image = m_entries.back().image;
    return image.isNull() ? nullptr : &image;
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
