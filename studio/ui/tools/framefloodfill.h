// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/tools/frametoolwin.h"

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace studio {

class TfrSelectColor;
class TfrThreshold;

// The flood fill's settings and actions; the main window fills on OnPick and keeps or undoes
// the fill on OnAccept / OnCancel.
class TfrFloodFill : public TfrToolWin
{
public:
    using Event = std::function<void(TfrFloodFill *sender)>;

    explicit TfrFloodFill(QWidget *parent = nullptr);

    void btnPickClick();
    void btnAcceptClick();
    void btnCancelClick();

    Event OnPick;
    Event OnAccept;
    Event OnCancel;

    TfrSelectColor *frFloodFillColor = nullptr;
    TfrThreshold *frThreshold = nullptr;
    QToolButton *btnPick = nullptr;
    QPushButton *btnAccept = nullptr;
    QPushButton *btnCancel = nullptr;
    // Never shown.
    QLabel *lbXPos = nullptr;
    QLabel *lbYPos = nullptr;
    QPushButton *btnPickHidden = nullptr;
    QPushButton *btnPreview = nullptr;

private:
    void SetActionsEnabled(bool enabled);
};

} // namespace studio
