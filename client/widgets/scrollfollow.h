// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QAbstractScrollArea;

// Makes the view follow what is added at its end while it shows its end, and keep the
// reader's place while scrolled back: a transcript read back is not pulled to its newest line.
// Scrolling back to the end follows again. The view must keep its vertical scroll bar.
void FollowScrollEnd(QAbstractScrollArea *view);
