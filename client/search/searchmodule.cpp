// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/searchmodule.h"

#include "client/search/form/frmgroupsel.h"
#include "client/search/form/frmitemsrch.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/offers/frmoffers.h"
#include "client/search/criteria/frmsrch.h"
#include "client/search/sort/listsort.h"
#include "client/search/matchlist/matchlisthooks.h"
#include "client/search/form/productsearchtab.h"
#include "client/search/offers/offerstab.h"
#include "client/search/productlisttab.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

namespace {

// Plugs the product search into the session table and the table of neighbour services, so that
// other windows can reach it without knowing its classes. install() registers the tab builders and
// fills the service slots, some with the functions here and some with calls that are passed
// straight on. These functions find their windows through the slot's SessionRec; qobject_cast
// turns an empty or differently typed form into null, which the callers check.
TfrmPrdLst *productList(int slot)
{
    return qobject_cast<TfrmPrdLst *>(Sessions[slot].ListForm.data());
}

// Reuses the slot's browser or makes one; false means that no specials were loaded and nothing was
// shown.
bool showSpecials(int slot, QWidget *backForm, qint32 supplierId)
{
    SessionRec &rec = Sessions[slot];
    auto *browser = qobject_cast<TfrmSpecial *>(rec.SpecialsForm.data());
    if (!browser) {
        browser = new TfrmSpecial(slot);
        rec.SpecialsForm = browser;
    }
    if (!browser->LoadSpecialList(supplierId, 0, 0)) {
        // The record lets go of the browser first, so the next call makes a new one instead of
        // finding one about to be deleted. This drops a reused browser as well as a new one.
        rec.SpecialsForm = nullptr;
        browser->deleteLater();
        return false;
    }
    // The slot's supplier window, when there is one, goes before the form the caller passed.
    browser->SetCaller(rec.SupplierForm ? rec.SupplierForm.data() : backForm, false, false);
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(browser);
    return true;
}

bool sortProducts(QWidget *owner, int slot)
{
    if (SortListByKey(owner, slot, kMultipleSortKey, 0) != ListSortEnd::Sorted)
        return false;
    if (TfrmPrdLst *products = productList(slot))
        products->RefreshAfterSort();
    // Marked even when the slot has no product list to refresh, since the sort has run either way.
    Sessions[slot].SupplierMatchesStale = true;
    return true;
}

} // namespace

QList<int> SearchModule::tabKinds() const
{
    return { stProductSearch, stSpecials, stProductList };
}

// Names the slots that install() fills, so a service added to one belongs in the other.
QList<NeighbourService> SearchModule::services() const
{
    using S = NeighbourService;
    return { S::PresetCriteria,  S::SpecialsAvailable, S::SearchProducts, S::ShowResults,
             S::SearchItems,     S::ShowSpecials,      S::FilterProducts, S::SortProducts,
             S::SortDescription, S::SelectGroups };
}

void SearchModule::install()
{
    RegisterProductSearchTab();
    RegisterMatchList();
    RegisterSpecialsTab();
    SetSessionBuildHook(stProductList, BuildProductListTab);
    NeighbourServices &n = neighbourServices();
    // A form of another type, or null, is ignored.
    n.presetCriteria = [](QWidget *form, int kind, const QString &text, int value) {
        if (auto *search = qobject_cast<TfrmPrdSrch *>(form))
            search->PresetCriteria(kind, text, value);
    };
    n.specialsAvailable = AnySpecialsAvailable;
    n.searchProducts = [](QWidget *owner, int slot) { TfrmSrch::Execute(owner, slot); };
    n.showResults
        = [](int slot, QWidget *backForm) { return ShowResultsInMatchList(slot, backForm); };
    n.searchItems = [](QWidget *owner, int slot, qint32 supplierId) {
        SearchSupplierItems(owner, slot, supplierId);
    };
    n.showSpecials = showSpecials;
    n.filterProducts = [](int slot) {
        TfrmPrdLst *products = productList(slot);
        return products && products->TagSelectedSuppliers();
    };
    n.sortProducts = sortProducts;
    n.sortDescription = [](int slot) {
        const SessionRec &rec = Sessions[slot];
        return SortDescription(rec.SortState[0], rec.SortState[1]);
    };
    n.selectGroups = ChooseSupplierGroups;
}

void SearchModule::uninstall()
{
    UnregisterMatchList();
}
