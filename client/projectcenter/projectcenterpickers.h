// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/projectitems.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The Project Center's save and open dialogs as the other subsystems reach them, through
// SaveProjectCenterItem and PickFromProjectCenter (neighbourservices.h), which the module
// points here.
namespace projectcenter {

// A folder other than ProjectFolder::ChooseFolder or a known itemKey uploads at once
// (UploadProjectCenterItem); otherwise the save dialog lets the user choose the folder, and
// the result is whether itemKey is above 0 when it closes.
bool SaveItem(ProjectItemType itemType, int count, const QByteArray &items, const QString &file,
              int folder, qint32 &itemKey);
// The open dialog in mode (OpenProducts, OpenPresentation or OpenSearch); keys becomes the
// chosen entries in the mode's form. False when not connected or nothing was chosen.
bool PickItems(ProjectCenterMode mode, QByteArray &keys);

} // namespace projectcenter
