// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/settingsstore.h"

#include "platform/regularfile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <climits>
#include <utility>

namespace {

// Far beyond any settings file; a larger one is not read whole.
constexpr qint64 kMaxSettingsBytes = 4 * 1024 * 1024;

QMutex setAsideMutex;
QStringList &setAsideFiles()
{
    static QStringList files;
    return files;
}

enum class LineKind { Blank, Section, Value, Damaged };

// Whether a line reads on its own as QSettings writes INI lines: a comment, "[section]" or
// "key=value" with its quotes closed, no line continuation, UTF-8 without control bytes. A
// line QSettings would read differently (an open quote swallows the lines after it) is
// damaged.
LineKind classify(QByteArrayView line)
{
    while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
        line = line.sliced(1);
    while (!line.isEmpty() && (line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    if (line.isEmpty())
        return LineKind::Blank;
    for (const char c : line) {
        if (uchar(c) < 0x20 && c != '\t')
            return LineKind::Damaged;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // QSettings reads INI files as UTF-8; anything else is stray bytes.
    static_cast<void>(QString(utf8(line)));
    if (utf8.hasError())
        return LineKind::Damaged;
    if (line.front() == ';')
        return LineKind::Blank;
    if (line.front() == '[')
        return line.indexOf(']') == line.size() - 1 ? LineKind::Section : LineKind::Damaged;
    bool quoted = false;
    qsizetype equals = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (++i == line.size())
                return LineKind::Damaged;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '=' && !quoted && equals < 0) {
            equals = i;
        } else if (c == ';' && !quoted) {
            break; // the rest is a comment
        }
    }
    return quoted || equals <= 0 ? LineKind::Damaged : LineKind::Value;
}

// The lines of an INI text that read, each under the section it stands in; a line under a
// damaged section header goes with it. damaged tells whether anything was left out.
QByteArray readableLines(const QByteArray &text, bool whole, bool &damaged)
{
    damaged = !whole;
    QByteArray kept;
    bool inDamagedSection = false;
    // QSettings skips a byte-order mark at the start.
    const QByteArray body = text.startsWith("\xEF\xBB\xBF") ? text.sliced(3) : text;
    for (const QByteArray &line : RegularFile::splitLines(body, INT_MAX, whole)) {
        switch (classify(line)) {
        case LineKind::Blank:
            if (!inDamagedSection)
                kept += line + '\n';
            break;
        case LineKind::Section:
            inDamagedSection = false;
            kept += line + '\n';
            break;
        case LineKind::Value:
            if (inDamagedSection)
                damaged = true;
            else
                kept += line + '\n';
            break;
        case LineKind::Damaged:
            damaged = true;
            if (line.trimmed().startsWith('['))
                inDamagedSection = true;
            break;
        }
    }
    return kept;
}

// A free name for the copy of a damaged file, dated today.
QString setAsideName(const QString &path)
{
    const QString base
        = path + QStringLiteral(".damaged-") + QDate::currentDate().toString(u"yyyyMMdd");
    QString name = base;
    for (int n = 2; QFile::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

bool writeNewFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (file.write(data) == data.size() && file.flush())
        return true;
    file.remove();
    return false;
}

void recordSetAside(const QString &path)
{
    const QMutexLocker lock(&setAsideMutex);
    setAsideFiles().append(path);
}

// Before QSettings reads the file (it would wait on a pipe for ever, and rewrite a file it
// read only in part from what it understood): sets a file that does not read whole aside and
// leaves the readable lines in its place. The path QSettings may open.
QString prepareFile(const QString &path)
{
    const RegularFile::Content content = RegularFile::read(path, kMaxSettingsBytes);
    if (content.status == RegularFile::Status::NotRegular) {
        const QString aside = setAsideName(path);
        if (!QFile::rename(path, aside)) {
            // Left where it is, it must never be opened: a name below it reads as empty and
            // cannot be written.
            return path + QStringLiteral("/unusable");
        }
        recordSetAside(aside);
        return path;
    }
    if (content.status != RegularFile::Status::Opened)
        return path;
    bool damaged = false;
    const QByteArray kept = readableLines(content.data, content.whole, damaged);
    if (!damaged)
        return path;
    const QString aside = setAsideName(path);
    // A file too large to hold is moved aside whole rather than copied.
    const bool keptAside
        = content.whole ? writeNewFile(aside, content.data) : QFile::rename(path, aside);
    if (!keptAside)
        return path;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(kept);
        file.commit();
    }
    recordSetAside(aside);
    return path;
}

std::unique_ptr<QSettings> openedAt(const QString &path)
{
    return std::make_unique<QSettings>(prepareFile(path), QSettings::IniFormat);
}

} // namespace

SettingsStore::SettingsStore(const QString &application)
    : m_settings(openedAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + QStringLiteral("/TAVO/") + application + QStringLiteral(".conf")))
{
}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
}

std::unique_ptr<SettingsStore> SettingsStore::atFile(const QString &path)
{
    return std::unique_ptr<SettingsStore>(new SettingsStore(openedAt(path)));
}

QStringList SettingsStore::takeSetAsideFiles()
{
    const QMutexLocker lock(&setAsideMutex);
    return std::exchange(setAsideFiles(), {});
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
