// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QStatusBar>

class QLabel;

// The main window's status bar: five panels, left to right the transfer progress, the
// connection's icon, the messenger's icon, the logged-in user and the online time. Command
// hints show in the transfer panel while the pointer rests on a command.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    enum Panel { TransferPanel, ConnectionPanel, MessengerPanel, UserPanel, OnlineTimePanel };

    explicit MainStatusBar(QWidget *parent = nullptr);

    // "Receiving 25% of 2000 bytes" while done < total ('R' receiving, anything else
    // sending); empty once the transfer is done.
    static QString transferProgressText(char direction, qint64 done, qint64 total);
    // "Zidede: 01h:02m" of the time logged in, or "Offline".
    static QString onlineTimeText(bool loggedIn, qint64 secondsLoggedIn);

    // The transfer panel, repainted at once (a transfer blocks the event loop).
    void ShowTransferProgress(char direction, qint64 done, qint64 total);
    // A command's hint in place of the transfer text; empty: the transfer text again.
    void showHint(const QString &hint);
    void setLoginId(const QString &loginId);
    // Writes the online time only when its text changed (letter case aside); true when
    // it was written.
    bool showOnlineTime(bool loggedIn, qint64 secondsLoggedIn);
    // The two icons: connected and logged in or not, and the user's messenger availability.
    void showConnectionState(bool loggedIn, int imStatus);

    QString panelText(Panel panel) const;
    // The tool image the icon panels show now (18 or 19, 40 or 41).
    int panelImage(Panel panel) const;

private:
    void setPanelImage(Panel panel, int imageIndex);

    QLabel *m_panels[5];
    int m_images[5] = { -1, -1, -1, -1, -1 };
    QString m_lastOnlineText;
    QString m_transferText;
    QString m_hint;
};
