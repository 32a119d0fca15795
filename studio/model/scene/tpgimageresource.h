// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/scene/tpgresource.h"

#include <memory>

namespace studio {

class TpgBitmap;

// A resource whose content is a picture, decoded once into a bitmap by the raster format
// registered for its "MimeType". A picture the user changed (its bitmap is marked modified)
// is embedded as PNG when the project is saved; an untouched one keeps only its address.
class TpgImageResource : public TpgResource
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgResource::TpgResource;
    ~TpgImageResource() override;

    // A bitmap that was changed since it was decoded.
    bool IsModified() const override;
    // The resource's fetch, then the bytes decoded into the bitmap (made when missing) and the
    // bitmap marked unchanged. A type no format is registered for leaves the bitmap as it was.
    void Load() override;
    // The bitmap as PNG into "Data", with "URI" "data" and "MimeType" "image/png". Encoded
    // first, so a picture that cannot be encoded leaves the resource as it was.
    void Embed() override;

    // Loads on first use when there is an address; a resource without a decodable picture
    // gives an empty bitmap. The bitmap stays the resource's.
    TpgBitmap *GetBitmap();

private:
    std::unique_ptr<TpgBitmap> m_bitmap;
};

} // namespace studio
