// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliersearchhooks.h"

#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/frmsuppsrch.h"

namespace {

// createSearchForm stays among the session table's open hooks after unregistering; while this is
// false it makes no window and lets the tab open as it is.
bool registered = false;

bool createSearchForm(int slot)
{
    // Makes the window as soon as the tab opens, so that BuildSupplierSearchTab later finds it in
    // the session.
    if (registered && Sessions[slot].SessionType == stSupplierSearch)
        return SupplierSearchForm(slot) != nullptr;
    return true;
}

} // namespace

// The session's pointer is tried first; when it is empty or holds another class, the cast gives
// null and a new window is made and stored. A slot outside 0 to SessionSlotCount - 1 gives null,
// so callers must check.
TfrmSuppSrch *SupplierSearchForm(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return nullptr;
    auto *form = qobject_cast<TfrmSuppSrch *>(Sessions[slot].SupplierSearchForm.data());
    if (!form) {
        form = new TfrmSuppSrch(slot);
        Sessions[slot].SupplierSearchForm = form;
    }
    return form;
}

void BuildSupplierSearchTab(int slot)
{
    TfrmSuppSrch *form = SupplierSearchForm(slot);
    if (!form)
        return;
    form->PrepareNewSearch();
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(form);
    if (Sessions[slot].Argument == "1")
        form->SetNewSuppliersOnly();
}

void RegisterSupplierSearchTab()
{
    // The session table keeps its open hooks for the run; this one acts only while registered.
    static bool hookAdded = false;
    if (!hookAdded) {
        AddSessionOpenHook(createSearchForm);
        hookAdded = true;
    }
    registered = true;
    SetSessionBuildHook(stSupplierSearch, BuildSupplierSearchTab);
}

void UnregisterSupplierSearchTab()
{
    registered = false;
    SetSessionBuildHook(stSupplierSearch, nullptr);
}
