// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/xlsreportwriter.h"

#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include "reportwriterfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace report;

namespace {

// Comma-separated, quoted, UTF-8, from the first line; cells as their values rather than as
// shown, so a number cell "12.50" comes back as 12.5 while a text keeps its look.
const QString CsvValues
    = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false");

// A letterhead as the publisher prints it: a logo with the contact block beside it, then a
// price grid of centred table cells (a label column and three columns), drawn on the canvas.
ReportDocument LetterheadAndGrid()
{
    RecordingDevice device;
    ReportCanvas canvas(device);
    canvas.BeginDoc(8.5, 11);
    canvas.SetFont(writertest::SansFont());
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    canvas.StretchDraw(1.0, 0.5, 3.0, 1.5, logo);
    canvas.GotoXY(1.0, 0.7);
    for (const char *line : { "Promo House", "12 Elm Street", "Phone: 555-0101" }) {
        canvas.PrintLeft(QLatin1String(line), 1.25);
        canvas.NewLine();
    }
    canvas.GotoXY(1.0, 2.0);
    canvas.SetTab({ .x = 2.0, .justify = Justify::Center, .width = 0.8, .boxLines = 15 });
    for (int column = 0; column < 3; ++column)
        canvas.SetTab({ .x = std::nan(""), .justify = Justify::Center, .width = 0.7,
                        .boxLines = 15 });
    const QStringList rows[] = { { "Qty", "100", "250", "1000" },
                                 { "Price", "$1.50", "$1.25", "$0.95" } };
    for (const QStringList &row : rows) {
        for (const QString &cell : row)
            canvas.PrintTab(cell);
        canvas.NewLine();
    }
    canvas.FinishTabBox(1);
    canvas.EndDoc();
    return device.document();
}

class XlsReportWriterOffice : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        if (!HasTool(QStringLiteral("soffice")))
            return;
        const QString sample = s_folder->filePath(QStringLiteral("sample.xls"));
        const QString empty = s_folder->filePath(QStringLiteral("empty.xls"));
        const QString grid = s_folder->filePath(QStringLiteral("grid.xls"));
        XlsReportWriter writer;
        if (!writer.write(writertest::SampleDocument(), {}, sample)
            || !writer.write(writertest::SampleDocument(), { 9 }, empty)
            || !writer.write(LetterheadAndGrid(), {}, grid))
            return;
        s_run = new ToolRun(
            writertest::ConvertWithOffice({ sample, empty, grid }, CsvValues, s_folder->path()));
    }
    static void TearDownTestSuite()
    {
        delete s_run;
        s_run = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override
    {
        if (!HasTool(QStringLiteral("soffice"))) {
            GTEST_SKIP() << "LibreOffice not installed";
        }
        ASSERT_TRUE(s_run && s_run->ok()) << (s_run ? s_run->err.toStdString() : "not written");
    }

    static QList<QStringList> csv(const char *name)
    {
        QFile file(s_folder->filePath(QLatin1String(name) + QLatin1String(".csv")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return writertest::ParseCsv(QString::fromUtf8(file.readAll()));
    }

    static QTemporaryDir *s_folder;
    static ToolRun *s_run;
};

QTemporaryDir *XlsReportWriterOffice::s_folder = nullptr;
ToolRun *XlsReportWriterOffice::s_run = nullptr;

TEST_F(XlsReportWriterOffice, PutsTextsInRowsByBaselineAndColumnsByEdge)
{
    // Column A: the left margin; B: "007"; C: the amounts under their heading. Pages follow
    // each other; plain numbers are number cells, "007" stays text.
    const QList<QStringList> expected = {
        { writertest::SampleTitle, QString(), QString() },
        { QStringLiteral("Item"), QString(), QStringLiteral("Amount") },
        { writertest::SampleLabels[0], QString(), QStringLiteral("12.5") },
        { writertest::SampleLabels[1], QString(), QStringLiteral("1234") },
        { writertest::SampleLabels[2], QString(), QStringLiteral("7.25") },
        { QStringLiteral("Shaded"), QString(), QString() },
        { QStringLiteral("Second page"), QString(), QStringLiteral("99") },
        { QStringLiteral("Code"), QStringLiteral("007"), QString() },
    };
    const QList<QStringList> rows = csv("sample");
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList row = rows[r];
        while (row.size() < 3)
            row.append(QString());
        EXPECT_EQ(row, expected[r]) << "row " << r;
    }
}

TEST_F(XlsReportWriterOffice, WritesAnEmptySelectionAsAnEmptySheet)
{
    const QList<QStringList> rows = csv("empty");
    for (const QStringList &row : rows)
        EXPECT_TRUE(row.join(QString()).isEmpty());
}

// A table's cells make its columns: the quantities and prices of a centred grid share their
// cells' columns, whatever the texts' widths; the label column comes first.
TEST_F(XlsReportWriterOffice, LinesUpATablesCellsAsThePageShowsThem)
{
    const QList<QStringList> rows = csv("grid");
    const auto rowOf = [&rows](const QString &label) {
        for (const QStringList &row : rows) {
            if (row.contains(label))
                return row;
        }
        ADD_FAILURE() << label.toStdString() << " not in the sheet";
        return QStringList();
    };
    const QStringList quantities = rowOf(QStringLiteral("Qty"));
    const QStringList prices = rowOf(QStringLiteral("Price"));
    const qsizetype first = quantities.indexOf(QStringLiteral("Qty"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(quantities.mid(first, 4),
              (QStringList { "Qty", "100", "250", "1000" }));
    EXPECT_EQ(prices.mid(first, 4), (QStringList { "Price", "$1.50", "$1.25", "$0.95" }));
}

// "No images": a page's pictures (the letterhead's logo, an item's picture) stay out of the
// workbook, which holds the sheet alone.
TEST(XlsReportWriter, WritesAWorkbookWithoutPictures)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.xls"));
    ReportDocument document = writertest::SampleDocument();
    document.pages.push_back(LetterheadAndGrid().pages.front());
    QString error;
    ASSERT_TRUE(XlsReportWriter().write(document, {}, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A zip package; its entry names are stored as they are.
    EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
    EXPECT_TRUE(bytes.contains("xl/worksheets/sheet1.xml"));
    EXPECT_FALSE(bytes.contains("xl/media/"));
    EXPECT_FALSE(bytes.contains("xl/drawings/"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList { QStringLiteral("report.xls") });
}

} // namespace
