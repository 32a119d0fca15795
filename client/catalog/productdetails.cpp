// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productdetails.h"

#include "client/base/pricecodes.h"
#include "client/catalog/productprices.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierpricing.h"
#include "client/catalog/supplierrecord.h"

namespace {

// Turns product and supplier records into ready-made texts for showing a product.
// BuildProductDetailTexts fills one struct in a single pass, using small helpers that put a space
// before many of the values. The other text functions each build one line, and several of them
// join optional parts so that an empty part leaves no stray separator. Nothing here keeps state or
// changes the records, so the functions can be called in any order.
QString blank(const QString &text)
{
    return u' ' + text;
}

// " n", or " " for 0.
QString daysText(int days)
{
    return blank(days != 0 ? QString::number(days) : QString());
}

// The no text comes back just as given, so a leading space in it is up to the caller, while the
// yes text brings its own.
QString yesNo(bool yes, const QString &no)
{
    return yes ? QStringLiteral(" Yes") : no;
}

} // namespace

// Unlike yesNo, this puts no space before the answer. The no text is read as Latin-1.
QString YesOr(bool yes, const char *no)
{
    return yes ? QStringLiteral("Yes") : QString::fromLatin1(no);
}

QString ProductPackagingText(const ProductRecord &product)
{
    QString text = product.packaging();
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    // Two spaces part the sentences, but none open the text. "Gift box" with 100 units and 12
    // pounds gives "Gift box.  100 units per carton.  12 lbs. per carton."; without packaging text
    // it starts at "100 units".
    const auto append = [&](const QString &part) {
        if (!text.isEmpty())
            text += QStringLiteral("  ");
        text += part;
    };
    // The number decides whether the sentence appears, the record's own text is what gets printed;
    // a count of zero leaves the sentence out.
    if (product.unitsPerCarton() > 0)
        append(product.unitsPerCartonText() + QStringLiteral(" units per carton."));
    if (product.weightPerCarton() > 0)
        append(product.weightPerCartonText() + QStringLiteral(" lbs. per carton."));
    return text;
}

QString ProductCommentText(const ProductRecord &product)
{
    QString text;
    // Explains the mark that the price table's Quantity label carries under the same
    // HasPiecesPerUnit test.
    if (HasPiecesPerUnit(product))
        text = QStringLiteral("\u00b9 Pcs/unit in parentheses; Priced per unit");
    const QString comment = product.comment();
    if (!text.isEmpty() && !comment.isEmpty())
        text += QStringLiteral("; ");
    return text + comment;
}

QString WorkingDaysText(const ProductDays &days)
{
    // Both ends go in unchecked, 5 and 7 giving "5 - 7 working days". The caller has to make sure
    // there is a range to show, as empty ends would leave just the dash and the words.
    return days.lowText + QStringLiteral(" - ") + days.highText + QStringLiteral(" working days");
}

QString ProductComplianceText(const ProductRecord &product)
{
    const QString note = product.complianceNote();
    const QString more = product.moreComplianceNote();
    // The separator needs both notes; with one of them empty the other stands alone.
    return note + (!note.isEmpty() && !more.isEmpty() ? QStringLiteral("; ") : QString()) + more;
}

QString ProductDecorationText(const ProductRecord &product)
{
    QString text = product.decorationMethod();
    const QString codes = product.decorationCodes();
    if (!codes.isEmpty())
        text += QStringLiteral(" (") + codes + u')';
    return text;
}

QString ProductImprintText(const ProductRecord &product)
{
    // A product marked as not decorated shows this wording even if its record holds an imprint
    // area.
    return product.notDecorated() ? QStringLiteral("N/A : Not decorated/blank")
                                  : product.imprintArea();
}

// Fields filled through blank are never empty: an empty value becomes a single space. Testing such
// a field with isEmpty therefore tells nothing about the record.
ProductDetailTexts BuildProductDetailTexts(const ProductRecord &p, const SupplierRecord &s)
{
    ProductDetailTexts t;
    t.name = p.name();
    t.itemNumber = p.itemNumber();
    t.windowTitle = QStringLiteral("Product : ") + t.itemNumber + u' ' + t.name;
    t.title = blank(t.itemNumber) + u' ' + t.name;
    t.tpc = p.tpc();
    t.category = blank(p.category());
    t.supplierNumber = blank(p.supplierNumberText());
    t.lineName = blank(s.lineName());
    // Kept as a flag because catalogPages below holds at least a space.
    t.hasCatalogPage = !p.catalogPage().isEmpty();
    t.catalogPages = blank(p.catalogPages());
    t.description = p.description();
    t.colors = p.colors();
    t.themes = p.themes();
    t.isNew = p.isNew();
    t.isPopular = p.isPopular();
    t.currentCatalog = p.hasCurrentCatalog();
    // Without a current catalog both year and expiry read "N/A", whatever the record holds for
    // them.
    t.catalogYear = t.currentCatalog ? p.catalogYearText() : QStringLiteral("N/A");
    t.catalogExpiry = t.currentCatalog ? p.catalogExpiry() : QStringLiteral("N/A");
    t.verified = p.verified();
    // The hint stays empty for an unverified product.
    if (t.verified)
        t.verifiedHint = QStringLiteral("Information verified by supplier on ") + p.verifiedOn();
    t.supplierTalkNow = s.flag(SupplierField::TalkNow);
    t.prefGroup = s.integer(SupplierField::MyPrefGroup);
    // Just the presence of a contact or note is passed on, not its text.
    t.hasPersonalContact = !s.raw(SupplierField::MyContact).isEmpty();
    t.hasPersonalNote = !s.raw(SupplierField::MyNote).isEmpty();
    t.supplierBeingUpdated = s.flag(SupplierField::BeingUpdated);

    t.packaging = blank(p.packaging());
    t.unitsPerCarton = blank(p.unitsPerCartonText());
    t.weightPerCarton = blank(p.weightPerCartonText());
    const ProductDays production = p.productionTime();
    const ProductDays rush = p.rushTime();
    t.productionLow = daysText(production.low);
    t.productionHigh = daysText(production.high);
    t.rushLow = daysText(rush.low);
    t.rushHigh = daysText(rush.high);
    t.keywords = p.keywords();
    t.compliance = ProductComplianceText(p);
    t.madeIn = p.madeIn();
    t.environmentFriendly = yesNo(p.environmentFriendly(), QStringLiteral("N/A"));
    t.recyclable = yesNo(p.recyclable(), QStringLiteral(" No"));
    t.endUserVisible = yesNo(p.endUserVisible(), QStringLiteral(" No"));
    t.preferred = p.isPreferred();
    // The same wording as in ProductImprintText, here with a leading space; a change to one
    // belongs in the other too.
    t.imprintArea
        = p.notDecorated() ? QStringLiteral(" N/A : Not decorated/blank") : blank(p.imprintArea());
    t.decorationMethod = blank(p.decorationMethod());
    t.decorationCodes = blank(p.decorationCodes());
    t.hasImprintedPicture = p.hasImprintedPicture();
    t.priceIncludes = blank(p.priceIncludes());
    return t;
}

bool ProductSpecialsEnabled(const ProductRecord &product, char resultKind)
{
    // A result kind of 'C' turns specials off even for a product that has one.
    return product.specialAvailable() && resultKind != 'C';
}

QString ProductTabCaption(const ProductRecord &product)
{
    return product.itemNumber() + u' ' + product.name();
}

QString PriceCustomizationMessage(const SupplierRecord &supplier)
{
    QString message = DescribePriceBasis(supplier.bytes(), true);
    const QString detail = supplier.text(SupplierField::PricingNoteDetail);
    // The heading is added together with the detail, after an empty line, so a supplier without
    // detail gets the price basis alone.
    if (!detail.isEmpty())
        message += QStringLiteral("\r\n\r\nDetailed Information:\r\n") + detail;
    return message;
}
