// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/filesecretstore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Checks that secrets written through FileSecretStore come back from the file itself. The tests
// work in temporary folders, and a later store on the same path stands in for a new run of the
// program. writeFile plants the bytes a store is to find there; an ASSERT that fails in it leaves
// only the helper, and the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(FileSecretStore, SecretsSurviveANewInstance)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Data/credentials"_s); // folder made on first write
    {
        FileSecretStore store(path);
        EXPECT_EQ(store.read(u"Login Password"_s), QString());
        EXPECT_TRUE(store.write(u"Login Password"_s, u"pä\"ss, {word}"_s));
        EXPECT_TRUE(store.write(u"Other"_s, u"two"_s));
    }
    // The first store is gone by now, so these reads cannot be answered from its members.
    FileSecretStore store(path);
    EXPECT_EQ(store.read(u"Login Password"_s), u"pä\"ss, {word}"_s);
    store.remove(u"Login Password"_s);
    // Removing a name that was never written must leave the rest alone: "two" is still read below.
    store.remove(u"Never Kept"_s);
    FileSecretStore again(path);
    EXPECT_EQ(again.read(u"Login Password"_s), QString());
    EXPECT_EQ(again.read(u"Other"_s), u"two"_s);
}

TEST(FileSecretStore, OnlyTheOwnerCanReadTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"credentials"_s);
    writeFile(path, "{}"); // even a file that was open to others before
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther));
    FileSecretStore store(path);
    ASSERT_TRUE(store.write(u"Login Password"_s, u"secret"_s));
    struct stat info{};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits that stat puts in st_mode. The planted file had 0644, so
    // 0600 shows that the write took the others' access away.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FileSecretStore, DamagedFileReadsEmptyAndIsReplaced)
{
    // JSON cut off inside a string, an array in place of an object, a number in place of a string,
    // and bytes that are no JSON. The length 3 is needed because a plain literal would end at its
    // leading zero byte.
    const QByteArray damaged[] = {"{\"Login Password\": \"sec", "[\"secret\"]",
                                  "{\"Login Password\": 5}", QByteArray("\0\xff\xfe", 3)};
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(u"credentials"_s);
        writeFile(path, bytes);
        FileSecretStore store(path);
        EXPECT_EQ(store.read(u"Login Password"_s), QString());
        EXPECT_TRUE(store.write(u"Login Password"_s, u"new"_s));
        EXPECT_EQ(FileSecretStore(path).read(u"Login Password"_s), u"new"_s);
    }
}

TEST(FileSecretStore, WriteFailsWhereNoFileCanBeMade)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(u"blocker"_s), "x"); // a file where the folder should be
    FileSecretStore store(dir.filePath(u"blocker/credentials"_s));
    EXPECT_FALSE(store.write(u"Login Password"_s, u"secret"_s));
    EXPECT_EQ(store.read(u"Login Password"_s), QString());
}
