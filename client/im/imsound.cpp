// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imsound.h"

#include "client/im/imprefs.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <unordered_map>

namespace {

// A pause between two invitation sounds is this many steps.
constexpr int kStepsPerPause = 20;
constexpr int kDefaultStepMs = 100;

// One effect per file, kept loaded: QSoundEffect plays asynchronously and a missing device
// or file leaves it silent.
class EffectPlayer : public IMSoundPlayer
{
public:
    void play(const QString &wavFile) override
    {
        if (wavFile.isEmpty() || !QFileInfo(wavFile).isFile())
            return;
        std::unique_ptr<QSoundEffect> &effect = m_effects[wavFile];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(wavFile));
        }
        effect->play();
    }
    bool isPlaying(const QString &wavFile) const override
    {
        const auto found = m_effects.find(wavFile);
        if (found == m_effects.end())
            return false;
        const QSoundEffect &effect = *found->second;
        // A play asked for while the file loads starts once it is loaded.
        return effect.isPlaying() || effect.status() == QSoundEffect::Loading;
    }

private:
    std::unordered_map<QString, std::unique_ptr<QSoundEffect>> m_effects;
};

} // namespace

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
