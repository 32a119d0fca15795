// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/adjustdialogparts.h"

#include "client/widgets/typinglimit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Holds the pieces that adjustment dialogs share. The two builders return widgets owned by the
// given parent, and ShowAdjustMode then sets which explanation shows and which check boxes can be
// used. It disables boxes but never enables one again, so it expects boxes that are still enabled.
constexpr int NumberMaxLength = 6;
constexpr int NumberWidth = 60;
constexpr int TextWidth = 420;

} // namespace

QLineEdit *NewAdjustNumberField(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFixedWidth(NumberWidth);
    field->setEnabled(false);
    LimitTyping(field, NumberMaxLength);
    return field;
}

QLabel *NewAdjustExplanation(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(TextWidth);
    return label;
}

void ShowAdjustMode(bool itemMode, bool allowOtherItems, QLabel *general, QLabel *specificItem,
                    QCheckBox *applyToNew, QCheckBox *applyToOthers)
{
    // The labels never show together. With itemMode and allowOtherItems both false, both are
    // hidden.
    general->setHidden(itemMode || !allowOtherItems);
    specificItem->setHidden(!itemMode);
    if (!itemMode) {
        // Checked as well as disabled, so a dialog reading the box still sees the choice.
        applyToNew->setChecked(true);
        applyToNew->setEnabled(false);
    }
    if (!allowOtherItems)
        applyToOthers->setEnabled(false);
}

bool IsEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
