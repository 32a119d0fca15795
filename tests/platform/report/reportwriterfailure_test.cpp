// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/htmlreportwriter.h"
#include "platform/report/rtfreportwriter.h"
#include "platform/report/textreportwriter.h"
#include "platform/report/xlsreportwriter.h"

#include "reportwriterfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace report;

namespace {

using Write = std::function<bool(const ReportDocument &, const QString &, QString *)>;

// Checks what the report writers do when a file cannot be written and when a document holds
// unusable numbers. The table wraps the writers in one call signature, so the same test body can
// run over them and name the one that fails. An empty page list is passed on throughout, which
// selects the whole document. Failures are judged by the returned flag, the file name in the error
// text and what is left in a temporary folder.
const struct
{
    const char *name;
    Write write;
} Writers[] = {
    { "rich text",
      [](const ReportDocument &d, const QString &f, QString *e) {
          return RtfReportWriter().write(d, {}, f, e);
      } },
    { "spreadsheet",
      [](const ReportDocument &d, const QString &f, QString *e) {
          return XlsReportWriter().write(d, {}, f, e);
      } },
    { "plain text",
      [](const ReportDocument &d, const QString &f, QString *e) {
          return TextReportWriter().write(d, {}, f, e);
      } },
    { "web pages",
      [](const ReportDocument &d, const QString &f, QString *e) {
          // The setting has to be made before the write, so this entry needs a named writer; with
          // it the run produces several files.
          HtmlReportWriter writer;
          writer.setSeparatePages(true);
          return writer.write(d, {}, f, e);
      } },
};

TEST(ReportWriterFailure, AMissingFolderFailsWithAReasonAndLeavesNoFile)
{
    QTemporaryDir folder;
    // The folder is named but not created, so opening the output must fail.
    const QString missing = folder.filePath(QStringLiteral("missing"));
    for (const auto &writer : Writers) {
        QString error;
        EXPECT_FALSE(writer.write(writertest::SampleDocument(),
                                  missing + QStringLiteral("/report.out"), &error))
            << writer.name;
        EXPECT_TRUE(error.contains(QStringLiteral("report.out"))) << writer.name;
        // A writer must not create the missing folder by itself to make the write succeed.
        EXPECT_FALSE(QFileInfo::exists(missing)) << writer.name;
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << writer.name;
    }
}

TEST(ReportWriterFailure, WebPagesAlreadyWrittenAreRemovedWhenALaterFileFails)
{
    QTemporaryDir folder;
    // The style sheet's name is taken by a folder, so that file fails after the pages.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("report.css")));
    HtmlReportWriter writer;
    writer.setSeparatePages(true);
    QString error;
    EXPECT_FALSE(writer.write(writertest::SampleDocument(), {},
                              folder.filePath(QStringLiteral("report.html")), &error));
    // The error must name the style sheet; otherwise the write could have failed on a page, with
    // nothing yet to remove.
    EXPECT_TRUE(error.contains(QStringLiteral("report.css")));
    // The filter leaves out the report.css folder made above, so an empty list means the pages are
    // gone, whatever their names were.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST(ReportWriterFailure, ItemsWithoutUsablePositionsOrSizesStillGiveAFile)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ReportPage page;
    // The page size is unusable too, so a writer cannot fall back on it to bound the items.
    page.width = nan;
    page.height = -3;
    // 1e300 is finite yet far outside the range of int, so a test for NaN and infinity alone does
    // not prepare these values for rounding to whole units.
    for (double odd : { nan, inf, -inf, -1e300, 1e300 }) {
        ReportItem text = writertest::FixedText(odd, odd, QStringLiteral("odd"), odd);
        text.font.pointSize = odd;
        text.ascent = odd;
        page.items.push_back(text);
        for (ItemKind kind : { ItemKind::Line, ItemKind::Rect, ItemKind::Image }) {
            ReportItem shape;
            shape.kind = kind;
            // x and y2 are odd while y and x2 keep their defaults, so a shape mixes usable and
            // unusable coordinates.
            shape.x = odd;
            shape.y2 = odd;
            shape.penWidth = odd;
            shape.fill = Qt::gray;
            shape.image = QImage(2, 2, QImage::Format_RGB32);
            page.items.push_back(shape);
        }
    }
    page.items.push_back(writertest::FixedText(0.5, 1.0, QStringLiteral("kept"), 0.3));
    ReportItem nothing; // an image item without an image
    nothing.kind = ItemKind::Image;
    page.items.push_back(nothing);
    ReportDocument document;
    document.pages.push_back(page);

    QTemporaryDir folder;
    for (const auto &writer : Writers) {
        // The writers share one path, so from the second on they must replace an existing file.
        // The web page writer must also leave something at this very path, though it splits the
        // pages.
        const QString path = folder.filePath(QStringLiteral("odd.out"));
        QString error;
        EXPECT_TRUE(writer.write(document, path, &error)) << writer.name << error.toStdString();
        // QFileInfo gives size 0 for a file that does not exist, so this catches a missing file as
        // well as an empty one.
        EXPECT_GT(QFileInfo(path).size(), 0) << writer.name;
    }
}

} // namespace
