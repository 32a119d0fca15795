// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/printopslayout.h"

namespace {

constexpr int ExtraWidth = 80;
constexpr int GroupTop = 60;
constexpr int CancelRightGap = 32;
constexpr int ButtonGap = 16;
// The buttons keep this distance below the group, and the window's bottom below them.
constexpr int VerticalGap = 16;

} // namespace

PrintOpsLayout PrintOpsLayout::compute(QSize selectionGroup, QSize button)
{
    const QSize group = selectionGroup.expandedTo(QSize(0, 0));
    const QSize btn = button.expandedTo(QSize(0, 0));
    PrintOpsLayout layout;
    // A narrow group would push "&OK" out at the left: never narrower than the two buttons
    // with the right edge's gap on either side.
    const int width
        = qMax(group.width() + ExtraWidth, 2 * CancelRightGap + 2 * btn.width() + ButtonGap);
    layout.selectionGroup = QRect(QPoint((width - group.width()) / 2, GroupTop), group);
    const int buttonTop = GroupTop + group.height() + VerticalGap;
    layout.cancelBtn = QRect(QPoint(width - CancelRightGap - btn.width(), buttonTop), btn);
    layout.okBtn = QRect(QPoint(layout.cancelBtn.left() - ButtonGap - btn.width(), buttonTop), btn);
    layout.clientSize = QSize(width, buttonTop + btn.height() + VerticalGap);
    return layout;
}
