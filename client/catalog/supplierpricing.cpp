// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/supplierpricing.h"

#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/catalog/supplierrecord.h"

#include <QStringList>

namespace S = SupplierField;

namespace {

// "Prc:+10%", "Net:NQP-5%" ...: the kind and percent of one supplier-level customization.
QString customizationNote(const SupplierRecord &record, int kindField, const QString &prefix)
{
    const QByteArray kind = record.raw(kindField);
    // The percent stands in the field right after its kind, so the caller names only the kind's
    // field.
    const QString percent = record.text(kindField + 1);
    const bool hasPercent = record.integer(kindField + 1) > 0;
    QString note = prefix;
    if (kind == "P") {
        note += u'+' + percent + u'%';
    } else if (kind == "L") {
        note += u'-' + percent + u'%';
    } else if (kind == "X" || kind == "Q") {
        note += kind == "X" ? QStringLiteral("NQP") : QStringLiteral("EQP");
        // Kind "X" with 5 percent gives "NQP-5%" after the prefix; with 0 or no percent it stays
        // "NQP". A kind that matches no branch leaves the bare prefix.
        if (hasPercent)
            note += u'-' + percent + u'%';
    }
    return note;
}

} // namespace

// Counts only what is set for this supplier: either price rule, whatever its kind, or the other
// pricing flag. A foreign currency and the global adjustment do not make it true, although
// DescribePriceBasis mentions both.
bool HasSupplierPriceAdjust(QByteArrayView supplierRecord)
{
    const SupplierRecord supplier(supplierRecord.toByteArray());
    return !supplier.raw(S::CatalogPriceRule).isEmpty() || !supplier.raw(S::NetPriceRule).isEmpty()
        || supplier.flag(S::OtherPricing);
}

// Collects the short notes and the full sentences side by side, so both forms give their reasons
// in the same order; a new reason has to be added to both. A catalog in CAD under another currency
// setting, with a catalog rule "P" of 10 and nothing else, gives "(From CAD; Prc:+10%)" in the
// short form.
QString DescribePriceBasis(QByteArrayView supplierRecord, bool longForm)
{
    const SupplierRecord supplier(supplierRecord.toByteArray());
    QStringList notes;
    QString explanation;

    const QString currency = supplier.text(S::CatalogCurrency);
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
    if (!supplier.raw(S::CatalogPriceRule).isEmpty()) {
        notes << customizationNote(supplier, S::CatalogPriceRule, QStringLiteral("Prc:"));
        explanation += QStringLiteral("Catalog pricing has been adjusted based on your "
                                      "supplier-level price customization.  ");
    }
    if (!supplier.raw(S::NetPriceRule).isEmpty()) {
        notes << customizationNote(supplier, S::NetPriceRule, QStringLiteral("Net:"));
        explanation += QStringLiteral("Net pricing (cost) has been adjusted based on your "
                                      "supplier-level price customization.  ");
    }
    const QString pricingNote = supplier.text(S::PricingNote);
    // The supplier's own note takes the place of the general words: "Other Pricing" appears only
    // when the flag is set and the note is empty.
    if (!pricingNote.isEmpty()) {
        notes << pricingNote;
        explanation += pricingNote + QStringLiteral("  ");
    } else if (supplier.flag(S::OtherPricing)) {
        notes << QStringLiteral("Other Pricing");
        explanation += QStringLiteral("You have specified that other pricing exists for this "
                                      "supplier.  ");
    }

    // Each sentence brings two blanks to part it from the next, and trimmed takes off the last
    // pair. When no reason applies the result is empty.
    if (longForm)
        return explanation.trimmed();
    // An empty pricing name adds no empty part between the separators.
    notes.removeAll(QString());
    // Without this return, a supplier with nothing to report would show as "()".
    if (notes.isEmpty())
        return {};
    return u'(' + notes.join(QStringLiteral("; ")) + u')';
}
