// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <array>

class IMSession;
class SettingsStore;

// The user's messaging preferences: the local ones (settings store "TAVOim": start-up, status
// at start, alert sounds) and those the server keeps (the public nickname, the welcome message
// and nine quick messages). Texts of the server's part are Windows-1252 bytes decoded at the
// window edge; here they are kept as the windows show them.
struct IMPrefRec
{
    bool StartIMWithTOL = false;
    int StartStatus = 1;
    QString InviteSoundPath;
    int InviteSoundRepeat = 3;
    QString NewMsgSoundPath;
    bool PlaySoundWhenInvited = true;
    bool PlaySoundWhenChatVisible = false;
    bool PlaySoundWhenChatHidden = true;
    QString MyNickname;
    // Slot 0: title always empty, text the welcome message; 1 to 9 the quick messages (one is
    // in use when its title is not empty).
    std::array<QString, 10> StdMsgTitle;
    std::array<QString, 10> StdMsgText;
};

// Reads the local part from store (defaults for what is missing; the sounds default to
// programFolder + "ring.wav" / "asterisk.wav").
void ReadLocalIMPrefs(const SettingsStore &store, const QString &programFolder, IMPrefRec &prefs);
// Writes the local part (JoinConfText written empty); false when the store could not be
// written.
bool WriteLocalIMPrefs(SettingsStore &store, const IMPrefRec &prefs);

// Fills session.prefs from the store and then the server (7060): 1 when the server part was
// loaded, 0 without a connection (the server part then keeps what it had). A stored welcome
// text that is not empty wins over the server's.
int LoadIMPrefs(IMSession &session);
