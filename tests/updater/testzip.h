// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes a zip archive holding the entries (name, bytes), deflated; true when written.
bool WriteTestZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries);
// The bytes of such an archive; empty when it could not be made.
QByteArray TestZipBytes(const QList<QPair<QString, QByteArray>> &entries);
