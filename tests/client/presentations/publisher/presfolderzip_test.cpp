// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/presfolderzip.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The entry names in a zip archive's central directory; empty for anything else.
QStringList zipEntryNames(const QByteArray &zip)
{
    // The search runs from the back because the end record is the last structure of an archive, so
    // the same four bytes earlier in the file data are not taken for it.
    const qsizetype end = zip.lastIndexOf(QByteArrayView("PK\x05\x06"));
    // lastIndexOf gives -1 when the signature is absent. The fixed part of the end record is 22
    // bytes, so the reads at +10 and +16 stay inside the buffer.
    if (end < 0 || end + 22 > zip.size())
        return {};
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    QStringList names;
    qsizetype at = u32(end + 16);
    for (int i = u16(end + 10); i > 0; --i) {
        if (at + 46 > end || u32(at) != 0x02014b50)
            return {};
        const int nameLength = u16(at + 28);
        names.append(QString::fromUtf8(zip.mid(at + 46, nameLength)));
        // A header is 46 fixed bytes followed by name, extra field and comment. With neither of
        // the last two, page1.html puts the next header 56 bytes further on.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return names;
}

} // namespace

TEST(PresFolderZip, ZipsEveryFileOfTheFolderUnderItsName)
{
    QTemporaryDir pages;
    QTemporaryDir out;
    for (const QString &name : { QStringLiteral("page1.html"), QStringLiteral("Bild ä.jpg") }) {
        QFile file(pages.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300, 'x') + name.toUtf8());
    }
    const QString zipPath = out.filePath(QStringLiteral("pages.zip"));
    ASSERT_TRUE(ZipFolderFiles(pages.path(), zipPath));
    QFile zip(zipPath);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    QStringList names = zipEntryNames(zip.readAll());
    // The order of the entries is not part of the check; once sorted, "B" comes before "p".
    names.sort();
    EXPECT_EQ(names, (QStringList { QStringLiteral("Bild ä.jpg"), QStringLiteral("page1.html") }));
}

TEST(PresFolderZip, AnArchiveThatCannotBeWrittenIsAFailureAndLeavesNoFile)
{
    QTemporaryDir pages;
    QFile file(pages.filePath(QStringLiteral("page1.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html/>");
    file.close();
    // The folder "missing" is never created, so the archive cannot be opened for writing.
    const QString zipPath = pages.filePath(QStringLiteral("missing/pages.zip"));
    EXPECT_FALSE(ZipFolderFiles(pages.path(), zipPath));
    EXPECT_FALSE(QFile::exists(zipPath));
}
