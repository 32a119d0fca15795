// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"

#include <QFont>

#include <optional>

class QWidget;

// The document's fonts as Qt fonts and back. A presentation's fonts are 5 to 14 points.
inline constexpr int kPresFontMinSize = 5;
inline constexpr int kPresFontMaxSize = 14;

QFont PresFontToQFont(const PresFontRecord &font);
// The Qt font's family, size (kept within 5 to 14 points) and style, with the colour and pitch
// of base.
PresFontRecord PresFontFromQFont(const QFont &font, const PresFontRecord &base);

// Qt's font dialog on scalable fonts, starting with initial; nullopt when cancelled.
std::optional<QFont> ChoosePresFont(const QFont &initial, QWidget *owner);
// The font chosen as the document keeps it (PresFontFromQFont); nothing, after a box that
// says so, when its family's name holds a character the presentation file cannot carry
// (Windows-1252): kept as '?'s, the name would name no font. The font then stays as it was.
std::optional<PresFontRecord> TakeChosenPresFont(const QFont &chosen, const PresFontRecord &base,
                                                 QWidget *owner);
