// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/sessionstart.h"

#include "client/core/settings.h"
#include "client/core/tabfields.h"
#include "common/win1252codec.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Reply field numbers.
constexpr int FieldSubtype = 0;
// First of eleven fields in a row, 2 to 12, in the order of the table in apply.
constexpr int FieldCompanyName = 2;
// Ids and link flags alternate from here: 13 is the first id, 14 its flag, 15 the second id.
constexpr int FieldFirstAd = 13;
constexpr int FieldDistLogoID = 21;
constexpr int FieldDistLogoLink = 22;
// Alternates in the same way: 23 is the first news text and 24 its link.
constexpr int FieldFirstNews = 23;
constexpr int FieldAlertText = 43;
constexpr int FieldAlertLink = 44;
constexpr int FieldAlertOnceADay = 45;
constexpr int FieldForceStayAlive = 46;
// From here to 86 each block starts five fields after the one before, so an array of more than
// five elements in userrec would read into the next block.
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

// Reads the fields a reply carries; a field the reply does not reach leaves its destination
// as it was.
class ReplyReader
{
public:
    // A final tab ends the last field and does not open another: "a", tab, "b" counts as 2 fields
    // with or without a tab after it. An empty reply has none.
    explicit ReplyReader(QByteArrayView reply)
        : m_reply(reply)
        , m_fieldCount(reply.isEmpty() ? 0 : reply.count('\t') + (reply.endsWith('\t') ? 0 : 1))
    { }

    bool has(int n) const { return n < m_fieldCount; }

    void text(int n, QString &out) const
    {
        if (has(n))
            out = Win1252Codec::toUnicode(GetTabField(m_reply, n));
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
    // Reads N fields at first, first + step and so on, through one of the readers above, whose
    // output type must match T. Step 2 picks one half of alternating pairs, step 1 a plain block.
    // A reply that ends inside the block fills the leading elements and leaves the rest alone.
    template<typename T, size_t N, typename Read>
    void array(int first, int step, std::array<T, N> &out, Read read) const
    {
        for (size_t i = 0; i < N; ++i)
            (this->*read)(first + step * int(i), out[i]);
    }

private:
    QByteArrayView m_reply;
    qsizetype m_fieldCount;
};

} // namespace

// Writes five fields, each ended by a tab, the last one too. With commas standing for the tabs,
// automatic on, stay-alive off, 30 minutes, CAD and available give "1,0,30,CAD,1,".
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
    // An empty reply has no field 0: the settings stay untouched and the result goes back without
    // started being set.
    if (!r.has(0))
        return result;
    result.started = true;

    r.integer(FieldSubtype, s.Subtype);
    // The order here is the order of the fields in the reply; moving an entry would put texts into
    // the wrong settings.
    QString *const user[]
        = { &s.CompanyName, &s.Contact,     &s.Title, &s.MailAddress, &s.MailCity, &s.MailState,
            &s.MailZip,     &s.MailCountry, &s.Phone, &s.Fax,         &s.Email };
    for (int i = 0; i < int(std::size(user)); ++i)
        r.text(FieldCompanyName + i, *user[i]);

    r.array(FieldFirstAd, 2, s.MMAdID, &ReplyReader::integer);
    r.array(FieldFirstAd + 1, 2, s.MMAdLink, &ReplyReader::flag);
    r.integer(FieldDistLogoID, s.MMDistLogoID);
    r.text(FieldDistLogoLink, s.MMDistLogoLink);
    r.array(FieldFirstNews, 2, s.NewsText, &ReplyReader::text);
    r.array(FieldFirstNews + 1, 2, s.NewsLink, &ReplyReader::text);

    r.text(FieldAlertText, result.alertText);
    r.text(FieldAlertLink, result.alertLink);
    r.flag(FieldAlertOnceADay, result.alertOnceADay);
    // Starts as false on every call, so a reply that stops before this field does not force
    // anything.
    bool forceStayAlive = false;
    r.flag(FieldForceStayAlive, forceStayAlive);

    r.array(FieldTopCatName, 1, s.TopCatName, &ReplyReader::text);
    r.array(FieldTopCatNum, 1, s.TopCatNum, &ReplyReader::integer);
    r.array(FieldTopProdName, 1, s.TopProdName, &ReplyReader::text);
    r.array(FieldTopProdTPC, 1, s.TopProdTPC, &ReplyReader::text);
    r.array(FieldNewSuppName, 1, s.NewSuppName, &ReplyReader::text);
    r.array(FieldNewSuppID, 1, s.NewSuppID, &ReplyReader::integer);
    r.array(FieldTradeshowName, 1, s.TradeshowName, &ReplyReader::text);
    r.array(FieldTradeshowRecID, 1, s.TradeshowRecID, &ReplyReader::integer);

    // All labels share one tab field and are split inside it. If the field is absent the old
    // labels stay; if it is present every label is overwritten.
    if (r.has(FieldPrefGroupLabels)) {
        const QByteArray labels = GetTabField(reply, FieldPrefGroupLabels);
        for (size_t i = 0; i < s.PrefGroupLabel.size(); ++i)
            s.PrefGroupLabel[i] = Win1252Codec::toUnicode(GetTildeField(labels, int(i)));
    }
    r.text(FieldCurrencySymbol, s.CurrencySymbol);
    r.number(FieldCurrencyFactor, s.CurrencyFactor);

    // Without this check a short reply would count as a mask of 0 and switch RequestsAllowed off.
    if (r.has(FieldServerFeatures)) {
        s.ServerFeatures = GetTabFieldInt(reply, FieldServerFeatures);
        ApplyServerFeatures(s, s.ServerFeatures);
    }
    if (forceStayAlive) {
        s.StayAlive = true;
        // The limit only lowers the interval; a shorter one that the user chose is kept.
        s.StayAliveMins = std::min(s.StayAliveMins, MaxForcedStayAliveMins);
    }
    return result;
}

// Answers whether to show the alert and in the same step records it as shown, so a caller that
// gets true has to show it. An alert not limited to once a day is recorded as well, but the record
// does not hold it back.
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

// A changed text is due at once, whatever the date. The same text shown on a Monday is not due
// again that Monday but is on Tuesday; with the clock set back to Sunday it is not due either.
bool LoginAlertDue(const userrec &settings, const QString &text, QDate today)
{
    return text != settings.LoginAlertTxt || !settings.LoginAlertShownOn.isValid()
        || settings.LoginAlertShownOn < today;
}

// The first three bits only switch a setting one way: when such a bit is clear, the setting keeps
// its value. RequestsAllowed follows its bit in both directions.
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
