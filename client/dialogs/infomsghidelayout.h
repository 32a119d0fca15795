// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the controls of the hideable notice window (TfrmInfoMsgHide) go. The window is laid
// out from a fixed design and then fitted to its text: a tall text pushes the buttons and the
// check box down, a short one narrows the window and keeps the buttons centred under it. All
// coordinates are in the window's client area.
struct InfoMsgHideLayout
{
    QSize clientSize;
    QRect image;
    QRect msg;
    QRect okBtn;
    QRect yesBtn;
    QRect noBtn;
    QPoint dontShowAgainBox; // top-left; the check box takes the size of its own text
    bool okVisible = true;
    bool yesNoVisible = false;

    // msgSize is the message label's size once its text is word-wrapped at 400 pixels: the
    // width of its longest line and the height of all lines.
    static InfoMsgHideLayout compute(QSize msgSize, bool yesNo);
};
