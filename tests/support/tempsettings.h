// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/settingsstore.h"

#include <QTemporaryDir>

#include <memory>

// A settings store in its own temporary folder, gone with the object.
//
//   TempSettings temp;
//   temp.store().writeString("User", "New Install", "YES");
//   userrec s; LoadSettings(s, temp.store(), ...);
class TempSettings
{
public:
    TempSettings();
    SettingsStore &store() { return *m_store; }
    // Drops the store object and opens the file again, as the next run would.
    SettingsStore &reopen();
    QString fileName() const;
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
};
