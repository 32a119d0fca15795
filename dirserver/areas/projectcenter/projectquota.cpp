// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projectquota.h"

// Compares what an account would keep after an addition with the two limits, entries first and
// then bytes. Adding zero or less is not tested, so an account at its limit can still swap in a
// smaller file.
QString ProjectQuota::refusal(const ProjectStore::Usage &used, qint64 addEntries,
                              qint64 addBytes) const
{
    if (addEntries > 0 && used.entries + addEntries > entries)
        return QStringLiteral("Your Project Center holds as many folders and items as it may. "
                              "Delete some and empty the Recycle Bin first.");
    if (addBytes > 0 && used.bytes + addBytes > bytes)
        return QStringLiteral("Your Project Center has no room for this file. "
                              "Delete some items and empty the Recycle Bin first.");
    return {};
}
