// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/pricecodes.h"

#include "client/base/accounttype.h"
#include "client/base/settings.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Type 1 adds NetPercent percent, so a net of 80 with 10 becomes 88; other types leave the net
// alone.
double adjustedNet(double net)
{
    if (Settings.NetPriceType == 1)
        return net + net * Settings.NetPercent / 100;
    return net;
}

double adjustedList(double list, double net)
{
    const double p = Settings.CatPercent;
    // With list 100, net 60 and p 20, types 1 to 5 give 80, 120, 72, 68 and 75. Type 5 takes p as
    // a share of the resulting price: 60 / 0.8 is 75, and the profit of 15 is 20% of that.
    switch (Settings.CatPriceType) {
    case 1:
        return list - list * p / 100;
    case 2:
        return list + list * p / 100;
    case 3:
        return net + net * p / 100;
    case 4:
        return net + (list - net) * p / 100;
    case 5:
        return net / (1 - p / 100);
    default:
        return list;
    }
}

} // namespace

int FloatDecimals(double number)
{
    if (!std::isfinite(number))
        return 2;
    // Rounded to 15 significant digits first, then written in full without an exponent.
    const double rounded = QByteArray::number(number, 'g', 15).toDouble();
    return CountDecimals(QString::number(rounded, 'f', QLocale::FloatingPointShortest));
}

double RoundToDecimals(double x, int decimals)
{
    const double f = std::pow(10.0, decimals);
    // Each sign needs its own branch to round away from zero: with 0 decimals, 2.5 gives
    // floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
    if (x >= 0)
        return std::floor(x * f + 0.5) / f;
    return std::ceil(x * f - 0.5) / f;
}

double AdjustPrice(double list, double net, char kind, bool apply)
{
    const int decimals = FloatDecimals(list);
    switch (kind) {
    case 'N':
        if (net == 0 || !apply || IsSubtype7())
            return net;
        return RoundToDecimals(adjustedNet(net), decimals);
    case 'P':
        if (list == 0 || !apply || IsSubtype7())
            return list;
        return RoundToDecimals(adjustedList(list, net), decimals);
    case 'R':
        // Both prices are rounded before the subtraction, so the profit matches the adjusted
        // prices as shown. The difference itself is not rounded again.
        return AdjustPrice(list, net, 'P', apply) - AdjustPrice(list, net, 'N', apply);
    default:
        return 0;
    }
}

QString FormatPriceNumber(double number)
{
    if (number == 0 || !std::isfinite(number))
        return {};
    const double shown = QByteArray::number(number, 'g', 10).toDouble();
    QLocale grouped = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options turns the
    // thousands commas on.
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouped.toString(shown, 'f', FloatDecimals(shown));
}

QString FormatPriceFromCode(double list, char kind, char letter, bool apply)
{
    const double net = RoundToDecimals(PriceCodeFactor(letter) * list, FloatDecimals(list));
    return FormatPriceNumber(AdjustPrice(list, net, kind, apply));
}

QString FormatAdjustedPrice(double list, double net, char kind, bool apply)
{
    return FormatPriceNumber(AdjustPrice(list, net, kind, apply));
}

bool HasGlobalPriceAdjust()
{
    return Settings.CatPriceType != 0 || Settings.NetPriceType != 0;
}

QString FormatPriceEntry(QString text)
{
    // The size test leaves a lone "." as it is. "5." becomes "5.00" here, which the next test then
    // passes over.
    if (text.size() >= 2 && text.back() == u'.')
        text += QStringLiteral("00");
    if (text.size() >= 2 && text.at(text.size() - 2) == u'.')
        text += u'0';
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.size() - point > 3)
        text.truncate(point + 3);
    return text;
}
