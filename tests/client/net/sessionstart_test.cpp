// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/sessionstart.h"

#include "client/base/settings.h"
#include "tests/support/testdata.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// The session start's reply as the call delivers it, stored.
SessionStart applyReply(userrec &s, QByteArrayView reply)
{
    // Decoding and applying run as one step, so a test can go straight from raw tab-separated
    // bytes to the settings record. What apply does not store in s, such as the login alert, comes
    // back in the returned SessionStart.
    return SessionStart::apply(s, DecodeSessionStart(reply));
}

// A fixed day keeps the once-a-day checks independent of the clock of the machine that runs them.
const QDate kToday(2024, 3, 15);

// A full reply of 91 fields, each telling its field number apart from every other. The
// texts carry Windows-1252 bytes ('\xe9' e acute, '\x80' euro sign).
QByteArrayList fullReply()
{
    // Indexes 0 to 90 are the wire positions. The assignments below fill each of them, so an
    // off-by-one in the decoder moves a recognisable value into the wrong setting.
    QByteArrayList f(91);
    f[0] = "7";
    f[1] = "99"; // not read
    const char *user[]
        = { "Caf\xe9 & Co", "Ann Contact", "Buyer",    "1 Main St", "Springfield",    "IL",
            "62701",        "US",          "555-0100", "555-0101",  "ann@example.com" };
    for (int i = 0; i < 11; ++i)
        f[2 + i] = user[i];
    // Ids and flags alternate here: slot 0 takes fields 13 and 14, slot 3 takes 19 and 20. The
    // flags run 1, 0, 1, 0 so that a shift by one slot shows.
    for (int slot = 0; slot < 4; ++slot) {
        f[13 + 2 * slot] = QByteArray::number(101 + slot);
        f[14 + 2 * slot] = slot % 2 == 0 ? "1" : "0";
    }
    f[21] = "55";
    f[22] = "http://logo.example";
    // Text and link alternate as well, so n = 9 fills fields 41 and 42, right before the alert
    // text in 43.
    for (int n = 0; n < 10; ++n) {
        f[23 + 2 * n] = "News " + QByteArray::number(n);
        f[24 + 2 * n] = "http://news.example/" + QByteArray::number(n);
    }
    f[43] = "Servers down at 9";
    f[44] = "http://alert.example";
    f[45] = "1";
    f[46] = "1";
    // These lists lie column by column, not in pairs: five names, then five numbers, and so on.
    // For n = 4 the fields are 51, 56, 61, 66, 71, 76, 81 and 86.
    for (int n = 0; n < 5; ++n) {
        const QByteArray d = QByteArray::number(n);
        f[47 + n] = "Cat " + d;
        f[52 + n] = QByteArray::number(200 + n);
        f[57 + n] = "Prod " + d;
        f[62 + n] = "TPC" + d;
        f[67 + n] = "Supp " + d;
        f[72 + n] = QByteArray::number(300 + n);
        f[77 + n] = "Show " + d;
        f[82 + n] = QByteArray::number(400 + n);
    }
    // One field carries all five labels, split at the tilde, so the labels take a single position
    // on the wire.
    f[87] = "Gold~Silver~Bronze~Tin~Lead";
    f[88] = "\x80";
    f[89] = "1.25";
    // The bits travel as decimal text: 2048 + 256 + 16 = 2320.
    f[90] = "2320"; // 0x910: no saved password, group sort, requests
    return f;
}

TEST(SessionStartTest, FullReplyFillsEveryDestination)
{
    userrec s;
    // Starts out true because feature bit 0x10 can only clear it. From false, the check below
    // would pass even if the bit were ignored.
    s.SavePassword = true;
    // Lies above the cap of 4 minutes, so the forced keep-alive in field 46 has something to
    // lower.
    s.StayAliveMins = 10;
    // Here the last field is ended by a tab too. The explicit QByteArray makes one real byte array
    // of the sum, and that temporary lives until the call returns, which the view parameter relies
    // on.
    const SessionStart session = applyReply(s, QByteArray(fullReply().join('\t') + '\t'));

    ASSERT_TRUE(session.started);
    EXPECT_EQ(s.Subtype, 7);
    EXPECT_EQ(s.CompanyName, u"Caf\u00e9 & Co"_s);
    EXPECT_EQ(s.Contact, u"Ann Contact"_s);
    EXPECT_EQ(s.Title, u"Buyer"_s);
    EXPECT_EQ(s.MailAddress, u"1 Main St"_s);
    EXPECT_EQ(s.MailCity, u"Springfield"_s);
    EXPECT_EQ(s.MailState, u"IL"_s);
    EXPECT_EQ(s.MailZip, u"62701"_s);
    EXPECT_EQ(s.MailCountry, u"US"_s);
    EXPECT_EQ(s.Phone, u"555-0100"_s);
    EXPECT_EQ(s.Fax, u"555-0101"_s);
    EXPECT_EQ(s.Email, u"ann@example.com"_s);
    EXPECT_EQ(s.CompanyID, 0) << "field 1 is not read";
    EXPECT_EQ(s.MMAdID, (std::array<int, 4> { 101, 102, 103, 104 }));
    // Slots 0 and 2 were sent as "1", slots 1 and 3 as "0".
    EXPECT_EQ(s.MMAdLink, (std::array<bool, 4> { true, false, true, false }));
    EXPECT_EQ(s.MMDistLogoID, 55);
    EXPECT_EQ(s.MMDistLogoLink, u"http://logo.example"_s);
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(s.NewsText[n], u"News "_s + QString::number(n));
        EXPECT_EQ(s.NewsLink[n], u"http://news.example/"_s + QString::number(n));
    }
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const QString d = QString::number(n);
        EXPECT_EQ(s.TopCatName[n], u"Cat "_s + d);
        EXPECT_EQ(s.TopCatNum[n], 200 + n);
        EXPECT_EQ(s.TopProdName[n], u"Prod "_s + d);
        EXPECT_EQ(s.TopProdTPC[n], u"TPC"_s + d);
        EXPECT_EQ(s.NewSuppName[n], u"Supp "_s + d);
        EXPECT_EQ(s.NewSuppID[n], 300 + n);
        EXPECT_EQ(s.TradeshowName[n], u"Show "_s + d);
        EXPECT_EQ(s.TradeshowRecID[n], 400 + n);
    }
    EXPECT_EQ(
        s.PrefGroupLabel,
        (std::array<QString, 5> { u"Gold"_s, u"Silver"_s, u"Bronze"_s, u"Tin"_s, u"Lead"_s }));
    EXPECT_EQ(s.CurrencySymbol, u"\u20ac"_s);
    EXPECT_DOUBLE_EQ(s.CurrencyFactor, 1.25);
    EXPECT_EQ(s.ServerFeatures, 0x910);
    EXPECT_FALSE(s.SavePassword);
    EXPECT_TRUE(s.PrefGroupSort);
    // 0x910 lacks bit 0x400, so this setting keeps the value it had before the reply.
    EXPECT_FALSE(s.ShowCoName);
    EXPECT_TRUE(s.RequestsAllowed);
    EXPECT_TRUE(s.StayAlive);
    EXPECT_EQ(s.StayAliveMins, 4);

    // The alert is the caller's to show; applying it marks nothing.
    EXPECT_EQ(session.alertText, u"Servers down at 9"_s);
    EXPECT_EQ(session.alertLink, u"http://alert.example"_s);
    EXPECT_TRUE(session.alertOnceADay);
    // The stored alert text is the record of what was already shown. If apply wrote it, the later
    // once-a-day check would take the new alert for an old one.
    EXPECT_TRUE(s.LoginAlertTxt.isEmpty());
}

TEST(SessionStartTest, ShortReplyFillsOnlyWhatItCarries)
{
    userrec s;
    // The presets differ from what an empty or zero field would leave behind, so a decoder that
    // writes defaults for fields that did not arrive is caught.
    s.Email = u"old@example.com"_s;
    s.ServerFeatures = 0x400;
    s.CurrencyFactor = 2;
    s.RequestsAllowed = true;
    s.NewsText[9] = u"old news"_s;

    // Fields 0 to 3, the last without its tab.
    const SessionStart session = applyReply(s, "3\t\tNew Co\tBob");
    // Four of the 91 fields are enough for the session to count as started.
    ASSERT_TRUE(session.started);
    EXPECT_EQ(s.Subtype, 3);
    EXPECT_EQ(s.CompanyName, u"New Co"_s);
    EXPECT_EQ(s.Contact, u"Bob"_s);
    EXPECT_EQ(s.Email, u"old@example.com"_s);
    EXPECT_EQ(s.NewsText[9], u"old news"_s);
    EXPECT_EQ(s.ServerFeatures, 0x400);
    EXPECT_TRUE(s.RequestsAllowed);
    EXPECT_DOUBLE_EQ(s.CurrencyFactor, 2);
    EXPECT_TRUE(session.alertText.isEmpty());

    // Fields 0 to 89, each ended by its tab: the feature bits stay as they were.
    QByteArrayList upTo89 = fullReply().mid(0, 90);
    // The tab after field 89 leaves an empty rest. It must not be taken for a field 90 with value
    // 0, which would clear the bits and the right to send requests.
    applyReply(s, QByteArray(upTo89.join('\t') + '\t'));
    EXPECT_EQ(s.Subtype, 7);
    EXPECT_EQ(s.ServerFeatures, 0x400);
    EXPECT_TRUE(s.RequestsAllowed);
    // A feature field of 0 takes the right to send requests away.
    applyReply(s, QByteArray(upTo89.join('\t') + "\t0\t"));
    // A zero that was sent is stored, unlike a field that did not arrive, which left 0x400 in
    // place above.
    EXPECT_EQ(s.ServerFeatures, 0);
    EXPECT_FALSE(s.RequestsAllowed);
}

TEST(SessionStartTest, OverlongTextsAreCutToWhatTheirFieldHolds)
{
    // Every text field a megabyte long: each keeps only the start the field can hold.
    const QByteArray huge(1024 * 1024, 'a');
    QByteArrayList f = fullReply();
    // One index stands for each kind of text. In the repeated lists only the first entry is long,
    // so that the second can show whether the decoder still finds its place.
    for (int n : { 2, 7, 8, 10, 12, 22, 23, 24, 43, 44, 47, 57, 62, 67, 77, 88 })
        f[n] = huge;
    // The limit applies to each label after the split at the tilde. Cutting the whole field to 64
    // first would lose the "b" behind the long label.
    f[87] = huge + "~b";
    userrec s;
    const SessionStart session = applyReply(s, f.join('\t'));
    ASSERT_TRUE(session.started);

    const struct
    {
        const char *name;
        QString value;
        qsizetype limit;
    } cases[] = {
        { "company", s.CompanyName, 255 },      { "state", s.MailState, 64 },
        { "zip", s.MailZip, 16 },               { "phone", s.Phone, 64 },
        { "e-mail", s.Email, 255 },             { "logo link", s.MMDistLogoLink, 2048 },
        { "news text", s.NewsText[0], 4096 },   { "news link", s.NewsLink[0], 2048 },
        { "alert", session.alertText, 8192 },   { "alert link", session.alertLink, 2048 },
        { "top category", s.TopCatName[0], 255 }, { "top product", s.TopProdName[0], 255 },
        { "product id", s.TopProdTPC[0], 64 },  { "new supplier", s.NewSuppName[0], 255 },
        { "trade show", s.TradeshowName[0], 255 }, { "group label", s.PrefGroupLabel[0], 64 },
        { "currency", s.CurrencySymbol, 16 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text has exactly the limit's length, so cutting too early fails as well as
        // cutting too late.
        EXPECT_EQ(c.value, QString(c.limit, u'a'));
    }
    // The fields around a long one are read as before.
    EXPECT_EQ(s.Contact, u"Ann Contact"_s);
    EXPECT_EQ(s.PrefGroupLabel[1], u"b"_s);
    EXPECT_EQ(s.TopCatName[1], u"Cat 1"_s);
}

TEST(SessionStartTest, EmptyReplyAppliesNothing)
{
    userrec s;
    // Values other than zero, so that a reply wrongly applied as all empty fields would show.
    s.Subtype = 9;
    s.StayAliveMins = 10;
    const SessionStart session = applyReply(s, "");
    EXPECT_FALSE(session.started);
    EXPECT_EQ(s.Subtype, 9);
    EXPECT_EQ(s.StayAliveMins, 10);
}

// Three bits push their setting in one direction and leave it alone when absent: 0x10 clears
// SavePassword, 0x100 sets PrefGroupSort, 0x400 sets ShowCoName. RequestsAllowed differs: it
// follows 0x800 both ways, so features of 0 turn it off even if it was on.
TEST(SessionStartTest, FeatureBitsOnlyTurnTheirSettingOneWay)
{
    struct Case
    {
        int features;
        bool before; // SavePassword, PrefGroupSort, ShowCoName and RequestsAllowed alike
        bool savePassword, prefGroupSort, showCoName, requestsAllowed;
    };
    const Case cases[] = {
        { 0, true, true, true, true, false },        { 0, false, false, false, false, false },
        { 0x10, true, false, true, true, false },    { 0x100, false, false, true, false, false },
        { 0x400, false, false, false, true, false }, { 0x800, false, false, false, false, true },
        { 0x800, true, true, true, true, true },     { 0xFFFF, false, false, true, true, true },
        { 0xFFFF, true, false, true, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.features << " from " << c.before);
        userrec s;
        // A one-way bit shows its effect only from the opposite start. With 0x100 and a start of
        // false, PrefGroupSort becomes true while the other three stay or become false.
        s.SavePassword = s.PrefGroupSort = s.ShowCoName = s.RequestsAllowed = c.before;
        // Called directly, so these cases depend on the bit rules alone and not on the decoding of
        // field 90.
        ApplyServerFeatures(s, c.features);
        EXPECT_EQ(s.SavePassword, c.savePassword);
        EXPECT_EQ(s.PrefGroupSort, c.prefGroupSort);
        EXPECT_EQ(s.ShowCoName, c.showCoName);
        EXPECT_EQ(s.RequestsAllowed, c.requestsAllowed);
    }
}

TEST(SessionStartTest, ForcedKeepAliveCapsTheInterval)
{
    struct Case
    {
        bool force;
        bool stayAlive;
        int mins;
        bool expectStayAlive;
        int expectMins;
    };
    // When forced, keep-alive is switched on and the interval becomes the smaller of its value and
    // 4: 10 becomes 4, while 3 and 4 stay. Without force both settings are left as the user had
    // them, even 10 minutes.
    const Case cases[] = {
        { true, false, 10, true, 4 },    { true, false, 3, true, 3 },   { true, true, 4, true, 4 },
        { false, false, 10, false, 10 }, { false, true, 10, true, 10 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.force << " " << c.stayAlive << " " << c.mins);
        QByteArrayList f = fullReply();
        f[46] = c.force ? "1" : "0";
        userrec s;
        s.StayAlive = c.stayAlive;
        s.StayAliveMins = c.mins;
        applyReply(s, f.join('\t'));
        EXPECT_EQ(s.StayAlive, c.expectStayAlive);
        EXPECT_EQ(s.StayAliveMins, c.expectMins);
    }
}

TEST(SessionStartTest, RequestCarriesKeepAliveCurrencyAndStatus)
{
    userrec s;
    s.StayAliveAuto = true;
    s.StayAlive = false;
    s.StayAliveMins = 7;
    s.CurrencyCode = u"EUR"_s;
    // The order is automatic keep-alive, keep-alive, minutes, currency code and status, each ended
    // by a tab. The two flags hold opposite values in both requests, so swapping them would fail.
    EXPECT_EQ(EncodeSessionStartRequest(SessionStart::request(s, 1)),
              WireFrame::textPayload("1\t0\t7\tEUR\t1\t"));
    s.StayAliveAuto = false;
    s.StayAlive = true;
    // An empty code still takes its place between two tabs; otherwise the status would move into
    // the currency's position.
    s.CurrencyCode.clear();
    EXPECT_EQ(EncodeSessionStartRequest(SessionStart::request(s, 0)),
              WireFrame::textPayload("0\t1\t7\t\t0\t"));
}

TEST(LoginAlertDueTest, DueOncePerDayUnlessTheTextChanges)
{
    struct Case
    {
        const char *name;
        QDate shownOn;
        const char *shownText;
        const char *text;
        bool due;
    };
    // The alert is due when it was last shown before today or when its text differs from the
    // stored one. "Alert" shown today is not due, but "New alert" is, on the same day.
    const Case cases[] = {
        { "same text yesterday", kToday.addDays(-1), "Alert", "Alert", true },
        { "same text today", kToday, "Alert", "Alert", false },
        { "changed text today", kToday, "Alert", "New alert", true },
        { "never shown", QDate(), "", "Alert", true },
        // A date ahead of today (a clock set back) does not make it due.
        { "same text tomorrow", kToday.addDays(1), "Alert", "Alert", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        userrec s;
        s.LoginAlertShownOn = c.shownOn;
        s.LoginAlertTxt = QString::fromLatin1(c.shownText);
        EXPECT_EQ(LoginAlertDue(s, QString::fromLatin1(c.text), kToday), c.due);
    }
}

TEST(LoginAlertDueTest, TakingTheAlertMarksItShownToday)
{
    SessionStart session;
    session.alertText = u"Alert"_s;
    session.alertOnceADay = true;
    userrec s;
    s.LoginAlertShownOn = kToday.addDays(-1);
    // The same text as the session's, so in the first call only yesterday's date can make the
    // alert due.
    s.LoginAlertTxt = u"Alert"_s;

    // Taking the alert both answers whether to show it and stores today's date and the text. The
    // second call finds that mark and returns false.
    EXPECT_TRUE(session.takeLoginAlert(s, kToday));
    EXPECT_EQ(s.LoginAlertShownOn, kToday);
    EXPECT_EQ(s.LoginAlertTxt, u"Alert"_s);
    EXPECT_FALSE(session.takeLoginAlert(s, kToday)) << "a second session the same day";

    // Without once-a-day it shows at every session start.
    session.alertOnceADay = false;
    EXPECT_TRUE(session.takeLoginAlert(s, kToday));

    // No text, no alert, nothing marked.
    userrec fresh;
    // A default SessionStart has no alert text. An invalid date afterwards proves that the refusal
    // came before the marking.
    EXPECT_FALSE(SessionStart().takeLoginAlert(fresh, kToday));
    EXPECT_FALSE(fresh.LoginAlertShownOn.isValid());
}

} // namespace
