// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/searchrun.h"

#include "client/base/messageboxes.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/search/criteria/searchrequest.h"
#include "client/search/criteria/sortcache.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "common/win1252codec.h"

#include <QHash>

#include <new>

namespace {

const QString kSearchError = QStringLiteral("Search Error");

// The products tagged in the tab's results, in entry order; read only as far as the results
// reach, whatever LastResultCount says.
QList<qint32> taggedProducts(const SessionRec &tab)
{
    QList<qint32> tagged;
    // Index 0 is unused, so the last entry sits at size - 1. With a LastResultCount of 5 but a
    // list of 4 the limit is 3; an empty list gives -1 and the loop does not run.
    const qsizetype last = qMin<qsizetype>(tab.LastResultCount, tab.Results.size() - 1);
    for (qsizetype i = 1; i <= last; ++i) {
        if (tab.Results[i].Tagged)
            tagged.append(tab.Results[i].ProductId);
    }
    return tagged;
}

// Tagged is not copied, because the reply does not supply it: buildResults sets it afterwards from
// the previous results.
ProductListEntry listEntry(const SearchReplyEntry &e)
{
    ProductListEntry entry;
    entry.ProductId = e.ProductId;
    entry.SupplierId = e.SupplierId;
    entry.CatalogPrice = e.CatalogPrice;
    entry.NetPrice = e.NetPrice;
    entry.CategoryId = e.CategoryId;
    entry.MinQuantity = e.MinQuantity;
    entry.Popularity = e.Popularity;
    entry.StdProductionDays = e.StdProductionDays;
    entry.RushProductionDays = e.RushProductionDays;
    entry.PriceCode = e.PriceCode;
    entry.Preference = e.Preference;
    entry.Verified = e.Verified;
    return entry;
}

// The new result set, built aside so that the tab keeps its old one until this is whole.
struct NewResults
{
    QList<ProductListEntry> results;
    QList<int> order;
    int tagCount = 0;
};

// Gives both lists n + 1 entries so that positions 1 to n match the reply's order. An empty reply
// still yields the unused entry 0 in each.
NewResults buildResults(const QList<SearchReplyEntry> &entries, const QList<qint32> &tagged)
{
    NewResults next;
    const qsizetype n = entries.size();
    next.results.reserve(n + 1);
    // Takes up index 0, so the reply's first product lands at 1.
    next.results.append(ProductListEntry {});
    for (const SearchReplyEntry &e : entries)
        next.results.append(listEntry(e));

    if (!tagged.isEmpty()) {
        // The first entry of each product; a product found twice is tagged once.
        QHash<qint32, qsizetype> first;
        // Runs from the last entry down because insert() replaces the value of a key already
        // present, so the lowest index wins: a product at entries 2 and 5 ends up mapped to 2.
        for (qsizetype i = n; i >= 1; --i)
            first.insert(next.results[i].ProductId, i);
        for (const qint32 id : tagged) {
            const auto at = first.constFind(id);
            // Passes over a product that the new results lack, and an id that comes up again in
            // the tagged list, which would otherwise raise tagCount twice for one entry.
            if (at == first.cend() || next.results[*at].Tagged)
                continue;
            next.results[*at].Tagged = 1;
            ++next.tagCount;
        }
    }

    // Each position maps to itself, so the list starts in the server's order until a sort
    // rearranges it.
    next.order.resize(n + 1);
    for (qsizetype i = 0; i <= n; ++i)
        next.order[i] = int(i);
    return next;
}

} // namespace

QString SearchNotRunText()
{
    return QStringLiteral("Your search did not run because TAVO Zidede could not reach the "
                          "server.  Your previous results are unchanged.  Please try the "
                          "search again when the connection is back.");
}

QString SearchReplyUnreadableText(const QString &error)
{
    return QStringLiteral("The server's answer to your search could not be read (%1).  Your "
                          "previous results are unchanged.  Please try the search again.")
        .arg(error);
}

QString SearchOutOfMemoryText()
{
    return QStringLiteral(
        "Your system is low on memory.  You need at least 512MB of memory to do broad "
        "searches.  If you have plenty of memory, you should re-start your system and/or close "
        "other running programs.  Sometimes certain programs will use up memory and never give "
        "it back.  After re-booting, re-start TAVO Zidede and try the search again.");
}

// Each failure returns before the first write to the tab, and the new set is built in a local
// until it is complete. Keep any new step that can fail above those assignments, or a failed
// search could leave the tab with counts and lists that disagree.
SearchRunOutcome RunProductSearch(SessionRec &tab, TCM *cm)
{
    const QByteArray request = BuildProductSearchRequest(tab.Criteria);
    ServerCall<calls::ProductSearchAnswer> answer;
    // Without a connection the call is skipped and answer stays as constructed, so a default
    // ServerCall has to report failed() for this case to end as NotRun.
    if (cm && cm->EnsureConnected())
        answer = calls::productSearch(*cm, ProductSearchRequestOf(tab.Criteria));
    if (answer.failed()) {
        ShowInfoBox(QStringLiteral("Search Not Run"), SearchNotRunText());
        return SearchRunOutcome::NotRun;
    }
    const std::optional<ProductSearchReply> &reply = answer.value.reply;
    if (!reply) {
        ShowInfoBox(kSearchError, SearchReplyUnreadableText(answer.value.error));
        return SearchRunOutcome::Failed;
    }
    if (reply->status == ProductSearchReply::ErrorStatus) {
        ShowInfoBox(kSearchError, Win1252Codec::toUnicode(reply->message));
        return SearchRunOutcome::Failed;
    }
    // No return here: a warning comes with usable entries, so the run goes on to store them.
    if (reply->status == ProductSearchReply::WarningStatus)
        ShowInfoBox(QStringLiteral("Search Warning"), Win1252Codec::toUnicode(reply->message));

    NewResults next;
    // Collecting the tags, the hash and both lists all allocate. Running out of memory here
    // abandons only local data.
    try {
        // LastRequest and Results still belong to the previous run at this point; the comparison
        // and the tag collection have to come before both are overwritten below.
        const QList<qint32> tagged
            = request == tab.LastRequest ? taggedProducts(tab) : QList<qint32>();
        next = buildResults(reply->entries, tagged);
    } catch (const std::bad_alloc &) {
        ShowWarningBox(QStringLiteral("Out of Memory!"), SearchOutOfMemoryText());
        return SearchRunOutcome::Failed;
    }

    // Counts products, not list entries: 3 products give a count of 3 and a Results list of 4.
    const int count = int(reply->entries.size());
    tab.Results = std::move(next.results);
    tab.ResultOrder = std::move(next.order);
    tab.ResultCount = count;
    tab.ShownCount = count;
    tab.CurrentResult = 0;
    tab.TagCount = next.tagCount;
    tab.SearchDescription = reply->description;
    tab.LastRequest = request;
    // The next run reads this as the upper bound when it collects the tagged products.
    tab.LastResultCount = count;
    // The cached sort state described the replaced entries; keeping it would make the sorts take
    // the new ones as already measured, rated or counted.
    ForgetSortCache(tab);
    return SearchRunOutcome::Ran;
}
