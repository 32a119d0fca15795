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

// The sounds the program brings, in programFolder.
QString DefaultInviteSoundPath(const QString &programFolder);
QString DefaultNewMsgSoundPath(const QString &programFolder);

// Reads the local part from store (defaults for what is missing; the sounds default to the
// program's). A stored welcome text (JoinConfText, left by older versions) that is not empty
// replaces StdMsgText slot 0; an empty one leaves the slot as it was.
void ReadLocalIMPrefs(const SettingsStore &store, const QString &programFolder, IMPrefRec &prefs);
// Writes the local part (JoinConfText written empty); false when the store could not be
// written.
bool WriteLocalIMPrefs(SettingsStore &store, const IMPrefRec &prefs);

// Fills session.prefs from the store and then the server (7060): 1 when the server part was
// loaded, 0 without a connection (the server part then keeps what it had). A stored welcome
// text that is not empty wins over the server's. Without a store the local part stays as it
// is.
int LoadIMPrefs(IMSession &session);

// What SaveIMPrefs came to. NotStored: the store could not be written, nothing was sent.
// Failed: the request got no usable answer (the connection has told the user).
enum class IMPrefsSaved { Saved, NotStored, NotConnected, Refused, Failed };
// Writes the local part of prefs to session.store, takes it into session.prefs, and sends the
// nickname, the welcome message and the quick messages (7061).
IMPrefsSaved SaveIMPrefs(IMSession &session, const IMPrefRec &prefs);
