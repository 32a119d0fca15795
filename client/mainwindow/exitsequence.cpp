// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/exitsequence.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void runStep(const std::function<void()> &step)
{
    if (step)
        step();
}

} // namespace

void ExitSequence::addCloseQuery(std::function<bool()> ask, std::function<void()> close,
                                 std::function<bool()> holds)
{
    m_closeQueries << CloseQuery { std::move(ask), std::move(close), std::move(holds) };
}

int ExitSequence::nextCacheCleanCount(int count, bool *cleanNow)
{
    // A count past 10 (an edited store) prunes too, or it never would again.
    const bool clean = count >= 10;
    if (cleanNow)
        *cleanNow = clean;
    return clean ? 0 : count + 1;
}

bool ExitSequence::run(userrec &settings, bool exitConfirmed, const Steps &steps) const
{
    if (!exitConfirmed
        && !ShowHideableMessage(u"Exit?"_s, u"Are you sure you want to exit TAVO Zidede?"_s,
                                settings.HideExitMsg, true)) {
        return false;
    }
    // A window that cannot be asked yet holds the exit before anything is asked, so no
    // question is asked twice when it runs the exit again.
    for (const CloseQuery &query : m_closeQueries) {
        if (query.holds && query.holds())
            return false;
    }
    // Every question first: a refusal leaves every window as it was.
    for (const CloseQuery &query : m_closeQueries) {
        if (query.ask && !query.ask())
            return false;
    }
    for (const CloseQuery &query : m_closeQueries)
        runStep(query.close);

    if (steps.loggedIn && steps.loggedIn())
        runStep(steps.disconnect);
    bool clean = false;
    settings.CacheCleanCnt = nextCacheCleanCount(settings.CacheCleanCnt, &clean);
    if (clean)
        runStep(steps.cleanPictureCache);
    runStep(steps.removeSessionTempDir);
    runStep(steps.saveSettings);
    runStep(steps.saveWindowSize);
    runStep(steps.closeAllSessions);
    runStep(steps.unloadMapi);
    return true;
}
