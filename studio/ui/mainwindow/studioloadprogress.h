// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgdecodeprogress.h"
#include "studio/content/convert/tpgpicturefile.h"

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace studio {

struct TpgGhostscriptSettings;

// The window of a picture load that may take long (a large TIFF or PSD decoded, an EPS drawing
// rendered): it appears once the load has taken a second, follows the decoder's or converter's
// reports, and its Cancel stops the work at the next report. The studio's events run at every
// report, so it paints meanwhile; input is taken only once the window shows, and then, the
// window being modal, only by it.
//
// The window lives as long as this does, and its timer may show it at any event loop until
// then: a box asked for meanwhile opens under it and cannot be answered. A load and what
// follows it go through PictureToLoadWithProgress, which ends the window with the load.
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

// PictureToLoad with the load's progress window over owner, labelled text. The window is gone
// when this returns, before any question or box that follows the load; what the conversion had
// to tell goes to report only then, for the same reason.
TpgPictureFile PictureToLoadWithProgress(QWidget *owner, const QString &text,
                                         const QString &fileName, const QString &tempFolder,
                                         const TpgGhostscriptSettings &ghostscript,
                                         const std::function<void(const QString &)> &report);

} // namespace studio
