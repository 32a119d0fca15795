// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/file/tpgbinarystorage.h"

#include <QBuffer>
#include <QByteArray>

// A scene's project-file bytes and back, in memory, for the studio's tests and fuzz targets.
// Loading raises as the project file's reader does.

inline QByteArray SaveSceneBytes(studio::TpgStoredContainer &scene)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    studio::TpgBinaryStorage storage(&scene, &buffer);
    scene.SaveToStorage(&storage);
    return bytes;
}

inline void LoadSceneBytes(studio::TpgStoredContainer &scene, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    studio::TpgBinaryStorage storage(&scene, &buffer);
    scene.LoadFromStorage(&storage);
}
