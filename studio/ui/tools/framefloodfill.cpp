// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/framefloodfill.h"

#include "studio/ui/tools/frameselectcolor.h"
#include "studio/ui/tools/framethreshold.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace studio {

// Builds the flood fill panel and turns its button clicks into callbacks; no filling happens here.
// The Fill button calls OnPick, while Accept and Cancel call their own callback and then disable
// themselves as a pair. The panel passes itself as sender, so a handler can read the colour and
// threshold from it.
TfrFloodFill::TfrFloodFill(QWidget *parent)
    : TfrToolWin(parent)
{
    SetTitle(QStringLiteral("Flood Fill"));
    frFloodFillColor = new TfrSelectColor(this);
    frFloodFillColor->SetTitle(QStringLiteral("Floodfill Color"));
    Body()->addWidget(frFloodFillColor);
    frThreshold = new TfrThreshold(this);
    Body()->addWidget(frThreshold);

    auto *actions = new QGroupBox(QStringLiteral("Fill Actions"), this);
    auto *row = new QHBoxLayout(actions);
    btnPick = new QToolButton(actions);
    btnPick->setIcon(QIcon::fromTheme(QStringLiteral("color-fill")));
    btnPick->setText(QStringLiteral("Fill"));
    btnPick->setToolTip(QStringLiteral("Click and then select a fill area on the image"));
    row->addWidget(btnPick);
    btnAccept = new QPushButton(QStringLiteral("Accept"), actions);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), actions);
    row->addWidget(btnAccept);
    row->addWidget(btnCancel);
    lbXPos = new QLabel(QStringLiteral("X-Pos:"), actions);
    lbYPos = new QLabel(QStringLiteral("Y-Pos:"), actions);
    btnPickHidden = new QPushButton(QStringLiteral("Pick..."), actions);
    btnPreview = new QPushButton(QStringLiteral("Preview"), actions);
    // These are created as well as hidden, so their public pointers are valid for code that uses
    // them.
    for (QWidget *hidden :
         { static_cast<QWidget *>(lbXPos), static_cast<QWidget *>(lbYPos),
           static_cast<QWidget *>(btnPickHidden), static_cast<QWidget *>(btnPreview) })
        hidden->hide();
    Body()->addWidget(actions);
    // There is no fill to keep or undo yet.
    SetActionsEnabled(false);

    // The lambdas go through methods that test the callback at the time of the click, so callbacks
    // may be set or replaced after construction.
    QObject::connect(btnPick, &QToolButton::clicked, this, [this] { btnPickClick(); });
    QObject::connect(btnAccept, &QPushButton::clicked, this, [this] { btnAcceptClick(); });
    QObject::connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// Accept and Cancel belong to the same pending fill, so they are switched together.
void TfrFloodFill::SetActionsEnabled(bool enabled)
{
    btnAccept->setEnabled(enabled);
    btnCancel->setEnabled(enabled);
}

void TfrFloodFill::btnPickClick()
{
    if (OnPick)
        OnPick(this);
}

void TfrFloodFill::btnAcceptClick()
{
    if (OnAccept)
        OnAccept(this);
    // Runs after the callback, so the buttons end up disabled whatever the callback did to them,
    // and also when no callback is set. An exception from the callback would skip it.
    SetActionsEnabled(false);
}

void TfrFloodFill::btnCancelClick()
{
    if (OnCancel)
        OnCancel(this);
    // As with Accept, the finished fill can't be cancelled a second time.
    SetActionsEnabled(false);
}

} // namespace studio
