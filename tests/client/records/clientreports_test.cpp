// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientreports.h"

#include "client/print/dmprint.h"
#include "tests/client/support/recordreport.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ClientReports : public ::testing::Test
{
protected:
    void SetUp() override { UseGoldenReportSettings(); }

    static QList<ClientCard> cards(int count, int lines)
    {
        QList<ClientCard> all;
        for (int i = 0; i < count; ++i) {
            ClientCard c { QStringLiteral("Client %1").arg(i, 3, 10, QChar(u'0')), i + 1, {} };
            for (int l = 0; l < lines; ++l)
                c.lines << (l % 2 ? QStringLiteral("Bus:=555-%1").arg(l) : QStringLiteral("Line %1").arg(l));
            all << c;
        }
        return all;
    }

    // The x of each card caption (11-point bold text), page by page.
    static std::vector<std::set<int>> captionColumns(const report::ReportDocument &doc)
    {
        std::vector<std::set<int>> pages;
        for (const report::ReportPage &page : doc.pages) {
            std::set<int> xs;
            for (const report::ReportItem &item : page.items)
                if (item.kind == report::ItemKind::Text && item.text.startsWith(u"Client ")
                    && item.font.pointSize == 11)
                    xs.insert(int(item.x * 100));
            pages.push_back(xs);
        }
        return pages;
    }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    TdmPrint print;
};

// Cards fill column 1, then column 2 at the same starting height, then a new page; a card
// never starts with fewer than 10 lines left and a long card moves on within itself.
TEST_F(ClientReports, ListRunsInTwoColumnsOverPages)
{
    const RecordedReport r = RecordReport(8.5, 11, [&](report::ReportCanvas &c) {
        DrawClientListReport(print, c, cards(40, 6));
    });
    ASSERT_FALSE(r.aborted);
    EXPECT_EQ(r.title, QStringLiteral("Client Contacts"));
    ASSERT_GE(r.document.pages.size(), 2u);
    const auto columns = captionColumns(r.document);
    EXPECT_EQ(columns.front().size(), 2u) << "two columns on the first page";
    EXPECT_EQ(*columns.front().begin(), 50) << "column 1 at the left margin";
    EXPECT_NEAR(*columns.front().rbegin() / 100.0, 0.5 + (7.5 - 0.25) / 2 + 0.25, 0.02);

    // Cards of six lines never start with fewer than ten lines left, so none is split: each
    // line stays in its caption's column.
    for (const report::ReportPage &page : r.document.pages) {
        double captionX = -1;
        for (const report::ReportItem &item : page.items) {
            if (item.kind != report::ItemKind::Text)
                continue;
            if (item.text.startsWith(u"Client "))
                captionX = item.x;
            else if (item.text.startsWith(u"Line ") && captionX >= 0) {
                EXPECT_NEAR(item.x, captionX, 0.001) << item.text.toStdString();
            }
        }
    }

    // Label and value of a "label:=value" line.
    bool labelled = false;
    for (const report::ReportItem &item : r.document.pages.front().items)
        labelled |= item.text == u"Bus:";
    EXPECT_TRUE(labelled);

    // A card of 60 lines runs on through the columns rather than off the page.
    const RecordedReport longCard = RecordReport(8.5, 11, [&](report::ReportCanvas &c) {
        DrawClientListReport(print, c, cards(1, 120));
    });
    ASSERT_GE(longCard.document.pages.size(), 1u);
    for (const report::ReportPage &page : longCard.document.pages)
        for (const report::ReportItem &item : page.items)
            EXPECT_LT(item.y, 11 - 0.5 + 0.01) << item.text.toStdString();
}

// The export's file dialog names what is exported as the report does.
TEST_F(ClientReports, TheListsExportDialogIsTitledByTheReport)
{
    dmPrint = &print;
    ExportClientList(cards(2, 2));
    dmPrint = nullptr;
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Export Client Contacts"));
}

TEST_F(ClientReports, ContactReportShowsDefaultPricingWhenNone)
{
    QList<QByteArray> values(ClientField::SaveValueCount);
    values[ClientField::ValueIndex(ClientField::Name)] = "Ann Lee";
    values[ClientField::ValueIndex(ClientField::Memo)] = "first line\r\nsecond line";
    const ClientRecord fields = ClientRecord::fromValues(0, {}, values);
    const RecordedReport r = RecordReport(8.5, 11, [&](report::ReportCanvas &c) {
        DrawClientContactReport(print, c, fields);
    });
    QStringList texts;
    for (const report::ReportItem &item : r.document.pages.front().items)
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Default")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Client Contact")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Presentation Publisher Defaults")));

    // A page too small: the service says so and the report stops.
    const RecordedReport small = RecordReport(5, 7, [&](report::ReportCanvas &c) {
        DrawClientContactReport(print, c, fields);
    });
    EXPECT_TRUE(small.aborted);
}

} // namespace
