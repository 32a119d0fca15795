// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class QRandomGenerator;

// A free name for a file to be stored in the Project Center: SessionTempDir + "/PC_T" + n +
// "." + extension with n below 100000, drawn again while such a file exists. False, leaving
// path alone, when 100 names in a row were taken. generator: tests seed their own.
bool MakeProjectCenterTempName(QString &path, const QString &extension,
                               QRandomGenerator *generator = nullptr);
