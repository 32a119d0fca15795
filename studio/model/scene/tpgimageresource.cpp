// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/scene/tpgimageresource.h"

#include "studio/model/core/tpgbinaryprop.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpgsceneids.h"

#include <QBuffer>
#include <QByteArray>

namespace studio {

// Keeps a decoded bitmap beside a resource's encoded bytes: loading decodes the bytes, embedding
// encodes the bitmap back into them, and the bitmap's modified flag tells whether the two have
// parted.
const TpgElementClass TpgImageResource::StaticClass
    = { "TpgImageResource", &TpgResource::StaticClass, &CreateElementOf<TpgImageResource> };

// Defined here because the header only declares TpgBitmap, and unique_ptr needs the whole type to
// delete it.
TpgImageResource::~TpgImageResource() = default;

bool TpgImageResource::IsModified() const
{
    return m_bitmap && m_bitmap->Modified();
}

void TpgImageResource::Load()
{
    // The fetch has to come first, as the type and the bytes are read from its result.
    TpgResource::Load();
    const TpgRasterFormatFactory *format = FindRasterFormat(MimeType());
    if (!format)
        return;
    if (!m_bitmap)
        m_bitmap = std::make_unique<TpgBitmap>();
    const std::string &data = Data();
    // Wraps the bytes without copying them, so data must stay unchanged until decoding ends.
    QByteArray bytes = QByteArray::fromRawData(data.data(), qsizetype(data.size()));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    LoadBitmapFromStream(stream, *m_bitmap, format);
    // Cleared last, since decoding may itself report a change through Changed.
    m_bitmap->SetModified(false);
}

void TpgImageResource::Embed()
{
    if (!m_bitmap)
        return;
    QByteArray encoded;
    QBuffer stream(&encoded);
    stream.open(QIODevice::WriteOnly);
    SaveBitmapToStream(stream, *m_bitmap, "image/png", 90);
    StringValue(TpgPropId::Uri).SetValue(this, "data");
    StringValue(TpgPropId::MimeType).SetValue(this, "image/png");
    DataValue().SetData(this, encoded.constData(), size_t(encoded.size()));
}

TpgBitmap *TpgImageResource::GetBitmap()
{
    if (!Loaded() && !Uri().empty())
        Load();
    // Still null when there was no address or no format matched the type.
    if (!m_bitmap)
        m_bitmap = std::make_unique<TpgBitmap>();
    return m_bitmap.get();
}

} // namespace studio
