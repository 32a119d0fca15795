// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectcenterpickers.h"

#include "client/services/projectcenterfiles.h"
#include "client/session/neighbourservices.h"

namespace projectcenter {

bool SaveItem(ProjectItemType itemType, int count, const QByteArray &items, const QString &file,
              int folder, qint32 &itemKey)
{
    if (folder != ProjectFolder::ChooseFolder || itemKey != 0)
        return UploadProjectCenterItem(folder, itemType, count, items, file, itemKey);
    ShowNotAvailableYet(QStringLiteral("The Project Center"));
    return false;
}

bool PickItems(ProjectCenterMode mode, QByteArray &keys)
{
    Q_UNUSED(mode);
    Q_UNUSED(keys);
    ShowNotAvailableYet(QStringLiteral("The Project Center"));
    return false;
}

} // namespace projectcenter
