// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/pagelist.h"

#include <QStringView>

#include <optional>
#include <vector>

namespace report {

namespace {

// A page number of at most nine digits; anything longer lies beyond every document anyway.
std::optional<qint64> pageNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Growth stops at ten digits, so the value stays within 9999999999 and cannot overflow.
        // Later characters are still checked, so a letter at the end makes the whole text
        // malformed.
        if (value < 1000000000)
            value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

// Marks the selected pages in a table and then reads it in ascending order, which sorts them and
// drops duplicates: "3,1-2,2" of 5 pages gives 1, 2, 3.
QList<int> ParsePageList(const QString &pages, int pageCount)
{
    QList<int> result;
    if (pageCount <= 0)
        return result;
    // Only blank text means all pages; a text such as "," or "x" runs through the loop and gives
    // an empty list.
    if (pages.trimmed().isEmpty()) {
        for (int page = 1; page <= pageCount; ++page)
            result.append(page);
        return result;
    }
    // One slot more than pages, so that a page number is its own index.
    std::vector<bool> chosen(size_t(pageCount) + 1, false);
    for (QStringView part : QStringView(pages).split(u',')) {
        if (part.trimmed().isEmpty())
            continue;
        qint64 first = 0;
        qint64 last = 0;
        const qsizetype dash = part.indexOf(u'-');
        if (dash < 0) {
            const auto page = pageNumber(part);
            if (!page)
                continue;
            first = last = *page;
        } else {
            const QStringView from = part.left(dash).trimmed();
            const QStringView to = part.mid(dash + 1).trimmed();
            const auto start = from.isEmpty() ? std::optional<qint64>(1) : pageNumber(from);
            const auto end = to.isEmpty() ? std::optional<qint64>(pageCount) : pageNumber(to);
            // This drops a lone "-", "3-1", "1-2-3" (its end "2-3" is no number) and, with 3
            // pages, "5-", whose end becomes 3.
            if (!start || !end || (from.isEmpty() && to.isEmpty()) || *start > *end)
                continue;
            first = *start;
            last = *end;
        }
        // Clamping to the document bounds both the index and the work: "0-9999999999" of 5 pages
        // marks 1 to 5.
        for (qint64 page = std::max<qint64>(first, 1); page <= std::min<qint64>(last, pageCount);
             ++page)
            chosen[size_t(page)] = true;
    }
    for (int page = 1; page <= pageCount; ++page) {
        if (chosen[size_t(page)])
            result.append(page);
    }
    return result;
}

} // namespace report
