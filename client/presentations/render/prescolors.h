// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QColor>
#include <QtGlobal>

// A presentation's colours as its file keeps them: 0x00BBGGRR, or a system colour's code
// (0xFF000000 and the system colour's index), which shows as that colour's usual value.
inline constexpr qint32 kPresBlack = 0x000000;
inline constexpr qint32 kPresWhite = 0xFFFFFF;
inline constexpr qint32 kPresBlue = 0xFF0000;
inline constexpr qint32 kPresNavy = 0x800000;
inline constexpr qint32 kPresSilver = 0xC0C0C0;

QColor PresColorToQColor(qint32 value);
qint32 PresColorValue(const QColor &color);
