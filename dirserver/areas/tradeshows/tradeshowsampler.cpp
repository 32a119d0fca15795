// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/tradeshows/tradeshowsampler.h"

#include "dirserver/areas/tradeshows/tradeshowstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include <QSet>

using namespace SampleWords;

bool TradeShowSampler::populate(DirStore &store, SampleRun &run)
{
    const TradeShowStore shows(store);
    QRandomGenerator rng = stream(run.seed, Section::TradeShows);
    QSet<int> inserted;
    for (const HomeListItem &item : store.homeList(HomeList::TradeShows)) {
        TradeShowRow show;
        show.showId = item.ref.toInt();
        show.name = item.name;
        // The list names a show "<city> <kind>".
        for (const Place &place : kPlaces) {
            if (show.name.startsWith(QLatin1String(place.city) + u' ')) {
                show.city = QLatin1String(place.city);
                show.state = QLatin1String(place.state);
            }
        }
        const quint32 month = 1 + rng.bounded(12);
        const quint32 day = 1 + rng.bounded(26);
        show.startDate = QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(kTradeShowYear);
        show.endDate = QStringLiteral("%1/%2/%3").arg(month).arg(day + 2).arg(kTradeShowYear);
        show.booths = 50 + int(rng.bounded(750));
        if (inserted.contains(show.showId))
            continue;
        inserted.insert(show.showId);
        if (!shows.insertShow(show))
            return false;
    }
    return true;
}
