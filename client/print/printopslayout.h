// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QRect>
#include <QSize>

// Where the list report dialog (TfrmPrintOps) puts what is left when the report type and the
// field options are hidden: the selection group centred 60 pixels from the top of a window
// 80 pixels wider than it, "&Cancel" 32 pixels from the right edge and "&OK" 16 pixels left
// of it, both under the group; never so narrow that "&OK" leaves the window. All coordinates
// are in the window's client area.
struct PrintOpsLayout
{
    QSize clientSize;
    QRect selectionGroup;
    QRect okBtn;
    QRect cancelBtn;

    static PrintOpsLayout compute(QSize selectionGroup, QSize button);
};
