// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "localdirserver.h"

#include "dirserver/app/areas.h"
#include "dirserver/app/samplegenerator.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/win1252codec.h"

#include <gtest/gtest.h>

namespace {

// Checks the session-start reply field by field, then the account information and web links, for
// several sample accounts. The server fills itself from this seed, and the fixture fills its own
// store from the same one, so expected values are read from that store instead of being written
// out. Both sides must use the same seed, or names, ids and texts will not match. Replies are
// split at tabs, so the tests depend on exact field positions.
constexpr quint32 kSeed = 7;

// Store texts are Unicode while reply fields are Windows-1252 bytes, so expected texts must be
// converted before comparing.
QByteArray wire(const QString &text)
{
    return Win1252Codec::fromUnicode(text);
}

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

// The server runs on the sample data of kSeed; the test makes the same data in memory to
// know what each field must hold.
class DirServerSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        QString error;
        ASSERT_TRUE(store.open(QString(), dirServerSchemas(), &error)) << qPrintable(error);
        ASSERT_TRUE(SampleGenerator(kSeed, 1).populate(store, dirServerAreas()));
    }

    // The session-start reply of loginId, split into its fields.
    QByteArrayList sessionStart(const char *loginId, const QByteArray &request)
    {
        // The connection lives only for this call, so the currency loop can log in as demo several
        // times in a row.
        RawClient client(server.port());
        EXPECT_TRUE(client.login(loginId, "demo123").startsWith("OK\t"));
        return client.requestText(Command::StartSession, request).split('\t');
    }

    AccountRecord account(const char *loginId) const
    {
        // An unknown login gives a default record, so a wrong name shows up as failed comparisons
        // instead of a read from an empty optional.
        return store.accountByLogin(QString::fromLatin1(loginId)).value_or(AccountRecord());
    }

    LocalDirServer server { { .seed = kSeed } };
    DirStore store;
};

} // namespace

TEST_F(DirServerSession, StartReplyHoldsTheAccountAndCatalogInTheirFields)
{
    const QByteArrayList f = sessionStart("demo9", "1\t1\t4\t\t0\t");
    // Must be an ASSERT: the indexes below run up to 90 and would go past the end of a shorter
    // reply.
    ASSERT_EQ(f.size(), 91);
    const AccountRecord a = account("demo9");

    EXPECT_EQ(f[0], "9");
    EXPECT_EQ(f[1], "10009");
    // The order here is the order on the wire, filling fields 2 to 12.
    const QString texts[]
        = { a.companyName, a.contact,     a.title, a.mailAddress, a.mailCity, a.mailState,
            a.mailZip,     a.mailCountry, a.phone, a.fax,         a.email };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(f[2 + i], wire(texts[i])) << "field " << 2 + i;
    const QList<AdSlot> ads = store.ads();
    ASSERT_EQ(ads.size(), 4);
    for (int slot = 0; slot < 4; ++slot) {
        // Id and link flag alternate, so the four slots take fields 13 to 20.
        EXPECT_EQ(f[13 + 2 * slot], number(ads[slot].adId));
        EXPECT_EQ(f[14 + 2 * slot], ads[slot].hasLink ? "1" : "0");
    }
    EXPECT_EQ(f[21], number(a.distLogoId));
    EXPECT_EQ(f[22], wire(a.distLogoLink));
    const QList<NewsItem> news = store.news();
    ASSERT_EQ(news.size(), 10);
    for (int n = 0; n < 10; ++n) {
        // Text and link alternate over ten items, fields 23 to 42.
        EXPECT_EQ(f[23 + 2 * n], wire(news[n].text));
        EXPECT_EQ(f[24 + 2 * n], wire(news[n].link));
    }
    EXPECT_EQ(f[43], "");
    EXPECT_EQ(f[44], "");
    EXPECT_EQ(f[45], "0");
    EXPECT_EQ(f[46], "1") << "demo9 has the keep-alive forced";

    // A list's five names come first and its five refs after them: the top categories have names
    // in 47 to 51 and refs in 52 to 56, and the next list starts at 57.
    struct List
    {
        HomeList list;
        int nameField;
        int refField;
    };
    for (const List &l :
         { List { HomeList::TopCategories, 47, 52 }, List { HomeList::TopProducts, 57, 62 },
           List { HomeList::NewSuppliers, 67, 72 }, List { HomeList::TradeShows, 77, 82 } }) {
        const QList<HomeListItem> items = store.homeList(l.list);
        ASSERT_EQ(items.size(), 5);
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(f[l.nameField + n], wire(items[n].name)) << "field " << l.nameField + n;
            EXPECT_EQ(f[l.refField + n], wire(items[n].ref)) << "field " << l.refField + n;
        }
    }
    ASSERT_EQ(a.prefGroupLabels.size(), 5);
    // The five labels share one field, joined by tildes.
    EXPECT_EQ(f[87], wire(a.prefGroupLabels.join(u'~')));
    // The request left its currency field empty, so these are the account's own symbol and factor.
    EXPECT_EQ(f[88], "C$");
    EXPECT_EQ(f[89], "1.3650");
    EXPECT_EQ(f[90], number(0x100 | 0x800));
}

TEST_F(DirServerSession, AccountRightsAndRequestShapeTheReply)
{
    // Limited accounts get no advertisements; their feature bits forbid saving the password
    // and show company names.
    const QByteArrayList limited = sessionStart("demo7", "1\t1\t4\tUSD\t0\t");
    ASSERT_EQ(limited.size(), 91);
    // Covers the ids and the link flags of all four slots.
    for (int field = 13; field <= 20; ++field)
        EXPECT_EQ(limited[field], "0") << "field " << field;
    EXPECT_EQ(limited[90], number(0x10 | 0x400));

    // The keep-alive is forced only where the client lets the server switch it on.
    EXPECT_EQ(sessionStart("demo9", "0\t1\t4\t\t0\t").value(46), "0");

    // The alert account carries its alert, once a day.
    const QByteArrayList alert = sessionStart("demoalert", "1\t1\t4\t\t0\t");
    const AccountRecord a = account("demoalert");
    // With an empty alert the comparisons below would also pass for a reply that carries none.
    ASSERT_FALSE(a.alertText.isEmpty());
    EXPECT_EQ(alert.value(43), wire(a.alertText));
    EXPECT_EQ(alert.value(44), wire(a.alertLink));
    EXPECT_EQ(alert.value(45), "1");

    // The currency the client asks for, or the account's own when the code is unknown.
    struct Currency
    {
        const char *code;
        QByteArray symbol;
        QByteArray factor;
    };
    // The symbols are single Windows-1252 bytes: 0x80 is the euro sign and 0xa3 the pound sign.
    // The lower-case code shows that case is ignored.
    for (const Currency &c :
         { Currency { "EUR", "\x80", "0.9210" }, Currency { "gbp", "\xa3", "0.7890" },
           Currency { "XYZ", "$", "1.0000" }, Currency { "", "$", "1.0000" } }) {
        SCOPED_TRACE(c.code);
        const QByteArrayList f = sessionStart("demo", QByteArray("1\t1\t4\t") + c.code + "\t0\t");
        EXPECT_EQ(f.value(88), c.symbol);
        EXPECT_EQ(f.value(89), c.factor);
    }
}

TEST_F(DirServerSession, AccountInformationAndWebLinks)
{
    RawClient client(server.port());
    ASSERT_EQ(client.login("demoalert", "demo123"), "OK\t10003");
    const AccountRecord a = account("demoalert");
    const QByteArrayList info = client.requestText(Command::AccountInfo, {}).split('\t');
    // The reply has exactly these ten fields, with no tab after the last; city, state and zip are
    // joined into one, as "City, State Zip".
    const QByteArrayList expected = {
        wire(a.companyName),
        wire(a.contact),
        wire(a.mailAddress),
        wire(a.mailCity + ", " + a.mailState + " " + a.mailZip),
        wire(a.phone),
        wire(a.fax),
        wire(a.email),
        "Distributor Standard",
        "0",
        "10001", // a second login of demo's company
    };
    EXPECT_EQ(info, expected);

    EXPECT_EQ(client.requestText(Command::WebLinkBase, "1\t"), "https://store.example.com/10003");
    EXPECT_EQ(client.requestText(Command::WebLinkBase, "0\t"), "")
        << "demoalert has no presentation site";
    // A kind other than 0 or 1 gets an empty answer.
    EXPECT_EQ(client.requestText(Command::WebLinkBase, "2\t"), "");

    // A limited account gets no link of either kind, though the same request for kind 1 gave
    // demoalert its store address.
    RawClient limited(server.port());
    ASSERT_EQ(limited.login("demo7", "demo123"), "OK\t10007");
    EXPECT_EQ(limited.requestText(Command::WebLinkBase, "1\t"), "");
    EXPECT_EQ(limited.requestText(Command::WebLinkBase, "0\t"), "");
}
