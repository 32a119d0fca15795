// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/pricecodes.h"

#include "client/base/accounttype.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "common/win1252codec.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

constexpr int kPriceColumns = 6;

// Supplier record fields of the price basis.
constexpr int kCurrencyField = 24;
constexpr int kCatalogAdjustField = 101; // kind; the percent follows in the next field
constexpr int kNetAdjustField = 104;
constexpr int kOtherPricingField = 106;
constexpr int kPricingNoteField = 111;

QString fieldText(QByteArrayView record, int n)
{
    return Win1252Codec::toUnicode(GetTabField(record, n));
}

// "Prc:+10%", "Net:NQP-5%" ...: the kind and percent of one supplier-level customization.
QString customizationNote(QByteArrayView record, int kindField, const QString &prefix)
{
    const QByteArray kind = GetTabField(record, kindField);
    const QString percent = fieldText(record, kindField + 1);
    const bool hasPercent = GetTabFieldInt(record, kindField + 1) > 0;
    QString note = prefix;
    if (kind == "P") {
        note += u'+' + percent + u'%';
    } else if (kind == "L") {
        note += u'-' + percent + u'%';
    } else if (kind == "X" || kind == "Q") {
        note += kind == "X" ? QStringLiteral("NQP") : QStringLiteral("EQP");
        if (hasPercent)
            note += u'-' + percent + u'%';
    }
    return note;
}

double adjustedNet(double net)
{
    if (Settings.NetPriceType == 1)
        return net + net * Settings.NetPercent / 100;
    return net;
}

double adjustedList(double list, double net)
{
    const double p = Settings.CatPercent;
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

QByteArray ExpandPriceCode(QByteArrayView code)
{
    QByteArray letters;
    int repeat = 1;
    for (const char c : code) {
        if (c >= '0' && c <= '9') {
            repeat = c - '0';
        } else if (c >= 'A' && c <= 'Z') {
            letters.append(repeat, c);
            repeat = 1;
        }
    }
    if (!letters.isEmpty() && letters.size() < kPriceColumns)
        letters.append(kPriceColumns - letters.size(), letters.back());
    return letters;
}

char GetPriceCodeLetter(QByteArrayView code, int column)
{
    const QByteArray letters = ExpandPriceCode(code);
    if (column < 1 || column > letters.size())
        return '\0';
    return letters.at(column - 1);
}

double PriceCodeFactor(char letter)
{
    if (letter >= 'A' && letter <= 'K')
        return 0.50 + 0.05 * (letter - 'A');
    if (letter >= 'P' && letter <= 'Z')
        return 0.50 + 0.05 * (letter - 'P');
    if (letter == 'M')
        return 0.333333;
    if (letter == 'O')
        return 0.45;
    return 1.0;
}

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

bool HasSupplierPriceAdjust(QByteArrayView supplierRecord)
{
    return !GetTabField(supplierRecord, kCatalogAdjustField).isEmpty()
        || !GetTabField(supplierRecord, kNetAdjustField).isEmpty()
        || GetTabFieldFlag(supplierRecord, kOtherPricingField);
}

QString DescribePriceBasis(QByteArrayView supplierRecord, bool longForm)
{
    QStringList notes;
    QString explanation;

    const QString currency = fieldText(supplierRecord, kCurrencyField);
    if (currency != Settings.CurrencyCode) {
        notes << QStringLiteral("From ") + currency;
        explanation += QStringLiteral("Pricing has been converted from ") + currency
            + QStringLiteral(".  ");
    }
    if (HasGlobalPriceAdjust()) {
        notes << Settings.PricingName;
        explanation += QStringLiteral(
            "Pricing has been adjusted based on global price adjustments in Tools | Options.  ");
    }
    if (!GetTabField(supplierRecord, kCatalogAdjustField).isEmpty()) {
        notes << customizationNote(supplierRecord, kCatalogAdjustField, QStringLiteral("Prc:"));
        explanation += QStringLiteral("Catalog pricing has been adjusted based on your "
                                      "supplier-level price customization.  ");
    }
    if (!GetTabField(supplierRecord, kNetAdjustField).isEmpty()) {
        notes << customizationNote(supplierRecord, kNetAdjustField, QStringLiteral("Net:"));
        explanation += QStringLiteral("Net pricing (cost) has been adjusted based on your "
                                      "supplier-level price customization.  ");
    }
    const QString pricingNote = fieldText(supplierRecord, kPricingNoteField);
    if (!pricingNote.isEmpty()) {
        notes << pricingNote;
        explanation += pricingNote + QStringLiteral("  ");
    } else if (GetTabFieldFlag(supplierRecord, kOtherPricingField)) {
        notes << QStringLiteral("Other Pricing");
        explanation += QStringLiteral("You have specified that other pricing exists for this "
                                      "supplier.  ");
    }

    if (longForm)
        return explanation.trimmed();
    // An empty pricing name adds no empty part between the separators.
    notes.removeAll(QString());
    if (notes.isEmpty())
        return {};
    return u'(' + notes.join(QStringLiteral("; ")) + u')';
}

QString FormatPriceEntry(QString text)
{
    if (text.size() >= 2 && text.back() == u'.')
        text += QStringLiteral("00");
    if (text.size() >= 2 && text.at(text.size() - 2) == u'.')
        text += u'0';
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.size() - point > 3)
        text.truncate(point + 3);
    return text;
}
