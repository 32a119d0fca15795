// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/presentationuploadcodec.h"

#include "common/protocol/textfields.h"
#include "common/wireframe.h"

#include <QtEndian>

namespace {

constexpr char kPresProjectMagicText[] = "TPP-TAVO Presentation Project";

// Lays out file, text and text length in that order. A file of 10 bytes with a text of 3 gives 17
// bytes, the last four holding 3.
QByteArray withTail(QByteArrayView file, const QByteArray &text)
{
    QByteArray out;
    out.reserve(file.size() + text.size() + 4);
    out.append(file);
    out.append(text);
    char length[4];
    qToLittleEndian<quint32>(quint32(text.size()), length);
    out.append(length, 4);
    return out;
}

// Both are views into the payload given to splitTail() and hold only as long as its bytes do.
struct FileAndText
{
    QByteArrayView file;
    QByteArrayView text;
};

// Undoes withTail() from the back, since only the text's length is sent. For 17 bytes ending in
// the length 3, 13 lie before the length: the first 10 are the file, the next 3 the text.
std::optional<FileAndText> splitTail(QByteArrayView payload)
{
    if (payload.size() < 4)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(payload.last(4).data());
    const qsizetype before = payload.size() - 4;
    // Compared as unsigned 64-bit values, so a huge length is refused before it is subtracted and
    // cannot give a negative position.
    if (length > quint64(before))
        return std::nullopt;
    return FileAndText { payload.first(before - qsizetype(length)),
                         payload.sliced(before - qsizetype(length), qsizetype(length)) };
}

} // namespace

QByteArray EncodeWebPublishRequest(const WebPublishRequest &request)
{
    const QByteArray text = TextFields::noTabs(request.mainName) + '\t'
        + TextFields::noTabs(request.linkId) + '\t';
    return withTail(request.zip, text);
}

std::optional<WebPublishParts> SplitWebPublishRequest(QByteArrayView payload)
{
    const std::optional<FileAndText> parts = splitTail(payload);
    if (!parts || !parts->text.endsWith('\t') || parts->text.contains('\0'))
        return std::nullopt;
    // The last tab is cut off first, otherwise split() would add an empty third field. "a\t\t"
    // becomes "a\t" and yields "a" and an empty link id.
    const QList<QByteArray> fields = parts->text.chopped(1).toByteArray().split('\t');
    if (fields.size() != 2)
        return std::nullopt;
    return WebPublishParts { parts->file, fields.at(0), fields.at(1) };
}

std::optional<WebPublishRequest> DecodeWebPublishRequest(QByteArrayView payload)
{
    const std::optional<WebPublishParts> parts = SplitWebPublishRequest(payload);
    if (!parts)
        return std::nullopt;
    // Only here is the archive copied, so the result outlives the payload.
    return WebPublishRequest { parts->zip.toByteArray(), parts->mainName, parts->linkId };
}

QByteArray EncodePagoraPostRequest(QByteArrayView file)
{
    // The empty text adds nothing, so the payload is the file followed by four zero bytes.
    return withTail(file, {});
}

std::optional<QByteArray> DecodePagoraPostRequest(QByteArrayView payload)
{
    const std::optional<FileAndText> parts = splitTail(payload);
    if (!parts || !parts->text.isEmpty())
        return std::nullopt;
    return parts->file.toByteArray();
}

bool IsPresentationProjectFile(QByteArrayView file)
{
    // The first value as the file writes a text: its length with the zero byte, then both.
    const QByteArrayView magic(kPresProjectMagicText);
    // The view of the magic text stops before its zero byte and is 29 long, so at least 4 + 29 + 1
    // = 34 bytes are needed. The reads below rely on this.
    if (file.size() < 4 + magic.size() + 1)
        return false;
    // The stored length counts the zero byte too, so it must be 30.
    return qFromLittleEndian<quint32>(file.data()) == quint32(magic.size() + 1)
        && file.sliced(4, magic.size()) == magic && file.at(4 + magic.size()) == '\0';
}

QByteArray EncodePresentationUploadReply(const PresentationUploadReply &reply)
{
    if (!reply.ok)
        return WireFrame::textPayload(QByteArray("0\t" + TextFields::noTabs(reply.reason)));
    if (reply.linkId.isEmpty())
        return WireFrame::textPayload("1\t");
    // The reason's field stays in place, empty, so that the id is field 2 for the decoder.
    return WireFrame::textPayload(QByteArray("1\t\t" + TextFields::noTabs(reply.linkId)));
}

PresentationUploadReply DecodePresentationUploadReply(QByteArrayView reply)
{
    const QList<QByteArray> fields = WireFrame::replyText(reply).split('\t');
    PresentationUploadReply decoded;
    // split() returns at least one field even for an empty text, so at(0) is valid for an empty
    // reply, which then reads as a refusal.
    decoded.ok = fields.at(0) == "1";
    if (fields.size() > 1)
        decoded.reason = fields.at(1);
    // A third field after a refusal is ignored.
    if (decoded.ok && fields.size() > 2)
        decoded.linkId = fields.at(2);
    return decoded;
}
