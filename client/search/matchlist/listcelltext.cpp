// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listcelltext.h"

#include "client/base/pricecodes.h"
#include "client/base/tabfields.h"
#include "client/search/matchlist/listgeometry.h"
#include "client/session/productlistentry.h"
#include "common/protocol/listpagecodec.h"
#include "common/win1252codec.h"

namespace {

constexpr double kNoPrice = 9999999;
const QString kLineBreak = QStringLiteral("\r\n");

QString field(const QByteArray &text, int n)
{
    return Win1252Codec::toUnicode(GetTabField(text, n));
}

QString adjusted(const ProductListEntry &e, char kind)
{
    return FormatAdjustedPrice(e.CatalogPrice, e.NetPrice, kind, true);
}

// An amount after its currency symbol; no amount (a zero price or profit) shows nothing
// rather than a symbol alone.
QString money(const QString &symbol, const QString &amount)
{
    return amount.isEmpty() ? QString() : symbol + amount;
}

// The price code in brackets after a price, as separator + "(" + code + ")"; a product without
// a code (none, or a blank) gets no brackets.
QString codeNote(const QString &separator, const QString &code)
{
    return code.trimmed().isEmpty() ? QString() : separator + u'(' + code + u')';
}

} // namespace

PreferenceMark PreferenceMarkOf(qint8 preference)
{
    PreferenceMark mark;
    if (preference >= 127)
        return mark;
    // Signed arithmetic: a negative preference has no digits above 0.
    const int tens = (preference % 100) / 10;
    const int units = preference % 10;
    if (tens > 0)
        mark.preferredIcon = tens + 4;
    else if (units > 0)
        mark.group = units;
    // Without a digit there is no icon to show; a shown image would keep the icon of the
    // product the reused cell held before.
    mark.visible = mark.preferredIcon > 0 || mark.group > 0;
    return mark;
}

QString ProductionDaysText(int days, int upperDays)
{
    if (days < 1)
        return {};
    if (upperDays < 1 || upperDays == days)
        return QString::number(days) + (days >= 2 ? QStringLiteral(" days") : QStringLiteral(" day"));
    return QStringLiteral("%1-%2 days").arg(days).arg(upperDays);
}

ListCellContent BuildListCellContent(const QByteArray &pageText, const ProductListEntry &e, int q,
                                     const ListCellOptions &o)
{
    ListCellContent c;
    const QString itemNumber = field(pageText, ListPageField::ItemNumber);
    const QString name = field(pageText, ListPageField::Name);
    const QString line = field(pageText, ListPageField::LineName);
    const QByteArray flags = GetTabField(pageText, ListPageField::Flags);
    const bool listed = e.CatalogPrice != kNoPrice;
    const bool hasPrice = listed && !itemNumber.isEmpty();
    const QString code = e.PriceCode ? QString(QChar::fromLatin1(e.PriceCode)) : QString();
    const QString p = money(o.currencySymbol, adjusted(e, o.priceKind));
    // Net-only codes ('K') show "Nets" in catalog prices; net prices always show the amount.
    const bool showAmount = o.priceKind == 'N' || e.PriceCode != 'K';
    const bool showCode = o.priceKind != 'N';
    const bool supplierList = o.resultKind == 'S' || o.resultKind == 'C';
    // The catalog price as the list's price and the hint's price line show it.
    const QString priceNote = showAmount
        ? p + (showCode ? codeNote(QStringLiteral(" "), code) : QString())
        : QStringLiteral("Nets");

    c.number = QString::number(q);
    c.enabled = !itemNumber.isEmpty();
    c.name = itemNumber + u' ' + name;
    if (o.view == lvMediumTile && hasPrice) {
        if (showAmount)
            c.name += QStringLiteral(" - ") + p + (showCode ? codeNote({}, code) : QString());
        else
            c.name += QStringLiteral(" - Nets");
    }

    c.isNew = flags.contains('N');
    c.special = flags.contains('S');
    c.popular = flags.contains('P');
    c.verified = flags.contains('V');
    c.preference = PreferenceMarkOf(e.Preference);

    c.keywords = field(pageText, ListPageField::Keywords);
    if (o.view == lvList) {
        c.id = supplierList ? field(pageText, ListPageField::CatalogPage)
                            : QString::number(e.SupplierId);
        if (supplierList) {
        } else if (o.showPageNum) {
            c.line = field(pageText, ListPageField::CatalogPage);
        } else {
            c.line = line.left(5);
            c.lineHint = line;
        }
        if (hasPrice)
            c.price = priceNote;
    } else if (o.view == lvSideBySide) {
        if (!supplierList) {
            c.id = QString::number(e.SupplierId);
            c.line = line;
        }
        if (hasPrice) {
            c.minQuantity = QString::number(e.MinQuantity);
            c.price = e.PriceCode == 'K'
                ? QStringLiteral("Nets")
                : money(o.currencySymbol, adjusted(e, 'P')) + codeNote(QStringLiteral(" "), code);
            c.net = money(o.currencySymbol, adjusted(e, 'N'));
            c.profit = money(o.currencySymbol, adjusted(e, 'R'));
        }
        c.productionTime = ProductionDaysText(GetTabFieldInt(pageText, ListPageField::ProductionDays),
                                              GetTabFieldInt(pageText, ListPageField::UpperProductionDays));
    }

    // The hint's price line counts only the catalog price, not the item number.
    QString priceLine;
    if (listed) {
        priceLine = kLineBreak + priceNote;
    }
    c.hint = QStringLiteral("Item #") + itemNumber + kLineBreak + name + kLineBreak + line + priceLine;
    c.pictureMessage = flags.contains('Q') ? QStringLiteral("Picture not provided in catalog")
                                           : QStringLiteral("No picture available");
    c.viewed = e.Viewed != 0;
    c.tagged = e.Tagged != 0;
    return c;
}
