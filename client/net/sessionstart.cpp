// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/sessionstart.h"

#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "common/win1252codec.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Reply field numbers.
constexpr int FieldSubtype = 0;
constexpr int FieldCompanyName = 2;
constexpr int FieldFirstAd = 13;
constexpr int FieldDistLogoID = 21;
constexpr int FieldDistLogoLink = 22;
constexpr int FieldFirstNews = 23;
constexpr int FieldAlertText = 43;
constexpr int FieldAlertLink = 44;
constexpr int FieldAlertOnceADay = 45;
constexpr int FieldForceStayAlive = 46;
constexpr int FieldTopCatName = 47;
constexpr int FieldTopCatNum = 52;
constexpr int FieldTopProdName = 57;
constexpr int FieldTopProdTPC = 62;
constexpr int FieldNewSuppName = 67;
constexpr int FieldNewSuppID = 72;
constexpr int FieldTradeshowName = 77;
constexpr int FieldTradeshowRecID = 82;
constexpr int FieldPrefGroupLabels = 87;
constexpr int FieldCurrencySymbol = 88;
constexpr int FieldCurrencyFactor = 89;
constexpr int FieldServerFeatures = 90;

// The longest text each kind of field keeps, in characters: the reply comes from the network
// and ends up in the settings file and on the home page, so a hostile or broken server must
// not be able to store more than the field can sensibly hold. Longer texts are cut.
struct TextLimits
{
    static constexpr qsizetype Name = 255; // company, contact, address lines, list entries
    static constexpr qsizetype ShortName = 64; // state, phone, ids, group labels
    static constexpr qsizetype Code = 16; // zip code, currency symbol
    static constexpr qsizetype Link = 2048;
    static constexpr qsizetype ListText = 4096; // home-page news texts
    static constexpr qsizetype Alert = 8192;
};

// Reads the fields a reply carries; a field the reply does not reach leaves its destination
// as it was.
class ReplyReader
{
public:
    explicit ReplyReader(QByteArrayView reply)
        : m_reply(reply)
        , m_fieldCount(reply.isEmpty() ? 0 : reply.count('\t') + (reply.endsWith('\t') ? 0 : 1))
    { }

    bool has(int n) const { return n < m_fieldCount; }

    void text(int n, QString &out, qsizetype limit) const
    {
        if (has(n))
            out = Win1252Codec::toUnicode(GetTabField(m_reply, n).left(limit));
    }
    void integer(int n, int &out) const
    {
        if (has(n))
            out = GetTabFieldInt(m_reply, n);
    }
    void flag(int n, bool &out) const
    {
        if (has(n))
            out = GetTabFieldFlag(m_reply, n);
    }
    void number(int n, double &out) const
    {
        if (has(n))
            out = GetTabFieldFloat(m_reply, n);
    }
    template<typename T, size_t N, typename Read>
    void array(int first, int step, std::array<T, N> &out, Read read) const
    {
        for (size_t i = 0; i < N; ++i)
            (this->*read)(first + step * int(i), out[i]);
    }
    template<size_t N>
    void texts(int first, int step, std::array<QString, N> &out, qsizetype limit) const
    {
        for (size_t i = 0; i < N; ++i)
            text(first + step * int(i), out[i], limit);
    }

private:
    QByteArrayView m_reply;
    qsizetype m_fieldCount;
};

} // namespace

QByteArray SessionStart::request(const userrec &settings, int imStatus)
{
    const QByteArray tab("\t");
    return QByteArray::number(settings.StayAliveAuto ? 1 : 0) + tab
        + QByteArray::number(settings.StayAlive ? 1 : 0) + tab
        + QByteArray::number(settings.StayAliveMins) + tab
        + Win1252Codec::fromUnicode(settings.CurrencyCode) + tab + QByteArray::number(imStatus)
        + tab;
}

SessionStart SessionStart::apply(userrec &s, QByteArrayView reply)
{
    SessionStart result;
    const ReplyReader r(reply);
    if (!r.has(0))
        return result;
    result.started = true;

    r.integer(FieldSubtype, s.Subtype);
    const struct
    {
        QString *field;
        qsizetype limit;
    } user[] = {
        { &s.CompanyName, TextLimits::Name },      { &s.Contact, TextLimits::Name },
        { &s.Title, TextLimits::Name },            { &s.MailAddress, TextLimits::Name },
        { &s.MailCity, TextLimits::Name },         { &s.MailState, TextLimits::ShortName },
        { &s.MailZip, TextLimits::Code },          { &s.MailCountry, TextLimits::ShortName },
        { &s.Phone, TextLimits::ShortName },       { &s.Fax, TextLimits::ShortName },
        { &s.Email, TextLimits::Name },
    };
    for (int i = 0; i < int(std::size(user)); ++i)
        r.text(FieldCompanyName + i, *user[i].field, user[i].limit);

    r.array(FieldFirstAd, 2, s.MMAdID, &ReplyReader::integer);
    r.array(FieldFirstAd + 1, 2, s.MMAdLink, &ReplyReader::flag);
    r.integer(FieldDistLogoID, s.MMDistLogoID);
    r.text(FieldDistLogoLink, s.MMDistLogoLink, TextLimits::Link);
    r.texts(FieldFirstNews, 2, s.NewsText, TextLimits::ListText);
    r.texts(FieldFirstNews + 1, 2, s.NewsLink, TextLimits::Link);

    r.text(FieldAlertText, result.alertText, TextLimits::Alert);
    r.text(FieldAlertLink, result.alertLink, TextLimits::Link);
    r.flag(FieldAlertOnceADay, result.alertOnceADay);
    bool forceStayAlive = false;
    r.flag(FieldForceStayAlive, forceStayAlive);

    r.texts(FieldTopCatName, 1, s.TopCatName, TextLimits::Name);
    r.array(FieldTopCatNum, 1, s.TopCatNum, &ReplyReader::integer);
    r.texts(FieldTopProdName, 1, s.TopProdName, TextLimits::Name);
    r.texts(FieldTopProdTPC, 1, s.TopProdTPC, TextLimits::ShortName);
    r.texts(FieldNewSuppName, 1, s.NewSuppName, TextLimits::Name);
    r.array(FieldNewSuppID, 1, s.NewSuppID, &ReplyReader::integer);
    r.texts(FieldTradeshowName, 1, s.TradeshowName, TextLimits::Name);
    r.array(FieldTradeshowRecID, 1, s.TradeshowRecID, &ReplyReader::integer);

    if (r.has(FieldPrefGroupLabels)) {
        const QByteArray labels = GetTabField(reply, FieldPrefGroupLabels);
        for (size_t i = 0; i < s.PrefGroupLabel.size(); ++i)
            s.PrefGroupLabel[i]
                = Win1252Codec::toUnicode(GetTildeField(labels, int(i)).left(TextLimits::ShortName));
    }
    r.text(FieldCurrencySymbol, s.CurrencySymbol, TextLimits::Code);
    r.number(FieldCurrencyFactor, s.CurrencyFactor);

    if (r.has(FieldServerFeatures)) {
        s.ServerFeatures = GetTabFieldInt(reply, FieldServerFeatures);
        ApplyServerFeatures(s, s.ServerFeatures);
    }
    if (forceStayAlive) {
        s.StayAlive = true;
        s.StayAliveMins = std::min(s.StayAliveMins, MaxForcedStayAliveMins);
    }
    return result;
}

bool SessionStart::takeLoginAlert(userrec &settings, QDate today) const
{
    if (alertText.isEmpty())
        return false;
    if (alertOnceADay && !LoginAlertDue(settings, alertText, today))
        return false;
    settings.LoginAlertShownOn = today;
    settings.LoginAlertTxt = alertText;
    return true;
}

bool LoginAlertDue(const userrec &settings, const QString &text, QDate today)
{
    return text != settings.LoginAlertTxt || !settings.LoginAlertShownOn.isValid()
        || settings.LoginAlertShownOn < today;
}

void ApplyServerFeatures(userrec &settings, int features)
{
    if (features & SessionStart::FeatureNoSavePassword)
        settings.SavePassword = false;
    if (features & SessionStart::FeaturePrefGroupSort)
        settings.PrefGroupSort = true;
    if (features & SessionStart::FeatureShowCoName)
        settings.ShowCoName = true;
    settings.RequestsAllowed = (features & SessionStart::FeatureRequests) != 0;
}
