// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgdecodeprogress.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace studio {

// The window of a picture load that may take long (a large TIFF or PSD decoded, an EPS drawing
// rendered): it appears once the load has taken a second, follows the decoder's or converter's
// reports, and its Cancel stops the work at the next report. The studio's events run at every
// report, so it paints meanwhile; input is taken only once the window shows, and then, the
// window being modal, only by it.
//
//   StudioLoadProgress progress(owner, QStringLiteral("Loading the picture..."));
//   PictureToLoad(fileName, temp, ghostscript, report, progress.Reporter());
class StudioLoadProgress
{
public:
    StudioLoadProgress(QWidget *owner, const QString &text);
    ~StudioLoadProgress();

    // For the decoder or converter; valid while this lives.
    TpgProgress Reporter();
    bool Cancelled() const;
    QProgressDialog &Window() { return *m_window; }

private:
    std::unique_ptr<QProgressDialog> m_window;
};

} // namespace studio
