// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publicationssampler.h"

#include "dirserver/areas/publications/publicationstore.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"

namespace {

using namespace SampleWords;

// Fills a store with a fixed list of publications whose page contents are drawn at random.
// PublicationsSampler::populate walks kPublications in order, gives each entry its paragraphs and
// items, and hands the finished row to PublicationStore::insertPublication. One generator, made
// from the run's seed, serves the whole list, so adding, dropping or moving a draw changes what is
// drawn after it. The paragraphs come from the patterns in kSentences, whose placeholders are
// filled by sentence.
struct FixedPublication
{
    const char *group;
    const char *name;
    const char *slug;
    const char *orderCaption;
    bool emailLink;
    bool contactLink;
};

// The list the publications browser shows, in its order. It holds what the browser must get
// right: an '&' in a group and in a name (not an accelerator), an empty order caption (no
// order link), a publication without e-mail and contact links.
const FixedPublication kPublications[] = {
    { "Catalogs", "Spring Promotional Catalog", "spring-catalog", "Order Printed Catalogs", true,
      true },
    { "Catalogs", "Holiday Gifts & Awards", "holiday-gifts", "Order Printed Catalogs", true, true },
    { "Catalogs", "Eco-Friendly Products", "eco-friendly", "Order Printed Catalogs", true, false },
    { "Magazines", "Promo Trends Quarterly", "promo-trends", "Subscribe to the Magazine", true,
      true },
    { "Magazines", "Supplier Spotlight", "supplier-spotlight", "", true, true },
    { "Guides & Charts", "Decoration Methods Guide", "decoration-guide", "Order Printed Guides",
      true, true },
    { "Guides & Charts", "Imprint Color Chart", "color-chart", "Order Printed Charts", false,
      true },
    { "Guides & Charts", "Price Adjustment Worksheet", "price-worksheet", "Order Printed Guides",
      false, false },
};

// {c} and {k} categories, {t} a theme, {m} a material, {d} a decoration method, {p} a product
// word, {o} a colour, {n} a number. A page uses each at most once.
const char *const kSentences[] = {
    "Our {t} collection brings {o} {c} to every budget.",
    "{d} with your client's logo, most {c} ship within {n} days.",
    "{c} remain a favorite of {t} campaigns: practical, visible and kept for years.",
    "Ask about rush service on {p} {c}; many ship within 48 hours.",
    "New this season: {p} {c} in {n} colors.",
    "Prices include a one-color imprint; more colors and setup are listed with each item.",
    "Pair {c} with {k} for a complete {t} gift set.",
    "Samples of {p} {c} are free to distributors on request.",
    "Every {m} item on these pages meets the standards its supplier lists.",
    "Looking for something in {m}? Our {p} {c} are a customer favorite.",
    "Order {n} weeks ahead to have {c} in hand for {t} events.",
    "Volume pricing on {c} starts at {n} dozen.",
};

QString sentence(QRandomGenerator &rng, const char *pattern)
{
    // Every value is drawn whether or not the pattern uses it, and in separate statements, so each
    // call asks the generator for the same things in the same order. Swapping one pattern for
    // another therefore does not shift the later draws.
    QString text = QLatin1String(pattern);
    const QLatin1String category(pick(rng, kCategories));
    // Drawn independently of {c}, so the two can name the same category.
    const QLatin1String other(pick(rng, kCategories));
    const QLatin1String theme(pick(rng, kThemes));
    const QLatin1String material(pick(rng, kMaterials));
    const QLatin1String decoration(pick(rng, kDecorationMethods));
    const QLatin1String word(pick(rng, kProductWords));
    const QString colour = QString(QLatin1String(pick(rng, kColors))).toLower();
    // bounded(10) gives 0 to 9, so the number lies between 3 and 12.
    const QString number = QString::number(3 + rng.bounded(10));
    // Each replace also scans the words already put in, so a sample word must not itself contain a
    // placeholder such as {n}.
    return text.replace(QLatin1String("{c}"), category)
        .replace(QLatin1String("{k}"), other)
        .replace(QLatin1String("{t}"), theme)
        .replace(QLatin1String("{m}"), material)
        .replace(QLatin1String("{d}"), decoration)
        .replace(QLatin1String("{p}"), word)
        .replace(QLatin1String("{o}"), colour)
        .replace(QLatin1String("{n}"), number);
}

} // namespace

bool PublicationsSampler::populate(DirStore &store, SampleRun &run)
{
    const PublicationStore publications(store);
    QRandomGenerator rng = stream(run.seed, Section::Publications);
    int id = 0;
    for (const FixedPublication &f : kPublications) {
        PublicationRow p;
        // Numbers run from 1 in the order of kPublications, which is the order the store lists
        // them in.
        p.publicationId = ++id;
        p.group = QLatin1String(f.group);
        p.name = QLatin1String(f.name);
        p.slug = QLatin1String(f.slug);
        p.orderCaption = QLatin1String(f.orderCaption);
        p.emailLink = f.emailLink;
        p.contactLink = f.contactLink;
        // Draws 3 * 3 = 9 of the 12 patterns for the whole page at once, so none comes twice on
        // it. kSentences must keep at least that many entries.
        const QList<const char *> templates
            = pickDistinct(rng, kSentences, kParagraphs * kSentencesPerParagraph);
        for (int n = 0; n < kParagraphs; ++n) {
            QStringList sentences;
            // Paragraph n takes its own run of the drawn patterns: n = 1 uses positions 3, 4 and
            // 5.
            for (int s = 0; s < kSentencesPerParagraph; ++s)
                sentences.append(sentence(rng, templates.at(n * kSentencesPerParagraph + s)));
            p.paragraphs.append(sentences.join(u' '));
        }
        for (int n = 0; n < kItems; ++n) {
            const QLatin1String word(pick(rng, kProductWords));
            const QLatin1String category(pick(rng, kCategories));
            // Whole cents from 75 to 2474, that is $0.75 to $24.74 once divided by 100.
            const int cents = 75 + static_cast<int>(rng.bounded(2400));
            // The publication's number, then the item's in two digits: the first item of
            // publication 3 is PB-301.
            p.items.append({ QStringLiteral("PB-%1%2").arg(id).arg(n + 1, 2, 10, QLatin1Char('0')),
                             word + u' ' + category, cents / 100.0 });
        }
        // Stops at the first failed insert; the publications already inserted are not taken back
        // here.
        if (!publications.insertPublication(p))
            return false;
    }
    return true;
}
