// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/setuprules.h"

#include "client/base/decimalvalidator.h"
#include "client/base/featurepassword.h"
#include "common/protocol/optionscodec.h"
#include "common/win1252codec.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Turns the Options dialog's box states and edit texts into stored or sent values, and masks back
// into boxes, from the arguments alone and without shared state. Both mask functions walk one
// table pairing each box with its bit, so a feature added there is written and read alike. The
// margin functions share one reader and one table of least values, so the warning and the raising
// agree on what is too small. Labels go through cleaning first, then the 8-bit conversion, then
// the request encoding.
struct FeatureBox
{
    bool ProtectedFeatures::*box;
    int bit;
};

constexpr FeatureBox kFeatureBoxes[] = {
    { &ProtectedFeatures::StartUp, FeatureBit::StartUp },
    { &ProtectedFeatures::SupplierInfo, FeatureBit::SupplierInfo },
    { &ProtectedFeatures::NetPrices, FeatureBit::NetPrices },
    { &ProtectedFeatures::NetSearchSort, FeatureBit::NetSearchSort },
    { &ProtectedFeatures::OptionsAccountInfo, FeatureBit::OptionsAccountInfo },
    { &ProtectedFeatures::EditSupplierPersonalInfo, FeatureBit::EditSupplierPersonalInfo },
    { &ProtectedFeatures::SupplierRequests, FeatureBit::SupplierRequests },
};

} // namespace

int ProtectionMask(const ProtectedFeatures &features)
{
    // Starting from the constant instead of 0 keeps its two bits in the result; with no box
    // ticked, 0x1100000 comes back unchanged.
    int mask = kNoFeatureProtected;
    for (const FeatureBox &f : kFeatureBoxes)
        if (features.*f.box)
            mask |= f.bit;
    return mask;
}

ProtectedFeatures ProtectedFeaturesOf(int mask)
{
    ProtectedFeatures features;
    // Bits outside the table are ignored, so a mask read here and rebuilt by ProtectionMask keeps
    // the table's bits and the two constant ones, and loses others.
    for (const FeatureBox &f : kFeatureBoxes)
        features.*f.box = (mask & f.bit) != 0;
    return features;
}

double MarginDefault(Margin margin)
{
    return margin == Margin::Top ? 0.4 : 0.25;
}

namespace {

// A margin's or percent's number by the number fields' rule.
std::optional<double> readAmount(const QString &text)
{
    const std::optional<PriceDecimal> value
        = DecimalValidator::read(text, DecimalValidator::Kind::Amount);
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

} // namespace

std::optional<double> ReadMargin(const QString &text, Margin margin)
{
    // Blank text is settled before the parse, which leaves nullopt to mean unreadable.
    if (text.trimmed().isEmpty())
        return MarginDefault(margin);
    const std::optional<double> value = readAmount(text);
    if (!value)
        return std::nullopt;
    // For example "0.3" is raised to 0.4 for Top but stays 0.3 for Left; there is no upper limit
    // here.
    return std::max(*value, MarginDefault(margin));
}

bool MarginTooSmall(const QString &text, Margin margin)
{
    const std::optional<double> value = readAmount(text);
    // Strictly less: a Left margin of exactly 0.25 is not reported.
    return value && *value < MarginDefault(margin);
}

std::optional<double> ReadPercent(const QString &text, double whenEmpty)
{
    if (text.trimmed().isEmpty())
        return whenEmpty;
    // The range is not looked at here; the limit below 100 is GrossMarginAllowed's.
    return readAmount(text);
}

double EmptyCatPercent(int catPriceType)
{
    return catPriceType == 4 ? 100 : 0;
}

bool GrossMarginAllowed(double percent)
{
    return percent < 100;
}

int ChooseCurrencyItem(const QStringList &currencies, const QString &code)
{
    // The whole list is searched for code before USD is tried, so an earlier USD item does not
    // win: with "USD" at 0 and "EUR" at 1, "EUR" gives 1 and an unlisted "GBP" gives 0.
    for (const QString &wanted : { code, u"USD"_s }) {
        // An empty code would equal the first three characters of an empty list item and choose
        // it.
        if (wanted.isEmpty())
            continue;
        for (int i = 0; i < currencies.size(); ++i)
            if (currencies.at(i).left(3) == wanted)
                return i;
    }
    return -1;
}

GroupLabelTexts CleanGroupLabels(const GroupLabelTexts &labels)
{
    GroupLabelTexts clean;
    for (size_t i = 0; i < labels.size(); ++i) {
        QString label = labels[i];
        label.remove(u'~');
        label.remove(u'\t');
        label.remove(QChar(0));
        // Trimmed after the removals, since they can uncover a blank: "~ Gifts" becomes " Gifts",
        // then "Gifts".
        clean[i] = label.trimmed();
    }
    return clean;
}

PrefGroupLabels GroupLabelsWire(const GroupLabelTexts &labels)
{
    PrefGroupLabels wire;
    // Converts only; a '~' still in a label would pass through, so CleanGroupLabels must have run
    // before.
    for (size_t i = 0; i < labels.size(); ++i)
        wire[i] = Win1252Codec::fromUnicode(labels[i]);
    return wire;
}

QByteArray GroupLabelsRequest(const GroupLabelTexts &labels)
{
    return EncodePrefGroupLabelsRequest(GroupLabelsWire(labels));
}

QString StayAliveStatusText(bool autoDetect, bool on)
{
    return (autoDetect ? u"Auto: "_s : QString()) + (on ? u"On"_s : u"Off"_s);
}
