// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// Writes a whole file through a temporary file renamed into place, so a failed export never
// leaves a half-written file behind. On failure returns false and, when error is given, says
// why in a sentence naming the file.
bool SaveReportFile(const QString &fileName, const QByteArray &bytes, QString *error);

} // namespace report
