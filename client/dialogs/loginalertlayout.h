// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QRect>
#include <QSize>

// Where the controls of the login alert (TfrmLoginAlert) go. The window is laid out from a
// fixed design and fitted to its text: a tall text pushes the buttons down and grows the
// window, a short one narrows the window and keeps the buttons at its right edge. All
// coordinates are in the window's client area.
struct LoginAlertLayout
{
    QSize clientSize;
    QRect image;
    QRect msg;
    QRect okBtn;
    QRect moreInfoBtn;

    // msgSize is the message label's size once its text is word-wrapped at 400 pixels: the
    // width of its longest line and the height of all lines.
    static LoginAlertLayout compute(QSize msgSize);
};
