// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/xlsreportwriter.h"

#include "reportwriterfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Comma-separated, quoted, UTF-8, from the first line; cells as their values rather than as
// shown, so a number cell "12.50" comes back as 12.5 while a text keeps its look.
const QString CsvValues
    = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false");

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
        XlsReportWriter writer;
        if (!writer.write(writertest::SampleDocument(), {}, sample)
            || !writer.write(writertest::SampleDocument(), { 9 }, empty))
            return;
        s_run = new ToolRun(
            writertest::ConvertWithOffice({ sample, empty }, CsvValues, s_folder->path()));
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

TEST(XlsReportWriter, WritesAWorkbookWithThePicture)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.xls"));
    QString error;
    ASSERT_TRUE(XlsReportWriter().write(writertest::SampleDocument(), {}, path, &error))
        << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A zip package; its entry names are stored as they are.
    EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
    EXPECT_TRUE(bytes.contains("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(bytes.contains("xl/media/image1.png"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList { QStringLiteral("report.xls") });
}

} // namespace
