// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QChar>
#include <QList>
#include <QString>

class QWidget;

// The mnemonics of a window: Alt and the letter after a single '&' reach a button, a check or
// radio box, a label's buddy, a group box, a tab or a menu of the bar. Two of them on one
// letter make the key ambiguous, and Qt then only moves the focus between them, so a window
// keeps its letters unique.

// The upper-case letter a caption marks, or a null character ("&&" is a plain '&').
QChar MnemonicLetter(const QString &caption);

struct Mnemonic
{
    QChar letter;
    // The control that owns it (for a tab or a menu of the bar, the bar).
    QWidget *owner = nullptr;
    QString caption;
};

// The mnemonics of root and its descendants. shownOnly keeps those Qt would act on while root
// shows: of controls shown in root and enabled (and of tabs and menus that are).
QList<Mnemonic> WindowMnemonics(const QWidget *root, bool shownOnly);
