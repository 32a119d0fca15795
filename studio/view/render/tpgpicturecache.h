// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace studio {

class TpgBitmap;
class TpgElement;
class TpgImageView;

// The pictures of image views as QImages ready to paint (premultiplied ARGB, or RGB32 for a
// picture without alpha), converted once and kept per image resource.
//
// An entry holds the resource's handle, not its address, so a freed resource's address (and
// its bitmap's) handed to a new one is never mistaken for it. A bitmap that changed size or
// memory is converted again; one whose pixels were changed in place needs Invalidate.
class TpgPictureCache
{
public:
    // The view's picture; null when it has none or it cannot be shown (an empty bitmap, a
    // colour format without a conversion). The pointer holds until the next call.
    //
    // Drawn at scale (device pixels per picture pixel) of a half or less, the picture comes
    // halved as often as that keeps the scale at a half or more (each half averaged from the
    // one above, made once): sampling a large photo straight down to a small view is slow and
    // shimmers. size is the full picture's size, which the image stands for.
    const QImage *PictureOf(TpgImageView *view, double scale, QSize &size);
    // Forgets the bitmap's picture (null: every picture).
    void Invalidate(const TpgBitmap *bitmap);
    // After a change notice: forgets the changed resource's picture (a new address or data
    // decodes a new picture into the same bitmap) and those of freed resources.
    void ElementChanged(const TpgElement *element);
    void Clear() { m_entries.clear(); }

private:
    struct Entry
    {
        std::shared_ptr<TpgElement *> resource;
        const TpgBitmap *bitmap = nullptr;
        const uint8_t *bits = nullptr;
        int width = 0;
        int height = 0;
        // Full size first, then each half.
        std::vector<QImage> levels;
    };
    std::vector<Entry> m_entries;
};

} // namespace studio
