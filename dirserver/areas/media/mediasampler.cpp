// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/media/mediasampler.h"

#include "dirserver/areas/media/mediastore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"

using namespace SampleWords;

namespace {

using Thumbnail = MediaRow::Thumbnail;

// Fills the media table in two passes: the fixed rows first, in their written order, then rows
// drawn from the Media stream for some of the run's suppliers. Both passes insert through one
// MediaStore, and the first insert that fails ends the work with false, with no undo here. The
// fixed pass draws nothing, so editing a fixed row leaves the generated ones as they were.
struct Fixed
{
    int mediaId;
    int supplierId;
    const char *title;
    const char *description;
    const char *fileType;
    Thumbnail thumbnail;
};

// The test-only supplier's are hostile on purpose: a script, a picture whose thumbnail is a
// PNG, a file type that climbs out of the folder it is saved in, one too long for a file name.
const Fixed kFixed[] = {
    { 8001, SampleRun::kAcmeSupplier, "Company Overview",
      "Who we are, what we make and how to order.", "pdf", Thumbnail::Jpeg },
    { 8002, SampleRun::kAcmeSupplier, "Product Showcase", "A short look at the Classic Mugs.",
      "avi", Thumbnail::Jpeg },
    { 8003, SampleRun::kAcmeSupplier, "Radio Spot", "The tone of our radio advertisement.", "wav",
      Thumbnail::Jpeg },
    { 8004, SampleRun::kAcmeSupplier, "Showroom", "The Elk Grove Village showroom.", "jpg",
      Thumbnail::Jpeg },
    { 8005, SampleRun::kMapleLeafSupplier, "Colour Chart", "Standard imprint colours.", "png",
      Thumbnail::Jpeg },
    { 8006, SampleRun::kMapleLeafSupplier, "Price Sheet", "Prices in Canadian dollars.", "pdf",
      Thumbnail::None },
    { 8007, SampleRun::kTestOnlySupplier, "Installer Script",
      "For tests only: a file type that must never be run.", "sh", Thumbnail::Jpeg },
    { 8008, SampleRun::kTestOnlySupplier, "Broken Thumbnail",
      "For tests only: its thumbnail is a PNG, not a JPEG.", "jpg", Thumbnail::NotJpeg },
    { 8009, SampleRun::kTestOnlySupplier, "Escaping Name",
      "For tests only: its file type leads out of the download folder.", "../../escape",
      Thumbnail::Jpeg },
    { 8010, SampleRun::kTestOnlySupplier, "Endless Name",
      "For tests only: its file type is longer than a file name may be.", nullptr,
      Thumbnail::Jpeg },
};

// Ties a file type to titles that suit it: the kind is picked first and the title from within it,
// so the two agree.
struct Kind
{
    const char *fileType;
    const char *titles[3];
};
const Kind kKinds[] = {
    { "pdf", { "Capabilities Brochure", "Imprint Guide", "Safety Data Sheet" } },
    { "jpg", { "Showroom", "Best Sellers", "Trade Show Booth" } },
    { "png", { "Colour Chart", "Logo Placement Guide", "Size Chart" } },
    { "wav", { "Radio Spot", "Jingle", "Welcome Message" } },
    { "avi", { "Factory Tour", "Product Showcase", "Decoration Demo" } },
};

} // namespace

bool MediaSampler::populate(DirStore &store, SampleRun &run)
{
    const MediaStore media(store);
    int position = 0;
    int previous = 0;
    for (const Fixed &f : kFixed) {
        // The position restarts at 0 when the supplier differs from the row before: 8001 to 8004
        // get 0 to 3, then 8005 gets 0. A supplier's rows must therefore stay together in kFixed,
        // or positions would repeat.
        position = f.supplierId == previous ? position + 1 : 0;
        previous = f.supplierId;
        const QString type = f.fileType ? QLatin1String(f.fileType) : QString(300, u'x');
        // The product wraps at 32 bits; as the multiplier is odd, different ids still give
        // different seeds, the same in each run.
        if (!media.insert({ f.mediaId, f.supplierId, position, QLatin1String(f.title),
                            QLatin1String(f.description), type, f.thumbnail,
                            quint32(f.mediaId) * 2654435761u })) {
            return false;
        }
    }
    QRandomGenerator rng = stream(run.seed, Section::Media);
    // Fixed ids must stay below this start, as the generated ones count up from it across all
    // suppliers.
    int nextId = kFirstGeneratedMedia;
    for (const SampleRun::Supplier &s : run.suppliers) {
        // A supplier passed over uses up this one draw only.
        if (rng.bounded(quint32(kWithMediaEvery)) != 0)
            continue;
        const int count = 2 + int(rng.bounded(4));
        for (int n = 0; n < count; ++n) {
            const Kind &kind = pick(rng, kKinds);
            const QLatin1String title(pick(rng, kind.titles));
            const Thumbnail thumbnail = rng.bounded(8) == 0 ? Thumbnail::None : Thumbnail::Jpeg;
            // Braces evaluate left to right, so the seed is the last draw of each item; moving it
            // would change the data that follows.
            const MediaRow row { nextId++,
                                 s.supplierId,
                                 n,
                                 title,
                                 title + QStringLiteral(" of ") + s.lineName + u'.',
                                 QLatin1String(kind.fileType),
                                 thumbnail,
                                 rng.generate() };
            if (!media.insert(row))
                return false;
        }
    }
    return true;
}
