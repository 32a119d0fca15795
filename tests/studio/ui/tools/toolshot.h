// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// Saves a picture of the widget for a person to look at when TAVO_STUDIO_TOOLS_SHOT names a
// folder; nothing otherwise.
inline void SaveToolShot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("TAVO_STUDIO_TOOLS_SHOT");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget.adjustSize();
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
