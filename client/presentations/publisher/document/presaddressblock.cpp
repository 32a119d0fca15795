// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presaddressblock.h"

#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/presentations/document/presentationdocument.h"
#include "common/win1252codec.h"

namespace {

// A client record's price adjustment: its description, then type, percent, fixed, columns.
constexpr int kAdjustmentDescriptionField = 29;

} // namespace

bool FillFromClientRecord(PresentationDocument &doc, QByteArrayView record)
{
    const std::pair<int, QByteArray PresentationDocument::*> fields[] = {
        { 4, &PresentationDocument::ToName },   { 6, &PresentationDocument::ToCo },
        { 7, &PresentationDocument::ToEmail },  { 11, &PresentationDocument::ToPhone },
        { 12, &PresentationDocument::ToFax },   { 15, &PresentationDocument::ToAddr1 },
        { 16, &PresentationDocument::ToAddr2 }, { 17, &PresentationDocument::ToCity },
        { 18, &PresentationDocument::ToState }, { 19, &PresentationDocument::ToZip },
        { 34, &PresentationDocument::TaxRate },
    };
    for (const auto &[field, member] : fields)
        doc.*member = GetTabField(record, field);

    if (GetTabField(record, kAdjustmentDescriptionField).isEmpty())
        return false;
    doc.DefPriceAdjustType = GetTabField(record, 30);
    doc.DefPriceAdjustPercent = GetTabField(record, 31);
    doc.DefPriceAdjustFixed = GetTabField(record, 32);
    doc.DefPriceAdjustCols = GetTabField(record, 33);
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
    address.adjustType = DefaultPriceAdjustment(doc).kind;
    address.adjustPercent = doc.DefPriceAdjustPercent;
    address.adjustFixed = doc.DefPriceAdjustFixed;
    address.adjustColumns = doc.DefPriceAdjustCols;
    return address;
}

QByteArray ContactInfoHeaderText(const userrec &user)
{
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
    if (doc.HeaderFirst == text)
        return false;
    doc.HeaderFirst = text;
    return true;
}
