// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/mediafiletype.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace {

// Sorts a file type word into the kind of handling it gets. A word must first pass the form check
// on length and characters; it is then put in lower case and looked up in one fixed list per kind,
// and what no list holds is Other.
constexpr qsizetype kMaxTypeLength = 8;

bool isAsciiLetterOrDigit(QChar c)
{
    // Plain ASCII ranges are used because QChar's own letter test also accepts letters of other
    // scripts.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool listed(const QString &type, std::initializer_list<const char *> types)
{
    for (const char *known : types) {
        if (type == QLatin1StringView(known))
            return true;
    }
    return false;
}

} // namespace

bool IsAcceptableMediaType(const QString &fileType)
{
    // all_of is true for an empty range, so the empty type has to be turned away here.
    if (fileType.isEmpty() || fileType.size() > kMaxTypeLength)
        return false;
    return std::all_of(fileType.begin(), fileType.end(), isAsciiLetterOrDigit);
}

MediaKind MediaFileKind(const QString &fileType)
{
    if (!IsAcceptableMediaType(fileType))
        return MediaKind::Refused;
    // The lists are in lower case: "JPG" becomes "jpg" and is a Picture.
    const QString type = fileType.toLower();
    if (listed(type, { "pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "txt", "rtf" }))
        return MediaKind::Document;
    if (listed(type, { "jpg", "jpeg", "png", "gif", "bmp" }))
        return MediaKind::Picture;
    if (listed(type, { "wav", "mp3", "ogg", "oga", "m4a", "aac", "wma", "flac", "opus" }))
        return MediaKind::Audio;
    if (listed(type,
               { "mp4", "m4v", "webm", "avi", "mov", "mpg", "mpeg", "wmv", "mkv", "ogv", "3gp" }))
        return MediaKind::Video;
    return MediaKind::Other;
}
