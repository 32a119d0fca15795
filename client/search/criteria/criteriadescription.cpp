// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/criteriadescription.h"

#include "client/base/tabfields.h"
#include "client/search/criteria/searchformstate.h"
#include "common/win1252codec.h"

#include <QStringList>

namespace {

// Adds prefix + text when the text is not empty.
void addPart(QStringList &parts, const QString &text, const QString &prefix = QString())
{
    // An empty value leaves out its prefix as well, so the joined text has no bare label and no
    // doubled comma.
    if (!text.isEmpty())
        parts.append(prefix + text);
}

} // namespace

// The order of the parts decides what survives the cut at the end: category and keywords come
// first, so they are the last to be lost.
QString CriteriaDescription(const SearchFormState &state)
{
    QStringList parts;
    for (const QString *text : { &state.EntCat, &state.EntKey, &state.EntKeyAll, &state.EntKeyAny,
                                 &state.EntKeyPhrase }) {
        addPart(parts, *text);
    }
    addPart(parts, state.EntKeyExclude, QStringLiteral("Not: "));
    for (const QString *text :
         { &state.EntItemName, &state.EntItemNum, &state.EntTPC, &state.EntThm, &state.EntClr }) {
        addPart(parts, *text);
    }

    addPart(parts, state.EntLowP, QStringLiteral("Low Prc:"));
    addPart(parts, state.EntHiP, QStringLiteral("Hi Prc:"));
    addPart(parts, state.EntQty, QStringLiteral("Qty:"));
    addPart(parts, state.EntPriceCode, QStringLiteral("Min Prc Code:"));

    addPart(parts, state.EntDecorationMethod);
    // Only the two-letter code is shown, as in "Made in US".
    addPart(parts, state.EntMadeInCountry.left(2), QStringLiteral("Made in "));
    addPart(parts, state.EntCompliance, QStringLiteral("Complies with "));

    for (const QString &entry : state.SuppListFld)
        addPart(parts, entry);

    addPart(parts, state.EntRegion);
    if (!state.EntZipCode.isEmpty()) {
        QString zip = state.EntZipCode;
        // The whole text is read as field 0 of a line without tabs. With a radius of 25 the part
        // reads "12345 (25 mi)"; a radius that is not above 0 leaves the zip code alone.
        const int radius = GetTabFieldInt(Win1252Codec::fromUnicode(state.EntZipRadius), 0);
        if (radius > 0)
            zip += QStringLiteral(" (") + state.EntZipRadius + QStringLiteral(" mi)");
        parts.append(zip);
    }

    // Shown whichever group radio is checked: the choice is kept even while "All" searches.
    addPart(parts, state.PrefGroupSelection, QStringLiteral("Pref Groups:"));

    // The number decides, not the name: a name left over without a number is not shown.
    if (state.TradeshowId != 0)
        addPart(parts, state.TradeshowName);
    // Rating 0 is the unset choice and adds nothing; the upper bound keeps the index inside the
    // list.
    if (state.EntRating > 0 && state.EntRating < int(kRatingItems.size()))
        parts.append(QString::fromLatin1(kRatingItems[state.EntRating]));

    addPart(parts, state.EntPrdTm, QStringLiteral("Prod.Time:"));

    // The state's flags and the option list share one index, so both must keep the same order.
    for (std::size_t item = 0; item < kOtherOptions.size(); ++item) {
        if (state.OtherOptions[item])
            parts.append(QString::fromLatin1(kOtherOptions[item].word));
    }

    QString description = parts.join(QStringLiteral(", "));
    // 40 characters stay whole; 45 become the first 40 plus the dots, 43 in all.
    if (description.size() > kCriteriaDescriptionLength)
        description = description.left(kCriteriaDescriptionLength) + QStringLiteral("...");
    return description;
}
