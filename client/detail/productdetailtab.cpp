// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productdetailtab.h"

#include "client/base/busycursor.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierdisplay.h"
#include "client/detail/productdetailsteps.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

#include <QPointer>

// Turns positions of a tab's list into entries, makes one current, fetches it into ProductText and
// then sees to its supplier. ResultOrder holds indexes into Results and is read from 1, its slot 0
// being skipped; both lookups are range checked because the list can change between calls.
// Connecting and requesting may let events run in which the window goes, so the guard is tested
// after these steps, before the tab or the record is written again.
ProductListEntry *ListEntryAt(SessionRec &tab, int position)
{
    if (position < 1 || position >= tab.ResultOrder.size())
        return nullptr;
    const int index = tab.ResultOrder[position];
    if (index < 0 || index >= tab.Results.size())
        return nullptr;
    return &tab.Results[index];
}

std::optional<int> PositionPastSupplier(SessionRec &tab, int step)
{
    const ProductListEntry *current = ListEntryAt(tab, tab.CurrentResult);
    if (!current)
        return std::nullopt;
    const qint32 supplier = current->SupplierId;
    // A position without an entry counts as another supplier and so ends the run.
    return StepPastSupplier(tab.CurrentResult, tab.ShownCount, step, [&](int position) {
        const ProductListEntry *e = ListEntryAt(tab, position);
        return e && e->SupplierId == supplier;
    });
}

bool SelectListedProduct(SessionRec &tab, const ListedProduct &product)
{
    tab.CurrentResult = product.position;
    // The result is false although the position pulled back to may well hold a product: the one
    // asked for is not there.
    if (tab.CurrentResult > tab.ShownCount) {
        tab.CurrentResult = tab.ShownCount;
        return false;
    }
    return ListEntryAt(tab, product.position) != nullptr;
}

ProductFetch FetchListedProduct(TCM *cm, SessionRec &tab, const ListedProduct &product,
                                bool refetchSupplier, const QObject *guardObject)
{
    const QPointer<const QObject> guard(guardObject);
    // The guard is tested on failure too, since the attempt to connect can outlast the window.
    if (!cm || !cm->EnsureConnected())
        return guard ? ProductFetch::NoConnection : ProductFetch::Abandoned;
    if (!guard)
        return ProductFetch::Abandoned;

    const BusyCursor wait;
    const QByteArray reply = calls::productDetail(*cm, product.productId).value;
    if (!guard)
        return ProductFetch::Abandoned;
    // An empty reply is stored as well, so that Gone does not leave the previous product's record
    // in the tab.
    tab.ProductText = reply;
    if (reply.isEmpty())
        return ProductFetch::Gone;
    // The request pumped events: the list may have been replaced meanwhile.
    ProductListEntry *shown = ListEntryAt(tab, product.position);
    // The position alone is not enough: after a new sort another product may stand there, and that
    // one must not be marked viewed.
    if (shown && shown->ProductId == product.productId)
        shown->Viewed = 1;

    // The supplier number comes from the local reply, not from the tab, which may have changed
    // meanwhile.
    const bool hadSupplier = EnsureSessionSupplier(tab, ProductRecord(reply).supplierNumber(),
                                                   refetchSupplier);
    if (!guard)
        return ProductFetch::Abandoned;
    return hadSupplier ? ProductFetch::Fetched : ProductFetch::NoSupplier;
}

PreferredSave SaveProductPreferred(TCM *cm, QByteArray &record, bool preferred,
                                   const QObject *guardObject)
{
    const QPointer<const QObject> guard(guardObject);
    const bool connected = cm && cm->EnsureConnected();
    // A window that is gone takes precedence over a failed connection, so the caller shows no
    // message for it.
    if (!guard)
        return PreferredSave::Abandoned;
    if (!connected)
        return PreferredSave::NoConnection;
    const bool saved
        = calls::setProductPreferred(*cm, ProductRecord(record).idBytes(), preferred).answered();
    // The record is a reference to the caller's data, so it is written only once the guard is
    // known to stand.
    if (!guard)
        return PreferredSave::Abandoned;
    if (!saved)
        return PreferredSave::Refused;
    SetProductPreferred(record, preferred);
    return PreferredSave::Saved;
}

void ReturnToBackForm(SessionRec &tab, QWidget *backForm)
{
    if (!backForm)
        return;
    SessionTabStrip *tabs = SessionTabs();
    if (auto *list = qobject_cast<TfrmPrdLst *>(backForm)) {
        list->SetListView(tab.ListView);
        if (list->ShowResults(false, nullptr) && tabs)
            tabs->ShowMdiChild(list);
        return;
    }
    if (tabs)
        tabs->ShowMdiChild(backForm);
}
