// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/formstyle.h"

#include <QLabel>
#include <QLineEdit>

// Gives existing widgets a shared look; palette, font and size policy are each copied, changed in
// one respect and set back, so their other settings stay.
void StyleBadNotice(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
}

void StylePasswordEdit(QLineEdit *edit, int maxLength)
{
    edit->setMaxLength(maxLength);
    edit->setEchoMode(QLineEdit::Password);
    // 42 is the character code of '*'.
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}
