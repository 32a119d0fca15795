// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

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
//
// A file that does not read whole (a stray quote, a block of stray bytes, a pipe in its
// place) is set aside as "<name>.damaged-<date>" next to it before the store opens it, and
// every line that reads is kept in the file the store goes on with; nothing is saved over the
// original. takeSetAsideFiles() lists those copies so the program can tell the user once.
class SettingsStore
{
public:
    // The user's store: "TAVO/<application>.conf" in the user's configuration folder (where
    // QSettings keeps organisation "TAVO"), so tests redirect it with XDG_CONFIG_HOME.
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

    // The copies of damaged settings files this process set aside and has not yet reported,
    // oldest first; the list is emptied.
    static QStringList takeSetAsideFiles();

private:
    explicit SettingsStore(std::unique_ptr<QSettings> settings);
    QString storedKey(const QString &section, const QString &name) const;

    std::unique_ptr<QSettings> m_settings;
};
