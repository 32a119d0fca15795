// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Commands 1032 (a web publication) and 1084 (a Pagora presentation), docs/protocol.md. Both
// send a file, then a text without zero byte, then that text's length as a 32-bit little-endian
// integer at the very end; the file's length is what is left.

// 1032's text: the main file's name and the link id to reuse (empty for a new link), each
// followed by a tab.
struct WebPublishRequest
{
    QByteArray zip;
    QByteArray mainName;
    QByteArray linkId;

    bool operator==(const WebPublishRequest &) const = default;
};
// Tabs in the name or the id are dropped: they would shift the id.
QByteArray EncodeWebPublishRequest(const WebPublishRequest &request);
// Nothing when the length at the end is more than the bytes before it, or the text is not two
// fields each followed by a tab.
std::optional<WebPublishRequest> DecodeWebPublishRequest(QByteArrayView payload);
// The same with the archive left where it is in payload (a view valid while payload is), so
// that tens of megabytes are not copied to be read.
struct WebPublishParts
{
    QByteArrayView zip;
    QByteArray mainName;
    QByteArray linkId;
};
std::optional<WebPublishParts> SplitWebPublishRequest(QByteArrayView payload);

// 1084: the presentation file, an empty text and the length 0.
QByteArray EncodePagoraPostRequest(QByteArrayView file);
// Nothing unless the text at the end is empty.
std::optional<QByteArray> DecodePagoraPostRequest(QByteArrayView payload);

// True when file begins as a presentation project file does: its first value is the length-
// prefixed magic text "TPP-TAVO Presentation Project" with its zero byte. The presentation
// file's reader is the client's; the stand-in checks no more than this.
bool IsPresentationProjectFile(QByteArrayView file);

// The replies of both, as tab fields: the success flag, the reason of a refusal and (1032
// only) the link id: "1\t\t<id>", "1\t" or "0\t<reason>".
struct PresentationUploadReply
{
    bool ok = false;
    QByteArray reason;
    QByteArray linkId;

    bool operator==(const PresentationUploadReply &) const = default;
};
// A refusal's reason loses its tabs; a success without a link id is "1\t".
QByteArray EncodePresentationUploadReply(const PresentationUploadReply &reply);
// An empty or unreadable reply is a refusal without a reason.
PresentationUploadReply DecodePresentationUploadReply(QByteArrayView reply);
