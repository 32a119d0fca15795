// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/productsearchtab.h"

#include "client/search/form/frmprdsrch.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

// Builds or reuses the search form of a session slot, shows it and loads its criteria line;
// registering sets this as the build hook for product search tabs.
void BuildProductSearchTab(int slot)
{
    SessionRec &rec = Sessions[slot];
    auto *form = qobject_cast<TfrmPrdSrch *>(rec.SearchForm.data());
    if (!form) {
        form = new TfrmPrdSrch(slot);
        rec.SearchForm = form;
    }
    // The form is already stored in the slot, so a later call finds and reuses it after a failure
    // here.
    if (!form->PrepareNewSearch())
        return;
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(form);
    if (!rec.Argument.isEmpty())
        form->LoadCriteriaLine(rec.Argument);
}

void RegisterProductSearchTab()
{
    SetSessionBuildHook(stProductSearch, BuildProductSearchTab);
}

void UnregisterProductSearchTab()
{
    SetSessionBuildHook(stProductSearch, nullptr);
}
