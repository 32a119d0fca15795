// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/tradeshows/tradeshowsampler.h"

#include "dirserver/areas/tradeshows/tradeshowstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include <QSet>

using namespace SampleWords;

// Shows go in first because exhibitor rows refer to them; if addShows fails, addExhibitors is not
// run.
bool TradeShowSampler::populate(DirStore &store, SampleRun &run)
{
    return addShows(store, run) && addExhibitors(store, run);
}

// Compares this year's date with today and moves it on a year only if it has passed. On 10 June
// 2025, a drawn 5 March becomes 5 March 2026, while 10 June stays today.
QDate TradeShowSampler::nextShowDate(int month, int day, QDate today)
{
    const QDate thisYear(today.year(), month, day);
    return thisYear < today ? thisYear.addYears(1) : thisYear;
}

bool TradeShowSampler::addShows(DirStore &store, const SampleRun &run)
{
    static const QString kDateFormat = QStringLiteral("M/d/yyyy");
    const QDate today = QDate::currentDate();
    const TradeShowStore shows(store);
    QRandomGenerator rng = stream(run.seed, Section::TradeShows);
    QSet<int> inserted;
    for (const HomeListItem &item : store.homeList(HomeList::TradeShows)) {
        TradeShowRow show;
        show.showId = item.ref.toInt();
        show.name = item.name;
        // The list names a show "<city> <kind>".
        for (const Place &place : kPlaces) {
            // The space after the city keeps it from matching the start of a longer word. Without
            // a match, city and state stay empty.
            if (show.name.startsWith(QLatin1String(place.city) + u' ')) {
                show.city = QLatin1String(place.city);
                show.state = QLatin1String(place.state);
            }
        }
        const int month = 1 + int(rng.bounded(12));
        // Days run from 1 to 26, so the date exists in every month, and the end two days later,
        // the 28th at the latest, stays in the same month.
        const int day = 1 + int(rng.bounded(26));
        const QDate start = nextShowDate(month, day, today);
        show.startDate = start.toString(kDateFormat);
        show.endDate = start.addDays(2).toString(kDateFormat);
        show.booths = 50 + int(rng.bounded(750));
        // The show id is the table's primary key, so a repeated entry must be skipped or its
        // insert would stop the run. The check follows the draws, so a repeat still uses its
        // numbers; moving it up would change the later shows.
        if (inserted.contains(show.showId))
            continue;
        inserted.insert(show.showId);
        if (!shows.insertShow(show))
            return false;
    }
    return true;
}

bool TradeShowSampler::addExhibitors(DirStore &store, const SampleRun &run)
{
    const TradeShowStore shows(store);
    QRandomGenerator rng = stream(run.seed, Section::Exhibitors);
    int nextId = kFirstExhibitor;
    int acmeStands = 0;
    for (const SampleRun::Exhibit &exhibit : run.exhibits) {
        ExhibitorRow e { nextId++, exhibit.showId, exhibit.supplierId,
                         QString::number(100 + rng.bounded(1400)) };
        // Drawn for Acme too, although overwritten below, so the other exhibitors' draws do not
        // depend on which stands are Acme's.
        bool visit = rng.bounded(4) == 0;
        if (exhibit.supplierId == SampleRun::kAcmeSupplier) {
            e.booth = QLatin1String(acmeStands == 0 ? kAcmeFirstBooth : kAcmeSecondBooth);
            // The count rises after the comparison: the first stand sees 0 and is visited, later
            // ones see 1 or more and are not.
            visit = acmeStands++ == 0;
        }
        // The exhibitor is inserted before its visit, which refers to it.
        if (!shows.insertExhibitor(e)
            || (visit && !shows.setVisit(SampleRun::kDemoAccount, e.exhibitorId, true))) {
            return false;
        }
    }
    return true;
}
