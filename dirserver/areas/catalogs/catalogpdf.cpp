// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/catalogs/catalogpdf.h"

#include "dirserver/sampledata/textpdfwriter.h"

#include "common/protocol/specialscodec.h"
#include "common/win1252codec.h"

// Builds the PDF in the order cover, contents, then one entry per index line until the page limit
// is reached. The index lines drive it: their text fills the contents page and the titles, and the
// page name in each picks the products to list. Several index lines with the same page name each
// repeat that page's products.
QByteArray CatalogPdf::make(const CatalogSupplier &supplier, const CatalogRow &catalog,
                            const QByteArrayList &indexLines, const QList<CatalogProduct> &products)
{
    const QString year = QString::number(catalog.year);
    TextPdfWriter pdf(supplier.lineName + QStringLiteral(" Catalog ") + year);
    pdf.addPage(supplier.lineName,
                { supplier.companyName, QStringLiteral("Catalog ") + year, QString(),
                  supplier.city + QStringLiteral(", ") + supplier.state, supplier.phone,
                  supplier.email, supplier.web, QString(),
                  QStringLiteral("%1 pages; prices valid until %2.")
                      .arg(catalog.pageCount)
                      .arg(catalog.expires) });
    QStringList contents;
    for (const QByteArray &line : indexLines)
        contents.append(Win1252Codec::toUnicode(line));
    pdf.addPage(QStringLiteral("Contents"), contents);
    for (const QByteArray &line : indexLines) {
        // The cover and the contents count too, so with a limit of 16 at most 14 index lines get a
        // page.
        if (pdf.pageCount() >= kMaxPages)
            break;
        // "Page 12   Mugs - Classic Mugs": the page name, then the title.
        const QByteArray page = CatalogIndexPageName(line);
        QStringList text {
            supplier.companyName,
            QStringLiteral("Catalog %1, page %2").arg(year, QString::fromLatin1(page)), QString()
        };
        for (const CatalogProduct &p : products) {
            if (p.catalogPage.toLatin1() == page)
                text.append(p.itemNumber + u' ' + p.name);
        }
        // The title starts at offset 10, after "Page " (5), the padded page name (4) and a blank
        // (1).
        pdf.addPage(Win1252Codec::toUnicode(line.mid(10)).trimmed(), text);
    }
    return pdf.toPdf();
}
