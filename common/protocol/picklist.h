// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The search form's word lists (docs/protocol.md): 1000 fills, moves through or checks
// against a list, 1015 asks whether a word is in one, 1029 changes or deletes a word. The
// requests are tab-joined texts without a tab at the end; encoders leave the framing's zero
// byte to WireFrame::textPayload, decoders read up to the first zero byte.

// The word lists by the kind the client sends.
namespace PickKind {
enum : int {
    Categories = 0,
    Keywords = 1,
    Themes = 5,
    Colors = 6,
    TavoNumbers = 11,
    CompanyNames = 12,
    LineNames = 13,
    Regions = 14,
    Upics = 15,
    PpaiNumbers = 16,
    PppcNumbers = 18,
};
}

// 1000: kind, category number, word, direction, count. Direction 0 lists from the first word
// at or after the word (a fill, or a check with count 1); -1 and 1 list the words before or
// after the word (an anchor), the nearest first.
struct PickListRequest
{
    int kind = 0;
    int categoryNumber = 0;
    QString word;
    int direction = 0;
    int count = 20;

    bool operator==(const PickListRequest &) const = default;
};
QByteArray EncodePickListRequest(const PickListRequest &request);
// Nothing unless there are exactly five fields, four of them integers and the direction -1, 0
// or 1.
std::optional<PickListRequest> DecodePickListRequest(QByteArrayView payload);

// The words of a 1000 reply, tab-joined, up to the first empty field.
QByteArray EncodePickListReply(const QStringList &words);
QStringList DecodePickListReply(QByteArrayView body);

// 1015: kind, category number, word. The reply is one byte, 1 when the word is in the list.
struct KnownWordRequest
{
    int kind = 0;
    int categoryNumber = 0;
    QString word;

    bool operator==(const KnownWordRequest &) const = default;
};
QByteArray EncodeKnownWordRequest(const KnownWordRequest &request);
std::optional<KnownWordRequest> DecodeKnownWordRequest(QByteArrayView payload);

// 1029: list letter ('K' keywords, 'T' themes, 'C' colours), category number, old word, new
// word ("*" deletes the old word).
struct WordChangeRequest
{
    char letter = 'K';
    int categoryNumber = 0;
    QString oldWord;
    QString newWord;

    bool operator==(const WordChangeRequest &) const = default;
};
QByteArray EncodeWordChangeRequest(const WordChangeRequest &request);
std::optional<WordChangeRequest> DecodeWordChangeRequest(QByteArrayView payload);

// 1029's reply: field 0 "OK" on success; otherwise field 1 says why.
struct WordChangeReply
{
    bool ok = false;
    QString error;

    bool operator==(const WordChangeReply &) const = default;
};
QByteArray EncodeWordChangeReply(const WordChangeReply &reply);
WordChangeReply DecodeWordChangeReply(QByteArrayView body);
