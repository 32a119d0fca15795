// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/setuprules.h"

#include "client/base/featurepassword.h"
#include "common/numbertext.h"
#include "common/protocol/optionscodec.h"
#include "common/win1252codec.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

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
    int mask = kNoFeatureProtected;
    for (const FeatureBox &f : kFeatureBoxes)
        if (features.*f.box)
            mask |= f.bit;
    return mask;
}

ProtectedFeatures ProtectedFeaturesOf(int mask)
{
    ProtectedFeatures features;
    for (const FeatureBox &f : kFeatureBoxes)
        features.*f.box = (mask & f.bit) != 0;
    return features;
}

double MarginDefault(Margin margin)
{
    return margin == Margin::Top ? 0.4 : 0.25;
}

std::optional<double> ReadMargin(const QString &text, Margin margin)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return MarginDefault(margin);
    const std::optional<double> value = ParseNumberText(trimmed);
    if (!value)
        return std::nullopt;
    return std::max(*value, MarginDefault(margin));
}

bool MarginTooSmall(const QString &text, Margin margin)
{
    const std::optional<double> value = ParseNumberText(text.trimmed());
    return value && *value < MarginDefault(margin);
}

std::optional<double> ReadPercent(const QString &text, double whenEmpty)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return whenEmpty;
    return ParseNumberText(trimmed);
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
    for (const QString &wanted : { code, u"USD"_s }) {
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
        clean[i] = label.trimmed();
    }
    return clean;
}

PrefGroupLabels GroupLabelsWire(const GroupLabelTexts &labels)
{
    PrefGroupLabels wire;
    for (size_t i = 0; i < labels.size(); ++i)
        wire[i] = Win1252Codec::fromUnicode(labels[i]);
    return wire;
}

QByteArray GroupLabelsRequest(const GroupLabelTexts &labels)
{
    return EncodePrefGroupLabelsRequest(GroupLabelsWire(labels));
}

bool NumberFieldTakesKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    if (key == Qt::Key_Backspace)
        return true;
    if (text.isEmpty() || !text.at(0).isPrint())
        return true; // types nothing
    const QChar typed = text.at(0);
    return (typed >= u'0' && typed <= u'9') || typed == u'.';
}

QString StayAliveStatusText(bool autoDetect, bool on)
{
    return (autoDetect ? u"Auto: "_s : QString()) + (on ? u"On"_s : u"Off"_s);
}
