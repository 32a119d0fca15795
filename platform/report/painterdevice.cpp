// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/painterdevice.h"

#include "platform/report/reportitempainter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace report {

// Paints report pages on a paged device that the caller owns, through one painter that stays open
// from the first page to finish. beginPage sets the layout before it starts the painter or asks
// for a new page, so the size applies to the page about to begin; endPage only flushes the items.
// WritePdf runs this over a QPdfWriter on a temporary file and commits it only when the replay was
// not stopped and finish reported success.
PainterDevice::PainterDevice(QPagedPaintDevice &target)
    : m_target(target)
{ }

PainterDevice::~PainterDevice()
{
    // The target must still exist here. After an earlier finish the painter is inactive, so this
    // call does nothing more.
    finish();
}

void PainterDevice::beginPage(double width, double height)
{
    // Items still held for the previous page must be painted before newPage moves the painter on.
    endPage();
    const bool landscape = width > height;
    // The size is given upright, shorter side first, and the orientation turns it: 11 by 8.5
    // becomes 8.5 by 11 in landscape. A square page counts as portrait.
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Inch);
    const QPageLayout::Orientation orientation
        = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The page's own corner is the origin: a printer must not shift it by its margins.
    if (auto *printer = dynamic_cast<QPrinter *>(&m_target))
        printer->setFullPage(true);
    // When the device refuses the layout as a whole, size and orientation are set one by one.
    if (!m_target.setPageLayout(QPageLayout(size, orientation, QMarginsF()))) {
        m_target.setPageSize(size);
        m_target.setPageOrientation(orientation);
    }
    // The painter's start already provides the first page, so newPage is called from the second
    // on. If the start fails, m_failed stays set and later pages paint nothing, though they are
    // still counted.
    if (m_pages++ == 0) {
        if (!m_painter.begin(&m_target)) {
            m_failed = true;
            return;
        }
        m_items = std::make_unique<ReportItemPainter>(m_painter, m_target.logicalDpiX(),
                                                      m_target.logicalDpiY());
        // Set after begin, which resets the painter's state.
        m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                 | QPainter::SmoothPixmapTransform);
    } else if (m_painter.isActive()) {
        m_target.newPage();
    }
}

void PainterDevice::addItem(const ReportItem &item)
{
    if (m_items && m_painter.isActive())
        m_items->paint(item);
}

void PainterDevice::endPage()
{
    if (m_items && m_painter.isActive())
        m_items->flush();
}

bool PainterDevice::finish()
{
    endPage();
    // Without any page the painter never started, and finish still returns true.
    if (m_painter.isActive() && !m_painter.end())
        m_failed = true;
    return !m_failed;
}

namespace {

QString pdfText(const char *text)
{
    return QCoreApplication::translate("report::WritePdf", text);
}

// Escaping keeps a title such as "A & B" from breaking the XML: it becomes "A &amp; B".
QByteArray xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// The document information's author lives in the metadata stream; the writer's own
// dictionary carries only title and creator.
QByteArray metadata(const QString &title)
{
    return QByteArray("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                      "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                      "<rdf:Description rdf:about=''"
                      " xmlns:dc='http://purl.org/dc/elements/1.1/'"
                      " xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                      "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>")
        + xmlEscaped(title)
        + QByteArray("</rdf:li></rdf:Alt></dc:title>\n"
                     "<dc:creator><rdf:Seq><rdf:li>TAVO</rdf:li></rdf:Seq></dc:creator>\n"
                     "<xmp:CreatorTool>TAVO</xmp:CreatorTool>\n"
                     "</rdf:Description>\n"
                     "</rdf:RDF>\n"
                     "</x:xmpmeta>\n"
                     "<?xpacket end='w'?>");
}

} // namespace

bool WritePdf(const ReportDocument &document, const QString &fileName, const QList<int> &pages,
              QString *error, const PagesDone &pagesDone)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const int count = int(document.pages.size());
    // A selection with no page inside the document, such as 7 of 3 pages, ends here before a file
    // is opened. Numbers out of range are tolerated as long as one fits.
    bool any = pages.isEmpty() ? count > 0 : false;
    for (int page : pages)
        any = any || (page >= 1 && page <= count);
    if (!any)
        return fail(pdfText("The report has no pages to write."));

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    bool painted = false;
    bool stopped = false;
    {
        // The block ends the device first and then the writer, both before the commit, so the PDF
        // is complete while the file is still open.
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("TAVO"));
        writer.setDocumentXmpMetadata(metadata(document.title));
        // Only a starting layout; beginPage sets each page's own.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        PainterDevice device(writer);
        stopped = !ReplayDocument(document, device, pages, pagesDone);
        // Called here for its result, which the destructor would discard.
        painted = device.finish();
    }
    if (stopped) {
        // Cancelling drops the temporary file, so a file already under that name stays as it was.
        file.cancelWriting();
        return fail(pdfText("The PDF file was not written: the writing was stopped."));
    }
    if (!painted) {
        file.cancelWriting();
        return fail(pdfText("The PDF file could not be written."));
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace report
