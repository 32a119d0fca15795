// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The search form's server lists (command 1089, no payload): product origins, trade shows and
// compliance standards, as tab tokens in three sections, each ended by "*END*". A trade show
// is two tokens, its name and its number.
struct SearchLists
{
    struct TradeShow
    {
        QString name;
        int number = 0;
        bool operator==(const TradeShow &) const = default;
    };
    QStringList origins; // "CN-China": a country code, '-', the country
    QList<TradeShow> tradeShows;
    QStringList compliance;

    bool operator==(const SearchLists &) const = default;
};

inline constexpr char kSearchListsEnd[] = "*END*";

// The reply text with its zero byte. Empty entries are left out (an empty token ends a
// section for the reader).
QByteArray EncodeSearchLists(const SearchLists &lists);
// Reads the three sections, each up to "*END*" or an empty token; a missing section is empty.
// A trade-show number that is not a number reads as 0.
SearchLists DecodeSearchLists(QByteArrayView body);
