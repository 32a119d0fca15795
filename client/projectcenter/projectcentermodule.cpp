// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectcentermodule.h"

#include "client/projectcenter/projectcenterpickers.h"

QList<NeighbourService> ProjectCenterModule::services() const
{
    return { NeighbourService::SaveProjectCenterItem, NeighbourService::PickFromProjectCenter };
}

void ProjectCenterModule::install()
{
    NeighbourServices &n = neighbourServices();
    n.saveProjectCenterItem = projectcenter::SaveItem;
    n.pickFromProjectCenter = projectcenter::PickItems;
}
