// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/connectsequence.h"

#include "client/base/settings.h"
#include "common/passwordhash.h"
#include "common/protocol/commands.h"
#include "common/scrambletext.h"
#include "common/serviceinfo.h"
#include "common/wireframe.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QMap>
#include <QQueue>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using Decision = ConnectSequence::UpdateDecision;

// The server side of the sequence, scripted: what each connect attempt finds and what each
// request is answered. Records where it was asked to connect and what was sent.
class ScriptedLink : public ConnectSequence::Link
{
public:
    // One connection as the server sees it. Tests fill it by position (connects, error, lines,
    // hangUp), so a field moved or put in between would silently change what the scripts mean.
    struct Attempt
    {
        // When false, connectToHost hands back error and leaves the link closed; the lines are
        // then never read.
        bool connects = true;
        QString error; // of a failed connect, or of the read after the last line
        QList<QByteArray> lines; // then a time-out (or, with error set, a failed read)
        bool hangUp = false; // the connection closes once the lines are read
    };
    // An empty text is delivered as a refused call, the same as no reply at all. With thenClose
    // the reply still reaches the caller, and only afterwards does the link count as closed.
    struct Reply
    {
        QByteArray text;
        bool thenClose = false;
    };
    struct Sent
    {
        quint16 code;
        QByteArray text;
    };

    // An unscripted attempt is refused; an unscripted request answered empty.
    QQueue<Attempt> attempts;
    // One queue for each command code, used up from the front. Tests therefore put a refusal
    // before the replies of scriptHappyServer with prepend, while reply() adds behind them.
    QMap<quint16, QQueue<Reply>> replies;

    QStringList targets; // "host:port"
    // Counted across all attempts of a link, so a test with two connections sees the sum.
    int linesRead = 0;
    QList<Sent> sent;
    bool connected = false;
    int closes = 0;
    int clearedPending = 0;
    int listenStarts = 0;
    QStringList loggedInAs;
    int sessionsStarted = 0;
    // -1 stands for a keep-alive that was never started; startStayAlive overwrites it.
    int stayAliveMins = -1;

    void greetOnce() { attempts.enqueue({ true, {}, { "TAVOHELLO" } }); }
    void reply(quint16 code, const QByteArray &text, bool thenClose = false)
    {
        replies[code].enqueue({ text, thenClose });
    }
    // Clears what is queued for the code before adding the new reply. After scriptHappyServer a
    // plain reply() would wait behind the happy one and never be the first answer.
    void replaceReply(quint16 code, const QByteArray &text)
    {
        replies[code].clear();
        reply(code, text);
    }
    // Texts sent with one code, oldest first: index 1 of the logins is the resend after a refusal
    // or a typed password.
    QList<QByteArray> sentTexts(quint16 code) const
    {
        QList<QByteArray> texts;
        for (const Sent &s : sent) {
            if (s.code == code)
                texts << s.text;
        }
        return texts;
    }

    bool isConnected() const override { return connected; }
    void clearPendingDisconnect() override { ++clearedPending; }

    bool connectToHost(const QString &host, quint16 port, int, QString &error) override
    {
        targets << host + u':' + QString::number(port);
        // With nothing scripted each attempt is refused, so a test that only cares about failure
        // can leave the queue empty and still run through all attempts.
        m_current = attempts.isEmpty() ? Attempt { false, u"Connection refused"_s, {} }
                                       : attempts.dequeue();
        if (!m_current.connects) {
            error = m_current.error;
            return false;
        }
        connected = true;
        return true;
    }

    // Gives the next scripted line, or nullopt once they are used up. A nullopt with error left
    // alone is a time-out and keeps the link open; with an error text it is a failed read and the
    // link is closed.
    std::optional<QByteArray> readGreetingLine(int, QString &error) override
    {
        if (!m_current.lines.isEmpty()) {
            ++linesRead;
            const QByteArray line = m_current.lines.takeFirst();
            // The link drops while the last line is being handed over, so the caller gets a good
            // line and can learn of the hang-up only by asking isConnected. An attempt without
            // lines never reaches this, so hangUp needs at least one line.
            if (m_current.lines.isEmpty() && m_current.hangUp)
                connected = false;
            return line;
        }
        if (!m_current.error.isEmpty()) {
            error = m_current.error;
            connected = false;
        }
        return std::nullopt;
    }

    void closeSocket() override
    {
        // Only the closing of an open link is counted. Closing again, or after the server hung up,
        // leaves closes as it is, so closes tells how often the client itself ended a live
        // connection.
        if (connected)
            ++closes;
        connected = false;
    }
    void startListening() override { ++listenStarts; }

    // Goes through the real encoder and decoder, so tests check the text that would go over the
    // wire and script replies as tab-separated text instead of filled records.
    ServerCall<LoginReply> login(const LoginRequest &request) override
    {
        return answer(Command::Login, EncodeLoginRequest(request)).map(DecodeLoginReply);
    }
    ServerCall<QByteArray> updateList(bool declined) override
    {
        return answer(Command::UpdateList, EncodeUpdateListRequest(declined));
    }
    ServerCall<SessionStartRecord> startSession(const SessionStartRequest &request) override
    {
        return answer(Command::StartSession, EncodeSessionStartRequest(request))
            .map(DecodeSessionStart);
    }
    // Logs the request's text and answers with the next reply scripted for its code.
    ServerCall<QByteArray> answer(quint16 code, const QByteArray &payload)
    {
        // Recorded before the check for a closed link, so even a request made on a dead connection
        // shows up. A test that finds sent empty thereby proves that nothing was tried.
        sent.append({ code, WireFrame::replyText(payload) });
        if (!connected)
            return {};
        // A reference, because dequeue must take the reply out of the stored queue; with a copy
        // the same reply would answer every request.
        QQueue<Reply> &queue = replies[code];
        if (queue.isEmpty())
            return { CallStatus::Refused, {} };
        const Reply reply = queue.dequeue();
        // Done after the reply was taken but before it is returned: the caller holds a valid
        // answer and finds the link closed at its next look.
        if (reply.thenClose)
            connected = false;
        return { reply.text.isEmpty() ? CallStatus::Refused : CallStatus::Answered, reply.text };
    }

    void loggedIn(const QString &loginId) override { loggedInAs << loginId; }
    void sessionStarted() override { ++sessionsStarted; }
    void startStayAlive(int minutes) override { stayAliveMins = minutes; }

private:
    Attempt m_current;
};

// Runs the sequence against a scripted server, window, prompts and updater. Each test gets a new
// fixture, but a test that loops over cases keeps settings, link, ui and prompts from round to
// round and must reset by hand whatever its checks depend on.
class ConnectSequenceTest : public ::testing::Test
{
protected:
    ConnectSequenceTest()
    {
        settings.ServerName = u"srv.example"_s;
        settings.LoginID = u"ann"_s;
        SetPassword(settings, u"secret"_s);
        // Together with the Login ID and password set above, this lets a run log in without the
        // dialog. Tests that want the dialog clear one of them.
        settings.SavePassword = true;
        settings.StayAliveMins = 6;
        // The update callbacks only record the call and return what the test has set. An empty
        // decisions queue means no update, so tests that are not about updates need not script
        // one.
        updates.check = [this](const QByteArray &list) {
            checkedLists << list;
            return decisions.isEmpty() ? Decision::NothingToDo : decisions.dequeue();
        };
        updates.getFiles = [this] {
            log << u"getFiles"_s;
            return filesArrive;
        };
        updates.run = [this] {
            log << u"run"_s;
            return updaterStarts;
        };
        updates.log = [this](const QString &line) { log << line; };
    }

    // A server that greets at once and accepts the login, the update check and the session.
    void scriptHappyServer()
    {
        link.greetOnce();
        link.reply(Command::Login, "OK\t4711\t");
        link.reply(Command::UpdateList, "0\t0\t0\t");
        link.reply(Command::StartSession, "3\t\tAcme\t");
    }

    // Builds a new sequence for each call over the same link, ui, updates and settings. A second
    // run in one test thus starts with no state of the sequence itself, but with the settings the
    // first one left.
    bool run()
    {
        ConnectSequence sequence(link, ui, updates, settings);
        sequence.clientVersion = u"1.2.3.4"_s;
        sequence.computerName = u"desk-7"_s;
        sequence.imStatus = 1;
        // A fixed clock, so the login time can be compared exactly and every run falls on the same
        // day, which the alert shown once per day relies on.
        sequence.now = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 30), Qt::UTC); };
        return sequence.run();
    }

    // Kind and caption as "warning/Update Failed", in the order shown, so one comparison covers
    // which boxes came, how many and in what order.
    QStringList boxes() const
    {
        QStringList captions;
        for (const FakePrompts::Shown &shown : prompts.shown)
            captions << shown.kind + u'/' + shown.caption;
        return captions;
    }

    userrec settings;
    ScriptedLink link;
    FakeConnectUi ui;
    // Not handed to the sequence: boxes reach it through Prompts::instance(), which the tests' own
    // callbacks use as well.
    FakePrompts prompts;
    ConnectSequence::Updates updates;
    QQueue<Decision> decisions;
    QList<QByteArray> checkedLists;
    bool filesArrive = true;
    bool updaterStarts = true;
    QStringList log;
};

TEST_F(ConnectSequenceTest, LogsInChecksForUpdatesAndStartsTheSession)
{
    // The greeting comes third, after a banner and an empty line, and carries more text. That
    // shows that other lines are skipped, an empty one does not end the reading, and the start of
    // the line is enough.
    link.attempts.enqueue({ true, {}, { "Welcome to the directory", "", "TAVOHELLO 2.0" } });
    link.reply(Command::Login, "OK\t4711\t");
    link.reply(Command::UpdateList, "0\t0\t0\t");
    link.reply(Command::StartSession, "3\t\tAcme\t");
    settings.StayAlive = true;
    // Any value but 0 would do; the check for 0 below then proves that the run overwrote it.
    settings.TransferRate = 12;

    ASSERT_TRUE(run());
    EXPECT_EQ(link.targets, QStringList { u"srv.example:23"_s });
    EXPECT_EQ(link.linesRead, 3);
    EXPECT_TRUE(link.connected);
    EXPECT_EQ(link.closes, 0);
    EXPECT_EQ(link.clearedPending, 1);
    EXPECT_EQ(link.listenStarts, 1);
    EXPECT_TRUE(ui.dialogs.isEmpty()) << "saved Login ID and password log in by themselves";
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Login: eight fields, no trailing tab, the password scrambled.
    const QList<QByteArray> logins = link.sentTexts(Command::Login);
    ASSERT_EQ(logins.size(), 1);
    const QByteArrayList fields = logins[0].split('\t');
    // Asserted, not just expected, since the indexing below needs the fields. A trailing tab would
    // make split return a ninth, empty one.
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields[0], "ann");
    EXPECT_EQ(fields[1], ScrambleText("secret"));
    EXPECT_NE(fields[1], QByteArray("secret"));
    // The first of these, field 2 of the login, is the takeover flag; it turns to 1 when the user
    // agrees to take over an account in use.
    EXPECT_EQ(fields.mid(2), (QByteArrayList { "0", "1.2.3.4", "0", "desk-7", "", "0" }));
    EXPECT_EQ(link.sentTexts(Command::UpdateList), QList<QByteArray> { "0\t" });
    EXPECT_EQ(checkedLists, QList<QByteArray> { "0\t0\t0\t" });
    EXPECT_EQ(link.sentTexts(Command::StartSession), QList<QByteArray> { "0\t1\t6\t\t1\t" });

    EXPECT_TRUE(settings.LoggedIn);
    EXPECT_EQ(settings.LoginTime,
              QDateTime(QDate(2024, 3, 15), QTime(9, 30), Qt::UTC).toSecsSinceEpoch());
    EXPECT_EQ(settings.CompanyID, 4711);
    EXPECT_EQ(settings.TransferRate, 0);
    EXPECT_EQ(settings.CompanyName, u"Acme"_s);
    EXPECT_EQ(settings.ServerName, u"srv.example"_s);
    EXPECT_EQ(link.loggedInAs, QStringList { u"ann"_s });
    EXPECT_EQ(link.sessionsStarted, 1);
    EXPECT_EQ(link.stayAliveMins, 6);
    EXPECT_EQ(ui.events, (QStringList { u"begin"_s, u"end"_s }));
    EXPECT_FALSE(ui.busy);
    // An attempt adds 6, as the 24 after four failed attempts shows. The two tens are added only
    // by a run that gets further, so this one reaches 26 although the maximum is 24.
    EXPECT_EQ(ui.progress, 6 + 10 + 10);
    EXPECT_EQ(ui.progressMax, 24);
}

TEST_F(ConnectSequenceTest, NoKeepAliveUnlessItIsOn)
{
    scriptHappyServer();
    settings.StayAlive = false;
    ASSERT_TRUE(run());
    EXPECT_EQ(link.stayAliveMins, -1);
}

TEST_F(ConnectSequenceTest, GreetingMustComeWithinTenLines)
{
    // Banners 0 to 8, so that one more line is the tenth. The first attempt puts a banner there
    // and the second the greeting, which tests both sides of the limit.
    QList<QByteArray> nineBanners;
    for (int i = 0; i < 9; ++i)
        nineBanners << "banner " + QByteArray::number(i);
    // Ten lines that are not the greeting end the attempt, although the greeting follows.
    link.attempts.enqueue(
        { true, {}, nineBanners + QList<QByteArray> { "banner 9", "TAVOHELLO" } });
    // The greeting as the tenth line is still taken.
    link.attempts.enqueue({ true, {}, nineBanners + QList<QByteArray> { "TAVOHELLO" } });
    link.reply(Command::Login, "OK\t1\t");
    link.reply(Command::UpdateList, "0\t");
    link.reply(Command::StartSession, "0\t");

    ASSERT_TRUE(run());
    EXPECT_EQ(link.targets, (QStringList { u"srv.example:23"_s, u"srv.example:80"_s }));
    // Ten lines from each attempt. The first had eleven, and its last, the greeting, stays unread;
    // reading it would give 21 here, or 11 if it were accepted.
    EXPECT_EQ(link.linesRead, 20);
    // The first connection was still open when its ten lines were used up, so the sequence has to
    // close it before it tries the next port.
    EXPECT_EQ(link.closes, 1);
}

TEST_F(ConnectSequenceTest, FourFailedAttemptsFallBackToTheDefaultHostThenGiveUp)
{
    // Each attempt fails in its own way: no connection, a time-out without greeting, a read error,
    // and no connection again. All count alike, and only the last one's error is shown to the
    // user.
    link.attempts.enqueue({ false, u"Host not found"_s, {} });
    link.attempts.enqueue({ true, {}, { "noise" } }); // times out
    link.attempts.enqueue({ true, u"Connection reset\r\nby peer"_s, {} });
    link.attempts.enqueue({ false, u"Connection refused"_s, {} });

    EXPECT_FALSE(run());
    // The ports alternate between 23 and 80. Only the fourth attempt changes the host, and it
    // keeps the port that its turn would have had anyway.
    EXPECT_EQ(link.targets,
              (QStringList { u"srv.example:23"_s, u"srv.example:80"_s, u"srv.example:23"_s,
                             DefaultServerHost() + u":80"_s }));
    EXPECT_FALSE(link.connected);
    EXPECT_FALSE(settings.LoggedIn);
    // The default host was tried but did not greet, so the user's own server name must survive the
    // failed run.
    EXPECT_EQ(settings.ServerName, u"srv.example"_s);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(link.listenStarts, 0);
    ASSERT_EQ(boxes(), QStringList { u"information/Unable to connect!"_s });
    const QString text = prompts.shown[0].text;
    EXPECT_TRUE(text.startsWith(u"The server could not be reached.  Please try the following:\r\n\n"
                                "*  Check your Internet connection"_s));
    EXPECT_TRUE(text.endsWith(u"for more information.\r\n\n[Connection refused]"_s))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"Set to Default"_s));
    EXPECT_EQ(ui.events, (QStringList { u"begin"_s, u"end"_s }));
    EXPECT_EQ(ui.progress, 24);
}

TEST_F(ConnectSequenceTest, LastErrorKeepsItsTextOnOneLine)
{
    // All four attempts carry the broken text because only the last error gets into the box. The
    // line break of two characters must become a single space.
    for (int i = 0; i < 4; ++i)
        link.attempts.enqueue({ true, u"Connection reset\r\nby peer"_s, {} });
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.endsWith(u"[Connection reset by peer]"_s))
        << prompts.shown[0].text.toStdString();
}

TEST_F(ConnectSequenceTest, FallbackThatGreetsBecomesTheServerName)
{
    // Uses up the three attempts at the configured server, so that the greeting scripted next is
    // met by the fallback.
    for (int i = 0; i < 3; ++i)
        link.attempts.enqueue({ false, u"Connection refused"_s, {} });
    scriptHappyServer();

    ASSERT_TRUE(run());
    EXPECT_EQ(link.targets.last(), DefaultServerHost() + u":80"_s);
    // Unlike after a failed fallback, the name is replaced, so the next connect begins with the
    // host that answered.
    EXPECT_EQ(settings.ServerName, DefaultServerHost());
}

TEST_F(ConnectSequenceTest, FallbackSparesTheDefaultHostAndThePrivateServer)
{
    // Nothing is scripted, so every attempt is refused and the targets show the whole plan of
    // four.
    struct Case
    {
        QString serverName;
        QStringList targets;
    };
    const QString def = DefaultServerHost();
    const QString priv = PrivateServerAddress();
    // The default and the private server keep their own name in the fourth attempt. A port given
    // in the name replaces both 23 and 80 for the first three attempts, but the fallback does not
    // take it over: it goes to port 80.
    const Case cases[] = {
        { def, { def + u":23"_s, def + u":80"_s, def + u":23"_s, def + u":80"_s } },
        { priv, { priv + u":23"_s, priv + u":80"_s, priv + u":23"_s, priv + u":80"_s } },
        { u"srv.example:8080"_s,
          { u"srv.example:8080"_s, u"srv.example:8080"_s, u"srv.example:8080"_s, def + u":80"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.serverName.toStdString());
        settings.ServerName = c.serverName;
        link.targets.clear();
        EXPECT_FALSE(run());
        EXPECT_EQ(link.targets, c.targets);
    }
}

TEST_F(ConnectSequenceTest, ServerThatHangsUpAfterItsGreetingCountsAsAFailedAttempt)
{
    // The link is already closed when the greeting is returned. The sequence must check the
    // connection after a good greeting, or it would send the login into a closed link and sent
    // would not be empty.
    for (int i = 0; i < 4; ++i)
        link.attempts.enqueue({ true, {}, { "TAVOHELLO" }, true });
    EXPECT_FALSE(run());
    EXPECT_EQ(link.targets.size(), 4);
    EXPECT_EQ(link.targets.last(), DefaultServerHost() + u":80"_s);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(boxes(), QStringList { u"information/Unable to connect!"_s });
}

TEST_F(ConnectSequenceTest, MaintenanceGreetingExplainsTheOutage)
{
    // The text after the marker shows that its start is enough. All four attempts get the same
    // answer, and the box then speaks of maintenance instead of the usual advice.
    for (int i = 0; i < 4; ++i)
        link.attempts.enqueue({ true, {}, { "TAVOSHTDN until 10:00" } });
    EXPECT_FALSE(run());
    ASSERT_EQ(boxes(), QStringList { u"information/TAVO Zidede is unavailable"_s });
    EXPECT_EQ(prompts.shown[0].text,
              u"TAVO Zidede is currently unavailable due to scheduled maintenance.  Please try "
              "to re-connect in a few minutes.  Thank you for your patience and cooperation."_s);
}

TEST_F(ConnectSequenceTest, PinnedServerNameAddsTheSetToDefaultHint)
{
    // Upper case, so the hint has to appear whatever the letter case of the configured name. No
    // attempt is scripted, so the run fails with "Connection refused".
    settings.ServerName = PinnedServerAddress().toUpper();
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.shown.size(), 1);
    const QString text = prompts.shown[0].text;
    // The hint stands between the general advice and the last error in brackets. Without a pinned
    // name, that error follows "for more information." directly.
    EXPECT_TRUE(text.contains(u"for more information.\r\n\n*  Your software is configured with a "
                              "server name that is not the default setting."_s));
    EXPECT_TRUE(text.contains(u"\"Set to Default\""_s));
    EXPECT_TRUE(text.contains(u"nslookup "_s + DefaultServerHost()));
    EXPECT_TRUE(text.endsWith(u"\r\n\n[Connection refused]"_s));
}

TEST_F(ConnectSequenceTest, CancelEndsAfterTheCurrentAttempt)
{
    scriptHappyServer(); // greets, but Cancel was pressed meanwhile
    ui.cancelAtCheck = 0;
    EXPECT_FALSE(run());
    // The greeting alone would have led on to the login; the run instead stops after this one
    // attempt, closes the link and shows no box, since the user ended it.
    EXPECT_EQ(link.targets.size(), 1);
    EXPECT_FALSE(link.connected);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(ui.events, (QStringList { u"begin"_s, u"end"_s }));
}

TEST_F(ConnectSequenceTest, DialogAsksWhenNothingIsSavedAndItsAnswerIsUsed)
{
    // The Login ID and password are still in the settings, but without this flag they are not used
    // unasked; the ID only fills the dialog in advance.
    settings.SavePassword = false;
    scriptHappyServer();
    // The answer of the dialog: cancelled or not, Login ID, password, and whether to save the
    // password.
    ui.logins.enqueue({ false, u"bob"_s, u"typed"_s, true });

    ASSERT_TRUE(run());
    // False means the dialog came without the notice of a refused login; it is true when the
    // server has turned a login down.
    EXPECT_EQ(ui.dialogs, QList<bool> { false });
    EXPECT_EQ(ui.dialogLoginIds, QStringList { u"ann"_s });
    const QByteArrayList fields = link.sentTexts(Command::Login).value(0).split('\t');
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields[0], "bob");
    EXPECT_EQ(fields[1], ScrambleText("typed"));
    EXPECT_EQ(settings.LoginID, u"bob"_s);
    EXPECT_TRUE(settings.SavePassword);
    // Accepted by the server: now it is the password, and its hash follows.
    EXPECT_EQ(settings.Password, u"typed"_s);
    EXPECT_TRUE(PasswordHash::verify(u"typed"_s, settings.PasswordHash.toLatin1()));
}

TEST_F(ConnectSequenceTest, CancelledDialogEndsTheConnect)
{
    // A saved password does not help without a Login ID, so the dialog comes up. No answer is
    // queued for it, which here ends as a cancelled dialog.
    settings.LoginID.clear();
    link.greetOnce();
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.dialogs.size(), 1);
    EXPECT_FALSE(link.connected);
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ConnectSequenceTest, RefusedLoginAsksAgainWithTheNotice)
{
    struct Case
    {
        QByteArray status;
        QString loginIdShownAgain;
    };
    // Only BADID brings the dialog back with an empty Login ID; a wrong password or an unknown
    // status keeps it. The empty status still makes a reply of "\t12\t", so it is tested as an
    // answer and not as a refused call.
    const Case cases[] = {
        { "BADID", QString() }, { "BADPWD", u"ann"_s }, { "WHATEVER", u"ann"_s },
        { "", u"ann"_s },       { "ok", u"ann"_s }, // letter case counts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        link = ScriptedLink();
        ui = FakeConnectUi();
        // Set again for each round, so that no case depends on what the one before left in the
        // settings.
        settings.LoginID = u"ann"_s;
        link.greetOnce();
        link.reply(Command::Login, c.status + "\t12\t");
        // Cancels the dialog that follows the refusal; that ends the run after one login.
        ui.logins.enqueue({ true, {}, {}, false });

        EXPECT_FALSE(run());
        EXPECT_EQ(ui.dialogs, QList<bool> { true });
        EXPECT_EQ(ui.dialogLoginIds, QStringList { c.loginIdShownAgain });
        // The company number is taken from the reply even when the login is refused.
        EXPECT_EQ(settings.CompanyID, 12);
        EXPECT_FALSE(settings.LoggedIn);
        EXPECT_FALSE(link.connected);
    }
}

TEST_F(ConnectSequenceTest, WrongPasswordKeepsTheStoredOneUntilTheServerTakesANewOne)
{
    const QString hashBefore = settings.PasswordHash;
    scriptHappyServer();
    // With the two lines here the server answers BADPWD twice and would say OK the third time. The
    // saved password uses up the first, the typed "wrong" the second, and the cancelled dialog
    // keeps the third from being reached.
    link.replies[Command::Login].prepend({ "BADPWD\t0\t" });
    link.replies[Command::Login].prepend({ "BADPWD\t0\t" });
    ui.logins.enqueue({ false, u"ann"_s, u"wrong"_s, true });
    ui.logins.enqueue({ true, {}, {}, false });

    EXPECT_FALSE(run());
    EXPECT_EQ(ui.dialogs, (QList<bool> { true, true }));
    // "wrong" was typed with the wish to save it, yet the stored password and its hash stay,
    // because the server never accepted it.
    EXPECT_EQ(settings.Password, u"secret"_s);
    EXPECT_EQ(settings.PasswordHash, hashBefore);

    // Next time the right one is typed after a refusal: it replaces the stored one.
    link = ScriptedLink();
    ui = FakeConnectUi();
    scriptHappyServer();
    link.replies[Command::Login].prepend({ "BADPWD\t0\t" });
    ui.logins.enqueue({ false, u"ann"_s, u"N3w"_s, true });
    ASSERT_TRUE(run());
    // Index 1 is the second login: the first went out with the stored password and was refused,
    // this one carries the typed one.
    EXPECT_EQ(link.sentTexts(Command::Login).value(1).split('\t').value(1), ScrambleText("N3w"));
    EXPECT_EQ(settings.Password, u"N3w"_s);
    EXPECT_TRUE(PasswordHash::verify(u"N3w"_s, settings.PasswordHash.toLatin1()));
}

TEST_F(ConnectSequenceTest, AccountInUseAsksBeforeTakingItOver)
{
    scriptHappyServer();
    link.replies[Command::Login].prepend({ "ALREADY_LOGGED_IN\t0\t" });
    settings.SavePassword = false; // the resend does not ask for the password again
    // One answer for two logins: the resend has to reuse the password typed here, and a second
    // dialog would show in the count below.
    ui.logins.enqueue({ false, u"ann"_s, u"secret"_s, false });
    prompts.questionAnswers.enqueue(true);

    ASSERT_TRUE(run());
    ASSERT_EQ(boxes(), QStringList { u"question/User Already Zidede"_s });
    EXPECT_TRUE(prompts.shown[0].text.startsWith(u"Your account is already in use.  "_s));
    EXPECT_EQ(ui.dialogs.size(), 1);
    const QList<QByteArray> logins = link.sentTexts(Command::Login);
    ASSERT_EQ(logins.size(), 2);
    EXPECT_EQ(logins[0].split('\t').value(2), "0");
    EXPECT_EQ(logins[1].split('\t').value(2), "1");
}

TEST_F(ConnectSequenceTest, DecliningTheTakeoverEndsTheConnect)
{
    link.greetOnce();
    link.reply(Command::Login, "ALREADY_LOGGED_IN\t0\t");
    prompts.questionAnswers.enqueue(false);
    EXPECT_FALSE(run());
    // No login with the takeover flag set may go out after the user said no.
    EXPECT_EQ(link.sentTexts(Command::Login).size(), 1);
    EXPECT_FALSE(link.connected);
    EXPECT_FALSE(settings.LoggedIn);
}

TEST_F(ConnectSequenceTest, TakeoverAfterTheServerHungUpReconnectsFirst)
{
    link.greetOnce();
    // The answer arrives and the server closes at once, so by the time the user agrees the link is
    // gone. The second greeting scripted below is for the reconnect.
    link.reply(Command::Login, "ALREADY_LOGGED_IN\t0\t", true);
    link.greetOnce();
    link.reply(Command::Login, "OK\t0\t");
    link.reply(Command::UpdateList, "0\t");
    link.reply(Command::StartSession, "0\t");
    prompts.questionAnswers.enqueue(true);

    ASSERT_TRUE(run());
    EXPECT_EQ(link.targets, (QStringList { u"srv.example:23"_s, u"srv.example:23"_s }))
        << "the attempt counter keeps its value";
    // Listening starts once for each connection that greeted, so the reconnect needs its own
    // start.
    EXPECT_EQ(link.listenStarts, 2);
    // The new greeting cleared the takeover flag.
    const QList<QByteArray> logins = link.sentTexts(Command::Login);
    ASSERT_EQ(logins.size(), 2);
    EXPECT_EQ(logins[1].split('\t').value(2), "0");
    EXPECT_TRUE(ui.dialogs.isEmpty());
}

TEST_F(ConnectSequenceTest, AccountRefusalsExplainAndEnd)
{
    struct Case
    {
        QByteArray status;
        QString caption;
        QString text;
    };
    const Case cases[] = {
        { "ACCT_NOT_ALLOWED", u"Account Not Allowed"_s,
          u"Your account is not currently allowed to login to TAVO Zidede.  Please contact TAVO "
          "customer service at "_s
              + CustomerServicePhone() + u" or "_s + CustomerServiceEmail()
              + u" for assistance."_s },
        { "LOGIN_NO_ACCESS", u"Login Not Allowed"_s,
          u"Your login account is not configured for access to TAVO Zidede.  Please contact your "
          "administrator to grant you access to TAVO Zidede in "_s
              + MemberWebSite() + u"."_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        link = ScriptedLink();
        prompts.shown.clear();
        link.greetOnce();
        link.reply(Command::Login, c.status + "\t0\t");
        EXPECT_FALSE(run());
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].kind, u"information"_s);
        EXPECT_EQ(prompts.shown[0].caption, c.caption);
        EXPECT_EQ(prompts.shown[0].text, c.text);
        EXPECT_FALSE(link.connected);
        // Just the login: these statuses end the run without a dialog, a resend or an update
        // check.
        EXPECT_EQ(link.sent.size(), 1);
    }
}

TEST_F(ConnectSequenceTest, AnyStatusStartingWithOkLogsIn)
{
    scriptHappyServer();
    // Replaces the happy "OK" reply, which would otherwise be used first. The match is on the
    // beginning of the status and, as the refused "ok" above shows, on its letter case.
    link.replaceReply(Command::Login, "OKAY\t5\t");
    ASSERT_TRUE(run());
    EXPECT_TRUE(settings.LoggedIn);
    EXPECT_EQ(settings.CompanyID, 5);
}

TEST_F(ConnectSequenceTest, DeclinedOptionalUpdateIsAskedAgainWithTheFlag)
{
    scriptHappyServer();
    // A second list, because after a declined optional update the sequence asks again, this time
    // with the flag 1, and the second check must have something to read.
    link.reply(Command::UpdateList, "0\t0\t0\t");
    decisions << Decision::OptionalDeclined << Decision::NothingToDo;
    ASSERT_TRUE(run());
    EXPECT_EQ(link.sentTexts(Command::UpdateList), (QList<QByteArray> { "0\t", "1\t" }));
}

TEST_F(ConnectSequenceTest, UpdateCheckFailuresEndTheConnect)
{
    struct Case
    {
        const char *name;
        QByteArray list;
        Decision decision;
        QStringList boxes;
    };
    // The first case queues NothingToDo on purpose: a run that passed the empty list on to the
    // check would carry on, so its failure has to come from the empty reply itself.
    const QStringList failed { u"warning/Update Check Failed"_s };
    const Case cases[] = {
        { "empty list", "", Decision::NothingToDo, failed },
        // The check itself tells the user about an unreadable list.
        { "unreadable list", "x\t", Decision::ListUnreadable, {} },
        { "mandatory update declined", "1\tA\t\t0\t0\t0\t", Decision::MandatoryDeclined, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        link = ScriptedLink();
        prompts.shown.clear();
        link.greetOnce();
        link.reply(Command::Login, "OK\t0\t");
        link.reply(Command::UpdateList, c.list);
        link.reply(Command::StartSession, "0\t");
        // A decision that the previous case did not use would otherwise answer this one's check.
        decisions.clear();
        decisions.enqueue(c.decision);

        EXPECT_FALSE(run());
        EXPECT_EQ(boxes(), c.boxes);
        if (!c.boxes.isEmpty()) {
            EXPECT_EQ(prompts.shown[0].text,
                      u"A communications error prevented me from checking to see if an update "
                      "is required."_s);
        }
        EXPECT_FALSE(link.connected);
        // A reply for the session start is scripted, so nothing but the sequence itself keeps the
        // request from being sent.
        EXPECT_TRUE(link.sentTexts(Command::StartSession).isEmpty());
    }
}

TEST_F(ConnectSequenceTest, UpdateHandsOverAndEndsTheProgram)
{
    scriptHappyServer();
    decisions << Decision::UpdateNow;
    // False although the update went well: the result tells whether a session was started, and
    // here the program is about to end instead.
    EXPECT_FALSE(run());
    EXPECT_EQ(log, (QStringList { u"getFiles"_s, u"run"_s, u"Exiting TAVO Zidede"_s }));
    EXPECT_EQ(ui.events, (QStringList { u"begin"_s, u"updating"_s, u"end"_s, u"exit"_s }));
    EXPECT_FALSE(link.connected);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(link.sentTexts(Command::StartSession).isEmpty());
}

TEST_F(ConnectSequenceTest, FailedDownloadIsLoggedAndStillEndsTheProgram)
{
    scriptHappyServer();
    decisions << Decision::UpdateNow;
    filesArrive = false;
    EXPECT_FALSE(run());
    // No "run" between the two: without the files the updater is not started, but the program
    // still ends.
    EXPECT_EQ(
        log,
        (QStringList { u"getFiles"_s, u"ERROR: Update failed -- GetUpdateFiles returned false"_s,
                       u"Exiting TAVO Zidede"_s }));
    EXPECT_EQ(boxes(), QStringList { u"warning/Update Failed"_s });
    EXPECT_TRUE(ui.events.contains(u"exit"_s));
}

TEST_F(ConnectSequenceTest, UpdaterThatCannotStartLeavesTheClientRunning)
{
    scriptHappyServer();
    decisions << Decision::UpdateNow;
    updaterStarts = false;
    EXPECT_FALSE(run());
    // The line about exiting is missing as well. Only the connect is given up, with the link
    // closed, so the user can go on and try again.
    EXPECT_EQ(log, (QStringList { u"getFiles"_s, u"run"_s }));
    EXPECT_FALSE(ui.events.contains(u"exit"_s));
    EXPECT_FALSE(link.connected);
}

TEST_F(ConnectSequenceTest, BoxThatEndsTheRunComesOnceTheConnectWindowIsClosed)
{
    // Some cases replace check or run. This copy of the fixture's callbacks puts them back before
    // each round.
    const ConnectSequence::Updates scriptedUpdates = updates;
    // A box raised from inside an update callback, while the connect window is still up. The
    // checks below need it to be held back until the window has closed.
    auto warn = [](const QString &caption) {
        Prompts::instance().message(Prompts::Icon::Warning, caption, u"details"_s);
    };
    struct Case
    {
        const char *name;
        std::function<void()> script;
        QStringList boxes;
        bool programEnds = false;
    };
    const Case cases[] = {
        { "no greeting", [] {}, { u"information/Unable to connect!"_s } },
        { "maintenance",
          [this] {
              for (int i = 0; i < 4; ++i)
                  link.attempts.enqueue({ true, {}, { "TAVOSHTDN" } });
          },
          { u"information/TAVO Zidede is unavailable"_s } },
        { "account not allowed",
          [this] {
              link.greetOnce();
              link.reply(Command::Login, "ACCT_NOT_ALLOWED\t0\t");
          },
          { u"information/Account Not Allowed"_s } },
        { "login not allowed",
          [this] {
              link.greetOnce();
              link.reply(Command::Login, "LOGIN_NO_ACCESS\t0\t");
          },
          { u"information/Login Not Allowed"_s } },
        { "update check failed",
          [this] {
              link.greetOnce();
              link.reply(Command::Login, "OK\t0\t");
              link.reply(Command::UpdateList, "");
          },
          { u"warning/Update Check Failed"_s } },
        { "unreadable update list",
          [this, warn] {
              scriptHappyServer();
              updates.check = [warn](const QByteArray &) {
                  warn(u"Error checking for an update!"_s);
                  return Decision::ListUnreadable;
              };
          },
          { u"warning/Error checking for an update!"_s } },
        { "update manager does not start",
          [this, warn] {
              scriptHappyServer();
              decisions << Decision::UpdateNow;
              updates.run = [warn] {
                  warn(u"Could not complete update"_s);
                  return false;
              };
          },
          { u"warning/Could not complete update"_s } },
        { "download failed",
          [this] {
              scriptHappyServer();
              decisions << Decision::UpdateNow;
              filesArrive = false;
          },
          { u"warning/Update Failed"_s },
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is reset before the script runs, since the scripts write into link, updates,
        // decisions and filesArrive; resetting afterwards would wipe the case.
        link = ScriptedLink();
        ui = FakeConnectUi();
        prompts.shown.clear();
        updates = scriptedUpdates;
        decisions.clear();
        filesArrive = true;
        c.script();
        // What the user sees as each box comes up.
        QStringList screens;
        prompts.whenShown = [&](const FakePrompts::Shown &) {
            screens << (ui.windowOpen ? u"connect window up"_s : u"connect window closed"_s)
                    + u" after "_s + ui.events.join(u',');
        };

        EXPECT_FALSE(run());
        EXPECT_EQ(boxes(), c.boxes);
        // Builds the one expected entry, such as "connect window closed after begin,updating,end"
        // for a run that got as far as the update. The final "end" proves that the window was
        // finished before the box came.
        const QString closed = u"connect window closed after begin"_s
            + (ui.events.contains(u"updating"_s) ? u",updating"_s : QString()) + u",end"_s;
        EXPECT_EQ(screens, QStringList { closed });
        // After an update the program ends only once its box was seen.
        EXPECT_EQ(ui.events.last(), c.programEnds ? u"exit"_s : u"end"_s);
        EXPECT_FALSE(link.connected);
    }
    // The hook refers to locals of the last round, which no longer exist here; a box shown later
    // would write into them.
    prompts.whenShown = nullptr;
}

TEST_F(ConnectSequenceTest, QuestionsTheRunGoesOnAfterComeWhileTheConnectWindowIsUp)
{
    scriptHappyServer();
    link.replies[Command::Login].prepend({ "ALREADY_LOGGED_IN\t0\t" });
    // The second list, for the check repeated after the declined upgrade.
    link.reply(Command::UpdateList, "0\t0\t0\t");
    // Yes to taking over the account, then no to the upgrade. The check below returns
    // OptionalDeclined in any case; the answer only serves its question.
    prompts.questionAnswers << true << false;
    // A notice of the check that does not end the run keeps its place before the question and
    // comes at once after a check that asks nothing.
    int checks = 0;
    updates.check = [&checks](const QByteArray &) {
        Prompts::instance().message(Prompts::Icon::Warning, u"Error reading file time and size"_s,
                                    u"details"_s);
        // The first call raises its notice and then asks; the second raises only the notice. So
        // four boxes are expected in all, counting the question about the account, each with the
        // window still up.
        if (++checks > 1)
            return Decision::NothingToDo;
        Prompts::instance().question(u"Upgrade Available!"_s, u"Upgrade now?"_s);
        return Decision::OptionalDeclined;
    };
    QStringList windowUp;
    prompts.whenShown = [&](const FakePrompts::Shown &shown) {
        windowUp << shown.caption + (ui.windowOpen ? u" (window up)"_s : u" (window closed)"_s);
    };

    ASSERT_TRUE(run());
    prompts.whenShown = nullptr;
    EXPECT_EQ(windowUp,
              (QStringList { u"User Already Zidede (window up)"_s,
                             u"Error reading file time and size (window up)"_s,
                             u"Upgrade Available! (window up)"_s,
                             u"Error reading file time and size (window up)"_s }));
    EXPECT_EQ(ui.events, (QStringList { u"begin"_s, u"end"_s }));
}

TEST_F(ConnectSequenceTest, EmptySessionStartEndsTheConnect)
{
    scriptHappyServer();
    link.replaceReply(Command::StartSession, "");
    // Switched on so that the -1 below means that the failed session start prevented the
    // keep-alive, not that the setting was off.
    settings.StayAlive = true;
    EXPECT_FALSE(run());
    EXPECT_FALSE(link.connected);
    EXPECT_EQ(link.stayAliveMins, -1);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ConnectSequenceTest, SessionStartShowsItsAlertOncePerDay)
{
    // Forty-seven fields, empty except those set below: the alert's text is in field 43 and its
    // link in 44. The positions count, so join must keep the empty fields between the tabs.
    QByteArrayList fields(47);
    fields[0] = "0";
    fields[43] = "Maintenance tonight";
    fields[44] = "http://status.example";
    fields[45] = "1";
    // Two logins, both on the same date because run() fixes the clock. Only the link is new in
    // each round: settings must carry the date of the first alert over, and ui must collect the
    // alerts of both.
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        link = ScriptedLink();
        scriptHappyServer();
        link.replaceReply(Command::StartSession, fields.join('\t'));
        ASSERT_TRUE(run());
    }
    // A single entry for two logins: the second finds today's date already stored and shows
    // nothing.
    EXPECT_EQ(ui.alerts, QStringList { u"Maintenance tonight|http://status.example"_s });
    EXPECT_EQ(settings.LoginAlertShownOn, QDate(2024, 3, 15));
    EXPECT_EQ(settings.LoginAlertTxt, u"Maintenance tonight"_s);
}

} // namespace
