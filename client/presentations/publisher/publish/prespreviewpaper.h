// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QSizeF>

class QPrinterInfo;

// The page the preview lays out on, in inches with the orientation applied: the printer's
// letter page, or a plain letter page when there is no printer (a null info) — the preview
// needs none.
QSizeF PreviewPaperSize(bool landscape, const QPrinterInfo &printer);
