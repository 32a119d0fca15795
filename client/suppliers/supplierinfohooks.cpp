// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierinfohooks.h"

#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/suppliers/frmsuppinf.h"

namespace {

// Ties supplier information windows to session slots: the open hook creates the window for a
// supplier tab, and the build hook loads the slot's supplier into it and shows it. Both get the
// window from SupplierInfoForm, which reuses the slot's existing one. The flag below switches the
// open hook on and off, as that hook is added once and stays.
bool registered = false;

bool createSupplierForm(int slot)
{
    if (registered && Sessions[slot].SessionType == stSupplierInfo)
        SupplierInfoForm(slot);
    return true;
}

} // namespace

TfrmSuppInf *SupplierInfoForm(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return nullptr;
    // The cast gives null both for an empty slot and for a form of another type, so either case
    // makes a new window.
    auto *form = qobject_cast<TfrmSuppInf *>(Sessions[slot].SupplierForm.data());
    if (!form) {
        form = new TfrmSuppInf(slot);
        Sessions[slot].SupplierForm = form;
    }
    return form;
}

void BuildSupplierInfoTab(int slot)
{
    TfrmSuppInf *form = SupplierInfoForm(slot);
    if (!form)
        return;
    form->ShowSupplier(nullptr, Sessions[slot].Argument.toInt(), true, false);
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(form);
}

void RegisterSupplierInfoTab()
{
    // The session table keeps its open hooks for the run; this one acts only while registered.
    static bool hookAdded = false;
    if (!hookAdded) {
        AddSessionOpenHook(createSupplierForm);
        hookAdded = true;
    }
    registered = true;
    SetSessionBuildHook(stSupplierInfo, BuildSupplierInfoTab);
}

void UnregisterSupplierInfoTab()
{
    registered = false;
    SetSessionBuildHook(stSupplierInfo, nullptr);
}
