// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/imagedevice.h"

#include "platform/report/reportitempainter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace report {

// Paints report pages into images held in memory and saves them as numbered JPEG files. The page
// image, its painter and the item painter are set up together in beginPage and taken down together
// in endPage, which adds the finished image to the list. WriteJpegPages replays the whole document
// into the device before it opens a file, so every selected page is in memory at once. A dpi of
// zero or less becomes 96.
ImageDevice::ImageDevice(int dpi)
    : m_dpi(dpi > 0 ? dpi : 96)
{ }

ImageDevice::~ImageDevice()
{
    endPage();
}

void ImageDevice::beginPage(double width, double height)
{
    // A page still open is finished and kept, because m_page must not be replaced while a painter
    // works on it.
    endPage();
    // Sizes come in inches: 8.5 by 11 at 96 dpi gives 816 by 1056 pixels. The minimum of one pixel
    // avoids a null image, which cannot be painted on.
    const int pixelsWide = std::max(1, qRound(width * m_dpi));
    const int pixelsHigh = std::max(1, qRound(height * m_dpi));
    m_page = QImage(pixelsWide, pixelsHigh, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(m_dpi / 0.0254);
    m_page.setDotsPerMeterX(dotsPerMeter);
    m_page.setDotsPerMeterY(dotsPerMeter);
    m_page.fill(Qt::white);
    m_painter = std::make_unique<QPainter>(&m_page);
    m_painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                              | QPainter::SmoothPixmapTransform);
    m_items = std::make_unique<ReportItemPainter>(*m_painter, m_dpi, m_dpi);
}

void ImageDevice::addItem(const ReportItem &item)
{
    if (m_items)
        m_items->paint(item);
}

void ImageDevice::endPage()
{
    if (!m_painter)
        return;
    // The order matters: the flush still paints, the item painter was built on *m_painter and so
    // goes first, and painting ends before the image is copied to the list.
    m_items->flush();
    m_items.reset();
    m_painter->end();
    m_painter.reset();
    m_images.append(m_page);
    m_page = QImage();
}

bool WriteJpegPages(const ReportDocument &document, const QString &fileName,
                    const QList<int> &pages, QStringList *written, QString *error)
{
    ImageDevice device;
    ReplayDocument(document, device, pages);
    if (device.images().isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("report::WriteJpegPages",
                                                 "The report has no pages to write.");
        return false;
    }
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // The suffix is what follows the last dot, so "a.b.jpg" gives the stem "a.b".
    const QString stem = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size() + 1);
    int number = 0;
    for (const QImage &image : device.images()) {
        ++number;
        QString name = stem + QString::number(number);
        if (!suffix.isEmpty())
            name += u'.' + suffix;
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(90);
        if (!writer.write(image)) {
            file.cancelWriting();
            if (error)
                *error = writer.errorString();
            return false;
        }
        if (!file.commit()) {
            if (error)
                *error = file.errorString();
            return false;
        }
        if (written)
            written->append(name);
    }
    return true;
}

} // namespace report
