// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/matchlisthooks.h"

#include "client/search/matchlist/frmprdlst.h"
#include "client/search/criteria/matchlisthook.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

namespace {

// Ties the match list to the session table: a list form is made when a product search tab opens,
// and search results are shown in it. The flag switches the open hook on and off, since that hook
// is added once and stays, while the results hook is set and cleared directly.
bool registered = false;

bool createListForm(int slot)
{
    if (!registered || Sessions[slot].SessionType != stProductSearch)
        return true;
    if (!Sessions[slot].ListForm)
        Sessions[slot].ListForm = new TfrmPrdLst(slot);
    return true;
}

} // namespace

MatchListHooks &matchListHooks()
{
    static MatchListHooks hooks;
    return hooks;
}

bool ShowResultsInMatchList(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return false;
    return ShowResultsInMatchList(slot, Sessions[slot].SearchForm);
}

bool ShowResultsInMatchList(int slot, QWidget *backForm)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return false;
    SessionRec &rec = Sessions[slot];
    auto *list = qobject_cast<TfrmPrdLst *>(rec.ListForm.data());
    // Also covers tabs without a form, such as those opened before registration.
    if (!list) {
        list = new TfrmPrdLst(slot);
        rec.ListForm = list;
    }
    // Done before the new results are shown, so the list does not keep the page it had.
    list->InvalidatePage();
    if (!list->ShowResults(true, backForm))
        return false;
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(list);
    return true;
}

void RegisterMatchList()
{
    // The session table keeps its open hooks for the run; this one acts only while registered.
    static bool hookAdded = false;
    // Registering again after an unregister must not add a second open hook.
    if (!hookAdded) {
        AddSessionOpenHook(createListForm);
        hookAdded = true;
    }
    registered = true;
    SetMatchListHook([](int slot) { return ShowResultsInMatchList(slot); });
}

void UnregisterMatchList()
{
    registered = false;
    SetMatchListHook(nullptr);
}
