// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/loginalertlayout.h"

#include <algorithm>

namespace {

// The design the layout starts from.
constexpr QSize DesignClient(514, 121);
constexpr QRect DesignImage(8, 16, 49, 41);
constexpr QPoint MsgPos(64, 16);
constexpr int MsgWrapWidth = 400;
// A label this tall or taller pushes the buttons down by the excess over TallestFit.
constexpr int GrowFromHeight = 50;
constexpr int TallestFit = 49;
constexpr int ButtonTop = 80;
constexpr QSize ButtonSize(89, 25);
constexpr int RightMargin = 50;
constexpr int OkRightGap = 20;
constexpr int ButtonGap = 10;

// A very short text would narrow the window until More Info falls off its left edge; never go
// below the width that keeps both buttons inside with the image's margin.
constexpr int MinClientWidth = DesignImage.left() + 2 * ButtonSize.width() + ButtonGap + OkRightGap;

} // namespace

LoginAlertLayout LoginAlertLayout::compute(QSize msgSize)
{
    // A word longer than a line cannot wrap; it is cut at the line's end rather than
    // widening the window.
    const int msgWidth = std::clamp(msgSize.width(), 0, MsgWrapWidth);
    const int msgHeight = std::max(msgSize.height(), 0);

    LoginAlertLayout layout;
    layout.clientSize = DesignClient;
    layout.image = DesignImage;
    layout.msg = QRect(MsgPos, QSize(msgWidth, msgHeight));
    layout.okBtn = QRect(QPoint(DesignClient.width() - ButtonSize.width() - OkRightGap, ButtonTop),
                         ButtonSize);

    if (msgHeight >= GrowFromHeight) {
        const int extra = msgHeight - TallestFit;
        layout.okBtn.translate(0, extra);
        layout.clientSize.rheight() += extra;
    }
    if (msgWidth < MsgWrapWidth) {
        layout.clientSize.setWidth(std::max(MsgPos.x() + msgWidth + RightMargin, MinClientWidth));
        layout.okBtn.moveLeft(layout.clientSize.width() - ButtonSize.width() - OkRightGap);
    }
    layout.moreInfoBtn = layout.okBtn.translated(-(ButtonSize.width() + ButtonGap), 0);
    return layout;
}
