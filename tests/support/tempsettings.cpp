// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/tempsettings.h"

// Opens the store on a file inside m_dir, which must therefore stay declared before m_store.
TempSettings::TempSettings()
    : m_store(SettingsStore::atFile(fileName()))
{
}

QString TempSettings::fileName() const
{
    return m_dir.filePath(QStringLiteral("TAVO-Zidede.ini"));
}

SettingsStore &TempSettings::reopen()
{
    m_store->sync();
    // The new store opens before the old one is destroyed, hence the sync first.
    m_store = SettingsStore::atFile(fileName());
    return *m_store;
}
