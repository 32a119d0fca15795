// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/decimalvalidator.h"

#include "client/base/messageboxes.h"

#include <QLineEdit>

DecimalValidator::DecimalValidator(QObject *parent, Sign sign)
    : QValidator(parent)
    , m_sign(sign)
{ }

QValidator::State DecimalValidator::validate(QString &input, int &) const
{
    return judge(input, m_sign);
}

QValidator::State DecimalValidator::judge(QStringView text, Sign sign)
{
    qsizetype i = 0;
    if (sign == Sign::LeadingMinus && text.startsWith(u'-'))
        ++i;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return Invalid;
    }
    return digit ? Acceptable : Intermediate;
}

void KeepDecimal(QLineEdit *edit, DecimalValidator::Sign sign)
{
    edit->setValidator(new DecimalValidator(edit, sign));
}

bool IsSavableDecimal(QStringView text, DecimalValidator::Sign sign)
{
    return text.isEmpty() || DecimalValidator::judge(text, sign) == QValidator::Acceptable;
}

bool CheckSavableDecimal(QLineEdit *edit, const QString &caption, const QString &what,
                         QWidget *owner, DecimalValidator::Sign sign)
{
    if (IsSavableDecimal(edit->text(), sign))
        return true;
    ShowInfoBox(caption,
                QStringLiteral("%1 \"%2\" is not a number.  Please correct it or clear it.")
                    .arg(what, edit->text()),
                owner);
    edit->setFocus();
    return false;
}
