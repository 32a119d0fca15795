// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/catalogpictures.h"

#include "client/session/neighbourservices.h"

// Stand-in until the viewer is built.
bool OpenCatalogPicture(int, QWidget *, const QString &, bool)
{
    ShowNotAvailableYet(QStringLiteral("The catalog page viewer"));
    return false;
}
