// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/updatemanifest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Checks that file names and their sizes written to a manifest come back the same, and that
// damaged or absent input costs only the entries concerned.
TEST(UpdateManifest, SizesTravelBesideTheUpdateFolder)
{
    QTemporaryDir dir;
    // The closing slash must not put the manifest inside the folder: ".../Update/" gives
    // ".../Update.manifest".
    const QString path = UpdateManifest::pathFor(dir.path() + u"/Update/"_s);
    EXPECT_EQ(path, dir.path() + u"/Update.manifest"_s);

    // Zero is a size like others and must not be dropped, and a name outside ASCII must come back
    // unchanged.
    const QHash<QString, qint64> sizes
        = { { u"tavoclient"_s, 2048 }, { u"tavo.hlp"_s, 0 }, { u"Notiz über.txt"_s, 7 } };
    ASSERT_TRUE(UpdateManifest::write(path, sizes));
    EXPECT_EQ(UpdateManifest::read(path), sizes);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { u"Update.manifest"_s });
}

TEST(UpdateManifest, LinesThatDoNotReadGiveNoSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Update.manifest"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A line is a size, a tab and a name. After the good one come a negative size, a word, an
        // empty size, an empty name and a line without a tab.
        file.write("12\tgood\n-1\tnegative\nx\tword\n\tnoname\n5\t\n99 no tab\n");
    }
    EXPECT_EQ(UpdateManifest::read(path), (QHash<QString, qint64> { { u"good"_s, 12 } }));
    EXPECT_TRUE(UpdateManifest::read(dir.filePath(u"missing"_s)).isEmpty());
}
