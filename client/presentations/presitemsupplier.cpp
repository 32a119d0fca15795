// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presitemsupplier.h"

#include "client/catalog/supplierrecord.h"
#include "client/presentations/document/presentationitem.h"
#include "client/session/displayhelpers.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"

SupplierBlock SupplierBlockOf(const QByteArray &supplierRecord, bool numberAsked)
{
    const SupplierRecord record(supplierRecord);
    const auto phone = [&](int regular, int alternate) {
        return Win1252Codec::fromUnicode(
            PickPhoneNumber(record.raw(regular), record.raw(alternate)));
    };
    SupplierBlock block;
    block.CoName = record.raw(SupplierField::CompanyName);
    block.LineName = record.raw(SupplierField::LineName);
    block.SuppCity = record.raw(SupplierField::MailCity);
    block.SuppState = record.raw(SupplierField::MailState);
    block.SuppZip = record.raw(SupplierField::MailZip);
    block.SuppPhn = phone(SupplierField::Phone, SupplierField::TollFreePhone);
    block.SuppFax = phone(SupplierField::Fax, SupplierField::TollFreeFax);
    block.SuppEmail = record.raw(SupplierField::Email).toLower();
    block.SuppWeb = record.raw(SupplierField::Web).toLower();
    block.SuppRatings = Win1252Codec::fromUnicode(FormatSupplierRatings(supplierRecord));
    if (numberAsked && supplierRecord.isEmpty())
        block.CoName = "*** No supplier exists for the specified TAVO ID ***";
    return block;
}

void ApplySupplierBlock(PresentationItem &item, const SupplierBlock &block)
{
    item.CoName = block.CoName;
    item.LineName = block.LineName;
    item.SuppCity = block.SuppCity;
    item.SuppState = block.SuppState;
    item.SuppZip = block.SuppZip;
    item.SuppPhn = block.SuppPhn;
    item.SuppFax = block.SuppFax;
    item.SuppEmail = block.SuppEmail;
    item.SuppWeb = block.SuppWeb;
    item.SuppRatings = block.SuppRatings;
}

void FillSupplierBlock(PresentationItem &item, const QByteArray &supplierRecord, bool numberAsked)
{
    ApplySupplierBlock(item, SupplierBlockOf(supplierRecord, numberAsked));
}

qsizetype SupplierBlock::heldBytes() const
{
    qsizetype bytes = 0;
    for (const QByteArray *field : { &CoName, &LineName, &SuppCity, &SuppState, &SuppZip, &SuppPhn,
                                     &SuppFax, &SuppEmail, &SuppWeb, &SuppRatings })
        bytes += field->capacity();
    return bytes;
}

int ItemSupplierNumber(const QByteArray &tavoId)
{
    bool ok = false;
    const int n = tavoId.trimmed().toInt(&ok);
    return ok && n >= kFirstSupplierNumber ? n : 0;
}
