// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimcallgroupselect.h"
#include "client/im/frmimchat.h"
#include "client/im/frmimmgr.h"
#include "client/im/imalertwindow.h"
#include "client/im/imcontacttree.h"
#include "client/im/imsession.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "platform/settingsstore.h"
#include "tests/client/im/imsessionfixture.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

QByteArray text(const QByteArray &t)
{
    // Scripted replies and expected requests must both carry the frame's text form, so the tests
    // wrap plain field lists here.
    return WireFrame::textPayload(t);
}

// A session of "demo" whose manager opens before the connection stands (so it loads nothing
// at its start); the tests then talk to the scripted server.
class IMManagerTest : public IMSessionTest
{
protected:
    void SetUp() override
    {
        IMSessionTest::SetUp();
        session.programFolder = dir.path() + u'/';
        // Invitations are compared with this login, which decides whether the alert says "you" or
        // gives a name.
        session.loginId = "demo";
    }
    void TearDown() override
    {
        // The windows go before the manager, and both before the base fixture takes down what they
        // use. A window that a test has already closed left a null pointer, and deleting null does
        // nothing.
        for (QPointer<TfrmIMChat> &chat : session.chats)
            delete chat.data();
        delete session.manager.data();
        IMSessionTest::TearDown();
    }

    TfrmIMMgr &openManager()
    {
        // The order matters: the manager must open while the connection is refused, or it would
        // ask the server for its contacts before a test has scripted an answer. Only then is the
        // peer connected. Boxes shown on the way are cleared, so that tests count their own.
        refuseConnect();
        session.ShowIMManager();
        connectToPeer();
        prompts.shown.clear();
        session.prefs.PlaySoundWhenInvited = false;
        return *session.manager;
    }
    // A manager without a connection: the conference windows it opens stay as they are.
    TfrmIMMgr &openManagerOffline()
    {
        refuseConnect();
        session.ShowIMManager();
        prompts.shown.clear();
        return *session.manager;
    }
    QStringList boxesCaptioned(const QString &caption) const
    {
        // The entries read "kind|caption", so the bar in front ties the match to the start of the
        // caption.
        return boxes().filter(u'|' + caption);
    }
    // The manager's tree loaded from a contact list text.
    TfrmIMMgr &managerWithContacts(const QByteArray &list)
    {
        TfrmIMMgr &manager = openManager();
        // The answer is scripted before the load, which waits for it. Fields are separated by
        // tabs: F with a number and a name is a group, P with a number, login, nickname and online
        // mark is a person in the group before it.
        peer.expectRequest(Command::IMContactList).sendReply(text(list));
        EXPECT_EQ(manager.LoadContacts(), 1);
        return manager;
    }
    int openChats() const
    {
        // A closed window leaves its slot in place with a null pointer, so the slots are counted
        // and not the size of the list.
        return int(std::count_if(session.chats.begin(), session.chats.end(),
                                 [](const QPointer<TfrmIMChat> &c) { return !c.isNull(); }));
    }
    static QString plainText(const QString &html)
    {
        // The HTML is rendered and not searched as source, so markup in a name counts as shown
        // only if it was escaped.
        QTextDocument document;
        document.setHtml(html);
        return document.toPlainText();
    }
};

TEST_F(IMManagerTest, ShowsBesideTheMainWindowOnTheScreen)
{
    const QRect screen = QApplication::primaryScreen()->geometry();
    session.mainWindowFrame = [] { return QRect(10, 20, 300, 200); };
    TfrmIMMgr &manager = openManager();
    // The main window starts at x = 10 and is 300 wide, so the manager stands at 310, level with
    // its top.
    EXPECT_EQ(manager.pos(), QPoint(310, 20));
    EXPECT_EQ(manager.windowTitle(), QStringLiteral("TAVOim"));
    delete session.manager.data();

    // Here the main window fills the bottom right corner. Beside it there is no room, so the
    // manager is pushed back until its whole frame fits on the screen.
    session.mainWindowFrame
        = [screen] { return QRect(screen.width() - 100, screen.height() - 50, 100, 50); };
    session.ShowIMManager();
    ASSERT_TRUE(session.manager);
    const QSize size = session.manager->frameGeometry().size();
    EXPECT_EQ(session.manager->pos(),
              QPoint(screen.width() - size.width(), screen.height() - size.height()));
}

// The window has no Help button: F1 opens the messaging topic.
TEST_F(IMManagerTest, F1OpensTheMessagingTopic)
{
    FakeCommandBinder binder(true);
    TfrmIMMgr &manager = openManagerOffline();
    manager.activateWindow();
    // Shortcuts work only in the active window, so the key must wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&manager));
    QTest::keyClick(&manager, Qt::Key_F1);
    EXPECT_EQ(binder.helpContexts, QList<int> { TfrmIMMgr::HelpContext });
}

TEST_F(IMManagerTest, InvitationsPageAndDeleteAndRevoke)
{
    TfrmIMMgr &manager = openManagerOffline();
    // Opening without a connection leaves the sound setting alone, so it is switched off here.
    session.prefs.PlaySoundWhenInvited = false;
    ChatWatcher watcher;
    IMAlertWindow &alert = *manager.AlertMsg;
    // The fields are the event 1010 for an invitation, the conference number, the inviter's login
    // and name, and the login invited.
    manager.HandleIMMessage("1010\t11\tann\tAnn\tdemo");
    EXPECT_TRUE(alert.isVisible());
    EXPECT_EQ(alert.size(), QSize(300, 100));
    EXPECT_EQ(alert.positionText(), QStringLiteral("1 of 1"));
    EXPECT_FALSE(alert.deleteButtonShown()) << "one message";
    manager.HandleIMMessage("1010\t12\tbob\tBob\tdemo");
    EXPECT_EQ(alert.count(), 2);
    EXPECT_TRUE(alert.deleteButtonShown());
    alert.nextButton()->click();
    EXPECT_EQ(alert.positionText(), QStringLiteral("2 of 2"));
    // Each message carries its conference number as its tag, which is how a later revocation finds
    // it.
    EXPECT_EQ(alert.tag(alert.activeIndex()), 12);

    // Event 1011 takes back the invitation to conference 11. The message for 12 moves from index 1
    // to 0 and the alert stays open, now without its delete button.
    manager.HandleIMMessage("1011\t11\tann\tAnn");
    ASSERT_EQ(alert.count(), 1);
    EXPECT_EQ(alert.tag(0), 12);
    EXPECT_FALSE(alert.deleteButtonShown());
    EXPECT_TRUE(alert.isVisible());
    manager.HandleIMMessage("1011\t99\tann\tAnn"); // nothing of that conference
    EXPECT_EQ(alert.count(), 1);

    // A click on a message that went meanwhile: nothing to join.
    manager.AlertMsgAlertClick(1);
    // Index 1 no longer exists after the revocation. The click gets a message and opens no window.
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("information|Cannot join session") });
    EXPECT_TRUE(watcher.opened.isEmpty());

    // Answering joins the conference in a window of its own.
    manager.AlertMsgAlertClick(0);
    // Answering uses up the message, and as it was the last one the alert hides.
    EXPECT_EQ(alert.count(), 0);
    EXPECT_FALSE(alert.isVisible());
    EXPECT_EQ(watcher.opened, QStringList { QStringLiteral("0:join") });
}

TEST_F(IMManagerTest, AlertShowsNamesAsTypedAndYouForTheOwnLogin)
{
    TfrmIMMgr &manager = openManager();
    // The own login matches in any case: "DEMO" is "you" for "demo". Tags and "&amp;" in a name
    // must come out as the characters typed.
    const struct
    {
        QByteArray body;
        QString shown;
    } cases[] = {
        { "1010\t1\tann\tAnn\tDEMO", QStringLiteral("Ann has invited you to a chat session") },
        { "1010\t2\tann\tAnn\tchris", QStringLiteral("Ann has invited chris to a chat session") },
        { "1010\t3\teve\t<b>Eve</b> &amp;\tdemo",
          QStringLiteral("<b>Eve</b> &amp; has invited you to a chat session") },
        { "1010\t4\teve\tEve\t<i>x</i>", QStringLiteral("Eve has invited <i>x</i> to a chat") },
    };
    for (const auto &c : cases) {
        manager.HandleIMMessage(c.body);
        // Messages pile up over the rounds, so the newest one is at count - 1.
        const QString shown = plainText(manager.AlertMsg->html(manager.AlertMsg->count() - 1));
        EXPECT_TRUE(shown.contains(c.shown)) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(QStringLiteral("Click here to join the conference now.")));
    }
}

TEST_F(IMManagerTest, EventsWithoutAWindowOrThatDoNotReadAreDropped)
{
    TfrmIMMgr &manager = openManager();
    // The first two bodies name conference 99, which has no window here. The others are no number,
    // an event that leads to nothing, and an empty body. None may open a window or show a box.
    for (const QByteArray &body :
         { QByteArray("1021\t99\tann\tAnn\t0\thello"), QByteArray("1000\t99\tann\tAnn\t0"),
           QByteArray("garbage"), QByteArray("999\t1\tann"), QByteArray() }) {
        manager.HandleIMMessage(body);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(manager.AlertMsg->count(), 0);
    EXPECT_EQ(openChats(), 0);
}

TEST_F(IMManagerTest, TenWindowsAtMostAndFreedSlotsAreReusedLowestFirst)
{
    TfrmIMMgr &manager = openManagerOffline();
    for (int i = 0; i < IMSession::ChatSlots; ++i)
        ASSERT_EQ(manager.OpenChatWindow("L", "K", "party"), 1) << i;
    // The windows are remembered so that the refused calls below can be shown to have replaced
    // none of them.
    QList<TfrmIMChat *> open;
    for (const QPointer<TfrmIMChat> &chat : session.chats)
        open << chat.data();
    EXPECT_EQ(session.chats[3]->pos() - session.chats[0]->pos(), QPoint(60, 60)) << "cascaded";

    EXPECT_EQ(manager.OpenChatWindow("L", "K", "party"), 0);
    EXPECT_FALSE(manager.JoinChat(5));
    // Both ways in, placing and joining, are refused with a warning of their own, hence two.
    EXPECT_EQ(boxesCaptioned(QStringLiteral("Maximum TAVOim Windows")),
              QStringList(2, QStringLiteral("warning|Maximum TAVOim Windows")));
    for (int i = 0; i < IMSession::ChatSlots; ++i)
        EXPECT_EQ(session.chats[i].data(), open[i]) << "untouched";

    // Slot 7 is freed before slot 3, so a choice by the time of freeing would take 7 first. The
    // lowest free slot wins: the join gets 3 and the next call gets 7.
    delete session.chats[7].data();
    delete session.chats[3].data();
    EXPECT_TRUE(manager.JoinChat(5));
    ASSERT_TRUE(session.chats[3]);
    EXPECT_EQ(session.chats[3]->slot(), 3);
    // A window opened by joining is not the caller's; one opened through OpenChatWindow is, as the
    // check of slot 7 shows.
    EXPECT_FALSE(session.chats[3]->isCaller());
    EXPECT_EQ(manager.OpenChatWindow("L", "K", "party"), 1);
    ASSERT_TRUE(session.chats[7]);
    EXPECT_TRUE(session.chats[7]->isCaller());
}

TEST_F(IMManagerTest, HelpDeskCompaniesCallTheHelpDesk)
{
    openManager();
    // The edges are both tried: 9000 and 9019 replace whatever target was given with 999999, while
    // 8999 and 9020 send the target itself.
    const struct
    {
        int companyId;
        QString target;
        QByteArray sent; // empty: nothing sent
    } cases[] = {
        { 9005, QStringLiteral("acme"), "999999" }, { 9000, QStringLiteral("1234"), "999999" },
        { 9019, QStringLiteral("ann"), "999999" },  { 9020, QStringLiteral("acme"), "acme" },
        { 8999, QStringLiteral("acme"), "acme" },   { 9005, QString(), QByteArray() },
    };
    for (const auto &c : cases) {
        session.companyId = c.companyId;
        // Without a target no request is scripted, so a request sent by mistake would not be
        // answered as expected. That call returns 1, the refused ones 0.
        if (!c.sent.isEmpty())
            peer.expectRequest(Command::IMResolveCallee, text(c.sent))
                .sendReply(text("0\tNobody can take your call."));
        EXPECT_EQ(session.StartIMCall(c.target, false), c.sent.isEmpty() ? 1 : 0) << c.companyId;
        expectPeerDone();
    }
    EXPECT_TRUE(prompts.shown.isEmpty()) << "no messages asked for";
}

TEST_F(IMManagerTest, ARefusedResolveShowsTheServersMessageWhenAsked)
{
    openManager();
    // A reply starting with 0 is a refusal, and the text after the tab is what the user gets to
    // see.
    peer.expectRequest(Command::IMResolveCallee, text("4711"))
        .sendReply(text("0\tNobody is online for this supplier."));
    EXPECT_EQ(session.StartIMCall(QStringLiteral("4711"), true), 0);
    expectPeerDone();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("TAVOim Message"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Nobody is online for this supplier."));
}

TEST_F(IMManagerTest, OneCandidateIsCalledWithoutAChooser)
{
    TfrmIMMgr &manager = openManager();
    ChatWatcher watcher;
    // The server goes once the call is placed: the window opens without a conference.
    peer.expectRequest(Command::IMResolveCallee, text("4711")).sendReply(text("1\t\tK~L~R"));
    // The candidate's parts go back in another order than they came: K~L~R is sent as the target,
    // then L, R and K.
    peer.expectRequest(Command::IMPlaceCall, im::EncodePlaceCall({ "4711", "L", "R", "K" }))
        .sendReply(text("1\t\tsales1"))
        .close();
    EXPECT_EQ(manager.PlaceCall(QStringLiteral("4711"), nullptr, true), 1);
    expectPeerDone();
    EXPECT_EQ(watcher.opened, QStringList { QStringLiteral("0:call") });
    // The lost connection must not be reported as a failed call, since the call itself was placed.
    EXPECT_TRUE(boxesCaptioned(QStringLiteral("TAVOim Message")).isEmpty());
}

TEST_F(IMManagerTest, SeveralCandidatesAreChosenFrom)
{
    TfrmIMMgr &manager = openManager();
    // The count comes first, then after an empty field the candidates as threes joined by tildes.
    // The middle part of each is what the chooser lists.
    const QByteArray reply = "3\t\tk1~Sales~r1~k2~Customer Service~r2~k3~Billing~r3";
    // Cancel: no call.
    peer.expectRequest(Command::IMResolveCallee, text("4711")).sendReply(text(reply));
    QStringList shown;
    // The handler is set before PlaceCall, which does not return while the chooser is open.
    WhenModal<TfrmIMCallGroupSelect>([&](TfrmIMCallGroupSelect &chooser) {
        for (int i = 0; i < chooser.CallGroupList->count(); ++i)
            shown << chooser.CallGroupList->item(i)->text();
        EXPECT_FALSE(chooser.GoBtn->isEnabled());
        chooser.CancelBtn->click();
    });
    // Cancel gives 0, and as no place-call request is scripted, only the resolve may reach the
    // server.
    EXPECT_EQ(manager.PlaceCall(QStringLiteral("4711"), nullptr, true), 0);
    EXPECT_EQ(shown,
              (QStringList { QStringLiteral("Sales"), QStringLiteral("Customer Service"),
                             QStringLiteral("Billing") }));
    expectPeerDone();

    // The second one: its parts are sent back.
    peer.expectRequest(Command::IMResolveCallee, text("4711")).sendReply(text(reply));
    peer.expectRequest(Command::IMPlaceCall,
                       im::EncodePlaceCall({ "4711", "Customer Service", "r2", "k2" }))
        .sendReply(text("1\t\tcs1"))
        .close();
    ChatWatcher watcher;
    WhenModal<TfrmIMCallGroupSelect>([&](TfrmIMCallGroupSelect &chooser) {
        // Row 1 is the second group of three, k2~Customer Service~r2. Go is enabled only once a
        // row is chosen.
        chooser.CallGroupList->setCurrentRow(1);
        EXPECT_TRUE(chooser.GoBtn->isEnabled());
        chooser.GoBtn->click();
    });
    EXPECT_EQ(manager.PlaceCall(QStringLiteral("4711"), nullptr, true), 1);
    expectPeerDone();
    EXPECT_EQ(watcher.opened, QStringList { QStringLiteral("0:call") });
}

TEST_F(IMManagerTest, ThePlacedCallMarksItsContact)
{
    // The mark at the end is 0, so Ann starts offline and a change to online can only come from
    // the call.
    TfrmIMMgr &manager = managerWithContacts("F\t3\tWork\tP\t42\tann\tAnn\t0\t");
    QTreeWidgetItem *ann = manager.UserTree->topLevelItem(0)->child(0);
    ASSERT_FALSE(IMContactTree::IsOnline(ann));

    // Placed without a party to invite: no window, still a call.
    peer.expectRequest(Command::IMResolveCallee, text("ann")).sendReply(text("1\t\tann~Ann~p"));
    peer.expectRequest(Command::IMPlaceCall, im::EncodePlaceCall({ "ann", "Ann", "p", "ann" }))
        .sendReply(text("1\t\t"));
    // The last field of the reply is empty, so there is nobody to invite and no window opens, but
    // the result is 1 as for any placed call.
    EXPECT_EQ(manager.PlaceCall(QStringLiteral("ann"), ann, true), 1);
    expectPeerDone();
    EXPECT_TRUE(IMContactTree::IsOnline(ann));
    EXPECT_EQ(openChats(), 0);

    // Not placed: the offline mark and the server's message.
    peer.expectRequest(Command::IMResolveCallee, text("ann")).sendReply(text("1\t\tann~Ann~p"));
    peer.expectRequest(Command::IMPlaceCall, im::EncodePlaceCall({ "ann", "Ann", "p", "ann" }))
        .sendReply(text("0\tAnn is not available."));
    EXPECT_EQ(manager.PlaceCall(QStringLiteral("ann"), ann, true), 0);
    expectPeerDone();
    // The mark set by the first call is taken away again when the second is refused.
    EXPECT_FALSE(IMContactTree::IsOnline(ann));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Ann is not available."));
}

TEST_F(IMManagerTest, DeleteOnAPersonBeforeAnyGroupAsksForThePerson)
{
    TfrmIMMgr &manager = managerWithContacts("P\t41\tzed\tZed\t1\tF\t3\tWork\t");
    // Zed comes before any F, so he stands at the top level. The group is still sorted in front of
    // him, which puts him at index 1.
    QTreeWidgetItem *zed = manager.UserTree->topLevelItem(1);
    ASSERT_EQ(zed->text(0), QStringLiteral("Zed"));
    manager.UserTree->setCurrentItem(zed);
    EXPECT_TRUE(manager.DelPersonToolBtn->isEnabled());

    manager.DelGroupToolBtnClick(); // Remove Group on a person: nothing
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The answer is queued before the key is pressed, because the question is asked and answered
    // within that call.
    prompts.questionAnswers << true;
    peer.expectRequest(Command::IMDeleteContact, text("41")).sendReply(text("1\t"));
    // The key returns true as handled. The contact's number, 41, is what goes to the server, and
    // the item leaves the tree once the server answers 1.
    EXPECT_TRUE(manager.UserTreeKey(Qt::Key_Delete));
    expectPeerDone();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Are you sure you want to delete this person from your list?"));
    EXPECT_EQ(prompts.questionDefaults.value(0), Prompts::Answer::No);
    EXPECT_EQ(manager.UserTree->topLevelItemCount(), 1);
    // The line is only marked as removed and stays in the list, so that the positions of the
    // others hold.
    EXPECT_TRUE(session.contactLines[0].removed);
}

TEST_F(IMManagerTest, RemovingAPersonKeepsTheOtherLinesWhereTheyAre)
{
    TfrmIMMgr &manager
        = managerWithContacts("F\t3\tWork\tP\t42\tann\tAnn\t1\tP\t43\tBob\tBob\t0\t");
    QTreeWidgetItem *work = manager.UserTree->topLevelItem(0);
    manager.UserTree->setCurrentItem(work->child(0));
    prompts.questionAnswers << true;
    peer.expectRequest(Command::IMDeleteContact, text("42")).sendReply(text("1\t"));
    manager.DelPersonToolBtnClick();
    expectPeerDone();
    ASSERT_EQ(work->childCount(), 1);
    QTreeWidgetItem *bob = work->child(0);
    // Each person's item keeps the index of its line. Were Ann's line erased, Bob's index 1 would
    // point past the end of a list of one.
    EXPECT_EQ(IMContactTree::LineIndex(bob), 1);
    ASSERT_EQ(session.contactLines.size(), 2);

    peer.expectRequest(Command::IMRenameContact, im::EncodeIdAndText(43, "Bobby"))
        .sendReply(text("1\t"));
    // The edit is reported directly, with the old and the new name, as the tree's editor would do.
    // Index 1 leads to contact 43.
    manager.UserTreeEdited(bob, QStringLiteral("Bob"), QStringLiteral("Bobby"));
    expectPeerDone();
    EXPECT_EQ(bob->text(0), QStringLiteral("Bobby"));
    EXPECT_EQ(session.contactLines[1].nickname, "Bobby");
    // The lookup ignores case: the login is "Bob" and "BOB" finds it.
    EXPECT_EQ(session.LookupNickname("BOB"), "Bobby");
    // For a login without a live line the lookup hands back the login as given, so a removed
    // person shows as "ann" and not "Ann".
    EXPECT_EQ(session.LookupNickname("ann"), "ann") << "removed";
}

TEST_F(IMManagerTest, RenamesNeedANameAndShowTheServersRefusal)
{
    TfrmIMMgr &manager = managerWithContacts("F\t3\tWork\tP\t42\tann\tAnn\t1\t");
    QTreeWidgetItem *work = manager.UserTree->topLevelItem(0);
    QTreeWidgetItem *ann = work->child(0);

    // An empty name is refused before anything is sent, which is why no request is scripted for
    // these two, and the items keep their names.
    manager.UserTreeEdited(ann, QStringLiteral("Ann"), QString());
    manager.UserTreeEdited(work, QStringLiteral("Work"), QString());
    EXPECT_EQ(ann->text(0), QStringLiteral("Ann"));
    EXPECT_EQ(work->text(0), QStringLiteral("Work"));

    peer.expectRequest(Command::IMRenameGroup, im::EncodeIdAndText(3, "Office"))
        .sendReply(text("0\tThat name is taken."));
    manager.UserTreeEdited(work, QStringLiteral("Work"), QStringLiteral("Office"));
    expectPeerDone();
    EXPECT_EQ(boxes(),
              (QStringList { QStringLiteral("warning|Name required"),
                             QStringLiteral("warning|Name required"),
                             QStringLiteral("warning|Could not rename group") }));
    // The two empty names have a wording each, for a person and for a group; a refused rename
    // shows the server's own text under the caption.
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The party must have a name."));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("The group must have a name."));
    EXPECT_EQ(prompts.shown[2].text, QStringLiteral("That name is taken."));
}

TEST_F(IMManagerTest, MovingAPersonReloadsTheTree)
{
    TfrmIMMgr &manager = managerWithContacts("F\t3\tWork\tP\t42\tann\tAnn\t1\tF\t4\tHome\t");
    // Groups are sorted by name, so Home comes first although Work was sent first.
    QTreeWidgetItem *home = manager.UserTree->topLevelItem(0);
    QTreeWidgetItem *work = manager.UserTree->topLevelItem(1);
    QTreeWidgetItem *ann = work->child(0);
    EXPECT_EQ(manager.MoveContact(ann, work), 0) << "own group: nothing sent";

    // Contact 42 is sent with the number of its new group, 4. A second request, for the whole
    // list, must follow, since the tree is built from the server's answer and not changed in
    // place.
    peer.expectRequest(Command::IMMoveContact, im::EncodeMoveContact(42, 4)).sendReply(text("1\t"));
    peer.expectRequest(Command::IMContactList)
        .sendReply(text("F\t3\tWork\tF\t4\tHome\tP\t42\tann\tAnn\t1\t"));
    EXPECT_EQ(manager.MoveContact(ann, home), 1);
    expectPeerDone();
    // The groups are fetched again by position and not through the earlier pointers, because the
    // reload has built the tree anew.
    EXPECT_EQ(manager.UserTree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(manager.UserTree->topLevelItem(1)->childCount(), 0);
}

TEST_F(IMManagerTest, AddingAPersonAsksLoginAndNickname)
{
    TfrmIMMgr &manager = managerWithContacts("F\t3\tWork\t");
    QStringList asked;
    QStringList answers { QStringLiteral("chris"), QStringLiteral("Chris") };
    // This stands in for the input box. It notes caption, prompt and start text of each question
    // and gives the answers in turn.
    session.inputText = [&](QWidget *, const QString &caption, const QString &prompt,
                            const QString &start) -> std::optional<QString> {
        asked << caption + u'|' + prompt + u'|' + start;
        return answers.takeFirst();
    };
    // The new person goes into the group of the current item, here group 3, which is the number
    // expected in the request.
    manager.UserTree->setCurrentItem(manager.UserTree->topLevelItem(0));
    // The name found for the login becomes the start text of the nickname question, as the second
    // entry in asked shows.
    peer.expectRequest(Command::IMLookupLogin, text("chris")).sendReply(text("Chris Smith"));
    peer.expectRequest(Command::IMAddContact, im::EncodeAddContact(3, "chris", "Chris"))
        .sendReply(text("1\t\t77\t1"));
    manager.AddPersonToolBtnClick();
    expectPeerDone();
    EXPECT_EQ(asked,
              (QStringList {
                  QStringLiteral("Add Person|Enter the Login ID to add:|"),
                  QStringLiteral("Add Person|Enter a nickname for this person:|Chris Smith") }));
    QTreeWidgetItem *chris = manager.UserTree->currentItem();
    ASSERT_TRUE(IMContactTree::IsPerson(chris));
    EXPECT_EQ(chris->text(0), QStringLiteral("Chris"));
    EXPECT_TRUE(IMContactTree::IsOnline(chris));
    // Groups take no line, so the new person has the only one. Its number 77 and the online mark 1
    // come from the server's reply.
    ASSERT_EQ(session.contactLines.size(), 1);
    EXPECT_EQ(session.contactLines[0].personId, 77);
    EXPECT_EQ(session.contactLines[0].loginId, "chris");
}

// A nickname renamed in the tree and the login and nickname asked for a new person keep to
// what the wire carries, however they arrive, and go as they show.
TEST_F(IMManagerTest, TypedNamesKeepToWhatTheWireCarries)
{
    TfrmIMMgr &manager = managerWithContacts("F\t3\tWork\tP\t42\tann\tAnn\t0\t");
    QTreeWidgetItem *work = manager.UserTree->topLevelItem(0);
    manager.UserTree->setCurrentItem(work->child(0));
    manager.PopUpMenuPopup();
    manager.ChangeNicknamePopUp->trigger();
    ASSERT_TRUE(manager.UserTree->isEditing());
    // Item views open their editor as a child of the viewport, so it is searched for there.
    auto *editor = manager.UserTree->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    ExpectWin1252Field(editor);
    peer.expectRequest(Command::IMRenameContact, im::EncodeIdAndText(42, "Zo\xeb"))
        .sendReply(text("1\t"));
    // The snowman has no place in Windows-1252 and is dropped, while the accented letter is kept
    // and sent as the byte EB.
    TypeText(editor, QStringLiteral("Zo\u00eb\u2603"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit may only run in a later event, so the test waits for the line to change instead
    // of checking at once.
    ASSERT_TRUE(WaitUntil([&] { return session.contactLines[0].nickname == "Zo\xeb"; }, 60000));
    expectPeerDone();

    manager.UserTree->setCurrentItem(work);
    // The handlers are nested because the boxes come one after the other: the one for the nickname
    // must be set before the login box is accepted, since it opens inside the same
    // AddPersonToolBtnClick call.
    WhenModal<QInputDialog>([](QInputDialog &login) {
        auto *field = login.findChild<QLineEdit *>();
        ExpectWin1252Field(field);
        TypeText(field, QStringLiteral("b\u2603ob"));
        WhenModal<QInputDialog>([](QInputDialog &nickname) {
            // The field starts with "Bob Smith" from the lookup, which has to go before the
            // typing.
            nickname.findChild<QLineEdit *>()->clear();
            TypeText(nickname.findChild<QLineEdit *>(), QStringLiteral("Bob \u4e2d\u00bd"));
            nickname.accept();
        });
        login.accept();
    });
    peer.expectRequest(Command::IMLookupLogin, text("bob"))
        .sendReply(text("Bob Smith"))
        .expectRequest(Command::IMAddContact, im::EncodeAddContact(3, "bob", "Bob \xbd"))
        .sendReply(text("1\t\t77\t1"));
    manager.AddPersonToolBtnClick();
    expectPeerDone();
    EXPECT_EQ(manager.UserTree->currentItem()->text(0), QStringLiteral("Bob \u00bd"));
}

TEST_F(IMManagerTest, RefreshChangesOnlyTheMarks)
{
    TfrmIMMgr &manager = managerWithContacts("F\t3\tWork\tP\t42\tann\tAnn\t0\t");
    QTreeWidgetItem *ann = manager.UserTree->topLevelItem(0)->child(0);
    // The reply also brings a new group and a new person. The refresh takes only Ann's online mark
    // from it, so the tree still has one top-level item.
    peer.expectRequest(Command::IMContactList)
        .sendReply(text("F\t3\tWork\tP\t42\tann\tAnn\t1\tF\t5\tNew\tP\t50\tnew\tNew\t1\t"));
    EXPECT_EQ(manager.RefreshOnlineMarks(), 1);
    expectPeerDone();
    EXPECT_TRUE(IMContactTree::IsOnline(ann));
    EXPECT_EQ(manager.UserTree->topLevelItemCount(), 1);
}

// A nickname typed into the tree's editor stays typed while the refresh sets the online marks,
// is sent when the edit is committed, and the tree keeps it once the server agrees.
TEST_F(IMManagerTest, ANicknameEditedAcrossARefreshIsSent)
{
    TfrmIMMgr &manager
        = managerWithContacts("F\t3\tWork\tP\t42\tann\tAnn\t0\tP\t43\tbob\tBob\t0\t");
    QTreeWidgetItem *ann = manager.UserTree->topLevelItem(0)->child(0);
    manager.UserTree->setCurrentItem(ann);
    manager.PopUpMenuPopup();
    manager.ChangeNicknamePopUp->trigger();
    ASSERT_TRUE(manager.UserTree->isEditing());
    auto *editor = manager.UserTree->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // With the old name selected, the typing replaces it and does not add to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Zoe"));

    // The refresh's tick while the editor is open: Ann comes online.
    peer.expectRequest(Command::IMContactList)
        .sendReply(text("F\t3\tWork\tP\t42\tann\tAnn\t1\tP\t43\tbob\tBob\t0\t"));
    // The timer's signal is raised by hand, so the refresh runs now and the test need not wait for
    // its interval.
    ASSERT_TRUE(QMetaObject::invokeMethod(&manager.RefreshTimer, "timeout"));
    expectPeerDone();
    ASSERT_TRUE(IMContactTree::IsOnline(ann));
    // Setting the marks must not rebuild the tree or close the editor, or the half-typed name
    // would be lost.
    ASSERT_TRUE(manager.UserTree->isEditing());

    peer.expectRequest(Command::IMRenameContact, im::EncodeIdAndText(42, "Zoe"))
        .sendReply(text("1\t"));
    EXPECT_EQ(editor->text(), QStringLiteral("Zoe")) << "the typing stays";
    QTest::keyClick(editor, Qt::Key_Return);
    // The line takes the new nickname only after the server's 1, so this wait covers the commit
    // and the round trip.
    ASSERT_TRUE(WaitUntil([&] { return session.contactLines[0].nickname == "Zoe"; }, 60000));
    expectPeerDone();
    EXPECT_FALSE(manager.UserTree->isEditing());
    EXPECT_EQ(ann->text(0), QStringLiteral("Zoe"));
    // Ann was in front of Bob; as Zoe the same item comes after him, at index 1.
    EXPECT_EQ(manager.UserTree->topLevelItem(0)->child(1), ann) << "sorted again";
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(IMManagerTest, StatusMenuSendsTheStatusAndTellsTheProgram)
{
    TfrmIMMgr &manager = openManager();
    QList<int> told;
    session.statusChanged = [&](int status) { told << status; };
    // This reply is a single raw byte 1 and not a text payload like the others.
    peer.expectRequest(Command::IMSetStatus, text("0")).sendReply(QByteArray(1, '\1'));
    manager.StatusClick(0);
    expectPeerDone();
    EXPECT_EQ(manager.StatusSelect->text(), QStringLiteral("I am not available"));
    EXPECT_EQ(session.status, 0);
    // The program is told once, with the same number that went to the server.
    EXPECT_EQ(told, QList<int> { 0 });
}

TEST_F(IMManagerTest, CloseAllChatsAsksOnlyWithWindowsOpen)
{
    TfrmIMMgr &manager = openManagerOffline();
    EXPECT_TRUE(manager.CloseAllChats());
    EXPECT_TRUE(prompts.shown.isEmpty());

    manager.OpenChatWindow("L", "K", "party");
    // The answers are used in order: No stops the close asked of the manager, Yes lets the one
    // asked of the session go ahead.
    prompts.questionAnswers << false << true;
    EXPECT_FALSE(manager.CloseAllChats());
    EXPECT_TRUE(session.chats[0]->isVisible());
    EXPECT_TRUE(session.CloseAllChats());
    // The windows need not be gone when the call returns, so the test waits for the slot's pointer
    // to become null.
    EXPECT_TRUE(WaitUntil([&] { return !session.chats[0]; }));
    const QString question
        = QStringLiteral("You have open TAVOim chat sessions.  Are you sure you want to exit?");
    int asked = 0;
    // Only this question is counted, because the chat window may show boxes of its own without a
    // connection.
    for (const FakePrompts::Shown &box : prompts.shown)
        asked += box.text == question ? 1 : 0;
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(prompts.questionDefaults.value(0), Prompts::Answer::No);
}

TEST_F(IMManagerTest, TalkNowOffersTheNoteWhenNoCallIsPlaced)
{
    openManager();
    QList<int> notes;
    // The supplier's number serves twice, as the text 4711 in the resolve request and as the
    // argument for the note.
    session.sendSupplierNote = [&](int supplier) { notes << supplier; };
    peer.expectRequest(Command::IMResolveCallee, text("4711"))
        .sendReply(text("0\tNobody is online for this supplier."));
    EXPECT_TRUE(session.TalkToSupplier(4711));
    expectPeerDone();
    EXPECT_EQ(notes, QList<int> { 4711 });
    // The refusal is not shown as a message here, since the note is offered in its place.
    EXPECT_TRUE(prompts.shown.isEmpty());

    peer.expectRequest(Command::IMResolveCallee, text("4711")).sendReply(text("1\t\tK~Sales~R"));
    peer.expectRequest(Command::IMPlaceCall, im::EncodePlaceCall({ "4711", "Sales", "R", "K" }))
        .sendReply(text("1\t\tsales"))
        .close();
    ChatWatcher watcher;
    EXPECT_TRUE(session.TalkToSupplier(4711));
    expectPeerDone();
    // The second call was placed, so no further note is offered and the count stays at one.
    EXPECT_EQ(notes.size(), 1);
    EXPECT_EQ(watcher.opened, QStringList { QStringLiteral("0:call") });
}

TEST_F(IMManagerTest, TheInvitationSoundRepeatsUntilAnswered)
{
    TfrmIMMgr &manager = openManager();
    session.prefs.PlaySoundWhenInvited = true;
    session.prefs.InviteSoundRepeat = 3;
    session.prefs.InviteSoundPath = QStringLiteral("ring.wav");
    // A step of one millisecond keeps the three plays short. The object turns inactive by itself
    // after the last one.
    manager.inviteSound->setStepMs(1);
    manager.HandleIMMessage("1010\t11\tann\tAnn\tdemo");
    ASSERT_TRUE(WaitUntil([&] { return !manager.inviteSound->isActive(); }));
    EXPECT_EQ(sounds.plays.size(), 3);

    // Revoked in the pause: no further play.
    sounds.plays.clear();
    manager.AlertMsg->deleteMessage(0);
    // The longer step leaves a pause after the first play, in which the revocation can arrive.
    manager.inviteSound->setStepMs(20);
    manager.HandleIMMessage("1010\t12\tann\tAnn\tdemo");
    manager.HandleIMMessage("1011\t12\tann\tAnn");
    EXPECT_TRUE(WaitUntil([&] { return !manager.inviteSound->isActive(); }, 100));
    // Three steps' time passes here, enough for the remaining plays to show up if the sound had
    // not been stopped.
    RunEventsFor(60);
    EXPECT_EQ(sounds.plays.size(), 1);

    // The manager closed: the same.
    sounds.plays.clear();
    manager.HandleIMMessage("1010\t13\tann\tAnn\tdemo");
    // The pointer is taken before the close, because the manager may be gone afterwards. The check
    // below reads it only if closing still holds the manager; otherwise the first half already
    // decides.
    InvitationSound *sound = manager.inviteSound;
    QPointer<TfrmIMMgr> closing(&manager);
    manager.close();
    // The session lets go of the manager as soon as it closes, without waiting for events.
    EXPECT_FALSE(session.manager);
    EXPECT_TRUE(!closing || !sound->isActive());
    RunEventsFor(60);
    EXPECT_EQ(sounds.plays.size(), 1);
}

TEST_F(IMManagerTest, APushOpensTheManager)
{
    // No manager exists yet and the server cannot be reached. The push must still open the window
    // and hand it the invitation, so that the first one is not lost.
    refuseConnect();
    session.HandlePush("1010\t11\tann\tAnn\tdemo");
    ASSERT_TRUE(session.manager);
    EXPECT_TRUE(session.manager->isVisible());
    EXPECT_EQ(session.manager->AlertMsg->count(), 1);
}

} // namespace

namespace {

TEST_F(IMManagerTest, PopUpMenuFollowsTheSelectedNode)
{
    TfrmIMMgr &manager = managerWithContacts("F\t3\tWork\tP\t42\tAnn.S\tAnn\t1\t");
    QTreeWidgetItem *work = manager.UserTree->topLevelItem(0);
    // Only visible entries are listed, with a bar for a separator, so the comparison also covers a
    // separator left without entries around it.
    const auto shown = [&] {
        QStringList entries;
        for (QAction *action : manager.PopUpMenu->actions()) {
            if (action->isVisible())
                entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return entries;
    };
    // With nothing selected only the two entries that need no node remain.
    manager.UserTree->setCurrentItem(nullptr);
    manager.PopUpMenuPopup();
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("Add Person"), QStringLiteral("Add Group") }));
    manager.UserTree->setCurrentItem(work);
    manager.PopUpMenuPopup();
    EXPECT_EQ(shown(),
              (QStringList { QStringLiteral("Add Person"), QStringLiteral("-"),
                             QStringLiteral("Rename Group"), QStringLiteral("Remove Group"),
                             QStringLiteral("Add Group") }));
    // For a person the entry names the login, Ann.S, and not the nickname Ann. The group entries
    // and Add Group are hidden.
    manager.UserTree->setCurrentItem(work->child(0));
    manager.PopUpMenuPopup();
    EXPECT_EQ(
        shown(),
        (QStringList { QStringLiteral("Add Person"), QStringLiteral("Change Nickname for Ann.S"),
                       QStringLiteral("Remove Person") }));
}

TEST_F(IMManagerTest, DeleteWhileANameIsEditedDeletesNothing)
{
    TfrmIMMgr &manager = managerWithContacts("F\t3\tWork\tP\t42\tann\tAnn\t1\t");
    QTreeWidgetItem *work = manager.UserTree->topLevelItem(0);
    manager.UserTree->setCurrentItem(work);
    manager.RenameGroupPopUp->trigger();
    ASSERT_TRUE(manager.UserTree->isEditing());
    // The key counts as handled, yet no question is asked and no request is sent: while the editor
    // is open, Delete must not reach the group being renamed.
    EXPECT_TRUE(manager.UserTreeKey(Qt::Key_Delete));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(manager.UserTree->topLevelItemCount(), 1);

    // F5 loads the list again.
    peer.expectRequest(Command::IMContactList).sendReply(text("F\t3\tWork\tF\t4\tHome\t"));
    EXPECT_TRUE(manager.UserTreeKey(Qt::Key_F5));
    expectPeerDone();
    EXPECT_EQ(manager.UserTree->topLevelItemCount(), 2);
    // For other keys the answer is false, which leaves them to the tree's own handling.
    EXPECT_FALSE(manager.UserTreeKey(Qt::Key_A));
}

} // namespace
