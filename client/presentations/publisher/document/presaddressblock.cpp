// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presaddressblock.h"

#include "client/base/settings.h"
#include "client/presentations/document/presentationdocument.h"
#include "common/protocol/clientrecord.h"
#include "common/win1252codec.h"

// Copies address data both ways between a presentation and the address book, and builds a header
// text from a user's own details. Filling from a client overwrites the address fields and the tax
// rate without looking at what they held before. The reverse copy reads only the document and
// leaves it unchanged. The header refresh builds the text afresh and stores it only when it
// differs, so its result tells the caller whether the document was altered.
bool FillFromClientRecord(PresentationDocument &doc, const ClientRecord &client)
{
    namespace F = ClientField;
    doc.ToName = client.raw(F::Name);
    doc.ToCo = client.raw(F::Company);
    doc.ToEmail = client.raw(F::Email);
    doc.ToPhone = client.raw(F::BizPhone);
    doc.ToFax = client.raw(F::BizFax);
    doc.ToAddr1 = client.raw(F::MailAddress);
    doc.ToAddr2 = client.raw(F::MailAddress2);
    doc.ToCity = client.raw(F::MailCity);
    doc.ToState = client.raw(F::MailState);
    doc.ToZip = client.raw(F::MailZip);
    doc.TaxRate = client.raw(F::TaxRate);

    // The address and tax rate are already written here, so false means only that no price
    // adjustment came along, not that the document is unchanged.
    if (!client.hasPriceAdjustment())
        return false;
    doc.DefPriceAdjustType = client.raw(F::AdjustType);
    doc.DefPriceAdjustPercent = client.raw(F::AdjustPercent);
    doc.DefPriceAdjustFixed = client.raw(F::AdjustFixed);
    doc.DefPriceAdjustCols = client.raw(F::AdjustColumns);
    return true;
}

ClientAddress ClientAddressOf(const PresentationDocument &doc)
{
    ClientAddress address;
    address.name = doc.ToName;
    address.company = doc.ToCo;
    address.address1 = doc.ToAddr1;
    address.address2 = doc.ToAddr2;
    address.city = doc.ToCity;
    address.state = doc.ToState;
    address.zip = doc.ToZip;
    address.email = doc.ToEmail;
    address.phone = doc.ToPhone;
    address.fax = doc.ToFax;
    // The kind comes from DefaultPriceAdjustment rather than from the raw DefPriceAdjustType
    // bytes, while the percent, fixed amount and columns are copied as stored.
    address.adjustType = DefaultPriceAdjustment(doc).kind;
    address.adjustPercent = doc.DefPriceAdjustPercent;
    address.adjustFixed = doc.DefPriceAdjustFixed;
    address.adjustColumns = doc.DefPriceAdjustCols;
    return address;
}

QByteArray ContactInfoHeaderText(const userrec &user)
{
    // Labels and separators stay even when a field is empty. Austin, TX and 78701 give "Austin, TX
    // 78701", while three empty values still leave a comma and two spaces on that line.
    const QString text = user.CompanyName + u"\r\n" + user.MailAddress + u"\r\n" + user.MailCity
        + u", " + user.MailState + u' ' + user.MailZip + u"\r\nPhone: " + user.Phone + u"\r\nFax: "
        + user.Fax;
    return Win1252Codec::fromUnicode(text);
}

bool RefreshContactInfoHeader(PresentationDocument &doc, const userrec *user)
{
    if (!doc.UseContactInfoAsHeader || !user)
        return false;
    const QByteArray text = ContactInfoHeaderText(*user);
    // Both sides are Windows-1252 bytes, so an unchanged header compares equal and a repeated call
    // reports no change.
    if (doc.HeaderFirst == text)
        return false;
    doc.HeaderFirst = text;
    return true;
}
