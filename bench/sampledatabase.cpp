// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/sampledatabase.h"

#include "dirserver/app/areas.h"
#include "dirserver/app/samplegenerator.h"
#include "dirserver/store/dirstore.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Fills a new store file from the seeded generator and keeps one finished file per seed, scale and
// schema version in a folder. CachedSampleDatabase returns a kept file at once; otherwise it has
// GenerateSampleDatabase write a ".part" file and renames that once it is complete. Both write
// through error on failure, so it must not be null.
bool GenerateSampleDatabase(const QString &path, int scale, QString *error)
{
    DirStore store;
    if (!store.open(path, dirServerSchemas(), error))
        return false;
    if (!SampleGenerator(kSampleSeed, scale).populate(store, dirServerAreas())) {
        *error = QStringLiteral("could not write the sample data");
        return false;
    }
    return true;
}

QString CachedSampleDatabase(const QString &folder, int scale, QString *error)
{
    const QString path = folder
        + QStringLiteral("/sample-seed%1-scale%2-schema%3.sqlite")
              .arg(kSampleSeed)
              .arg(scale)
              .arg(DirStore::kSchemaVersion);
    if (QFile::exists(path))
        return path;
    QDir().mkpath(folder);
    // Made under another name first, so an interrupted run leaves no half-made database.
    const QString part = path + QStringLiteral(".part");
    // A part file left by an interrupted run would otherwise be opened as an existing store.
    QFile::remove(part);
    std::fprintf(stderr, "generating the sample database of --scale %d into %s\n", scale,
                 qPrintable(folder));
    if (!GenerateSampleDatabase(part, scale, error))
        return {};
    // The store was local to GenerateSampleDatabase, so it is already destroyed when its file is
    // renamed.
    if (!QFile::rename(part, path)) {
        *error = QStringLiteral("cannot rename %1").arg(part);
        return {};
    }
    return path;
}
