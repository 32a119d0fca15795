// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/storelinkcodec.h"

#include "common/protocol/sortkeyscodec.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

// Writes the tagged products' ids as tab-ended decimal text and reads them back, refusing the
// whole list when one part is malformed.
QByteArray EncodeStoreLinkRequest(const QList<qint32> &productIds)
{
    QByteArray text;
    for (qint32 id : productIds) {
        text += QByteArray::number(id);
        text += '\t';
    }
    return WireFrame::textPayload(text);
}

std::optional<QList<qint32>> DecodeStoreLinkRequest(QByteArrayView payload)
{
    const QByteArray text = WireFrame::replyText(payload);
    // Each id brings one tab, so this bounds the ids before split() builds a list of them.
    if (text.count('\t') > kMaxIdListIds)
        return std::nullopt;
    QList<QByteArray> fields = text.split('\t');
    // "12\t15\t" splits into "12", "15" and an empty piece; "12\t15" lacks that piece and is
    // refused.
    if (fields.isEmpty() || !fields.last().isEmpty())
        return std::nullopt;
    fields.removeLast();
    QList<qint32> ids;
    for (const QByteArray &field : fields) {
        const auto id = TextFields::strictInt(field);
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}
