// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// What a media resource's file type (the extension the server names, without the dot) lets
// the client do with the file. The type comes from the server and becomes part of a file name
// the desktop then opens, so only a short word of letters and digits makes a name at all, and
// only the kinds of file a reader or player shows are ever handed on: a program, script or
// launcher ("sh", "desktop", "exe", "js"...) is Other and is never opened.
enum class MediaKind {
    Refused, // no acceptable type: no file name is made from it
    Document, // opened by the desktop's reader (pdf, doc, xls, ppt, txt, rtf...)
    Picture, // opened by the desktop's picture viewer
    Audio, // played by the window's player
    Video, // played by the window's player
    Other // an acceptable name, but nothing to open it with
};

// One to eight ASCII letters or digits.
bool IsAcceptableMediaType(const QString &fileType);
// The kind of an acceptable type, compared without regard to case; Refused otherwise.
MediaKind MediaFileKind(const QString &fileType);
