// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QIODevice;
class QString;

namespace studio {

class TpgColorMap;

// A picture file format: reads a stream into a colour map and writes a colour map to a
// stream. Instances are made for one read or write.
class TpgRasterFormat
{
public:
    virtual ~TpgRasterFormat() = default;

    int Quality() const { return m_quality; }
    void SetQuality(int quality) { m_quality = quality; }
    uint8_t AlphaThreshold() const { return m_alphaThreshold; }

    // A missing file leaves the map as it was; an unreadable one raises.
    void LoadFromFile(const QString &fileName, TpgColorMap &map);
    // Raises "Could not read file" (or the format's own text) for a stream it cannot decode.
    virtual void LoadFromStream(QIODevice &stream, TpgColorMap &map) = 0;
    // Written through a temporary file that replaces fileName only once it is whole; raises
    // "Could not write file" when it cannot be written.
    void SaveToFile(const QString &fileName, const TpgColorMap &map);
    virtual void SaveToStream(QIODevice &stream, const TpgColorMap &map) = 0;

private:
    int m_quality = 90;
    uint8_t m_alphaThreshold = 20;
};

using TpgRasterFormatFactory = std::function<std::unique_ptr<TpgRasterFormat>()>;

// A format for each mime list ("image/jpg;image/jpeg"), in registration order.
void RegisterRasterFormat(TpgRasterFormatFactory factory, uint8_t number, const std::string &mimeList);
// The first format, in registration order, whose mime list contains text (letter case counts);
// null for an empty text or when none does.
const TpgRasterFormatFactory *FindRasterFormat(const std::string &text);
// Empties the registry (tests).
void ClearRasterFormats();

// Raises "Unknown Format Not Supported For Streams" without a format.
void LoadBitmapFromStream(QIODevice &stream, TpgColorMap &map, const TpgRasterFormatFactory *format);
// Raise "Unknown Format Not Supported For Streams" for an empty mime type and "Unsupported
// Raster Format" for one no format lists.
void SaveBitmapToFile(const QString &fileName, const TpgColorMap &map, const std::string &mimeType,
                      int quality);
void SaveBitmapToStream(QIODevice &stream, const TpgColorMap &map, const std::string &mimeType,
                        int quality);

} // namespace studio
