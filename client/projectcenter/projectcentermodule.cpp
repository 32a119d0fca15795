// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectcentermodule.h"

#include "client/net/tcm.h"
#include "client/projectcenter/frmprojectcenter.h"
#include "client/projectcenter/projectcenterpickers.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

#include <QPointer>

namespace {

// What a Project Center tab keeps: its window, which goes with the tab (CloseSession empties
// the tab's states). A copied tab makes a window of its own.
struct ProjectCenterTab
{
    ProjectCenterTab() = default;
    // The copied state starts with a null window rather than sharing the pointer, because two tabs
    // holding the same window would each ask for its deletion.
    ProjectCenterTab(const ProjectCenterTab &) { }
    ProjectCenterTab &operator=(const ProjectCenterTab &) = delete;
    ~ProjectCenterTab()
    {
        // The QPointer reads null once the window is gone, so a window destroyed earlier is not
        // deleted twice. deleteLater leaves the deletion to the event loop, so code of the window
        // that is still running when its tab closes can finish first.
        if (window)
            window->deleteLater();
    }

    QPointer<TfrmProjectCenter> window;
};

} // namespace

TfrmProjectCenter *ProjectCenterWindow(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return nullptr;
    const ProjectCenterTab *tab = Sessions[slot].States.find<ProjectCenterTab>();
    return tab ? tab->window.data() : nullptr;
}

void BuildProjectCenterTab(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return;
    ProjectCenterTab &tab = Sessions[slot].States.get<ProjectCenterTab>();
    // A later activation finds the window set and only shows it again, so the reconnect handler
    // below is connected once per window.
    if (!tab.window) {
        auto *window = new TfrmProjectCenter;
        tab.window = window;
        // The window is also the connection's context object, so Qt drops the connection when the
        // window is destroyed and the captured pointer is not used after that.
        if (CM)
            QObject::connect(CM, &TCM::sessionStarted, window, [window] {
                if (SessionTabs() && SessionTabs()->activeSessionWindow() == window)
                    window->ScheduleRefresh();
            });
    }
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(tab.window);
}

QList<int> ProjectCenterModule::tabKinds() const
{
    return { stProjectCenter };
}

QList<NeighbourService> ProjectCenterModule::services() const
{
    return { NeighbourService::SaveProjectCenterItem, NeighbourService::PickFromProjectCenter };
}

void ProjectCenterModule::install()
{
    NeighbourServices &n = neighbourServices();
    n.saveProjectCenterItem = projectcenter::SaveItem;
    n.pickFromProjectCenter = projectcenter::PickItems;
    SetSessionBuildHook(stProjectCenter, BuildProjectCenterTab);
}

void ProjectCenterModule::uninstall()
{
    SetSessionBuildHook(stProjectCenter, nullptr);
}
