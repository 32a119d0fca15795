// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/prefgroupsreport.h"

#include "client/base/settings.h"
#include "client/print/dmprint.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/support/fakeprompts.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using report::ItemKind;
using report::ReportItem;
using report::ReportPage;

constexpr double kLeft = 0.75;
constexpr double kRight = 0.75;
// u: an eighth of the printable width.
constexpr double kUnit = (8.5 - kLeft - kRight) / 8;
constexpr double kTolerance = 0.001;
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7));

// A reply of count records, each "group, number, name".
QByteArray replyOf(const QList<int> &groups)
{
    QByteArrayList f { QByteArray::number(groups.size()) };
    for (int n = 0; n < groups.size(); ++n) {
        f << QByteArray::number(groups.at(n)) << QByteArray::number(5001 + n)
          << "Name " + QByteArray::number(n);
    }
    return f.join('\t');
}

const ReportItem *findText(const ReportPage &page, const QString &text)
{
    for (const ReportItem &item : page.items) {
        if (item.kind == ItemKind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

int countText(const ReportPage &page, const QString &text)
{
    int count = 0;
    for (const ReportItem &item : page.items)
        count += item.kind == ItemKind::Text && item.text == text ? 1 : 0;
    return count;
}

// The texts that start with prefix, in drawing order.
QList<const ReportItem *> textsStarting(const ReportPage &page, const QString &prefix)
{
    QList<const ReportItem *> items;
    for (const ReportItem &item : page.items) {
        if (item.kind == ItemKind::Text && item.text.startsWith(prefix))
            items << &item;
    }
    return items;
}

class PrefGroupsReportTest : public ::testing::Test
{
protected:
    PrefGroupsReportTest()
        : m_saved(Settings)
    {
        Settings.FontName = QStringLiteral("Liberation Sans");
        Settings.LeftMargin = kLeft;
        Settings.RightMargin = kRight;
        Settings.TopMargin = 0.5;
        Settings.BottomMargin = 0.5;
        Settings.Header.clear();
        Settings.HeaderLogo = false;
        Settings.CompanyName = QStringLiteral("Keystone Branding Group");
        Settings.CompanyID = 10001;
        Settings.PrefGroupLabel = { QStringLiteral("Preferred"), QString(), QStringLiteral("Local"),
                                    QString(), QString() };
        print.SetClock([] { return kNow; });
    }
    ~PrefGroupsReportTest() override { Settings = m_saved; }

    // The members of a reply of command 1080 drawn.
    report::ReportDocument draw(const QByteArray &reply, double width = 8.5, double height = 11)
    {
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        canvas.BeginDoc(width, height);
        canvas.SetFont({ .family = Settings.FontName, .pointSize = 10 });
        PrefGroupsReportPrint(print, canvas, DecodePrefGroupList(reply).members);
        aborted = canvas.Aborted();
        canvas.EndDoc();
        return device.document();
    }

    FakePrompts prompts;
    TdmPrint print;
    bool aborted = false;

private:
    userrec m_saved;
};

TEST_F(PrefGroupsReportTest, GroupHeadingsWithTheirLabelsAndSupplierColumns)
{
    const report::ReportDocument doc = draw(replyOf({ 1, 1, 2, 3 }));
    ASSERT_EQ(doc.pages.size(), 1u);
    const ReportPage &page = doc.pages.front();

    const QList<const ReportItem *> headings = textsStarting(page, QStringLiteral("Group "));
    ASSERT_EQ(headings.size(), 3);
    EXPECT_EQ(headings[0]->text, QStringLiteral("Group 1 - Preferred"));
    EXPECT_EQ(headings[1]->text, QStringLiteral("Group 2")) << "no label, no dash";
    EXPECT_EQ(headings[2]->text, QStringLiteral("Group 3 - Local"));
    for (const ReportItem *heading : headings) {
        SCOPED_TRACE(heading->text.toStdString());
        EXPECT_TRUE(heading->font.bold);
        EXPECT_TRUE(heading->font.underline);
        EXPECT_NEAR(heading->x, kLeft + 0.5 * kUnit, kTolerance);
    }

    // Each supplier: its number at u and its name at 2 u on one line, in plain letters; the
    // first of a group on the line after the heading.
    QList<double> lines;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const ReportItem *number = findText(page, QString::number(5001 + n));
        const ReportItem *name = findText(page, QStringLiteral("Name %1").arg(n));
        ASSERT_TRUE(number && name);
        EXPECT_NEAR(number->x, kLeft + kUnit, kTolerance);
        EXPECT_NEAR(name->x, kLeft + 2 * kUnit, kTolerance);
        EXPECT_DOUBLE_EQ(number->y, name->y);
        EXPECT_FALSE(name->font.bold || name->font.underline);
        lines << name->y;
    }
    const double line = lines[1] - lines[0];
    ASSERT_GT(line, 0);
    EXPECT_NEAR(lines[0] - headings[0]->y, line, kTolerance);
    // Two blank lines between one group's last supplier and the next heading.
    EXPECT_NEAR(headings[1]->y - lines[1], 3 * line, kTolerance);
    EXPECT_NEAR(headings[2]->y - lines[2], 3 * line, kTolerance);

    EXPECT_TRUE(findText(page, QStringLiteral("Supplier List")));
    EXPECT_TRUE(findText(page, QStringLiteral("Preference Groups")));
    EXPECT_TRUE(findText(page, QStringLiteral("PAGE 1 ")));
    EXPECT_EQ(countText(page, TdmPrint::FooterDate(kNow)), 1);
    EXPECT_LT(lines.last(), findText(page, TdmPrint::FooterDate(kNow))->y);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A group's start needs four lines (two blank, its heading, its first supplier), so a page
// ends when fewer are left. Every page has its header and footer and nothing runs into the
// footer.
TEST_F(PrefGroupsReportTest, PagesBreakWhenFewerThanFourLinesAreLeft)
{
    struct Case
    {
        const char *name;
        int groupSize; // suppliers per group
        double minRoom; // lines of room below the last supplier of a full page
    };
    const Case cases[] = {
        // One long group: every page ends at the first record with fewer than four lines.
        { "one group", 1000, 3 },
        // A group may start low on a page and fill it.
        { "a new group every seven suppliers", 7, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> groups;
        for (int n = 0; n < 240; ++n)
            groups << 1 + (n / c.groupSize) % 5;
        const report::ReportDocument doc = draw(replyOf(groups));
        ASSERT_GE(doc.pages.size(), 3u);

        int suppliers = 0;
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const ReportPage &page = doc.pages[p];
            EXPECT_EQ(countText(page, QStringLiteral("Supplier List")), 1);
            EXPECT_EQ(countText(page, QStringLiteral("PAGE %1 ").arg(p + 1)), 1);
            EXPECT_EQ(countText(page, TdmPrint::FooterDate(kNow)), 1);

            // The footer's rule is the page's last line.
            double footerTop = 0;
            for (const ReportItem &item : page.items) {
                if (item.kind == ItemKind::Line)
                    footerTop = item.y;
            }
            const QList<const ReportItem *> names = textsStarting(page, QStringLiteral("Name "));
            const QList<const ReportItem *> headings
                = textsStarting(page, QStringLiteral("Group "));
            ASSERT_GE(names.size(), 2);
            suppliers += int(names.size());
            // A heading is never left alone at the foot of a page.
            if (!headings.isEmpty()) {
                EXPECT_LT(headings.last()->y, names.last()->y);
            }
            for (const ReportItem *item : names + headings)
                EXPECT_LE(item->y + item->descent, footerTop + kTolerance)
                    << item->text.toStdString();
            if (p + 1 < doc.pages.size()) {
                const double line = names[1]->y - names[0]->y;
                const double room = (footerTop - names.last()->y - names.last()->descent) / line;
                EXPECT_GE(room, c.minRoom - kTolerance);
                EXPECT_LT(room, 4 + kTolerance);
            }
        }
        EXPECT_EQ(suppliers, 240);
    }
}

TEST_F(PrefGroupsReportTest, MalformedRepliesDrawWhatIsThere)
{
    struct Case
    {
        const char *name;
        QByteArray reply;
        QStringList texts; // drawn, in order, besides header and footer
        bool footer;
    };
    const Case cases[] = {
        { "count larger than the records",
          "9\t1\t1001\tAcme\t2\t1002\tNorthwind",
          { "Group 1 - Preferred", "1001", "Acme", "Group 2", "1002", "Northwind" },
          true },
        { "last record cut short",
          "2\t3\t1003\tMaple\t3",
          { "Group 3 - Local", "1003", "Maple" },
          true },
        { "group that is no number", "1\tx\t1001\tAcme", { "Group 0", "1001", "Acme" }, true },
        { "group out of range", "1\t9\t1001\tAcme", { "Group 9", "1001", "Acme" }, true },
        { "huge count",
          "2147483647\t1\t1001\tAcme",
          { "Group 1 - Preferred", "1001", "Acme" },
          true },
        { "count that is no number", "many\t1\t1001\tAcme", {}, false },
        { "negative count", "-3\t1\t1001\tAcme", {}, false },
        { "empty", "", {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const report::ReportDocument doc = draw(c.reply);
        ASSERT_EQ(doc.pages.size(), 1u);
        const ReportPage &page = doc.pages.front();
        // The texts in the report's three columns: headings, numbers and names.
        QStringList body;
        for (const ReportItem &item : page.items) {
            for (const double column : { 0.5, 1.0, 2.0 }) {
                if (item.kind == ItemKind::Text
                    && std::abs(item.x - (kLeft + column * kUnit)) < kTolerance)
                    body << item.text;
            }
        }
        EXPECT_EQ(body, c.texts);
        EXPECT_EQ(countText(page, TdmPrint::FooterDate(kNow)), c.footer ? 1 : 0);
        EXPECT_EQ(countText(page, QStringLiteral("Supplier List")), c.footer ? 1 : 0);
    }
}

TEST_F(PrefGroupsReportTest, PageSmallerThanTheReportAbortsIt)
{
    const report::ReportDocument doc = draw(replyOf({ 1 }), 8.5, 9.5);
    EXPECT_TRUE(aborted);
    for (const ReportPage &page : doc.pages)
        EXPECT_TRUE(page.items.empty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Invalid Page Size"));
}

} // namespace
