// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

#include <functional>

// Alt and a letter reach a control or a menu, never the text of a field: Qt gives a field a
// key that no mnemonic took, and a field types a character pressed with Alt as if it were
// pressed alone. Installed on the application, the guard drops such keys in every window, and
// tells its owner when Alt is pressed, alone or with a key about to be matched against the
// mnemonics, so the owner can settle who has which letter first.
class AltKeyGuard : public QObject
{
public:
    // beforeMnemonic, when given, runs as Alt is pressed in watched, before Qt looks up the
    // mnemonic of the key pressed with it.
    AltKeyGuard(QWidget *watched, std::function<void()> beforeMnemonic);
    ~AltKeyGuard() override;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    QWidget *m_watched;
    std::function<void()> m_beforeMnemonic;
};
