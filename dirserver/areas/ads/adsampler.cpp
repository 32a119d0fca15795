// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/ads/adsampler.h"

#include "dirserver/areas/ads/adstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include <QSet>

using namespace SampleWords;

// Fills the two advertisement tables with sample rows. Each ad slot already in the store gives the
// first ad of its rotation, further ads with newly drawn ids are added for the rotating slots, and
// each row gets a drawn advertiser and, when clickable, a destination. The fixed keyword ads
// follow once these rows are in. The slots must be stored before this runs, since without them no
// rotation is made. The first failed insert ends the run with false, and rows already written are
// not taken back here.
bool AdSampler::populate(DirStore &store, SampleRun &run)
{
    const AdStore ads(store);
    // The draws come one after another from this single stream, so an added, removed or reordered
    // draw changes the ads made after it.
    QRandomGenerator rng = stream(run.seed, Section::AdDetails);
    const QList<AdSlot> slots = store.ads();
    QSet<int> used;
    for (const AdSlot &slot : slots)
        used.insert(slot.adId);
    QSet<int> inserted;
    for (int slot = 0; slot < slots.size(); ++slot) {
        // The slot's ad of the session start first, then the ones the slot rotates to.
        QList<AdSlot> rotation = { slots.at(slot) };
        // Slots 0 to 2 get 3 - 1 = 2 extra ads, three with their own; slot 3 and up get none.
        const int extra = slot < kRotatingSlots ? kAdsPerRotatingSlot - 1 : 0;
        for (int n = 0; n < extra; ++n) {
            int adId = 0;
            do {
                // The upper bound is exclusive, so ids run from 100000 to 999999. An id held by a
                // slot or drawn before is drawn again.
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
            // Kind 0 gives one picture page, 1 gives two and 2 a web link. Clickable ad 123456
            // with kind 1 gets AD123456-1 and AD123456-2. The kind is drawn for unclickable ads
            // too, so the stream advances alike for both.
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
            // The id is the table's primary key, so a second row with it would make the insert
            // fail.
            inserted.insert(ad.adId);
            if (!ads.insertAd(ad))
                return false;
        }
    }
    return addKeywordAds(store);
}

// Copies a constant table row by row into the store and stops at the first insert that fails.
// Nothing is drawn here, so the seed has no influence on these ads.
bool AdSampler::addKeywordAds(DirStore &store)
{
    // A search for "mug" (or in "Mugs") finds three of them; the others answer pens and
    // bottles. Ids stay clear of the home-page ads' six digits.
    struct Fixed
    {
        int adId;
        int supplierId;
        // Joined by name to the categories when the ad is read; a name without a match there
        // leaves the ad with category number 0.
        const char *category;
        const char *keywords;
        const char *title;
        const char *body;
        bool productsLink;
        const char *webAddress;
        bool hasPicture;
    };
    const Fixed fixed[] = {
        { 2000001, SampleRun::kAcmeSupplier, "Mugs", "mug coffee ceramic tumbler cup",
          "Acme Classic Mugs", "Ceramic mugs with your logo from $1.85, in 5 days.", true,
          "https://www.acme-sample.example.com", true },
        { 2000002, SampleRun::kMapleLeafSupplier, "Mugs", "mug tumbler travel bottle",
          "Maple Leaf Travel Mugs", "Recycled travel mugs made in Canada.", true,
          "https://www.maple-leaf.example.com", true },
        { 2000003, SampleRun::kAcmeSupplier, "Mugs", "mug cup", "Rush Mugs in 2 Days",
          "Rush service on our best-selling mugs.", true, "", false },
        { 2000004, SampleRun::kAcmeSupplier, "Pens", "pen ballpoint stylus", "Executive Pens",
          "Metal pens, laser engraved.", true, "https://www.acme-sample.example.com", true },
        { 2000005, SampleRun::kMapleLeafSupplier, "Water Bottles", "bottle water flask sport",
          "Eco Water Bottles", "BPA-free bottles, pad printed.", false,
          "https://www.maple-leaf.example.com", false },
    };
    const AdStore ads(store);
    for (const Fixed &f : fixed) {
        KeywordAdRow ad;
        ad.adId = f.adId;
        ad.supplierId = f.supplierId;
        ad.category = QLatin1String(f.category);
        ad.keywords = QLatin1String(f.keywords);
        ad.title = QLatin1String(f.title);
        ad.body = QLatin1String(f.body);
        ad.productsLink = f.productsLink;
        ad.webAddress = QLatin1String(f.webAddress);
        ad.hasPicture = f.hasPicture;
        if (!ads.insertKeywordAd(ad))
            return false;
    }
    return true;
}
