// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QImage>
#include <QSize>
#include <vector>

// Smoothly downscaled copies of one picture for display. The first size asked for is scaled
// from the picture itself. Once the zoom changes, a chain of halved copies is made, as zooms
// ask for it; a copy of an exact size is scaled from the smallest of them that is still at
// least that size, so a large page shown small is filtered from nearby detail (no aliasing)
// and a new zoom costs about as much as its own size, not the page's. The last size asked for
// is kept, so panning and repainting scale nothing.
class ScaledPictureCache
{
public:
    void setSource(const QImage &source);
    void clear();
    // The source in a format quick to draw.
    const QImage &source() const { return m_source; }
    // The source scaled to size with smoothing; the source itself when size is its own.
    QImage scaled(const QSize &size);

private:
    const QImage &levelFor(const QSize &size);

    QImage m_source;
    std::vector<QImage> m_levels; // m_levels[i] is the source halved i + 1 times
    QImage m_last;
};
