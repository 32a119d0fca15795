// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imprefs.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/im/imsessionfixture.h"
#include "tests/support/testdata.h"

#include <gtest/gtest.h>

namespace {

// The 7060 reply: nickname "Ren\xe9" (Windows-1252), welcome text, quick messages 1 and 2.
const QByteArray kStartInfo = WireFrame::textPayload(
    "Ren\xe9\t|From the server|Hi|Hello there|Bye|See you||||||||||||||\t");

} // namespace

// With nothing stored, each value falls back to its default. The sound paths are the folder passed
// in plus a file name: "/opt/tavo/" and "ring.wav" give "/opt/tavo/ring.wav", so the folder needs
// its closing slash.
TEST_F(IMPrefsTest, FirstRunTakesTheDefaults)
{
    IMPrefRec prefs;
    ReadLocalIMPrefs(*store, QStringLiteral("/opt/tavo/"), prefs);
    EXPECT_FALSE(prefs.StartIMWithTOL);
    EXPECT_EQ(prefs.StartStatus, 1);
    EXPECT_EQ(prefs.InviteSoundPath, QStringLiteral("/opt/tavo/ring.wav"));
    EXPECT_EQ(prefs.InviteSoundRepeat, 3);
    EXPECT_EQ(prefs.NewMsgSoundPath, QStringLiteral("/opt/tavo/asterisk.wav"));
    EXPECT_TRUE(prefs.PlaySoundWhenInvited);
    EXPECT_FALSE(prefs.PlaySoundWhenChatVisible);
    EXPECT_TRUE(prefs.PlaySoundWhenChatHidden);
}

TEST_F(IMPrefsTest, WrittenValuesReadBackAndTheWelcomeCopyIsEmptied)
{
    // An older local welcome is put in first, so that writing has something to empty.
    store->writeString(QStringLiteral("ChatSessions"), QStringLiteral("JoinConfText"),
                       QStringLiteral("Old local welcome"));
    // Each value differs from its first-run default. One that was not written would read back as
    // the default and fail below.
    IMPrefRec written;
    written.StartIMWithTOL = true;
    written.StartStatus = 0;
    written.InviteSoundPath = QStringLiteral("/home/u/bell.wav");
    written.InviteSoundRepeat = 7;
    written.NewMsgSoundPath = QStringLiteral("/home/u/ding.wav");
    written.PlaySoundWhenInvited = false;
    written.PlaySoundWhenChatVisible = true;
    written.PlaySoundWhenChatHidden = false;
    ASSERT_TRUE(WriteLocalIMPrefs(*store, written));

    const auto reopened = SettingsStore::atFile(store->fileName());
    // The fallback "missing" tells an absent key from an emptied one: the key must still be there,
    // with no text.
    EXPECT_EQ(reopened->readString(QStringLiteral("ChatSessions"), QStringLiteral("JoinConfText"),
                                   QStringLiteral("missing")),
              QString());
    // The fallback is 1, so 0 can come from the file alone.
    EXPECT_EQ(reopened->readInteger(QStringLiteral("Startup"), QStringLiteral("StartStatus"), 1),
              0);
    IMPrefRec read;
    read.StdMsgText[0] = QStringLiteral("Server welcome");
    ReadLocalIMPrefs(*reopened, QStringLiteral("/opt/tavo/"), read);
    written.StdMsgText[0] = QStringLiteral("Server welcome");
    EXPECT_TRUE(read.StartIMWithTOL);
    EXPECT_EQ(read.StartStatus, 0);
    EXPECT_EQ(read.InviteSoundPath, written.InviteSoundPath);
    EXPECT_EQ(read.InviteSoundRepeat, 7);
    EXPECT_EQ(read.NewMsgSoundPath, written.NewMsgSoundPath);
    EXPECT_FALSE(read.PlaySoundWhenInvited);
    EXPECT_TRUE(read.PlaySoundWhenChatVisible);
    EXPECT_FALSE(read.PlaySoundWhenChatHidden);
    // An emptied local copy leaves the welcome message as it was.
    EXPECT_EQ(read.StdMsgText[0], QStringLiteral("Server welcome"));
}

TEST_F(IMPrefsTest, LoadTakesTheServerPart)
{
    // The local value is 5 and not the default 3, which shows that one load takes both the stored
    // part and the server's.
    store->writeInteger(QStringLiteral("Alerts"), QStringLiteral("InviteSoundRepeat"), 5);
    connectToPeer();
    // LoadIMPrefs() returns with the reply already taken in, so the answer is set up before the
    // call.
    peer.expectRequest(Command::IMStartInfo).sendReply(kStartInfo);

    EXPECT_EQ(LoadIMPrefs(session), 1);
    expectPeerDone();
    const IMPrefRec &prefs = session.prefs;
    EXPECT_EQ(prefs.InviteSoundRepeat, 5);
    // The single byte E9 must be read as Windows-1252; alone it is not valid UTF-8.
    EXPECT_EQ(prefs.MyNickname, QStringLiteral(u"Ren\u00e9"));
    // After the tab come pairs of title and text. The first pair has an empty title and is the
    // welcome at index 0, so Hi and Hello there fall at index 1.
    EXPECT_EQ(prefs.StdMsgText[0], QStringLiteral("From the server"));
    EXPECT_EQ(prefs.StdMsgTitle[1], QStringLiteral("Hi"));
    EXPECT_EQ(prefs.StdMsgText[1], QStringLiteral("Hello there"));
    EXPECT_EQ(prefs.StdMsgTitle[2], QStringLiteral("Bye"));
    EXPECT_EQ(prefs.StdMsgText[2], QStringLiteral("See you"));
    // The remaining bars enclose empty fields.
    EXPECT_EQ(prefs.StdMsgTitle[3], QString());
}

// A stored welcome that is not empty replaces the server's text at index 0, and the quick messages
// still come from the reply.
TEST_F(IMPrefsTest, StoredWelcomeWinsOverTheServers)
{
    store->writeString(QStringLiteral("ChatSessions"), QStringLiteral("JoinConfText"),
                       QStringLiteral("Kept locally"));
    connectToPeer();
    peer.expectRequest(Command::IMStartInfo).sendReply(kStartInfo);

    EXPECT_EQ(LoadIMPrefs(session), 1);
    expectPeerDone();
    EXPECT_EQ(session.prefs.StdMsgText[0], QStringLiteral("Kept locally"));
    EXPECT_EQ(session.prefs.StdMsgText[1], QStringLiteral("Hello there"));
}

// A failed request returns 0, yet the local part has been read by then.
TEST_F(IMPrefsTest, WithoutConnectionTheServerPartKeepsItsValues)
{
    refuseConnect();
    // True is not the default, so it shows that the store was read.
    store->writeBool(QStringLiteral("Startup"), QStringLiteral("StartIMWithTOL"), true);
    // Filled beforehand, so that values kept can be told from values cleared.
    session.prefs.MyNickname = QStringLiteral("Loaded before");
    session.prefs.StdMsgText[0] = QStringLiteral("Welcome before");
    session.prefs.StdMsgTitle[1] = QStringLiteral("Hi");

    EXPECT_EQ(LoadIMPrefs(session), 0);
    EXPECT_TRUE(session.prefs.StartIMWithTOL);
    EXPECT_EQ(session.prefs.MyNickname, QStringLiteral("Loaded before"));
    EXPECT_EQ(session.prefs.StdMsgText[0], QStringLiteral("Welcome before"));
    EXPECT_EQ(session.prefs.StdMsgTitle[1], QStringLiteral("Hi"));
}
