// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class TCM;
struct SessionRec;

// What became of a product search run. Every way but Ran has told the user, and left the
// tab's result set (counts, arrays, description, last request) as it was.
enum class SearchRunOutcome {
    // The reply was read whole and its products are now the tab's results (maybe none).
    Ran,
    // The server refused the search (its message was shown), its reply could not be read, or
    // the new results could not be held in memory.
    Failed,
    // The search never reached the server: no connection, or the request itself failed.
    NotRun,
};

// The texts of the run's own boxes.
QString SearchNotRunText();
QString SearchReplyUnreadableText(const QString &error);
QString SearchOutOfMemoryText();

// Runs the search of the tab's Criteria through cm (null: no connection): sends the request,
// reads the reply and, only once it was read whole, replaces the tab's result set as a whole:
// Results and ResultOrder (entry 0 unused), ResultCount, ShownCount, LastResultCount, the
// description and LastRequest, the tags carried over when the request equals the one that
// produced the previous results (TagCount), CurrentResult 0, and the sort state reset
// (ForgetSortCache). A reply that found nothing empties the result set.
//
// Boxes: "Search Warning" with the server's message (and the search goes on), "Search Error"
// with the server's message or when the reply cannot be read, "Out of Memory!", and "Search
// Not Run" when the server could not be reached.
SearchRunOutcome RunProductSearch(SessionRec &tab, TCM *cm);
