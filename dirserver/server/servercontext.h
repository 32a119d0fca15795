// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/pushbudget.h"

#include <QString>

#include <functional>

class DirStore;
class ServerScript;
class SessionRegistry;
class UpdateCatalog;

// The server-wide state that protocol handlers and the control port work on. Everything
// runs on the server's one thread, so none of it is locked (password checks run on workers,
// on copies of what they need).
struct ServerContext
{
    DirStore &store;
    SessionRegistry &sessions;
    ServerScript &script;
    UpdateCatalog &updates;
    // The base address of the presentation sites the server serves itself ("http://127.0.0.1:
    // <port>"), set by the area that serves them, so another area can name it without
    // including it; empty when they cannot be served.
    std::function<QString()> presentationSiteBase = {};
    // Messaging requests one sender may make a second that are passed on to others
    // (PushBudget, --im-sends-per-second).
    int imSendsPerSecond = PushBudget::kPerSecond;
    // What one conference may push to each member a second, in bytes
    // (--im-conference-bytes-per-second).
    int imConferenceBytesPerSecond = PushBudget::kConferenceBytesPerSecond;
};
