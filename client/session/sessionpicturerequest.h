// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

// The picture a tab's viewer shows or is about to fetch: a catalog page, a supplier's
// general-information page, a special sheet or a picture advertisement. The fixed block from
// which the picture requests to the server are built; texts are 8-bit and zero-terminated
// within their width. The block stays in memory, so its widths are the program's own.
struct SessionPictureRequest
{
    qint32 supplierId = 0; // the special's id for a special sheet; 0 for an advertisement
    qint32 catalogYear = 0; // 0 when not known
    char yearText[10] = {};
    char expiryText[11] = {}; // a date as long as "12/31/2026" whole
    char pageName[5] = {}; // a page number, "F01" front cover, "G01" general information
    char quality = 0; // 'S' low, 'H' high, '?' not chosen yet
    char kind = 0; // 'C' catalog page, 'G' general information, 'A' advertisement, 'S' special
    char adPictureName[31] = {};
    char downloadFileName[31] = {};
    char available = 0;
    char previousPage[5] = {};
    char nextPage[5] = {};
    char spare[3] = {}; // the block has no padding, so a refill clears every byte
};
static_assert(sizeof(SessionPictureRequest) == 112);

// Clears the whole block, then stores the supplier id and catalog year when above 0, each text
// that is given (not empty) and the letters that are given (not '\0'). A text longer than its
// field is cut to fit, terminator included. Callers: advertisements kind 'A', supplier 0,
// quality 'H'; catalog pages kind 'C', quality '?'; general information kind 'G', page "G01",
// quality 'H'; special sheets kind 'S', quality 'H'.
void SetSessionPictureRequest(SessionPictureRequest &block, char kind, int supplierId,
                              int catalogYear, QByteArrayView yearText, QByteArrayView expiryText,
                              QByteArrayView pageName, QByteArrayView previousPage,
                              QByteArrayView nextPage, char quality);

// A text field of the block: the bytes up to its terminator (or its whole width).
template<std::size_t Width> QByteArray PictureBlockText(const char (&field)[Width])
{
    return QByteArray(field, qsizetype(strnlen(field, Width)));
}

// Stores text in a field of the block, cut to Width - 1 characters, the rest zero.
template<std::size_t Width> void SetPictureBlockText(char (&field)[Width], QByteArrayView text)
{
    std::fill(std::begin(field), std::end(field), '\0');
    const std::size_t length = std::min<std::size_t>(text.size(), Width - 1);
    if (length > 0) // an empty view may have no data at all
        std::memcpy(field, text.data(), length);
}
