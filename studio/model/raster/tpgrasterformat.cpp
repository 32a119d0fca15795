// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/raster/tpgrasterformat.h"

#include "studio/model/raster/tpgmap.h"
#include "studio/model/core/tpgerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace studio {

namespace {

// Keeps the list of picture formats and moves pictures between files or streams and colour maps
// through them. Saving looks a format up by mime type, makes a fresh instance from its factory,
// sets the quality and then writes; loading takes a factory the caller has already found. The
// registry is one list for the whole process with no locking here, so registering and clearing
// must not overlap with lookups.
struct TpgRasterClassHolder
{
    std::string mimeList;
    TpgRasterFormatFactory factory;
    uint8_t number = 0;
};

std::vector<TpgRasterClassHolder> &registry()
{
    // Built on the first call, so a format may register while other static objects are still being
    // set up.
    static std::vector<TpgRasterClassHolder> formats;
    return formats;
}

std::unique_ptr<TpgRasterFormat> formatForSave(const std::string &mimeType)
{
    if (mimeType.empty())
        throw TpgError("Unknown Format Not Supported For Streams");
    // Points into the registry's vector, which a later registration or clearing can invalidate, so
    // it is used at once and not kept.
    const TpgRasterFormatFactory *factory = FindRasterFormat(mimeType);
    if (!factory)
        throw TpgError("Unsupported Raster Format");
    return (*factory)();
}

} // namespace

void TpgRasterFormat::LoadFromFile(const QString &fileName, TpgColorMap &map)
{
    // A folder fails this test too and leaves the map untouched, just as a missing file does.
    if (!QFileInfo(fileName).isFile())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TpgError("Could not read file");
    LoadFromStream(file, map);
}

void TpgRasterFormat::SaveToFile(const QString &fileName, const TpgColorMap &map)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw TpgError("Could not write file");
    // If encoding raises, commit is never reached and QSaveFile drops its temporary file, so an
    // existing picture under that name survives.
    SaveToStream(file, map);
    if (!file.commit())
        throw TpgError("Could not write file");
}

void RegisterRasterFormat(TpgRasterFormatFactory factory, uint8_t number, const std::string &mimeList)
{
    registry().push_back({ mimeList, std::move(factory), number });
}

const TpgRasterFormatFactory *FindRasterFormat(const std::string &text)
{
    if (text.empty())
        return nullptr;
    // A plain substring search: with "image/jpg;image/jpeg" registered, "image/jpeg" matches, and
    // so does the fragment "image/jp".
    for (const TpgRasterClassHolder &holder : registry())
        if (holder.mimeList.find(text) != std::string::npos)
            return &holder.factory;
    return nullptr;
}

void ClearRasterFormats()
{
    registry().clear();
}

void LoadBitmapFromStream(QIODevice &stream, TpgColorMap &map, const TpgRasterFormatFactory *format)
{
    if (!format)
        throw TpgError("Unknown Format Not Supported For Streams");
    (*format)()->LoadFromStream(stream, map);
}

void SaveBitmapToFile(const QString &fileName, const TpgColorMap &map, const std::string &mimeType,
                      int quality)
{
    std::unique_ptr<TpgRasterFormat> format = formatForSave(mimeType);
    format->SetQuality(quality);
    format->SaveToFile(fileName, map);
}

void SaveBitmapToStream(QIODevice &stream, const TpgColorMap &map, const std::string &mimeType,
                        int quality)
{
    std::unique_ptr<TpgRasterFormat> format = formatForSave(mimeType);
    format->SetQuality(quality);
    format->SaveToStream(stream, map);
}

} // namespace studio
