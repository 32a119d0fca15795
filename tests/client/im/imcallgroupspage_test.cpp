// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imcallgroupspage.h"

#include "client/im/frmimgroupschedule.h"
#include "client/im/frmimprefs.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/im/imsessionfixture.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/testdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Three groups (the first with its members in other letter case than the list) and five
// selectable members.
const QByteArray kThreeGroups = WireFrame::textPayload(
    "3\t11~Sales~amy,BOB~1~1,08:00:00,17:00:00,|||~12~Support~carl~0~~13~Nights~~1~\t"
    "Amy,Bob,Carl,Dana,Eve\t");
// 7041's payloads of the first two groups unchanged.
const QByteArray kSaveSales
    = WireFrame::textPayload("11\tSales\tAmy,Bob\t1\t1,08:00:00,17:00:00,|||\t");

// A delete is answered with a single byte, whereas a group save is answered with a 32-bit group
// id.
const QByteArray kDeleted(1, '\x01');

QStringList texts(const QListWidget *list)
{
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
}

// Returns the checked entries in list order and in the list's own spelling, whatever order or
// letter case the group's record used.
QStringList checkedTexts(const QListWidget *list)
{
    QStringList entries;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            entries << list->item(row)->text();
    }
    return entries;
}

} // namespace

// Runs the call groups page on its own, without the preferences dialog around it. The tests about
// changing tabs or pressing OK build a TfrmIMPrefs instead and use the page inside that.
class IMCallGroupsPageTest : public IMPrefsTest
{
protected:
    // Starting point of most tests here: Sales, Support and Nights loaded, with Sales shown. It
    // returns void because ASSERT_EQ leaves the function with a plain return.
    void loadThreeGroups()
    {
        connectToPeer();
        peer.expectRequest(Command::IMCallGroups).sendReply(kThreeGroups);
        ASSERT_EQ(page.LoadCallGroups(), 1);
    }

    // Built together with the fixture, so before SetUp runs; the groups arrive later, through
    // LoadCallGroups.
    IMCallGroupsPage page { session };
};

// A group record holds id, name, members, the try-anyone flag and the schedule, separated by
// tildes. Members are matched without regard to letter case, so "amy,BOB" checks Amy and Bob in
// the list.
TEST_F(IMCallGroupsPageTest, LoadShowsTheFirstGroupWithItsMembersChecked)
{
    loadThreeGroups();
    expectPeerDone();

    EXPECT_EQ(texts(page.CallGroupList), QStringList({ u"Sales"_s, u"Support"_s, u"Nights"_s }));
    EXPECT_EQ(texts(page.GroupMembers),
              QStringList({ u"Amy"_s, u"Bob"_s, u"Carl"_s, u"Dana"_s, u"Eve"_s }));
    EXPECT_EQ(page.currentGroup(), 0);
    EXPECT_EQ(page.CallGroupList->currentRow(), 0);
    EXPECT_EQ(page.GroupName->text(), u"Sales"_s);
    EXPECT_EQ(checkedTexts(page.GroupMembers), QStringList({ u"Amy"_s, u"Bob"_s }));
    EXPECT_TRUE(page.TryAnyone->isChecked());
    EXPECT_EQ(page.SchedData, "1,08:00:00,17:00:00,|||");
    EXPECT_TRUE(page.GroupName->isEnabled());
}

// Choosing another row first saves the group being left, and the new group is shown once the
// server has answered with an id.
TEST_F(IMCallGroupsPageTest, SwitchingGroupsSavesTheShownOne)
{
    loadThreeGroups();
    peer.expectRequest(
            Command::IMSaveCallGroup,
            WireFrame::textPayload("11\tSales team\tAmy,Bob,Eve\t1\t1,08:00:00,17:00:00,|||\t"))
        .sendReply(Int32Bytes(11));
    // The bar is dropped and the outer blanks trimmed, so " Sales| team " is saved as "Sales
    // team". The list row takes the cleaned name too.
    page.GroupName->setText(u" Sales| team "_s);
    page.GroupMembers->item(4)->setCheckState(Qt::Checked);

    page.CallGroupList->setCurrentRow(1);

    expectPeerDone();
    EXPECT_EQ(texts(page.CallGroupList).first(), u"Sales team"_s);
    EXPECT_EQ(page.currentGroup(), 1);
    EXPECT_EQ(page.GroupName->text(), u"Support"_s);
    EXPECT_EQ(checkedTexts(page.GroupMembers), QStringList { u"Carl"_s });
    EXPECT_FALSE(page.TryAnyone->isChecked());
    EXPECT_EQ(page.SchedData, QByteArray());
}

// Names and members are Windows-1252 on the wire.
TEST_F(IMCallGroupsPageTest, TextsKeepTheirAccents)
{
    // The byte E9 followed by a tilde or a tab is not valid UTF-8, so reading these texts as UTF-8
    // would lose the accent. Leaving the unedited group sends it back, which checks the encoding
    // in the other direction.
    connectToPeer();
    peer.expectRequest(Command::IMCallGroups)
        .sendReply(WireFrame::textPayload("2\t21~Caf\xe9~Ren\xe9~0~~22~Other~~1~\tRen\xe9\t"))
        .expectRequest(Command::IMSaveCallGroup,
                       WireFrame::textPayload("21\tCaf\xe9\tRen\xe9\t0\t\t"))
        .sendReply(Int32Bytes(21));
    ASSERT_EQ(page.LoadCallGroups(), 1);
    EXPECT_EQ(page.GroupName->text(), u"Caf\u00e9"_s);
    EXPECT_EQ(checkedTexts(page.GroupMembers), QStringList { u"Ren\u00e9"_s });

    page.CallGroupList->setCurrentRow(1);
    expectPeerDone();
}

// A group's name keeps to what the wire carries, however it arrives.
TEST_F(IMCallGroupsPageTest, TheNameKeepsToWhatTheWireCarries)
{
    loadThreeGroups();
    ExpectWin1252Field(page.GroupName);
}

// The server offers 51 groups and the page keeps the first 50. With the list full, New still saves
// the shown group G1, but then adds no row and sends no request for a new group.
TEST_F(IMCallGroupsPageTest, FiftyGroupsAreTheMost)
{
    QByteArrayList groups;
    for (int id = 1; id <= 51; ++id)
        groups << QByteArray::number(id) + "~G" + QByteArray::number(id) + "~~1~";
    connectToPeer();
    peer.expectRequest(Command::IMCallGroups)
        .sendReply(WireFrame::textPayload(QByteArray("51\t" + groups.join('~') + "\tAmy\t")))
        .expectRequest(Command::IMSaveCallGroup, WireFrame::textPayload("1\tG1\t\t1\t\t"))
        .sendReply(Int32Bytes(1))
        .expectSilence(300);
    ASSERT_EQ(page.LoadCallGroups(), 1);
    EXPECT_EQ(page.CallGroupList->count(), 50);
    EXPECT_EQ(page.CallGroupList->item(49)->text(), u"G50"_s);

    page.NewGroupBtn->click();

    expectPeerDone();
    EXPECT_EQ(page.CallGroupList->count(), 50);
    EXPECT_EQ(page.currentGroup(), 0);
}

// A name of blanks counts as empty, and a tilde is refused because it separates the parts of a
// group record. Unlike a bar, which is dropped silently, it brings up a box and the typed name
// stays for correction.
TEST_F(IMCallGroupsPageTest, NameThatDoesNotPassCannotBeLeft)
{
    struct Case
    {
        QString name;
        QString box;
    };
    const Case cases[] = {
        { u"   "_s, u"warning|Group name cannot be empty"_s },
        { u"Sa~les"_s, u"warning|Illegal character"_s },
    };
    // Loaded once for both cases: a refused change leaves Sales shown, so the next case starts
    // from the same group.
    loadThreeGroups();
    peer.expectSilence(500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        prompts.shown.clear();
        page.GroupName->setText(c.name);
        page.CallGroupList->setCurrentRow(2);
        EXPECT_EQ(boxes(), QStringList { c.box });
        EXPECT_EQ(page.CallGroupList->currentRow(), 0);
        EXPECT_EQ(page.currentGroup(), 0);
        EXPECT_EQ(page.GroupName->text(), c.name);
    }
    expectPeerDone();
}

// A new group saves with nobody checked because it tries anyone; without that it needs a member.
TEST_F(IMCallGroupsPageTest, GroupWithoutMembersNeedsTryAnyone)
{
    loadThreeGroups();
    // New saves the shown group before it creates another. The new group goes out with id 0, and
    // the 14 in the reply becomes its id.
    peer.expectRequest(Command::IMSaveCallGroup, kSaveSales)
        .sendReply(Int32Bytes(11))
        .expectRequest(Command::IMSaveCallGroup, WireFrame::textPayload("0\tNew Group\t\t1\t\t"))
        .sendReply(Int32Bytes(14));
    page.NewGroupBtn->click();
    ASSERT_TRUE(peer.waitIdle());
    EXPECT_EQ(page.currentGroup(), 3);
    EXPECT_EQ(page.CallGroupList->currentRow(), 3);
    EXPECT_EQ(page.GroupName->text(), u"New Group"_s);
    EXPECT_EQ(page.groups().at(3).id, 14);

    // Now the group has neither a member nor the try-anyone flag, so leaving it fails on the page
    // itself and no request is sent.
    page.TryAnyone->setChecked(false);
    peer.expectSilence(300);
    page.CallGroupList->setCurrentRow(0);
    ASSERT_TRUE(peer.waitIdle());
    EXPECT_EQ(boxes(), QStringList { u"warning|No group members present"_s });
    EXPECT_EQ(page.CallGroupList->currentRow(), 3);
    EXPECT_EQ(page.currentGroup(), 3);

    page.GroupMembers->item(2)->setCheckState(Qt::Checked);
    // With Carl checked the save passes without try-anyone. It carries id 14, so the server gets a
    // change to the same group and not a second new one.
    peer.expectRequest(Command::IMSaveCallGroup,
                       WireFrame::textPayload("14\tNew Group\tCarl\t0\t\t"))
        .sendReply(Int32Bytes(14));
    page.CallGroupList->setCurrentRow(0);
    expectPeerDone();
    EXPECT_EQ(page.currentGroup(), 0);
    EXPECT_EQ(page.GroupName->text(), u"Sales"_s);
}

// A reply of 0 means the save was refused. It must not replace the id 11, because a group with id
// 0 is sent as a new one.
TEST_F(IMCallGroupsPageTest, RefusedSaveKeepsTheGroupAndItsId)
{
    loadThreeGroups();
    peer.expectRequest(Command::IMSaveCallGroup, kSaveSales).sendReply(Int32Bytes(0));
    page.CallGroupList->setCurrentRow(1);
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Group could not be saved"_s });
    EXPECT_EQ(page.currentGroup(), 0);
    EXPECT_EQ(page.CallGroupList->currentRow(), 0);
    EXPECT_EQ(page.groups().at(0).id, 11);
}

// Deleting sends just the group's id, without saving its fields first. Nights moves up from index
// 2 to 1, so the current index stays 1 while the fields must be filled again from another group.
TEST_F(IMCallGroupsPageTest, DeleteShowsTheGroupThatMovedIntoItsPlace)
{
    loadThreeGroups();
    peer.expectRequest(Command::IMSaveCallGroup, kSaveSales)
        .sendReply(Int32Bytes(11))
        .expectRequest(Command::IMDeleteCallGroup, WireFrame::textPayload("12"))
        .sendReply(kDeleted);
    page.CallGroupList->setCurrentRow(1);

    page.DelGroupBtn->click();

    expectPeerDone();
    EXPECT_EQ(texts(page.CallGroupList), QStringList({ u"Sales"_s, u"Nights"_s }));
    EXPECT_EQ(page.currentGroup(), 1);
    EXPECT_EQ(page.GroupName->text(), u"Nights"_s);
    EXPECT_EQ(page.groups().at(1).id, 13);
}

// With no group left the current index is -1, and the name, the checks and the schedule are
// cleared. The fields are disabled as well, since there is no group that input could belong to.
TEST_F(IMCallGroupsPageTest, DeletingTheLastGroupEmptiesAndDisablesTheFields)
{
    connectToPeer();
    peer.expectRequest(Command::IMCallGroups)
        .sendReply(WireFrame::textPayload("1\t12~Support~carl~0~1,08:00:00,17:00:00,|||\tCarl\t"))
        .expectRequest(Command::IMDeleteCallGroup, WireFrame::textPayload("12"))
        .sendReply(kDeleted);
    ASSERT_EQ(page.LoadCallGroups(), 1);

    page.DelGroupBtn->click();

    expectPeerDone();
    EXPECT_EQ(page.CallGroupList->count(), 0);
    EXPECT_EQ(page.currentGroup(), -1);
    EXPECT_EQ(page.GroupName->text(), QString());
    EXPECT_TRUE(checkedTexts(page.GroupMembers).isEmpty());
    EXPECT_EQ(page.SchedData, QByteArray());
    EXPECT_FALSE(page.GroupName->isEnabled());
    EXPECT_FALSE(page.GroupMembers->isEnabled());
}

// A failed load returns 0, where a successful one returns 1, and leaves the page in the same
// empty, disabled state. The box is looked for among those shown, which leaves room for others.
TEST_F(IMCallGroupsPageTest, WithoutConnectionNothingLoads)
{
    refuseConnect();
    EXPECT_EQ(page.LoadCallGroups(), 0);
    EXPECT_TRUE(boxes().contains(u"warning|Group could not get info"_s))
        << boxes().join(u'\n').toStdString();
    EXPECT_EQ(page.CallGroupList->count(), 0);
    EXPECT_FALSE(page.GroupName->isEnabled());
}

TEST_F(IMCallGroupsPageTest, ScheduleDialogGetsTheGroupsSchedule)
{
    loadThreeGroups();
    bool shown = false;
    // The timer has to be set before the click, because the modal dialog keeps the click from
    // returning until it closes. Its event loop runs the timer, which finds the dialog and cancels
    // it.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<TfrmIMGroupSchedule *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    page.ScheduleBtn->click();
    EXPECT_TRUE(shown);
    // Cancelled: the text stays as it was.
    EXPECT_EQ(page.SchedData, "1,08:00:00,17:00:00,|||");
}

// Coming back to the page saves the group shown into itself, though the reload put another
// group at its place, and shows it again.
TEST_F(IMCallGroupsPageTest, ReloadSavesTheShownGroupByItsId)
{
    connectToPeer();
    TfrmIMPrefs dialog(session);
    dialog.show();
    // Selecting the groups tab is what starts the load, so the reply is scripted beforehand.
    peer.expectRequest(Command::IMCallGroups).sendReply(kThreeGroups);
    dialog.Pages->setCurrentWidget(dialog.GroupTab);
    peer.expectRequest(Command::IMSaveCallGroup, kSaveSales).sendReply(Int32Bytes(11));
    dialog.GroupTab->CallGroupList->setCurrentRow(1);
    ASSERT_TRUE(peer.waitIdle());
    // This edit stays unsaved when the tab is left; the save is expected on the way back.
    dialog.GroupTab->GroupName->setText(u"Support desk"_s);
    dialog.Pages->setCurrentWidget(dialog.GeneralTab);

    // Meanwhile Sales was deleted elsewhere: Nights now has Support's old place.
    peer.expectRequest(Command::IMSaveCallGroup,
                       WireFrame::textPayload("12\tSupport desk\tCarl\t0\t\t"))
        .sendReply(Int32Bytes(12))
        .expectRequest(Command::IMCallGroups)
        .sendReply(WireFrame::textPayload(
            "2\t13~Nights~~1~~12~Support desk~carl~0~\tAmy,Bob,Carl,Dana,Eve\t"))
        .expectSilence(300);
    dialog.Pages->setCurrentWidget(dialog.GroupTab);

    expectPeerDone();
    const IMCallGroupsPage &groups = *dialog.GroupTab;
    EXPECT_EQ(groups.currentGroup(), 1);
    EXPECT_EQ(groups.CallGroupList->currentRow(), 1);
    EXPECT_EQ(groups.GroupName->text(), u"Support desk"_s);
    EXPECT_EQ(groups.groups().at(0).name, "Nights");
}

// The group shown is checked before anything is sent on OK, so after the load neither a group save
// nor the preferences go out. OK brings the groups tab back to the front and the dialog stays
// unaccepted.
TEST_F(IMCallGroupsPageTest, OKStopsAtAGroupThatCannotBeSaved)
{
    connectToPeer();
    TfrmIMPrefs dialog(session);
    dialog.show();
    peer.expectRequest(Command::IMCallGroups).sendReply(kThreeGroups).expectSilence(300);
    dialog.Pages->setCurrentWidget(dialog.GroupTab);
    dialog.GroupTab->GroupName->clear();
    // Leaving the tab with an empty name is allowed and shows no box; the single box expected at
    // the end comes from OK.
    dialog.Pages->setCurrentWidget(dialog.GeneralTab);

    dialog.OKBtn->click();

    expectPeerDone();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Pages->currentWidget(), dialog.GroupTab);
    EXPECT_EQ(boxes(), QStringList { u"warning|Group name cannot be empty"_s });
}
