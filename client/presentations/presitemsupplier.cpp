// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presitemsupplier.h"

#include "client/catalog/supplierrecord.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/document/presutils.h"
#include "client/session/displayhelpers.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"

namespace {

// What the printout shows of a field (one character a byte): a block holds no more, in storage
// of its own, so a record of huge fields costs the run no more than the printed lines.
QByteArray printedPart(const QByteArray &field)
{
    // A field that fits is returned as it is; a longer one is copied by pointer and length, so the
    // block does not keep the large buffer alive.
    if (field.size() <= kMaxLaidOutChars)
        return field;
    return QByteArray(field.constData(), kMaxLaidOutChars);
}

} // namespace

SupplierBlock SupplierBlockOf(const QByteArray &supplierRecord, bool numberAsked)
{
    const SupplierRecord record(supplierRecord);
    const auto raw = [&](int field) { return printedPart(record.raw(field)); };
    // PickPhoneNumber chooses between the two numbers and gives text, which goes back to
    // Windows-1252 bytes before it is cut, so that the limit counts bytes as it does for the other
    // fields.
    const auto phone = [&](int regular, int alternate) {
        return printedPart(
            Win1252Codec::fromUnicode(PickPhoneNumber(record.raw(regular), record.raw(alternate))));
    };
    SupplierBlock block;
    block.CoName = raw(SupplierField::CompanyName);
    block.LineName = raw(SupplierField::LineName);
    block.SuppCity = raw(SupplierField::MailCity);
    block.SuppState = raw(SupplierField::MailState);
    block.SuppZip = raw(SupplierField::MailZip);
    block.SuppPhn = phone(SupplierField::Phone, SupplierField::TollFreePhone);
    block.SuppFax = phone(SupplierField::Fax, SupplierField::TollFreeFax);
    // Lowering the case leaves the length as it is, so the limit applied by raw still holds.
    block.SuppEmail = raw(SupplierField::Email).toLower();
    block.SuppWeb = raw(SupplierField::Web).toLower();
    block.SuppRatings
        = printedPart(Win1252Codec::fromUnicode(FormatSupplierRatings(supplierRecord)));
    // Both conditions are needed: an empty record with numberAsked false is how an import blanks
    // the block, and that must leave the company name empty. The text is set last because it
    // replaces the name read from the empty record.
    if (numberAsked && supplierRecord.isEmpty())
        block.CoName = "*** No supplier exists for the specified TAVO ID ***";
    return block;
}

void ApplySupplierBlock(PresentationItem &item, const SupplierBlock &block)
{
    // Every field of the block is copied, the empty ones too, so nothing of an earlier supplier
    // remains beside the new one's lines.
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
    // Capacity is counted rather than size, so the sum covers the storage reserved for the fields
    // and not just the characters in use.
    qsizetype bytes = 0;
    for (const QByteArray *field : { &CoName, &LineName, &SuppCity, &SuppState, &SuppZip, &SuppPhn,
                                     &SuppFax, &SuppEmail, &SuppWeb, &SuppRatings })
        bytes += field->capacity();
    return bytes;
}

int ItemSupplierNumber(const QByteArray &tavoId)
{
    bool ok = false;
    // Text that is empty, not a number or too large for an int leaves ok false and gives 0. "
    // 50123 " gives 50123, while "49999" is a valid number but still gives 0.
    const int n = tavoId.trimmed().toInt(&ok);
    return ok && n >= kFirstSupplierNumber ? n : 0;
}
