// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/im/imprefs.h"
#include "client/im/sharedsearchgate.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class IMSoundPlayer;
class SettingsStore;
class TCM;
class TfrmIMChat;
class TfrmIMMgr;
class QWidget;

// One person of the contact list as the manager loaded or added it: a removed person's line
// stays, emptied, so the indexes the tree's nodes hold stay valid.
struct IMContactLine
{
    int personId = 0;
    QByteArray loginId;
    QByteArray nickname;
    bool removed = false;
};

// One user's messenger: the connection it talks over, who is logged in on it, the preferences,
// the manager window and the ten conference-window slots. Every messaging window takes the
// session it belongs to, so one process can hold two users, each with a manager.
class IMSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int ChatSlots = 10;

    explicit IMSession(TCM &cm, QObject *parent = nullptr);
    // Closes the session's windows.
    ~IMSession() override;

    TCM &cm;
    // The own login id (compared without regard to letter case) and company id.
    QByteArray loginId;
    int companyId = 0;
    // The own availability: 1 available, 0 not available. statusChanged is told of a change
    // the status menu makes (the program keeps IMStatus and repaints its status bar).
    int status = 1;
    std::function<void(int status)> statusChanged;

    IMPrefRec prefs;
    // The settings store "TAVOim" (not owned; the program's, or a test's file).
    SettingsStore *store = nullptr;
    // Where the default sounds lie.
    QString programFolder;
    // Plays the alert sounds (not owned).
    IMSoundPlayer *sounds = nullptr;

    // The active tab's search criteria line (empty when it has none).
    std::function<QByteArray()> activeCriteriaLine;
    // Opens a product search tab with a criteria line.
    std::function<void(const QByteArray &criteriaLine)> openSearchTab;
    // How many of the searches others share are opened as tabs.
    SharedSearchGate sharedSearches;
    // The note-to-supplier dialog, not-on-chat, for a supplier no call reached.
    std::function<void(int supplierNumber)> sendSupplierNote;
    // The main window's frame, beside which the manager opens (empty: the screen's corner).
    std::function<QRect()> mainWindowFrame;
    // An input box: the text confirmed, nothing when cancelled (empty: QInputDialog).
    std::function<std::optional<QString>(QWidget *owner, const QString &caption,
                                         const QString &prompt, const QString &text)>
        inputText;

    // The contact lines the manager keeps (see IMContactLine).
    QList<IMContactLine> contactLines;
    // The nickname of the first line with this login id (letter case ignored), else the login
    // id itself.
    QByteArray LookupNickname(const QByteArray &loginId) const;
    // The name a window shows for a party: its nickname, else name, else the login id.
    QString DisplayName(const QByteArray &loginId, const QByteArray &name) const;
    // Login ids compare without regard to letter case, as the server compares them.
    static bool SameLogin(QByteArrayView a, QByteArrayView b);
    bool IsOwnLogin(QByteArrayView login) const { return SameLogin(login, loginId); }

    // The manager window while it is open.
    QPointer<TfrmIMMgr> manager;
    // The conference windows by slot; an empty entry is a free slot.
    std::array<QPointer<TfrmIMChat>, ChatSlots> chats;

    // Opens the manager beside the main window when it is not open; true.
    bool ShowIMManager();
    // Connects first (0 when that fails), shows (or restores and focuses) the manager and
    // places a call to target through it (an empty target only shows it).
    int StartIMCall(const QString &target, bool showMessages);
    // Calls the supplier; when no call could be placed, the note dialog. True.
    bool TalkToSupplier(int supplierNumber);
    // An "IMM:" push: shows the manager and routes the message.
    void HandlePush(const QByteArray &body);
    // The manager's close query: true when no conference window is open or the user agreed to
    // close them all.
    bool CloseAllChats();
    // Its two parts, for the program's exit: the question alone, and the closing.
    bool AskToCloseChats();
    void CloseChats();
};
