// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/ads/adsampler.h"

#include "dirserver/areas/ads/adstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include <QSet>

using namespace SampleWords;

bool AdSampler::populate(DirStore &store, SampleRun &run)
{
    const AdStore ads(store);
    QRandomGenerator rng = stream(run.seed, Section::AdDetails);
    const QList<AdSlot> slots = store.ads();
    QSet<int> used;
    for (const AdSlot &slot : slots)
        used.insert(slot.adId);
    QSet<int> inserted;
    for (int slot = 0; slot < slots.size(); ++slot) {
        // The slot's ad of the session start first, then the ones the slot rotates to.
        QList<AdSlot> rotation = { slots.at(slot) };
        const int extra = slot < kRotatingSlots ? kAdsPerRotatingSlot - 1 : 0;
        for (int n = 0; n < extra; ++n) {
            int adId = 0;
            do {
                adId = 100000 + int(rng.bounded(900000));
            } while (used.contains(adId));
            used.insert(adId);
            const bool hasLink = rng.bounded(2) == 1;
            rotation.append({ adId, hasLink });
        }
        for (int order = 0; order < rotation.size(); ++order) {
            AdRow ad;
            ad.adId = rotation.at(order).adId;
            ad.slot = slot;
            ad.slotOrder = order;
            ad.hasLink = rotation.at(order).hasLink;
            ad.advertiser = companyName(rng);
            // A clickable ad opens its picture pages or its web link; the others lead nowhere.
            const quint32 kind = rng.bounded(3);
            if (ad.hasLink && kind < 2) {
                ad.firstPage = QStringLiteral("AD%1-1").arg(ad.adId);
                if (kind == 1)
                    ad.secondPage = QStringLiteral("AD%1-2").arg(ad.adId);
            } else if (ad.hasLink) {
                ad.webLink = QStringLiteral("https://www.") + domainOf(ad.advertiser);
            }
            // Two slots may have drawn the same ad: it stays in the first.
            if (inserted.contains(ad.adId))
                continue;
            inserted.insert(ad.adId);
            if (!ads.insertAd(ad))
                return false;
        }
    }
    return true;
}
