// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/tools/frametoolwin.h"

#include <functional>

class QPushButton;

namespace studio {

class TfrSelectColor;
class TfrThreshold;

// The replace-colour tool: which colour becomes which; the main window previews, keeps or
// undoes the replacement on the events.
class TfrReplaceColor : public TfrToolWin
{
public:
    using Event = std::function<void(TfrReplaceColor *sender)>;

    explicit TfrReplaceColor(QWidget *parent = nullptr);

    void btnPreviewClick();
    void btnAcceptClick();
    void btnCancelClick();

    Event OnPreview;
    Event OnAccept;
    Event OnCancel;

    TfrSelectColor *frSourceColor = nullptr;
    TfrSelectColor *frTargetColor = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnAccept = nullptr;
    QPushButton *btnCancel = nullptr;
    TfrThreshold *frThreshold = nullptr;

private:
    void SetActionsEnabled(bool enabled);
};

} // namespace studio
