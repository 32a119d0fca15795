// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// The program folder, with a trailing '/'. Only read: nothing of ours is written there but
// by the update manager.
QString GetExeDir();

// The user's application-data folder ".../TAVO/TAVO-Zidede/", with a trailing '/'.
QString GetAppDataDir();
