// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

// The reversible scramble of the password placed in the login request; the directory server
// (and our stand-in) undoes it with the same call. Self-inverse: ScrambleText(ScrambleText(t))
// gives back t (cut to 199 bytes). Each byte depends on its value and its position, and no
// byte ever becomes zero.
QByteArray ScrambleText(const QByteArray &text);
