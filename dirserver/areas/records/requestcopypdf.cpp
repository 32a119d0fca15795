// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/requestcopypdf.h"

#include "common/protocol/orderrecordscodec.h"
#include "common/win1252codec.h"
#include "dirserver/areas/records/recordstore.h"
#include "dirserver/sampledata/textpdfwriter.h"

#include <QStringList>

namespace {

// Lays out the copy of one request as plain text lines and has TextPdfWriter turn them into PDF
// bytes. make() collects the request's header lines, lets addOrder() append the form's fields when
// an order is given, and ends with the request's item lines. The order's fields are Windows-1252
// bytes and go through text() first, while the request row already holds QStrings. The helpers
// append to one shared QStringList, so the order of the calls is the order on the page.
QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// An address block as a letter shows it: the lines that are filled, city, state and zip on
// one line.
void addBlock(QStringList &lines, const QString &title, const AddressBlock &b)
{
    lines << title;
    // Blank lines are dropped and the others trimmed, so an empty field leaves no gap in the
    // block.
    const auto add = [&lines](const QString &line) {
        if (!line.trimmed().isEmpty())
            lines << QStringLiteral("  ") + line.trimmed();
    };
    add(text(b[AddrCompany]));
    // A labelled field is tested before its label goes on, because add() would take a bare "Attn:
    // " for a filled line and print it.
    if (!b[AddrAttention].isEmpty())
        add(QStringLiteral("Attn: ") + text(b[AddrAttention]));
    add(text(b[AddrStreet]));
    add(text(b[AddrStreet2]));
    // The comma depends on the state: "Dayton", "OH", "45402" give "Dayton, OH 45402", and without
    // the state "Dayton 45402". When all three are empty only the space is left, which add()
    // drops.
    add(text(b[AddrCity]) + (b[AddrState].isEmpty() ? QString() : QStringLiteral(", "))
        + text(b[AddrState]) + u' ' + text(b[AddrZip]));
    add(text(b[AddrCountry]));
    if (!b[AddrPhone].isEmpty())
        add(QStringLiteral("Phone: ") + text(b[AddrPhone]));
    if (!b[AddrFax].isEmpty())
        add(QStringLiteral("Fax: ") + text(b[AddrFax]));
    if (!b[AddrEmail].isEmpty())
        add(QStringLiteral("E-mail: ") + text(b[AddrEmail]));
    lines << QString();
}

void addOrder(QStringList &lines, const OrderRecord &o)
{
    addBlock(lines, QStringLiteral("Bill to:"), o.billTo);
    addBlock(lines, QStringLiteral("Ship to:"), o.shipTo);
    lines << QStringLiteral("Blind ship: ") + yesNo(o.blindShip)
          << QStringLiteral("Residential address: ") + yesNo(o.residential)
          << QStringLiteral("P.O. number: ") + text(o.poNumber)
          << QStringLiteral("Salesperson: ") + text(o.salesperson)
          << QStringLiteral("Ship via: ") + text(o.shipVia)
          << QStringLiteral("Shipping account: ") + text(o.shipAccount)
          << QStringLiteral("Need in hands: ")
            + (o.needInHands ? o.needInHandsDate.toString(QStringLiteral("MM/dd/yyyy"))
                             : QStringLiteral("No"))
          << QStringLiteral("Contact me by: ")
            + (o.contactPreference == 'F'   ? QStringLiteral("Fax")
                   : o.contactPreference == 'E' ? QStringLiteral("E-mail")
                                                : QStringLiteral("Phone"))
          << QStringLiteral("Contact me for approval of charges: ") + yesNo(o.callForCharges)
          << QStringLiteral("E-mail a delivery confirmation: ") + yesNo(o.deliveryConfirmation);
    if (!o.notes.isEmpty()) {
        lines << QString() << QStringLiteral("Notes:");
        // Removing the carriage returns lets notes with either kind of line end split alike. Empty
        // lines inside the notes stay, unlike those of an address block.
        for (const QString &line : text(o.notes).split(u'\n'))
            lines << QStringLiteral("  ") + QString(line).remove(u'\r');
    }
    lines << QString() << QStringLiteral("Items:");
}

} // namespace

QByteArray RequestCopyPdf::make(const ServiceRequestRow &r, const std::optional<OrderRecord> &order)
{
    const QString number = QString::number(r.requestId);
    TextPdfWriter pdf(QStringLiteral("Request ") + number);
    QStringList lines {
        QStringLiteral("Supplier: %1 (TAVO #%2)").arg(r.supplierName).arg(r.supplierId),
        QStringLiteral("Submitted: ") + QString::fromLatin1(RecordStore::wireTime(r.submitted)),
        QStringLiteral("Status: ") + RequestStatusText(r.status),
        QStringLiteral("Delivery: ") + DeliveryMethodText(r.delivery) + QStringLiteral(" to ")
            + r.destination,
        QStringLiteral("Delivered: ")
            + (r.delivered.isValid() ? QString::fromLatin1(RecordStore::wireTime(r.delivered))
                                     : QStringLiteral("not yet")),
        QString(),
    };
    if (order)
        addOrder(lines, *order);
    // The items come last because addOrder() ends with their heading; without an order they follow
    // the header's closing empty line directly.
    lines += r.items.split(u'\n');
    pdf.addPages(QStringLiteral("Request ") + number, lines);
    return pdf.toPdf();
}
