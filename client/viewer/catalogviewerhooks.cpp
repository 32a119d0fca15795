// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/catalogviewerhooks.h"

CatalogViewerHooks &catalogViewerHooks()
{
    static CatalogViewerHooks hooks;
    return hooks;
}
