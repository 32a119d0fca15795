// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The 60-byte record of commands 1020 (is the picture there, and its neighbours) and 1008
// (the picture file), for the client and the stand-in (docs/protocol.md). Little-endian; texts
// are 8-bit and zero-terminated within their width.
//
//   0 i32 supplier id, 4 i32 catalog year, 8 char[5] page name, 13 quality 'S'/'H',
//   14 kind 'C'/'G'/'A'/'S', 15 char[31] advertisement picture name, 46 available,
//   47 char[5] previous page, 52 char[8] next page
struct PictureRecord
{
    static constexpr int Size = 60;
    static constexpr int PageNameWidth = 5;
    static constexpr int AdNameWidth = 31;
    static constexpr int NextPageWidth = 8;

    qint32 supplierId = 0;
    qint32 catalogYear = 0;
    QByteArray pageName; // at most 4 characters
    char quality = 0; // 'S' low, 'H' high
    char kind = 0; // 'C' catalog page, 'G' general information, 'A' advertisement, 'S' special
    QByteArray adPictureName; // at most 30 characters
    quint8 available = 0;
    QByteArray previousPage; // at most 4 characters
    QByteArray nextPage; // at most 7 characters (the client keeps 4)

    bool operator==(const PictureRecord &) const = default;
};

// Exactly 60 bytes; a text longer than its width leaves room for its terminator (it is cut),
// zero bytes inside a text end it there.
QByteArray EncodePictureRecord(const PictureRecord &record);
// Nothing unless the bytes are exactly 60 and every text is terminated inside its width.
std::optional<PictureRecord> DecodePictureRecord(QByteArrayView bytes);

// The 16-byte request of a product's picture (1007): i32 supplier id, i32 product id, the
// variant ('L' decorated, 'B' blank) and three zero bytes, i32 the longest side in pixels.
// The reply is the JPEG, empty when there is none.
struct ProductPictureRequest
{
    static constexpr int Size = 16;

    qint32 supplierId = 0;
    qint32 productId = 0;
    char variant = 'L';
    qint32 size = 0;

    bool operator==(const ProductPictureRequest &) const = default;
};

QByteArray EncodeProductPictureRequest(const ProductPictureRequest &request);
// Nothing unless the bytes are exactly 16.
std::optional<ProductPictureRequest> DecodeProductPictureRequest(QByteArrayView bytes);
