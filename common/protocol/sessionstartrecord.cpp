// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/sessionstartrecord.h"

#include "common/win1252codec.h"

#include <QByteArrayList>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

using Record = SessionStartRecord;

// The longest text each kind of field keeps, in bytes.
struct TextLimits
{
    static constexpr qsizetype Name = 255;
    static constexpr qsizetype ShortName = 64;
    static constexpr qsizetype Code = 16;
    static constexpr qsizetype Link = 2048;
    static constexpr qsizetype ListText = 4096;
    static constexpr qsizetype Alert = 8192;
};

struct AddressField
{
    QString Record::*text;
    qsizetype limit;
};
constexpr AddressField kAddress[] = {
    { &Record::companyName, TextLimits::Name }, { &Record::contact, TextLimits::Name },
    { &Record::title, TextLimits::Name },       { &Record::mailAddress, TextLimits::Name },
    { &Record::mailCity, TextLimits::Name },    { &Record::mailState, TextLimits::ShortName },
    { &Record::mailZip, TextLimits::Code },     { &Record::mailCountry, TextLimits::ShortName },
    { &Record::phone, TextLimits::ShortName },  { &Record::fax, TextLimits::ShortName },
    { &Record::email, TextLimits::Name },
};
static_assert(Record::CompanyName + int(std::size(kAddress)) - 1 == Record::Email);

QByteArray textField(const QString &text)
{
    QByteArray out = Win1252Codec::fromUnicode(text);
    for (char &c : out) {
        if (c == '\t' || c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return out;
}

QByteArray numberField(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray flagField(bool value)
{
    return value ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

// The first limit bytes of text.
QString cutText(QByteArrayView text, qsizetype limit)
{
    return Win1252Codec::toUnicode(text.first(qMin(text.size(), limit)).toByteArray());
}

// Leading blanks, an optional sign and decimal digits, nothing after; 0 otherwise.
int toInt32(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return 0;
    return int(value);
}

// '.' as decimal point, surrounding blanks and an exponent allowed, no grouping; 0 otherwise.
double toDouble(QByteArrayView text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(QString::fromLatin1(text).trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The reply's fields, split once; a field the reply does not reach reads as empty.
class Fields
{
public:
    explicit Fields(QByteArrayView body)
    {
        const qsizetype end = body.indexOf('\0');
        const QByteArrayView text = end < 0 ? body : body.first(end);
        if (text.isEmpty())
            return;
        qsizetype start = 0;
        for (;;) {
            const qsizetype tab = text.indexOf('\t', start);
            if (tab < 0) {
                if (start < text.size())
                    m_fields.append(text.sliced(start));
                break;
            }
            m_fields.append(text.sliced(start, tab - start));
            start = tab + 1;
        }
    }

    int count() const { return int(m_fields.size()); }
    QByteArrayView raw(int n) const { return n < m_fields.size() ? m_fields[n] : QByteArrayView(); }
    QString text(int n, qsizetype limit) const { return cutText(raw(n), limit); }
    int integer(int n) const { return toInt32(raw(n)); }
    bool flag(int n) const { return integer(n) == 1; }
    double number(int n) const { return toDouble(raw(n)); }

private:
    QList<QByteArrayView> m_fields;
};

} // namespace

QByteArray EncodeSessionStart(const SessionStartRecord &r)
{
    QByteArrayList f;
    f.reserve(Record::FieldCount);
    f << numberField(r.subtype) << numberField(r.accountNumber);
    for (const AddressField &field : kAddress)
        f << textField(r.*field.text);
    for (int n = 0; n < Record::AdSlots; ++n)
        f << numberField(r.adIds[n]) << flagField(r.adLinks[n]);
    f << numberField(r.distLogoId) << textField(r.distLogoLink);
    for (int n = 0; n < Record::NewsItems; ++n)
        f << textField(r.newsTexts[n]) << textField(r.newsLinks[n]);
    f << textField(r.alertText) << textField(r.alertLink) << flagField(r.alertOnceADay)
      << flagField(r.forceStayAlive);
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
    QStringList labels;
    for (QString label : r.prefGroupLabels)
        labels.append(label.replace(u'~', u'-'));
    f << textField(labels.join(u'~')) << textField(r.currencySymbol)
      << QLocale::c().toString(r.currencyFactor, 'f', 4).toLatin1() << numberField(r.features);
    Q_ASSERT(f.size() == Record::FieldCount);
    QByteArray body = f.join('\t');
    body.append('\0');
    return body;
}

SessionStartRecord DecodeSessionStart(QByteArrayView body)
{
    const Fields f(body);
    Record r;
    r.fieldsCarried = f.count();
    r.subtype = f.integer(Record::Subtype);
    r.accountNumber = f.integer(Record::AccountNumber);
    for (int i = 0; i < int(std::size(kAddress)); ++i)
        r.*kAddress[i].text = f.text(Record::CompanyName + i, kAddress[i].limit);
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
    const QByteArrayView labels = f.raw(Record::PrefGroupLabels);
    qsizetype start = 0;
    for (int n = 0; n < Record::PrefGroups && start <= labels.size(); ++n) {
        qsizetype end = labels.indexOf('~', start);
        if (end < 0)
            end = labels.size();
        r.prefGroupLabels[n] = cutText(labels.sliced(start, end - start), TextLimits::ShortName);
        start = end + 1;
    }
    r.currencySymbol = f.text(Record::CurrencySymbol, TextLimits::Code);
    r.currencyFactor = f.number(Record::CurrencyFactor);
    r.features = f.integer(Record::Features);
    return r;
}
