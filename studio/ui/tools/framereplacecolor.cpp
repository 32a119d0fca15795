// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/framereplacecolor.h"

#include "studio/ui/tools/frameselectcolor.h"
#include "studio/ui/tools/framethreshold.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

// Gathers a source colour, a target colour and a threshold, and forwards its three buttons to
// callbacks that receive the panel as sender. The replacement itself is left to those callbacks,
// which can read the choices from the panel's public controls. Accept and Cancel start disabled,
// are enabled by Preview and go back to disabled after either is pressed, so the user has to
// preview before settling the result.
TfrReplaceColor::TfrReplaceColor(QWidget *parent)
    : TfrToolWin(parent)
{
    SetTitle(QStringLiteral("Replace Color"));
    frSourceColor = new TfrSelectColor(this);
    frSourceColor->SetTitle(QStringLiteral("Replace Color..."));
    Body()->addWidget(frSourceColor);
    frTargetColor = new TfrSelectColor(this);
    frTargetColor->SetTitle(QStringLiteral("...With Color"));
    Body()->addWidget(frTargetColor);
    auto *row = new QHBoxLayout;
    btnPreview = new QPushButton(QStringLiteral("Preview"), this);
    btnAccept = new QPushButton(QStringLiteral("Accept"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    row->addWidget(btnPreview);
    row->addWidget(btnAccept);
    row->addWidget(btnCancel);
    Body()->addLayout(row);
    frThreshold = new TfrThreshold(this);
    Body()->addWidget(frThreshold);
    SetActionsEnabled(false);

    QObject::connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    QObject::connect(btnAccept, &QPushButton::clicked, this, [this] { btnAcceptClick(); });
    QObject::connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrReplaceColor::SetActionsEnabled(bool enabled)
{
    btnAccept->setEnabled(enabled);
    btnCancel->setEnabled(enabled);
}

void TfrReplaceColor::btnPreviewClick()
{
    // The callback is optional. It runs before the buttons change, so it still sees their state
    // from before the click.
    if (OnPreview)
        OnPreview(this);
    // Preview itself stays enabled, so it can be repeated with other settings before Accept or
    // Cancel.
    SetActionsEnabled(true);
}

void TfrReplaceColor::btnAcceptClick()
{
    if (OnAccept)
        OnAccept(this);
    SetActionsEnabled(false);
}

void TfrReplaceColor::btnCancelClick()
{
    if (OnCancel)
        OnCancel(this);
    SetActionsEnabled(false);
}

} // namespace studio
