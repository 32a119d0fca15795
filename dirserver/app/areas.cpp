// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/app/areas.h"

#include "dirserver/areas/ads/adsarea.h"
#include "dirserver/areas/catalogs/catalogsarea.h"
#include "dirserver/areas/im/imarea.h"
#include "dirserver/areas/media/mediaarea.h"
#include "dirserver/areas/products/productsarea.h"
#include "dirserver/areas/projectcenter/projectcenterarea.h"
#include "dirserver/areas/publications/publicationsarea.h"
#include "dirserver/areas/records/recordsarea.h"
#include "dirserver/areas/session/sessionarea.h"
#include "dirserver/areas/suppliers/suppliersarea.h"
#include "dirserver/areas/tradeshows/tradeshowsarea.h"
#include "dirserver/areas/updates/updatesarea.h"

// Holds the one list of areas, from which the server takes its command handlers, table schemas and
// samplers. The list is built on the first call, and later calls return a view of the same array.
// dirServerSchemas walks that list too, so schemas and samplers cannot get out of step in their
// order.
std::span<const Area> dirServerAreas()
{
    // Static because the returned span owns nothing: a plain local array would be gone when the
    // caller reads it.
    static const Area areas[] = {
        sessionArea(),    updatesArea(),  suppliersArea(),    productsArea(), adsArea(),
        tradeShowsArea(), catalogsArea(), publicationsArea(), mediaArea(),    recordsArea(),
        projectCenterArea(), imArea(),
    };
    return areas;
}

QList<std::span<const char *const>> dirServerSchemas()
{
    QList<std::span<const char *const>> schemas;
    for (const Area &area : dirServerAreas())
        schemas.append(area.schema);
    return schemas;
}
