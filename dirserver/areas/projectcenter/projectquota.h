// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/projectcenter/projectstore.h"

#include <QString>
#include <QtGlobal>

// What one account may keep in its Project Center, so one client cannot make the server hold
// much: its folders and items together, and the bytes of its files.
struct ProjectQuota
{
    qint64 entries = 10'000;
    qint64 bytes = 256LL * 1024 * 1024;

    // Why an account that keeps used may not add entries and bytes (fewer bytes when a file is
    // replaced by a smaller one); empty when it may.
    QString refusal(const ProjectStore::Usage &used, qint64 addEntries, qint64 addBytes) const;
};
