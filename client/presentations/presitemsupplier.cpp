// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presitemsupplier.h"

#include "client/catalog/supplierrecord.h"
#include "client/presentations/document/presentationitem.h"
#include "client/session/displayhelpers.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"

void FillSupplierBlock(PresentationItem &item, const QByteArray &supplierRecord, bool numberAsked)
{
    const SupplierRecord record(supplierRecord);
    const auto phone = [&](int regular, int alternate) {
        return Win1252Codec::fromUnicode(
            PickPhoneNumber(record.raw(regular), record.raw(alternate)));
    };
    item.CoName = record.raw(SupplierField::CompanyName);
    item.LineName = record.raw(SupplierField::LineName);
    item.SuppCity = record.raw(SupplierField::MailCity);
    item.SuppState = record.raw(SupplierField::MailState);
    item.SuppZip = record.raw(SupplierField::MailZip);
    item.SuppPhn = phone(SupplierField::Phone, SupplierField::TollFreePhone);
    item.SuppFax = phone(SupplierField::Fax, SupplierField::TollFreeFax);
    item.SuppEmail = record.raw(SupplierField::Email).toLower();
    item.SuppWeb = record.raw(SupplierField::Web).toLower();
    item.SuppRatings = Win1252Codec::fromUnicode(FormatSupplierRatings(supplierRecord));
    if (numberAsked && supplierRecord.isEmpty())
        item.CoName = "*** No supplier exists for the specified TAVO ID ***";
}

int ItemSupplierNumber(const QByteArray &tavoId)
{
    bool ok = false;
    const int n = tavoId.trimmed().toInt(&ok);
    return ok && n >= kFirstSupplierNumber ? n : 0;
}
