// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The client address book against the stand-in: demo's own clients and those demoalert
// shares, the list and picker window, the editor, and the publisher's Find Client.
#include "tests/e2e/clientserverfixture.h"

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationgrid.h"
#include "client/presentations/publisher/document/presaddressblock.h"
#include "client/records/clientcardview.h"
#include "client/records/clientdbutils.h"
#include "client/records/frmclientedit.h"
#include "client/records/frmclientlist.h"
#include "client/records/contactimport.h"
#include "client/records/frmaddrbookimport.h"
#include "client/records/recordsmodule.h"
#include "client/session/neighbourservices.h"

#include "common/protocol/clientrecord.h"
#include "tests/client/support/utf16bytes.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

class ClientAddressBook : public LoggedInFixture
{
protected:
    int idOf(const QString &fileAs)
    {
        const auto cards = ListClients(tcm, {}, 0, true);
        if (cards)
            for (const ClientCard &c : *cards)
                if (c.caption == fileAs)
                    return c.clientId;
        return 0;
    }
    QList<QByteArray> blankValues(const QByteArray &name, const QByteArray &fileAs)
    {
        QList<QByteArray> v(ClientField::SaveValueCount);
        v[ClientField::ValueIndex(ClientField::FileAs)] = fileAs;
        v[ClientField::ValueIndex(ClientField::Name)] = name;
        v[ClientField::ValueIndex(ClientField::Private)] = "0";
        return v;
    }
    // Imports every contact of a file read as source, the questions answered from the prompts'
    // queues; the number imported, or -1 when the file was not listed.
    int importAll(ContactSource source, const QString &text)
    {
        return importAll(tcm, source, text.toUtf8());
    }
    int importAll(ContactSource source, const QByteArray &bytes)
    {
        return importAll(tcm, source, bytes);
    }
    // The same through another program's connection.
    int importAll(TCM &cm, ContactSource source, const QString &text)
    {
        return importAll(cm, source, text.toUtf8());
    }
    int importAll(TCM &cm, ContactSource source, const QByteArray &bytes)
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("contacts"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        file.write(bytes);
        file.close();
        ClientFileAsIndex filed(cm);
        TfrmAddrBookImport dialog(AddressBookSaver(cm, filed), nullptr);
        dialog.setSource(source);
        if (!dialog.OpenContactFile(path))
            return -1;
        dialog.SelectAllBtnClick();
        dialog.StartBtnClick();
        return dialog.importedCount();
    }
    static QStringList captions(const ClientCardView &view)
    {
        QStringList all;
        for (const ClientCard &c : view.cards())
            all << c.caption;
        return all;
    }
};

TEST_F(ClientAddressBook, ListsFiltersSortsAndShares)
{
    const auto all = ListClients(tcm, {}, 0, true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 15);
    EXPECT_EQ(ListClients(tcm, {}, 0, false)->size(), 12);
    const auto smith = ListClients(tcm, QStringLiteral("Smith"), 1, true);
    ASSERT_TRUE(smith);
    ASSERT_EQ(smith->size(), 1);
    EXPECT_EQ(smith->first().caption, QStringLiteral("Smith & Sons Hardware"));
    EXPECT_TRUE(smith->first().lines.contains(QStringLiteral("Name:=Maria Diaz")));
}

// Duplicates are found by File As among every client, whatever a window shows: letter case
// ignored, shared clients included.
TEST_F(ClientAddressBook, FindClientIdByFileAsLooksAtTheWholeBook)
{
    EXPECT_EQ(FindClientIdByFileAs(tcm, "diaz, maria"), idOf(QStringLiteral("Diaz, Maria")));
    EXPECT_GT(FindClientIdByFileAs(tcm, "Nash, Olivia"), 0) << "demoalert's shared client";
    EXPECT_EQ(FindClientIdByFileAs(tcm, "Quinn, Sam"), 0) << "demoalert's private client";
    EXPECT_EQ(FindClientIdByFileAs(tcm, "Nobody, Here"), 0);
}

// An import against the book: a contact filed like one of demo's overwrites it, and a name
// twice in the file is one client, the second contact overwriting the first one just made.
TEST_F(ClientAddressBook, ImportFilesDuplicatesAgainstTheBookAndItsOwnNewClients)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contacts.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Fischer, Lena\",Lena Fischer,Buyer,Northside Realty,lena@new.example.com\r\n"
               "\"Quinn, Avery\",Avery Quinn,,Quinn Cafe,avery@old.example.com\r\n"
               "\"Quinn, Avery\",Avery Quinn,,Quinn Cafe,avery@new.example.com\r\n");
    file.close();
    const int fischer = idOf(QStringLiteral("Fischer, Lena"));
    ASSERT_GT(fischer, 0);

    ClientFileAsIndex filed(tcm);
    bool cancelled = true;
    TfrmAddrBookImport dialog(AddressBookSaver(tcm, filed), &cancelled);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(path));
    dialog.SelectAllBtnClick();
    prompts.replies.enqueue(FakePrompts::Reply::Yes); // overwrite
    prompts.questionAnswers.enqueue(true); // the same for all
    dialog.StartBtnClick();

    EXPECT_EQ(dialog.importedCount(), 3);
    EXPECT_EQ(idOf(QStringLiteral("Fischer, Lena")), fischer);
    const ClientRecord lena = LoadClient(tcm, fischer);
    EXPECT_EQ(lena.email(), QStringLiteral("lena@new.example.com"));
    EXPECT_EQ(lena.taxRate(), QStringLiteral("6.875"))
        << "the import's record ends before the tax rate, which the client keeps";
    const auto quinns = ListClients(tcm, QStringLiteral("Quinn, Avery"), 0, false);
    ASSERT_TRUE(quinns);
    ASSERT_EQ(quinns->size(), 1);
    EXPECT_EQ(LoadClient(tcm, quinns->first().clientId).email(),
              QStringLiteral("avery@new.example.com"));
}

// Contacts whose details pass a record's bound are each refused by the server; the import
// goes on with the others and names the refused ones in one box at its end.
TEST_F(ClientAddressBook, ImportNamesItsContactsTooLongInOneBox)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contacts.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray memo(kMaxClientRecordBytes + 1, 'm');
    const QStringList tooLong { QStringLiteral("Long, Amy"), QStringLiteral("Long, Ben"),
                                QStringLiteral("Long, Cy") };
    const QStringList fitting { QStringLiteral("Short, Dee"), QStringLiteral("Short, Eve") };
    // File As, name, 22 fields left empty, then the memo.
    for (const QString &fileAs : { tooLong[0], fitting[0], tooLong[1], tooLong[2], fitting[1] })
        file.write("\"" + fileAs.toLatin1() + "\",x" + QByteArray(23, ',')
                   + (fileAs.startsWith(u"Long") ? memo : QByteArray("short memo")) + "\r\n");
    file.close();

    ClientFileAsIndex filed(tcm);
    bool cancelled = true;
    TfrmAddrBookImport dialog(AddressBookSaver(tcm, filed), &cancelled);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(path));
    dialog.SelectAllBtnClick();
    dialog.StartBtnClick();

    ASSERT_EQ(boxes(), QStringList { QStringLiteral("warning|Clients too long") });
    const QString text = prompts.shown.constLast().text;
    EXPECT_TRUE(text.startsWith(u"3 contacts were not imported")) << qPrintable(text);
    for (const QString &name : tooLong) {
        EXPECT_TRUE(text.contains(name)) << qPrintable(name);
        EXPECT_EQ(idOf(name), 0) << qPrintable(name);
    }
    for (const QString &name : fitting)
        EXPECT_GT(idOf(name), 0) << qPrintable(name);
}

// UTF-8 files as phones and mail programs export them: what Windows-1252 lacks is stored as the
// letter without its marks, else as '?', what it carries as it is (letters written with separate
// marks too); the contacts so changed are named in one box at the end, as the file spells them
// and as stored, and a file with nothing to change says nothing.
TEST_F(ClientAddressBook, ImportStoresWhatTheBookHoldsAndNamesTheContactsChanged)
{
    struct Stored
    {
        QString fileAs, name, title, company, memo;
    };
    const struct
    {
        const char *what;
        ContactSource source;
        QString file;
        QList<Stored> stored;
        QStringList boxes;
        QStringList named; // in the box, one a line
        QStringList notNamed;
    } cases[] = {
        { "vCard",
          ContactSource::VCard,
          u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dvo\u0159\u00e1k;Anton\u00edn;;;\r\n"
          u"FN:Anton\u00edn Dvo\u0159\u00e1k\r\nTITLE:Skladatel\r\n"
          u"ORG:N\u00e1rodn\u00ed divadlo\r\n"
          u"NOTE:Zavolat po p\u00e1t\u00e9 \U0001F4DE\r\nEND:VCARD\r\n"
          u"BEGIN:VCARD\r\nVERSION:4.0\r\nN:\u4e2d\u6587;\u738b;;;\r\n"
          u"ORG:\u5317\u4eac\u516c\u53f8\r\n"
          u"END:VCARD\r\n"
          u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nu\u0301n\u0303ez;Jose\u0301;;;\r\n"
          u"ORG:Caf\u00e9 \u201eZo\u00eb\u201c \u20ac\r\nNOTE:\u0152uvre \u2013 fin\u2026\r\n"
          u"END:VCARD\r\n"_s,
          { { u"Dvor\u00e1k, Anton\u00edn"_s, u"Anton\u00edn Dvor\u00e1k"_s, u"Skladatel"_s,
              u"N\u00e1rodn\u00ed divadlo"_s, u"Zavolat po p\u00e1t\u00e9 ?"_s },
            { u"??, ?"_s, u"? ??"_s, {}, u"????"_s, {} },
            { u"N\u00fa\u00f1ez, Jos\u00e9"_s,
              u"Jos\u00e9 N\u00fa\u00f1ez"_s,
              {},
              u"Caf\u00e9 \u201eZo\u00eb\u201c \u20ac"_s,
              u"\u0152uvre \u2013 fin\u2026"_s } },
          { u"warning|Clients changed"_s },
          { u"\"Dvo\u0159\u00e1k, Anton\u00edn\" (stored as \"Dvor\u00e1k, Anton\u00edn\")"_s,
            u"\"\u4e2d\u6587, \u738b\" (stored as \"??, ?\")"_s },
          { u"N\u00fa\u00f1ez"_s } },
        { "client CSV",
          ContactSource::ClientCsv,
          u",\u0141ukasz Kowalski,W\u0142a\u015bciciel,\u0141\u00f3d\u017a Promo"
          u",lukasz@example.com,,,,,,,,,,,,,,,,,,,,"
          u"\"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 "
          u"ja\u017a\u0144\"\r\n"
          u",\u00c9mile Zola,\u00c9crivain,\u00c9ditions Charpentier\r\n"_s,
          { { u"Kowalski, Lukasz"_s, u"Lukasz Kowalski"_s, u"Wlasciciel"_s, u"L\u00f3dz Promo"_s,
              u"Zaz\u00f3lc gesla jazn"_s },
            { u"Zola, \u00c9mile"_s,
              u"\u00c9mile Zola"_s,
              u"\u00c9crivain"_s,
              u"\u00c9ditions Charpentier"_s,
              {} } },
          { u"warning|Client changed"_s },
          { u"The contact \"Kowalski, \u0141ukasz\" (stored as \"Kowalski, Lukasz\") was "
            u"imported with some letters changed"_s },
          { u"Zola"_s } },
        { "the memo alone",
          ContactSource::ClientCsv,
          u",Jan Nowak,,Nowak i Syn,,,,,,,,,,,,,,,,,,,,,Dzwo\u0144 po 17\r\n"_s,
          { { u"Nowak, Jan"_s, u"Jan Nowak"_s, {}, u"Nowak i Syn"_s, u"Dzwon po 17"_s } },
          { u"warning|Client changed"_s },
          { u"The contact \"Nowak, Jan\" was imported with some letters changed"_s },
          { u"stored as"_s } },
        { "nothing to change",
          ContactSource::VCard,
          u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\u00fcller;Zo\u00eb;;;\r\n"
          u"ORG:\u201cSt\u00fcck\u201d \u2022 \u0160koda\r\nEND:VCARD\r\n"_s,
          { { u"M\u00fcller, Zo\u00eb"_s,
              u"Zo\u00eb M\u00fcller"_s,
              {},
              u"\u201cSt\u00fcck\u201d \u2022 \u0160koda"_s,
              {} } },
          {},
          {},
          {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        ASSERT_EQ(importAll(c.source, c.file), c.stored.size());
        for (const Stored &e : c.stored) {
            SCOPED_TRACE(e.fileAs.toStdString());
            const int id = idOf(e.fileAs);
            ASSERT_GT(id, 0);
            const ClientRecord record = LoadClient(tcm, id);
            EXPECT_EQ(record.fileAs(), e.fileAs);
            EXPECT_EQ(record.name(), e.name);
            EXPECT_EQ(record.title(), e.title);
            EXPECT_EQ(record.company(), e.company);
            EXPECT_EQ(record.memo(), e.memo);
        }
        ASSERT_EQ(boxes(), c.boxes);
        const QString text = c.boxes.isEmpty() ? QString() : prompts.shown.constLast().text;
        for (const QString &name : c.named)
            EXPECT_TRUE(text.contains(name)) << qPrintable(text);
        for (const QString &name : c.notNamed)
            EXPECT_FALSE(text.contains(name)) << qPrintable(text);
    }
}

// Names that differ only in what Windows-1252 lacks are one File As in the book: a later import
// finds the client by the name as it would store it, and "Overwrite contact?" names the client
// as the book holds it and the new one as the file spells it.
TEST_F(ClientAddressBook, ImportAsksAboutADuplicateByTheBooksSpelling)
{
    ASSERT_EQ(importAll(ContactSource::ClientCsv,
                        u",\u738b \u4e2d\u6587\r\n,Anton\u00edn Dvo\u0159\u00e1k,Composer\r\n"_s),
              2);
    const int dvorak = idOf(u"Dvor\u00e1k, Anton\u00edn"_s);
    ASSERT_GT(dvorak, 0);
    ASSERT_GT(idOf(u"??, ?"_s), 0);
    EXPECT_EQ(boxes(), QStringList { u"warning|Clients changed"_s }) << "no duplicate asked about";

    prompts.shown.clear();
    prompts.replies << Prompts::Reply::Yes << Prompts::Reply::No;
    prompts.questionAnswers.enqueue(false); // ask each
    ASSERT_EQ(importAll(ContactSource::VCard,
                        u"BEGIN:VCARD\r\nN:DVO\u0158\u00c1K;Anton\u00edn;;;\r\nEND:VCARD\r\n"
                        u"BEGIN:VCARD\r\nN:\u4e2d\u6587;\u674e;;;\r\nEND:VCARD\r\n"_s),
              2);
    ASSERT_EQ(boxes(),
              (QStringList { u"question|Overwrite contact?"_s, u"question|Same for all?"_s,
                             u"question|Overwrite contact?"_s, u"warning|Clients changed"_s }));
    const struct
    {
        QString held;
        QString file;
    } asked[] = {
        { u"Dvor\u00e1k, Anton\u00edn"_s, u"DVO\u0158\u00c1K, Anton\u00edn"_s },
        { u"??, ?"_s, u"\u4e2d\u6587, \u674e"_s },
    };
    // Both are spelt otherwise than the book holds them: each question says the two are one
    // name only once folded.
    for (int i = 0; i < 2; ++i) {
        const QString text = prompts.shown.at(i == 0 ? 0 : 2).text;
        EXPECT_TRUE(text.startsWith(u"The new contact \"" + asked[i].file
                                    + u"\" would be stored as \"" + asked[i].held
                                    + u"\", the name of a contact already listed"))
            << qPrintable(text);
    }

    // Yes overwrote the client filed so; No filed the second one beside the first.
    EXPECT_EQ(idOf(u"DVOR\u00c1K, Anton\u00edn"_s), dvorak);
    EXPECT_EQ(LoadClient(tcm, dvorak).name(), u"Anton\u00edn DVOR\u00c1K"_s);
    const auto cards = ListClients(tcm, {}, 0, false);
    ASSERT_TRUE(cards);
    EXPECT_EQ(std::count_if(cards->cbegin(), cards->cend(),
                            [](const ClientCard &card) { return card.caption == u"??, ?"; }),
              2);
    EXPECT_EQ(cards->size(), 15);
}

// Files as exports and editors write them, each line read by its own bytes: UTF-8 damaged in a
// byte or three is read as UTF-8, each bad byte stored as '?' with its contact named; a
// Windows-1252 file or card reads as such, in a UTF-8 export too; a line mixing both is read by
// their share and its contact named; exports joined lose no card to a later byte-order mark,
// whichever their encodings; folded lines are joined before they are read; a 2.1 card's
// quoted-printable is decoded; what the reader cannot read (a card, a line, a CSV record whose
// quote never closes) is named when the file is opened, and the records after it are read.
TEST_F(ClientAddressBook, ImportReadsEachFileInItsEncodingAndNamesWhatItChanged)
{
    struct Stored
    {
        QString fileAs, company, memo;
    };
    const QByteArray sixCards = [] {
        QByteArray exports;
        for (const char *names : { "Able;Amy|Baker;Bea|Cole;Cy", "Dunn;Di|Ernst;Ed|Fox;Flo" }) {
            exports += "\xEF\xBB\xBF";
            for (const QByteArray &name : QByteArray(names).split('|'))
                exports += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + name + ";;;\r\nORG:Joined Co\r\nEND:VCARD\r\n";
        }
        return exports;
    }();
    const auto cards = [](const char *names, const char *org) {
        QByteArray out;
        for (const QByteArray &name : QByteArray(names).split('|'))
            out += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + name + ";;;\r\nORG:" + org
                + "\r\nEND:VCARD\r\n";
        return out;
    };
    const QString unicodeCards = u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:\u00c5ngstr\u00f6m;Zo\u00eb;;;\r\n"
                                 u"ORG:Uppsala\r\nEND:VCARD\r\n"
                                 u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:\u014cta;Hiro%1;;;\r\n"
                                 u"ORG:\u6771\u4eac\r\nEND:VCARD\r\n"_s;
    const struct
    {
        const char *what;
        ContactSource source;
        QByteArray file;
        QList<Stored> stored;
        QStringList boxes;
        QStringList named; // in the last box
    } cases[] = {
        { "UTF-8 with one byte 0xFF in the last memo",
          ContactSource::VCard,
          u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dvo\u0159\u00e1k;Anton\u00edn;;;\r\n"
          u"ORG:N\u00e1rodn\u00ed divadlo\r\nEND:VCARD\r\n"
          u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kowalski;\u0141ukasz;;;\r\nORG:Gda\u0144sk\r\n"
          u"NOTE:memo \u0159 \u0141 \u4e2d\u6587 "_s.toUtf8()
              + "\xFF\r\nEND:VCARD\r\n",
          { { u"Dvor\u00e1k, Anton\u00edn"_s, u"N\u00e1rodn\u00ed divadlo"_s, {} },
            { u"Kowalski, Lukasz"_s, u"Gdansk"_s, u"memo r L ?? ?"_s } },
          { u"warning|Clients changed"_s },
          { u"\"Dvo\u0159\u00e1k, Anton\u00edn\" (stored as \"Dvor\u00e1k, Anton\u00edn\")"_s,
            u"\"Kowalski, \u0141ukasz\" (stored as \"Kowalski, Lukasz\"; read by a guess)"_s } },
        { "a lone surrogate's bytes",
          ContactSource::ClientCsv,
          u",Zden\u011bk Fibich,,Hudebn\u00ed \u0161kola \u017di\u017ekov\r\n"
          u",Bo Ek,,Firma,,,,,,,,,,,,,,,,,,,,,memo \u0159\u0161\u010d\u017e "_s.toUtf8()
              + "\xED\xA0\x80 end\r\n",
          { { u"Fibich, Zdenek"_s, u"Hudebn\u00ed \u0161kola \u017di\u017ekov"_s, {} },
            { u"Ek, Bo"_s, u"Firma"_s, u"memo r\u0161c\u017e ??? end"_s } },
          { u"warning|Clients changed"_s },
          { u"\"Fibich, Zden\u011bk\" (stored as \"Fibich, Zdenek\")"_s,
            u"\"Ek, Bo\" (read by a guess)"_s } },
        { "two exports joined",
          ContactSource::VCard,
          sixCards,
          { { u"Able, Amy"_s, u"Joined Co"_s, {} },
            { u"Baker, Bea"_s, u"Joined Co"_s, {} },
            { u"Cole, Cy"_s, u"Joined Co"_s, {} },
            { u"Dunn, Di"_s, u"Joined Co"_s, {} },
            { u"Ernst, Ed"_s, u"Joined Co"_s, {} },
            { u"Fox, Flo"_s, u"Joined Co"_s, {} } },
          {},
          {} },
        { "a Windows-1252 CSV",
          ContactSource::ClientCsv,
          ",J\xFCrgen M\xFCller,B\xE4" "cker,M\xFCller & S\xF6hne,,,,,,,,,,,,,,,,,,,,,\x84Gr\xFC\xDF" "e\x93\r\n",
          { { u"M\u00fcller, J\u00fcrgen"_s, u"M\u00fcller & S\u00f6hne"_s,
              u"\u201eGr\u00fc\u00dfe\u201c"_s } },
          {},
          {} },
        { "UTF-16 LE",
          ContactSource::VCard,
          Utf16Bytes(unicodeCards.arg(u"LE"_s), true),
          { { u"\u00c5ngstr\u00f6m, Zo\u00eb"_s, u"Uppsala"_s, {} },
            { u"Ota, HiroLE"_s, u"??"_s, {} } },
          { u"warning|Client changed"_s },
          { u"\"\u014cta, HiroLE\" (stored as \"Ota, HiroLE\")"_s } },
        { "UTF-16 BE",
          ContactSource::VCard,
          Utf16Bytes(unicodeCards.arg(u"BE"_s), false),
          { { u"\u00c5ngstr\u00f6m, Zo\u00eb"_s, u"Uppsala"_s, {} },
            { u"Ota, HiroBE"_s, u"??"_s, {} } },
          { u"warning|Client changed"_s },
          { u"\"\u014cta, HiroBE\" (stored as \"Ota, HiroBE\")"_s } },
        { "a Windows-1252 card in a UTF-8 export",
          ContactSource::VCard,
          "\xEF\xBB\xBF" "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dupont;Ren\xC3\xA9;;;\r\n"
          "ORG:Caf\xC3\xA9 Noir\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:O\x92Neil;Sean;;;\r\nORG:The Harp\r\n"
          "NOTE:don\x92t call before 10\r\nEND:VCARD\r\n",
          { { u"Dupont, Ren\u00e9"_s, u"Caf\u00e9 Noir"_s, {} },
            { u"O\u2019Neil, Sean"_s, u"The Harp"_s, u"don\u2019t call before 10"_s } },
          {},
          {} },
        { "one stray byte elsewhere",
          ContactSource::VCard,
          "BEGIN:VCARD\r\nN:Smith;Zo\xC3\xAB;;;\r\nORG:Zo\xC3\xAB's\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nN:Stray;Sy;;;\r\nNOTE:\xFF\r\nEND:VCARD\r\n",
          { { u"Smith, Zo\u00eb"_s, u"Zo\u00eb's"_s, {} }, { u"Stray, Sy"_s, {}, u"\u00ff"_s } },
          {},
          {} },
        { "a Windows-1252 memo in a UTF-8 CSV",
          ContactSource::ClientCsv,
          ",L\xC3\xA9" "a M\xC3\xBCller,,Caf\xC3\xA9 Noir\r\n"
          ",Ole Berg,,Berg AS,,,,,,,,,,,,,,,,,,,,,Gr\xFC\xDF" "e an \xC5se\r\n",
          { { u"M\u00fcller, L\u00e9a"_s, u"Caf\u00e9 Noir"_s, {} },
            { u"Berg, Ole"_s, u"Berg AS"_s, u"Gr\u00fc\u00dfe an \u00c5se"_s } },
          {},
          {} },
        { "a line mixing UTF-8 and Windows-1252",
          ContactSource::ClientCsv,
          ",Ida Lind,,Caf\xC3\xA9,,,,,,,,,,,,,,,,,,,,,d\xE9j\xE0 vu \x93ok\x94\r\n",
          { { u"Lind, Ida"_s, u"Caf\u00c3\u00a9"_s, u"d\u00e9j\u00e0 vu \u201cok\u201d"_s } },
          { u"warning|Client changed"_s },
          { u"\"Lind, Ida\" (read by a guess)"_s, u"UTF-8 mixed with bytes of another encoding"_s } },
        { "a vCard cut inside its last letter",
          ContactSource::VCard,
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Str\xC3\xB6m;Bo;;;\r\nORG:Malm\xC3",
          { { u"Str\u00f6m, Bo"_s, u"Malm\u00c3"_s, {} } },
          { u"warning|Client changed"_s },
          { u"\"Str\u00f6m, Bo\" (read by a guess)"_s } },
        { "a UTF-16 export joined to a UTF-8 one",
          ContactSource::VCard,
          Utf16Bytes(QString::fromLatin1(cards("Gray;Gil|Hale;Hana|Ivy;Ian", "Sixteen")), true)
              + "\xEF\xBB\xBF" + cards("Jones;Jo|King;Kai|Long;Lou", "Eight \xC3\xA9"),
          { { u"Gray, Gil"_s, u"Sixteen"_s, {} },
            { u"Hale, Hana"_s, u"Sixteen"_s, {} },
            { u"Ivy, Ian"_s, u"Sixteen"_s, {} },
            { u"Jones, Jo"_s, u"Eight \u00e9"_s, {} },
            { u"King, Kai"_s, u"Eight \u00e9"_s, {} },
            { u"Long, Lou"_s, u"Eight \u00e9"_s, {} } },
          {},
          {} },
        { "a UTF-8 export joined to a UTF-16 one",
          ContactSource::VCard,
          cards("Mead;Max|Neal;Nia|Orr;Oz", "Eight \xC3\xA9")
              + Utf16Bytes(QString::fromLatin1(cards("Penn;Pam|Quay;Quin|Roe;Rex", "Sixteen")),
                           false),
          { { u"Mead, Max"_s, u"Eight \u00e9"_s, {} },
            { u"Neal, Nia"_s, u"Eight \u00e9"_s, {} },
            { u"Orr, Oz"_s, u"Eight \u00e9"_s, {} },
            { u"Penn, Pam"_s, u"Sixteen"_s, {} },
            { u"Quay, Quin"_s, u"Sixteen"_s, {} },
            { u"Roe, Rex"_s, u"Sixteen"_s, {} } },
          {},
          {} },
        { "a UTF-8 export without its mark after a UTF-16 one",
          ContactSource::VCard,
          Utf16Bytes(QString::fromLatin1(cards("Shaw;Sam|Tate;Tia|Upton;Uma", "Sixteen")), true)
              + cards("Vail;Vic|Wren;Wes|Yates;Yul", "Eight"),
          { { u"Shaw, Sam"_s, u"Sixteen"_s, {} },
            { u"Tate, Tia"_s, u"Sixteen"_s, {} },
            { u"Upton, Uma"_s, u"Sixteen"_s, {} } },
          { u"warning|Contact not listed"_s },
          { u"line 16 (entries outside any BEGIN:VCARD ... END:VCARD)"_s } },
        { "folded every 75 bytes through a letter",
          ContactSource::VCard,
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Vance;Val;;;\r\nORG:" + QByteArray(67, 'a')
              + " Cr\xC3\r\n \xA8me br\xC3\xBBl\xC3\xA9" "e\r\nEND:VCARD\r\n",
          { { u"Vance, Val"_s, QString(67, u'a') + u" Cr\u00e8me br\u00fbl\u00e9e"_s, {} } },
          {},
          {} },
        { "a CSV field whose quote is never closed",
          ContactSource::ClientCsv,
          ",Al Smith,,\"Acme, Inc \r\n,Ben Tarrant,,Beta \r\n,Cy Thorne,,Gamma \r\n",
          { { u"Tarrant, Ben"_s, u"Beta "_s, {} }, { u"Thorne, Cy"_s, u"Gamma "_s, {} } },
          { u"warning|Contact not listed"_s },
          { u"the contact at line 1 (a quote opened in it is never closed)"_s } },
        { "vCard 2.1 in quoted-printable",
          ContactSource::VCard,
          "BEGIN:VCARD\r\nVERSION:2.1\r\n"
          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Wi=C5=9Bniewska;=C5=81ucja\r\n"
          "ORG;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:Caf=E9 =\r\n"
          "Noir\r\n"
          "NOTE;ENCODING=QUOTED-PRINTABLE:Call before 10=\r\n"
          " am=0D=0Aask for =C5=81ucja\r\nEND:VCARD\r\n",
          { { u"Wisniewska, Lucja"_s, u"Caf\u00e9 Noir"_s, u"Call before 10 am\nask for Lucja"_s } },
          { u"warning|Client changed"_s },
          { u"\"Wi\u015bniewska, \u0141ucja\" (stored as \"Wisniewska, Lucja\")"_s } },
        { "a card in a character set the import cannot read",
          ContactSource::VCard,
          "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=X-MADE-UP:Xu;Xi\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Young;Yara\r\nEND:VCARD\r\n",
          { { u"Young, Yara"_s, {}, {} } },
          { u"warning|Contact not listed"_s },
          { u"the contact at line 1 (its text is in the character set \"X-MADE-UP\""_s } },
        { "a card whose BEGIN line is damaged",
          ContactSource::VCard,
          "BEGIN:VCARD\r\nN:Kept;Kay;;;\r\nEND:VCARD\r\n"
          "BEG\xFFIN:VCARD\r\nN:Gone;Gail;;;\r\nEND:VCARD\r\n",
          { { u"Kept, Kay"_s, {}, {} } },
          { u"warning|Contact not listed"_s },
          { u"lines 4 to 6"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        // Ångström of the second UTF-16 file is asked about as the first one's duplicate.
        prompts.replies.enqueue(FakePrompts::Reply::Yes);
        prompts.questionAnswers.enqueue(true);
        EXPECT_EQ(importAll(c.source, c.file), c.stored.size());
        prompts.replies.clear();
        prompts.questionAnswers.clear();
        for (const Stored &e : c.stored) {
            SCOPED_TRACE(e.fileAs.toStdString());
            const int id = idOf(e.fileAs);
            EXPECT_GT(id, 0);
            if (id == 0)
                continue;
            const ClientRecord record = LoadClient(tcm, id);
            EXPECT_EQ(record.company(), e.company) << qPrintable(record.company());
            EXPECT_EQ(record.memo(), e.memo) << qPrintable(record.memo());
        }
        QStringList shown = boxes();
        shown.removeAll(u"question|Overwrite contact?"_s);
        shown.removeAll(u"question|Same for all?"_s);
        EXPECT_EQ(shown, c.boxes) << qPrintable(shown.join(u'\n'));
        const QString text = c.boxes.isEmpty() || shown != c.boxes ? QString()
                                                                     : prompts.shown.constLast().text;
        for (const QString &name : c.named)
            EXPECT_TRUE(text.contains(name)) << qPrintable(text);
    }
    for (const QString &notStored : { u"Gone, Gail"_s, u"Smith, Al"_s, u"Xu, Xi"_s, u"Vail, Vic"_s })
        EXPECT_EQ(idOf(notStored), 0) << qPrintable(notStored);
}

// Names that are one only once folded ("王 中文" and "李 中文" are both stored "??, ?") may be
// two people: the question says so and preselects No, a standing Yes never overwrites such a
// pair, and the boxes at the end name what was skipped or stored over another client. A shared
// client the server will not let the user overwrite is named too.
TEST_F(ClientAddressBook, ImportNeverOverwritesANameAlikeOnlyOnceFoldedUnasked)
{
    ASSERT_EQ(importAll(ContactSource::ClientCsv, u",\u738b \u4e2d\u6587,Boss\r\n"_s), 1);
    const int wang = idOf(u"??, ?"_s);
    ASSERT_GT(wang, 0);
    const int fischer = idOf(u"Fischer, Lena"_s);
    const int nash = FindClientIdByFileAs(tcm, "Nash, Olivia");
    ASSERT_GT(nash, 0);
    const QString nashTitle = LoadClient(tcm, nash).title();

    // In list order: Lena (overwrite, and the same for all), Olivia (shared), then 李.
    prompts.shown.clear();
    prompts.questionDefaults.clear();
    prompts.replies << Prompts::Reply::Yes << Prompts::Reply::Cancel;
    prompts.questionAnswers.enqueue(true);
    ASSERT_EQ(importAll(ContactSource::ClientCsv,
                        u"\"Fischer, Lena\",Lena Fischer,Head Buyer\r\n"
                        u"\"Nash, Olivia\",Olivia Nash,Changed\r\n"
                        u",\u674e \u4e2d\u6587,Other\r\n"_s),
              1);
    EXPECT_EQ(boxes(), (QStringList { u"question|Overwrite contact?"_s, u"question|Same for all?"_s,
                                      u"question|Overwrite contact?"_s, u"warning|Client not saved"_s,
                                      u"warning|Client not imported"_s }));
    EXPECT_EQ(prompts.questionDefaults,
              (QList<Prompts::Answer> { Prompts::Answer::Yes, Prompts::Answer::Yes,
                                        Prompts::Answer::No }));
    EXPECT_TRUE(prompts.shown[2].text.startsWith(
        u"The new contact \"\u4e2d\u6587, \u674e\" would be stored as \"??, ?\", the name of a "
        u"contact already listed in your address book, only because"_s))
        << qPrintable(prompts.shown[2].text);
    EXPECT_TRUE(prompts.shown[3].text.contains(u"\"Nash, Olivia\""_s)) << qPrintable(prompts.shown[3].text);
    EXPECT_TRUE(prompts.shown[4].text.contains(u"\"\u4e2d\u6587, \u674e\" (as \"??, ?\")"_s))
        << qPrintable(prompts.shown[4].text);
    EXPECT_EQ(LoadClient(tcm, fischer).title(), u"Head Buyer"_s);
    EXPECT_EQ(LoadClient(tcm, nash).title(), nashTitle);
    EXPECT_EQ(LoadClient(tcm, wang).title(), u"Boss"_s);

    // Asked again, Yes stores 李 over 王's client, and the box says it was stored over it.
    prompts.shown.clear();
    prompts.replies << Prompts::Reply::Yes;
    prompts.questionAnswers.enqueue(false);
    ASSERT_EQ(importAll(ContactSource::ClientCsv, u",\u674e \u4e2d\u6587,Other\r\n"_s), 1);
    ASSERT_EQ(boxes(), (QStringList { u"question|Overwrite contact?"_s, u"question|Same for all?"_s,
                                      u"warning|Client changed"_s }));
    EXPECT_TRUE(prompts.shown[2].text.contains(
        u"\"\u4e2d\u6587, \u674e\" (stored as \"??, ?\", over the client filed so)"_s))
        << qPrintable(prompts.shown[2].text);
    EXPECT_EQ(LoadClient(tcm, wang).title(), u"Other"_s);
}

// A contact the import itself filed keeps the file's spelling for the question whether a later
// one is the same name: "Zoe Dvořák" is stored "Dvorák, Zoe", and "Zoe Dvorák" after it is one
// name with it only once folded, asked about with No preselected even after Yes to every
// duplicate ("Diaz, Maria", filed in the book already). No files both; Yes stores the second
// over the first, and the end box says so; Cancel skips the second, and the end box names it.
TEST_F(ClientAddressBook, ImportComparesAContactItFiledByTheFilesSpelling)
{
    const int diaz = idOf(u"Diaz, Maria"_s);
    ASSERT_GT(diaz, 0);
    const struct
    {
        const char *what;
        QString first, second; // names of Prague Opera's contact and Bratislava Bakery's
        QString firstAs, storedAs;
        Prompts::Reply answer; // about the second
        QStringList companies; // filed under storedAs
        QString named; // in the last box
        QStringList ends = { u"warning|Client changed"_s }; // the boxes after the questions
    } cases[] = {
        { "No: both are filed", u"Zoe Dvo\u0159\u00e1k"_s, u"Zoe Dvor\u00e1k"_s,
          u"Dvo\u0159\u00e1k, Zoe"_s, u"Dvor\u00e1k, Zoe"_s, Prompts::Reply::No,
          { u"Prague Opera"_s, u"Bratislava Bakery"_s },
          u"The contact \"Dvo\u0159\u00e1k, Zoe\" (stored as \"Dvor\u00e1k, Zoe\") was imported"_s },
        { "Yes: the second over the first", u"Zora Kova\u010d"_s, u"Zora Kovac"_s,
          u"Kova\u010d, Zora"_s, u"Kovac, Zora"_s, Prompts::Reply::Yes, { u"Bratislava Bakery"_s },
          u"\"Kova\u010d, Zora\" (stored as \"Kovac, Zora\", then overwritten by \"Kovac, "
          u"Zora\" as you chose)"_s },
        { "Cancel: the second is not imported", u"Zita Lu\u010di\u0107"_s, u"Zita Lucic"_s,
          u"Lu\u010di\u0107, Zita"_s, u"Lucic, Zita"_s, Prompts::Reply::Cancel, { u"Prague Opera"_s },
          u"The contact \"Lucic, Zita\" was not imported, as you chose"_s,
          { u"warning|Client changed"_s, u"warning|Client not imported"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        prompts.questionDefaults.clear();
        prompts.replies << Prompts::Reply::Yes << c.answer;
        prompts.questionAnswers.enqueue(true); // the same for all
        ASSERT_EQ(importAll(ContactSource::ClientCsv,
                            u",Maria Diaz,Head Buyer,Smith & Sons Hardware\r\n,"_s + c.first
                                + u",,Prague Opera\r\n,"_s + c.second + u",,Bratislava Bakery\r\n"_s),
                  c.answer == Prompts::Reply::Cancel ? 2 : 3);
        ASSERT_EQ(boxes(),
                  QStringList({ u"question|Overwrite contact?"_s, u"question|Same for all?"_s,
                                u"question|Overwrite contact?"_s })
                      + c.ends);
        EXPECT_EQ(prompts.questionDefaults,
                  (QList<Prompts::Answer> { Prompts::Answer::Yes, Prompts::Answer::Yes,
                                            Prompts::Answer::No }));
        const QString asked = prompts.shown[2].text;
        EXPECT_TRUE(asked.startsWith(u"The contact \""_s + c.firstAs
                                     + u"\" this import has filed is stored as \""_s + c.storedAs
                                     + u"\", the name of the new contact \""_s + c.storedAs
                                     + u"\", only because"_s))
            << qPrintable(asked);
        const QString last = prompts.shown.constLast().text;
        EXPECT_TRUE(last.contains(c.named)) << qPrintable(last);

        EXPECT_EQ(idOf(u"Diaz, Maria"_s), diaz);
        EXPECT_EQ(LoadClient(tcm, diaz).title(), u"Head Buyer"_s);
        QStringList companies;
        const auto cards = ListClients(tcm, {}, 0, false);
        ASSERT_TRUE(cards);
        for (const ClientCard &card : *cards)
            if (card.caption == c.storedAs)
                companies << LoadClient(tcm, card.clientId).company();
        EXPECT_EQ(companies, c.companies);
    }
}

// An import whose saves lose their replies, as a new user meets it: a new contact's save the
// server carried out (reset) is found in the book by what it carried and not filed again, one
// that never arrived (unserved) is sent again, and so is an overwrite. One whose book cannot be
// asked after the reset (the login refused, its dialog cancelled) is named as maybe not saved,
// and the import goes on. Every contact is in the book once.
TEST_F(ClientAddressBook, ImportSettlesTheSavesWhoseRepliesWereLost)
{
    const int fischer = idOf(u"Fischer, Lena"_s);
    ASSERT_GT(fischer, 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"contacts.csv"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(",Ann Able,,Able Co\r\n,Ben Baker,,Baker Co\r\n,Cy Cole,,Cole Co\r\n"
               ",Dee Dunn,,Dunn Co\r\n,Eve Ernst,,Ernst Co\r\n"
               "\"Fischer, Lena\",Lena Fischer,Head Buyer,Northside Realty\r\n");
    file.close();
    // The server's faults, set just before the save of the contact filed so.
    const QHash<QByteArray, QList<QByteArray>> faults {
        { "Baker, Ben", { "next-reply 1036 reset" } },
        { "Cole, Cy", { "next-reply 1036 unserved" } },
        { "Dunn, Dee", { "next-reply 1036 reset", "refuse-login demo BADPWD" } },
        { "Fischer, Lena", { "next-reply 1036 reset" } },
    };
    ClientFileAsIndex filed(tcm);
    ContactSaver saver = AddressBookSaver(tcm, filed);
    const auto save = saver.save;
    saver.save = [&](int clientId, const QList<QByteArray> &values, int contact) {
        for (const QByteArray &fault : faults.value(values.value(0)))
            EXPECT_EQ(control(fault), "OK");
        return save(clientId, values, contact);
    };
    TfrmAddrBookImport dialog(saver, nullptr);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(path));
    dialog.SelectAllBtnClick();
    prompts.replies.enqueue(Prompts::Reply::Yes); // Lena, the last, over the book's
    prompts.questionAnswers.enqueue(true);
    dialog.StartBtnClick();

    EXPECT_EQ(dialog.importedCount(), 5);
    const QStringList shown = boxes();
    const QString named = prompts.shown.constLast().text;
    ASSERT_TRUE(tcm.EnsureConnected());
    const auto cards = ListClients(tcm, {}, 0, false);
    ASSERT_TRUE(cards);
    const auto filedSo = [&](const QString &fileAs) {
        QList<ClientRecord> found;
        for (const ClientCard &card : *cards)
            if (card.caption == fileAs)
                found << LoadClient(tcm, card.clientId);
        return found;
    };
    for (const char *name : { "Able, Ann", "Baker, Ben", "Cole, Cy", "Dunn, Dee", "Ernst, Eve" }) {
        SCOPED_TRACE(name);
        const QList<ClientRecord> found = filedSo(QString::fromLatin1(name));
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.first().company(), QString::fromLatin1(name).section(u',', 0, 0) + u" Co"_s);
    }
    const QList<ClientRecord> lena = filedSo(u"Fischer, Lena"_s);
    ASSERT_EQ(lena.size(), 1);
    EXPECT_EQ(lena.first().id(), fischer);
    EXPECT_EQ(lena.first().title(), u"Head Buyer"_s);
    EXPECT_EQ(shown, (QStringList { u"question|Overwrite contact?"_s, u"question|Same for all?"_s,
                                    u"warning|Client may not have been saved"_s }));
    EXPECT_TRUE(named.startsWith(u"The contact \"Dunn, Dee\" may not have been saved"_s))
        << qPrintable(named);
}

// A contact that could not be sent at all, the server not letting the client back in, is named
// at the end of the run; the contacts after it are imported as the connection comes back.
TEST_F(ClientAddressBook, ImportNamesAContactItCouldNotSend)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"contacts.csv"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(",Ann Able,,Able Co\r\n,Gil Gray,,Gray Co\r\n,Hal Hart,,Hart Co\r\n");
    file.close();
    ClientFileAsIndex filed(tcm);
    ContactSaver saver = AddressBookSaver(tcm, filed);
    const auto save = saver.save;
    saver.save = [&](int clientId, const QList<QByteArray> &values, int contact) {
        if (values.value(0) == "Gray, Gil") {
            EXPECT_EQ(control("drop demo"), "OK");
            EXPECT_TRUE(waitFor([&] { return !tcm.IsConnected(false); }));
            EXPECT_EQ(control("refuse-login demo BADPWD"), "OK");
        }
        return save(clientId, values, contact);
    };
    TfrmAddrBookImport dialog(saver, nullptr);
    dialog.setSource(ContactSource::ClientCsv);
    ASSERT_TRUE(dialog.OpenContactFile(path));
    dialog.SelectAllBtnClick();
    dialog.StartBtnClick();

    EXPECT_EQ(dialog.importedCount(), 2);
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.constLast().caption, u"Client not imported"_s);
    EXPECT_TRUE(prompts.shown.constLast().text.startsWith(u"The contact \"Gray, Gil\" was not imported"_s))
        << qPrintable(prompts.shown.constLast().text);
    ASSERT_TRUE(tcm.EnsureConnected());
    EXPECT_GT(FindClientIdByFileAs(tcm, "Able, Ann"), 0);
    EXPECT_EQ(FindClientIdByFileAs(tcm, "Gray, Gil"), 0);
    EXPECT_GT(FindClientIdByFileAs(tcm, "Hart, Hal"), 0);
}

// After the server dropped the session, every use of the book logs in again first: the list,
// the picker (the order form's Find Client and the publisher's), the editor's load and save,
// a delete and an import. Nothing is said and nothing is lost.
TEST_F(ClientAddressBook, EveryUseReconnectsAfterTheServerDroppedTheSession)
{
    const int fischer = idOf(QStringLiteral("Fischer, Lena"));
    ASSERT_GT(fischer, 0);
    ASSERT_TRUE(SaveClient(tcm, 0, blankValues("Zoe Zeta", "Zeta, Zoe")));
    const int zoe = FindClientIdByFileAs(tcm, "Zeta, Zoe");
    ASSERT_GT(zoe, 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contacts.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Lovelace, Ada\",Ada Lovelace,,Engines Ltd\r\n");
    file.close();

    struct Case
    {
        const char *name;
        std::function<void()> run;
    };
    const Case cases[] = {
        { "address book",
          [&] {
              TfrmClientList book(tcm);
              book.show();
              EXPECT_EQ(book.ContactsTable->cardCount(), 16);
          } },
        { "picker",
          [&] {
              ClientRecord record;
              std::unique_ptr<TfrmClientList> picker(
                  TfrmClientList::CreatePicker(tcm, nullptr, true, &record));
              picker->show();
              EXPECT_EQ(picker->ContactsTable->cardCount(), 16);
          } },
        { "edit client",
          [&] {
              bool cancelled = false;
              TfrmClientEdit editor(tcm, fischer, &cancelled);
              editor.show();
              QCoreApplication::processEvents();
              EXPECT_TRUE(editor.isVisible());
              EXPECT_EQ(editor.windowTitle(), QStringLiteral("Lena Fischer - Client"));
          } },
        { "save and close",
          [&] {
              bool cancelled = true;
              TfrmClientEdit editor(tcm, 0, &cancelled);
              editor.show();
              editor.edit(ClientField::Name)->setText(QStringLiteral("Max Mustermann"));
              editor.RefreshFileAsChoices();
              editor.SaveBtn->click();
              EXPECT_FALSE(editor.isVisible());
              EXPECT_FALSE(cancelled);
          } },
        { "delete", [&] { EXPECT_TRUE(DeleteClient(tcm, zoe)); } },
        { "import",
          [&] {
              ClientFileAsIndex filed(tcm);
              bool cancelled = true;
              TfrmAddrBookImport dialog(AddressBookSaver(tcm, filed), &cancelled);
              dialog.setSource(ContactSource::ClientCsv);
              ASSERT_TRUE(dialog.OpenContactFile(path));
              dialog.SelectAllBtnClick();
              dialog.StartBtnClick();
              EXPECT_EQ(dialog.importedCount(), 1);
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(control("drop demo"), "OK");
        ASSERT_TRUE(waitFor([&] { return !tcm.IsConnected(false); }));
        c.run();
        EXPECT_TRUE(tcm.IsConnected(true));
    }
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_GT(FindClientIdByFileAs(tcm, "Mustermann, Max"), 0);
    EXPECT_EQ(FindClientIdByFileAs(tcm, "Zeta, Zoe"), 0);
    EXPECT_GT(FindClientIdByFileAs(tcm, "Lovelace, Ada"), 0);
}

TEST_F(ClientAddressBook, SaveLoadDeleteAndRefusals)
{
    EXPECT_TRUE(SaveClient(tcm, 0, blankValues("Zoe Zeta", "Zeta, Zoe")));
    const int id = FindClientIdByFileAs(tcm, "Zeta, Zoe");
    ASSERT_GT(id, 0);
    EXPECT_EQ(LoadClient(tcm, id).name(), QStringLiteral("Zoe Zeta"));
    EXPECT_FALSE(SaveClient(tcm, id, blankValues("x", "y").mid(1))) << "31 values never sent";
    EXPECT_TRUE(boxes().isEmpty());

    // demoalert's shared client: demo sees it but may not mark it private.
    const int shared = FindClientIdByFileAs(tcm, "Nash, Olivia");
    QList<QByteArray> values = blankValues("Olivia Nash", "Nash, Olivia");
    values[ClientField::ValueIndex(ClientField::Private)] = "1";
    EXPECT_FALSE(SaveClient(tcm, shared, values));
    EXPECT_EQ(boxes(), QStringList { "warning|Could not save" });

    EXPECT_TRUE(DeleteClient(tcm, id));
    EXPECT_EQ(FindClientIdByFileAs(tcm, "Zeta, Zoe"), 0);
    EXPECT_TRUE(LoadClient(tcm, id).isEmpty());
    EXPECT_FALSE(DeleteClient(tcm, id));
    EXPECT_EQ(boxes(), (QStringList { "warning|Could not save", "warning|Could not open",
                                      "warning|Could not delete" }));
}

// The connection resets after a save went out: a new client may have been added, and saving
// it again would add it twice, so a box says where to look; a known client's changes may not
// have been kept, and a box says so and that saving again only overwrites it.
TEST_F(ClientAddressBook, ASaveWhoseReplyIsLostTellsWhatMayHaveHappened)
{
    const auto own = ListClients(tcm, {}, 0, false);
    ASSERT_TRUE(own && !own->isEmpty());
    const ClientCard known = own->first();
    const struct
    {
        const char *what;
        int clientId;
        QByteArray fileAs;
        QStringList boxes;
        QString hint;
    } cases[] = {
        { "a new client", 0, "Zeta, Zoe", { "warning|Client may have been saved" },
          u"Look for \"Zeta, Zoe\" in the Client Address Book"_s },
        { "a known client", known.clientId, known.caption.toLatin1(),
          { "warning|Client may not have been saved" }, u"Save again to be sure"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        ASSERT_EQ(control("next-reply 1036 reset"), "OK");
        EXPECT_FALSE(SaveClient(tcm, c.clientId, blankValues("Anyone", c.fileAs)));
        ASSERT_EQ(boxes(), c.boxes);
        const QString text = prompts.shown.at(0).text;
        EXPECT_TRUE(text.contains(QString::fromLatin1("\"" + c.fileAs + "\""))) << qPrintable(text);
        EXPECT_TRUE(text.contains(c.hint)) << qPrintable(text);
        ASSERT_TRUE(tcm.EnsureConnected());
        const auto cards = ListClients(tcm, {}, 0, true);
        ASSERT_TRUE(cards);
        EXPECT_EQ(std::count_if(cards->cbegin(), cards->cend(),
                                [&](const ClientCard &card) { return card.caption == c.fileAs; }),
                  1);
    }
}

// A known client's Save whose reply is lost says so and keeps the editor open; Save again
// stores the changes, over the same client.
TEST_F(ClientAddressBook, EditorSaysAKnownClientsLostSaveMayNotHaveBeenSaved)
{
    const int fischer = idOf(u"Fischer, Lena"_s);
    ASSERT_GT(fischer, 0);
    bool cancelled = true;
    TfrmClientEdit editor(tcm, fischer, &cancelled);
    editor.show();
    editor.edit(ClientField::Title)->setText(u"Broker"_s);
    ASSERT_EQ(control("next-reply 1036 unserved"), "OK");
    editor.SaveBtn->click();
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(boxes(), QStringList { u"warning|Client may not have been saved"_s });
    EXPECT_TRUE(prompts.shown.constFirst().text.contains(u"\"Fischer, Lena\""_s))
        << qPrintable(prompts.shown.constFirst().text);
    EXPECT_FALSE(cancelled);

    editor.SaveBtn->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(idOf(u"Fischer, Lena"_s), fischer);
    EXPECT_EQ(LoadClient(tcm, fischer).title(), u"Broker"_s);
}

// The editor as a new user meets it: a new client's save loses its reply, and the editor is
// then left by Save again, or by Escape and the close question. Before it saves again it asks
// the book for the client that save filed, one filed since that holds exactly what it sent,
// and overwrites it; none such means the first save never arrived, and it saves as new. When
// the book cannot be asked (the login after the reset is refused and the login dialog
// cancelled) it says so and saves nothing, whatever is answered. Other clients of the same
// File As are ordinary data and read back unchanged: demo's own, the same name in other letter
// case, one demoalert shares, and one a second program of the same login files meanwhile on a
// connection of its own (by a save; by an import that overwrites the client the lost save
// filed or files its own beside it; or from an editor whose save loses its reply too and which
// saves again after this one). Either way the user's client is in the book once, with the
// values saved last, and the book is told to refresh.
TEST_F(ClientAddressBook, EditorNeverFilesANewClientTwiceAfterALostReply)
{
    using R = Prompts::Reply;
    // What the second program does between the lost save and the retry.
    enum class Meanwhile {
        Nothing,
        Saves,
        SavesTheSameButOneLetterCase, // as the lost save, its company in small letters
        ImportsOverwriting,
        ImportsBeside,
        EditsLosingItsReply
    };
    const QString lostBox = u"warning|Client may have been saved"_s;
    const QString closing = u"question|Save?"_s;
    const QStringList takeover { u"question|User Already Zidede"_s };
    const QStringList lost { lostBox };
    const QStringList asked { lostBox, closing };
    const QStringList unreachable { lostBox, closing, u"warning|Client not saved"_s, closing };
    const QStringList imported = QStringList { lostBox, u"question|Overwrite contact?"_s,
                                               u"question|Same for all?"_s }
        + takeover;
    const struct
    {
        const char *what;
        QString name;
        bool bookUnreachable;
        QList<R> answers; // to "Do you want to save your changes before exiting?", in turn;
                          // none: left by Save
        QStringList boxes;
        QString title; // as saved last
        Meanwhile meanwhile = Meanwhile::Nothing;
        bool firstSaveArrives = true;
        QString pastedFileAs = {}; // over the one offered
    } cases[] = {
        { "Yes", "Cut Client", false, { R::Yes }, asked, "Owner" },
        { "No", "Cut Client", false, { R::No }, asked, "Buyer" },
        { "Yes while the book cannot be asked, then Yes", "Cut Client", true, { R::Yes, R::Yes },
          unreachable, "Owner" },
        { "Yes while the book cannot be asked, then No", "Cut Client", true, { R::Yes, R::No },
          unreachable, "Buyer" },
        { "an own client of the File As, Save", "Tom Evans", false, {}, lost, "Owner" },
        { "an own client of the File As, Yes", "Tom Evans", false, { R::Yes }, asked, "Owner" },
        { "the File As in other letter case, Save", "TOM EVANS", false, {}, lost, "Owner" },
        { "the File As in other letter case, Yes", "TOM EVANS", false, { R::Yes }, asked,
          "Owner" },
        { "a shared client of the File As, Save", "Olivia Nash", false, {}, lost, "Owner" },
        { "a shared client of the File As, Yes", "Olivia Nash", false, { R::Yes }, asked,
          "Owner" },
        { "another program saves the name, Save", "Tom Evans", false, {}, lost + takeover,
          "Owner", Meanwhile::Saves },
        { "another program saves the name, Yes", "Tom Evans", false, { R::Yes },
          asked + takeover, "Owner", Meanwhile::Saves },
        { "another program saves the name, the first save never arrived", "Tom Evans", false, {},
          lost + takeover, "Owner", Meanwhile::Saves, false },
        { "another program saves what the lost save held but one letter's case, the first save "
          "never arrived",
          "Tom Evans", false, {}, lost + takeover, "Owner",
          Meanwhile::SavesTheSameButOneLetterCase, false },
        { "a File As holding a pasted tab, Save", "Tom Evans", false, {}, lost, "Owner",
          Meanwhile::Nothing, true, u"Evans,\tTom"_s },
        { "another program imports the name over the client the lost save filed", "Cut Client",
          false, {}, imported, "Owner", Meanwhile::ImportsOverwriting },
        { "another program imports the name beside the client the lost save filed",
          "Cut Client", false, {}, imported, "Owner", Meanwhile::ImportsBeside },
        { "another program imports the name, the first save never arrived", "Cut Client", false,
          {}, lost + takeover, "Owner", Meanwhile::ImportsBeside, false },
        { "another program's editor of the name loses its reply too", "Tom Evans", false, {},
          QStringList { lostBox, lostBox } + takeover, "Owner", Meanwhile::EditsLosingItsReply },
    };
    // Every client, own or shared, filed under a name, letter case ignored.
    const auto filedAs = [](TCM &cm, const QString &fileAs) {
        QList<ClientRecord> found;
        const auto cards = ListClients(cm, {}, 0, true);
        EXPECT_TRUE(cards);
        if (cards)
            for (const ClientCard &card : *cards)
                if (card.caption.compare(fileAs, Qt::CaseInsensitive) == 0)
                    found << LoadClient(cm, card.clientId);
        return found;
    };
    QByteArray otherCompany;
    const auto otherOf = [&](const QList<ClientRecord> &clients) {
        return std::find_if(clients.cbegin(), clients.cend(), [&](const ClientRecord &r) {
            return r.raw(ClientField::Company) == otherCompany;
        });
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool sameButCase = c.meanwhile == Meanwhile::SavesTheSameButOneLetterCase;
        otherCompany = sameButCase ? "another company" : "Other Program Co";
        prompts.shown.clear();
        prompts.questionDefaults.clear();
        prompts.questionAnswers.clear();
        prompts.replies.clear();
        bool cancelled = true;
        TfrmClientEdit editor(tcm, 0, &cancelled);
        editor.show();
        editor.edit(ClientField::Name)->setText(c.name);
        editor.edit(ClientField::Title)->setText(QStringLiteral("Buyer"));
        editor.edit(ClientField::Company)->setText(QStringLiteral("Another Company"));
        editor.RefreshFileAsChoices();
        if (!c.pastedFileAs.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.pastedFileAs);
            editor.FileAs->lineEdit()->selectAll();
            editor.FileAs->lineEdit()->paste();
            ASSERT_EQ(editor.FileAs->currentText(), c.pastedFileAs);
        }
        // As the save carries it.
        const QString fileAs = editor.FileAs->currentText().replace(u'\t', u' ');
        const QList<ClientRecord> others = filedAs(tcm, fileAs);
        ASSERT_EQ(control(c.firstSaveArrives ? "next-reply 1036 reset"
                                             : "next-reply 1036 unserved"),
                  "OK");
        editor.SaveBtn->click();
        ASSERT_TRUE(editor.isVisible());
        if (c.bookUnreachable) {
            ASSERT_EQ(control("refuse-login demo BADPWD"), "OK");
        }

        // The second program logs in as demo while this one has no connection.
        std::unique_ptr<TCM> other;
        std::unique_ptr<TfrmClientEdit> otherEditor;
        bool otherCancelled = true;
        QList<QByteArray> theirs = blankValues(c.name.toLatin1(), fileAs.toLatin1());
        theirs[ClientField::ValueIndex(ClientField::Title)] = sameButCase ? "Buyer" : "Other Title";
        theirs[ClientField::ValueIndex(ClientField::Company)] = otherCompany;
        if (!sameButCase) {
            theirs[ClientField::ValueIndex(ClientField::BizPhone)] = "555-0100";
            theirs[ClientField::ValueIndex(ClientField::Memo)] = "Call after five";
        }
        int theirId = 0;
        if (c.meanwhile != Meanwhile::Nothing) {
            other = std::make_unique<TCM>();
            other->setConnectUi(&ui);
            other->setReadTimeoutMs(kWaitMs);
            ASSERT_TRUE(other->EnsureConnected());
        }
        switch (c.meanwhile) {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::Saves:
        case Meanwhile::SavesTheSameButOneLetterCase:
            ASSERT_TRUE(SaveClient(*other, 0, theirs));
            break;
        case Meanwhile::ImportsOverwriting:
        case Meanwhile::ImportsBeside:
            prompts.replies.enqueue(c.meanwhile == Meanwhile::ImportsOverwriting ? R::Yes : R::No);
            ASSERT_EQ(importAll(*other, ContactSource::ClientCsv,
                                u"\""_s + fileAs + u"\","_s + c.name
                                    + u",Other Title,Other Program Co,other@example.com\r\n"_s),
                      1);
            break;
        case Meanwhile::EditsLosingItsReply:
            otherEditor = std::make_unique<TfrmClientEdit>(*other, 0, &otherCancelled);
            otherEditor->show();
            otherEditor->edit(ClientField::Name)->setText(c.name);
            otherEditor->edit(ClientField::Title)->setText(u"Other Title"_s);
            otherEditor->edit(ClientField::Company)->setText(QString::fromLatin1(otherCompany));
            otherEditor->edit(ClientField::BizPhone)->setText(u"555-0100"_s);
            otherEditor->Memo->setPlainText(u"Call after five"_s);
            otherEditor->RefreshFileAsChoices();
            ASSERT_EQ(otherEditor->FileAs->currentText(), fileAs);
            ASSERT_EQ(control("next-reply 1036 reset"), "OK");
            otherEditor->SaveBtn->click();
            ASSERT_TRUE(otherEditor->isVisible());
            break;
        }
        if (c.meanwhile != Meanwhile::Nothing && c.meanwhile != Meanwhile::EditsLosingItsReply) {
            // As the other program left it.
            const QList<ClientRecord> filed = filedAs(*other, fileAs);
            const auto filedByThem = otherOf(filed);
            ASSERT_NE(filedByThem, filed.cend());
            theirs = filedByThem->values();
            theirId = filedByThem->id();
            prompts.questionAnswers.enqueue(true); // this program takes its login back
        }

        editor.edit(ClientField::Title)->setText(QStringLiteral("Owner"));
        if (c.answers.isEmpty())
            editor.SaveBtn->click();
        for (const R answer : c.answers) {
            prompts.replies.enqueue(answer);
            QTest::keyClick(&editor, Qt::Key_Escape);
        }
        EXPECT_FALSE(editor.isVisible());
        if (otherEditor) { // saves again after this one, taking the login back
            otherEditor->edit(ClientField::Title)->setText(u"Other Owner"_s);
            theirs[ClientField::ValueIndex(ClientField::Title)] = "Other Owner";
            prompts.questionAnswers.enqueue(true);
            otherEditor->SaveBtn->click();
            EXPECT_FALSE(otherEditor->isVisible());
        }
        EXPECT_EQ(boxes(), c.boxes);
        for (const Prompts::Answer preselected : prompts.questionDefaults)
            EXPECT_EQ(preselected, Prompts::Answer::Yes);
        EXPECT_FALSE(cancelled) << "the book may hold the client: it refreshes";

        if (other) {
            other->CloseSocket();
            if (otherEditor) { // its save took the login from this program
                ASSERT_TRUE(waitFor([&] { return !tcm.IsConnected(false); }));
            }
            prompts.questionAnswers.enqueue(true); // should the server not have seen it go yet
        }
        ASSERT_TRUE(tcm.EnsureConnected());
        QList<ClientRecord> added = filedAs(tcm, fileAs);
        for (const ClientRecord &before : others) {
            const auto same = std::find_if(added.cbegin(), added.cend(), [&](const ClientRecord &r) {
                return r.id() == before.id();
            });
            ASSERT_NE(same, added.cend()) << "client " << before.id() << " is gone";
            EXPECT_EQ(same->values(), before.values()) << "client " << before.id() << " changed";
            added.erase(same);
        }
        QList<int> filedInRow;
        if (c.meanwhile != Meanwhile::Nothing) {
            const auto same = otherOf(added);
            EXPECT_NE(same, added.cend()) << "the other program's client is gone";
            if (same != added.cend()) {
                if (theirId != 0) {
                    EXPECT_EQ(same->id(), theirId);
                }
                EXPECT_EQ(same->values(), theirs) << "the other program's client changed";
                filedInRow << same->id();
                added.erase(same);
            }
        }
        EXPECT_EQ(added.size(), 1);
        if (added.size() == 1) {
            EXPECT_EQ(added.first().title(), c.title);
            EXPECT_EQ(added.first().name(), c.name);
            EXPECT_EQ(added.first().company(), u"Another Company"_s);
        }
        for (const ClientRecord &client : added)
            filedInRow << client.id();
        for (const int id : filedInRow) // the next case starts without them
            ASSERT_TRUE(DeleteClient(tcm, id));
    }
}

// A new client's save lists the clients already filed under its name first; when that list's
// reply is lost, the save is not sent, and a box says so and why: nothing is filed, the editor
// stays, and a second Save files the client once.
TEST_F(ClientAddressBook, ANewClientNotSavedForWantOfTheListIsToldWhy)
{
    bool cancelled = true;
    TfrmClientEdit editor(tcm, 0, &cancelled);
    editor.show();
    editor.edit(ClientField::Name)->setText(QStringLiteral("Zoe Zeta"));
    editor.RefreshFileAsChoices();
    ASSERT_EQ(control("next-reply 1034 reset"), "OK");
    editor.SaveBtn->click();
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(boxes(), QStringList { "warning|Client not saved" });
    const QString text = prompts.shown.constFirst().text;
    EXPECT_TRUE(text.contains(u"\"Zeta, Zoe\" was not saved"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"could not be checked"_s)) << qPrintable(text);
    EXPECT_TRUE(cancelled) << "nothing was sent";
    ASSERT_TRUE(tcm.EnsureConnected());
    EXPECT_EQ(idOf(QStringLiteral("Zeta, Zoe")), 0);

    editor.SaveBtn->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(boxes(), QStringList { "warning|Client not saved" });
    EXPECT_FALSE(cancelled);
    const auto zoes = ListClients(tcm, QStringLiteral("Zeta, Zoe"), 0, false);
    ASSERT_TRUE(zoes);
    EXPECT_EQ(zoes->size(), 1);
}

// A client that cannot be loaded is not offered as an empty form, which would save as a new
// client: the editor goes after the warning.
TEST_F(ClientAddressBook, EditorClosesWhenItsClientCannotBeLoaded)
{
    bool cancelled = false;
    TfrmClientEdit editor(tcm, 999999, &cancelled);
    editor.show();
    ASSERT_TRUE(waitFor([&] { return !editor.isVisible(); }));
    EXPECT_EQ(boxes(), QStringList { "warning|Could not open" });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ListClients(tcm, {}, 0, false)->size(), 12) << "nothing saved";
}

TEST_F(ClientAddressBook, EditorLoadsSavesAndAsksOnClosing)
{
    bool cancelled = false;
    {
        TfrmClientEdit editor(tcm, idOf(QStringLiteral("Fischer, Lena")), &cancelled);
        editor.show();
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Lena Fischer - Client"));
        EXPECT_EQ(editor.PresPricingTxt->text(), QStringLiteral("Catalog prices less 10%"));
        EXPECT_TRUE(editor.Private->isEnabled()) << "demo owns it";
        EXPECT_EQ(editor.FileAs->count(), 2);
        EXPECT_EQ(editor.FileAs->itemText(0), QStringLiteral("Fischer, Lena"));
        EXPECT_TRUE(editor.isUnchanged());

        // Cancelling the close question keeps the editor and the caller's flag.
        editor.edit(ClientField::Title)->setText(QStringLiteral("Broker"));
        prompts.replies << Prompts::Reply::Cancel;
        editor.close();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(cancelled);

        editor.SaveBtn->click();
        EXPECT_FALSE(editor.isVisible());
        EXPECT_FALSE(cancelled);
    }
    const ClientRecord record = LoadClient(tcm, idOf(QStringLiteral("Fischer, Lena")));
    EXPECT_EQ(record.title(), QStringLiteral("Broker"));
    EXPECT_EQ(record.adjustType(), 1) << "adjustment kept";

    // A shared client's flag is for its owner only; a new client has none yet.
    TfrmClientEdit shared(tcm, FindClientIdByFileAs(tcm, "Nash, Olivia"), &cancelled);
    shared.show();
    EXPECT_FALSE(shared.Private->isEnabled());
    TfrmClientEdit fresh(tcm, 0, &cancelled);
    fresh.show();
    EXPECT_FALSE(fresh.Private->isEnabled());
    fresh.edit(ClientField::Name)->setText(QStringLiteral("John Q Smith"));
    fresh.RefreshFileAsChoices();
    EXPECT_EQ(fresh.FileAs->currentText(), QStringLiteral("Smith, John Q"));
    EXPECT_EQ(fresh.FileAs->itemText(1), QStringLiteral("John Q Smith"));
    fresh.Memo->setPlainText(QStringLiteral("one\ttab\nsecond line"));
    EXPECT_TRUE(fresh.SaveRecord());
    const ClientRecord saved = LoadClient(tcm, FindClientIdByFileAs(tcm, "Smith, John Q"));
    EXPECT_EQ(saved.memo(), QStringLiteral("one tab\r\nsecond line"));
    EXPECT_EQ(saved.raw(ClientField::Private), "0");
}

// What the wire cannot carry never reaches it: a title typed and a memo pasted with such
// characters are stored as the fields showed them, and read back so.
TEST_F(ClientAddressBook, TextsAreStoredAsTheFieldsShowedThem)
{
    bool cancelled = false;
    TfrmClientEdit editor(tcm, 0, &cancelled);
    editor.show();
    editor.edit(ClientField::Name)->setText(QStringLiteral("Zo\u00eb N\u00f6rd"));
    editor.RefreshFileAsChoices();
    QLineEdit *title = editor.edit(ClientField::Title);
    TypeText(title, QStringLiteral("Dvo\u0159\u00e1k \u2603 \u4e2d\u6587"));
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "Deliver to Zo\u00eb \u2603 \u4e2d\u6587 \u2014 \u201cfragile\u201d\n\u20ac \u00bd"));
    editor.Memo->paste();
    const QString shownTitle = title->text();
    const QString shownMemo = editor.Memo->toPlainText();
    EXPECT_EQ(shownTitle, QStringLiteral("Dvo\u00e1k  "));
    EXPECT_EQ(shownMemo, QStringLiteral(
        "Deliver to Zo\u00eb   \u2014 \u201cfragile\u201d\n\u20ac \u00bd"));
    EXPECT_FALSE(ShownUncarriedNotice(editor.Memo).isEmpty());
    EXPECT_TRUE(editor.SaveRecord());

    const ClientRecord saved = LoadClient(tcm, idOf(QStringLiteral("N\u00f6rd, Zo\u00eb")));
    EXPECT_EQ(saved.title(), shownTitle);
    EXPECT_EQ(saved.memo(), QString(shownMemo).replace(u'\n', QStringLiteral("\r\n")));
    TfrmClientEdit again(tcm, idOf(QStringLiteral("N\u00f6rd, Zo\u00eb")), &cancelled);
    again.show(); // loads the client
    EXPECT_EQ(again.edit(ClientField::Title)->text(), shownTitle);
    EXPECT_EQ(again.Memo->toPlainText(), shownMemo);
}

// A memo the user leaves alone is saved as it was stored when another field is edited: a
// no-break space, which Windows-1252 carries, stays one.
TEST_F(ClientAddressBook, AMemoLeftAloneIsSavedAsItWasStored)
{
    const struct
    {
        const char *what;
        QByteArray stored;
        QString typed; // at the memo's end; none: only the Title is edited
        QByteArray saved;
    } cases[] = {
        { "a no-break space", "one\xa0two\r\nthree", {}, "one\xa0two\r\nthree" },
        { "lone line feeds", "one\ntwo\n", {}, "one\ntwo\n" },
        { "lone carriage returns", "one\rtwo", {}, "one\rtwo" },
        { "edited: its line breaks as the editor writes them", "one\ntwo\xa0", "!",
          "one\r\ntwo\xa0!" },
        { "edited: a lone carriage return stays a break", "four\rfive", "!", "four\r\nfive!" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> values = blankValues("Zoe Zeta", "Zeta, Zoe");
        values[ClientField::ValueIndex(ClientField::Memo)] = c.stored;
        ASSERT_TRUE(SaveClient(tcm, 0, values));
        const int id = FindClientIdByFileAs(tcm, "Zeta, Zoe");
        ASSERT_GT(id, 0);
        bool cancelled = false;
        {
            TfrmClientEdit editor(tcm, id, &cancelled);
            editor.show(); // loads the client
            TypeText(editor.edit(ClientField::Title), QStringLiteral("Broker"));
            if (!c.typed.isEmpty()) {
                editor.Memo->moveCursor(QTextCursor::End);
                TypeText(editor.Memo, c.typed);
            }
            EXPECT_TRUE(editor.SaveRecord());
        }
        const ClientRecord saved = LoadClient(tcm, id);
        EXPECT_EQ(saved.title(), QStringLiteral("Broker"));
        EXPECT_EQ(saved.raw(ClientField::Memo), c.saved);
        ASSERT_TRUE(DeleteClient(tcm, id));
    }
}

TEST_F(ClientAddressBook, PickerFiltersSortsJumpsAndSelects)
{
    ClientRecord record;
    std::unique_ptr<TfrmClientList> picker(TfrmClientList::CreatePicker(tcm, nullptr, true, &record));
    picker->show();
    EXPECT_EQ(picker->ContactsTable->cardCount(), 15);
    EXPECT_FALSE(picker->SelectBtn->isEnabled());

    picker->SortByCompany->click();
    EXPECT_EQ(captions(*picker->ContactsTable).first(), QStringLiteral("Baker Bakery"));
    picker->SortByName->click();

    picker->LookFor->setText(QStringLiteral("evans"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(picker->LookFor, &enter);
    EXPECT_TRUE(picker->isVisible()) << "Enter filters, it clicks no other button";
    EXPECT_FALSE(picker->FilterLabel->isHidden());
    EXPECT_EQ(captions(*picker->ContactsTable), QStringList { "Evans, Tom" });
    picker->LookForCancel->click();
    EXPECT_EQ(picker->ContactsTable->cardCount(), 15);
    EXPECT_TRUE(picker->FilterLabel->isHidden());

    picker->ViewShared->click();
    EXPECT_EQ(picker->ContactsTable->cardCount(), 12);
    picker->ViewShared->click();

    picker->DirNumBtnClick(u'M');
    ASSERT_GE(picker->ContactsTable->selectedRow(), 0);
    EXPECT_EQ(picker->ContactsTable->card(picker->ContactsTable->selectedRow()).caption,
              QStringLiteral("Moore, Jack"));
    EXPECT_TRUE(picker->SelectBtn->isEnabled());
    picker->SelectBtn->click();
    EXPECT_EQ(record.name(), QStringLiteral("Jack Moore"));
}

// Save to Address Book: a new client prefilled from the presentation's address block, its
// adjustment described; Clear asks and empties the adjustment.
TEST_F(ClientAddressBook, NewClientFromAnAddressBlock)
{
    ClientAddress address;
    address.name = "Rita Stone";
    address.company = "Stone Works";
    address.city = "Reno";
    address.state = "NV";
    address.phone = "(775) 555-0100";
    address.adjustType = 2;
    address.adjustPercent = "10";
    address.adjustFixed = "0";
    address.adjustColumns = "123456";
    bool cancelled = false;
    std::unique_ptr<TfrmClientEdit> editor(
        TfrmClientEdit::CreateFromAddress(tcm, nullptr, address, &cancelled));
    editor->show();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(editor->edit(ClientField::Name)->text(), QStringLiteral("Rita Stone"));
    EXPECT_EQ(editor->edit(ClientField::MailCity)->text(), QStringLiteral("Reno"));
    EXPECT_EQ(editor->edit(ClientField::BizPhone)->text(), QStringLiteral("(775) 555-0100"));
    EXPECT_EQ(editor->PresPricingTxt->text(), QStringLiteral("Catalog prices plus 10%"));
    EXPECT_FALSE(editor->Private->isEnabled());
    EXPECT_TRUE(editor->SaveRecord());
    EXPECT_FALSE(cancelled);
    const int id = FindClientIdByFileAs(tcm, "Stone, Rita");
    ASSERT_GT(id, 0);
    EXPECT_EQ(LoadClient(tcm, id).adjustColumns(), QStringLiteral("123456"));

    TfrmClientEdit again(tcm, id, &cancelled);
    again.show();
    prompts.questionAnswers << false << true;
    again.ClearPresPriceBtn->click();
    EXPECT_EQ(again.PresPricingTxt->text(), QStringLiteral("Catalog prices plus 10%")) << "No";
    again.ClearPresPriceBtn->click();
    EXPECT_TRUE(again.PresPricingTxt->text().isEmpty());
    EXPECT_TRUE(again.SaveRecord());
    const ClientRecord cleared = LoadClient(tcm, id);
    EXPECT_FALSE(cleared.hasPriceAdjustment());
    for (const int field : { ClientField::PricingText, ClientField::AdjustType,
                             ClientField::AdjustPercent, ClientField::AdjustFixed,
                             ClientField::AdjustColumns })
        EXPECT_TRUE(cleared.raw(field).isEmpty()) << field;
}

// The Delete key asks first (No preselected) and deletes only on Yes.
TEST_F(ClientAddressBook, DeleteKeyAsksBeforeDeleting)
{
    ASSERT_TRUE(SaveClient(tcm, 0, blankValues("Zoe Zeta", "Zeta, Zoe")));
    TfrmClientList book(tcm);
    book.show();
    book.DirNumBtnClick(u'Z');
    ASSERT_EQ(book.ContactsTable->card(book.ContactsTable->selectedRow()).caption,
              QStringLiteral("Zeta, Zoe"));
    prompts.questionAnswers << false << true;
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(book.ContactsTable, &del);
    EXPECT_GT(FindClientIdByFileAs(tcm, "Zeta, Zoe"), 0) << "answered No";
    QApplication::sendEvent(book.ContactsTable, &del);
    EXPECT_EQ(FindClientIdByFileAs(tcm, "Zeta, Zoe"), 0);
    EXPECT_EQ(prompts.questionDefaults, (QList<Prompts::Answer> { Prompts::Answer::No, Prompts::Answer::No }));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown.first().text, QStringLiteral("Are you sure you want to delete \"Zeta, Zoe\"?"));
    EXPECT_EQ(book.ContactsTable->cardCount(), 15);
    EXPECT_FALSE(book.DeleteBtn->isEnabled());
}

// A right-click on a card opens the pop-up menu for that card: "&Open" picks it in the
// picker, "&Delete" asks and deletes it; off the cards there is no menu.
TEST_F(ClientAddressBook, PopUpMenuOpensAndDeletesTheCardRightClicked)
{
    ASSERT_TRUE(SaveClient(tcm, 0, blankValues("Zoe Zeta", "Zeta, Zoe")));
    const auto rightClick = [](TfrmClientList &list, const QString &caption) {
        ClientCardView *view = list.ContactsTable;
        const QList<QListWidgetItem *> found = view->findItems(caption, Qt::MatchExactly);
        QPoint at;
        if (found.isEmpty()) { // a spot beside the cards
            at = QPoint(view->viewport()->width() - 1, view->viewport()->height() - 1);
            while (view->itemAt(at) && at.y() > 4)
                at.ry() -= 4;
        } else {
            view->scrollToItem(found.first());
            at = view->visualItemRect(found.first()).center();
        }
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menu);
    };

    ClientRecord record;
    std::unique_ptr<TfrmClientList> picker(TfrmClientList::CreatePicker(tcm, nullptr, true, &record));
    picker->show();
    rightClick(*picker, QStringLiteral("Nobody"));
    EXPECT_FALSE(picker->PopupMenu->isVisible());
    rightClick(*picker, QStringLiteral("Moore, Jack"));
    ASSERT_TRUE(picker->PopupMenu->isVisible());
    EXPECT_EQ(picker->ContactsTable->card(picker->ContactsTable->selectedRow()).caption,
              QStringLiteral("Moore, Jack"));
    picker->PopupMenu->hide();
    picker->PopUpOpen->trigger();
    EXPECT_EQ(record.name(), QStringLiteral("Jack Moore"));
    EXPECT_FALSE(picker->isVisible());

    TfrmClientList book(tcm);
    book.show();
    rightClick(book, QStringLiteral("Zeta, Zoe"));
    ASSERT_TRUE(book.PopupMenu->isVisible());
    book.PopupMenu->hide();
    prompts.questionAnswers << true;
    book.PopUpDelete->trigger();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.first().text, QStringLiteral("Are you sure you want to delete \"Zeta, Zoe\"?"));
    EXPECT_EQ(FindClientIdByFileAs(tcm, "Zeta, Zoe"), 0);
    EXPECT_EQ(book.ContactsTable->cardCount(), 15);
}

// The publisher's Find Client through the module's hook: the picked client's address and its
// own price adjustment become the presentation's.
TEST_F(ClientAddressBook, PublisherFindClientTakesTheClientsAdjustment)
{
    RecordsModule module;
    module.install();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *picker = qobject_cast<TfrmClientList *>(QApplication::activeModalWidget());
        if (!picker || picker->ContactsTable->cardCount() == 0)
            return;
        poll.stop();
        picker->DirNumBtnClick(u'F');
        picker->SelectBtn->click();
    });
    poll.start(20);
    const ClientRecord record = PickClient(nullptr);
    poll.stop();
    module.uninstall();

    PresentationDocument document;
    EXPECT_TRUE(FillFromClientRecord(document, record));
    EXPECT_EQ(document.DefPriceAdjustType, "1");
    EXPECT_EQ(document.DefPriceAdjustPercent, "10");
    EXPECT_EQ(document.TaxRate, "6.875");

    // Her adjustment, applied to an item, takes 10 % off the catalog price in every column.
    PresentationItem item;
    item.Qty = { "100", "250", "500", "1000", "2500", "5000" };
    item.CatPrc = { "2.00", "1.80", "1.60", "1.40", "1.20", "1.00" };
    item.Prc = item.CatPrc;
    PresentationGrid(item).applyPriceAdjustment(DefaultPriceAdjustment(document));
    const PresentationItem::Columns reduced { "1.80", "1.62", "1.44", "1.26", "1.08", "0.90" };
    EXPECT_EQ(item.Prc, reduced);
}

} // namespace
