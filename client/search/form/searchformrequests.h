// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/searchlistscodec.h"
#include "common/protocol/wordlistcodec.h"

#include <QString>
#include <QStringList>

#include <optional>

// The search form's requests to the directory server. Each first makes sure of a logged-in
// connection (TCM::EnsureConnected) and gives nullopt or false without one, saying nothing
// itself (the connect attempt reports its own failures). Texts are sent upper-cased where
// the server's lists are matched (prefixes, anchors, checked words) and without tabs.

// Command 1000: up to count words of the kind's list from the anchor in the direction (0 from
// a prefix, -1 upwards, 1 downwards). An empty list for an empty or failed reply.
std::optional<QStringList> RequestPickWords(int kind, int categoryNumber, const QString &anchor,
                                            int direction, int count);
// Command 1015: the word (trimmed, as typed) is one of the kind's list.
bool RequestKnownWord(int kind, int categoryNumber, const QString &word);
// Command 1029: renames (or with "*" deletes) a word of the keyword, theme or colour list.
std::optional<WordChangeReply> RequestWordChange(char letter, int categoryNumber,
                                                 const QString &oldWord, const QString &newWord);

// Command 1089, asked once per run: the lists are kept from the first reply that is not
// empty and shared by every search form. nullopt without a connection; empty lists when the
// reply was empty (the next form asks again).
std::optional<SearchLists> RunSearchLists();
// Forgets the kept lists (a new run, or a test).
void ForgetSearchLists();
