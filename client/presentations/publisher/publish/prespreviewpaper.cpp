// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/prespreviewpaper.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

// Gives the preview's page size in inches by asking a printer for its portrait letter sheet,
// margins included, and swapping the sides for landscape.
QSizeF PreviewPaperSize(bool landscape, const QPrinterInfo &printer)
{
    QSizeF paper(8.5, 11);
    if (!printer.isNull()) {
        QPrinter device(printer, QPrinter::HighResolution);
        device.setPageSize(QPageSize(QPageSize::Letter));
        // Fixed to portrait so that transposed() below turns the sheet once, 8.5 x 11 into 11 x
        // 8.5, whatever orientation the printer defaults to.
        device.setPageOrientation(QPageLayout::Portrait);
        paper = device.pageLayout().fullRect(QPageLayout::Inch).size();
    }
    return landscape ? paper.transposed() : paper;
}
