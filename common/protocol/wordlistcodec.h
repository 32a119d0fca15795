// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The requests of the search form's pick list and their replies (docs/protocol.md, commands
// 1000, 1015 and 1029), for the client and the stand-in alike. Texts are the wire's 8-bit
// Windows-1252 bytes (Win1252Codec converts). Payloads are texts of fields joined by single
// tabs, without a tab at the end, sent with their zero byte. The encoders drop every tab and
// zero byte from the texts they are given, so a word can never shift or cut the fields after
// it; upper-casing is the caller's. Decoders read only the bytes they are handed, up to the
// first zero byte, and give nullopt for a malformed payload.

// The word lists by the kind sent with 1000 and 1015.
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

// Command 1000: a window of a word list. direction 0 starts at anchor (a prefix), -1 lists
// the words above it, 1 those below it, the nearest first; count is how many are wanted (the
// pick list's 20 rows unless said).
struct WordListRequest
{
    int kind = 0;
    int categoryNumber = 0;
    QByteArray anchor;
    int direction = 0;
    int count = 20;

    bool operator==(const WordListRequest &) const = default;
};
QByteArray EncodeWordListRequest(const WordListRequest &request);
// Nothing unless there are exactly five fields, the numbers decimal within 9 digits, the
// direction -1, 0 or 1 and the count not negative.
std::optional<WordListRequest> DecodeWordListRequest(QByteArrayView payload);
// The reply: the words, each followed by a tab; the nearest to the anchor first. It stops
// before the first word that is empty (without its tabs), which would end the list for the
// reader anyway.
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
// Nothing for another letter than 'K', 'T' or 'C'.
std::optional<WordChangeRequest> DecodeWordChangeRequest(QByteArrayView payload);

struct WordChangeReply
{
    bool ok = false;
    QByteArray error;

    bool operator==(const WordChangeReply &) const = default;
};
// "OK\t", or "ERROR\t" + the reason + "\t"; with the zero byte.
QByteArray EncodeWordChangeReply(const WordChangeReply &reply);
WordChangeReply DecodeWordChangeReply(QByteArrayView body);
