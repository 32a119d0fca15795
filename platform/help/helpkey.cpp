// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/help/helpkey.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcut>

// Ties the platform's help key in a window to a click on its Help button.
void AddHelpKey(QWidget *window, QAbstractButton *helpButton)
{
    auto *key = new QShortcut(QKeySequence::HelpContents, window);
    // Goes null should the button be deleted before the window.
    QPointer<QAbstractButton> button = helpButton;
    QObject::connect(key, &QShortcut::activated, window, [button] {
        if (button && button->isEnabled())
            button->click();
    });
}
