// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publicationpage.h"

#include <QLocale>

namespace {

// Builds the two HTML pages of a publication in memory. PublicationPage::page and orderPage escape
// the row's texts, fill them into a body fragment and pass title and body to document, which adds
// the inline style sheet and encodes the whole as UTF-8. document inserts what it gets unchanged,
// so a text has to be escaped before it reaches it.
const char kStyle[] = "body{font-family:Arial,Helvetica,sans-serif;margin:24px;color:#333}"
                      "h1{color:#341c6b;font-size:22px}h2{font-size:16px}"
                      ".group{color:#888;text-transform:uppercase;font-size:11px}"
                      "table{border-collapse:collapse}"
                      "th,td{border:1px solid #ccc;padding:4px 10px;text-align:left}"
                      "td.price{text-align:right}";

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A whole page around body; title and body are HTML already.
QByteArray document(const QString &title, const QString &body)
{
    // One arg call with three arguments fills all the places in a single pass, so a "%2" inside a
    // name or paragraph stays plain text. Chained calls would substitute into it.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                          "<title>%1</title><style>%2</style></head>\n<body>\n%3</body></html>\n")
        .arg(title, QLatin1String(kStyle), body)
        .toUtf8();
}

} // namespace

QByteArray PublicationPage::page(const PublicationRow &p)
{
    const QString name = escaped(p.name);
    QString body
        = QStringLiteral("<p class=\"group\">%1</p>\n<h1>%2</h1>\n").arg(escaped(p.group), name);
    for (const QString &paragraph : p.paragraphs)
        body += QStringLiteral("<p>%1</p>\n").arg(escaped(paragraph));
    // Without items the page has no heading and no empty table.
    if (!p.items.isEmpty()) {
        body += QStringLiteral("<h2>Featured Products</h2>\n<table>\n"
                               "<tr><th>Item</th><th>Product</th><th>Price from</th></tr>\n");
        for (const PublicationItemRow &item : p.items) {
            // The C locale keeps a decimal point whatever the server's own locale is: 7.5 becomes
            // $7.50.
            body += QStringLiteral("<tr><td>%1</td><td>%2</td><td class=\"price\">$%3</td></tr>\n")
                        .arg(escaped(item.itemNumber), escaped(item.name),
                             QLocale::c().toString(item.price, 'f', 2));
        }
        body += QStringLiteral("</table>\n");
    }
    return document(name, body);
}

QByteArray PublicationPage::orderPage(const PublicationRow &p)
{
    // Prefix and name are escaped together here; the body escapes the bare name anew from the row.
    const QString title = escaped(QStringLiteral("Order ") + p.name);
    const QString body
        = QStringLiteral(
              "<h1>%1</h1>\n"
              "<p>Printed copies of <b>%2</b> are sent free of charge to subscribers, up to "
              "25 copies a season.</p>\n"
              "<p>To order, call the TAVO sales team at (800) 555-0100 or write to "
              "orders@tavo.example.com with your account number and the number of copies.</p>\n")
              .arg(title, escaped(p.name));
    return document(title, body);
}
