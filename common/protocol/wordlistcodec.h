// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The requests of the search form's pick list and their replies (docs/protocol.md, commands
// 1000, 1015 and 1029). Payloads are texts of fields joined by single tabs, without a tab at
// the end, sent with their zero byte. The encoders drop every tab from the texts they are
// given, so a word can never shift the fields after it; upper-casing is the caller's.
// Decoders read only the bytes they are handed and give nullopt for a malformed payload.

// Command 1000: a window of a word list. direction 0 starts at anchor (a prefix), -1 lists
// the words above it, 1 those below it; count is how many are wanted.
struct WordListRequest
{
    int kind = 0;
    int categoryNumber = 0;
    QByteArray anchor;
    int direction = 0;
    int count = 0;

    bool operator==(const WordListRequest &) const = default;
};
QByteArray EncodeWordListRequest(const WordListRequest &request);
std::optional<WordListRequest> DecodeWordListRequest(QByteArrayView payload);
// The reply: the words, each followed by a tab; the nearest to the anchor first.
QByteArray EncodeWordListReply(const QList<QByteArray> &words);
// The words of a reply body up to its first empty field (or zero byte).
QList<QByteArray> DecodeWordListReply(QByteArrayView body);

// Command 1015: is the word (as typed, trimmed) one of the list's? The reply is one byte, 1
// for yes.
struct KnownWordRequest
{
    int kind = 0;
    int categoryNumber = 0;
    QByteArray word;

    bool operator==(const KnownWordRequest &) const = default;
};
QByteArray EncodeKnownWordRequest(const KnownWordRequest &request);
std::optional<KnownWordRequest> DecodeKnownWordRequest(QByteArrayView payload);

// Command 1029: renames a word of the keyword ('K'), theme ('T') or colour ('C') list; the
// new word "*" deletes it. The reply's field 0 is "OK", else field 1 says why not.
struct WordChangeRequest
{
    char letter = 'K';
    int categoryNumber = 0;
    QByteArray oldWord;
    QByteArray newWord;

    bool operator==(const WordChangeRequest &) const = default;
};
QByteArray EncodeWordChangeRequest(const WordChangeRequest &request);
std::optional<WordChangeRequest> DecodeWordChangeRequest(QByteArrayView payload);

struct WordChangeReply
{
    bool ok = false;
    QByteArray error;

    bool operator==(const WordChangeReply &) const = default;
};
QByteArray EncodeWordChangeReply(const WordChangeReply &reply);
WordChangeReply DecodeWordChangeReply(QByteArrayView body);
