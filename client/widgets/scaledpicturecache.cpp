// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/scaledpicturecache.h"

void ScaledPictureCache::setSource(const QImage &source)
{
    clear();
    // A format the raster engine draws without converting on every paint.
    m_source = source.hasAlphaChannel()
        ? source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        : source.convertToFormat(QImage::Format_RGB32);
}

void ScaledPictureCache::clear()
{
    m_source = QImage();
    m_levels.clear();
    m_last = QImage();
}

const QImage &ScaledPictureCache::levelFor(const QSize &size)
{
    const QImage *level = &m_source;
    for (size_t i = 0;; ++i) {
        const QSize half(level->width() / 2, level->height() / 2);
        if (half.width() < size.width() || half.height() < size.height() || half.isEmpty())
            return *level;
        if (i == m_levels.size())
            m_levels.push_back(
                level->scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        level = &m_levels[i];
    }
}

QImage ScaledPictureCache::scaled(const QSize &size)
{
    if (m_source.isNull() || size.isEmpty())
        return {};
    if (size == m_source.size())
        return m_source;
    if (m_last.size() != size) {
        // The first size asked for (the page as it is first shown) is scaled from the source in
        // one step, which costs no more than any single scaling; the halved copies pay off only
        // once the zoom changes.
        const QImage &level = m_last.isNull() ? m_source : levelFor(size);
        m_last = level.size() == size
            ? level
            : level.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_last;
}
