// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>

// The list positions first to last, both included (none when last < first):
//
//   peer.expectRequest(Command::ProductListPage, request(PositionRange(1, 30), kCells));
inline QList<int> PositionRange(int first, int last)
{
    QList<int> positions;
    for (int q = first; q <= last; ++q)
        positions << q;
    return positions;
}
