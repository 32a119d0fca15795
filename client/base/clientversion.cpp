// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/clientversion.h"

QString ClientVersion;
QString HelpFile;
