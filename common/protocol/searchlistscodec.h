// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The reply of command 1089 (docs/protocol.md): the product origins, the trade shows and the
// standards of the search form's lists, as one text of tab-ended tokens in three sections:
// origins, then trade shows as name and number pairs, then standards. Each section ends at a
// token "*END*" or at an empty token; the end of the text ends every section still open.
struct SearchListsTradeshow
{
    QByteArray name;
    int number = 0;

    bool operator==(const SearchListsTradeshow &) const = default;
};

struct SearchLists
{
    QList<QByteArray> origins;
    QList<SearchListsTradeshow> tradeshows;
    QList<QByteArray> compliance;

    bool operator==(const SearchLists &) const = default;
};

inline constexpr char kSearchListsSectionEnd[] = "*END*";

// Every section closed by "*END*"; tabs and zero bytes inside the texts are dropped, and an
// entry left empty or reading "*END*" is left out (with a trade show's number).
QByteArray EncodeSearchListsReply(const SearchLists &lists);
// Reads the reply body (up to its first zero byte); never past its end. A trade show's
// number reads as 0 when it is not a number; a name without a number token after it (the
// text's end, an empty token or "*END*") is dropped and ends the trade shows.
SearchLists DecodeSearchListsReply(QByteArrayView body);
