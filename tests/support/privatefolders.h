// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QString;

// Points the settings, data, cache and runtime folders into home and removes the session bus,
// so a test never touches the user's settings, keyring or folders. Called by a test main
// before any application exists.
void UsePrivateFolders(const QString &home);
