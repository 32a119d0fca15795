// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imprefs.h"

#include "client/im/imsession.h"
#include "platform/settingsstore.h"

void ReadLocalIMPrefs(const SettingsStore &, const QString &, IMPrefRec &) { }

bool WriteLocalIMPrefs(SettingsStore &, const IMPrefRec &)
{
    return false;
}

int LoadIMPrefs(IMSession &)
{
    return 0;
}
