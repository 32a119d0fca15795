// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/formfields.h"

#include <QLabel>
#include <QLineEdit>

// Makes the ready-styled labels and fields that a form is put together from. Each New function
// hands back a widget owned by the parent it was given, or by the caller when that is null. The
// title and the value field come back empty for the caller to fill.
QLabel *NewFormTitle(QWidget *parent)
{
    auto *title = new QLabel(parent);
    title->setTextFormat(Qt::PlainText);
    title->setMinimumHeight(30);
    title->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-size: 15px; font-weight: bold; padding-left: 6px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3f7a, stop:1 #8fb0e0); }"));
    return title;
}

QLineEdit *NewValueField(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #d4d8de; padding: 1px 2px; }"));
    return edit;
}

QLabel *NewFieldCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *NewLinkLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    return label;
}

QLabel *NewBadge(const QString &text, const QString &hint, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setToolTip(hint);
    label->setAlignment(Qt::AlignCenter);
    // A minimum only: badges of one letter come out equally large, while a longer text can still
    // widen its own.
    label->setMinimumSize(28, 22);
    return label;
}

void SetNameText(QLabel *label, const QString &name)
{
    label->setTextFormat(Qt::PlainText);
    // With a buddy, "Salt & Pepper" is set as "Salt && Pepper" and shows a single '&'. The buddy
    // is looked at during this call, so it has to be set before the name.
    label->setText(label->buddy() ? QString(name).replace(u'&', QStringLiteral("&&")) : name);
}
