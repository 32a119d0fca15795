// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imsound.h"

#include "client/im/imprefs.h"

namespace {

class SilentPlayer : public IMSoundPlayer
{
public:
    void play(const QString &) override { }
};

} // namespace

std::unique_ptr<IMSoundPlayer> MakeSystemSoundPlayer()
{
    return std::make_unique<SilentPlayer>();
}

InvitationSound::InvitationSound(IMSoundPlayer &player, std::function<bool()> pending,
                                 QObject *parent)
    : QObject(parent), m_player(player), m_pending(std::move(pending))
{
}

void InvitationSound::start(const QString &, int) { }
void InvitationSound::stop() { }
bool InvitationSound::isActive() const
{
    return false;
}
void InvitationSound::setStepMs(int) { }
void InvitationSound::step() { }

bool NewMessageSoundDue(bool, bool, const IMPrefRec &)
{
    return false;
}
