// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imprefs.h"
#include "client/im/imsound.h"
#include "tests/client/im/imtestsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks when the messenger's sounds play and what their WAV files hold. InvitationSound plays
// through a player and, step by step, asks a callback whether an invitation still waits. Its steps
// need a running event loop, so the tests drive it with WaitUntil() or RunEventsFor().
// RecordingPlayer lists the files it is given, and its sounding flag decides whether a sound still
// lasts. The tone tests read real files, and the last one uses the system's player.
TEST(InvitationSoundTest, PlaysTheRepeatCountWhileInvitationsWait)
{
    RecordingPlayer player;
    InvitationSound sound(player, [] { return true; });
    sound.setStepMs(1);
    sound.start(QStringLiteral("ring.wav"), 3);
    EXPECT_EQ(player.plays, QStringList { QStringLiteral("ring.wav") }) << "the first at once";
    ASSERT_TRUE(WaitUntil([&] { return !sound.isActive(); }));
    // The play made by start() itself is one of the three.
    EXPECT_EQ(player.plays.size(), 3);
}

// A sound longer than the pause is not played over itself: the pause starts at its end, and
// an invitation answered while it sounds gets no further play.
TEST(InvitationSoundTest, ThePauseStartsWhenTheSoundHasEnded)
{
    RecordingPlayer player;
    bool pending = true;
    int steps = 0;
    // The callback runs as the sound steps, so its count tells how far the steps have gone.
    InvitationSound sound(player, [&] {
        ++steps;
        return pending;
    });
    sound.setStepMs(1);
    // Set before start(), so the very first play already counts as unfinished.
    player.sounding = true;
    sound.start(QStringLiteral("ring.wav"), 3);
    // Three pauses' worth of steps while the sound lasts.
    ASSERT_TRUE(WaitUntil([&] { return steps >= 60; }, 60000));
    EXPECT_EQ(player.plays.size(), 1);
    EXPECT_TRUE(sound.isActive());
    player.sounding = false;
    ASSERT_TRUE(WaitUntil([&] { return !sound.isActive(); }, 60000));
    // Once the sound has ended, the two plays still owed follow.
    EXPECT_EQ(player.plays.size(), 3);

    player.plays.clear();
    player.sounding = true;
    sound.start(QStringLiteral("ring.wav"), 3);
    // The first play has been made by now, so the answer can prevent just the repeats. The run
    // ends although the sound still lasts.
    pending = false;
    ASSERT_TRUE(WaitUntil([&] { return !sound.isActive(); }, 60000));
    player.sounding = false;
    // Many steps of 1 ms would fit in here, so a late repeat would show.
    RunEventsFor(50);
    EXPECT_EQ(player.plays.size(), 1);
}

TEST(InvitationSoundTest, StopsAtTheFirstStepWithNothingPending)
{
    RecordingPlayer player;
    bool pending = true;
    int checks = 0;
    InvitationSound sound(player, [&] {
        ++checks;
        return pending;
    });
    sound.setStepMs(20);
    sound.start(QStringLiteral("ring.wav"), 3);
    pending = false; // answered during the first pause
    ASSERT_TRUE(WaitUntil([&] { return !sound.isActive(); }, 1000));
    // start() does not ask the callback; the first step does, gets false and ends the run.
    EXPECT_EQ(checks, 1) << "within one step";
    RunEventsFor(100);
    EXPECT_EQ(player.plays.size(), 1);
}

TEST(InvitationSoundTest, NoRepeatsPlaysNothing)
{
    // Zero and negative counts also suppress the play that start() otherwise makes at once.
    for (int repeats : { 0, -2 }) {
        RecordingPlayer player;
        InvitationSound sound(player, [] { return true; });
        sound.start(QStringLiteral("ring.wav"), repeats);
        EXPECT_TRUE(player.plays.isEmpty()) << repeats;
        EXPECT_FALSE(sound.isActive()) << repeats;
    }
}

TEST(NewMessageSoundTest, OwnEventsNeverOthersByWindowState)
{
    struct Case
    {
        bool own, hidden, whenVisible, whenHidden, due;
    };
    // An own event is not due in either window state. For others, hidden picks the preference that
    // counts, and the other one is set to the opposite, so reading the wrong one would reverse the
    // result.
    const Case cases[] = {
        { true, true, true, true, false },   { true, false, true, true, false },
        { false, true, false, true, true },  { false, true, true, false, false },
        { false, false, true, false, true }, { false, false, false, true, false },
    };
    for (const Case &c : cases) {
        IMPrefRec prefs;
        prefs.PlaySoundWhenChatVisible = c.whenVisible;
        prefs.PlaySoundWhenChatHidden = c.whenHidden;
        EXPECT_EQ(NewMessageSoundDue(c.own, c.hidden, prefs), c.due)
            << c.own << c.hidden << c.whenVisible << c.whenHidden;
    }
}

} // namespace

namespace {

// The tones written beside the program at build time: 16-bit PCM that a player can read.
TEST(AlertTonesTest, TheBuildWritesPlayableTones)
{
    for (const char *name : { "ring.wav", "asterisk.wav" }) {
        QFile file(QStringLiteral(TAVO_BIN_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray wav = file.readAll();
        // The fixed offsets below reach up to byte 43: 12 bytes of file header, 24 of format chunk
        // and 8 of data chunk header.
        ASSERT_GE(wav.size(), 44) << name;
        // WAV numbers are stored low byte first. The cast to uchar keeps bytes above 127 from
        // turning negative.
        const auto u16 = [&](int at) { return quint16(uchar(wav[at]) | uchar(wav[at + 1]) << 8); };
        const auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
        EXPECT_EQ(wav.left(4), "RIFF") << name;
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ") << name;
        EXPECT_EQ(u16(20), 1) << name << ": PCM";
        EXPECT_EQ(u16(34), 16) << name;
        EXPECT_EQ(wav.mid(36, 4), "data") << name;
        // The size at offset 4 leaves out the first 8 bytes, and the one at 40 counts the samples
        // alone.
        EXPECT_EQ(u32(4), quint32(wav.size() - 8)) << name;
        EXPECT_EQ(u32(40), quint32(wav.size() - 44)) << name;
        // Offset 28 holds the bytes per second.
        EXPECT_GT(u32(40), u32(28) / 10) << name << ": a tenth of a second at least";
    }
}

// A sound's length from the WAV header: the data's bytes over the format's byte rate, whatever
// chunks stand between; nothing for what is not a WAV file.
TEST(AlertTonesTest, TheLengthOfASoundComesFromItsHeader)
{
    // A body of odd length gets a padding byte that its size does not count: "abc" has size 3 but
    // takes up 4 bytes. A reader that ignores this would miss the chunk after it.
    const auto chunk = [](const QByteArray &id, const QByteArray &body) -> QByteArray {
        QByteArray c = id;
        const quint32 size = quint32(body.size());
        for (int i = 0; i < 4; ++i)
            c += char((size >> (8 * i)) & 0xFF);
        return c + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    };
    // PCM, mono, 8000 Hz, 16 000 bytes a second.
    const QByteArray format = QByteArray::fromHex("01000100401f0000803e000002001000");
    const auto wav = [](const QByteArray &chunks) -> QByteArray {
        // The length is given because the text contains zero bytes, at the first of which it would
        // otherwise end.
        return QByteArray("RIFF\0\0\0\0WAVE", 12) + chunks;
    };
    // At 16,000 bytes a second, 4000 bytes last 250 ms. In the case cut short the header still
    // announces 8000, but 4000 are left, and the bytes present decide: 250 and not 500.
    const struct
    {
        const char *name;
        QByteArray bytes;
        qint64 lengthMs;
    } cases[] = {
        { "one second", wav(chunk("fmt ", format) + chunk("data", QByteArray(16000, 'x'))), 1000 },
        { "a list chunk first",
          wav(chunk("LIST", "abc") + chunk("fmt ", format) + chunk("data", QByteArray(4000, 'x'))),
          250 },
        { "data cut short",
          wav(chunk("fmt ", format) + chunk("data", QByteArray(8000, 'x'))).chopped(4000), 250 },
        { "no format", wav(chunk("data", QByteArray(16000, 'x'))), 0 },
        { "not a wave", QByteArray("RIFF\0\0\0\0AVI ", 12) + chunk("data", "xx"), 0 },
        { "text", "hello", 0 },
        { "empty", "", 0 },
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the bytes before WavLengthMs() opens the file by its path.
        file.close();
        EXPECT_EQ(WavLengthMs(path), c.lengthMs) << c.name;
    }
    EXPECT_EQ(WavLengthMs(dir.filePath(QStringLiteral("missing.wav"))), 0);
}

TEST(AlertTonesTest, TheSystemPlayerIsSilentWithoutAFileOrDevice)
{
    const std::unique_ptr<IMSoundPlayer> player = MakeSystemSoundPlayer();
    // An empty path, a missing file and the same tone twice in a row must all be accepted.
    player->play(QString());
    player->play(QStringLiteral("/nonexistent/ring.wav"));
    player->play(QStringLiteral(TAVO_BIN_DIR "/ring.wav"));
    player->play(QStringLiteral(TAVO_BIN_DIR "/ring.wav"));
    RunEventsFor(50);
    // A file that cannot sound must not count as playing, or an invitation's pause would not
    // begin.
    EXPECT_FALSE(player->isPlaying(QStringLiteral("/nonexistent/ring.wav")));
    // Whether or not a device sounds it, the tone ends: the invitation's next pause can start.
    EXPECT_TRUE(WaitUntil(
        [&] { return !player->isPlaying(QStringLiteral(TAVO_BIN_DIR "/ring.wav")); }, 60000));
}

} // namespace
