// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimchat.h"

#include "client/im/impartylist.h"
#include "client/im/imsession.h"
#include "client/im/imsound.h"
#include "client/print/dmprint.h"
#include "client/services/shellhelpers.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "client/im/frmimmgr.h"
#include "tests/client/im/imsessionfixture.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/recordreport.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/externaltool.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Colours keep red in the lowest byte, so the decimal numbers in the join replies read 255 for red
// and 16711680 (0xFF0000) for blue.
constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;
constexpr int kGreen = 0x00FF00;

QByteArray T(QByteArrayView text)
{
    return WireFrame::textPayload(text);
}

// One byte of value 1, not the character '1'. Leave and typing requests are answered with it,
// while join, invite and send answers are text starting with "1" and a tab.
const QByteArray kYes(1, '\1');

// A conference window of the user "demo" over a connection to a scripted server; the clock
// reads 1:05 pm.
class ChatWindowTest : public IMSessionTest
{
protected:
    // The base sets up the session first, as the lines after it fill that session. The nickname
    // "Dee" goes into each join request, and both sound switches are on, so a silent event is
    // silent for another reason than the settings.
    void SetUp() override
    {
        IMSessionTest::SetUp();
        session.loginId = "demo";
        session.prefs.MyNickname = QStringLiteral("Dee");
        session.prefs.NewMsgSoundPath = QStringLiteral("asterisk.wav");
        session.prefs.PlaySoundWhenChatVisible = true;
        session.prefs.PlaySoundWhenChatHidden = true;
    }
    // The window goes before the base tears down the session it was built on. If it has already
    // freed itself, chat is null and the delete does nothing.
    void TearDown() override
    {
        // Deleted, not closed: nothing more goes to the server.
        delete chat.data();
        IMSessionTest::TearDown();
    }

    // Once: the peer takes one connection.
    void connectOnce()
    {
        if (!cm.IsConnected(true))
            connectToPeer();
    }
    // Takes the place of the code that opens a chat: it enters the window in the session's slot
    // and fixes the clock before FormShow, because the opening lines can carry the time. The
    // peer's answers have to be scripted before this call. A window that fails to start may
    // already be closing when it returns.
    void show(TfrmIMChat *window)
    {
        chat = window;
        session.chats[window->slot()] = window;
        window->setClock([] { return QTime(13, 5); });
        window->show();
        window->FormShow();
    }
    // A window in slot 3 for the accepted invitation to conference 42, joined with reply.
    void openJoined(QByteArrayView joinReply)
    {
        // The reply holds tab-separated fields: "1" for success, a message, the number of parties,
        // and then login id, name and colour for each party, joined by "~". On refusal the first
        // field is "0" and the second the reason.
        peer.expectRequest(Command::IMJoinConference, T("42\tDee")).sendReply(T(joinReply));
        connectOnce();
        show(new TfrmIMChat(session, 3, 42));
    }
    // A window in slot 0 for the user's call to demo9: conference 42, the two of them.
    void openCall()
    {
        // The number in the create reply is the one the later requests must carry: 42 here, in
        // both the join and the invitation. The three strings handed to the window follow it in
        // the invitation in the same order.
        peer.expectRequest(Command::IMCreateConference, QByteArray(1, '\0'))
            .sendReply(Int32Bytes(42))
            .expectRequest(Command::IMJoinConference, T("42\tDee"))
            .sendReply(T("1\t\t1\tdemo~Dee~0"))
            .expectRequest(Command::IMInviteParty, T("42\tdemo9\tdemo9\tdemo9"))
            .sendReply(T("1\t"));
        connectOnce();
        show(new TfrmIMChat(session, 0, "demo9", "demo9", "demo9"));
    }

    QStringList transcriptTexts() const
    {
        QStringList texts;
        for (const TranscriptLine &line : chat->transcript().lines())
            texts << line.text;
        return texts;
    }
    // The lines after the start, with their colours.
    QList<TranscriptLine> linesFrom(qsizetype first) const
    {
        return chat->transcript().lines().mid(first);
    }
    // Looks a widget up by its object name, so renaming one in the window breaks the tests here. A
    // miss is recorded with EXPECT because ASSERT cannot be used in a function that returns a
    // value; the caller then gets null.
    template<typename W> W *child(const char *name) const
    {
        W *found = chat->findChild<W *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString statusText() const { return child<QStatusBar>("StatusBar")->currentMessage(); }
    IMPartyList *parties() const { return child<IMPartyList>("PartyList"); }
    // Login ids in row order, which is the order of the join reply, with later arrivals at the
    // end.
    QList<QByteArray> partyLogins() const
    {
        QList<QByteArray> logins;
        for (int row = 0; row < parties()->count(); ++row)
            logins << parties()->loginAt(row);
        return logins;
    }
    // Expected names go through the session's own DisplayName, so the tests do not depend on how
    // it puts login id and name together.
    QString shown(const char *login, const char *name) const
    {
        return session.DisplayName(login, name);
    }
    // Closing windows free themselves at the next turn of the event loop.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A QPointer turns null when the window is destroyed, which lets the tests check that a closed
    // window really frees itself.
    QPointer<TfrmIMChat> chat;
};

// ---- starting

// An accepted invitation joins, lists the parties and greets with the welcome text once; a
// window without a welcome text sends nothing more.
TEST_F(ChatWindowTest, JoinListsThePartiesAndSendsTheWelcomeTextOnce)
{
    // StdMsgText[0] holds the welcome text. With an empty one the peer must see silence after the
    // join; with "Hello from Dee" it must see one message to conference 42 and then silence.
    for (const char *welcome : { "", "Hello from Dee" }) {
        SCOPED_TRACE(welcome);
        session.prefs.StdMsgText[0] = QLatin1String(welcome);
        if (*welcome)
            peer.expectRequest(Command::IMJoinConference, T("42\tDee"))
                .sendReply(T("1\t\t2\tdemo9~Chris~255~demo~Dee~0"))
                .expectRequest(Command::IMSendMessage, T(QByteArray(QByteArray("42\t") + welcome)))
                .sendReply(T("1\t"))
                .expectSilence(100);
        else
            peer.expectRequest(Command::IMJoinConference, T("42\tDee"))
                .sendReply(T("1\t\t2\tdemo9~Chris~255~demo~Dee~0"))
                .expectSilence(100);
        connectOnce();
        // The window of the first pass still holds slot 3 and has to go before the next one takes
        // its place. On the first pass chat is null and nothing happens.
        delete chat.data();
        show(new TfrmIMChat(session, 3, 42));
        expectPeerDone();

        EXPECT_EQ(
            transcriptTexts(),
            QStringList({ "Welcome to TAVOim.", "Please wait while the conference is started...",
                          "You have joined the conference." }));
        EXPECT_EQ(statusText(), QStringLiteral("Parties Zidede: 2"));
        EXPECT_EQ(partyLogins(), QList<QByteArray>({ "demo9", "demo" }));
        // Row 0 is demo9, whose colour field is 255, that is 0x0000FF.
        EXPECT_EQ(parties()->colourAt(0), kRed);
        EXPECT_EQ(parties()->textAt(0), shown("demo9", "Chris"));
        // The title names the other party, not the user, although both are in the list.
        EXPECT_EQ(chat->windowTitle(), QString(shown("demo9", "Chris") + " - TAVOim Chat Session"));
        // A window built from a conference number has joined someone else's conference, so the
        // user is not its caller.
        EXPECT_FALSE(chat->isCaller());
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(',').toStdString();
    }
}

// A call creates the conference, joins it and invites the callee, in that order, and never
// sends the welcome text.
TEST_F(ChatWindowTest, CallCreatesJoinsAndInvitesInOrder)
{
    // The welcome text is set on purpose: without it, the silence at the end of the script would
    // not show that a caller sends none.
    session.prefs.StdMsgText[0] = QStringLiteral("Hello from Dee");
    session.contactLines.append({ 7, "demo9", "Chris", false });
    // Three different strings, "demo9", "key9" and "route9", show that each reaches its own place
    // in the invitation. The number 77 must come from the create reply, as the window was not
    // given one.
    peer.expectRequest(Command::IMCreateConference, QByteArray(1, '\0'))
        .sendReply(Int32Bytes(77))
        .expectRequest(Command::IMJoinConference, T("77\tDee"))
        .sendReply(T("1\t\t1\tdemo~Dee~0"))
        .expectRequest(Command::IMInviteParty, T("77\tdemo9\tkey9\troute9"))
        .sendReply(T("1\t"))
        .expectSilence(100);
    connectOnce();
    show(new TfrmIMChat(session, 0, "demo9", "key9", "route9"));
    expectPeerDone();

    EXPECT_TRUE(chat->isCaller());
    EXPECT_EQ(chat->conferenceId(), 77);
    EXPECT_EQ(statusText(), QStringLiteral("Parties Zidede: 1"));
    // The callee is invited but has not joined, so the count stays at 1 and the title names nobody
    // yet.
    EXPECT_EQ(chat->windowTitle(), QStringLiteral("TAVOim Chat Session"));
    // The first three lines are the greeting, the request to wait and the note of having joined,
    // as in the test above.
    EXPECT_EQ(transcriptTexts().mid(3),
              QStringList({ "", "System (1:05 pm):",
                            QString::fromLatin1(session.LookupNickname("demo9"))
                                + " has been invited to join the conference." }));
}

// No conference to join, or a join the server refuses: the window says why and closes. Without
// a conference it joins nothing and has nothing to leave.
TEST_F(ChatWindowTest, AConferenceThatCannotStartClosesTheWindow)
{
    // A create reply of 0 means there is no conference, so the script expects neither a join nor a
    // leave. In the second case conference 42 exists when the join is refused, so the window must
    // still leave it, and that request names the login id "demo" where the join had the nickname.
    const struct
    {
        const char *name;
        std::function<void(ScriptedPeer &)> script;
        const char *box;
    } cases[] = {
        { "not created",
          [](ScriptedPeer &p) {
              p.expectRequest(Command::IMCreateConference, QByteArray(1, '\0'))
                  .sendReply(Int32Bytes(0));
          },
          "warning|Could not create session" },
        { "join refused",
          [](ScriptedPeer &p) {
              p.expectRequest(Command::IMCreateConference, QByteArray(1, '\0'))
                  .sendReply(Int32Bytes(42))
                  .expectRequest(Command::IMJoinConference, T("42\tDee"))
                  .sendReply(T("0\tThe conference is full."))
                  .expectRequest(Command::IMLeaveConference, T("42\tdemo"))
                  .sendReply(kYes);
          },
          "warning|Could not add to session" },
    };
    connectOnce();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes add up over the session, so each case starts from an empty list.
        prompts.shown.clear();
        c.script(peer);
        peer.expectSilence(100);
        show(new TfrmIMChat(session, 0, "demo9", "demo9", "demo9"));
        expectPeerDone();
        EXPECT_EQ(boxes(), QStringList { c.box });
        // The slot is free as soon as the window closes, while the window object itself lives
        // until settle() delivers its deferred deletion.
        EXPECT_TRUE(session.chats[0].isNull());
        settle();
        EXPECT_TRUE(chat.isNull());
    }
    // The list still holds the box of the last case, whose text is the reason taken from the
    // second field of the join reply.
    EXPECT_EQ(prompts.shown.value(0).text, QStringLiteral("The conference is full."));
}

// ---- events

TEST_F(ChatWindowTest, EventsAreDrawnIntoTheTranscriptInColour)
{
    openJoined("1\t\t1\tdemo~Dee~0");
    // The opening lines are left out of the comparison by remembering how many there were.
    const qsizetype start = chat->transcript().lines().size();

    chat->ShowPartyJoined("demo9", "Chris", kRed);
    EXPECT_EQ(statusText(), QStringLiteral("Parties Zidede: 2"));
    EXPECT_EQ(chat->windowTitle(), QString(shown("demo9", "Chris") + " - TAVOim Chat Session"));
    // A typing notice shows in its own label and adds no line to the transcript, so the expected
    // list has nothing for it.
    chat->ShowTyping("demo9", "Chris", true);
    auto *typing = child<QLabel>("TypingMsg");
    EXPECT_FALSE(typing->isHidden());
    EXPECT_EQ(typing->text(), shown("demo9", "Chris") + " is typing...");
    // Another party's message leaves Chris's notice alone; Chris's own ends it.
    chat->ShowChatMessage("demoalert", "Alex", "first", kBlue);
    EXPECT_FALSE(typing->isHidden());
    // The login id comes in capitals here and was lower case in the typing notice; the two must
    // still count as the same party for the notice to end.
    chat->ShowChatMessage("DEMO9", "Chris", "Hi there", kRed);
    EXPECT_TRUE(typing->isHidden());
    chat->ShowPartyNotice("demo9", "Chris", "is away.");
    // Showing a shared search also sends an acknowledgement with the conference, the sender and
    // "1", so the answer has to be scripted before the call.
    peer.expectRequest(Command::IMShareAck, T("42\tdemoalert\t1")).sendReply(T(""));
    chat->ShowSharedSearch("demoalert", "Alex", "Mugs\tx\ty", kGreen);
    expectPeerDone();
    chat->ShowPartyLeft("demo9", "Chris");
    EXPECT_EQ(statusText(), QStringLiteral("Parties Zidede: 1"));

    const QString chris = shown("demo9", "Chris");
    const QString alex = shown("demoalert", "Alex");
    // Each event adds three lines: a blank one, a heading with the time, and the text. Messages
    // and searches draw the blank and the heading in the party's colour and the text in 0; system
    // lines are 0 throughout. Six events make 18 lines.
    const QList<TranscriptLine> expected {
        { "", 0 },
        { "System (1:05 pm):", 0 },
        { chris + " has joined the conference.", 0 },
        { "", kBlue },
        { alex + " (1:05 pm):", kBlue },
        { "first", 0 },
        { "", kRed },
        { shown("DEMO9", "Chris") + " (1:05 pm):", kRed },
        { "Hi there", 0 },
        { "", 0 },
        { "System (1:05 pm):", 0 },
        { chris + " is away.", 0 },
        { "", kGreen },
        { alex + " (1:05 pm):", kGreen },
        { alex
              + " has sent you the search  \"Mugs\".  A new product search tab has been created "
                "in TAVO Zidede with the search criteria.",
          0 },
        { "", 0 },
        { "System (1:05 pm):", 0 },
        { chris + " has left the conference.", 0 },
    };
    EXPECT_EQ(linesFrom(start), expected);
}

// A transcript read back keeps the reader's place as new lines come; read at its end, it follows
// them.
TEST_F(ChatWindowTest, TheTranscriptFollowsNewLinesOnlyWhileReadAtItsEnd)
{
    openJoined("1\t\t1\tdemo~Dee~0");
    // The scroll bar tells both where the reader is and whether new lines have been laid out yet.
    QScrollBar *bar = child<QPlainTextEdit>("Transcript")->verticalScrollBar();
    // Each call adds two events of three lines, so the 50 rounds below add 300 lines, far more
    // than the view holds.
    const auto addLines = [&] {
        chat->ShowChatMessage("demo9", "Chris", "more", kRed);
        chat->ShowPartyNotice("demo9", "Chris", "is away.");
    };
    // More than the view shows.
    for (int n = 0; n < 50; ++n)
        addLines();
    // A range above 20 keeps the middle, used below as the reader's place, clearly apart from the
    // end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 20; }, 10000));
    EXPECT_EQ(bar->value(), bar->maximum());
    // True once more lines are laid out.
    const auto addMore = [&] {
        const int before = bar->maximum();
        addLines();
        return QTest::qWaitFor([&] { return bar->maximum() > before; }, 10000);
    };

    bar->setValue(bar->maximum() / 2); // the user scrolls back
    const int place = bar->value();
    ASSERT_TRUE(addMore());
    EXPECT_EQ(bar->value(), place);

    bar->setValue(bar->maximum()); // and down to the end again
    ASSERT_TRUE(addMore());
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Two parties under the same name: the one whose login id left goes, whatever its letter case.
TEST_F(ChatWindowTest, ALeavingPartyIsRemovedByItsLoginId)
{
    // Both are called Pat, but pat1 is red (255) and pat2 blue (16711680), so the colour left in
    // row 1 shows which of them stayed.
    openJoined("1\t\t3\tdemo~Dee~0~pat1~Pat~255~pat2~Pat~16711680");
    chat->ShowTyping("pat2", "Pat", true);

    chat->ShowPartyLeft("PAT2", "Pat");

    EXPECT_EQ(partyLogins(), QList<QByteArray>({ "demo", "pat1" }));
    EXPECT_EQ(parties()->colourAt(1), kRed);
    // The notice was about pat2, so it goes along with that party.
    EXPECT_TRUE(child<QLabel>("TypingMsg")->isHidden());
    EXPECT_EQ(statusText(), QStringLiteral("Parties Zidede: 2"));
}

// Closing leaves the conference and frees the slot; being dropped (the own login id in any
// letter case) closes the window with a notice.
TEST_F(ChatWindowTest, ClosingLeavesTheConferenceAndFreesTheSlot)
{
    // Both ways out must give the same traffic and the same free slot. They differ in the box: the
    // user who closes the window gets none, the one who is dropped is told.
    const struct
    {
        const char *name;
        std::function<void(TfrmIMChat &)> end;
        QStringList boxes;
    } cases[] = {
        { "closed", [](TfrmIMChat &w) { w.close(); }, {} },
        { "dropped",
          [](TfrmIMChat &w) { w.ShowPartyLeft("DEMO", "Dee"); },
          { "information|Dropped from Conference" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        // Each pass opens a new window in slot 3 over the same connection, which connectOnce makes
        // on the first pass only.
        openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
        // Scripted after the join has been answered and before the window ends, since the leave
        // request goes out while it closes.
        peer.expectRequest(Command::IMLeaveConference, T("42\tdemo")).sendReply(kYes);
        c.end(*chat);
        expectPeerDone();
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_TRUE(session.chats[3].isNull());
        settle();
        EXPECT_TRUE(chat.isNull());
    }
}

// ---- parties

// Only the caller may drop, and never the own entry; a click shows the party's profile.
TEST_F(ChatWindowTest, DropIsOfferedToTheCallerForOtherPartiesOnly)
{
    openCall();
    chat->ShowPartyJoined("demo9", "Chris", kRed);
    auto *drop = child<QAction>("DropPartyToolBtn");
    // Nothing is selected yet, so there is no party to drop even though this user is the caller.
    EXPECT_FALSE(drop->isEnabled());

    // Each change of the current row asks for that party's profile. The script's order, demo9 and
    // then demo, is the order of the two selections below.
    peer.expectRequest(Command::IMPartyDetails, T("demo9"))
        .sendReply(T("Acme\tSales\tChris <Doe>"))
        .expectRequest(Command::IMPartyDetails, T("demo"))
        .sendReply(T(""));
    parties()->setCurrentRow(1);
    EXPECT_TRUE(drop->isEnabled());
    auto *detail = child<QLabel>("PartyDetail");
    // The reply's three fields are shown from last to first: the name, the second field, a blank
    // line, and the first field in brackets.
    EXPECT_EQ(detail->text(), QStringLiteral("Chris <Doe>\nSales\n\n(Acme)"));
    // As plain text the "<Doe>" in the name stays visible; as rich text it would be taken for a
    // tag.
    EXPECT_EQ(detail->textFormat(), Qt::PlainText);
    parties()->setCurrentRow(0);
    EXPECT_FALSE(drop->isEnabled());
    // An empty profile reply clears the label, so the previous party's details do not stay beside
    // the new selection.
    EXPECT_EQ(detail->text(), QString());
    expectPeerDone();

    // A window opened for an invitation never drops.
    delete chat.data();
    // The same two parties, but joined by number in slot 3. Row 1 is again demo9, so only the role
    // of the user differs from the first half.
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    peer.expectRequest(Command::IMPartyDetails, T("demo9")).sendReply(T(""));
    parties()->setCurrentRow(1);
    expectPeerDone();
    EXPECT_FALSE(child<QAction>("DropPartyToolBtn")->isEnabled());
}

// The party whose profile is shown leaves: no other party is highlighted beside its profile,
// and nothing is left to drop. Another party leaving keeps the one shown.
TEST_F(ChatWindowTest, APartyLeavingTakesItsProfileAndSelectionAlong)
{
    // The rows are demo, demo9 and pat once both have joined.
    openCall();
    chat->ShowPartyJoined("demo9", "Chris", kRed);
    chat->ShowPartyJoined("pat", "Pat", kBlue);
    auto *drop = child<QAction>("DropPartyToolBtn");
    auto *detail = child<QLabel>("PartyDetail");
    // Two profile requests for demo9 are scripted and none for pat. An item view tends to move the
    // current row to a neighbour when its item is removed, and that would ask for another party's
    // profile and fail the script.
    peer.expectRequest(Command::IMPartyDetails, T("demo9"))
        .sendReply(T("Acme\tSales\tChris"))
        .expectRequest(Command::IMPartyDetails, T("demo9"))
        .sendReply(T("Acme\tSales\tChris"));
    parties()->setCurrentRow(1);
    ASSERT_EQ(detail->text(), QStringLiteral("Chris\nSales\n\n(Acme)"));

    chat->ShowPartyLeft("demo9", "Chris");
    EXPECT_TRUE(parties()->selectedItems().isEmpty());
    EXPECT_EQ(detail->text(), QString());
    EXPECT_FALSE(drop->isEnabled());

    // Chris again, after Pat: Pat leaving from the row above keeps Chris shown.
    chat->ShowPartyJoined("demo9", "Chris", kRed);
    // Chris was added again at the end, so the rows are now demo, pat and demo9.
    parties()->setCurrentRow(2);
    ASSERT_EQ(detail->text(), QStringLiteral("Chris\nSales\n\n(Acme)"));
    // Removing row 1 moves Chris from row 2 to row 1. The selection has to follow without a new
    // profile request.
    chat->ShowPartyLeft("pat", "Pat");
    expectPeerDone();
    // Asserted rather than expected, because first() on the next line needs an item.
    ASSERT_EQ(parties()->selectedItems().size(), 1);
    EXPECT_EQ(parties()->selectedItems().first()->text(), shown("demo9", "Chris"));
    EXPECT_EQ(detail->text(), QStringLiteral("Chris\nSales\n\n(Acme)"));
    EXPECT_TRUE(drop->isEnabled());
}

TEST_F(ChatWindowTest, PartiesAreDrawnInTheirColours)
{
    openJoined("1\t\t2\tdemo~Dee~16711680~demo9~Chris~255");
    // The image covers the whole list widget with its frame, while visualItemRect counts from the
    // viewport; pixelsOf adds the viewport's position to bring the two together.
    const QImage image = parties()->grab().toImage();
    const auto pixelsOf = [&](int row, const std::function<bool(QColor)> &wanted) {
        int count = 0;
        const QRect rect = parties()
                               ->visualItemRect(parties()->item(row))
                               .translated(parties()->viewport()->pos());
        // The bottom and right of a QRect are its last row and column, so both loops include them.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += wanted(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    };
    // Text pixels of a colour, anti-aliased towards the white ground.
    const auto blue = [](QColor c) { return c.blue() - std::max(c.red(), c.green()) > 60; };
    // White and grey have equal channels and give 0, so the ground does not count. Pure red gives
    // 255, and red blended half into white, about (255, 128, 128), still gives 127, well over 60.
    const auto red = [](QColor c) { return c.red() - std::max(c.blue(), c.green()) > 60; };
    EXPECT_GT(pixelsOf(0, blue), 5);
    EXPECT_EQ(pixelsOf(0, red), 0);
    EXPECT_GT(pixelsOf(1, red), 5);
    EXPECT_EQ(pixelsOf(1, blue), 0);
}

// The window counts as visible only while it is the active one.
TEST_F(ChatWindowTest, AWindowFlashesOnlyWhileItIsNotTheActiveOne)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    chat->activateWindow();
    // The window system activates windows in its own time, so the test waits for it instead of
    // relying on activateWindow.
    ASSERT_TRUE(QTest::qWaitForWindowActive(chat.data()));
    EXPECT_FALSE(chat->StartFlash());
    // A second window takes the activation away; the chat stays open and shown, and now StartFlash
    // returns true.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(chat->StartFlash());
}

// ---- typing and sending

// The notice starts with the first change, ends once the interval passes without one, and a
// sent message ends it without a "stopped" notice.
TEST_F(ChatWindowTest, TypingNoticeStartsOnceAndEndsAfterTheInterval)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    // Short enough to wait for in a test, while the silences of 400 below are more than twice as
    // long and would catch a late notice.
    chat->setTypingIntervalMs(150);
    auto *box = child<QPlainTextEdit>("MsgBox");

    // Two keys are typed, but one request with "1" is scripted, so a second notice for the "b"
    // would fail.
    peer.expectRequest(Command::IMTyping, T("42\t1\t")).sendReply(kYes);
    QTest::keyClicks(box, "ab");
    expectPeerDone();
    // No key follows, so after 150 ms the notice with "0" goes out, and it goes out once.
    peer.expectRequest(Command::IMTyping, T("42\t0\t")).sendReply(kYes).expectSilence(400);
    EXPECT_TRUE(peer.waitIdle(3000));

    // The box still holds "ab" from before. With "  see you " typed after it, the message goes out
    // as "ab  see you": the blank at the end is cut and the two in the middle are kept. The
    // silence afterwards shows that sending also stopped the typing timer.
    peer.expectRequest(Command::IMTyping, T("42\t1\t"))
        .sendReply(kYes)
        .expectRequest(Command::IMSendMessage, T("42\tab  see you"))
        .sendReply(T("1\t"))
        .expectSilence(400);
    QTest::keyClicks(box, "  see you ");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), QString());
    EXPECT_TRUE(peer.waitIdle(3000));
    EXPECT_TRUE(peer.failures().isEmpty()) << peer.failures().join('\n').toStdString();
}

TEST_F(ChatWindowTest, ARefusedMessageStaysInTheBox)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    auto *box = child<QPlainTextEdit>("MsgBox");
    // The typing notice comes first because the keys change the box before anything is sent.
    peer.expectRequest(Command::IMTyping, T("42\t1\t"))
        .sendReply(kYes)
        .expectRequest(Command::IMSendMessage, T("42\thi"))
        .sendReply(T("0\tNot a member."));
    QTest::keyClicks(box, "hi");
    // Alt+S sends just as Return does in the test above.
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    expectPeerDone();
    // The text is cleared only on a successful answer, so the user can try again after a refusal.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("hi"));
    EXPECT_EQ(boxes(), QStringList { "warning|Could not send IM message" });
}

// The message keeps to what the wire carries, however it arrives, and goes as it shows.
TEST_F(ChatWindowTest, TheMessageKeepsToWhatTheWireCarries)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    // With a minute's interval the typing notice stays on through the whole test, so one request
    // with "1" covers the many changes and no "stopped" notice gets between the scripted requests.
    chat->setTypingIntervalMs(60000);
    auto *box = child<QPlainTextEdit>("MsgBox");
    peer.expectRequest(Command::IMTyping, T("42\t1\t")).sendReply(kYes);
    ExpectWin1252Field(box);
    expectPeerDone();

    // The expected bytes are Windows-1252: EB for the e with diaeresis, 97 for the dash, 93 and 94
    // for the quotes. The snowman has no place in that code page and is dropped, which leaves its
    // two blanks side by side. The literal is split after \x93 because the "f" of "fragile" would
    // otherwise be read as a further hex digit.
    peer.expectRequest(Command::IMSendMessage, T("42\tZo\xeb  \x97 \x93" "fragile\x94"))
        .sendReply(T("1\t"));
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Zo\u00eb \u2603 \u2014 \u201cfragile\u201d"));
    box->paste();
    QTest::keyClick(box, Qt::Key_Return);
    expectPeerDone();
    EXPECT_EQ(box->toPlainText(), QString());
}

TEST_F(ChatWindowTest, TheMessageBoxHoldsAtMost500Characters)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    auto *box = child<QPlainTextEdit>("MsgBox");
    peer.expectRequest(Command::IMTyping, T("42\t1\t")).sendReply(kYes);
    // 499 characters leave room for one more, so of "bcd" the "b" is taken and the "c" and "d" are
    // refused.
    box->insertPlainText(QString(499, u'a'));
    QTest::keyClicks(box, "bcd");
    expectPeerDone();
    EXPECT_EQ(box->toPlainText(), QString(499, u'a') + u'b');
}

// Titles 1 and 3 give two entries, labelled F1 and F3; the entry and the key insert the same
// text.
TEST_F(ChatWindowTest, QuickMessagesOfferTheTitledEntries)
{
    // The number in the array is the number of the function key. Entry 2 gets a text but no title,
    // which keeps it out of the list but not off its key, as the end of this test shows.
    session.prefs.StdMsgTitle[1] = QStringLiteral("Hello");
    session.prefs.StdMsgText[1] = QStringLiteral("Hello there.");
    session.prefs.StdMsgTitle[3] = QStringLiteral("Bye");
    session.prefs.StdMsgText[3] = QStringLiteral("Talk soon.");
    session.prefs.StdMsgText[2] = QStringLiteral("not offered");
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    peer.expectRequest(Command::IMTyping, T("42\t1\t")).sendReply(kYes);

    auto *list = child<QComboBox>("StdMsgList");
    // The prompt in row 0 and the two titled entries. Row and key number part here: row 2 is F3.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("-- Choose a Quick Message to Send --"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("F1: Hello"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("F3: Bye"));

    auto *box = child<QPlainTextEdit>("MsgBox");
    QTest::keyClick(box, Qt::Key_F3);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Talk soon."));
    // The keys append without a blank, the list with one.
    QTest::keyClick(child<QWidget>("Transcript"), Qt::Key_F1);
    // The key was pressed in the transcript, yet the text lands in the message box.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Talk soon.Hello there."));
    box->clear();
    list->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which stands for a choice by the user, so the test
    // emits it itself.
    Q_EMIT list->activated(2);
    // The box was empty, so the entry goes in with no blank before it.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Talk soon."));
    // After a choice the list goes back to the prompt.
    EXPECT_EQ(list->currentIndex(), 0);
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Talk soon.not offered"));
    expectPeerDone();
}

// F1 opens the messaging topic while quick message 1 is not in use; once it is, F1 types it as
// the list's "F1" entry says.
TEST_F(ChatWindowTest, F1IsHelpUntilQuickMessage1IsInUse)
{
    FakeCommandBinder binder(true);
    // A text alone does not put quick message 1 in use; without a title, F1 still means help.
    session.prefs.StdMsgText[1] = QStringLiteral("text without a title");
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    auto *box = child<QPlainTextEdit>("MsgBox");
    // Both widgets have to pass F1 on. The cast gives the list one element type, as the two
    // pointers would otherwise differ.
    for (QWidget *focus : { static_cast<QWidget *>(box), child<QWidget>("Transcript") }) {
        QTest::keyClick(focus, Qt::Key_F1);
        EXPECT_TRUE(box->toPlainText().isEmpty());
    }
    EXPECT_EQ(binder.helpContexts, (QList<int> { TfrmIMMgr::HelpContext, TfrmIMMgr::HelpContext }));

    binder.helpContexts.clear();
    // Changed while the window is open: the key looks at the settings when it is pressed, not when
    // the window was made.
    session.prefs.StdMsgTitle[1] = QStringLiteral("Hello");
    session.prefs.StdMsgText[1] = QStringLiteral("Hello there.");
    // The first typing notice is scripted only now, because the two help keys left the box
    // unchanged.
    peer.expectRequest(Command::IMTyping, T("42\t1\t")).sendReply(kYes);
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Hello there."));
    EXPECT_TRUE(binder.helpContexts.isEmpty());
    // The toolbar's Help still reaches the topic.
    auto *help = chat->findChild<QAction *>(QStringLiteral("HelpToolBtn"));
    ASSERT_NE(help, nullptr);
    help->trigger();
    EXPECT_EQ(binder.helpContexts, QList<int> { TfrmIMMgr::HelpContext });
    expectPeerDone();
}

// ---- texts of other parties are text

TEST_F(ChatWindowTest, MarkupFromPartiesIsShownLiterally)
{
    openJoined("1\t\t2\tdemo~Dee~0~bo~<b>Bo</b>~255");
    chat->ShowTyping("bo", "<b>Bo</b>", true);
    chat->ShowChatMessage("bo", "<b>Bo</b>", "<i>hi</i> &amp; <br>", kRed);
    chat->ShowPartyNotice("bo", "<b>Bo</b>", "<a href=\"x\">away</a>");

    // Had the lines been read as markup, the tags would be missing from the plain text and "&amp;"
    // would have become "&".
    const QString plain = chat->transcript().document()->toPlainText();
    EXPECT_TRUE(plain.contains("<i>hi</i> &amp; <br>")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("<a href=\"x\">away</a>")) << plain.toStdString();
    EXPECT_TRUE(plain.contains(shown("bo", "<b>Bo</b>") + " (1:05 pm):"));
    auto *typing = child<QLabel>("TypingMsg");
    // The name is part of the typing notice too, so its label must not interpret tags either.
    EXPECT_EQ(typing->textFormat(), Qt::PlainText);
}

// ---- sounds

// The user's own events, whatever the letter case of the login id, play no sound.
TEST_F(ChatWindowTest, OwnEventsPlayNoSound)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    // An own share is acknowledged like any other, with the login id just as it came in, here
    // "DEMO"; only the sound is left out.
    peer.expectRequest(Command::IMShareAck, T("42\tDEMO\t1")).sendReply(T(""));
    chat->ShowChatMessage("DEMO", "Dee", "mine", kRed);
    chat->ShowPartyNotice("Demo", "Dee", "is back.");
    chat->ShowSharedSearch("DEMO", "Dee", "Pens\t1", kRed);
    expectPeerDone();
    EXPECT_TRUE(sounds.plays.isEmpty()) << sounds.plays.join(',').toStdString();
}

TEST_F(ChatWindowTest, AnotherPartysNewsPlaysTheNewMessageSoundOnceWhileTheSettingsAskForIt)
{
    session.prefs.NewMsgSoundPath = QStringLiteral("/sounds/asterisk.wav");
    // Both switches are on, so the outcome does not depend on whether the test window happens to
    // be the active one.
    session.prefs.PlaySoundWhenChatVisible = true;
    session.prefs.PlaySoundWhenChatHidden = true;
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    chat->ShowChatMessage("demo9", "Chris", "hello", kRed);
    chat->ShowPartyNotice("demo9", "Chris", "is back.");
    // Two events, a message and a notice, and one sound for each.
    EXPECT_EQ(sounds.plays, QStringList({ QStringLiteral("/sounds/asterisk.wav"), QStringLiteral("/sounds/asterisk.wav") }));

    // The settings are looked up at each event, so switching them off works on a window that is
    // already open.
    session.prefs.PlaySoundWhenChatVisible = false;
    session.prefs.PlaySoundWhenChatHidden = false;
    chat->ShowChatMessage("demo9", "Chris", "again", kRed);
    EXPECT_EQ(sounds.plays.size(), 2);
}

// ---- shared searches

TEST_F(ChatWindowTest, SendingTheSearchAsksFirstAndReportsTheAnswer)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    QByteArray line;
    // The window asks for the line at each click. Capturing the variable by reference lets the
    // test change the active search between clicks.
    session.activeCriteriaLine = [&line] { return line; };
    auto *send = child<QAction>("SendSrchBtn");

    // The first field is the description. As it is empty, the window reports that there is no
    // search and does not ask whether to send it.
    line = "\tx\ty"; // a tab without a description
    send->trigger();
    EXPECT_EQ(boxes(), QStringList { "information|No search data" });

    line = "Pens\tblue\t5";
    prompts.shown.clear();
    // One answer for each of the three clicks below: No, then Yes with a successful send, then Yes
    // with a refused one.
    prompts.questionAnswers << false << true << true;
    // Tabs separate the fields of the request, so those within the criteria travel as "|":
    // "Pens\tblue\t5" becomes "Pens|blue|5".
    peer.expectRequest(Command::IMSendSearch, T("42\tPens|blue|5"))
        .sendReply(T("1\t"))
        .expectRequest(Command::IMSendSearch, T("42\tPens|blue|5"))
        .sendReply(T("0\tNobody to send to."))
        .expectSilence(50);
    const qsizetype before = chat->transcript().lines().size();
    send->trigger(); // No: nothing sent
    send->trigger();
    send->trigger();
    expectPeerDone();
    EXPECT_EQ(
        boxes(),
        QStringList({ "question|Really send this search?", "question|Really send this search?",
                      "question|Really send this search?", "warning|Could not post search data" }));
    EXPECT_EQ(prompts.shown.value(0).text,
              QStringLiteral("Are you sure you want to send the \"Pens\" search criteria?"));
    // No is the preselected answer, so a hasty Return sends nothing.
    EXPECT_EQ(prompts.questionDefaults.value(0), Prompts::Answer::No);
    // Of the three clicks, only the successful send leaves lines in the transcript; the refusal
    // shows in a box alone.
    EXPECT_EQ(
        transcriptTexts().mid(before),
        QStringList({ "", "System (1:05 pm):", "The \"Pens\" search criteria has been sent." }));
}

TEST_F(ChatWindowTest, AReceivedSearchOpensATabAndIsAcknowledged)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    QList<QByteArray> opened;
    session.openSearchTab = [&opened](const QByteArray &line) { opened << line; };
    peer.expectRequest(Command::IMShareAck, T("42\tdemo9\t1")).sendReply(T(""));
    // The line holds an empty third field, and the tab must get it unchanged, since dropping it
    // would move the "3" to another field.
    chat->ShowSharedSearch("demo9", "Chris", "Mugs\tred\t\t3", kRed);
    expectPeerDone();
    EXPECT_EQ(opened, QList<QByteArray> { "Mugs\tred\t\t3" });
}

// One sender sharing search after search opens a few tabs; the rest are told and not opened,
// and another sender's share still opens.
TEST_F(ChatWindowTest, ASenderOpensAFewSharedSearchesAtOnce)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    QList<QByteArray> opened;
    session.openSearchTab = [&opened](const QByteArray &line) { opened << line; };
    // Each of the five shares is acknowledged, including those that open no tab, so the limit does
    // not show in the requests.
    for (int i = 0; i < 5; ++i)
        peer.expectRequest(Command::IMShareAck, T("42\tdemo9\t1")).sendReply(T(""));
    peer.expectRequest(Command::IMShareAck, T("42\tdemoalert\t1")).sendReply(T(""));
    const int before = int(transcriptTexts().size());
    for (int i = 0; i < 5; ++i)
        chat->ShowSharedSearch("demo9", "Chris", "Mugs " + QByteArray::number(i) + "\tred", kRed);
    chat->ShowSharedSearch("demoalert", "Alex", "Pens\t1", kGreen);
    expectPeerDone();
    // Shares 0 to 2 from demo9 open and 3 and 4 do not. The one from demoalert opens although it
    // comes last, so the count is kept for each sender.
    EXPECT_EQ(opened,
              (QList<QByteArray> { "Mugs 0\tred", "Mugs 1\tred", "Mugs 2\tred", "Pens\t1" }));
    const QStringList lines = transcriptTexts().mid(before);
    EXPECT_TRUE(lines.contains(QStringLiteral("Chris has sent you the search  \"Mugs 3\".  It was "
                                              "not opened: more searches came from Chris than "
                                              "are opened at once.")))
        << qPrintable(lines.join(u'\n'));
}

// ---- copies of the transcript

// Saved as rich text under the name chosen; a name without an extension gets ".rtf".
TEST_F(ChatWindowTest, SaveWritesRichText)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The two names answer the two save dialogs in turn: "chat" is written as "chat.rtf", while
    // "old.doc" has an extension and keeps it.
    prompts.fileNames << folder.filePath("chat") << folder.filePath("old.doc");
    auto *save = child<QAction>("SaveToolBtn");
    save->trigger();
    save->trigger();
    EXPECT_EQ(boxes(), QStringList({ "save|Save Transcript", "save|Save Transcript" }));
    // Both files hold the same rich text, so the extension chosen does not change the format.
    for (const char *name : { "chat.rtf", "old.doc" })
        EXPECT_EQ(ReadFileBytes(folder.filePath(name)), chat->transcript().rtf()) << name;
}

// Mailed as "transcript.rtf", written in the session folder and removed afterwards.
TEST_F(ChatWindowTest, EmailAttachesTheTranscriptAsRichText)
{
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    QTemporaryDir sessionFolder;
    ASSERT_TRUE(sessionFolder.isValid());
    // The session folder is pointed at a temporary one, so the test can see whether the file
    // written there is gone afterwards.
    SessionTempDir = sessionFolder.path();
    FakeDesktopShell shell;
    child<QAction>("EmailToolBtn")->trigger();

    ASSERT_EQ(shell.mails.size(), 1);
    const FakeDesktopShell::MailCall mail = shell.mails.at(0);
    EXPECT_EQ(mail.subject, QStringLiteral("Transcript"));
    EXPECT_EQ(mail.recipient, QString());
    ASSERT_EQ(mail.attachments.size(), 1);
    EXPECT_EQ(QFileInfo(mail.attachments.at(0)).fileName(), QStringLiteral("transcript.rtf"));
    // The attachment can still be read while the session folder's file no longer exists, so the
    // recorded mail refers to a separate file.
    EXPECT_EQ(ReadFileBytes(mail.attachments.at(0)), chat->transcript().rtf());
    EXPECT_FALSE(QFileInfo::exists(sessionFolder.filePath("transcript.rtf")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(',').toStdString();
    UnloadMapi();
}

TEST_F(ChatWindowTest, ThePrintShowsTheTranscript)
{
    UseGoldenReportSettings();
    TdmPrint print;
    dmPrint = &print;
    openJoined("1\t\t2\tdemo~Dee~0~demo9~Chris~255");
    chat->ShowChatMessage("demo9", "Chris", "Printed line", kRed);
    // Calls the window's print routine straight on a recording canvas, without any dialog, so the
    // text items can be checked one by one.
    const RecordedReport recorded = RecordReport(
        8.5, 11, [&](report::ReportCanvas &canvas) { chat->TranscriptReportPrint(canvas); });
    ASSERT_FALSE(recorded.aborted);
    // The text is gathered from every page, as the check is about what is printed and not where.
    QStringList texts;
    for (const report::ReportPage &page : recorded.document.pages)
        for (const report::ReportItem &item : page.items)
            texts << item.text;
    EXPECT_TRUE(texts.contains("Printed line")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("You have joined the conference."));

    // The toolbar's print goes through the print dialog to the printer.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString printed = folder.filePath("printed.pdf");
    // Answers the print dialog in advance and sends the output to a PDF file instead of a printer.
    prompts.printAnswers.enqueue({ .outputFile = printed });
    child<QAction>("PrintToolBtn")->trigger();
    // One box means that printing showed its dialog and no warning; the next line also needs that
    // entry to be there.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("print"));
    // Reading the PDF takes an outside tool. Without it the rest of the test is skipped, after the
    // checks on the canvas and the dialog have already run.
    const std::optional<QString> text = ToolOutput("pdftotext", { printed, "-" });
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains("Printed line")) << text->toStdString();
}

} // namespace
