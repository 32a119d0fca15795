// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>

#include <functional>

struct userrec;

// What happens when the main window is asked to close, in order; any question answered No
// keeps the client running with every tab intact:
// 1. "Exit?" (hideable, Yes/No) unless the exit is already confirmed;
// 2. the close queries of other windows (the session tabs' windows, the presentation
//    publisher, an open order form, the messenger's chats), in the order they were added;
//    each only asks; a window that holds the exit (busy with work that must end first) stops
//    it before any of them is asked, and runs it again once it can be asked;
// then, every question answered yes, those windows close, and the client ends: disconnect when
// logged in, count the exit and prune the picture cache every eleventh time, remove this run's
// folder, save the settings and the window size, close every tab, drop the mails' attachment
// copies. The program folder is only read, so nothing is cleared beside the program.
class ExitSequence
{
public:
    // The work of the steps, so a test can watch them instead of doing them.
    struct Steps
    {
        std::function<bool()> loggedIn;
        std::function<void()> disconnect;
        std::function<void()> cleanPictureCache;
        std::function<void()> removeSessionTempDir;
        std::function<void()> saveSettings;
        std::function<void()> saveWindowSize;
        std::function<void()> closeAllSessions;
        std::function<void()> unloadMapi;
    };
    // A window's part: the question (true when the client may close; false refuses), and
    // its closing, which asks nothing more and runs only once every question was answered yes;
    // holds: true when the window cannot be asked yet and will run the exit again itself.
    struct CloseQuery
    {
        std::function<bool()> ask;
        std::function<void()> close;
        std::function<bool()> holds;
    };

    void addCloseQuery(std::function<bool()> ask, std::function<void()> close = {},
                       std::function<bool()> holds = {});

    // True when the client may end; every step has run by then.
    bool run(userrec &settings, bool exitConfirmed, const Steps &steps) const;

    // The exit counter after this exit, and whether this exit prunes the cache.
    static int nextCacheCleanCount(int count, bool *cleanNow);

private:
    QList<CloseQuery> m_closeQueries;
};
