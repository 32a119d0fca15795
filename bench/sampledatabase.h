// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QtGlobal>

// The stand-in's sample databases for the benchmarks, made as tavo-dirserver --db does on its
// first start with a new file.

inline constexpr quint32 kSampleSeed = 1;

// Makes the sample database of scale at path. False, with *error saying why, when it cannot.
bool GenerateSampleDatabase(const QString &path, int scale, QString *error);

// The sample database of scale kept in folder, made there first when it is missing; named by
// seed, scale and schema version, so a schema change makes a new one. Empty, with *error, when
// it cannot be made. Callers serve a copy, so the kept file is never written.
QString CachedSampleDatabase(const QString &folder, int scale, QString *error);
