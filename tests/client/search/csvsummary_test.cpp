// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/csvsummary.h"

#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/search/matchlist/listactions.h"
#include "client/session/sessions.h"
#include "common/passwordhash.h"
#include "common/protocol/productrecordfields.h"
#include "tests/client/search/fakelistserver.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Rows = QList<QList<QByteArray>>;

// A strict reader of RFC 4180: records end in CR LF (the last one may end the file), a field
// is either plain (no quote, comma, CR or LF) or enclosed in quotes with each quote inside
// doubled, and a closing quote is followed by a comma, CR LF or the end. Anything else is
// no CSV at all (nullopt).
std::optional<Rows> ReadCsv(const QByteArray &text)
{
    // Each pass of the outer loop reads one field into the current row, then the character after
    // it decides: a comma goes on with the row, CR LF closes it, and the end of the text closes
    // both. For example, "a""b",c followed by CR LF gives one row with the fields a"b and c.
    Rows rows;
    QList<QByteArray> row;
    QByteArray field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Without this check an empty text would pass through the loop once and come back as one row
    // holding one empty field.
    if (n == 0)
        return rows;
    for (;;) {
        field.clear();
        // A quote opens a quoted field only as its very first character; later in a plain field it
        // is an error.
        if (i < n && text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt; // unterminated
                if (text[i] == '"') {
                    // Two quotes in a row stand for one quote in the value. The bounds check comes
                    // first, so that a quote at the very end of the text counts as the closing
                    // one.
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    // Steps past the closing quote and leaves what follows to the checks shared
                    // with plain fields, which reject anything but a separator or the end.
                    ++i;
                    break;
                }
                // Inside quotes a comma, CR or LF is ordinary data, so nothing but a quote is
                // looked at here.
                field += text[i++];
            }
        } else {
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"')
                    return std::nullopt; // a quote inside a plain field
                field += text[i++];
            }
        }
        row << field;
        // Also reached after a comma at the very end: "a," starts another pass that reads nothing,
        // which gives the two fields "a" and "".
        if (i >= n) {
            rows << row;
            return rows;
        }
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
            rows << row;
            row.clear();
            i += 2;
            // Returning here keeps the final CR LF from starting one more record with a single
            // empty field.
            if (i >= n)
                return rows;
            continue;
        }
        return std::nullopt; // a bare CR or LF, or text after a closing quote
    }
}

const QList<QByteArray> kHeader { "#", "Supplier", "Line", "TAVO ID", "Product Name",
                                  "Item #", "TPC", "Category", "Keywords" };

QByteArray supplierRecord(qint32 number, const QByteArray &company, const QByteArray &line)
{
    // Fields 0, 1 and 2 of a supplier record are its number, company and line name. The number
    // repeats the key under which the fixture stores the record.
    return FakeListServer::Record({ { 0, QByteArray::number(number) }, { 1, company }, { 2, line } });
}

QByteArray productRecord(qint32 id, qint32 supplier, const QByteArray &name,
                         const QByteArray &item = "I-1", const QByteArray &tpc = "T1",
                         const QByteArray &category = "Mugs", const QByteArray &keywords = "mug")
{
    using namespace ProductField;
    return FakeListServer::Record({ { Id, QByteArray::number(id) },
                                    { SupplierNumber, QByteArray::number(supplier) },
                                    { Name, name },
                                    { ItemNumber, item },
                                    { Tpc, tpc },
                                    { Category, category },
                                    { Keywords, keywords } });
}

TEST(CsvSummaryTest, HeaderReadsBackAsTheNineColumns)
{
    const std::optional<Rows> rows = ReadCsv(CsvSummaryHeader());
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, Rows { kHeader });
    // The strict reader also accepts plain fields, so the quotes around the column names and the
    // closing CR LF need a check on the raw bytes.
    EXPECT_TRUE(CsvSummaryHeader().endsWith("\"Keywords\"\r\n"));
}

// Every column comes from a supplier's record, so any of them may hold a quote, a comma, a
// line break or the start of a formula; each must read back as one field, formulas as text.
TEST(CsvSummaryTest, HostileValuesInEveryColumnReadBackWhole)
{
    struct Case
    {
        const char *name;
        QByteArray company;
        QByteArray line;
        QByteArray productName;
        QByteArray item;
        QByteArray tpc;
        QByteArray category;
        QByteArray keywords;
    };
    const Case cases[] = {
        { "plain", "Acme", "ACME LINE", "Mug", "M-1", "T1", "Mugs", "mug, cup" },
        { "quotes in every column", "The \"Best\" Co", "\"Q\" Line", "12\" Ruler", "A\"1",
          "\"", "Cat \"x\"", "say \"hi\"" },
        { "commas and line breaks", "Smith, Jones & Co", "L1,L2", "Pen,\r\nblue", "1,2",
          "a\nb", "c\rd", "k1,k2\r\n" },
        { "formula starts", "=HYPERLINK(\"http://x\",\"click\")", "+1+1", "-2+3",
          "@SUM(A1:A9)", "=1", "+cmd|' /C calc'!A0", "-" },
        { "a formula behind a quote", "\"=1+1\"", "x", "\"@x\"", "y", "z", "w", "v" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The product id 5 appears nowhere in the row: the "TAVO ID" column shows the supplier's
        // number, 1234.
        const QByteArray line = CsvSummaryLine(
            17, productRecord(5, 1234, c.productName, c.item, c.tpc, c.category, c.keywords),
            supplierRecord(1234, c.company, c.line));
        ASSERT_TRUE(line.endsWith("\r\n"));
        const std::optional<Rows> rows = ReadCsv(line);
        ASSERT_TRUE(rows) << line.toStdString();
        // A line break inside a value must not end the record, so even the case with CR and LF in
        // its fields has to give exactly one row.
        ASSERT_EQ(rows->size(), 1) << line.toStdString();
        // What a spreadsheet would run as a formula is shown as text.
        const auto shown = [](const QByteArray &value) -> QByteArray {
            // An empty value has no first character to look at, so a space stands in, which is not
            // among the formula starts.
            const char first = value.isEmpty() ? ' ' : value.front();
            // An apostrophe goes in front, so +1+1 is expected as '+1+1. Only the first character
            // counts: the value that begins with a quote and then has =1+1 stays as it is.
            return QByteArrayView("=+-@").contains(first) ? "'" + value : value;
        };
        const QList<QByteArray> expected { "17",
                                           shown(c.company),
                                           shown(c.line),
                                           "1234",
                                           shown(c.productName),
                                           shown(c.item),
                                           shown(c.tpc),
                                           shown(c.category),
                                           shown(c.keywords) };
        EXPECT_EQ(rows->front(), expected) << line.toStdString();
        for (const QByteArray &field : rows->front()) {
            // Checks the rule directly on every column, without relying on the expected values
            // worked out above.
            EXPECT_FALSE(field.startsWith('=') || field.startsWith('+') || field.startsWith('-')
                         || field.startsWith('@'))
                << field.toStdString();
        }
    }
}

TEST(CsvSummaryTest, EmptyRecordsGiveEmptyValues)
{
    // The supplier number missing from the empty record shows as 0, while the missing texts stay
    // empty.
    const std::optional<Rows> rows = ReadCsv(CsvSummaryLine(3, {}, {}));
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (Rows { { "3", "", "", "0", "", "", "", "", "" } }));
}

// ExportExcelSummary: the tagged products, in display order, to a file the user chose.
class SummaryExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // No feature asks for a password, so an export goes straight on to the tags and the file.
        // The refused case below changes these settings after SetUp has run.
        Settings.PasswordFor = 0;
        Settings.PasswordHash.clear();
        SessionRec &tab = Sessions[1];
        // Starts the session from scratch, because NothingIsWrittenWithoutTagsPasswordOrFile calls
        // SetUp again for each of its cases.
        tab = SessionRec {};
        tab.InUse = true;
        tab.ResultCount = tab.ShownCount = 5;
        // Display positions and result indexes both run from 1 to 5 here, so the lists need six
        // slots and slot 0 stays unused.
        tab.Results.resize(6);
        tab.ResultOrder.resize(6);
        for (int n = 1; n <= 5; ++n) {
            // Display position p shows product 100 + p, of supplier 1 for the first three.
            tab.ResultOrder[n] = 6 - n;
            // The results are stored in reverse: position 1 points to index 5 with product 101,
            // position 5 to index 1 with product 105. An export that walked Results instead of
            // ResultOrder would write the rows backwards.
            tab.Results[6 - n].ProductId = 100 + n;
            tab.Results[6 - n].SupplierId = n <= 3 ? 1 : 2;
            server.products[100 + n]
                = productRecord(100 + n, n <= 3 ? 1 : 2, "Name \"" + QByteArray::number(n) + '"');
        }
        server.suppliers[1] = supplierRecord(1, "One Co", "ONE");
        server.suppliers[2] = supplierRecord(2, "Two Co", "TWO");
        // Must come after ResultOrder is filled, since tag() finds the results through it. The
        // positions 2, 4 and 5 cover both suppliers, with two neighbours from the same one.
        tag({ 2, 4, 5 });
        // Hands out the queued names one by one; an empty queue gives an empty name, which is how
        // a cancelled dialog looks. The server's constructor has already installed its hooks, and
        // its destructor empties these two as well, so none of them outlives the fixture it
        // captures.
        listActionHooks().chooseSummaryFile = [this](QWidget *) {
            ++dialogs;
            return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
        };
        listActionHooks().askAppend = [this](QWidget *, const QString &name) {
            asked << name;
            // With no answer queued the export is sent back to the file dialog, where an empty
            // queue of names ends it, so a test that queues too little still finishes.
            return answers.isEmpty() ? AppendChoice::ChooseAgain : answers.takeFirst();
        };
    }

    void tag(const QList<int> &positions)
    {
        SessionRec &tab = Sessions[1];
        // Sets or clears every shown position, so each call replaces the earlier tags. TagCount is
        // set in the same call to keep it in step with the flags.
        for (int p = 1; p <= tab.ShownCount; ++p)
            tab.Results[tab.ResultOrder[p]].Tagged = positions.contains(p) ? 1 : 0;
        tab.TagCount = int(positions.size());
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    Rows readRows(const QString &file) const
    {
        const std::optional<Rows> rows = ReadCsv(ReadFileBytes(file));
        EXPECT_TRUE(rows);
        // EXPECT_TRUE records the failure but lets the test go on, so an unreadable file comes
        // back as no rows and fails the caller's comparison too.
        return rows.value_or(Rows {});
    }

    static QList<QByteArray> row(int position, const QByteArray &company)
    {
        // Derives the other columns from the company, matching the records made in SetUp. The
        // caller must pair position and company as there: 1 to 3 belong to "One Co", 4 and 5 to
        // "Two Co".
        const QByteArray supplier = company == "One Co" ? "1" : "2";
        return { QByteArray::number(position),
                 company,
                 company == "One Co" ? "ONE" : "TWO",
                 supplier,
                 "Name \"" + QByteArray::number(position) + '"',
                 "I-1",
                 "T1",
                 "Mugs",
                 "mug" };
    }

    // Declared first and so destroyed last, after the server has emptied the hooks.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    FakeListServer server;
    QTemporaryDir dir;
    // Names and answers are queues used up from the front, while asked and dialogs record what the
    // export did. A dialog that returns no name is counted too.
    QStringList fileNames;
    QList<AppendChoice> answers;
    QStringList asked;
    int dialogs = 0;
};

TEST_F(SummaryExportTest, NewFileGetsTheHeaderAndTheTaggedProductsInDisplayOrder)
{
    fileNames << path("summary.csv");
    ExportExcelSummary(nullptr, 1);

    EXPECT_EQ(readRows(path("summary.csv")),
              (Rows { kHeader, row(2, "One Co"), row(4, "Two Co"), row(5, "Two Co") }));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty()) << "nothing is said on success";
    // One supplier record per change of supplier.
    EXPECT_EQ(server.log, (QStringList { "1003 102", "1004 1", "1003 104", "1004 2", "1003 105" }));
}

// An existing file: Yes appends without a second header, No overwrites it (deleted first,
// so the header comes again), Cancel asks for another file.
TEST_F(SummaryExportTest, AnExistingFileIsAppendedOverwrittenOrChosenAgain)
{
    // A file as an earlier export would leave it: the header and one row, whose position 9 cannot
    // be confused with the rows written now.
    const QByteArray old = CsvSummaryHeader() + CsvSummaryLine(9, "", "");
    const QList<QByteArray> oldRow { "9", "", "", "0", "", "", "", "", "" };
    struct Case
    {
        const char *name;
        QList<AppendChoice> answers;
        Rows existing; // what the existing file holds afterwards
        Rows other; // what a second chosen file holds
    };
    const Rows fresh { kHeader, row(2, "One Co"), row(4, "Two Co"), row(5, "Two Co") };
    // fresh.mid(1) leaves out the header, so the append case fails if a second header is written
    // into the file.
    const Case cases[] = {
        { "append", { AppendChoice::Append }, Rows { kHeader, oldRow } + fresh.mid(1), {} },
        { "overwrite", { AppendChoice::Overwrite }, fresh, {} },
        { "choose again", { AppendChoice::ChooseAgain }, Rows { kHeader, oldRow }, fresh },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case because the one before may have changed it, and other.csv is
        // removed so that its existence says something about this case alone.
        ASSERT_TRUE(WriteFileBytes(path("old.csv"), old));
        QFile::remove(path("other.csv"));
        // The second name is used only when the answer is to choose again; otherwise it stays in
        // the queue, which is why the whole list is set anew each time.
        fileNames = { path("old.csv"), path("other.csv") };
        answers = c.answers;
        asked.clear();
        ExportExcelSummary(nullptr, 1);
        // The question comes once, for the existing file. The second file does not exist yet and
        // is written without asking.
        EXPECT_EQ(asked, QStringList { path("old.csv") });
        EXPECT_EQ(readRows(path("old.csv")), c.existing);
        EXPECT_EQ(QFile::exists(path("other.csv")), !c.other.isEmpty());
        if (!c.other.isEmpty()) {
            EXPECT_EQ(readRows(path("other.csv")), c.other);
        }
    }
}

TEST_F(SummaryExportTest, NothingIsWrittenWithoutTagsPasswordOrFile)
{
    struct Case
    {
        const char *name;
        // Runs after the common preparation, so it can undo just the one thing the case is about.
        std::function<void()> arrange;
        QString box; // "kind|caption", or empty
        // Zero means the export stopped before the file dialog; one means the dialog was shown and
        // the export ended after it.
        int dialogs;
    };
    const Case cases[] = {
        { "no tags", [this] { tag({}); },
          QStringLiteral("information|No items tagged"), 0 },
        { "password refused",
          [] {
              // The three settings work together: the feature is marked as protected, a hash
              // exists to check against, and nothing has been unlocked yet, so the export has to
              // ask.
              Settings.PasswordFor = FeatureBit::SupplierInfo;
              Settings.PasswordHash = QString::fromLatin1(PasswordHash::hash(QStringLiteral("x")));
              Settings.UnlockedFeatures = 0;
          },
          QStringLiteral("password|"), 0 },
        { "dialog cancelled", [this] { fileNames.clear(); }, QString(), 1 },
        { "file cannot be opened",
          [this] { fileNames = { path("missing/folder/x.csv") }; },
          QStringLiteral("warning|File Export Error"), 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the tags and the open password settings that the previous case changed. It
        // leaves the queues, counters and logs alone, so these are reset by hand below.
        SetUp();
        // A usable name is waiting, so an export that wrongly went on would create never.csv and
        // be noticed.
        fileNames = { path("never.csv") };
        dialogs = 0;
        prompts.shown.clear();
        server.log.clear();
        // Has to follow the resets, since some cases replace the queued names or the tags set up
        // just above.
        c.arrange();
        ExportExcelSummary(nullptr, 1);
        QStringList boxes;
        for (const FakePrompts::Shown &shown : prompts.shown)
            boxes << shown.kind + u'|' + shown.caption;
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList() : QStringList { c.box });
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_FALSE(QFile::exists(path("never.csv")));
        // No case may ask the server for a record, not even the one where a name was chosen but
        // the file could not be opened.
        EXPECT_TRUE(server.log.isEmpty());
    }
}

TEST_F(SummaryExportTest, ALostConnectionKeepsTheLinesWrittenSoFar)
{
    fileNames << path("cut.csv");
    server.connectsAllowed = 3; // product 102, its supplier, product 104; then no more
    ExportExcelSummary(nullptr, 1);
    // The fourth connection check, for supplier 2, fails. Product 104 has been fetched by then,
    // but its row needs the supplier's columns and is left out whole, while the header and the
    // finished row for position 2 stay in the file.
    EXPECT_EQ(readRows(path("cut.csv")), (Rows { kHeader, row(2, "One Co") }));
}

} // namespace
