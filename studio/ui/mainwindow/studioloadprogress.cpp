// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioloadprogress.h"

#include "studio/ui/mainwindow/studioproject.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QStringList>

#include <algorithm>

namespace studio {

namespace {

constexpr int kSteps = 1000;
// A load that ends sooner shows no window at all.
constexpr int kShowAfterMs = 1000;

} // namespace

StudioLoadProgress::StudioLoadProgress(QWidget *owner, const QString &text)
    : m_window(std::make_unique<QProgressDialog>(text, QStringLiteral("Cancel"), 0, kSteps, owner))
{
    m_window->setWindowModality(Qt::WindowModal);
    m_window->setMinimumDuration(kShowAfterMs);
    // Reaching the end must not reset the window: a cancel would be forgotten.
    m_window->setAutoReset(false);
    m_window->setAutoClose(false);
    m_window->setValue(0);
}

StudioLoadProgress::~StudioLoadProgress() = default;

TpgProgress StudioLoadProgress::Reporter()
{
    return [this](int64_t done, int64_t total) {
        if (total > 0 && !m_window->wasCanceled())
            m_window->setValue(int(std::min<int64_t>(done, total) * kSteps / total));
        // Until the window shows (and, being modal, takes the input) the rest of the studio
        // only paints: a second Load Image must not start inside this one.
        QCoreApplication::processEvents(m_window->isVisible()
                                            ? QEventLoop::AllEvents
                                            : QEventLoop::ExcludeUserInputEvents);
        return !m_window->wasCanceled();
    };
}

bool StudioLoadProgress::Cancelled() const
{
    return m_window->wasCanceled();
}

TpgPictureFile PictureToLoadWithProgress(QWidget *owner, const QString &text,
                                         const QString &fileName, const QString &tempFolder,
                                         const TpgGhostscriptSettings &ghostscript,
                                         const std::function<void(const QString &)> &report)
{
    QStringList told;
    TpgPictureFile picture;
    {
        StudioLoadProgress progress(owner, text);
        picture = PictureToLoad(
            fileName, tempFolder, ghostscript, [&told](const QString &message) { told << message; },
            progress.Reporter());
    }
    for (const QString &message : std::as_const(told))
        report(message);
    return picture;
}

} // namespace studio
