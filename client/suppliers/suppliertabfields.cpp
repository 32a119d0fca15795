// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliertabfields.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>

// Both functions make a widget without a parent, name it and hand it to the form layout as a
// captioned row; the returned pointer is for filling it later, not for deleting.
QLabel *AddSupplierTabField(QFormLayout *form, const QString &caption, const char *name)
{
    auto *field = new QLabel;
    field->setObjectName(QLatin1StringView(name));
    // A label left to guess the format would take a value with tags as rich text and hide them.
    field->setTextFormat(Qt::PlainText);
    field->setWordWrap(true);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, field);
    return field;
}

QPlainTextEdit *AddSupplierTabMemo(QFormLayout *form, const QString &caption, const char *name)
{
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(QLatin1StringView(name));
    memo->setReadOnly(true);
    memo->setMaximumHeight(64);
    form->addRow(caption, memo);
    return memo;
}
