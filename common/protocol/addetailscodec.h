// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Command 1049 (docs/protocol.md), for the client and the stand-in: the payload is the 4-byte
// ad id; the reply a text of four tab-separated fields, empty for an unknown ad.
struct AdDetails
{
    int adId = 0;
    // The names of the ad's picture pages, as the picture request carries them; empty: none.
    QByteArray firstPage;
    QByteArray secondPage;
    QByteArray webLink;

    bool operator==(const AdDetails &) const = default;
};

QByteArray EncodeAdDetailsReply(const AdDetails &details);
// Nothing for an empty reply; a field the reply does not reach reads as empty.
std::optional<AdDetails> DecodeAdDetailsReply(QByteArrayView reply);
