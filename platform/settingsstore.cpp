// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/settingsstore.h"

#include <QSettings>

SettingsStore::SettingsStore(const QString &application)
    : m_settings(std::make_unique<QSettings>(QStringLiteral("TAVO"), application))
{
}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
}

std::unique_ptr<SettingsStore> SettingsStore::atFile(const QString &path)
{
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(std::make_unique<QSettings>(path, QSettings::IniFormat)));
}

SettingsStore::~SettingsStore() = default;

// The full key of a value as it is stored now: the exact spelling when present, else the
// first spelling that differs only in case, else empty.
QString SettingsStore::storedKey(const QString &section, const QString &name) const
{
    const QString exact = section + u'/' + name;
    if (m_settings->contains(exact))
        return exact;
    m_settings->beginGroup(section);
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    for (const QString &key : keys) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return section + u'/' + key;
    }
    return {};
}

QString SettingsStore::readString(const QString &section, const QString &name,
                                  const QString &def) const
{
    const QString key = storedKey(section, name);
    if (key.isEmpty())
        return def;
    const QVariant value = m_settings->value(key);
    // An INI line with an unquoted comma (a hand-edited file) reads as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

int SettingsStore::readInteger(const QString &section, const QString &name, int def) const
{
    const QString key = storedKey(section, name);
    if (key.isEmpty())
        return def;
    bool ok = false;
    const int value = m_settings->value(key).toString().trimmed().toInt(&ok);
    return ok ? value : def;
}

bool SettingsStore::readBool(const QString &section, const QString &name, bool def) const
{
    return readInteger(section, name, def ? 1 : 0) != 0;
}

bool SettingsStore::valueExists(const QString &section, const QString &name) const
{
    return !storedKey(section, name).isEmpty();
}

void SettingsStore::writeString(const QString &section, const QString &name, const QString &value)
{
    deleteKey(section, name);
    m_settings->setValue(section + u'/' + name, value);
}

void SettingsStore::writeInteger(const QString &section, const QString &name, int value)
{
    writeString(section, name, QString::number(value));
}

void SettingsStore::writeBool(const QString &section, const QString &name, bool value)
{
    writeString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::eraseSection(const QString &section)
{
    m_settings->remove(section);
}

void SettingsStore::deleteKey(const QString &section, const QString &name)
{
    for (QString key = storedKey(section, name); !key.isEmpty(); key = storedKey(section, name))
        m_settings->remove(key);
}

bool SettingsStore::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}
