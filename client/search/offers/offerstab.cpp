// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/offers/offerstab.h"

#include "client/search/offers/frmoffers.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

void BuildSpecialsTab(int slot)
{
    SessionRec &rec = Sessions[slot];
    auto *browser = qobject_cast<TfrmSpecial *>(rec.SpecialsForm.data());
    if (!browser) {
        browser = new TfrmSpecial(slot);
        rec.SpecialsForm = browser;
    }
    browser->LoadSpecialList(0, 0, 0);
    browser->SetCaller(nullptr, true, true);
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(browser);
}

void RegisterSpecialsTab()
{
    SetSessionBuildHook(stSpecials, BuildSpecialsTab);
}

void UnregisterSpecialsTab()
{
    SetSessionBuildHook(stSpecials, nullptr);
}

bool AnySpecialsAvailable()
{
    // A probe of its own: a browser the slot shows keeps its list and position.
    TfrmSpecial probe(CurSession);
    return probe.LoadSpecialList(0, 0, 0);
}
