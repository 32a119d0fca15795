// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imprefs.h"

#include "client/im/imsession.h"
#include "client/net/imcalls.h"
#include "client/net/tcm.h"
#include "common/win1252codec.h"
#include "platform/settingsstore.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// Group names shared by reading and writing; the key names are spelled out in both functions and
// must stay equal there.
const QString kStartup = u"Startup"_s;
const QString kAlerts = u"Alerts"_s;
const QString kChatSessions = u"ChatSessions"_s;

im::StartInfo serverPart(const IMPrefRec &prefs)
{
    im::StartInfo info;
    // The nickname is sent without surrounding blanks; the message titles and texts go as typed,
    // slot 0 with the welcome message included.
    info.nickname = Win1252Codec::fromUnicode(prefs.MyNickname.trimmed());
    for (int i = 0; i < 10; ++i) {
        info.messages.titles[i] = Win1252Codec::fromUnicode(prefs.StdMsgTitle[i]);
        info.messages.texts[i] = Win1252Codec::fromUnicode(prefs.StdMsgText[i]);
    }
    return info;
}

QString storedWelcome(const SettingsStore *store)
{
    // No store reads as an empty welcome, which LoadIMPrefs takes to mean that the server's text
    // applies.
    return store ? store->readString(kChatSessions, u"JoinConfText"_s, {}) : QString();
}

} // namespace

QString DefaultInviteSoundPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(u"ring.wav"_s);
}

QString DefaultNewMsgSoundPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(u"asterisk.wav"_s);
}

void ReadLocalIMPrefs(const SettingsStore &store, const QString &programFolder, IMPrefRec &prefs)
{
    // The plain defaults here repeat the initial values in IMPrefRec; change both together, or a
    // fresh record and a fresh store will disagree.
    prefs.StartIMWithTOL = store.readBool(kStartup, u"StartIMWithTOL"_s, false);
    prefs.StartStatus = store.readInteger(kStartup, u"StartStatus"_s, 1);
    prefs.InviteSoundPath
        = store.readString(kAlerts, u"InviteSoundPath"_s, DefaultInviteSoundPath(programFolder));
    prefs.InviteSoundRepeat = store.readInteger(kAlerts, u"InviteSoundRepeat"_s, 3);
    prefs.NewMsgSoundPath
        = store.readString(kAlerts, u"NewMsgSoundPath"_s, DefaultNewMsgSoundPath(programFolder));
    prefs.PlaySoundWhenInvited = store.readBool(kAlerts, u"PlaySoundWhenInvited"_s, true);
    prefs.PlaySoundWhenChatVisible = store.readBool(kAlerts, u"PlaySoundWhenChatVisible"_s, false);
    prefs.PlaySoundWhenChatHidden = store.readBool(kAlerts, u"PlaySoundWhenChatHidden"_s, true);
    const QString welcome = storedWelcome(&store);
    // A stored "Hello" goes into slot 0, while an empty value leaves there whatever the record
    // held.
    if (!welcome.isEmpty())
        prefs.StdMsgText[0] = welcome;
}

bool WriteLocalIMPrefs(SettingsStore &store, const IMPrefRec &prefs)
{
    store.writeBool(kStartup, u"StartIMWithTOL"_s, prefs.StartIMWithTOL);
    store.writeInteger(kStartup, u"StartStatus"_s, prefs.StartStatus);
    store.writeString(kAlerts, u"InviteSoundPath"_s, prefs.InviteSoundPath);
    store.writeInteger(kAlerts, u"InviteSoundRepeat"_s, prefs.InviteSoundRepeat);
    store.writeString(kAlerts, u"NewMsgSoundPath"_s, prefs.NewMsgSoundPath);
    store.writeBool(kAlerts, u"PlaySoundWhenInvited"_s, prefs.PlaySoundWhenInvited);
    store.writeBool(kAlerts, u"PlaySoundWhenChatVisible"_s, prefs.PlaySoundWhenChatVisible);
    store.writeBool(kAlerts, u"PlaySoundWhenChatHidden"_s, prefs.PlaySoundWhenChatHidden);
    // The welcome message lives on the server; the older local copy is emptied so it stops
    // overriding it.
    store.writeString(kChatSessions, u"JoinConfText"_s, {});
    // The single writes are not checked; sync() alone decides whether the save counts as
    // successful.
    return store.sync();
}

int LoadIMPrefs(IMSession &session)
{
    // A reference into the session, so the local part is already in place when a later step
    // returns 0.
    IMPrefRec &prefs = session.prefs;
    if (session.store)
        ReadLocalIMPrefs(*session.store, session.programFolder, prefs);
    // Kept to know, once the server answers, whether slot 0 already holds a local welcome text.
    const QString localWelcome = storedWelcome(session.store);

    if (!session.cm.EnsureConnected())
        return 0;
    const ServerCall<im::StartInfo> reply = calls::imStartInfo(session.cm);
    // Leaves before the first assignment, so a failed request does not blank the nickname or the
    // messages.
    if (!reply.answered())
        return 0;
    prefs.MyNickname = Win1252Codec::toUnicode(reply.value.nickname);
    for (int i = 0; i < 10; ++i) {
        prefs.StdMsgTitle[i] = Win1252Codec::toUnicode(reply.value.messages.titles[i]);
        // With a local "Hello", slot 0 keeps it and slots 1 to 9 take the server's texts; without
        // one, all ten do. The titles come from the server in both cases.
        if (i > 0 || localWelcome.isEmpty())
            prefs.StdMsgText[i] = Win1252Codec::toUnicode(reply.value.messages.texts[i]);
    }
    return 1;
}

IMPrefsSaved SaveIMPrefs(IMSession &session, const IMPrefRec &prefs)
{
    // Stops before session.prefs is touched, so a failed write leaves the running session with its
    // old settings.
    if (!session.store || !WriteLocalIMPrefs(*session.store, prefs))
        return IMPrefsSaved::NotStored;
    // Reading back refreshes the local fields only. The welcome text was just stored empty, so
    // slot 0 stays as it was, and the nickname and messages in session.prefs keep their values
    // until LoadIMPrefs runs.
    ReadLocalIMPrefs(*session.store, session.programFolder, session.prefs);
    if (!session.cm.EnsureConnected())
        return IMPrefsSaved::NotConnected;
    // Sends the caller's record, not session.prefs, which still holds the earlier nickname and
    // messages.
    const ServerCall<bool> reply = calls::imSavePrefs(session.cm, serverPart(prefs));
    if (reply.answered())
        return IMPrefsSaved::Saved;
    // Failed is what remains when the request was neither answered nor refused; the local part is
    // stored by then in each of these outcomes.
    return reply.refused() ? IMPrefsSaved::Refused : IMPrefsSaved::Failed;
}
