// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QListWidget>
#include <QString>

// The parties of a conference: each entry shows a party's display name in the party's colour
// (a Windows colour, 0x00BBGGRR) and knows its login id, so parties with equal names stay
// apart.
class IMPartyList : public QListWidget
{
    Q_OBJECT
public:
    explicit IMPartyList(QWidget *parent = nullptr);

    void addParty(const QByteArray &loginId, const QString &displayName, int colour);
    // Removes the first entry of the login id (letter case ignored): the row it had, -1 when
    // there is none.
    int removeParty(const QByteArray &loginId);

    QByteArray loginAt(int row) const;
    int colourAt(int row) const;
    QString textAt(int row) const;
};
