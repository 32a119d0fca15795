// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/requestcopypdf.h"

#include "dirserver/areas/records/recordstore.h"
#include "dirserver/sampledata/textpdfwriter.h"

#include <QStringList>

QString RequestCopyPdf::statusText(const QString &code)
{
    if (code == u"W")
        return QStringLiteral("Pending");
    if (code == u"F")
        return QStringLiteral("Faxed");
    if (code == u"E")
        return QStringLiteral("Emailed");
    if (code == u"P")
        return QStringLiteral("Printed");
    if (code == u"N")
        return QStringLiteral("None");
    return QStringLiteral("Unknown (%1)").arg(code);
}

QString RequestCopyPdf::deliveryText(const QString &code)
{
    if (code == u"E")
        return QStringLiteral("Email");
    if (code == u"F")
        return QStringLiteral("Fax");
    if (code == u"L")
        return QStringLiteral("Local");
    return QStringLiteral("Unknown (%1)").arg(code);
}

QByteArray RequestCopyPdf::make(const ServiceRequestRow &r)
{
    const QString number = QString::number(r.requestId);
    TextPdfWriter pdf(QStringLiteral("Request ") + number);
    QStringList lines {
        QStringLiteral("Supplier: %1 (TAVO #%2)").arg(r.supplierName).arg(r.supplierId),
        QStringLiteral("Submitted: ") + QString::fromLatin1(RecordStore::wireTime(r.submitted)),
        QStringLiteral("Status: ") + statusText(r.status),
        QStringLiteral("Delivery: ") + deliveryText(r.delivery) + QStringLiteral(" to ")
            + r.destination,
        QStringLiteral("Delivered: ")
            + (r.delivered.isValid() ? QString::fromLatin1(RecordStore::wireTime(r.delivered))
                                     : QStringLiteral("not yet")),
        QString(),
    };
    lines += r.items.split(u'\n');
    pdf.addPage(QStringLiteral("Request ") + number, lines);
    return pdf.toPdf();
}
