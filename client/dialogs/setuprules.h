// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include "common/protocol/optionscodec.h"

// The Options dialog's rules that need no window: what the Security boxes store, how the
// margin and percent edits read, which currency is chosen, what the label request carries and
// which keys the number edits take. TfrmSetup binds its controls to them.

// The Security page's boxes, one per protected feature (FeatureBit).
struct ProtectedFeatures
{
    bool StartUp = false;
    bool SupplierInfo = false;
    bool NetPrices = false;
    bool NetSearchSort = false;
    bool OptionsAccountInfo = false;
    bool EditSupplierPersonalInfo = false;
    bool SupplierRequests = false;

    bool operator==(const ProtectedFeatures &) const = default;
};
// The stored mask with no feature protected: two bits no feature is tied to, always carried.
inline constexpr int kNoFeatureProtected = 0x1100000;
// userrec::PasswordFor for the boxes: kNoFeatureProtected plus one bit per ticked box.
int ProtectionMask(const ProtectedFeatures &features);
// The boxes a stored mask ticks.
ProtectedFeatures ProtectedFeaturesOf(int mask);

// The four report margins, in inches.
enum class Margin { Left, Right, Top, Bottom };
// What an empty edit saves (0.25, 0.25, 0.4, 0.25); also the least a margin may be.
double MarginDefault(Margin margin);
// A margin edit's text as saved: empty gives the default, a number below the least is raised
// to it. Nothing for a text that is no number ("1.2.3").
std::optional<double> ReadMargin(const QString &text, Margin margin);
// A number below the least, which OK mentions before raising it; empty and unreadable texts
// are not.
bool MarginTooSmall(const QString &text, Margin margin);

// A percent edit's text: empty gives whenEmpty, a number itself; nothing when it is no number.
std::optional<double> ReadPercent(const QString &text, double whenEmpty);
// What an empty percent edit of a catalog price type saves: 100 for "net prices plus % of
// catalog profit" (type 4), 0 for the others.
double EmptyCatPercent(int catPriceType);
// The gross profit margin must stay below 100% (the price divides by 100 minus it).
bool GrossMarginAllowed(double percent);

// The item of the server's currency list to choose: the first whose code (first three
// characters) is code, else the first for "USD"; -1 when there is neither.
int ChooseCurrencyItem(const QStringList &currencies, const QString &code);

// The preference-group labels as they are sent and kept: each trimmed of blanks at both ends
// and without the characters the request cannot carry ('~' and tabs would shift the labels).
using GroupLabelTexts = std::array<QString, 5>;
GroupLabelTexts CleanGroupLabels(const GroupLabelTexts &labels);
// The labels as the server keeps them (8-bit), label 1 first.
PrefGroupLabels GroupLabelsWire(const GroupLabelTexts &labels);
// Command 1054's payload: the labels joined by "~", label 1 first.
QByteArray GroupLabelsRequest(const GroupLabelTexts &labels);

// The Communications page's read-only status: "Auto: " when detecting, then "On" or "Off".
QString StayAliveStatusText(bool autoDetect, bool on);
