// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "clientserverfixture.h"
#include "secondclient.h"

#include "client/im/frmimcallgroupselect.h"
#include "client/im/frmimchat.h"
#include "client/im/frmimgroupschedule.h"
#include "client/im/frmimmgr.h"
#include "client/im/frmimprefs.h"
#include "client/im/imalertwindow.h"
#include "client/im/imcallgroupspage.h"
#include "client/im/imcontacttree.h"
#include "client/im/impartylist.h"
#include "client/im/imprefs.h"
#include "client/im/imsession.h"
#include "client/im/imsound.h"
#include "client/im/imtranscript.h"
#include "client/im/imweekgrid.h"
#include "client/net/imcalls.h"
#include "platform/settingsstore.h"
#include "tests/client/im/imtestsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QQueue>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One user's messenger as the program sets it up: a session over the user's connection, a
// settings file of its own, a player that only records, and the main window's hooks recorded.
//
// Each user's program has a process of its own, so one user's pushes never run while the
// other's connection waits for a reply (a window they close would count as the user's close
// and cancel that request): they wait here, in order, until no connection waits.
struct IMUser
{
    // The settings file is named after the login, demo.ini or demo9.ini, so two users can share
    // one folder without sharing preferences. connectionsIdle has to cover both connections, not
    // just cm, because both users run in this process.
    IMUser(TCM &cm, const QByteArray &login, const QString &folder,
           std::function<bool()> connectionsIdle)
        : store(SettingsStore::atFile(folder + u'/' + QString::fromLatin1(login) + u".ini"_s))
        , idle(std::move(connectionsIdle))
        , session(cm)
    {
        // Retries held pushes every 5 ms; without it a push that arrived during a request would
        // wait until the next push came.
        held.setInterval(5);
        // With session as the context object, Qt drops the connection when the session goes, so
        // the lambda does not run on a user being taken down.
        QObject::connect(&held, &QTimer::timeout, &session, [this] { deliver(); });
        session.loginId = login;
        session.companyId = 10001;
        session.store = store.get();
        session.sounds = &sounds;
        session.programFolder = folder;
        // Reads the member at the moment of the call, so a test may set criteriaLine at any time
        // before it triggers the search.
        session.activeCriteriaLine = [this] { return criteriaLine; };
        session.openSearchTab = [this](const QByteArray &line) { searchTabs << line; };
        session.sendSupplierNote = [this](int supplier) { notes << supplier; };
        // A push goes through the queue even when the connections are idle, so it cannot overtake
        // one that is still held.
        QObject::connect(&cm, &TCM::imMessage, &session, [this](const QByteArray &body) {
            pushes.enqueue(body);
            deliver();
        });
    }

    void deliver()
    {
        // Asks idle again before each push, since handling one may start a request. With three
        // queued and a connection waiting after the first, two stay and the timer takes over. The
        // push leaves the queue before it is handled, so a nested deliver goes on with the next
        // one instead of repeating it.
        while (!pushes.isEmpty() && idle())
            session.HandlePush(pushes.dequeue());
        if (pushes.isEmpty())
            held.stop();
        else if (!held.isActive())
            held.start();
    }

    // Gives null for a slot whose window has gone, as the slots hold guarded pointers.
    TfrmIMChat *chat(int slot = 0) const { return session.chats.at(slot); }
    int openChats() const
    {
        // A slot's pointer turns null when its window is destroyed, so this counts windows that
        // still exist, not calls made.
        return int(std::count_if(session.chats.cbegin(), session.chats.cend(),
                                 [](const QPointer<TfrmIMChat> &c) { return !c.isNull(); }));
    }
    // The alert belongs to the manager and is null while there is no manager; invitations() then
    // reads as 0.
    IMAlertWindow *alert() const { return session.manager ? session.manager->AlertMsg : nullptr; }
    int invitations() const { return alert() ? alert()->count() : 0; }

    std::unique_ptr<SettingsStore> store;
    std::function<bool()> idle;
    // Bodies in the order they arrived, kept until deliver() finds both connections idle.
    QQueue<QByteArray> pushes;
    QTimer held;
    RecordingPlayer sounds;
    QByteArray criteriaLine;
    // What the session asked the main window to do is recorded here and in notes, in order,
    // instead of opening a tab or a dialog.
    QList<QByteArray> searchTabs;
    QList<int> notes;
    // Last: its windows go before what they use.
    IMSession session;
};

// How often a transcript holds the line.
int Occurrences(const TfrmIMChat *chat, const QString &text)
{
    const QList<TranscriptLine> &lines = chat->transcript().lines();
    // Compares whole lines, so a text that merely contains the searched one is not counted.
    return int(std::count_if(lines.cbegin(), lines.cend(),
                             [&](const TranscriptLine &l) { return l.text == text; }));
}

bool Shows(const TfrmIMChat *chat, const QString &text)
{
    // Accepts null, so a wait can pass a window that has not opened yet.
    return chat && Occurrences(chat, text) > 0;
}

// The colour of the header the line stands under.
int HeaderColour(const TfrmIMChat *chat, const QString &text)
{
    const QList<TranscriptLine> &lines = chat->transcript().lines();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).text == text)
            return lines.at(i - 1).colour;
    }
    return -1;
}

// The colour the window's party list gives the login id.
int PartyColour(const TfrmIMChat *chat, const QByteArray &login)
{
    const auto *parties = chat->findChild<IMPartyList *>(u"PartyList"_s);
    for (int row = 0; row < parties->count(); ++row) {
        if (parties->loginAt(row) == login)
            return parties->colourAt(row);
    }
    // The login id is not in the list, for example because the party has left.
    return -1;
}

// The contact tree's node of the person shown as name.
QTreeWidgetItem *ContactNode(const TfrmIMMgr *manager, const QString &name)
{
    // The search goes through all levels of the tree and may also find nodes that are not people,
    // so the matches are filtered below. The pointer is good until the tree is next reloaded.
    const QList<QTreeWidgetItem *> found
        = manager->UserTree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem *node : found) {
        if (IMContactTree::IsPerson(node))
            return node;
    }
    return nullptr;
}

QAction *Tool(const TfrmIMChat *chat, const char *name)
{
    // Looks the action up by its object name; the result is null if the window has none of that
    // name.
    return chat->findChild<QAction *>(QLatin1String(name));
}

// Every text the typing label was shown with.
class TypingWatcher : public QObject
{
public:
    // Has to be installed before the first notice is expected, because earlier ones are not
    // recorded.
    explicit TypingWatcher(QLabel *label) { label->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The text is taken at the moment the label is shown, so a notice that appears and
        // vanishes between two polls of waitFor is still recorded.
        if (event->type() == QEvent::Show)
            shown << static_cast<QLabel *>(watched)->text();
        // False passes the event on, so the label behaves as it would without the watcher.
        return false;
    }
    QStringList shown;
};

// demo (the fixture's tcm, nickname "Dana") and demo9 (a second connection; demo's contact
// "Chris"), each with its messenger, in one process against the stand-in.
class IMWindowsE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoggedInFixture::SetUp());
        // Both users' settings files go into this folder, so nothing is set up without it.
        ASSERT_TRUE(stores.isValid());
        other.setConnectUi(&ui);
        other.setReadTimeoutMs(kWaitMs);
        ASSERT_TRUE(LogInSecondClient(other, u"demo9"_s));
        tcm.setPushIntervalMs(20);
        other.setPushIntervalMs(20);
        // Asks about both connections, because either user's push handler could run inside the
        // other's wait for a reply.
        const auto idle
            = [this] { return !tcm.Busy && !tcm.Waiting() && !other.Busy && !other.Waiting(); };
        // Made after both logins, so each session starts on a connection that is already in use.
        demo = std::make_unique<IMUser>(tcm, "demo", stores.path(), idle);
        demo9 = std::make_unique<IMUser>(other, "demo9", stores.path(), idle);
    }
    void TearDown() override
    {
        // The sessions work over tcm and other, so both users go before either connection is
        // closed.
        demo.reset();
        demo9.reset();
        other.CloseSocket();
        LoggedInFixture::TearDown();
    }

    // demo calls demo9 from its manager; demo9's alert holds the invitation. demo's window.
    TfrmIMChat *call()
    {
        // The alert may already hold invitations from earlier calls, so the wait is for one more
        // than before: with two there, it ends at three.
        const int before = demo9->invitations();
        EXPECT_EQ(demo->session.StartIMCall(u"demo9"_s, true), 1);
        EXPECT_TRUE(waitFor([&] { return demo9->invitations() > before; }));
        // Slots fill from 0, so after the third call the newest window is in slot 2. When a call
        // refills a gap lower down, this is the window in the last slot instead, and the test has
        // to look at the refilled slot itself.
        return demo->chat(demo->openChats() - 1);
    }

    // A call demo9 answers by clicking the alert; both windows show both parties.
    std::pair<TfrmIMChat *, TfrmIMChat *> conference()
    {
        TfrmIMChat *caller = call();
        // Without an alert there is nothing to click; the pair of nulls fails the caller's ASSERT
        // instead of crashing here.
        if (!demo9->alert())
            return {};
        QTest::mouseClick(demo9->alert(), Qt::LeftButton);
        // Clicking joins before it returns, so the window can be read at once.
        TfrmIMChat *joined = demo9->chat();
        EXPECT_TRUE(joined && caller);
        if (!joined || !caller)
            return {};
        // demo learns of the join through a push and has to be waited for, while demo9's own
        // window knows both parties as soon as it is open.
        EXPECT_TRUE(waitFor([&] { return caller->partiesOnline() == 2; }));
        EXPECT_EQ(joined->partiesOnline(), 2);
        return { caller, joined };
    }

    // Declared before the users, so the folder is still there when their settings stores are
    // destroyed.
    QTemporaryDir stores;
    TCM other;
    std::unique_ptr<IMUser> demo;
    std::unique_ptr<IMUser> demo9;
};

} // namespace

TEST_F(IMWindowsE2e, ACallAnsweredFromTheAlertChatsInBothWindows)
{
    TfrmIMChat *caller = call();
    ASSERT_TRUE(caller);
    EXPECT_TRUE(caller->isCaller());
    IMAlertWindow *alert = demo9->alert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->html(0).contains(u"Dana has invited you to a chat session"_s))
        << qPrintable(alert->html(0));
    // The tag ties the alert's entry to the conference that it invites to.
    EXPECT_EQ(alert->tag(0), caller->conferenceId());
    EXPECT_FALSE(demo9->sounds.plays.isEmpty()) << "the invitation sound";

    QTest::mouseClick(alert, Qt::LeftButton);
    EXPECT_EQ(alert->count(), 0);
    TfrmIMChat *joined = demo9->chat();
    ASSERT_TRUE(joined);
    EXPECT_FALSE(joined->isCaller());
    EXPECT_EQ(joined->conferenceId(), caller->conferenceId());
    ASSERT_TRUE(waitFor([&] { return caller->partiesOnline() == 2; }));
    EXPECT_EQ(caller->windowTitle(), u"Chris - TAVOim Chat Session"_s);
    EXPECT_EQ(joined->windowTitle(), u"Dana - TAVOim Chat Session"_s);
    EXPECT_TRUE(Shows(caller, u"Chris has joined the conference."_s));

    // demo9 types: demo sees the notice until demo9 pauses, and again until the message ends
    // it.
    auto *typing = caller->findChild<QLabel *>(u"TypingMsg"_s);
    auto *msgBox = joined->findChild<QPlainTextEdit *>(u"MsgBox"_s);
    TypingWatcher typingShown(typing);
    // A pause of 300 ms after the last key ends the typing notice, which keeps the wait for it
    // short.
    joined->setTypingIntervalMs(300);
    QTest::keyClicks(msgBox, u"Hello"_s);
    // Hidden alone would already be true before the first key, so the label must also have been
    // shown once.
    ASSERT_TRUE(waitFor([&] { return typingShown.shown.size() == 1 && typing->isHidden(); }));
    EXPECT_EQ(typingShown.shown, QStringList { u"Chris is typing..."_s });
    QTest::keyClicks(msgBox, u" Dana"_s);
    ASSERT_TRUE(waitFor([&] { return typingShown.shown.size() == 2; }));
    QTest::keyClick(msgBox, Qt::Key_Return);
    EXPECT_TRUE(msgBox->toPlainText().isEmpty());
    ASSERT_TRUE(waitFor([&] { return Shows(caller, u"Hello Dana"_s); }));
    // Checked without a wait: once the message is in the transcript, the notice must be gone.
    EXPECT_TRUE(typing->isHidden());

    // An answer the other way round: by the time it arrives, every copy of the first would
    // have too.
    ASSERT_TRUE(caller->SendChatText("Hi Chris"));
    ASSERT_TRUE(waitFor([&] { return Shows(joined, u"Hi Chris"_s); }));
    // The sender's window is waited for too, as it shows its own message when the server relays
    // it.
    ASSERT_TRUE(waitFor([&] { return Shows(caller, u"Hi Chris"_s); }));
    // Once per window means that the sender's text is not added a second time when the relayed
    // copy comes in.
    for (const TfrmIMChat *window : { caller, joined }) {
        SCOPED_TRACE(window->isCaller() ? "demo's window" : "demo9's window");
        EXPECT_EQ(Occurrences(window, u"Hello Dana"_s), 1);
        EXPECT_EQ(Occurrences(window, u"Hi Chris"_s), 1);
        EXPECT_EQ(HeaderColour(window, u"Hello Dana"_s), PartyColour(window, "demo9"));
        EXPECT_EQ(HeaderColour(window, u"Hi Chris"_s), PartyColour(window, "demo"));
    }
    // The two parties differ in colour, and one party has the same colour in both windows.
    EXPECT_NE(PartyColour(caller, "demo9"), PartyColour(caller, "demo"));
    EXPECT_EQ(PartyColour(caller, "demo9"), PartyColour(joined, "demo9"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));
}

TEST_F(IMWindowsE2e, ASharedSearchOpensATabAtTheOtherEndAndTheCallerDrops)
{
    const auto [caller, joined] = conference();
    ASSERT_TRUE(caller && joined);

    // A tab-separated line, whose first field is the name that the notice below shows.
    demo->criteriaLine = "Mugs\tmug\t\t1";
    // The answer is queued before the button is triggered, because the question is asked during
    // the trigger.
    prompts.questionAnswers << true;
    Tool(caller, "SendSrchBtn")->trigger();
    ASSERT_TRUE(waitFor([&] { return !demo9->searchTabs.isEmpty(); }));
    EXPECT_EQ(demo9->searchTabs, QList<QByteArray> { demo->criteriaLine });
    EXPECT_TRUE(demo->searchTabs.isEmpty()) << "the sender opens no tab of its own";
    EXPECT_TRUE(Shows(caller, u"The \"Mugs\" search criteria has been sent."_s));
    // The receipt reaches the stand-in and comes back to the sender as a notice.
    const qsizetype linesBefore = caller->transcript().lines().size();
    // The count was taken after the sender's own notice had been added, so a further line is the
    // receipt.
    ASSERT_TRUE(waitFor([&] { return caller->transcript().lines().size() > linesBefore; }));
    EXPECT_TRUE(caller->transcript().lines().last().text.startsWith(u"Chris "_s))
        << qPrintable(caller->transcript().lines().last().text);
    EXPECT_TRUE(control("stats").contains(" 7008=1"));

    // Only the caller drops; the dropped window closes with a box.
    auto *parties = caller->findChild<IMPartyList *>(u"PartyList"_s);
    // Dropping acts on the party selected in the list, so demo9's row is made current first.
    for (int row = 0; row < parties->count(); ++row) {
        if (parties->loginAt(row) == "demo9")
            parties->setCurrentRow(row);
    }
    QAction *drop = Tool(caller, "DropPartyToolBtn");
    ASSERT_TRUE(drop->isEnabled());
    // demo9 joined by invitation and is not the caller, so its button stays disabled.
    EXPECT_FALSE(Tool(joined, "DropPartyToolBtn")->isEnabled());
    prompts.questionAnswers << true;
    drop->trigger();
    // The dropped window closes when the push reaches it, so this has to be waited for.
    ASSERT_TRUE(waitFor([&] { return demo9->openChats() == 0; }));
    EXPECT_TRUE(boxes().contains(u"information|Dropped from Conference"_s))
        << qPrintable(boxes().join(u'\n'));
    ASSERT_TRUE(waitFor([&] { return Shows(caller, u"Chris has left the conference."_s); }))
        << qPrintable(caller->transcript().plainText());
    EXPECT_EQ(caller->partiesOnline(), 1);
    EXPECT_EQ(parties->count(), 1);
}

TEST_F(IMWindowsE2e, ALoginIdTypedInOtherLettersReachesTheSameUser)
{
    ASSERT_EQ(demo->session.StartIMCall(u"DEMO9"_s, true), 1);
    ASSERT_TRUE(waitFor([&] { return demo9->invitations() == 1; }));
    EXPECT_TRUE(demo9->alert()->html(0).contains(u"Dana has invited you to"_s))
        << qPrintable(demo9->alert()->html(0));
    QTest::mouseClick(demo9->alert(), Qt::LeftButton);
    TfrmIMChat *caller = demo->chat();
    ASSERT_TRUE(caller && demo9->chat());
    ASSERT_TRUE(waitFor([&] { return caller->partiesOnline() == 2; }));
    // The title carries the nickname, not the letters that were typed, so the call found the same
    // account.
    EXPECT_EQ(caller->windowTitle(), u"Chris - TAVOim Chat Session"_s);
    EXPECT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));
}

TEST_F(IMWindowsE2e, ADoubleClickedContactIsCalledWhileAvailable)
{
    ASSERT_TRUE(demo->session.ShowIMManager());
    TfrmIMMgr *manager = demo->session.manager;
    QTreeWidgetItem *chris = ContactNode(manager, u"Chris"_s);
    ASSERT_TRUE(chris);
    EXPECT_TRUE(IMContactTree::IsOnline(chris));
    EXPECT_TRUE(IMContactTree::IsOnline(ContactNode(manager, u"Help Desk"_s)));
    EXPECT_FALSE(IMContactTree::IsOnline(ContactNode(manager, u"Alex"_s)));

    // demo9 is not available: the call is refused with the server's reason, the mark follows.
    ASSERT_TRUE(demo9->session.ShowIMManager());
    // Changes the status on the server; demo's tree has not been reloaded and still marks Chris as
    // online when he is double-clicked.
    demo9->session.manager->StatusClick(0);
    manager->UserTreeDoubleClicked(chris);
    EXPECT_EQ(boxes(), QStringList { u"information|TAVOim Message"_s });
    EXPECT_FALSE(prompts.shown.value(0).text.isEmpty());
    // The same node is read again: the refused call corrects the mark without a reload.
    EXPECT_FALSE(IMContactTree::IsOnline(chris));
    EXPECT_EQ(demo->openChats(), 0);
    EXPECT_EQ(demo9->invitations(), 0);

    demo9->session.manager->StatusClick(1);
    ASSERT_TRUE(manager->UserTreeKey(Qt::Key_F5));
    // Looked up afresh, because the reload may replace the tree's nodes and leave the old pointer
    // dangling.
    chris = ContactNode(manager, u"Chris"_s);
    ASSERT_TRUE(chris);
    EXPECT_TRUE(IMContactTree::IsOnline(chris));
    manager->UserTreeDoubleClicked(chris);
    ASSERT_TRUE(demo->chat());
    EXPECT_TRUE(waitFor([&] { return demo9->invitations() == 1; }));
}

TEST_F(IMWindowsE2e, WindowsOutliveTheManagerAndCloseWithTheProgram)
{
    const auto [caller, joined] = conference();
    ASSERT_TRUE(caller && joined);

    // demo's manager closes; the next event brings it back and still reaches the window.
    demo->session.manager->close();
    // The session's pointer to its manager is guarded and null once the window has closed.
    EXPECT_FALSE(demo->session.manager);
    ASSERT_TRUE(joined->SendChatText("Still there?"));
    ASSERT_TRUE(waitFor([&] { return Shows(caller, u"Still there?"_s); }));
    // The manager is back because an event came in; the test has not opened it.
    EXPECT_TRUE(demo->session.manager);
    EXPECT_EQ(HeaderColour(caller, u"Still there?"_s), PartyColour(caller, "demo9"));

    // The program's close query: demo agrees, its windows leave, demo9's stays alone.
    prompts.questionAnswers << true;
    // Asks once for all windows, as the single question box at the end shows, and returns true
    // when the user agrees.
    EXPECT_TRUE(demo->session.CloseAllChats());
    EXPECT_EQ(demo->openChats(), 0);
    // demo9's window stays open and learns through a push that it is alone in the conference.
    ASSERT_TRUE(waitFor([&] { return joined->partiesOnline() == 1; }));
    EXPECT_TRUE(Shows(joined, u"Dana has left the conference."_s));
    EXPECT_EQ(demo9->openChats(), 1);
    EXPECT_EQ(boxes(), QStringList { u"question|Are you sure?"_s });
}

TEST_F(IMWindowsE2e, APartyPickedInTheManagerJoinsTheConference)
{
    const auto [caller, joined] = conference();
    ASSERT_TRUE(caller && joined);

    Tool(caller, "AddPartyToolBtn")->trigger();
    EXPECT_EQ(boxes(), QStringList { u"information|Add another party"_s });
    TfrmIMMgr *manager = demo->session.manager;
    ASSERT_TRUE(manager);
    // The manager remembers which window asked for a party, so the next contact double-clicked is
    // invited there instead of being called.
    EXPECT_EQ(manager->pendingInvitationSlot(), caller->slot());
    manager->UserTreeDoubleClicked(ContactNode(manager, u"Help Desk"_s));
    // One pick uses the request up: -1 means that the next double click is an ordinary call again.
    EXPECT_EQ(manager->pendingInvitationSlot(), -1);
    EXPECT_EQ(demo->openChats(), 1) << "an invitation, not a call";
    ASSERT_TRUE(waitFor([&] { return joined->partiesOnline() == 3; }));
    ASSERT_TRUE(waitFor([&] { return caller->partiesOnline() == 3; }));
    EXPECT_TRUE(Shows(caller, u"Help Desk has joined the conference."_s));
    EXPECT_EQ(caller->windowTitle(), u"Chris - TAVOim Chat Session"_s) << "named for two parties";
    const auto *status = joined->findChild<QStatusBar *>(u"StatusBar"_s);
    EXPECT_EQ(status->currentMessage(), u"Parties Zidede: 3"_s);

    // The played party answers every member.
    ASSERT_TRUE(joined->SendChatText("Can you help us both?"));
    const QString reply = u"Thank you for contacting the TAVO Help Desk. A support specialist "
                          u"will be with you shortly."_s;
    // Waits for both windows, because their pushes come over separate connections and either may
    // be first.
    ASSERT_TRUE(waitFor([&] { return Shows(caller, reply) && Shows(joined, reply); }));
    EXPECT_EQ(Occurrences(caller, reply), 1);
    EXPECT_EQ(Occurrences(joined, reply), 1);
}

TEST_F(IMWindowsE2e, MessagesArriveAsTyped)
{
    const auto [caller, joined] = conference();
    ASSERT_TRUE(caller && joined);
    auto *msgBox = joined->findChild<QPlainTextEdit *>(u"MsgBox"_s);
    // What is typed, and the transcript lines it must arrive as. A tab comes out as a space, a
    // line break splits the text into two lines, and markup stays plain text.
    const struct
    {
        QString typed;
        QStringList shown;
    } cases[] = {
        { u"Grüße – 5 € für ‘Tassen’"_s, { u"Grüße – 5 € für ‘Tassen’"_s } },
        { u"<b>bold</b> & {\\rtf1} <a href=\"#\">x</a>"_s,
          { u"<b>bold</b> & {\\rtf1} <a href=\"#\">x</a>"_s } },
        { u"two\tcolumns"_s, { u"two columns"_s } },
        { u"this | that ~ other"_s, { u"this | that ~ other"_s } },
        { u"first line\nsecond line"_s, { u"first line"_s, u"second line"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        msgBox->setPlainText(c.typed);
        QTest::keyClick(msgBox, Qt::Key_Return);
        // Waits for the last expected line, so that a text of two lines is complete before it is
        // compared.
        ASSERT_TRUE(waitFor([&] { return Shows(caller, c.shown.last()); }))
            << qPrintable(caller->transcript().plainText());
        const QList<TranscriptLine> &lines = caller->transcript().lines();
        QStringList last;
        // Takes as many lines from the end as are expected: with 12 lines and 2 expected, those at
        // 10 and 11. A stray line after the message would shift them and fail the comparison.
        for (qsizetype i = lines.size() - c.shown.size(); i < lines.size(); ++i)
            last << lines.at(i).text;
        EXPECT_EQ(last, c.shown);
    }
    EXPECT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));

    // The push end mark cannot travel: refused with a reason, the text kept for editing.
    msgBox->setPlainText(u"see !!EOM!! here"_s);
    QTest::keyClick(msgBox, Qt::Key_Return);
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not send IM message"_s });
    EXPECT_FALSE(prompts.shown.value(0).text.isEmpty());
    EXPECT_EQ(msgBox->toPlainText(), u"see !!EOM!! here"_s);
}

TEST_F(IMWindowsE2e, ANicknameHoldingMarkupShowsAsTyped)
{
    // Holds tags and an entity that is already escaped, so both a missing and a doubled escape
    // would change what is shown.
    const QString nickname = u"Dana <b>&amp;</b> <a href=\"x\">Co</a>"_s;
    // Loaded first, so that saving changes the nickname and keeps the other preferences.
    ASSERT_EQ(LoadIMPrefs(demo->session), 1);
    IMPrefRec prefs = demo->session.prefs;
    prefs.MyNickname = nickname;
    // Saved before the call, since the invitation shows the nickname the server has.
    ASSERT_EQ(SaveIMPrefs(demo->session, prefs), IMPrefsSaved::Saved);

    ASSERT_TRUE(call());
    const QString html = demo9->alert()->html(0);
    // The alert shows HTML and needs the nickname escaped, while the window title and the party
    // list below take it as it is.
    EXPECT_TRUE(html.contains(nickname.toHtmlEscaped() + u" has invited you"_s))
        << qPrintable(html);
    QTest::mouseClick(demo9->alert(), Qt::LeftButton);
    TfrmIMChat *joined = demo9->chat();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->windowTitle(), nickname + u" - TAVOim Chat Session"_s);
    ASSERT_TRUE(demo->chat()->SendChatText("<i>hi</i>"));
    ASSERT_TRUE(waitFor([&] { return Shows(joined, u"<i>hi</i>"_s); }));
    EXPECT_EQ(joined->findChild<IMPartyList *>(u"PartyList"_s)->textAt(0), nickname);
    const QList<TranscriptLine> &lines = joined->transcript().lines();
    // The header above demo's message starts with the nickname followed by a space and a bracket.
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&](const TranscriptLine &l) {
        return l.text.startsWith(nickname + u" ("_s);
    })) << qPrintable(joined->transcript().plainText());
}

TEST_F(IMWindowsE2e, AnInvitationRepeatedOpensOneWindow)
{
    // demo invites demo9 a second time before it answers: two messages of one conference.
    TfrmIMChat *caller = call();
    ASSERT_TRUE(caller);
    Tool(caller, "AddPartyToolBtn")->trigger();
    TfrmIMMgr *manager = demo->session.manager;
    // With the add-party request pending, the double click invites Chris into the existing
    // conference and does not start a second one.
    manager->UserTreeDoubleClicked(ContactNode(manager, u"Chris"_s));
    ASSERT_TRUE(waitFor([&] { return demo9->invitations() == 2; }));
    // Both entries carry the same conference id, which is how the second can be matched to a
    // window already open.
    EXPECT_EQ(demo9->alert()->tag(1), caller->conferenceId());

    QTest::mouseClick(demo9->alert(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return caller->partiesOnline() == 2; }));
    // The second click uses up the remaining invitation without opening a window.
    QTest::mouseClick(demo9->alert(), Qt::LeftButton);
    EXPECT_EQ(demo9->invitations(), 0);
    EXPECT_EQ(demo9->openChats(), 1) << "a second window of the conference would hear nothing";

    ASSERT_TRUE(caller->SendChatText("One window"));
    ASSERT_TRUE(waitFor([&] { return Shows(demo9->chat(), u"One window"_s); }));
    EXPECT_EQ(caller->partiesOnline(), 2);
}

TEST_F(IMWindowsE2e, APartyWhoseConnectionEndsLeaves)
{
    const auto [caller, joined] = conference();
    ASSERT_TRUE(caller && joined);
    // A guarded pointer, because the window is destroyed during the test and the plain one would
    // then dangle.
    QPointer<TfrmIMChat> orphan(joined);

    // Ends the connection without leaving the conference first; the server has to tell the other
    // party.
    other.CloseSocket();
    ASSERT_TRUE(waitFor([&] { return Shows(caller, u"Chris has left the conference."_s); }));
    EXPECT_EQ(caller->partiesOnline(), 1);

    // demo9's window finds out when it next sends, and closes with a box.
    EXPECT_FALSE(orphan->SendChatText("anyone?"));
    // The window closes itself but may be deleted a little later, so its end is waited for.
    EXPECT_TRUE(waitFor([&] { return orphan.isNull(); }));
    EXPECT_EQ(demo9->openChats(), 0);
    EXPECT_EQ(boxes(), QStringList { u"information|Session Disconnected"_s });
}

TEST_F(IMWindowsE2e, AnInvitationIsRevokedWhenTheCallerClosesFirst)
{
    TfrmIMChat *caller = call();
    ASSERT_TRUE(caller);
    ASSERT_EQ(demo9->invitations(), 1);
    caller->close();
    EXPECT_EQ(demo->openChats(), 0);
    // The invitation disappears by itself, through the push that revokes it; nothing is clicked.
    ASSERT_TRUE(waitFor([&] { return demo9->invitations() == 0; }));
    EXPECT_EQ(demo9->openChats(), 0);
    // The repeating sound stops too once no invitation is left to answer.
    EXPECT_TRUE(waitFor([&] { return !demo9->session.manager->inviteSound->isActive(); }));
}

TEST_F(IMWindowsE2e, TenConferenceWindowsAtATime)
{
    // Nobody answers these calls; a window takes its slot as soon as the call is placed.
    for (int n = 0; n < IMSession::ChatSlots; ++n)
        ASSERT_TRUE(call()) << n;
    ASSERT_EQ(demo->openChats(), IMSession::ChatSlots);
    ASSERT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));

    // Not made through call(), which would wait for an invitation that does not come.
    demo->session.StartIMCall(u"demo9"_s, true);
    EXPECT_EQ(boxes(), QStringList { u"warning|Maximum TAVOim Windows"_s });
    EXPECT_EQ(demo->openChats(), IMSession::ChatSlots);
    // Ten requests for ten windows, so the limit is applied before the server is asked.
    EXPECT_TRUE(control("stats").contains(" 7000=10")) << "no conference for the eleventh";

    // A closed window's slot takes the next call.
    EXPECT_EQ(demo9->invitations(), IMSession::ChatSlots);
    demo->chat(3)->close();
    EXPECT_FALSE(demo->chat(3));
    // Closing the window revokes its invitation, so nine of the ten remain.
    ASSERT_TRUE(waitFor([&] { return demo9->invitations() == IMSession::ChatSlots - 1; }));
    EXPECT_TRUE(call());
    // The new call went into the free slot 3, not behind the others.
    EXPECT_TRUE(demo->chat(3));
    EXPECT_EQ(demo->openChats(), IMSession::ChatSlots);
}

TEST_F(IMWindowsE2e, TheHelpDeskAnswersEachMessage)
{
    // Users of the companies 9000 to 9019 reach the help desk whoever they call.
    demo->session.companyId = 9005;
    // demo9 is the one called, but the company id, which lies within the range, sends the call to
    // the help desk.
    ASSERT_EQ(demo->session.StartIMCall(u"demo9"_s, true), 1);
    TfrmIMChat *chat = demo->chat();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(waitFor([&] { return chat->partiesOnline() == 2; }));
    EXPECT_EQ(chat->windowTitle(), u"Help Desk - TAVOim Chat Session"_s);

    // Installed before the message is sent, because the desk's typing notice is gone again by the
    // time its reply is shown.
    TypingWatcher typing(chat->findChild<QLabel *>(u"TypingMsg"_s));
    const QString reply = u"Thank you for contacting the TAVO Help Desk. A support specialist "
                          u"will be with you shortly."_s;
    ASSERT_TRUE(chat->SendChatText("My order is late"));
    ASSERT_TRUE(waitFor([&] { return Shows(chat, reply); }));
    EXPECT_EQ(typing.shown, QStringList { u"Help Desk is typing..."_s });
    EXPECT_TRUE(chat->findChild<QLabel *>(u"TypingMsg"_s)->isHidden());
    EXPECT_EQ(HeaderColour(chat, reply), PartyColour(chat, "helpdesk"));
    EXPECT_EQ(Occurrences(chat, u"My order is late"_s), 1);

    // F1 puts demo's first quick message, as the server keeps it, into the message box.
    auto *msgBox = chat->findChild<QPlainTextEdit *>(u"MsgBox"_s);
    QTest::keyClick(msgBox, Qt::Key_F1);
    EXPECT_EQ(msgBox->toPlainText(), u"Hi, thanks for reaching out!"_s);
    // The key above just fills the box; the text is sent with Return, like one typed by hand.
    QTest::keyClick(msgBox, Qt::Key_Return);
    // The desk gives the same text again, so the second answer shows as a second occurrence.
    ASSERT_TRUE(waitFor([&] { return Occurrences(chat, reply) == 2; }));
    EXPECT_EQ(Occurrences(chat, u"Hi, thanks for reaching out!"_s), 1);
    EXPECT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));

    // The search criteria go to the conference; the transcript is saved as rich text.
    demo->criteriaLine = "Pens\tpen";
    prompts.questionAnswers << true;
    Tool(chat, "SendSrchBtn")->trigger();
    // No wait is needed: the sender's window writes this notice itself.
    EXPECT_TRUE(Shows(chat, u"The \"Pens\" search criteria has been sent."_s));
    // Given without an ending; the save adds it, so "helpdesk" becomes "helpdesk.rtf".
    const QString saved = stores.filePath(u"helpdesk"_s);
    prompts.fileNames << saved;
    Tool(chat, "SaveToolBtn")->trigger();
    QFile file(saved + u".rtf"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // An RTF document opens with this mark, so the file is not just plain text under another
    // ending.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("A support specialist will be with you shortly."));
    EXPECT_EQ(boxes(),
              (QStringList { u"question|Really send this search?"_s, u"save|Save Transcript"_s }));
    EXPECT_EQ(demo9->invitations(), 0) << "the call went to the help desk";
}

// The product search's "Live Research Assistance" calls the research desk, which joins and
// answers like the help desk.
TEST_F(IMWindowsE2e, TheResearchAssistanceDeskAnswersTheProductSearchsCall)
{
    // The callee is a fixed name that the product search passes, not a login id picked from the
    // contacts.
    ASSERT_EQ(demo->session.StartIMCall(u"#TAVOLiveAssist"_s, true), 1);
    TfrmIMChat *chat = demo->chat();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(waitFor([&] { return chat->partiesOnline() == 2; }));
    EXPECT_EQ(chat->windowTitle(), u"TAVO Live Research Assistance - TAVOim Chat Session"_s);
    ASSERT_TRUE(chat->SendChatText("I need mugs in navy blue"));
    ASSERT_TRUE(waitFor([&] {
        return Shows(chat,
                     u"Thank you for contacting TAVO Live Research Assistance. A research "
                     u"specialist will help you find the right products shortly."_s);
    }));
    EXPECT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));
}

TEST_F(IMWindowsE2e, TalkNowReachesACallGroupOrFallsBackToANote)
{
    // Northwind has no call groups: the note dialog, no window, no box.
    EXPECT_TRUE(demo->session.TalkToSupplier(50002));
    // The supplier's number is recorded by the hook that stands in for the note dialog.
    EXPECT_EQ(demo->notes, QList<int> { 50002 });
    EXPECT_EQ(demo->openChats(), 0);
    EXPECT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));

    // Acme on a Saturday: only Customer Service (try anyone) answers, without a choice.
    ASSERT_EQ(control("schedule-clock 2025-12-20T10:00"), "OK");
    // With a single group answering there is nothing to choose, so the call is placed at once and
    // takes slot 0.
    EXPECT_TRUE(demo->session.TalkToSupplier(50001));
    TfrmIMChat *service = demo->chat(0);
    ASSERT_TRUE(service);
    ASSERT_TRUE(waitFor([&] { return service->partiesOnline() == 2; }));
    EXPECT_EQ(service->windowTitle(), u"Acme Customer Service - TAVOim Chat Session"_s);

    // On a Monday morning both groups answer: cancelled, the call falls back to the note.
    ASSERT_EQ(control("schedule-clock 2025-12-15T10:00"), "OK");
    // Arranged before the call, because TalkToSupplier stays inside the modal dialog until this
    // handler closes it.
    WhenModal<TfrmIMCallGroupSelect>(
        [&](TfrmIMCallGroupSelect &chooser) { chooser.CancelBtnClick(); });
    EXPECT_TRUE(demo->session.TalkToSupplier(50001));
    EXPECT_EQ(demo->notes, (QList<int> { 50002, 50001 }));
    // The one window is still the customer service chat; the cancelled choice opened none.
    EXPECT_EQ(demo->openChats(), 1);

    // Again, and the user picks Sales.
    QStringList offered;
    WhenModal<TfrmIMCallGroupSelect>([&](TfrmIMCallGroupSelect &chooser) {
        for (int row = 0; row < chooser.CallGroupList->count(); ++row) {
            offered << chooser.CallGroupList->item(row)->text();
            // Picks the row by its text, so the test does not depend on the order in which the
            // groups are offered.
            if (chooser.CallGroupList->item(row)->text().contains(u"Sales"_s))
                chooser.CallGroupList->setCurrentRow(row);
        }
        chooser.GoBtnClick();
    });
    EXPECT_TRUE(demo->session.TalkToSupplier(50001));
    EXPECT_EQ(offered.size(), 2) << qPrintable(offered.join(u'\n'));
    // Slot 0 is still held by the customer service chat, so Sales gets the next one.
    TfrmIMChat *sales = demo->chat(1);
    ASSERT_TRUE(sales);
    ASSERT_TRUE(waitFor([&] { return sales->partiesOnline() == 2; }));
    EXPECT_EQ(sales->windowTitle(), u"Acme Sales - TAVOim Chat Session"_s);
    // Unchanged since the cancelled choice: a group that is reached leaves no note.
    EXPECT_EQ(demo->notes, (QList<int> { 50002, 50001 }));
    EXPECT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));
}

TEST_F(IMWindowsE2e, PreferencesSavedInTheDialogAreReadBack)
{
    ASSERT_EQ(LoadIMPrefs(demo9->session), 1);
    EXPECT_TRUE(demo9->session.prefs.MyNickname.isEmpty());
    {
        // The inner block ends the dialog before anything is read back, so the values below cannot
        // come from its fields.
        TfrmIMPrefs dialog(demo9->session);
        dialog.MyNicknameFld->setText(u"Chris"_s);
        dialog.StartStatusFld->setChecked(false);
        dialog.Pages->setCurrentWidget(dialog.MessagesTab);
        dialog.JoinConfTextFld->setPlainText(u"Hello from Chris"_s);
        // The row has to be current before the two fields are filled, because they edit the
        // selected message.
        dialog.StdMsgLst->setCurrentRow(1);
        dialog.StdMsgTitleFld->setText(u"Later"_s);
        dialog.StdMsgTextFld->setPlainText(u"Talk to you later"_s);
        dialog.OKBtn->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << qPrintable(boxes().join(u'\n'));
    }

    // A fresh session of demo9 reads both parts back: the file's and the server's.
    IMSession again(other);
    // Carries the login and the settings store and nothing of the first session's loaded
    // preferences, so what is checked must have been saved.
    again.loginId = "demo9";
    again.store = demo9->store.get();
    ASSERT_EQ(LoadIMPrefs(again), 1);
    EXPECT_EQ(again.prefs.MyNickname, u"Chris"_s);
    EXPECT_EQ(again.prefs.StartStatus, 0);
    // Index 0 holds the text sent on joining a conference. The standard messages follow it, so row
    // 1 of the list is index 2.
    EXPECT_EQ(again.prefs.StdMsgText[0], u"Hello from Chris"_s);
    EXPECT_EQ(again.prefs.StdMsgTitle[2], u"Later"_s);
    EXPECT_EQ(again.prefs.StdMsgText[2], u"Talk to you later"_s);
    EXPECT_EQ(calls::imStartInfo(tcm).value.nickname, "Dana") << "demo's stay its own";

    // The nickname is what demo's invitation and window show now.
    demo9->session.prefs = again.prefs;
    // The other way round from the fixture's helper: here demo9 calls and demo answers.
    ASSERT_EQ(demo9->session.StartIMCall(u"demo"_s, true), 1);
    ASSERT_TRUE(waitFor([&] { return demo->invitations() == 1; }));
    EXPECT_TRUE(demo->alert()->html(0).contains(u"Chris has invited you"_s));

    // demo answers: its welcome text goes to the conference once, as its first message.
    QTest::mouseClick(demo->alert(), Qt::LeftButton);
    TfrmIMChat *caller = demo9->chat();
    ASSERT_TRUE(caller && demo->chat());
    const QString welcome = u"Hello! Thanks for the invitation - how can I help?"_s;
    ASSERT_TRUE(waitFor([&] { return Shows(caller, welcome); }));
    EXPECT_EQ(caller->windowTitle(), u"Dana - TAVOim Chat Session"_s);
    EXPECT_EQ(demo->chat()->windowTitle(), u"Chris - TAVOim Chat Session"_s);
    ASSERT_TRUE(waitFor([&] { return Shows(demo->chat(), welcome); }));
    // Once in each window: demo's own does not add a copy besides the relayed one.
    EXPECT_EQ(Occurrences(caller, welcome), 1);
    EXPECT_EQ(Occurrences(demo->chat(), welcome), 1);
    EXPECT_TRUE(prompts.shown.isEmpty()) << qPrintable(boxes().join(u'\n'));
}

TEST_F(IMWindowsE2e, CallGroupsAreListedAndAGroupNobodyAnswersIsRefused)
{
    // Driven without exec(), so the test goes straight on and the outcome is read from result().
    TfrmIMPrefs dialog(demo->session);
    IMCallGroupsPage *page = dialog.GroupTab;
    dialog.Pages->setCurrentWidget(page);
    QStringList names;
    for (const im::CallGroup &group : page->groups())
        names << QString::fromLatin1(group.name);
    EXPECT_EQ(names, (QStringList { u"Order Desk"_s, u"Art Department"_s }));
    ASSERT_EQ(page->GroupMembers->count(), 2);
    const im::CallGroupSchedule orderDesk = im::DecodeSchedule(page->groups().at(0).schedule);
    // One block for each working day, which makes the last one Friday's.
    ASSERT_EQ(orderDesk.blocks.size(), 5);

    // The order desk closes on Fridays: its schedule loses the last block.
    ASSERT_EQ(page->currentGroup(), 0);
    QList<im::ScheduleBlock> shown;
    // Set up before the button is clicked, since that click runs the schedule dialog until the
    // handler has closed it.
    WhenModal<TfrmIMGroupSchedule>([&](TfrmIMGroupSchedule &schedule) {
        shown = schedule.grid()->blocks();
        // Blocks count from 0, so 4 is the last of the five.
        schedule.grid()->selectBlock(4);
        schedule.DelBlockBtnClick();
        schedule.OKBtnClick();
    });
    page->ScheduleBtnClick();
    // Compared after the dialog has closed; the handler copied the blocks before it deleted one.
    EXPECT_EQ(shown, orderDesk.blocks);

    page->NewGroupBtnClick();
    const int weekend = page->currentGroup();
    // Two groups were listed, at 0 and 1, so the new one is at 2 and selected.
    ASSERT_EQ(weekend, 2);
    page->GroupName->setText(u"Weekend"_s);
    // With this off and no member ticked, nobody would answer the group's calls, which is what the
    // save refuses.
    page->TryAnyone->setChecked(false);
    dialog.OKBtn->click();
    EXPECT_EQ(boxes(), QStringList { u"warning|No group members present"_s });
    // The refusal leaves the dialog open, so the missing member can be added and OK clicked again.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(page->currentGroup(), weekend) << "what was typed stays";
    EXPECT_EQ(page->GroupName->text(), u"Weekend"_s);

    // The second member in the list, the same one that value(1) names in the server's reply below.
    page->GroupMembers->item(1)->setCheckState(Qt::Checked);
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << qPrintable(boxes().join(u'\n'));
    // Asks the server again, so the comparison is with what was stored and not with what the page
    // holds.
    const ServerCall<im::CallGroupList> kept = calls::imCallGroups(tcm);
    ASSERT_TRUE(kept.answered());
    ASSERT_EQ(kept.value.groups.size(), 3);
    EXPECT_EQ(kept.value.groups.last().name, "Weekend");
    EXPECT_EQ(kept.value.groups.last().members, kept.value.members.value(1));
    EXPECT_FALSE(kept.value.groups.last().tryAnyone);
    // Built from the schedule read at the start, less its last block, so a change to the other
    // days would show as well.
    im::CallGroupSchedule closedFridays = orderDesk;
    closedFridays.blocks.removeLast();
    EXPECT_EQ(im::DecodeSchedule(kept.value.groups.first().schedule), closedFridays);
}
