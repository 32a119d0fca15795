// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/htmlreportwriter.h"

#include "reportwriterfixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// A file that cannot be opened gives an empty string, so the checks for expected text fail instead
// of the helper.
QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Both as HTML and as XML, xmllint reads the file without a word.
void ExpectWellFormed(const QString &path)
{
    // Without the tool this check is skipped quietly, and the calling test goes on with its own
    // text checks.
    if (!HasTool(QStringLiteral("xmllint")))
        return;
    // The empty list is the XML run, as xmllint parses XML unless told otherwise.
    for (const QStringList &mode : { QStringList { QStringLiteral("--html") }, QStringList {} }) {
        const ToolRun run = RunTool(
            QStringLiteral("xmllint"), mode + QStringList { QStringLiteral("--noout"), path });
        // The error output must be empty as well, since xmllint can print warnings and still end
        // with success.
        EXPECT_TRUE(run.ok() && run.err.isEmpty())
            << path.toStdString() << ' ' << mode.join(QString()).toStdString() << ": "
            << run.err.toStdString();
    }
}

// Each test gets its own temporary folder and writes to the fixed name report.html in it, so the
// names of the style sheet, the pictures and the further pages are known beforehand.
class HtmlReportWriterTest : public ::testing::Test
{
protected:
    // An empty page list stands for all pages. The path is returned even when writing failed,
    // because EXPECT does not end the test.
    QString write(HtmlReportWriter &writer, const QList<int> &pages = {})
    {
        const QString path = folder.filePath(QStringLiteral("report.html"));
        QString error;
        EXPECT_TRUE(writer.write(writertest::SampleDocument(), pages, path, &error))
            << error.toStdString();
        return path;
    }
    // Sorted by name, so a test can compare the whole list and also notice a file too many.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
};

TEST_F(HtmlReportWriterTest, WritesAllPagesInOneFileWithItsStyleSheetAndPictures)
{
    if (!HasTool(QStringLiteral("xmllint")))
        GTEST_SKIP() << "xmllint not installed";
    HtmlReportWriter writer;
    writer.setTitle(QStringLiteral("report.html"));
    writer.setLinesBetweenPages(true);
    const QString html = ReadText(write(writer));
    ExpectWellFormed(folder.filePath(QStringLiteral("report.html")));
    // The style sheet and the picture take their names from the base name of the report.
    EXPECT_EQ(files(),
              (QStringList { QStringLiteral("report.css"), QStringLiteral("report.html"),
                             QStringLiteral("report_img1.png") }));

    EXPECT_TRUE(html.contains(QLatin1String("<title>report.html</title>")));
    EXPECT_TRUE(html.contains(
        QLatin1String("<link rel=\"stylesheet\" type=\"text/css\" href=\"report.css\"/>")));
    EXPECT_TRUE(html.contains(QLatin1String("<a href=\"#page1\">Page 1</a>")));
    EXPECT_TRUE(html.contains(QLatin1String("<a href=\"#page2\">Page 2</a>")));
    // Two pages have one rule between them and none after the last.
    EXPECT_EQ(html.count(QLatin1String("<hr/>")), 1);
    // Pages at 96 pixels an inch, the second landscape.
    EXPECT_TRUE(html.contains(
        QLatin1String("<div class=\"page\" id=\"page1\" style=\"width:816px;height:1056px\">")));
    // 8.5 inches make 816 pixels and 11 inches make 1056, with the two swapped for the landscape
    // page.
    EXPECT_TRUE(html.contains(
        QLatin1String("<div class=\"page\" id=\"page2\" style=\"width:1056px;height:816px\">")));
    // Text escaped and placed: "Item" at x 0.5 in.
    EXPECT_TRUE(html.contains(QLatin1String(">Sales &amp; &lt;Summary&gt;</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Caf\u00e9 &quot;Noir&quot;</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Price \u20ac {net} \\ gross</div>")));
    // Built only for its ascent, which depends on the font. An item's y is the baseline, whereas
    // the top written to the HTML is the upper edge of the text, so the ascent is subtracted
    // before scaling by 96.
    const ReportItem item
        = writertest::Text(0.5, 1.5, QStringLiteral("Item"), writertest::SansFont());
    // The left edge is fixed, 0.5 * 96 = 48, while the top is captured as a number and compared
    // with a tolerance.
    const QRegularExpression placed(
        QStringLiteral("style=\"left:48px;top:([0-9.]+)px\">Item</div>"));
    const QRegularExpressionMatch m = placed.match(html);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble(), (1.5 - item.ascent) * 96, 0.01);
    // The rule, the shaded rectangle and the picture.
    EXPECT_TRUE(html.contains(QLatin1String(
        "style=\"left:48px;top:124.13px;width:720px;height:0;border-top:1.33px solid #000000\"")));
    // Lengths are inches times 96: 38.4 is 0.4 inch, 230.4 is 2.4 and 249.6 is 2.6. The border of
    // 1.33 pixels above is one point, 96 / 72.
    EXPECT_TRUE(
        html.contains(QLatin1String("style=\"left:38.4px;top:230.4px;width:249.6px;height:38.4px;"
                                    "background-color:#808080\"")));
    EXPECT_TRUE(html.contains(QLatin1String(
        "src=\"report_img1.png\" alt=\"\" style=\"left:672px;top:48px;width:24px;height:24px\"")));
    // Reads the picture back from disk, so this also shows that the file is a valid image and not
    // just that its name is present.
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("report_img1.png"))).pixel(1, 1),
              QColor(Qt::red).rgb());

    const QString css = ReadText(folder.filePath(QStringLiteral("report.css")));
    EXPECT_TRUE(css.contains(QLatin1String("border: 1px solid gray")));
    EXPECT_TRUE(css.contains(QLatin1String("background: transparent")));
    EXPECT_TRUE(css.contains(QLatin1String("a:link, a:visited { color: gray; }")));
    EXPECT_TRUE(css.contains(QLatin1String("a:hover { color: blue; background-color: gray; }")));
    // The brace is escaped because it would otherwise have a meaning of its own in a regular
    // expression.
    EXPECT_TRUE(css.contains(QRegularExpression(QStringLiteral(
        "\\{ font-family: 'Liberation Sans'; font-size: 14pt; font-weight: bold;"))));
    EXPECT_TRUE(css.contains(QLatin1String("font-family: 'Liberation Serif'; font-size: 10pt;")));
}

TEST_F(HtmlReportWriterTest, PutsTheNavigatorOnEveryPage)
{
    // Links stop at the ends: on page 1 "previous" leads to page 1 itself, and on page 2 "next"
    // leads to page 2. With separate pages each link carries a file name, even one to the same
    // file, and the contents stay in report.html with page 1.
    const struct
    {
        const char *name;
        bool separate;
        QString file; // holding the page
        const char *page; // its id
        QString links[5]; // contents, first, next, previous, last
    } cases[] = {
        { "one file, page 1",
          false,
          QStringLiteral("report.html"),
          "page1",
          { "#toc", "#page1", "#page2", "#page1", "#page2" } },
        { "one file, page 2",
          false,
          QStringLiteral("report.html"),
          "page2",
          { "#toc", "#page1", "#page2", "#page1", "#page2" } },
        { "separate, page 1",
          true,
          QStringLiteral("report.html"),
          "page1",
          { "report.html#toc", "report.html#page1", "report_2.html#page2", "report.html#page1",
            "report_2.html#page2" } },
        { "separate, page 2",
          true,
          QStringLiteral("report_2.html"),
          "page2",
          { "report.html#toc", "report.html#page1", "report_2.html#page2", "report.html#page1",
            "report_2.html#page2" } },
    };
    for (const auto &c : cases) {
        HtmlReportWriter writer;
        writer.setSeparatePages(c.separate);
        writer.setLinesBetweenPages(true);
        write(writer);
        const QString html = ReadText(folder.filePath(c.file));
        // Finding the page's id first makes the searches below start inside that page, so the
        // navigator of an earlier page cannot satisfy them.
        const qsizetype at = html.indexOf(QStringLiteral("id=\"%1\"").arg(QLatin1String(c.page)));
        ASSERT_GE(at, 0) << c.name;
        // Passing all five links to one arg call replaces the markers in a single pass, so a
        // percent sign inside a link would not be taken for another marker.
        const QString expected
            = QStringLiteral(
                  "<div class=\"nav\"><div><a href=\"%1\">Table of Contents</a></div>"
                  "<div class=\"navpages\">"
                  "<a href=\"%2\"><img src=\"/mgs/first.png\" border=\"0\" alt=\"First page\"/></a>"
                  "<a href=\"%3\"><img src=\"/mgs/next.png\" border=\"0\" alt=\"Next page\"/></a>"
                  "<a href=\"%4\"><img src=\"/mgs/prev.png\" border=\"0\" alt=\"Previous "
                  "page\"/></a>"
                  "<a href=\"%5\"><img src=\"/mgs/last.png\" border=\"0\" alt=\"Last page\"/></a>"
                  "</div></div>")
                  .arg(c.links[0], c.links[1], c.links[2], c.links[3], c.links[4]);
        // The expected text has to be the first navigator after the page's start. If both were
        // absent, both searches would give -1 and agree, which is why the next check asks for a
        // real position.
        EXPECT_EQ(html.indexOf(expected, at),
                  html.indexOf(QLatin1String("<div class=\"nav\">"), at))
            << c.name;
        EXPECT_GE(html.indexOf(expected, at), 0) << c.name;
        ExpectWellFormed(folder.filePath(c.file));
        if (c.separate) {
            // A separate file holds one page, and no rule is written even though lines between
            // pages were asked for.
            EXPECT_EQ(html.count(QLatin1String("class=\"page\"")), 1) << c.name;
            EXPECT_FALSE(html.contains(QLatin1String("<hr/>"))) << c.name;
        }
    }
    // The last case wrote separate pages, so report.html now holds the contents whose second entry
    // leads into the other file.
    EXPECT_TRUE(ReadText(folder.filePath(QStringLiteral("report.html")))
                    .contains(QLatin1String("<a href=\"report_2.html#page2\">Page 2</a>")));
}

TEST_F(HtmlReportWriterTest, NamesSelectedPagesByTheirNumberInTheReport)
{
    HtmlReportWriter writer;
    // Page 2 alone is still called page 2 in its id and its link, not renumbered to 1.
    const QString html = ReadText(write(writer, { 2 }));
    EXPECT_TRUE(html.contains(QLatin1String("<a href=\"#page2\">Page 2</a>")));
    // Neither the contents nor the navigator may point to a page that was not written.
    EXPECT_FALSE(html.contains(QLatin1String("#page1")));
    // The report's own title when none is given.
    EXPECT_TRUE(html.contains(QLatin1String("<title>Sales &amp; &lt;Summary&gt;</title>")));

    // A selection that matches no page is not an error: write still succeeds and leaves a
    // well-formed file without pages. It replaces the file of the call before.
    const QString empty = ReadText(write(writer, { 9 }));
    EXPECT_FALSE(empty.contains(QLatin1String("class=\"page\"")));
    ExpectWellFormed(folder.filePath(QStringLiteral("report.html")));
}

} // namespace
