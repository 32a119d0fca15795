// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imsound.h"

#include "client/im/imprefs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

#include <memory>
#include <unordered_map>

namespace {

// A pause between two invitation sounds is this many steps.
constexpr int kStepsPerPause = 20;
constexpr int kDefaultStepMs = 100;

// One effect per file, kept loaded: QSoundEffect plays asynchronously and a missing device
// or file leaves it silent. A sound counts as playing for its length from the moment it was
// asked for: without an audio device the effect reports playing for ever.
class EffectPlayer : public IMSoundPlayer
{
public:
    void play(const QString &wavFile) override
    {
        if (wavFile.isEmpty() || !QFileInfo(wavFile).isFile())
            return;
        Effect &e = m_effects[wavFile];
        if (!e.effect) {
            e.effect = std::make_unique<QSoundEffect>();
            e.effect->setSource(QUrl::fromLocalFile(wavFile));
            e.lengthMs = WavLengthMs(wavFile);
        }
        e.effect->play();
        e.started.start();
    }
    bool isPlaying(const QString &wavFile) const override
    {
        const auto found = m_effects.find(wavFile);
        return found != m_effects.end() && found->second.started.isValid()
            && found->second.started.elapsed() < found->second.lengthMs;
    }

private:
    struct Effect
    {
        std::unique_ptr<QSoundEffect> effect;
        qint64 lengthMs = 0;
        QElapsedTimer started;
    };
    std::unordered_map<QString, Effect> m_effects;
};

} // namespace

qint64 WavLengthMs(const QString &wavFile)
{
    QFile file(wavFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const auto u32 = [](const QByteArray &b, qsizetype at) {
        return qFromLittleEndian<quint32>(b.constData() + at);
    };
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return 0;
    const auto skip = [&file](qint64 bytes) { return file.skip(bytes) == bytes; };
    quint32 byteRate = 0;
    // The chunks in file order: the format names the rate, the data is the sound.
    for (;;) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return 0;
        const quint32 size = u32(chunk, 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = file.read(16);
            if (size < 16 || format.size() < 16)
                return 0;
            byteRate = u32(format, 8);
            if (!skip(qint64(size) - 16 + (size & 1)))
                return 0;
        } else if (chunk.startsWith("data")) {
            if (byteRate == 0)
                return 0;
            // A size past the end of the file plays only what is there.
            const qint64 bytes = qMin<qint64>(size, file.size() - file.pos());
            return bytes * 1000 / byteRate;
        } else if (!skip(qint64(size) + (size & 1))) {
            return 0;
        }
    }
}

std::unique_ptr<IMSoundPlayer> MakeSystemSoundPlayer()
{
    return std::make_unique<EffectPlayer>();
}

InvitationSound::InvitationSound(IMSoundPlayer &player, std::function<bool()> pending,
                                 QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_pending(std::move(pending))
{
    m_timer.setInterval(kDefaultStepMs);
    connect(&m_timer, &QTimer::timeout, this, &InvitationSound::step);
}

void InvitationSound::start(const QString &wavFile, int repeats)
{
    stop();
    if (repeats <= 0)
        return;
    m_file = wavFile;
    m_playsLeft = repeats - 1;
    m_player.play(m_file);
    if (m_playsLeft > 0) {
        m_stepsLeft = kStepsPerPause;
        m_timer.start();
    }
}

void InvitationSound::stop()
{
    m_timer.stop();
    m_playsLeft = 0;
    m_stepsLeft = 0;
}

bool InvitationSound::isActive() const
{
    return m_timer.isActive();
}

void InvitationSound::setStepMs(int ms)
{
    m_timer.setInterval(ms);
}

void InvitationSound::step()
{
    if (!m_pending || !m_pending()) {
        stop();
        return;
    }
    // The pause starts when the sound has ended, so a long sound is never played over itself.
    if (m_player.isPlaying(m_file))
        return;
    if (--m_stepsLeft > 0)
        return;
    m_player.play(m_file);
    if (--m_playsLeft > 0)
        m_stepsLeft = kStepsPerPause;
    else
        stop();
}

bool NewMessageSoundDue(bool loginIsOwn, bool windowHidden, const IMPrefRec &prefs)
{
    if (loginIsOwn)
        return false;
    return windowHidden ? prefs.PlaySoundWhenChatHidden : prefs.PlaySoundWhenChatVisible;
}
