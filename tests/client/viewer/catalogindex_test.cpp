// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/frmcatindex.h"

#include "common/protocol/commands.h"
#include "common/protocol/specialscodec.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The name field is padded to 4 characters, so "12" gives "Sec. 12" with three blanks before
// "Writing pens". A name longer than 4 would not be cut and would push the text to the right.
QByteArray line(const QByteArray &page)
{
    // Characters 6 to 9 hold the page name, padded with blanks.
    return QByteArray("Sec. ") + page.leftJustified(4, ' ') + " Writing pens";
}

TEST(CatalogIndexSelectionTest, TheLastMatchingLineElseTheFirst)
{
    // Eleven lines, with page 10 in row 0, so page 12 is in row 2 and page 20 in row 10.
    QList<QByteArray> tenToTwenty;
    for (int page = 10; page <= 20; ++page)
        tenToTwenty << line(QByteArray::number(page));
    // "F01" and "f01" both have to give row 2: the comparison ignores case, and of rows 0 and 2
    // the later one wins.
    const QList<QByteArray> repeated { line("F01"), line("12"), line("f01"), line("13") };
    const struct
    {
        // A reference, so the lists above must outlive the table.
        const QList<QByteArray> &lines;
        const char *page;
        int row;
    } cases[] = {
        { tenToTwenty, "12", 2 },   { tenToTwenty, "20", 10 }, { tenToTwenty, "99", 0 },
        { tenToTwenty, "", 0 },     { repeated, "F01", 2 },    { repeated, "f01", 2 },
        { repeated, "13", 3 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CatalogIndexSelection(c.lines, c.page), c.row) << c.page;
    // An empty list has no first line to fall back on, so the answer is -1, which Qt's list
    // widgets take as no current row.
    EXPECT_EQ(CatalogIndexSelection({}, "12"), -1);
    // A line shorter than 9 characters names its page from the characters it has.
    EXPECT_EQ(CatalogIndexSelection({ "Sec. 7", "Sec. 12" }, "12"), 1);
}

TEST(CatalogIndexSelectionTest, TheWheelMovesFiveLinesWithinTheList)
{
    // Moves past an end stop there: from row 2 of 6, five down would be 7 and gives 5, and from
    // row 4, five up would be -1 and gives 0.
    const struct
    {
        int row, count;
        bool down;
        int expected;
    } cases[] = {
        { 2, 6, true, 5 },   { 0, 20, true, 5 },   { 14, 20, true, 19 }, { 4, 6, false, 0 },
        { 5, 20, false, 0 }, { 6, 20, false, 1 }, { 19, 20, false, 14 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CatalogIndexWheelRow(c.row, c.count, c.down), c.expected)
            << c.row << "/" << c.count << (c.down ? " down" : " up");
}

class CatalogIndexTest : public LoggedInPeerTest
{
protected:
    // The payload expected in the request: the supplier number alone, the same 1234 that the
    // dialogs are given.
    QByteArray supplier() const
    {
        QByteArray id;
        WireFrame::appendInt32(id, 1234);
        return id;
    }
};

TEST_F(CatalogIndexTest, TheListShowsTheCurrentPageAndSelectGivesItsName)
{
    QList<QByteArray> lines;
    for (int page = 10; page <= 20; ++page)
        lines << line(QByteArray::number(page));
    // The reply has to be scripted before the dialog exists, because the dialog asks for the list
    // without further action by the test.
    peer.expectRequest(Command::CatalogIndex, supplier()).sendReply(EncodeCatalogIndexReply(lines));
    connectToPeer();
    // The dialog starts from this variable and writes the choice back into it, so it has to
    // outlive the dialog.
    QByteArray page = "12";
    TfrmCatIndex dialog(nullptr, page, u"Acme Pens"_s, 1234);
    EXPECT_EQ(dialog.windowTitle(), u"TAVO #1234 - Acme Pens - Catalog Index"_s);
    dialog.show();
    expectPeerDone();
    EXPECT_EQ(dialog.IndexList->count(), 11);
    EXPECT_EQ(dialog.IndexList->currentRow(), 2);
    EXPECT_TRUE(dialog.SelectBtn->isEnabled());
    // Row 5 of the pages from 10 on is page 15, which Select must write over the "12".
    dialog.IndexList->setCurrentRow(5);
    dialog.SelectBtn->click();
    EXPECT_EQ(page, "15");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CatalogIndexTest, CloseEmptiesThePageAndTheTitleBarKeepsIt)
{
    // Each of the two dialogs asks for the list itself, so the same exchange is scripted twice.
    peer.expectRequest(Command::CatalogIndex, supplier())
        .sendReply(EncodeCatalogIndexReply({ line("1") }))
        .expectRequest(Command::CatalogIndex, supplier())
        .sendReply(EncodeCatalogIndexReply({ line("1") }));
    connectToPeer();
    QByteArray closed = "1";
    TfrmCatIndex byButton(nullptr, closed, u"Acme"_s, 1234);
    byButton.show();
    byButton.CloseBtn->click();
    EXPECT_TRUE(closed.isEmpty());

    // Closing by the window leaves the caller's page as it was, while the Close button clears it.
    QByteArray kept = "1";
    TfrmCatIndex byTitleBar(nullptr, kept, u"Acme"_s, 1234);
    byTitleBar.show();
    byTitleBar.close();
    expectPeerDone();
    EXPECT_EQ(kept, "1");
}

TEST_F(CatalogIndexTest, ASupplierWithoutACatalogGetsTheMessage)
{
    peer.expectRequest(Command::CatalogIndex, supplier()).sendReply(EncodeCatalogIndexReply({}));
    connectToPeer();
    QByteArray page = "3";
    TfrmCatIndex dialog(nullptr, page, u"Acme"_s, 1234);
    dialog.show();
    expectPeerDone();
    EXPECT_EQ(dialog.CatalogMsg->text(), u"This supplier has not provided a catalog."_s);
    EXPECT_FALSE(dialog.CatalogMsg->isHidden());
    EXPECT_TRUE(dialog.IndexList->isHidden());
    // With no lines there is no page to hand back, so Select stays disabled.
    EXPECT_FALSE(dialog.SelectBtn->isEnabled());
}

} // namespace
