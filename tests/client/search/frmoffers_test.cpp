// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/offers/frmoffers.h"

#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/specialscodec.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A special's record: number, supplier, title, categories, (unused), expiry, description,
// sheet flag. The server sends it with its zero byte after the last field.
QByteArray specialRecord(int number, int supplier, const QByteArray &sheet = "Y")
{
    return QByteArray::number(number) + '\t' + QByteArray::number(supplier) + "\tTitle "
        + QByteArray::number(number) + "\tMugs\tx\t12/31/2030\tTwo for one " + QByteArray::number(number)
        + '\t' + sheet;
}

QByteArray supplierRecord(int number)
{
    QByteArrayList f(42);
    f[0] = QByteArray::number(number);
    f[1] = "Company " + f[0];
    f[2] = "Line " + f[0];
    return f.join('\t') + '\t';
}

const QByteArray kIds[] = { Int32Bytes(901), Int32Bytes(902), Int32Bytes(903), Int32Bytes(904) };

class SpecialsTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        Settings.PersonalIDPath.clear();
        CurSession = 1;
        Sessions[1] = SessionRec {};
        Sessions[1].InUse = true;
        Sessions[1].SessionType = stSpecials;
        browser = std::make_unique<TfrmSpecial>(1);
    }

    // The browser holds count specials 901, 902...
    void loadList(int count)
    {
        peer.expectRequest(Command::SpecialList, WireFrame::textPayload("0\t0\t0"))
            .sendReply(EncodeSpecialListReply(QList<qint32>({ 901, 902, 903, 904 }).mid(0, count)));
        ASSERT_TRUE(browser->LoadSpecialList(0, 0, 0));
    }
    // Special k of the list (its number 900 + k) of supplier, the supplier asked for too when
    // withSupplier.
    void serveSpecial(int k, int supplier, bool withSupplier, const QByteArray &sheet = "Y")
    {
        peer.expectRequest(Command::SpecialRecord, kIds[k - 1])
            .sendReply(WireFrame::textPayload(specialRecord(900 + k, supplier, sheet)));
        if (withSupplier) {
            peer.expectRequest(Command::SupplierRecord, Int32Bytes(supplier))
                .sendReply(supplierRecord(supplier));
        }
    }

    // What the window shows, as one text, with the buttons' states.
    QString shown() const
    {
        const TfrmSpecial &w = *browser;
        return QStringList { w.Num->text(), w.Total->text(), w.Title->text(), w.Categories->text(),
                             w.Expires->text(), w.Desc->toPlainText(), w.TAVONum->text(),
                             w.Supplier->text(), w.LineName->text(),
                             w.PrevBtn->isEnabled() ? "prev" : "-",
                             w.NextBtn->isEnabled() ? "next" : "-",
                             w.PicBtn->isEnabled() ? "pic" : "-" }
            .join(u'|');
    }

    std::unique_ptr<TfrmSpecial> browser;
};

// The request carries the three numbers as decimal text; the reply's count decides, and a reply
// that holds fewer numbers than it announces is no list (an earlier list is gone too).
TEST_F(SpecialsTest, LoadSpecialListReadsTheWholeReplyOrNothing)
{
    struct Case
    {
        const char *name;
        QByteArray reply;
        bool result;
        int count;
    };
    const QByteArray two = EncodeSpecialListReply({ 905, 903 });
    const Case cases[] = {
        { "two specials", two, true, 2 },
        { "none", EncodeSpecialListReply({}), false, 0 },
        { "cut short", two.left(two.size() - 1), false, 0 },
        { "count only", Int32Bytes(3), false, 0 },
    };
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peer.expectRequest(Command::SpecialList, WireFrame::textPayload("7\t11\t12")).sendReply(c.reply);
        EXPECT_EQ(browser->LoadSpecialList(7, 11, 12), c.result);
        EXPECT_EQ(browser->SpecialCount, c.count);
        EXPECT_EQ(browser->SpecialIds.size(), c.count);
    }
    expectPeerDone();
}

TEST_F(SpecialsTest, LoadSpecialListWithoutAConnectionIsFalse)
{
    refuseConnect();
    EXPECT_FALSE(browser->LoadSpecialList(0, 0, 0));
    EXPECT_EQ(browser->SpecialCount, 0);
}

// The fields as the window fills them, the ends of the list disabling Previous and Next, the
// sheet flag enabling Picture, and the supplier asked for only when the special names another.
TEST_F(SpecialsTest, ShowSpecialFillsTheFieldsAndTheButtons)
{
    connectToPeer();
    loadList(3);
    serveSpecial(1, 7, true);
    ASSERT_TRUE(browser->ShowSpecialAt(1));
    EXPECT_EQ(shown(), QStringLiteral("1| 3| Title 901| Mugs|12/31/2030|Two for one 901| 7| "
                                      "Company 7| Line 7|-|next|pic"));
    EXPECT_EQ(browser->CurrentSpecial, DecodeSpecialRecord(specialRecord(901, 7)));

    serveSpecial(2, 7, false, "N");
    browser->NextBtnClick();
    EXPECT_EQ(shown(), QStringLiteral("2| 3| Title 902| Mugs|12/31/2030|Two for one 902| 7| "
                                      "Company 7| Line 7|prev|next|-"));
    serveSpecial(3, 8, true, "");
    browser->NextBtnClick();
    EXPECT_EQ(shown(), QStringLiteral("3| 3| Title 903| Mugs|12/31/2030|Two for one 903| 8| "
                                      "Company 8| Line 8|prev|-|-"));
    // Past the end nothing is asked.
    browser->NextBtnClick();
    EXPECT_EQ(browser->SpecialPosition, 3);
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList());
}

// A browser whose tab is not the current one reads the special's supplier into its own tab
// and leaves the current tab's supplier alone.
TEST_F(SpecialsTest, TheSupplierGoesToTheBrowsersOwnTab)
{
    CurSession = 2;
    Sessions[2].SupplierText = supplierRecord(9);
    connectToPeer();
    loadList(1);
    serveSpecial(1, 7, true);
    ASSERT_TRUE(browser->ShowSpecialAt(1));
    expectPeerDone();
    EXPECT_EQ(browser->Supplier->text(), QStringLiteral(" Company 7"));
    EXPECT_EQ(Sessions[1].SupplierText, supplierRecord(7));
    EXPECT_EQ(Sessions[2].SupplierText, supplierRecord(9));
}

TEST_F(SpecialsTest, ASingleSpecialHasNeitherPreviousNorNext)
{
    connectToPeer();
    loadList(1);
    serveSpecial(1, 7, true);
    ASSERT_TRUE(browser->ShowSpecialAt(1));
    EXPECT_FALSE(browser->PrevBtn->isEnabled());
    EXPECT_FALSE(browser->NextBtn->isEnabled());
    EXPECT_FALSE(browser->ShowSpecialAt(2));
    EXPECT_FALSE(browser->ShowSpecialAt(0));
    expectPeerDone();
}

// A move that does not end with a special read whole, with its supplier, leaves the window on
// the special it shows: its position (so Previous and Next stay in step), its record (so the
// sheet prints and Picture opens what is shown), the tab's supplier record and the buttons.
enum class MoveFailure { Withdrawn, SupplierGone, ConnectionLost };

class SpecialsMoveFailureTest : public SpecialsTest,
                                public ::testing::WithParamInterface<MoveFailure>
{
};

TEST_P(SpecialsMoveFailureTest, KeepsTheShownSpecial)
{
    connectToPeer();
    loadList(3);
    serveSpecial(1, 7, true);
    ASSERT_TRUE(browser->ShowSpecialAt(1));
    const QString before = shown();
    const QByteArray supplierBefore = Sessions[1].SupplierText;
    prompts.shown.clear();

    QStringList expectedBoxes;
    switch (GetParam()) {
    case MoveFailure::Withdrawn:
        peer.expectRequest(Command::SpecialRecord, kIds[1]).sendReply({});
        expectedBoxes << QStringLiteral("warning|Special No Longer Available");
        break;
    case MoveFailure::SupplierGone:
        serveSpecial(2, 9, false);
        peer.expectRequest(Command::SupplierRecord, Int32Bytes(9)).sendReply({});
        expectedBoxes << QStringLiteral("warning|Supplier No Longer Available!");
        break;
    case MoveFailure::ConnectionLost:
        peer.expectRequest(Command::SpecialRecord, kIds[1]).close();
        break;
    }
    browser->NextBtnClick();
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_EQ(browser->SpecialPosition, 1);
    EXPECT_EQ(browser->CurrentSpecial, DecodeSpecialRecord(specialRecord(901, 7)));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(Sessions[1].SupplierText, supplierBefore);
    if (GetParam() != MoveFailure::ConnectionLost) {
        EXPECT_EQ(boxes(), expectedBoxes);
    }

    // Previous still means the special before the one shown: none.
    browser->PrevBtnClick();
    EXPECT_EQ(browser->SpecialPosition, 1);
}

INSTANTIATE_TEST_SUITE_P(Failures, SpecialsMoveFailureTest,
                         ::testing::Values(MoveFailure::Withdrawn, MoveFailure::SupplierGone,
                                           MoveFailure::ConnectionLost),
                         [](const ::testing::TestParamInfo<MoveFailure> &info) -> std::string {
                             switch (info.param) {
                             case MoveFailure::Withdrawn:
                                 return "Withdrawn";
                             case MoveFailure::SupplierGone:
                                 return "SupplierGone";
                             case MoveFailure::ConnectionLost:
                                 break;
                             }
                             return "ConnectionLost";
                         });

// Enter in the number box: a number outside the list (or none) tells the count and puts the
// shown position back; a number inside moves there.
TEST_F(SpecialsTest, NumberBoxMovesOrTellsTheRange)
{
    connectToPeer();
    loadList(4);
    serveSpecial(2, 7, true);
    ASSERT_TRUE(browser->ShowSpecialAt(2));
    const QString invalid
        = QStringLiteral("Please enter a number between 1 and 4 to move to that special.");
    struct Case
    {
        const char *typed;
        int position; // afterwards; 0: the box refused it
    };
    const Case cases[] = { { "", 0 }, { "0", 0 }, { "5", 0 }, { "99999", 0 }, { "3", 3 }, { "1", 1 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.shown.clear();
        const int before = browser->SpecialPosition;
        if (c.position)
            serveSpecial(c.position, 7, false);
        browser->Num->setText(QString::fromLatin1(c.typed));
        browser->NumEnter();
        if (c.position) {
            EXPECT_EQ(browser->SpecialPosition, c.position);
            EXPECT_EQ(boxes(), QStringList());
        } else {
            ASSERT_EQ(prompts.shown.size(), 1);
            EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Invalid Selection"));
            EXPECT_EQ(prompts.shown[0].text, invalid);
            EXPECT_EQ(browser->SpecialPosition, before);
        }
        EXPECT_EQ(browser->Num->text(), QString::number(browser->SpecialPosition));
    }
    expectPeerDone();
}

// Picture names the shown special's sheet in the tab's picture block, in high quality.
TEST_F(SpecialsTest, PictureAsksForTheShownSpecialsSheet)
{
    connectToPeer();
    loadList(2);
    serveSpecial(2, 7, true);
    ASSERT_TRUE(browser->ShowSpecialAt(2));
    browser->PicBtnClick();
    const SessionPictureRequest &block = Sessions[1].Picture;
    EXPECT_EQ(block.kind, 'S');
    EXPECT_EQ(block.supplierId, 902);
    EXPECT_EQ(block.quality, 'H');
    EXPECT_EQ(block.catalogYear, 0);
    EXPECT_EQ(block.pageName[0], '\0');
    expectPeerDone();
}

TEST_F(SpecialsTest, CallerDecidesTheNoteAndTheSupplierButton)
{
    const QString note = browser->ScanMsg->text();
    QWidget back;
    browser->SetCaller(&back, false, false);
    EXPECT_EQ(browser->ScanMsg->text(),
              QStringLiteral("To view the actual special sheet for this special, click Picture."));
    EXPECT_TRUE(browser->SuppInfoBtn->isHidden());
    EXPECT_EQ(browser->BackForm, &back);

    TfrmSpecial own(1);
    own.SetCaller(nullptr, true, true);
    EXPECT_EQ(own.ScanMsg->text(), note);
    EXPECT_FALSE(own.SuppInfoBtn->isHidden());
}

} // namespace
