// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientdbutils.h"
#include "client/records/frmaddrbookimport.h"

#include "common/protocol/clientrecordscodec.h"
#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"
#include "tests/client/support/loggedinpeer.h"

#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ClientDbUtils, NameSplitForFileAs)
{
    const struct
    {
        const char *name;
        const char *withoutLast;
        const char *last;
    } cases[] = {
        { "John Q Smith", "John Q", "Smith" },
        { "  Ann Lee  ", "Ann", "Lee" },
        { "Cher", "Cher", "" },
        { "", "", "" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NameWithoutLastWord(QString::fromLatin1(c.name)), QLatin1String(c.withoutLast)) << c.name;
        EXPECT_EQ(LastWordOfName(QString::fromLatin1(c.name)), QLatin1String(c.last)) << c.name;
    }
}

TEST(ClientDbUtils, DescribePriceAdjust)
{
    const struct
    {
        int type;
        const char *percent;
        const char *fixed;
        const char *text;
    } cases[] = {
        { 0, "", "", "Catalog prices" },
        { 7, "5", "1", "Catalog prices" },
        { 1, "10", "", "Catalog prices less 10%" },
        { 2, "10", "0", "Catalog prices plus 10%" },
        { 2, "10", "2.50", "Catalog prices plus 10% and $2.50" },
        { 2, "0", "2.50", "Catalog prices plus $2.50" },
        { 2, "0", "0", "Catalog prices plus " },
        { 3, "15", "1", "Net prices plus 15% and $1" },
        { 4, "40", "", "Net prices plus 40% of catalog profit" },
        { 5, "30", "0", "Net prices with 30% gross profit margin" },
        { 5, "30", "5", "Net prices with 30% gross profit margin plus $5" },
        { 6, "0", "", "Net prices marked up according to price code" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescribePriceAdjust(c.type, QLatin1String(c.percent), QLatin1String(c.fixed)),
                  QLatin1String(c.text))
            << c.type << ' ' << c.percent << ' ' << c.fixed;
}

TEST(ClientDbUtils, CardLinesFollowTheSort)
{
    ClientListRow row { 7, "Lee, Ann", "Ann Lee", "Acme", "1 Main St", "Suite 2", "Boston", "MA",
                        "02101", "555-1", "555-2", "", "555-4", "ann@x.example" };
    const QStringList common { "1 Main St", "Suite 2", "Boston, MA 02101", "Bus:=555-1",
                               "Mobile:=555-2", "Bus Fax:=555-4", "E-mail:=ann@x.example" };
    EXPECT_EQ(MakeClientCard(row, 0),
              (ClientCard { "Lee, Ann", 7, QStringList { "Company:=Acme" } + common }));
    EXPECT_EQ(MakeClientCard(row, 1),
              (ClientCard { "Acme", 7, QStringList { "Name:=Ann Lee" } + common }));

    // No city: no place line, whatever state and zip say; a city alone keeps its blank.
    row.city.clear();
    EXPECT_FALSE(MakeClientCard(row, 0).lines.contains(QStringLiteral("Boston, MA 02101")));
    EXPECT_EQ(MakeClientCard(row, 0).lines.at(3), QStringLiteral("Bus:=555-1"));
    row.city = "Boston";
    row.state.clear();
    row.zip.clear();
    EXPECT_EQ(MakeClientCard(row, 0).lines.at(3), QStringLiteral("Boston "));
}

class ClientSaveTest : public LoggedInPeerTest
{
protected:
    // A contact of an import as its values: every field "v", filed as fileAs.
    static QList<QByteArray> contact(const QByteArray &fileAs)
    {
        QList<QByteArray> values(ClientField::ImportValueCount, "v");
        values[0] = fileAs;
        return values;
    }
    // The peer expects the save of values as client id and answers it with result.
    void expectSave(qint32 id, const QList<QByteArray> &values, ClientSaveResult result)
    {
        peer.expectRequest(Command::ClientSave, EncodeClientSave(id, values))
            .sendReply(QByteArray(1, char(result)));
    }
    // Connects to the peer and makes an import's saver, over a File As index of its own.
    const ContactSaver &connectedSaver()
    {
        connectToPeer();
        m_filed.emplace(cm);
        m_saver.emplace(AddressBookSaver(cm, *m_filed));
        return *m_saver;
    }

private:
    std::optional<ClientFileAsIndex> m_filed;
    std::optional<ContactSaver> m_saver;
};

// A refused save tells the user why when the server says: a full address book, a record too
// long; any other refusal keeps the plain warning. Nothing is shown for a save kept.
TEST_F(ClientSaveTest, ARefusalThatSaysWhyIsToldTheUser)
{
    const struct
    {
        ClientSaveResult reply;
        bool saved;
        const char *box;
        const char *hint;
    } cases[] = {
        { ClientSaveResult::Saved, true, nullptr, nullptr },
        { ClientSaveResult::Refused, false, "warning|Could not save", "could not be saved" },
        { ClientSaveResult::BookFull, false, "warning|Address book full",
          "Delete clients you no longer need" },
        { ClientSaveResult::RecordTooLong, false, "warning|Client too long",
          "Shorten the memo" },
    };
    const QList<QByteArray> values(ClientField::SaveValueCount, "v");
    for (const auto &c : cases)
        expectSave(0, values, c.reply);
    connectToPeer();
    for (const auto &c : cases) {
        prompts.shown.clear();
        EXPECT_EQ(SaveClient(cm, 0, values), c.saved) << int(c.reply);
        if (!c.box) {
            EXPECT_TRUE(boxes().isEmpty()) << int(c.reply);
            continue;
        }
        ASSERT_EQ(boxes(), QStringList { QString::fromLatin1(c.box) }) << int(c.reply);
        EXPECT_TRUE(prompts.shown.constLast().text.contains(QLatin1String(c.hint)))
            << qPrintable(prompts.shown.constLast().text);
    }
    expectPeerDone();
}

// An import into a full book says so once: later new contacts are not sent (each would be
// refused with the same box), while contacts that overwrite a filed client still are.
TEST_F(ClientSaveTest, AnImportIntoAFullBookIsToldOnce)
{
    const QList<QByteArray> values(ClientField::ImportValueCount, "v");
    expectSave(0, values, ClientSaveResult::BookFull);
    expectSave(7, values, ClientSaveResult::Saved);
    const ContactSaver &saver = connectedSaver();
    EXPECT_FALSE(saver.save(0, values, 0));
    EXPECT_FALSE(saver.save(0, values, 0));
    EXPECT_TRUE(saver.save(7, values, 0));
    EXPECT_FALSE(saver.save(0, values, 0));
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|Address book full") });
    expectPeerDone();
}

// A save the server refuses (an overwrite of a client another account shares) is named when the
// run ends, not told as a box that names no one.
TEST_F(ClientSaveTest, AnImportNamesTheContactsTheServerRefused)
{
    const QList<QByteArray> values = contact("Nash, Olivia");
    expectSave(7, values, ClientSaveResult::Refused);
    const ContactSaver &saver = connectedSaver();
    EXPECT_FALSE(saver.save(7, values, 0));
    EXPECT_TRUE(boxes().isEmpty()) << "nothing until the run ends";
    saver.finished({}, {});
    ASSERT_EQ(boxes(), QStringList { QStringLiteral("warning|Client not saved") });
    EXPECT_TRUE(prompts.shown.constLast().text.startsWith(
        u"The contact \"Nash, Olivia\" was not imported"))
        << qPrintable(prompts.shown.constLast().text);
    expectPeerDone();
}

// Contacts too long for a record are named together when the run ends, the list cut after
// ten with how many more; a run that refused none says nothing.
TEST_F(ClientSaveTest, AnImportNamesItsContactsTooLongOnceAtItsEnd)
{
    QList<QList<QByteArray>> contacts;
    for (int n = 1; n <= 12; ++n) {
        contacts << contact("Contact " + QByteArray::number(n));
        expectSave(0, contacts.constLast(), ClientSaveResult::RecordTooLong);
    }
    const ContactSaver &saver = connectedSaver();
    for (const QList<QByteArray> &values : contacts)
        EXPECT_FALSE(saver.save(0, values, 0));
    EXPECT_TRUE(boxes().isEmpty()) << "nothing until the run ends";
    saver.finished({}, {});
    ASSERT_EQ(boxes(), QStringList { QStringLiteral("warning|Clients too long") });
    const QString text = prompts.shown.constLast().text;
    EXPECT_TRUE(text.startsWith(u"12 contacts were not imported")) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"Contact 10\nand 2 more")) << qPrintable(text);
    EXPECT_FALSE(text.contains(u"Contact 11")) << qPrintable(text);
    saver.finished({}, {});
    EXPECT_EQ(boxes().size(), 1) << "told once";
    expectPeerDone();
}

// The contacts saved with details cut are named in one box when the run ends, after the box of
// those too long, and those saved with letters changed to what the book holds in one box after
// it: each as the file spells it and, where its File As changed, as stored. Each list is cut
// after ten with how many more; a run that cut or changed none says nothing.
TEST_F(ClientSaveTest, AnImportNamesItsContactsCutOrChangedOnceAtItsEnd)
{
    const QList<QByteArray> tooLong = contact("Long, Amy");
    expectSave(0, tooLong, ClientSaveResult::RecordTooLong);
    const ContactSaver &saver = connectedSaver();
    EXPECT_FALSE(saver.save(0, tooLong, 0));

    QList<QByteArray> twelveCut;
    QList<ContactSaver::Changed> twelveChanged;
    for (int n = 1; n <= 12; ++n) {
        twelveCut << "Cut " + QByteArray::number(n);
        twelveChanged << ContactSaver::Changed { u"Dvo\u0159\u00e1k %1"_s.arg(n),
                                                 "Dvor\xE1k " + QByteArray::number(n) };
    }
    const struct
    {
        const char *what;
        QList<QByteArray> cut;
        QList<ContactSaver::Changed> changed;
        QStringList boxes;
        QString begins; // the text of the last box
        QString holds;
    } cases[] = {
        { "one cut, after one too long",
          { "Lee, Ann" },
          {},
          { u"warning|Client too long"_s, u"warning|Client shortened"_s },
          u"The contact \"Lee, Ann\" was imported with details cut short"_s,
          {} },
        { "none", {}, {}, {}, {}, {} },
        { "twelve cut",
          twelveCut,
          {},
          { u"warning|Clients shortened"_s },
          u"12 contacts were imported with details cut short"_s,
          u"\n\nCut 1\nCut 2\nCut 3\nCut 4\nCut 5\nCut 6\nCut 7\nCut 8\nCut 9\n"
          u"Cut 10\nand 2 more"_s },
        { "a name longer than a box line",
          { QByteArray(200, 'x') },
          {},
          { u"warning|Client shortened"_s },
          u"The contact \""_s + QString(59, u'x') + u"\u2026\""_s,
          {} },
        { "a name changed",
          {},
          { { u"Dvo\u0159\u00e1k, Anton\u00edn"_s, "Dvor\xE1k, Anton\xEDn" } },
          { u"warning|Client changed"_s },
          u"The contact \"Dvo\u0159\u00e1k, Anton\u00edn\" (stored as \"Dvor\u00e1k, "
          u"Anton\u00edn\") was imported with some letters changed"_s,
          u"stored without the mark, and any other character as \"?\""_s },
        { "a memo only changed, after the same contact cut",
          { "Nowak, Jan" },
          { { u"Nowak, Jan"_s, "Nowak, Jan" } },
          { u"warning|Client shortened"_s, u"warning|Client changed"_s },
          u"The contact \"Nowak, Jan\" was imported with some letters changed"_s,
          {} },
        { "one stored over a client, one skipped",
          {},
          { { u"\u4e2d\u6587, \u674e"_s, "??, ?", ContactSaver::Changed::Outcome::Overwrote },
            { u"\u4e2d\u6587, \u5f20"_s, "??, ?", ContactSaver::Changed::Outcome::Skipped } },
          { u"warning|Client changed"_s, u"warning|Client not imported"_s },
          u"The contact \"\u4e2d\u6587, \u5f20\" (as \"??, ?\") was not imported, as you chose"_s,
          {} },
        { "twelve changed",
          {},
          twelveChanged,
          { u"warning|Clients changed"_s },
          u"12 contacts were imported with some letters changed"_s,
          u"(stored as \"Dvor\u00e1k 9\")\n\"Dvo\u0159\u00e1k 10\" (stored as "
          u"\"Dvor\u00e1k 10\")\nand 2 more"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        saver.finished(c.cut, c.changed);
        ASSERT_EQ(boxes(), c.boxes);
        if (c.boxes.isEmpty())
            continue;
        const QString text = prompts.shown.constLast().text;
        EXPECT_TRUE(text.startsWith(c.begins)) << qPrintable(text);
        EXPECT_TRUE(text.contains(c.holds)) << qPrintable(text);
    }
    expectPeerDone();
}

// After a new client's save lost its reply, the client it filed is one filed under its File As
// since (a tab in it blanked, as the save carried it) that holds exactly what the save carried,
// and, after an import's save, nothing in the fields it did not carry. Another client that
// differs in any one field, if only in a letter's case, is someone else's and never taken.
TEST_F(ClientSaveTest, TheClientALostSaveFiledHoldsExactlyWhatItCarried)
{
    namespace F = ClientField;
    QList<QByteArray> carried(F::SaveValueCount);
    for (int i = 0; i < carried.size(); ++i)
        carried[i] = "value " + QByteArray::number(i);
    carried[F::ValueIndex(F::FileAs)] = "Lee, Ann";
    QList<QByteArray> imported = carried.mid(0, F::ImportValueCount);
    QList<QByteArray> filedByImport = imported;
    filedByImport.resize(F::SaveValueCount);
    QList<QByteArray> tabbed = carried;
    tabbed[F::ValueIndex(F::FileAs)] = "Lee,\tAnn";
    struct Case
    {
        QString what;
        QList<QByteArray> sent;
        QList<QByteArray> stored; // the one client filed under the name since
        int found;
    };
    QList<Case> cases {
        { u"the very values"_s, carried, carried, 5 },
        { u"a File As holding a tab"_s, tabbed, carried, 5 },
        { u"an import's save"_s, imported, filedByImport, 5 },
        { u"an import's save, a tax rate"_s, imported, carried, 0 },
    };
    for (int i = 0; i < F::SaveValueCount; ++i) {
        QList<QByteArray> other = carried;
        other[i] = other[i].toUpper();
        cases.append({ u"field %1 in capitals"_s.arg(F::FirstSaved + i), carried, other, 0 });
    }
    for (const Case &c : cases) {
        const QByteArray fileAs = c.stored[F::ValueIndex(F::FileAs)];
        ClientListRow since { 5, fileAs }, before { 3, "LEE, ANN" }, other { 4, "Lee, Anna" };
        peer.expectRequest(Command::ClientList, EncodeClientListRequest({ {}, 0, false }))
            .sendReply(EncodeClientListReply({ before, since, other }))
            .expectRequest(Command::ClientLoad, EncodeRecordId(5))
            .sendReply(EncodeClientRecord(5, "demo", c.stored));
    }
    connectToPeer();
    for (const Case &c : cases)
        EXPECT_EQ(FindOwnClientSavedAs(cm, c.sent, { 3 }), c.found) << qPrintable(c.what);
    EXPECT_TRUE(boxes().isEmpty());
    expectPeerDone();
}

} // namespace
