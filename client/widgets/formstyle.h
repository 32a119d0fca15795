// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QLabel;
class QLineEdit;

// Looks that several of the client's small dialogs share.

// A notice such as "Incorrect Password": red bold letters, and its room kept while it is
// hidden, so the window does not jump when it comes and goes.
void StyleBadNotice(QLabel *label);

// A password edit that shows stars, whatever the style's own echo character (the dialogs'
// texts promise stars).
void StylePasswordEdit(QLineEdit *edit, int maxLength);
