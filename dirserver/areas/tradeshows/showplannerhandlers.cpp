// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/tradeshows/showplannerhandlers.h"

#include "dirserver/areas/tradeshows/tradeshowrow.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/tradeshowcodec.h"
#include "common/wireframe.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// Answers the show planner's three requests: a search for shows, the exhibitors of one show, and
// the list of stops an account has marked to visit there. Each handler decodes its payload, loads
// rows through the helpers here, filters them in memory and encodes the result. A request that
// does not decode, or names an unknown show, still gets a reply in the normal layout. Groups and
// visit marks belong to the account of the connection, while the search is the same for every
// reader. Nothing is kept between requests.
QList<TradeShowRow> allShows(const DirStore &store)
{
    QSqlQuery query = store.prepare(QStringLiteral(
        "SELECT show_id, name, city, state, start_date, end_date, booths FROM trade_shows"
        " ORDER BY show_id"));
    QList<TradeShowRow> shows;
    if (!DirStore::exec(query))
        return shows;
    while (query.next()) {
        shows.append({ query.value(0).toInt(), query.value(1).toString(),
                       query.value(2).toString(), query.value(3).toString(),
                       query.value(4).toString(), query.value(5).toString(),
                       query.value(6).toInt() });
    }
    return shows;
}

// Reads all shows and picks one, so each call costs a full query. A failed query looks like an
// unknown show.
std::optional<TradeShowRow> showById(const DirStore &store, int showId)
{
    for (const TradeShowRow &show : allShows(store))
        if (show.showId == showId)
            return show;
    return std::nullopt;
}

// The store keeps "m/d/yyyy"; the planner asks with "mm/dd/yy".
QDate storedDate(const QString &text)
{
    // Text in another form gives an invalid date, not an error.
    return QDate::fromString(text, QStringLiteral("M/d/yyyy"));
}

QDate requestDate(const QString &text)
{
    // Qt reads "yy" as a year of the 1900s, so "03/15/24" is first 1924 and becomes 2024 below.
    // Blank or unreadable text stays invalid, which searchShows() takes as no limit.
    QDate date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yy"));
    // Two-digit years are this century's.
    if (date.isValid() && date.year() < 2000)
        date = date.addYears(100);
    return date;
}

const SampleWords::Place *placeOf(const TradeShowRow &show)
{
    // The city must match exactly, letter case included. The pointer is into the constant table,
    // and null for a city it does not have, so callers must check it.
    for (const SampleWords::Place &place : SampleWords::kPlaces)
        if (show.city == QLatin1String(place.city))
            return &place;
    return nullptr;
}

// The stand-in has no distances: a show lies within any positive radius of a zip code whose
// first digit (the zip region) its city's zip code shares.
bool withinReach(const TradeShowRow &show, const QString &radius, const QString &zip)
{
    bool ok = false;
    const int miles = radius.trimmed().toInt(&ok);
    const SampleWords::Place *place = placeOf(show);
    const QString asked = zip.trimmed();
    // Both fields are needed: a radius without a zip code, or a zip code without a radius, reaches
    // no show. A radius of 50 with "60601" reaches the shows in cities whose zip code starts with
    // 6, and a radius of 500 reaches the same ones.
    return ok && miles > 0 && place && !asked.isEmpty() && asked.at(0) == QChar(place->zip[0]);
}

// Under 100 booths is small, 100 to 500 medium and 501 or more large. With none of the three
// chosen no show passes.
bool sizeChosen(const ShowSearchRequest &r, int booths)
{
    if (booths < 100)
        return r.small;
    return booths <= 500 ? r.medium : r.large;
}

// Makes a host name part: "Expo East 2024" gives "expoeast2024".
QString slug(const QString &name)
{
    QString out;
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

// The show's information for the planner's simple HTML view.
QString showInformation(const TradeShowRow &show)
{
    const QString web = QStringLiteral("https://www.%1.example").arg(slug(show.name));
    // The texts are escaped because they go into markup. They are all given to one arg() call,
    // which fills the places in a single pass; in chained calls a "%2" inside a show's name would
    // be taken for a place.
    return QStringLiteral("<b>%1</b><br>%2, %3<br>%4 - %5<br>%6 booths<br>"
                          "<a href=\"%7\">Show web site</a>")
        .arg(html(show.name), html(show.city), html(show.state), html(show.startDate),
             html(show.endDate), QString::number(show.booths), html(web));
}

// The group digits of a selection text; a leading "E" leaves the groups out.
bool inGroups(const QString &selection, int group)
{
    // "13" takes groups 1 and 3, "E13" all but those, and a blank selection everything. An
    // exhibitor in no group has group 0, so "13" leaves it out and "E13" lets it in.
    const QString s = selection.trimmed();
    if (s.isEmpty())
        return true;
    // Makes a single character of the number, so this works for groups 0 to 9 only.
    const bool chosen = s.contains(QChar(u'0' + group));
    return s.startsWith(u'E') ? !chosen : chosen;
}

// One exhibitor of a show as one account sees it, with that account's group and visit mark.
struct ExhibitorLine
{
    int exhibitorId = 0;
    int supplierId = 0;
    QString name;
    QString line;
    // Kept as text; walkList() turns it into a number for its order.
    QString booth;
    // 0 when the account has the supplier in no group.
    int group = 0;
    bool visit = false;
};

QList<ExhibitorLine> exhibitorsOf(const DirStore &store, int companyId, int showId)
{
    // The account is tested in the joins and not in WHERE, so exhibitors without a group or a
    // visit mark stay in the list, with 0 and false.
    QSqlQuery query = store.prepare(QStringLiteral(
        "SELECT e.exhibitor_id, e.supplier_id, s.company_name, s.line_name, e.booth,"
        " COALESCE(g.group_number, 0), v.exhibitor_id IS NOT NULL FROM exhibitors e"
        " JOIN suppliers s ON s.supplier_id = e.supplier_id"
        " LEFT JOIN pref_group_members g ON g.company_id = ? AND g.supplier_id = e.supplier_id"
        " LEFT JOIN show_visits v ON v.company_id = ? AND v.exhibitor_id = e.exhibitor_id"
        " WHERE e.show_id = ? ORDER BY s.company_name, e.exhibitor_id"));
    // Bound twice, once for the groups and once for the visits, in the order of the question
    // marks.
    query.addBindValue(companyId);
    query.addBindValue(companyId);
    query.addBindValue(showId);
    QList<ExhibitorLine> lines;
    if (!DirStore::exec(query))
        return lines;
    while (query.next()) {
        lines.append({ query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString(),
                       query.value(3).toString(), query.value(4).toString(),
                       query.value(5).toInt(), query.value(6).toBool() });
    }
    return lines;
}

} // namespace

ShowPlannerHandlers::ShowPlannerHandlers(ServerContext &context)
    : m_context(context)
{ }

void ShowPlannerHandlers::registerWith(CommandTable &table)
{
    table.add(Command::ShowSearch, CommandTable::Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &, const QByteArray &p) { return searchShows(p); });
    table.add(Command::ShowExhibitors, CommandTable::Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &c, const QByteArray &p) { return exhibitors(c, p); });
    table.add(Command::ShowWalkList, CommandTable::Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &c, const QByteArray &p) { return walkList(c, p); });
}

QByteArray ShowPlannerHandlers::searchShows(const QByteArray &payload) const
{
    const std::optional<ShowSearchRequest> request = DecodeShowSearchRequest(payload);
    if (!request)
        return EncodeShowSearchReply({});
    // An invalid date leaves its side of the range open, so a search without dates covers all
    // shows.
    const QDate from = requestDate(request->startDate);
    const QDate to = requestDate(request->stopDate);
    // Either field alone turns the distance test on, and withinReach() then fails every show
    // unless both are filled in.
    const bool byDistance = !request->radius.trimmed().isEmpty() || !request->zip.trimmed().isEmpty();
    const QString search = request->search.trimmed();
    QList<ShowListEntry> found;
    for (const TradeShowRow &show : allShows(m_context.store)) {
        const QDate start = storedDate(show.startDate);
        // Only the first day counts, and both limits are inclusive: a show that opened before the
        // start date is left out even if it is still running then.
        if ((from.isValid() && start < from) || (to.isValid() && start > to))
            continue;
        if (!sizeChosen(*request, show.booths))
            continue;
        if (byDistance && !withinReach(show, request->radius, request->zip))
            continue;
        // The text may be in the name or in the city.
        if (!search.isEmpty() && !show.name.contains(search, Qt::CaseInsensitive)
            && !show.city.contains(search, Qt::CaseInsensitive))
            continue;
        found.append({ show.showId, show.name, show.city, show.startDate });
    }
    // The planner lists the reply as it comes: soonest first.
    std::stable_sort(found.begin(), found.end(), [](const ShowListEntry &a, const ShowListEntry &b) {
        // Compared as dates, since as text "10/1/2025" would come before "9/1/2025". The sort is
        // stable, so shows that start on the same day stay in the order of their ids.
        return storedDate(a.startDate) < storedDate(b.startDate);
    });
    return EncodeShowSearchReply(found);
}

QByteArray ShowPlannerHandlers::exhibitors(const ClientConnection &connection,
                                           const QByteArray &payload) const
{
    const std::optional<ShowExhibitorsRequest> request = DecodeShowExhibitorsRequest(payload);
    const std::optional<TradeShowRow> show
        = request ? showById(m_context.store, request->showId) : std::nullopt;
    // The planner gets the message in the place of the show's information, with no exhibitors.
    if (!show)
        return EncodeShowExhibitorsReply({ QStringLiteral("This show is not in the directory."), {} });
    ShowExhibitorsReply reply { showInformation(*show), {} };
    const QString search = request->search.trimmed();
    // The rows come sorted by company name and the filters keep that order.
    for (const ExhibitorLine &e :
         exhibitorsOf(m_context.store, connection.companyId(), show->showId)) {
        if (!search.isEmpty() && !e.name.contains(search, Qt::CaseInsensitive)
            && !e.line.contains(search, Qt::CaseInsensitive))
            continue;
        if (!inGroups(request->groups, e.group))
            continue;
        reply.exhibitors.append(
            { e.exhibitorId, QString::number(e.supplierId), e.name, e.booth, e.visit });
    }
    return EncodeShowExhibitorsReply(reply);
}

QByteArray ShowPlannerHandlers::walkList(const ClientConnection &connection,
                                         const QByteArray &payload) const
{
    const std::optional<qint32> showId = DecodeWalkListRequest(payload);
    const std::optional<TradeShowRow> show
        = showId ? showById(m_context.store, *showId) : std::nullopt;
    WalkList list;
    // Done before the show is checked, so the reply has all its head fields, blank for an unknown
    // show, and the assignments below stay within the list.
    list.head.resize(WalkListHeadFields);
    if (!show)
        return EncodeWalkListReply(list);
    namespace F = WalkListField;
    const SampleWords::Place *place = placeOf(*show);
    // A city without a place entry gets this area code and, below, an empty zip code.
    const QString areaCode = place ? QLatin1String(place->areaCode) : QStringLiteral("800");
    const QString site = slug(show->name);
    list.head[F::ShowName] = show->name;
    list.head[F::Venue] = show->city + QStringLiteral(" Convention Center");
    list.head[F::FirstDay] = show->startDate;
    list.head[F::LastDay] = show->endDate;
    list.head[F::ExhibitsOpen] = QStringLiteral("9:00 AM");
    list.head[F::ExhibitsClose] = QStringLiteral("5:00 PM");
    // Made from the id, so a show keeps its address from one request to the next: show 1234 gives
    // 100 + 334 = 434, and the result stays between 100 and 999.
    list.head[F::Address] = QStringLiteral("%1 Exhibition Way").arg(100 + show->showId % 900);
    list.head[F::City] = show->city;
    list.head[F::State] = show->state;
    list.head[F::Zip] = place ? QLatin1String(place->zip) : QString();
    list.head[F::Address2] = QStringLiteral("Exhibit Halls A-C");
    list.head[F::Phone] = areaCode + QStringLiteral("-555-0140");
    list.head[F::Fax] = areaCode + QStringLiteral("-555-0141");
    list.head[F::Email] = QStringLiteral("info@%1.example").arg(site);
    list.head[F::Web] = QStringLiteral("https://www.%1.example").arg(site);
    QList<ExhibitorLine> marked;
    for (const ExhibitorLine &e : exhibitorsOf(m_context.store, connection.companyId(), show->showId))
        if (e.visit)
            marked.append(e);
    // Walked in booth order.
    std::stable_sort(marked.begin(), marked.end(), [](const ExhibitorLine &a, const ExhibitorLine &b) {
        // Compared as numbers, so booth 95 comes before 210. A booth that is not a plain number
        // counts as 0 and goes first; equal booths keep the company name order of the query.
        return a.booth.toInt() < b.booth.toInt();
    });
    for (const ExhibitorLine &e : marked)
        list.stops.append({ e.booth, QString::number(e.supplierId), e.name, e.line });
    return EncodeWalkListReply(list);
}
