// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmplaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds a page that centres a feature's name above a fixed line of text and takes part in the
// session only as a widget, with no actions bound and no state of its own.
TfrmPlaceholder::TfrmPlaceholder(const QString &feature, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(feature);
    setObjectName(QStringLiteral("frmPlaceholder"));

    auto *title = new QLabel(feature, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    title->setFont(titleFont);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);

    auto *text = new QLabel(notAvailableText(), this);
    text->setObjectName(QStringLiteral("NotAvailableLabel"));
    text->setAlignment(Qt::AlignCenter);

    // Equal stretches above and below keep the two labels in the middle when the height changes.
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch();
}

void TfrmPlaceholder::BindMainActions(MainCommandBinder &) { }

QWidget *TfrmPlaceholder::sessionWidget()
{
    return this;
}

QString TfrmPlaceholder::notAvailableText()
{
    return QStringLiteral("This feature is not available yet.");
}
