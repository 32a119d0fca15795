// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/infomsghidelayout.h"

#include <algorithm>

namespace {

// The design the layout starts from.
constexpr QSize DesignClient(489, 137);
constexpr QRect DesignImage(8, 16, 49, 41);
constexpr QPoint MsgPos(64, 24);
constexpr int MsgWrapWidth = 400;
constexpr int MsgDesignHeight = 32;
constexpr int ButtonTop = 80;
constexpr QSize ButtonSize(89, 25);
constexpr int OkLeft = 200;
constexpr int YesLeft = 148;
constexpr int NoLeft = 252;
constexpr QPoint DontShowAgainPos(16, 108);
constexpr int RightMargin = 50;

// A very short text would narrow the window until the Yes and No buttons (centred, so moved
// left by half the width saved) and the check box fall outside it; never go below the width
// that keeps the button pair inside with the image's margin on either side.
constexpr int MinClientWidth = 2 * DesignImage.left() + (NoLeft + ButtonSize.width() - YesLeft);

} // namespace

InfoMsgHideLayout InfoMsgHideLayout::compute(QSize msgSize, bool yesNo)
{
    // A word longer than a line cannot wrap; it is cut at the line's end rather than
    // widening the window.
    const int msgWidth = std::clamp(msgSize.width(), 0, MsgWrapWidth);
    const int msgHeight = std::max(msgSize.height(), 0);

    InfoMsgHideLayout layout;
    layout.clientSize = DesignClient;
    layout.image = DesignImage;
    layout.msg = QRect(MsgPos, QSize(msgWidth, msgHeight));
    layout.okBtn = QRect(QPoint(OkLeft, ButtonTop), ButtonSize);
    layout.yesBtn = QRect(QPoint(YesLeft, ButtonTop), ButtonSize);
    layout.noBtn = QRect(QPoint(NoLeft, ButtonTop), ButtonSize);
    layout.dontShowAgainBox = DontShowAgainPos;

    if (msgHeight > MsgDesignHeight) {
        const int extra = msgHeight - MsgDesignHeight;
        for (QRect *button : { &layout.okBtn, &layout.yesBtn, &layout.noBtn })
            button->translate(0, extra);
        layout.dontShowAgainBox.ry() += extra;
        layout.clientSize.rheight() += extra;
    }

    if (msgWidth < MsgWrapWidth) {
        const int newWidth = std::max(MsgPos.x() + msgWidth + RightMargin, MinClientWidth);
        // Integer division halves an odd difference toward zero, also when the window grows.
        const int shift = (layout.clientSize.width() - newWidth) / 2;
        for (QRect *button : { &layout.okBtn, &layout.yesBtn, &layout.noBtn })
            button->translate(-shift, 0);
        layout.clientSize.setWidth(newWidth);
    }

    layout.okVisible = !yesNo;
    layout.yesNoVisible = yesNo;
    return layout;
}
