// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/addetailscodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

// Turns ad details into one text of four tab-separated fields and back; writer and reader must
// agree on the order of id, two pages and link. The texts go through noTabs because a tab inside
// one would shift the fields after it.
QByteArray EncodeAdDetailsReply(const AdDetails &details)
{
    return TextFields::join(
        { QByteArray::number(details.adId), TextFields::noTabs(details.firstPage),
          TextFields::noTabs(details.secondPage), TextFields::noTabs(details.webLink) });
}

std::optional<AdDetails> DecodeAdDetailsReply(QByteArrayView reply)
{
    const QByteArray text = WireFrame::replyText(reply);
    if (text.isEmpty())
        return std::nullopt;
    // Each field is copied with toByteArray, so the result does not depend on the local text.
    const TabRecord record(text);
    return AdDetails { record.integer(0), record.raw(1).toByteArray(), record.raw(2).toByteArray(),
                       record.raw(3).toByteArray() };
}
