// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/searchlists.h"

#include "common/protocol/tabrecord.h"

// Writes and reads three lists as one run of tab-ended tokens, each section closed by an end
// token. The encoder leaves out empty entries, and a trade show without a name loses its number as
// well, so names and numbers stay paired. The decoder walks a single index through all three
// sections, so each loop must stop exactly where the next section's reading begins.
QByteArray EncodeSearchLists(const SearchLists &lists)
{
    QByteArray out;
    const auto token = [&out](const QByteArray &bytes) {
        out += bytes;
        out += '\t';
    };
    for (const QString &origin : lists.origins) {
        if (!origin.isEmpty())
            token(TabRecord::fieldBytes(origin));
    }
    token(kSearchListsEnd);
    for (const SearchLists::TradeShow &show : lists.tradeShows) {
        if (show.name.isEmpty())
            continue;
        token(TabRecord::fieldBytes(show.name));
        token(QByteArray::number(show.number));
    }
    token(kSearchListsEnd);
    for (const QString &standard : lists.compliance) {
        if (!standard.isEmpty())
            token(TabRecord::fieldBytes(standard));
    }
    token(kSearchListsEnd);
    out += '\0';
    return out;
}

SearchLists DecodeSearchLists(QByteArrayView body)
{
    const TabRecord f(body);
    SearchLists lists;
    int n = 0;
    const auto atEnd = [&f, &n] { return n >= f.count() || f.raw(n).isEmpty(); };
    // Steps over the end token only. At an empty token the index stays put, so every later section
    // stops there too and stays empty.
    const auto closeSection = [&f, &n] {
        if (n < f.count() && f.raw(n) == kSearchListsEnd)
            ++n;
    };
    for (; !atEnd() && f.raw(n) != kSearchListsEnd; ++n)
        lists.origins.append(f.text(n));
    closeSection();
    while (!atEnd() && f.raw(n) != kSearchListsEnd) {
        const QString name = f.text(n++);
        // A name without its number ends the list, as an empty token would.
        if (atEnd() || f.raw(n) == kSearchListsEnd)
            break;
        lists.tradeShows.append({ name, f.integer(n++) });
    }
    closeSection();
    for (; !atEnd() && f.raw(n) != kSearchListsEnd; ++n)
        lists.compliance.append(f.text(n));
    return lists;
}
