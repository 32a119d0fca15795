// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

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
};
