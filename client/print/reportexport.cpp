// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/reportexport.h"

#include "client/services/shellhelpers.h"

#include "platform/report/imagedevice.h"
#include "platform/report/pagelist.h"
#include "platform/report/painterdevice.h"
#include "platform/report/rtfreportwriter.h"
#include "platform/report/textreportwriter.h"
#include "platform/report/xlsreportwriter.h"

#include <QFile>

namespace {


} // namespace

// A filter's position here plus one is its index, so this order has to match the extensions table
// in ExportFilterExtension(). A new format also needs its place in that function's range check, in
// IsExportFormat() and in WriteReportFormat().
QStringList ExportFilters()
{
    return { QStringLiteral("PDF Document (*.pdf)"), QStringLiteral("Word Document (*.doc)"),
             QStringLiteral("JPEG Image (*.jpg)"), QStringLiteral("Excel Files (*.xls)"),
             QStringLiteral("Text Files (*.txt)") };
}

QString ExportFilterExtension(int filterIndex)
{
    static const char *const extensions[] = { ".pdf", ".doc", ".jpg", ".xls", ".txt" };
    // Filter indexes count from 1 and the table from 0. An index of 0 or 6 becomes 1, which reads
    // entry 0, ".pdf".
    if (filterIndex < 1 || filterIndex > 5)
        filterIndex = 1;
    return QLatin1StringView(extensions[filterIndex - 1]);
}

QString CompleteExportName(const QString &chosen, int filterIndex)
{
    // The length test keeps the index from going below zero. "out.xls" is kept whatever the filter
    // is, while "out.jpeg" has a 'j' in that place and becomes "out.jpeg.jpg" with filter 3.
    if (chosen.size() >= 4 && chosen.at(chosen.size() - 4) == u'.')
        return chosen;
    return chosen + ExportFilterExtension(filterIndex);
}

QString ExportFormatOf(const QString &name)
{
    // Five characters are the least that hold a base name, a dot and three letters: "a.PDF" gives
    // "pdf", while ".pdf" alone gives an empty format.
    if (name.size() < 5)
        return QString();
    return name.right(3).toLower();
}

// The comparison is case-sensitive and relies on the lower case that ExportFormatOf() returns.
bool IsExportFormat(const QString &format)
{
    return format == u"pdf" || format == u"doc" || format == u"jpg" || format == u"xls"
        || format == u"txt";
}

// Turns the page text into a list once and hands it to the writer for the format. Both written and
// error may be null and are tested before use here.
bool WriteReportFormat(const report::ReportDocument &document, const QString &format,
                       const QString &fileName, const QString &pages, QStringList *written,
                       QString *error, const report::PagesDone &pagesDone)
{
    const QList<int> selected = report::ParsePageList(pages, int(document.pages.size()));
    // Collects the files made. written is emptied before the first return, so a caller does not
    // see names from an earlier run when the page selection fails.
    QStringList made;
    if (written)
        written->clear();
    // An empty list means every page to the writers; a selection that names none writes none.
    if (selected.isEmpty() && !pages.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("The report has no page %1.").arg(pages.trimmed());
        return false;
    }
    // Stays false for an unknown format, which runs no writer and just sets the error text.
    bool ok = false;
    if (format == u"jpg") {
        ok = report::WriteJpegPages(document, fileName, selected, &made, error);
        // All pages or none: a half set of pictures is no export.
        if (!ok) {
            for (const QString &file : std::as_const(made))
                QFile::remove(file);
            // The pictures are gone from the disk, so the list handed to the caller must not name
            // them.
            made.clear();
        }
    } else {
        if (format == u"pdf")
            ok = report::WritePdf(document, fileName, selected, error, pagesDone);
        else if (format == u"doc")
            ok = report::RtfReportWriter().write(document, selected, fileName, error);
        else if (format == u"xls")
            ok = report::XlsReportWriter().write(document, selected, fileName, error);
        else if (format == u"txt")
            ok = report::TextReportWriter().write(document, selected, fileName, error);
        else if (error)
            *error = QStringLiteral("The file must end with .pdf, .doc, .jpg, .txt or .xls.");
        // The other formats make a single file, listed once its writer has succeeded.
        if (ok)
            made << fileName;
    }
    if (written)
        *written = made;
    return ok;
}

QString PdfMailNote()
{
    // The same line of 59 underscores opens and closes the note.
    const QString rule(59, u'_');
    return QStringLiteral("\n\n") + rule + QStringLiteral("\r\n\n")
        + QStringLiteral(" Note: You will need Adobe Reader to view the\r\n")
        + QStringLiteral(" attachment.  If you do not have Adobe Reader, you\r\n")
        + QStringLiteral(" may download it for free from\r\n") + u' ' + ReaderDownloadPage()
        + QStringLiteral(".\r\n") + rule + QStringLiteral("\r\n");
}
