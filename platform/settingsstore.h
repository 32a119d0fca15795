// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <memory>

class QSettings;

// The settings store in place of the registry key Software\TAVO\<application> of the current
// user: sections are groups, value names are keys, exactly as the registry names them.
//
// Value names behave as in the registry: they are matched without regard to letter case,
// and a write replaces the value whatever case it was stored with. Every value is kept as
// text, integers and flags as their decimal digits ("1"/"0" for flags), so a hand-edited
// file and a registry written by older versions read the same. A missing or unreadable
// value reads as the default given in the call.
class SettingsStore
{
public:
    // The user's store (organisation "TAVO"); QSettings' own paths decide where it lives,
    // so tests redirect it with XDG_CONFIG_HOME or QSettings::setPath.
    explicit SettingsStore(const QString &application = QStringLiteral("TAVO-Zidede"));
    // A store kept in one INI file.
    static std::unique_ptr<SettingsStore> atFile(const QString &path);
    ~SettingsStore();

    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    QString readString(const QString &section, const QString &name, const QString &def) const;
    int readInteger(const QString &section, const QString &name, int def) const;
    bool readBool(const QString &section, const QString &name, bool def) const;
    bool valueExists(const QString &section, const QString &name) const;

    void writeString(const QString &section, const QString &name, const QString &value);
    void writeInteger(const QString &section, const QString &name, int value);
    void writeBool(const QString &section, const QString &name, bool value);

    // Removes a section with all its values.
    void eraseSection(const QString &section);
    // Removes one value (whatever its letter case).
    void deleteKey(const QString &section, const QString &name);

    // Writes pending changes; false when the store could not be written.
    bool sync();
    QString fileName() const;

private:
    explicit SettingsStore(std::unique_ptr<QSettings> settings);
    QString storedKey(const QString &section, const QString &name) const;

    std::unique_ptr<QSettings> m_settings;
};
