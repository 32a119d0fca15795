// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/picturereader.h"

// Decodes a picture from bytes in memory, but only after checking what it claims to be. The
// constructor opens the data, asks for the size and keeps the first objection in m_error; read and
// readCovering ask acceptable() before they decode. readCovering only chooses a size and leaves
// the decoding to read, and ReadPicture does the whole in one call.
PictureReader::PictureReader(const QByteArray &data, PictureBounds bounds, const QByteArray &format)
    : m_data(data)
{
    m_buffer.setData(m_data);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    if (!format.isEmpty()) {
        m_reader.setFormat(format);
        // Else Qt asks every image plugin about a format none of them is keyed to (PNG, BMP),
        // loading them all with the libraries behind them.
        m_reader.setAutoDetectImageFormat(false);
    }
    m_claimed = m_reader.size();
    // Widened before multiplying: 60000 x 60000 is 3.6 billion, more than an int holds.
    const qint64 pixels = qint64(m_claimed.width()) * m_claimed.height();
    const QString claim = QStringLiteral("The picture claims %1 x %2 pixels")
                              .arg(m_claimed.width())
                              .arg(m_claimed.height());
    // The order matters: the empty data caught here would be a division by zero in the last check,
    // and a missing size has to be caught before the limits, which it would pass. The last check
    // divides whole numbers, so a fraction above MaxPixelsPerByte still passes.
    if (m_data.isEmpty())
        m_error = QStringLiteral("The picture is empty.");
    else if (!m_reader.canRead())
        m_error
            = QStringLiteral("The data is no picture that can be read: ") + m_reader.errorString();
    else if (m_claimed.isEmpty())
        m_error = QStringLiteral("The picture does not say its size.");
    else if (m_claimed.width() > bounds.maxSide || m_claimed.height() > bounds.maxSide
             || pixels > bounds.maxPixels)
        m_error = claim + QStringLiteral(", more than it is ever shown at.");
    else if (pixels > RatioFreePixels && pixels / m_data.size() > MaxPixelsPerByte)
        m_error = claim + QStringLiteral(" from only %1 bytes.").arg(m_data.size());
}

QImage PictureReader::read(const QSize &shown)
{
    if (!acceptable())
        return {};
    // Pictures are only ever made smaller here: one that fits within shown, or an empty shown,
    // decodes at its own size.
    if (!shown.isEmpty()
        && (m_claimed.width() > shown.width() || m_claimed.height() > shown.height())) {
        // A very flat picture could round to nothing: 5000 x 10 fitted into 100 x 100 gives 100 x
        // 0, which expandedTo makes 100 x 1.
        m_reader.setScaledSize(m_claimed.scaled(shown, Qt::KeepAspectRatio).expandedTo({ 1, 1 }));
    }
    QImage picture;
    ++s_decodes;
    if (!m_reader.read(&picture))
        m_error = QStringLiteral("The picture could not be read: ") + m_reader.errorString();
    return picture;
}

QImage PictureReader::readCovering(const QSize &needed)
{
    if (!acceptable() || needed.isEmpty() || m_reader.format() != "jpeg")
        return read(needed);
    // The decoder's own fractions (libjpeg-turbo's fast ones); a size that divides evenly
    // decodes to exactly that, with nothing scaled after.
    QSize covering;
    // Keeps the smallest fraction that still covers needed, sides rounded up. For 1000 x 750 and a
    // needed 240 x 180, a half is 500 x 375 and a quarter 250 x 188; an eighth, 125 x 94, is too
    // small, so the quarter is taken.
    for (const int fraction : { 2, 4, 8 }) {
        const QSize smaller((m_claimed.width() + fraction - 1) / fraction,
                            (m_claimed.height() + fraction - 1) / fraction);
        if (smaller.width() < needed.width() || smaller.height() < needed.height())
            break;
        covering = smaller;
    }
    return read(covering.isValid() ? covering : needed);
}

QImage ReadPicture(const QByteArray &data, PictureBounds bounds, const QSize &shown,
                   const QByteArray &format)
{
    PictureReader reader(data, bounds, format);
    return reader.read(shown);
}
