// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/sessionstartrecord.h"

#include "common/protocol/tabrecord.h"

#include <QByteArrayList>
#include <QLocale>

namespace {

using Record = SessionStartRecord;

// The longest text each kind of field keeps, in bytes.
struct TextLimits
{
    // These limits are applied in DecodeSessionStart alone. The encoder writes texts uncut, so a
    // text over its limit comes back shorter than it was sent.
    static constexpr qsizetype Name = 255;
    static constexpr qsizetype ShortName = 64;
    static constexpr qsizetype Code = 16;
    static constexpr qsizetype Link = 2048;
    static constexpr qsizetype ListText = 4096;
    static constexpr qsizetype Alert = 8192;
};

// Pairs a member of the record with its limit, so that encoder and decoder walk the same table and
// cannot disagree on the order of the address fields.
struct AddressField
{
    QString Record::*text;
    qsizetype limit;
};
// Row i is field CompanyName + i, so the order of the rows is the wire order: the zip code in row
// 6 is field 8.
constexpr AddressField kAddress[] = {
    { &Record::companyName, TextLimits::Name }, { &Record::contact, TextLimits::Name },
    { &Record::title, TextLimits::Name },       { &Record::mailAddress, TextLimits::Name },
    { &Record::mailCity, TextLimits::Name },    { &Record::mailState, TextLimits::ShortName },
    { &Record::mailZip, TextLimits::Code },     { &Record::mailCountry, TextLimits::ShortName },
    { &Record::phone, TextLimits::ShortName },  { &Record::fax, TextLimits::ShortName },
    { &Record::email, TextLimits::Name },
};
// Eleven rows from field 2 must end at field 12. This catches a row added or removed, but not two
// rows swapped.
static_assert(Record::CompanyName + int(std::size(kAddress)) - 1 == Record::Email);

QByteArray textField(const QString &text)
{
    return TabRecord::fieldBytes(text);
}

QByteArray numberField(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray flagField(bool value)
{
    return value ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace

QByteArray EncodeSessionStart(const SessionStartRecord &r)
{
    // Fields are appended by position and not by their number in Record::Field, so the order of
    // the statements below must follow that enum.
    QByteArrayList f;
    f.reserve(Record::FieldCount);
    f << numberField(r.subtype) << numberField(r.accountNumber);
    for (const AddressField &field : kAddress)
        f << textField(r.*field.text);
    // Id and flag alternate: four slots fill fields 13 to 20, and the logo follows at 21.
    for (int n = 0; n < Record::AdSlots; ++n)
        f << numberField(r.adIds[n]) << flagField(r.adLinks[n]);
    f << numberField(r.distLogoId) << textField(r.distLogoLink);
    for (int n = 0; n < Record::NewsItems; ++n)
        f << textField(r.newsTexts[n]) << textField(r.newsLinks[n]);
    f << textField(r.alertText) << textField(r.alertLink) << flagField(r.alertOnceADay)
      << flagField(r.forceStayAlive);
    // Unlike the ads and news, these lists are not interleaved: all five names come first (47 to
    // 51), then all five numbers (52 to 56). The three lists after it follow the same pattern.
    for (const QString &name : r.topCategoryNames)
        f << textField(name);
    for (int number : r.topCategoryNumbers)
        f << numberField(number);
    for (const QString &name : r.topProductNames)
        f << textField(name);
    for (const QString &code : r.topProductCodes)
        f << textField(code);
    for (const QString &name : r.newSupplierNames)
        f << textField(name);
    for (int id : r.newSupplierIds)
        f << numberField(id);
    for (const QString &name : r.tradeShowNames)
        f << textField(name);
    for (int id : r.tradeShowIds)
        f << numberField(id);
    // A '~' within a label would read back as two labels and shift those after it, so "A~B" goes
    // out as "A-B". The loop takes each label by value because replace() changes it in place.
    QStringList labels;
    for (QString label : r.prefGroupLabels)
        labels.append(label.replace(u'~', u'-'));
    // The C locale keeps the decimal point a '.' whatever the user's settings: 1.25 becomes
    // "1.2500".
    f << textField(labels.join(u'~')) << textField(r.currencySymbol)
      << QLocale::c().toString(r.currencyFactor, 'f', 4).toLatin1() << numberField(r.features);
    // Catches, in builds with assertions on, a field added or left out above without a matching
    // change to the enum.
    Q_ASSERT(f.size() == Record::FieldCount);
    QByteArray body = f.join('\t');
    body.append('\0');
    return body;
}

SessionStartRecord DecodeSessionStart(QByteArrayView body)
{
    const TabRecord f(body);
    Record r;
    // The defaulted operator== compares this count too, so a record filled by hand with 0 here
    // differs from its decoded copy even when all the texts and numbers agree.
    r.fieldsCarried = f.count();
    r.subtype = f.integer(Record::Subtype);
    r.accountNumber = f.integer(Record::AccountNumber);
    for (int i = 0; i < int(std::size(kAddress)); ++i)
        r.*kAddress[i].text = f.text(Record::CompanyName + i, kAddress[i].limit);
    // Slot n reads fields 13 + 2n and 14 + 2n, so the last slot ends at field 20.
    for (int n = 0; n < Record::AdSlots; ++n) {
        r.adIds[n] = f.integer(Record::FirstAd + 2 * n);
        r.adLinks[n] = f.flag(Record::FirstAd + 2 * n + 1);
    }
    r.distLogoId = f.integer(Record::DistLogoId);
    r.distLogoLink = f.text(Record::DistLogoLink, TextLimits::Link);
    for (int n = 0; n < Record::NewsItems; ++n) {
        r.newsTexts[n] = f.text(Record::FirstNews + 2 * n, TextLimits::ListText);
        r.newsLinks[n] = f.text(Record::FirstNews + 2 * n + 1, TextLimits::Link);
    }
    r.alertText = f.text(Record::AlertText, TextLimits::Alert);
    r.alertLink = f.text(Record::AlertLink, TextLimits::Link);
    r.alertOnceADay = f.flag(Record::AlertOnceADay);
    r.forceStayAlive = f.flag(Record::ForceStayAlive);
    // One index serves all eight runs of five fields. With n = 2 the product name is field 59 and
    // its code field 64, so names and references with the same n belong together.
    for (int n = 0; n < Record::ListItems; ++n) {
        r.topCategoryNames[n] = f.text(Record::TopCategoryNames + n, TextLimits::Name);
        r.topCategoryNumbers[n] = f.integer(Record::TopCategoryNumbers + n);
        r.topProductNames[n] = f.text(Record::TopProductNames + n, TextLimits::Name);
        r.topProductCodes[n] = f.text(Record::TopProductCodes + n, TextLimits::ShortName);
        r.newSupplierNames[n] = f.text(Record::NewSupplierNames + n, TextLimits::Name);
        r.newSupplierIds[n] = f.integer(Record::NewSupplierIds + n);
        r.tradeShowNames[n] = f.text(Record::TradeShowNames + n, TextLimits::Name);
        r.tradeShowIds[n] = f.integer(Record::TradeShowIds + n);
    }
    // The labels share one field, each ended by '~' but the last.
    const QByteArray labelBytes = f.raw(Record::PrefGroupLabels).toByteArray().replace('~', '\t');
    // With '~' turned into a tab, a second TabRecord can split the labels and apply their limit.
    // No real tab can interfere, since tabs already ended the field. "A~B" fills labels 0 and 1
    // and leaves the others empty.
    const TabRecord labels(labelBytes);
    for (int n = 0; n < Record::PrefGroups; ++n)
        r.prefGroupLabels[n] = labels.text(n, TextLimits::ShortName);
    r.currencySymbol = f.text(Record::CurrencySymbol, TextLimits::Code);
    r.currencyFactor = f.number(Record::CurrencyFactor);
    r.features = f.integer(Record::Features);
    return r;
}
