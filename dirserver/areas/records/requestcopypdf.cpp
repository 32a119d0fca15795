// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/requestcopypdf.h"

#include "common/protocol/orderrecordscodec.h"
#include "dirserver/areas/records/recordstore.h"
#include "dirserver/sampledata/textpdfwriter.h"

#include <QStringList>

QByteArray RequestCopyPdf::make(const ServiceRequestRow &r)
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
    lines += r.items.split(u'\n');
    pdf.addPage(QStringLiteral("Request ") + number, lines);
    return pdf.toPdf();
}
