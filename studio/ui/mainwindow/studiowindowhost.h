// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace studio {

class TfrToolWin;

// What the studio window's collaborators (the pixel tools, the shape commands) may ask of the
// window: they never see the window itself.
class StudioWindowHost
{
public:
    // The Help Center's text.
    virtual void SetHelpText(const QString &text) = 0;
    // The tool window shown on the left; nullptr: none. The tool that was in use is left first.
    virtual void ShowToolWindow(TfrToolWin *window) = 0;
    // The photo's pixels have changed: the project is modified and the view repainted.
    virtual void PixelsChanged() = 0;
    // Runs action inside the error display; false when it raised.
    virtual bool RunGuarded(const std::function<void()> &action) = 0;
    // A box with one OK button, captioned with the program's title.
    virtual void ShowMessage(const QString &text) = 0;
    // The window the collaborators' dialogs and questions belong to.
    virtual QWidget *DialogOwner() = 0;

protected:
    ~StudioWindowHost() = default;
};

} // namespace studio
