// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/contactimport.h"

#include "common/protocol/clientrecordfields.h"
#include "tests/client/support/utf16bytes.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

namespace F = ClientField;

// One lookup in a raw CSV record. Both strings are UTF-8, and an expected "" stands for an empty
// field as well as for one past the end, since the two compare equal as QString.
struct CsvFieldCase
{
    const char *record;
    // Counted from zero: index 1 of "a,b,c" is "b".
    int index;
    const char *expected;
};

TEST(ContactImportCsv, ReadsFieldsQuotedDoubledAndMissing)
{
    // The outer quotes of a field are dropped and each doubled quote inside them becomes one. So
    // the four quotes of the tenth row are an outer pair around one doubled quote and read as a
    // single quote character. In the row with junk after the closing quote, that junk must not
    // shift the count: index 1 is still the "c" after the comma.
    const CsvFieldCase cases[] = {
        { "a,b,c", 1, "b" },
        { "\"Smith, John\",x", 0, "Smith, John" }, // a quoted comma stays in the field
        { "\"Smith, John\",x", 1, "x" },
        { "a,b,c", 5, "" },                         // beyond the end
        { "a,b,z", 2, "z" },                        // last field a single character
        { "a,,c", 1, "" },
        { "a,b,", 2, "" },
        { "\"say \"\"hi\"\"\",next", 0, "say \"hi\"" }, // doubled quotes read as one
        { "\"say \"\"hi\"\"\",next", 1, "next" },
        { "\"\"\"\",x", 0, "\"" },
        { "\"two\nlines\",x", 0, "two\nlines" },
        { "\"unclosed, to the end", 0, "unclosed, to the end" },
        { "\"ab\"junk,c", 1, "c" },
        { "", 0, "" },
    };
    for (const CsvFieldCase &c : cases)
        EXPECT_EQ(ReadCsvField(QString::fromUtf8(c.record), c.index), QString::fromUtf8(c.expected))
            << c.record << " [" << c.index << "]";
}

TEST(ContactImportCsv, SplitsRecordsKeepingBreaksInsideQuotes)
{
    // The blank line between the first two records yields no record, so three come out and not
    // four. In the second record the doubled quote after q is text and does not close the field,
    // so the line break behind it still belongs to the record. The last record needs no line end
    // of its own.
    const QStringList records
        = SplitCsvRecords(u"a,b\r\n\r\n\"x\r\ny\",\"q\"\"\n\",z\nlast");
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0], u"a,b");
    // The splitter leaves a record raw, with its quotes, doubled quotes and CRLF as they stood.
    // Taking those apart is the work of ReadCsvField, which also keeps the CRLF here unchanged.
    EXPECT_EQ(ReadCsvField(records[1], 0), u"x\r\ny");
    EXPECT_EQ(ReadCsvField(records[1], 1), u"q\"\n");
    EXPECT_EQ(ReadCsvField(records[1], 2), u"z");
    EXPECT_EQ(records[2], u"last");
}

// A quoted field holds line breaks only when it is closed: a quote never closed, or closed on a
// later line by a quote followed by other text, ends its record where the field first ran past
// its line, and the lines after are records of their own, never swallowed.
TEST(ContactImportCsv, AQuoteNeverClosedSwallowsNoRecord)
{
    // In the second row the quote opened before b next meets the quote before d. Text follows that
    // one rather than a comma or a line end, so it closes nothing. The first record is therefore
    // cut back to its own line, and the second line is read afresh, where the same quote now opens
    // the field "d, e" and its comma is kept as text. The third row shows that blanks between a
    // closing quote and the comma still count as closed.
    const struct
    {
        // Printed when a row fails, as the texts themselves are hard to tell apart in the output.
        const char *what;
        QString text;
        QStringList records;
    } cases[] = {
        { "never closed", u"a,\"b\nc,d\r\ne,f"_s, { u"a,\"b"_s, u"c,d"_s, u"e,f"_s } },
        { "closed by a quote followed by text", u"a,\"b\nc,\"d, e\",f\ng"_s,
          { u"a,\"b"_s, u"c,\"d, e\",f"_s, u"g"_s } },
        { "closed, blanks before the comma", u"a,\"b\nc\" ,d\ne"_s, { u"a,\"b\nc\" ,d"_s, u"e"_s } },
        { "closed at the end", u"a,\"b\nc\""_s, { u"a,\"b\nc\""_s } },
        { "a second field left open after a closed one", u"\"a\nb\",\"c\nd\ne"_s,
          { u"\"a\nb\",\"c"_s, u"d"_s, u"e"_s } },
        { "open on the last line only", u"a,b\nc,\"d, e"_s, { u"a,b"_s, u"c,\"d, e"_s } },
        { "text after a quote on its own line", u"\"ab\"junk,c\nd"_s, { u"\"ab\"junk,c"_s, u"d"_s } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitCsvRecords(c.text), c.records) << c.what;

    // Read as contacts: the record whose quote is never closed is named, the others are read.
    const ContactFile file = ReadContactFile(
        ContactSource::ClientCsv,
        ",Al Smith,,\"Acme, Inc \r\n,Ben Tarrant,,Beta \r\n,Cy Thorne,,Gamma \r\n"
        ",Di Ames,,\"Delta\r\nand Sons\"" + QByteArray(21, ',') + "\"one\r\ntwo\"\r\n");
    // A broken record is no error of the file: it goes to unread while the others are still
    // imported. The error is kept for a file refused as a whole, as at the end of this test.
    EXPECT_TRUE(file.error.isEmpty()) << qPrintable(file.error);
    QStringList read;
    // File As, company and memo joined by bars make one string a contact, so a value that lands in
    // the wrong field shows up in the comparison.
    for (const ImportedContact &contact : file.contacts)
        read << contact.value(F::FileAs) + u'|' + contact.value(F::Company) + u'|'
                + contact.value(F::Memo);
    // The company keeps its trailing blank, and a line break inside it becomes one blank, while
    // the memo keeps the break as a single newline. The memo stands in column 24: the company is
    // column 3, and the 21 commas after it lead there.
    EXPECT_EQ(read, (QStringList { u"Tarrant, Ben|Beta |"_s, u"Thorne, Cy|Gamma |"_s,
                                   u"Ames, Di|Delta and Sons|one\ntwo"_s }));
    // The line number counts from 1 and is the line where the broken record starts.
    EXPECT_EQ(file.unread,
              QStringList { u"the contact at line 1 (a quote opened in it is never closed)"_s });

    // A file whose every record is broken is named part by part up to a bound, then refused.
    QByteArray broken;
    // The loop runs through the limit itself and so writes one record more than ContactCountLimit.
    // Each line opens a quote, and the quote that starts the next line cannot close it because the
    // letter a follows.
    for (int i = 0; i <= ContactCountLimit; ++i)
        broken += "\"a,b\r\n";
    const ContactFile refused = ReadContactFile(ContactSource::ClientCsv, broken);
    EXPECT_TRUE(refused.contacts.isEmpty());
    // The refusal replaces the list of unread parts, so the caller gets one reason instead of
    // thousands of entries.
    EXPECT_TRUE(refused.unread.isEmpty());
    EXPECT_FALSE(refused.error.isEmpty());
}

// Each line is read by its own bytes: UTF-8 when its high bytes all form well-formed sequences,
// Windows-1252 when they form none, and by their share when they do both (bad bytes as U+FFFD
// where UTF-8 wins), its start then noted. A byte-order mark starts a new reading wherever it
// stands and is never text.
TEST(ContactImportText, DecodesEachLineByItsOwnBytes)
{
    // U+FFFD, which takes the place of each bad byte on a line read as UTF-8, one for one.
    const QString bad(QChar::ReplacementCharacter);
    // The share sets well-formed multi-byte sequences against bytes that belong to none. "Dvo..k"
    // with 0xFF has two sequences and one bad byte, so it stays UTF-8 and the byte becomes U+FFFD.
    // C5 81 with FF is one against one, and a tie goes to Windows-1252. The memo row has two
    // sequences against four single bytes, so the whole line turns to Windows-1252 and the name on
    // it comes out as pairs of characters. The decision covers a whole line, not a field.
    const struct
    {
        const char *what;
        // Some literals are split in two because a hex escape in C++ takes every hex digit after
        // it: "\xDF" "e" written as one literal would be read as the escape \xDFe.
        QByteArray bytes;
        QString text;
        // Offsets count characters of the decoded text, not bytes of the file. In the row whose
        // last line is a cut sequence, the first line takes 8 bytes but 7 characters, and the
        // offset expected is 7. A last line ending in a byte that could begin a cut UTF-8 sequence
        // is noted as well, if no whole sequence on it settles the matter.
        QList<qsizetype> guessed; // where the lines read by the share start
    } cases[] = {
        { "ASCII", "Ann Lee", u"Ann Lee"_s, {} },
        { "UTF-8", "Caf\xC3\xA9", u"Caf\u00e9"_s, {} },
        { "Windows-1252", "Caf\xE9 \x80", u"Caf\u00e9 \u20ac"_s, {} },
        { "Windows-1252 of several letters", "M\xFCller, Stra\xDF" "e \x93x\x94",
          u"M\u00fcller, Stra\u00dfe \u201cx\u201d"_s, {} },
        { "a Windows-1252 line among UTF-8 ones",
          "Ren\xC3\xA9 Dupont\r\nO\x92Neil, don\x92t call\r\nCaf\xC3\xA9 Noir\r\n",
          u"Ren\u00e9 Dupont\r\nO\u2019Neil, don\u2019t call\r\nCaf\u00e9 Noir\r\n"_s, {} },
        { "one stray byte on a line of its own", "Zo\xC3\xAB Smith\n\xFF\n",
          u"Zo\u00eb Smith\n\u00ff\n"_s, {} },
        { "UTF-8 with one byte 0xFF", "x\r\nDvo\xC5\x99\xC3\xA1k \xFF",
          u"x\r\nDvo\u0159\u00e1k "_s + bad, { 3 } },
        { "a lone surrogate's bytes, one '?' a byte",
          "\xE4\xB8\xAD\xE6\x96\x87 \xED\xA0\x80 \xC5\x81\xC3\xA9\xC3\xA9",
          u"\u4e2d\u6587 "_s + bad + bad + bad + u" \u0141\u00e9\u00e9"_s, { 0 } },
        { "an overlong form and a sequence cut inside the line",
          "\xC0\xAF \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xE4\xB8 x",
          bad + bad + u" \u00e9\u00e9\u00e9\u00e9\u00e9 "_s + bad + bad + u" x"_s, { 0 } },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80 \xF0\x9F\x93\x9E\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
          bad + bad + bad + bad + u" \U0001F4DE\u00e9\u00e9\u00e9\u00e9"_s, { 0 } },
        { "as many bad bytes as good sequences: Windows-1252", "a\n\xC5\x81 \xFF",
          u"a\n\u00c5\u0081 \u00ff"_s, { 2 } },
        { "a memo in Windows-1252 on the line of a UTF-8 name",
          ",L\xC3\xA9" "a M\xC3\xBCller,,,,,,,,,,,,,,,,,,,,,,,d\xE9j\xE0 vu, \x93" "danke\x94\r\n",
          u",L\u00c3\u00a9a M\u00c3\u00bcller,,,,,,,,,,,,,,,,,,,,,,,d\u00e9j\u00e0 vu, \u201cdanke\u201d\r\n"_s,
          { 0 } },
        { "UTF-8 cut short by the end of the file", "Str\xC3\xB6m\r\nMalm\xC3\xB6 Malm\xC3",
          u"Str\u00f6m\r\nMalm\u00f6 Malm"_s + bad, {} },
        { "a last line of nothing but a cut sequence", "Str\xC3\xB6m\r\nMalm\xC3",
          u"Str\u00f6m\r\nMalm\u00c3"_s, { 7 } },
        { "Windows-1252 ending in a letter at the end of the file", "M\xFCller\r\nCaf\xE9",
          u"M\u00fcller\r\nCaf\u00e9"_s, { 8 } },
        { "the UTF-8 mark", "\xEF\xBB\xBFZo\xC3\xAB", u"Zo\u00eb"_s, {} },
        { "the UTF-8 mark before Windows-1252", "\xEF\xBB\xBFM\xFCller \xFF",
          u"M\u00fcller \u00ff"_s, {} },
        { "marks inside", "\xEF\xBB\xBF" "a\r\n\xEF\xBB\xBF" "b\xC3\xA9", u"a\r\nb\u00e9"_s, {} },
        { "a mark inside a line ends it", "M\xFCller\xEF\xBB\xBF" "a\xFC",
          u"M\u00fcller\na\u00fc"_s, {} },
        { "UTF-16 LE", Utf16Bytes(u"Zo\u00eb \u4e2d\U0001F4DE\r\n\uFEFFx"_s, true),
          u"Zo\u00eb \u4e2d\U0001F4DE\r\nx"_s, {} },
        { "UTF-16 BE", Utf16Bytes(u"Zo\u00eb \u4e2d\r\n\uFEFFx"_s, false), u"Zo\u00eb \u4e2d\r\nx"_s,
          {} },
        { "UTF-16 then UTF-8 with its mark",
          Utf16Bytes(u"Zo\u00eb\r\n"_s, true) + "\xEF\xBB\xBF" "Ren\xC3\xA9\r\nM\xFCller\r\n",
          u"Zo\u00eb\r\nRen\u00e9\r\nM\u00fcller\r\n"_s, {} },
        { "UTF-8 then UTF-16 of either order",
          "Ren\xC3\xA9\r\n" + Utf16Bytes(u"Zo\u00eb\r\n"_s, true) + Utf16Bytes(u"\u4e2d"_s, false),
          u"Ren\u00e9\r\nZo\u00eb\r\n\u4e2d"_s, {} },
        { "UTF-16 with an odd last byte", Utf16Bytes(u"ab"_s, true) + "c", u"ab"_s + bad, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list for each row, so offsets from one text cannot pass for those of the next.
        QList<qsizetype> guessed;
        EXPECT_EQ(DecodeContactText(c.bytes, &guessed), c.text);
        EXPECT_EQ(guessed, c.guessed);
    }
}

// Two exports joined, each with its mark: every card is read; a card the reader cannot make a
// contact of is named by where it stands, never left out without a word.
TEST(ContactImportVCard, EveryCardIsReadOrNamed)
{
    const QByteArray card3 = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nN:Kim;Bo;;;\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nN:Ray;Cy;;;\r\nEND:VCARD\r\n";
    const struct
    {
        const char *what;
        QByteArray file;
        QStringList lastNames;
        // The messages are compared word for word and in order, line ranges included.
        QStringList unread;
    } cases[] = {
        { "two exports joined", "\xEF\xBB\xBF" + card3 + "\xEF\xBB\xBF" + card3,
          { u"Lee"_s, u"Kim"_s, u"Ray"_s, u"Lee"_s, u"Kim"_s, u"Ray"_s }, {} },
        { "a card without a name", "BEGIN:VCARD\r\nORG:Acme\r\nEND:VCARD\r\n" + card3,
          { u"Lee"_s, u"Kim"_s, u"Ray"_s }, { u"the contact at line 1 (it holds no name)"_s } },
        { "a damaged BEGIN line",
          card3 + "BEG?IN:VCARD\r\nN:Dee;Di;;;\r\nORG:Co\r\nEND:VCARD\r\n"
                  "BEGIN:VCARD\r\nN:Eve;Ed;;;\r\nEND:VCARD\r\n",
          { u"Lee"_s, u"Kim"_s, u"Ray"_s, u"Eve"_s },
          { u"lines 11 to 14 (entries outside any BEGIN:VCARD ... END:VCARD)"_s } },
        { "a card without its END line", "BEGIN:VCARD\r\nN:Fay;Flo;;;\r\n" + card3,
          { u"Fay"_s, u"Lee"_s, u"Kim"_s, u"Ray"_s }, {} },
        { "a UTF-16 export joined to a UTF-8 one",
          Utf16Bytes(QString::fromLatin1(card3), true) + "\xEF\xBB\xBF" + card3,
          { u"Lee"_s, u"Kim"_s, u"Ray"_s, u"Lee"_s, u"Kim"_s, u"Ray"_s }, {} },
        { "a UTF-8 export joined to a UTF-16 one",
          card3 + Utf16Bytes(QString::fromLatin1(card3), false),
          { u"Lee"_s, u"Kim"_s, u"Ray"_s, u"Lee"_s, u"Kim"_s, u"Ray"_s }, {} },
        { "a UTF-8 export without its mark after a UTF-16 one",
          Utf16Bytes(QString::fromLatin1(card3), true) + card3,
          { u"Lee"_s, u"Kim"_s, u"Ray"_s },
          { u"line 11 (entries outside any BEGIN:VCARD ... END:VCARD)"_s } },
        { "a line with no ':' between cards", card3 + "just words\r\n\r\n" + card3,
          { u"Lee"_s, u"Kim"_s, u"Ray"_s, u"Lee"_s, u"Kim"_s, u"Ray"_s },
          { u"line 11 (entries outside any BEGIN:VCARD ... END:VCARD)"_s } },
        { "lines with no ':' in a card",
          "BEGIN:VCARD\r\nN:Gee;Gus;;;\r\nNOTE:Call\r\nbefore 10\r\nam\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\n:no name\r\nN:Hay;Hal;;;\r\nEND:VCARD\r\n",
          { u"Gee"_s, u"Hay"_s },
          { u"lines 4 to 5 (in the contact at line 1: no entry, as it holds no \":\")"_s,
            u"line 8 (in the contact at line 7: no entry, as it holds no \":\")"_s } },
        { "a line with no ':' in a card without a name",
          "BEGIN:VCARD\r\nORG:Acme\r\nno entry\r\nEND:VCARD\r\n" + card3,
          { u"Lee"_s, u"Kim"_s, u"Ray"_s }, { u"the contact at line 1 (it holds no name)"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContactFile file = ReadContactFile(ContactSource::VCard, c.file);
        EXPECT_TRUE(file.error.isEmpty()) << qPrintable(file.error);
        // Last names are collected in file order with repeats kept, so a card that is read twice,
        // dropped or moved changes the list.
        QStringList lastNames;
        for (const ImportedContact &contact : file.contacts)
            lastNames << contact.last;
        EXPECT_EQ(lastNames, c.lastNames);
        EXPECT_EQ(file.unread, c.unread) << qPrintable(file.unread.join(u"|"));
    }
    // A UTF-16 file on its own must also pass the check that it is a vCard at all, though its raw
    // bytes do not spell BEGIN:VCARD.
    const ContactFile utf16File
        = ReadContactFile(ContactSource::VCard, Utf16Bytes(QString::fromLatin1(card3), true));
    EXPECT_EQ(utf16File.contacts.size(), 3) << qPrintable(utf16File.error);
}

// Joins the columns as they are and quotes nothing: a value with a comma, a quote or a line break
// must come already quoted, or it changes the number of columns or records.
QByteArray clientLine(const QList<QByteArray> &columns)
{
    return columns.join(',') + "\r\n";
}

TEST(ContactImportCsv, ClientLayoutMapsEveryColumn)
{
    // Each column holds its own number, "c0" to "c24", so a field filled from the wrong column
    // names that column in the failure.
    QList<QByteArray> columns;
    for (int i = 0; i < 25; ++i)
        columns.append("c" + QByteArray::number(i));
    // With this column empty, the File As expected below is built from the name in column 1 as
    // last name, comma, first names.
    columns[0] = "";
    columns[1] = "Mary Ann Smith";
    // Quoted by hand, as the line break would otherwise end the record.
    columns[24] = "\"memo line 1\r\nmemo\tline 2\"";
    const ContactFile file = ReadContactFile(ContactSource::ClientCsv, clientLine(columns));
    ASSERT_TRUE(file.error.isEmpty());
    ASSERT_EQ(file.contacts.size(), 1);
    const ImportedContact &c = file.contacts[0];
    // The last word is taken as the last name and everything before it as the first, so "Mary Ann
    // Smith" splits into "Mary Ann" and "Smith".
    EXPECT_EQ(c.first, u"Mary Ann");
    EXPECT_EQ(c.last, u"Smith");
    EXPECT_EQ(c.phone, u"c8");
    const ImportedContact &v = c;
    // Checked before the values are looked up by field: the list has its full length whatever the
    // file leaves empty.
    ASSERT_EQ(v.values.size(), F::ImportValueCount);
    EXPECT_EQ(v.value(F::FileAs), u"Smith, Mary Ann");
    EXPECT_EQ(v.value(F::Name), u"Mary Ann Smith");
    EXPECT_EQ(v.value(F::Title), u"c2");
    EXPECT_EQ(v.value(F::Home), u"c11");
    // zip stands before state in the file
    EXPECT_EQ(v.value(F::MailCity), u"c14");
    EXPECT_EQ(v.value(F::MailZip), u"c15");
    EXPECT_EQ(v.value(F::MailState), u"c16");
    EXPECT_EQ(v.value(F::MailCountry), u"c17");
    EXPECT_EQ(v.value(F::ShipAddress), u"c18");
    EXPECT_EQ(v.value(F::ShipZip), u"c21");
    EXPECT_EQ(v.value(F::ShipState), u"c22");
    EXPECT_EQ(v.value(F::ShipCountry), u"c23");
    // a tab would shift every later field on the wire; the line break stays in the memo
    EXPECT_EQ(v.value(F::Memo), u"memo line 1\nmemo line 2");
}

TEST(ContactImportCsv, OutlookExpressSkipsHeaderAndBuildsNames)
{
    // The header row must not become a contact: three records give two. The row with nothing but a
    // last name checks that no stray comma or blank is left where the first name is missing.
    const QByteArray text
        = "First Name,Last Name,Middle Name,E-mail,Home,Mobile,Street,City,Zip,State,Country,"
          "Web,Business,Fax,Company,Job Title,Notes\n"
          "John,Smith,Q,js@example.com,h,m,1 Main St,Springfield,12345,IL,USA,w,bp,bf,"
          "\"Acme, Inc.\",Buyer,\"multi\nline\"\n"
          ",Solo,,,,,,,,,,,,,,,\n";
    const ContactFile file = ReadContactFile(ContactSource::OutlookExpressCsv, text);
    ASSERT_EQ(file.contacts.size(), 2);
    const ImportedContact &v = file.contacts[0];
    // The middle name goes with the first name in both forms: "John Q Smith" for reading and
    // "Smith, John Q" for filing.
    EXPECT_EQ(v.value(F::Name), u"John Q Smith");
    EXPECT_EQ(v.value(F::FileAs), u"Smith, John Q");
    EXPECT_EQ(v.value(F::Company), u"Acme, Inc.");
    EXPECT_EQ(v.value(F::Title), u"Buyer");
    EXPECT_EQ(v.value(F::Email), u"js@example.com");
    EXPECT_EQ(v.value(F::MailState), u"IL");
    EXPECT_EQ(v.value(F::MailZip), u"12345");
    EXPECT_EQ(v.value(F::Memo), u"multi\nline");
    // The business number is chosen here although the row also has a home and a mobile number.
    EXPECT_EQ(file.contacts[0].phone, u"bp");
    EXPECT_EQ(file.contacts[1].value(F::FileAs), u"Solo");
    EXPECT_EQ(file.contacts[1].value(F::Name), u"Solo");
}

TEST(ContactImportCsv, RefusesWhatIsNotItsSource)
{
    // Each source turns away text in the form of the other, and a CSV without a single comma is
    // not taken for a list of contacts.
    EXPECT_FALSE(ReadContactFile(ContactSource::ClientCsv, "BEGIN:VCARD\nEND:VCARD\n").error.isEmpty());
    EXPECT_FALSE(ReadContactFile(ContactSource::ClientCsv, "just\nwords\n").error.isEmpty());
    EXPECT_FALSE(ReadContactFile(ContactSource::VCard, "a,b,c\n").error.isEmpty());
    // One byte more than ContactFileLimit. The refusal leaves the contact list empty.
    const ContactFile huge
        = ReadContactFile(ContactSource::ClientCsv, QByteArray(ContactFileLimit + 1, 'a'));
    EXPECT_TRUE(huge.contacts.isEmpty());
    EXPECT_FALSE(huge.error.isEmpty());
    // an empty file is read, with nothing in it
    EXPECT_TRUE(ReadContactFile(ContactSource::ClientCsv, "").error.isEmpty());
}

// A file of more contacts than an import takes is refused with the reason, read only up to
// the first contact past the limit: a file of millions of short lines holds no million rows.
// The limit itself imports, an Outlook Express header not counted.
TEST(ContactImportCsv, MoreContactsThanTheLimitAreRefused)
{
    // The text is compared in full, the two blanks between its sentences included, and it spells
    // the limit out as 10,000. A change of ContactCountLimit has to be made here too.
    const QString refusal = QStringLiteral(
        "The file holds more than 10,000 contacts, so it cannot be imported at once.  Split it "
        "into files of at most 10,000 contacts and import them one after the other.");
    // One row makes one contact. A header, where one is passed, carries its own line end and is
    // not counted in rows.
    const auto csv = [](int rows, const QByteArray &header = {}) {
        QByteArray text = header;
        for (int i = 0; i < rows; ++i)
            text += "Lee" + QByteArray::number(i) + ",Ann\r\n";
        return text;
    };
    // These cards carry FN and no N entry, so they are also read from the formatted name alone.
    const auto cards = [](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += "BEGIN:VCARD\nVERSION:3.0\nFN:Ann " + QByteArray::number(i) + "\nEND:VCARD\n";
        return text;
    };
    // Each format is tried at the limit and one past it, as a check that is off by one passes
    // either row alone. The row of short lines turns eight million commas into four million lines
    // of one comma each, which would be costly to read to the end before refusing.
    const struct
    {
        const char *what;
        ContactSource source;
        QByteArray bytes;
        qsizetype read; // -1: refused
    } cases[] = {
        { "client CSV at the limit", ContactSource::ClientCsv, csv(ContactCountLimit),
          ContactCountLimit },
        { "client CSV past it", ContactSource::ClientCsv, csv(ContactCountLimit + 1), -1 },
        { "Outlook Express at the limit", ContactSource::OutlookExpressCsv,
          csv(ContactCountLimit, "Last Name,First Name\r\n"), ContactCountLimit },
        { "Outlook Express past it", ContactSource::OutlookExpressCsv,
          csv(ContactCountLimit + 1, "Last Name,First Name\r\n"), -1 },
        { "four million short lines", ContactSource::ClientCsv,
          QByteArray(4'000'000 * 2, ',').replace(",,", ",\n"), -1 },
        { "vCards at the limit", ContactSource::VCard, cards(ContactCountLimit),
          ContactCountLimit },
        { "vCards past it", ContactSource::VCard, cards(ContactCountLimit + 1), -1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContactFile file = ReadContactFile(c.source, c.bytes);
        if (c.read < 0) {
            EXPECT_EQ(file.error, refusal);
            // Nothing of a refused file is handed over, so the caller cannot import the first ten
            // thousand by mistake.
            EXPECT_TRUE(file.contacts.isEmpty());
        } else {
            EXPECT_TRUE(file.error.isEmpty()) << qPrintable(file.error);
            EXPECT_EQ(file.contacts.size(), c.read);
        }
    }
}

// A value longer than its field takes is cut to the editor's limit (the memo to
// ContactValueLimit) and the contact is marked cut, whichever field and source it came from; a
// contact whose values all fit, the memo's line breaks made single, is not.
TEST(ContactImportCsv, EveryValueCutIsMarked)
{
    // Longer than each of the short limits in the table below, which are 50, 100 and 200
    // characters.
    const QByteArray longText(300, 'x');
    // The value is set after the name, so passing column 1 replaces the name itself. The row for
    // the name does this, and its File As, built as last name first, is what gets cut to 200.
    const auto client = [](int column, const QByteArray &value) {
        QList<QByteArray> columns(25);
        columns[1] = "Ann Lee";
        columns[column] = value;
        return clientLine(columns);
    };
    // The header names two columns while the rows have 17, and the company in column 14 and the
    // memo in column 16 are still found: this source is read by position, not by the names in its
    // header.
    const auto outlook = [](int column, const QByteArray &value) -> QByteArray {
        QList<QByteArray> columns(17);
        columns[0] = "Ann";
        columns[1] = "Lee";
        columns[column] = value;
        return "First Name,Last Name\r\n" + clientLine(columns);
    };
    const auto card = [](const QByteArray &body) -> QByteArray {
        return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + body + "END:VCARD\r\n";
    };
    // A memo of exactly the limit must stay unmarked, and one character more must be marked.
    const QByteArray memoAtLimit(ContactValueLimit, 'm');
    const QByteArray memoPast(ContactValueLimit + 1, 'm');
    // Escapes take two characters of the line for one of the value: the line is cut while
    // what it kept fits the memo.
    QByteArray escaped;
    // Each round adds three bytes that stand for two characters, an a and a line break. The length
    // of the memo that results is left open, so the row using this has no field to measure and
    // checks the mark alone.
    while (escaped.size() < ContactValueLimit + 2048)
        escaped += "a\\n";
    // Two of these joined by a line break make 40,001 characters, more than the memo takes, so the
    // cut has to be noticed when the notes are put together.
    const QByteArray note(20'000, 'n');
    const struct
    {
        const char *what;
        ContactSource source;
        QByteArray bytes;
        bool cut;
        int field; // a field cut, -1 for none
        int length; // its length after the cut
    } cases[] = {
        { "client, all fit", ContactSource::ClientCsv, client(24, "\"a\r\nb\""), false, -1, 0 },
        { "client, memo at its limit", ContactSource::ClientCsv, client(24, memoAtLimit), false, -1,
          0 },
        { "client, memo past it", ContactSource::ClientCsv, client(24, memoPast), true, F::Memo,
          ContactValueLimit },
        { "client, name", ContactSource::ClientCsv, client(1, "A " + QByteArray(9000, 'x')), true,
          F::FileAs, 200 },
        { "client, company", ContactSource::ClientCsv, client(3, longText), true, F::Company, 200 },
        { "client, e-mail", ContactSource::ClientCsv, client(4, longText), true, F::Email, 200 },
        { "client, phone", ContactSource::ClientCsv, client(8, longText), true, F::BizPhone, 50 },
        { "client, city", ContactSource::ClientCsv, client(14, longText), true, F::MailCity, 100 },
        { "client, shipping address", ContactSource::ClientCsv, client(18, longText), true,
          F::ShipAddress, 200 },
        { "Outlook, all fit", ContactSource::OutlookExpressCsv, outlook(14, "Acme"), false, -1, 0 },
        { "Outlook, last name", ContactSource::OutlookExpressCsv, outlook(1, longText), true,
          F::Name, 200 },
        { "Outlook, memo", ContactSource::OutlookExpressCsv, outlook(16, memoPast), true, F::Memo,
          ContactValueLimit },
        { "vCard, all fit", ContactSource::VCard, card("N:Lee;Ann\r\nNOTE:a\\nb\r\n"), false, -1,
          0 },
        { "vCard, last name", ContactSource::VCard, card("N:" + QByteArray(9000, 'x') + ";Ann\r\n"),
          true, F::FileAs, 200 },
        { "vCard, company", ContactSource::VCard, card("N:Lee;Ann\r\nORG:" + longText + "\r\n"),
          true, F::Company, 200 },
        { "vCard, phone", ContactSource::VCard, card("N:Lee;Ann\r\nTEL:" + longText + "\r\n"), true,
          F::BizPhone, 50 },
        { "vCard, a note past a line", ContactSource::VCard,
          card("N:Lee;Ann\r\nNOTE:" + memoPast + "\r\n"), true, F::Memo, ContactValueLimit },
        { "vCard, a note of escapes past a line", ContactSource::VCard,
          card("N:Lee;Ann\r\nNOTE:" + escaped + "\r\n"), true, -1, 0 },
        { "vCard, notes past the memo together", ContactSource::VCard,
          card("N:Lee;Ann\r\nNOTE:" + note + "\r\nNOTE:" + note + "\r\n"), true, F::Memo,
          ContactValueLimit },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContactFile file = ReadContactFile(c.source, c.bytes);
        ASSERT_EQ(file.contacts.size(), 1);
        const ImportedContact &contact = file.contacts[0];
        EXPECT_EQ(contact.cut, c.cut);
        if (c.field >= 0) {
            EXPECT_EQ(contact.value(c.field).size(), c.length);
        }
        // Holds for every row, cut or not: no field of a contact may exceed the longest limit,
        // even one the row does not name.
        for (int field = F::FirstSaved; field < F::FirstSaved + F::ImportValueCount; ++field)
            EXPECT_LE(contact.value(field).size(), ContactValueLimit) << field;
    }
}

TEST(ContactImportVCard, MapsTheFieldsOfVersion3And4)
{
    // Entries stand in an order that tempts a wrong choice: the preferred e-mail comes after
    // another one, and the home address before the work address. Taking the first of each would
    // fail below.
    const QByteArray v3 = "BEGIN:VCARD\r\nVERSION:3.0\r\n"
                          "N:Smith;John;Q;Dr.;Jr.\r\nFN:Dr. John Q Smith Jr.\r\n"
                          "ORG:Acme\\, Inc.;Sales\r\nTITLE:Buyer\r\n"
                          "EMAIL;TYPE=INTERNET:other@example.com\r\n"
                          "EMAIL;TYPE=INTERNET,PREF:john@example.com\r\n"
                          "item1.URL:https://acme.example.com\r\n"
                          "TEL;TYPE=HOME,VOICE:555-0001\r\nTEL;TYPE=WORK,VOICE:555-0002\r\n"
                          "TEL;TYPE=WORK;TYPE=FAX:555-0003\r\nTEL;TYPE=CELL:555-0004\r\n"
                          "ADR;TYPE=HOME:;;9 Home Rd;Hometown;CA;90000;USA\r\n"
                          "ADR;TYPE=WORK:PO Box 5;Suite 2;1 Main St\\nBuilding B;Spring\r\n"
                          " field;IL;62701;USA\r\n"
                          "END:VCARD\r\n";
    const ContactFile file = ReadContactFile(ContactSource::VCard, v3);
    ASSERT_TRUE(file.error.isEmpty());
    ASSERT_EQ(file.contacts.size(), 1);
    const ImportedContact &c = file.contacts[0];
    EXPECT_EQ(c.first, u"John");
    EXPECT_EQ(c.last, u"Smith");
    const ImportedContact &v = c;
    // The prefix "Dr." is dropped. The suffix follows a comma in the name but stands without one
    // in the File As, where a comma already parts last name and first names.
    EXPECT_EQ(v.value(F::Name), u"John Q Smith, Jr.");
    EXPECT_EQ(v.value(F::FileAs), u"Smith, John Q Jr.");
    // The escaped comma is text, while the bare semicolon ends the first component, so the
    // department after it is left out.
    EXPECT_EQ(v.value(F::Company), u"Acme, Inc.");
    EXPECT_EQ(v.value(F::Title), u"Buyer");
    EXPECT_EQ(v.value(F::Email), u"john@example.com");
    // The group name before the dot in "item1.URL" is not part of the property name.
    EXPECT_EQ(v.value(F::Web), u"https://acme.example.com");
    EXPECT_EQ(v.value(F::Home), u"555-0001");
    EXPECT_EQ(v.value(F::BizPhone), u"555-0002");
    // The two TYPE parameters of this number add up: WORK with FAX is the business fax. If the
    // later one replaced the earlier, the number would lose its WORK.
    EXPECT_EQ(v.value(F::BizFax), u"555-0003");
    EXPECT_EQ(v.value(F::Mobile), u"555-0004");
    EXPECT_EQ(v.value(F::MailAddress), u"1 Main St");
    // The first line of the street fills the first address line. What remains is gathered in the
    // second one, in the order extended address, post office box, further street lines.
    EXPECT_EQ(v.value(F::MailAddress2), u"Suite 2, PO Box 5, Building B");
    // The fold stands in the middle of this word. The blank that starts the continuation line
    // belongs to the fold, so "Spring" and "field" join without a gap.
    EXPECT_EQ(v.value(F::MailCity), u"Springfield");
    EXPECT_EQ(v.value(F::MailState), u"IL");
    EXPECT_EQ(v.value(F::MailZip), u"62701");
    EXPECT_EQ(v.value(F::MailCountry), u"USA");

    // Neither card has an N entry: the first takes its names from FN, split at the last word. Its
    // TYPE is a quoted list of two types, its number is a URI whose "tel:" must go, and its home
    // address is used because there is no work address.
    const QByteArray v4 = "BEGIN:VCARD\nVERSION:4.0\nFN:Zo\xC3\xAB Quinn\n"
                          "TEL;VALUE=uri;TYPE=\"voice,work\":tel:+1-555-0100\n"
                          "ADR;TYPE=home:;;2 Elm;Town;;;\nEND:VCARD\n"
                          "BEGIN:VCARD\nVERSION:4.0\nORG:No Name Corp\nEND:VCARD\n";
    const ContactFile file4 = ReadContactFile(ContactSource::VCard, v4);
    ASSERT_EQ(file4.contacts.size(), 1); // the card without a name is not listed
    EXPECT_EQ(file4.contacts[0].first, QString::fromUtf8("Zoë"));
    EXPECT_EQ(file4.contacts[0].value(F::FileAs), QString::fromUtf8("Quinn, Zoë"));
    EXPECT_EQ(file4.contacts[0].value(F::BizPhone), u"+1-555-0100");
    EXPECT_EQ(file4.contacts[0].value(F::MailAddress), u"2 Elm");
}

// A card's notes are the contact's memo, unescaped, one per line; a semicolon is text there.
TEST(ContactImportVCard, TheNotesAreTheMemo)
{
    // In the last row the note holding a lone blank adds no empty line, the group prefix "item2."
    // is ignored, and "sec" and "ond" are one word cut by a fold. So three NOTE entries make the
    // two lines "first" and "second".
    const struct
    {
        QByteArray notes;
        QString memo;
    } cases[] = {
        { "", QString() },
        { "NOTE:Call mornings.\r\n", u"Call mornings."_qs },
        { "NOTE:Bags\\; samples first\\, then\\nan order\r\n", u"Bags; samples first, then\nan order"_qs },
        { "NOTE;LANGUAGE=en:a;b\r\n", u"a;b"_qs },
        { "NOTE:first\r\nNOTE: \r\nitem2.NOTE:sec\r\n ond\r\n", u"first\nsecond"_qs },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.notes.constData());
        const ContactFile file = ReadContactFile(
            ContactSource::VCard,
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John\r\n" + c.notes + "END:VCARD\r\n");
        ASSERT_EQ(file.contacts.size(), 1);
        EXPECT_EQ(file.contacts[0].value(F::Memo), c.memo);
    }
}

// A vCard line folded every 75 bytes, as exporters fold, each continuation starting with a blank.
QByteArray folded(const QByteArray &line)
{
    QByteArray out;
    for (qsizetype i = 0; i < line.size(); i += 75)
        out += (i ? " " : "") + line.mid(i, 75) + "\r\n";
    return out;
}

// Folded lines are joined before their text is read, so a fold between the bytes of one letter
// loses nothing: what is stored is the letter, in whatever encoding the card was written.
TEST(ContactImportVCard, FoldedLinesAreJoinedBeforeTheyAreRead)
{
    // "Crème" with the fold between the two bytes of its è: 74 bytes before them.
    const QByteArray org = "ORG:" + QByteArray(67, 'a') + " Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e";
    // "ORG:" with 67 letters and " Cr" makes 74 bytes, so the first byte of the letter is the 75th
    // and ends the first line, and its second byte starts the next. Should the text above be
    // edited, this stops the test before it passes without a split letter.
    ASSERT_EQ(org.indexOf("\xC3\xA8"), 74);
    // The repeated text is 11 bytes long, so the folds drift through it. The one at byte 300 falls
    // 295 bytes into the text, that is 26 repeats and 9 bytes, right before the last byte of the
    // three-byte euro sign.
    const QByteArray note = "NOTE:" + QByteArray("cr\xC3\xA8me \xE2\x82\xAC ").repeated(30);
    const struct
    {
        const char *what;
        QByteArray file;
        QString company;
        QString memo;
    } cases[] = {
        { "UTF-8 folded through a letter",
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\n" + folded(org) + folded(note)
              + "END:VCARD\r\n",
          QString(67, u'a') + u" Cr\u00e8me br\u00fbl\u00e9e"_s,
          u"cr\u00e8me \u20ac "_s.repeated(30).trimmed() },
        { "Windows-1252 folded",
          "BEGIN:VCARD\r\nN:Lee;Ann;;;\r\n" + folded("ORG:" + QByteArray(72, 'a') + "Cr\xE8me")
              + "END:VCARD\r\n",
          QString(72, u'a') + u"Cr\u00e8me"_s, {} },
        { "UTF-16 folded",
          Utf16Bytes(u"BEGIN:VCARD\r\nN:Lee;Ann;;;\r\nORG:Cr\r\n \u00e8me\r\nEND:VCARD\r\n"_s, true),
          u"Cr\u00e8me"_s, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContactFile file = ReadContactFile(ContactSource::VCard, c.file);
        ASSERT_EQ(file.contacts.size(), 1);
        EXPECT_EQ(file.contacts[0].value(F::Company), c.company);
        EXPECT_EQ(file.contacts[0].value(F::Memo), c.memo);
        // A letter split by a fold must not count as bad bytes. If lines were judged before they
        // are joined, its two halves would mark the contact as guessed.
        EXPECT_FALSE(file.contacts[0].guessedEncoding);
        EXPECT_TRUE(file.unread.isEmpty());
    }
}

// vCard 2.1 values in quoted-printable are decoded, their soft line breaks joined and their
// CHARSET honoured (a value without one is read by its own bytes); a card with a value in an
// encoding or character set the import cannot read is named, not listed half read.
TEST(ContactImportVCard, Version21QuotedPrintableIsDecoded)
{
    // In the first row one letter is split by a soft line break, "=C5=" and then "=81", so the
    // bytes have to be joined before the character set is applied. The blank after "10=" is text
    // and stays, unlike the blank of a fold. In the third row "=ZZ" is no hex pair and is kept as
    // written. The last row shows that an encoding matters only on entries the import reads:
    // BASE64 on a photo is passed over, while on the name it costs the card.
    const struct
    {
        const char *what;
        QByteArray entries;
        QString fileAs; // empty: the card is named as not read
        QString company;
        QString memo;
        QString unread;
    } cases[] = {
        { "UTF-8, soft line breaks",
          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Kowalski;=C5=81ukasz\r\n"
          "ORG;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Gda=C5=84sk =C5=\r\n"
          "=81=C3=B3d=C5=BA\r\n"
          "NOTE;ENCODING=QUOTED-PRINTABLE:Call before 10=\r\n"
          " am, ask for =C5=81ukasz.=0D=0ABring samples=3D yes\r\n",
          u"Kowalski, \u0141ukasz"_s, u"Gda\u0144sk \u0141\u00f3d\u017a"_s,
          u"Call before 10 am, ask for \u0141ukasz.\nBring samples= yes"_s, {} },
        { "ISO-8859-1", "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=FCrgen\r\n"
                        "ORG;CHARSET=windows-1252;QUOTED-PRINTABLE:=93B=E4ckerei=94\r\n",
          u"M\u00fcller, J\u00fcrgen"_s, u"\u201cB\u00e4ckerei\u201d"_s, {}, {} },
        { "the bare parameter, no CHARSET",
          "N;QUOTED-PRINTABLE:Dupont;Ren=C3=A9\r\nORG;ENCODING=QUOTED-PRINTABLE:Caf=E9 =ZZ\r\n",
          u"Dupont, Ren\u00e9"_s, u"Caf\u00e9 =ZZ"_s, {}, {} },
        { "CHARSET on a plain value", "N;CHARSET=UTF-8:Ek;Bo\r\nORG;CHARSET=Windows-1252:Caf\xE9\r\n",
          u"Ek, Bo"_s, u"Caf\u00e9"_s, {}, {} },
        { "a character set the import cannot read",
          "N;CHARSET=X-MADE-UP;ENCODING=QUOTED-PRINTABLE:=A4=B1;=C3\r\n", {}, {}, {},
          u"the contact at line 1 (its text is in the character set \"X-MADE-UP\", which the "
          u"import cannot read)"_s },
        { "an encoding the import cannot read", "N;ENCODING=BASE64:TGVlO0Fubg==\r\n", {}, {}, {},
          u"the contact at line 1 (its text is in the encoding \"BASE64\", which the import "
          u"cannot read)"_s },
        { "photos the import does not read, their lines with and without a blank",
          "N:Lee;Ann\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\r\n SkZJRgAB\r\n"
          "LOGO;BASE64:/9j/4AAQ\r\nSkZJRgAB\r\nAQEASABI\r\n\r\nORG:Acme\r\n",
          u"Lee, Ann"_s, u"Acme"_s, {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContactFile file = ReadContactFile(
            ContactSource::VCard, "BEGIN:VCARD\r\nVERSION:2.1\r\n" + c.entries + "END:VCARD\r\n");
        EXPECT_TRUE(file.error.isEmpty()) << qPrintable(file.error);
        // The whole card is left out when one of its values cannot be read, and exactly one
        // message names it.
        if (c.fileAs.isEmpty()) {
            EXPECT_TRUE(file.contacts.isEmpty());
            EXPECT_EQ(file.unread, QStringList { c.unread });
            continue;
        }
        ASSERT_EQ(file.contacts.size(), 1);
        EXPECT_TRUE(file.unread.isEmpty());
        const ImportedContact &contact = file.contacts[0];
        EXPECT_EQ(contact.value(F::FileAs), c.fileAs);
        EXPECT_EQ(contact.value(F::Company), c.company);
        EXPECT_EQ(contact.value(F::Memo), c.memo);
        EXPECT_FALSE(contact.guessedEncoding);
    }
}

// A contact is marked read by a guess when text the import reads of it stood on a line mixing
// UTF-8 with bytes of no UTF-8 sequence; a line the import does not read, or a clean one, does
// not mark it.
TEST(ContactImportText, ContactsReadByAGuessAreMarked)
{
    // In the first card one UTF-8 sequence and one stray byte share the line, so it is a guess
    // whichever way it is read. The third card is Windows-1252 throughout and needs no guess. In
    // the CSV the second record starts on a clean line and only its second line is mixed, which is
    // enough to mark it.
    const struct
    {
        const char *what;
        ContactSource source;
        QByteArray file;
        QList<bool> guessed;
    } cases[] = {
        { "a vCard's name", ContactSource::VCard,
          "BEGIN:VCARD\r\nN:M\xC3\xBCller;Zo\xEB;;;\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nN:M\xC3\xBCller;Zo\xC3\xAB;;;\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nN:M\xFCller;Zo\xEB;;;\r\nEND:VCARD\r\n",
          { true, false, false } },
        { "an entry the import does not read", ContactSource::VCard,
          "BEGIN:VCARD\r\nN:Lee;Ann;;;\r\nX-NOTE:\xC3\xA9\xFF\xFF\r\nEND:VCARD\r\n", { false } },
        { "a CSV record, one line or two", ContactSource::ClientCsv,
          ",Ann Lee,,Caf\xC3\xA9 \xFF\xFF\r\n,Bo Ek,,\"Caf\xC3\xA9\r\n\xFF\xC3\xA9\xC3\xA9\"\r\n"
          ",Cy Ray,,Caf\xC3\xA9\r\n",
          { true, true, false } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContactFile file = ReadContactFile(c.source, c.file);
        // One entry for each contact in file order, so a missing contact fails the comparison too.
        QList<bool> guessed;
        for (const ImportedContact &contact : file.contacts)
            guessed << contact.guessedEncoding;
        EXPECT_EQ(guessed, c.guessed);
    }
}

// Size is no shield: in an export of ten thousand cards, a few typed in Windows-1252 leave the
// UTF-8 ones as they are, and are read right themselves.
TEST(ContactImportText, AFewWindows1252CardsInALargeUtf8Export)
{
    QByteArray file = "\xEF\xBB\xBF";
    for (int i = 0; i < ContactCountLimit; ++i) {
        const QByteArray n = QByteArray::number(i);
        QByteArray name = "Lee" + n + ";Ann";
        // Every thousandth card is accented, in turn UTF-8 (0, 2000, ...) and Windows-1252 (1000,
        // 3000, ...). Up to card 9999 that makes five of each, the ten names expected below.
        if (i % 2000 == 0)
            name = "Garc\xC3\xAD" "a" + n + ";Jos\xC3\xA9";
        else if (i % 2000 == 1000)
            name = "M\xFCller" + n + ";J\xFCrgen";
        file += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + name + ";;;\r\nEND:VCARD\r\n";
    }
    const ContactFile read = ReadContactFile(ContactSource::VCard, file);
    ASSERT_EQ(read.contacts.size(), ContactCountLimit);
    QStringList accented;
    for (const ImportedContact &contact : read.contacts) {
        // Each line holds one encoding, so nothing is guessed. A reader judging the file as a
        // whole would damage one of the two kinds of name.
        EXPECT_FALSE(contact.guessedEncoding);
        if (!contact.last.startsWith(u"Lee"))
            accented << contact.value(F::FileAs);
    }
    EXPECT_EQ(accented,
              (QStringList { u"Garc\u00eda0, Jos\u00e9"_s, u"M\u00fcller1000, J\u00fcrgen"_s,
                             u"Garc\u00eda2000, Jos\u00e9"_s, u"M\u00fcller3000, J\u00fcrgen"_s,
                             u"Garc\u00eda4000, Jos\u00e9"_s, u"M\u00fcller5000, J\u00fcrgen"_s,
                             u"Garc\u00eda6000, Jos\u00e9"_s, u"M\u00fcller7000, J\u00fcrgen"_s,
                             u"Garc\u00eda8000, Jos\u00e9"_s, u"M\u00fcller9000, J\u00fcrgen"_s }));
}

// A hostile file stays within what the readers keep: a card of more properties than any
// address book holds is refused, and values, parameters and CSV fields are read only so far.
TEST(ContactImportBounds, KeepsPropertiesParametersValuesAndFieldsWithinTheirLimits)
{
    // The N entry written here counts towards the property limit and gives the card the name it
    // needs to be listed.
    const auto card = [](const QByteArray &body) {
        return ReadContactFile(ContactSource::VCard,
                               "BEGIN:VCARD\r\nN:Smith;John\r\n" + body + "END:VCARD\r\n");
    };
    const auto properties = [](int count) {
        QByteArray body;
        for (int i = 1; i < count; ++i) // N is the first
            body += "X-CUSTOM:" + QByteArray::number(i) + "\r\n";
        return body;
    };
    // A card of exactly VCardPropertyLimit entries still imports. One more refuses the whole file,
    // not just that card, and the message expected below spells the limit out as 500.
    EXPECT_EQ(card(properties(VCardPropertyLimit)).contacts.size(), 1);
    const ContactFile crowded = card(properties(VCardPropertyLimit + 1));
    EXPECT_TRUE(crowded.contacts.isEmpty());
    EXPECT_EQ(crowded.error,
              u"Contact 1 of the file holds more than 500 entries, which no address "
              "book exports, so the file cannot be imported."_s);

    // A type given after the parameters read does not count.
    QByteArray parameters;
    // Fills the parameter limit exactly, so the TYPE appended after these is the first one not
    // read.
    for (int i = 0; i < VCardParameterLimit; ++i)
        parameters += ";X-P" + QByteArray::number(i) + "=1";
    const ContactFile typed = card("TEL" + parameters + ";TYPE=CELL:555-0004\r\n");
    ASSERT_EQ(typed.contacts.size(), 1);
    // The number itself is not lost: with its type unread it is filed as a number without one,
    // under the business phone.
    EXPECT_EQ(typed.contacts[0].value(F::Mobile), QString());
    EXPECT_EQ(typed.contacts[0].value(F::BizPhone), u"555-0004");

    const QByteArray longText(ContactValueLimit + 1000, 'x');
    const ContactFile noted = card("NOTE:" + longText + "\r\n");
    ASSERT_EQ(noted.contacts.size(), 1);
    EXPECT_EQ(noted.contacts[0].value(F::Memo).size(), ContactValueLimit);
    QList<QByteArray> columns(25);
    columns[1] = "Ann Lee";
    columns[24] = longText;
    const ContactFile memo = ReadContactFile(ContactSource::ClientCsv, clientLine(columns));
    ASSERT_EQ(memo.contacts.size(), 1);
    EXPECT_EQ(memo.contacts[0].value(F::Memo).size(), ContactValueLimit);

    // A record of a million commas: its first fields read, none past the limit.
    const QString commas = u"Lee,Ann Lee"_s + QString(1'000'000, u',') + u"late"_s;
    EXPECT_EQ(ReadCsvField(commas, 1), u"Ann Lee");
    // The last index still within the limit, which is an empty field in this record.
    EXPECT_EQ(ReadCsvField(commas, CsvFieldLimit - 1), QString());
    // There are 1,000,001 commas, so this index is exactly the field holding "late". An empty
    // answer shows that the read stops at the limit and does not scan on to find it.
    EXPECT_EQ(ReadCsvField(commas, 1'000'001), QString());
    const ContactFile wide = ReadContactFile(ContactSource::ClientCsv, commas.toLatin1());
    ASSERT_EQ(wide.contacts.size(), 1);
    EXPECT_EQ(wide.contacts[0].value(F::Name), u"Ann Lee");
}

// A file of one long line tells its progress while that line is read, so the progress window
// shows and its Cancel stops the read.
TEST(ContactImportBounds, ProgressComesInsideALongLine)
{
    // No line break occurs in these four million bytes, so a reader that reports once a line would
    // be silent all through them.
    const QByteArray line(4'000'000, 'x');
    const struct
    {
        const char *what;
        ContactSource source;
        QByteArray bytes;
    } cases[] = {
        { "vCard", ContactSource::VCard, "BEGIN:VCARD\nN:Lee;Ann\nNOTE:" + line + "\nEND:VCARD\n" },
        { "CSV", ContactSource::ClientCsv, "Lee,Ann Lee,\"" + line + "\"\n" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Progress is told in bytes of the file, so the place of the long line there gives the
        // range to count in.
        const qsizetype lineStart = c.bytes.indexOf(line);
        int inside = 0;
        // Counts the reports that fall strictly inside the long line. Returning true lets the read
        // go on.
        ReadContactFile(c.source, c.bytes, [&](qsizetype done, qsizetype) {
            inside += done > lineStart && done < lineStart + line.size();
            return true;
        });
        EXPECT_GE(inside, 10);
        int steps = 0;
        // The third report returns false. The count staying at 3 shows that the reader stops at
        // once and does not ask again.
        const ContactFile stopped
            = ReadContactFile(c.source, c.bytes, [&](qsizetype, qsizetype) { return ++steps < 3; });
        EXPECT_TRUE(stopped.stopped);
        EXPECT_EQ(steps, 3);
    }
}

// The import record ends after the adjustment's fixed amount: thirty values.
TEST(ContactImportSave, ValuesAreTheSaveFieldsThroughTheFixedAmount)
{
    ImportedContact c;
    // As many empty strings as the record has fields, so that setting one by its index is in
    // range.
    c.values = QStringList(F::ImportValueCount);
    c.values[F::ValueIndex(F::FileAs)] = QString::fromUtf8("Café\tBar");
    c.values[F::ValueIndex(F::Memo)] = u"a\nb"_qs;
    const QList<QByteArray> values = ImportSaveValues(c, true);
    ASSERT_EQ(values.size(), F::ImportValueCount);
    // The tab becomes a blank, as a tab parts the fields on the wire, and the accented letter is
    // sent as its one Windows-1252 byte. The line break in the memo is sent as it is.
    EXPECT_EQ(values[F::ValueIndex(F::FileAs)], QByteArray("Caf\xE9 Bar"));
    EXPECT_EQ(values[F::ValueIndex(F::Memo)], QByteArray("a\nb"));
    // This field comes from the second argument, not from the contact, and is sent as the text "1"
    // or "0".
    EXPECT_EQ(values[F::ValueIndex(F::Private)], "1");
    EXPECT_EQ(ImportSaveValues(c, false)[F::ValueIndex(F::Private)], "0");
}

// Every value the import sends carries what Windows-1252 lacks folded (a letter without its
// marks, else '?'), and the save tells whether any was; the rest of the record is untouched.
TEST(ContactImportSave, ValuesFoldWhatTheWireLacksAndTellIt)
{
    // Folding goes character by character: in the File As the r loses its mark, while the accented
    // a next to it exists in Windows-1252 and stays. The low opening quote and the euro sign exist
    // there too, so the first row is unchanged. A character outside the basic plane takes two
    // units in a QString but gives one question mark.
    const struct
    {
        const char *what;
        int field;
        QString value;
        QByteArray stored;
        bool changed;
    } cases[] = {
        { "all carried", F::Company, u"Caf\u00e9 \u201eZo\u00eb\u201c \u20ac"_s,
          "Caf\xE9 \x84Zo\xEB\x93 \x80", false },
        { "the File As", F::FileAs, u"Dvo\u0159\u00e1k, Anton\u00edn"_s, "Dvor\xE1k, Anton\xEDn",
          true },
        { "a company", F::Company, u"\u0141\u00f3d\u017a Promo"_s,
          QByteArray("L\xF3") + "dz Promo", true },
        { "the memo, its lines kept", F::Memo, u"Za\u017c\u00f3\u0142\u0107\n\u738b \U0001F4DE"_s,
          "Zaz\xF3lc\n? ?", true },
        { "a phone", F::BizPhone, u"\u260e 555-0101"_s, "? 555-0101", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ImportedContact contact;
        contact.values = QStringList(F::ImportValueCount);
        // Rows that test another field get a plain File As, which is checked at the end to show
        // that folding one value leaves the others alone.
        if (c.field != F::FileAs)
            contact.values[F::ValueIndex(F::FileAs)] = u"Lee, Ann"_s;
        contact.values[F::ValueIndex(c.field)] = c.value;
        // Starts as the opposite of what is expected, so the row passes only when the call sets
        // the flag, to false as well as to true.
        bool changed = !c.changed;
        const QList<QByteArray> values = ImportSaveValues(contact, false, &changed);
        ASSERT_EQ(values.size(), F::ImportValueCount);
        EXPECT_EQ(values[F::ValueIndex(c.field)], c.stored);
        EXPECT_EQ(changed, c.changed);
        if (c.field != F::FileAs) {
            EXPECT_EQ(values[F::ValueIndex(F::FileAs)], "Lee, Ann");
        }
        EXPECT_EQ(values[F::ValueIndex(F::Private)], "0");
    }
}

using Answer = DuplicateQuestions::Answer;

// One way of answering, played through three duplicates of the client with id 7.
struct DuplicateCase
{
    const char *name;
    Answer overwrite;
    bool same;
    // for three duplicates in a row: what is imported and over which client
    QList<DuplicateQuestions::Decision> expected;
    // One when the first answer is taken for all, three when each duplicate is asked about.
    int overwriteQuestions;
};

TEST(ContactImportDuplicates, QuestionsAnswerEachOrAll)
{
    // A decision is whether to import and over which client. Yes imports over client 7, No imports
    // as a new client, which is id 0, and Cancel leaves the contact out.
    const DuplicateCase cases[] = {
        { "yes, same for all", Answer::Yes, true, { { true, 7 }, { true, 7 }, { true, 7 } }, 1 },
        { "no, same for all", Answer::No, true, { { true, 0 }, { true, 0 }, { true, 0 } }, 1 },
        { "cancel, same for all", Answer::Cancel, true, { { false, 0 }, { false, 0 }, { false, 0 } }, 1 },
        { "yes, ask each", Answer::Yes, false, { { true, 7 }, { true, 7 }, { true, 7 } }, 3 },
        { "cancel, ask each", Answer::Cancel, false, { { false, 0 }, { false, 0 }, { false, 0 } }, 3 },
    };
    for (const DuplicateCase &c : cases) {
        // Holds the standing answer between calls, so each row needs its own, and one import has
        // to use the same object throughout.
        DuplicateQuestions questions;
        int overwriteAsked = 0, sameAsked = 0;
        const auto overwrite = [&](const QString &fileAs) {
            EXPECT_EQ(fileAs, u"Smith, John");
            ++overwriteAsked;
            return c.overwrite;
        };
        const auto same = [&] {
            ++sameAsked;
            return c.same;
        };
        // a contact that is no duplicate asks nothing
        const DuplicateQuestions::Decision fresh = questions.resolve(0, u"New"_qs, false, overwrite, same);
        EXPECT_TRUE(fresh.import);
        EXPECT_EQ(fresh.clientId, 0);
        for (const DuplicateQuestions::Decision &e : c.expected) {
            const DuplicateQuestions::Decision d = questions.resolve(7, u"Smith, John"_qs, false, overwrite, same);
            EXPECT_EQ(d.import, e.import) << c.name;
            EXPECT_EQ(d.clientId, e.clientId) << c.name;
        }
        EXPECT_EQ(overwriteAsked, c.overwriteQuestions) << c.name;
        // Whether the answer holds for all is asked once, after the first duplicate. A no is
        // remembered too, so later duplicates bring only the overwrite question.
        EXPECT_EQ(sameAsked, 1) << c.name;
    }
}

// A pair that is one name only once folded is not the duplicate a standing answer was given
// for: it is asked about each time, whatever that answer, and its answer stands for it alone.
TEST(ContactImportDuplicates, NoStandingAnswerCoversAPairAlikeOnlyOnceFolded)
{
    // In the first row Yes stands for all. The folded pair is still asked about twice, and Cancel
    // then Yes give "leave out" and "over client 8". The last, ordinary duplicate goes over client
    // 7 without a question: the answers in between have not replaced the standing one.
    const struct
    {
        const char *what;
        Answer first; // the answer to the first (ordinary) question, for all
        QList<Answer> asked; // the answers to the later questions
        QList<DuplicateQuestions::Decision> expected; // ordinary, folded, folded, ordinary
    } cases[] = {
        { "yes for all", Answer::Yes, { Answer::Cancel, Answer::Yes },
          { { true, 7 }, { false, 0 }, { true, 8 }, { true, 7 } } },
        { "no for all", Answer::No, { Answer::Yes, Answer::No },
          { { true, 0 }, { true, 8 }, { true, 0 }, { true, 0 } } },
        { "cancel for all", Answer::Cancel, { Answer::No, Answer::Cancel },
          { { false, 0 }, { true, 0 }, { false, 0 }, { false, 0 } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DuplicateQuestions questions;
        // The answers are handed out in the order of the questions. The list must not run dry, as
        // takeFirst needs an entry, so one question too many fails in the callback.
        QList<Answer> answers { c.first };
        answers << c.asked;
        QStringList asked;
        const auto overwrite = [&](const QString &fileAs) {
            asked << fileAs;
            return answers.takeFirst();
        };
        // Says "for all" whenever asked, so an answer to a folded pair would become the standing
        // one if it were wrongly allowed to.
        const auto same = [] { return true; };
        QList<DuplicateQuestions::Decision> decisions;
        decisions << questions.resolve(7, u"Smith, John"_s, false, overwrite, same);
        decisions << questions.resolve(8, u"??, ?"_s, true, overwrite, same);
        decisions << questions.resolve(8, u"??, ?"_s, true, overwrite, same);
        decisions << questions.resolve(7, u"Smith, John"_s, false, overwrite, same);
        ASSERT_EQ(decisions.size(), c.expected.size());
        for (int i = 0; i < decisions.size(); ++i) {
            EXPECT_EQ(decisions[i].import, c.expected[i].import) << i;
            EXPECT_EQ(decisions[i].clientId, c.expected[i].clientId) << i;
        }
        // One question for the first duplicate and one for each folded pair; the last call asks
        // none.
        EXPECT_EQ(asked.size(), 1 + c.asked.size());
        EXPECT_TRUE(answers.isEmpty());
    }
}

TEST(ContactImportNames, LastWordSplits)
{
    EXPECT_EQ(NameWithoutLastWord(u"  Mary Ann Smith "_qs), u"Mary Ann");
    EXPECT_EQ(LastWordOfName(u"  Mary Ann Smith "_qs), u"Smith");
    // A single word counts as the first part and leaves the last name empty, so the two functions
    // never both return it.
    EXPECT_EQ(NameWithoutLastWord(u"Cher"_qs), u"Cher");
    EXPECT_EQ(LastWordOfName(u"Cher"_qs), u"");
}

} // namespace

namespace {

// TAVO_RECORDS_SAMPLES must be a string literal from the build, as it is joined to "/" at compile
// time. A file that cannot be opened gives empty bytes, which read as a CSV without an error, so
// it is the check of the contact count that catches it.
QByteArray sampleFile(const char *name)
{
    QFile file(QStringLiteral(TAVO_RECORDS_SAMPLES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The demo's sample files read whole with their sources.
TEST(ContactImportSamples, TheDemosFilesRead)
{
    const ContactFile csv = ReadContactFile(ContactSource::ClientCsv, sampleFile("contacts.csv"));
    EXPECT_TRUE(csv.error.isEmpty());
    ASSERT_EQ(csv.contacts.size(), 4);
    EXPECT_EQ(csv.contacts[1].value(F::FileAs), u"Ortega, Luis");
    // Doubled quotes inside a quoted company name in a real file, read as single ones.
    EXPECT_EQ(csv.contacts[2].value(F::Company), u"Riverside \"Run for Hope\" Foundation");
    // The semicolon and the line break both stay in the memo, the break as a single newline.
    EXPECT_EQ(csv.contacts[2].value(F::Memo), u"Annual 5K in May;\nneeds 500 shirts");
    EXPECT_EQ(csv.contacts[3].value(F::FileAs), u"Becker, Tom");
    const ContactFile vcf = ReadContactFile(ContactSource::VCard, sampleFile("contacts.vcf"));
    EXPECT_TRUE(vcf.error.isEmpty());
    ASSERT_EQ(vcf.contacts.size(), 2);
    EXPECT_EQ(vcf.contacts[0].value(F::Memo),
              u"Bakery bags for the farmers' market; asks for samples first.\nCall mornings.");
    EXPECT_EQ(vcf.contacts[1].value(F::MailAddress2), u"Floor 3");
}

} // namespace
