// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/media/mediafiles.h"

#include "dirserver/areas/media/mjpegavi.h"
#include "dirserver/areas/media/wavtone.h"
#include "dirserver/sampledata/picturepainter.h"
#include "dirserver/sampledata/pixelfont.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/sampledata/textpdfwriter.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <iterator>

namespace {

// The seed is unsigned, so the remainder is always a valid index. The picture and the thumbnail
// both take their category from here and so agree; changing the length or order of kCategories
// changes what existing rows draw.
QString categoryOf(quint32 seed)
{
    return QLatin1String(SampleWords::kCategories[seed % std::size(SampleWords::kCategories)]);
}

// What the thumbnail says the resource is.
QString kindOf(const QString &fileType)
{
    const QString type = fileType.toLower();
    if (type == QLatin1String("pdf"))
        return QStringLiteral("PDF");
    // Only the label is shared: file() paints frames for avi, while an mp4 gets the short text.
    if (type == QLatin1String("avi") || type == QLatin1String("mp4"))
        return QStringLiteral("VIDEO");
    if (type == QLatin1String("wav"))
        return QStringLiteral("AUDIO");
    if (type == QLatin1String("jpg") || type == QLatin1String("png"))
        return QStringLiteral("PHOTO");
    return QStringLiteral("FILE");
}

QByteArray video(const MediaRow &item)
{
    constexpr int w = MediaFiles::kVideoWidth;
    constexpr int h = MediaFiles::kVideoHeight;
    // The block's hue lies opposite the background's, so it stands out for any seed: seed 300
    // gives 300 for the background and 480 % 360 = 120 for the block.
    const QColor background = QColor::fromHsv(int(item.seed % 360), 90, 230);
    const QColor block = QColor::fromHsv(int((item.seed + 180) % 360), 200, 160);
    QByteArrayList frames;
    for (int n = 0; n < MediaFiles::kVideoFrames; ++n) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        // A block crossing the picture, so the frames are seen to move.
        const int x = 8 + n * (w - 48) / (MediaFiles::kVideoFrames - 1);
        // With w 160 and 10 frames, x goes from 8 to 8 + 9 * 112 / 9 = 120. The block, 32 wide,
        // then ends at 152 and keeps the same margin of 8 on both sides. The division needs at
        // least two frames.
        painter.fillRect(QRect(x, 16, 32, 32), block);
        PixelFont::draw(painter, QRectF(8, 64, w - 16, 20), item.title, Qt::black);
        PixelFont::draw(painter, QRectF(8, 92, w - 16, 16), QStringLiteral("FRAME %1").arg(n + 1),
                        Qt::darkGray);
        // Painting must be finished before the image is read for encoding.
        painter.end();
        frames.append(PicturePainter::encode(image, "JPG"));
    }
    // Ten frames at five per second play for two seconds.
    return MjpegAvi::make(frames, w, h, MediaFiles::kVideoFramesPerSecond);
}

QByteArray document(const MediaRow &item, const QString &companyName)
{
    TextPdfWriter pdf(item.title);
    pdf.addPage(item.title,
                { companyName, QString(), item.description, QString(),
                  QStringLiteral("Media resource %1").arg(item.mediaId) });
    pdf.addPage(QStringLiteral("Contact"),
                { companyName,
                  QStringLiteral("Ask your TAVO directory for this supplier's information "
                                 "page.") });
    return pdf.toPdf();
}

} // namespace

// The type is compared in lower case, so "PDF" and "pdf" give the same file. A type that matches
// no branch falls through to the short text at the end.
QByteArray MediaFiles::file(const MediaRow &item, const QString &companyName)
{
    const QString type = item.fileType.toLower();
    if (type == QLatin1String("pdf"))
        return document(item, companyName);
    // Both types draw the same picture and differ only in the encoding.
    if (type == QLatin1String("jpg") || type == QLatin1String("png")) {
        const QImage picture
            = PicturePainter::product(item.seed, categoryOf(item.seed), item.title.toUpper(),
                                      PicturePainter::Variant::Decorated, kPictureSize);
        return PicturePainter::encode(picture, type == QLatin1String("png") ? "PNG" : "JPG");
    }
    // The first argument stays between 220 and 659: seed 1000 gives 220 + 120 = 340. The remainder
    // is taken before the cast, so a large seed cannot turn negative.
    if (type == QLatin1String("wav"))
        return WavTone::make(220 + int(item.seed % 440), kToneMilliseconds);
    if (type == QLatin1String("avi"))
        return video(item);
    if (type == QLatin1String("sh")) {
        // Harmless, but a client must never run a file it was sent.
        return QByteArrayLiteral("#!/bin/sh\n"
                                 "# A test of the client: a file type it must not open.\n"
                                 "exit 0\n");
    }
    return QByteArrayLiteral("A media resource of the sample directory.\n");
}

// An empty result stands for no thumbnail. Otherwise the seed and category are those file() uses
// for pictures, but the caption is the kind of resource instead of its title.
QByteArray MediaFiles::thumbnail(const MediaRow &item)
{
    if (item.thumbnail == MediaRow::Thumbnail::None)
        return {};
    const QImage picture
        = PicturePainter::product(item.seed, categoryOf(item.seed), kindOf(item.fileType),
                                  PicturePainter::Variant::Decorated, kThumbnailSize);
    return PicturePainter::encode(picture,
                                  item.thumbnail == MediaRow::Thumbnail::NotJpeg ? "PNG" : "JPG");
}
