// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/updatecatalog.h"

#include "common/protocol/dostime.h"
#include "common/protocol/updatelistcodec.h"
#include "common/versionstamp.h"
#include "common/win1252codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char kSignatureSuffix[] = ".sig";
// Files older than DOS stamps reach are listed as of their first day.
constexpr quint32 kFirstDosStamp = 0x00210000;

// A file's bytes followed by its FILETIME; empty when it cannot be read.
QByteArray fileWithTime(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll() + FileTimeBytes(QFileInfo(path).lastModified());
}

} // namespace

UpdateCatalog::UpdateCatalog(const QString &folder, QByteArrayView keySeed)
    : m_key(UpdateSignature::keyPairFromSeed(keySeed))
    , m_folder(folder)
{ }

bool UpdateCatalog::isPlainFileName(QByteArrayView name)
{
    if (name.isEmpty() || name.contains("..") || name == ".")
        return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

bool UpdateCatalog::announce(Mode mode, bool compareAll, QString *error)
{
    if (mode == Mode::None) {
        m_mode = mode;
        m_entries.clear();
        return true;
    }
    if (m_folder.isEmpty()) {
        *error = QStringLiteral("no update folder (--update-dir)");
        return false;
    }
    const QDir folder(m_folder);
    if (!folder.exists()) {
        *error = QStringLiteral("update folder missing");
        return false;
    }
    QList<Entry> entries;
    const QFileInfoList files
        = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : files) {
        const QByteArray name = Win1252Codec::fromUnicode(info.fileName());
        // Signatures are made here, never taken from the folder; names the wire cannot carry
        // exactly are left out.
        if (name.toLower().endsWith(kSignatureSuffix) || !isPlainFileName(name)
            || Win1252Codec::toUnicode(name) != info.fileName()) {
            continue;
        }
        Entry file { name,
                     info.absoluteFilePath(),
                     ReadFileVersionStamp(info.absoluteFilePath()),
                     DosStampFromDateTime(info.lastModified()).value_or(kFirstDosStamp),
                     info.size(),
                     {} };
        entries.append(file);
        // Every file is signed, help pages and notes as much as programs: the client installs
        // nothing unsigned.
        QFile signedFile(file.path);
        if (!signedFile.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(info.fileName());
            return false;
        }
        const QByteArray signature = UpdateSignature::sign(signedFile.readAll(), m_key.secretKey);
        entries.append(
            { name + kSignatureSuffix, file.path, {}, file.dosTime, signature.size(), signature });
    }
    m_mode = mode;
    m_compareAll = compareAll;
    m_entries = entries;
    return true;
}

QByteArray UpdateCatalog::listReply(bool optionalDeclined) const
{
    UpdateList list;
    if (m_mode == Mode::None || (m_mode == Mode::Optional && optionalDeclined))
        return EncodeUpdateList(list);
    // The names were taken only where they convert both ways, so they go out as they are kept.
    for (const Entry &entry : m_entries) {
        list.files.append(
            { Win1252Codec::toUnicode(entry.name), entry.version, entry.dosTime, entry.size });
    }
    list.optional = m_mode == Mode::Optional;
    list.compareAll = m_compareAll;
    return EncodeUpdateList(list);
}

QByteArray UpdateCatalog::fileReply(QByteArrayView name) const
{
    if (m_mode == Mode::None || !isPlainFileName(name))
        return {};
    for (const Entry &entry : m_entries) {
        if (entry.name != name)
            continue;
        if (entry.signature.isEmpty())
            return fileWithTime(entry.path);
        return entry.signature + FileTimeBytes(QFileInfo(entry.path).lastModified());
    }
    return {};
}

QByteArray UpdateCatalog::standardTemplateReply() const
{
    return m_standardTemplate.isEmpty() ? QByteArray() : fileWithTime(m_standardTemplate);
}
