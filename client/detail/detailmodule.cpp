// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/detailmodule.h"

#include "client/detail/frmprddtl.h"
#include "client/detail/productdetailhooks.h"
#include "client/detail/productreport.h"
#include "client/dialogs/frmprintdtlops.h"
#include "client/dialogs/frmprodclipopts.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

namespace {

// The tab's product detail window (its DetailForm), made on first use.
TfrmPrdDtl *productDetailForm(int slot)
{
    // Checked before Sessions is indexed; callers get null for a slot out of range.
    if (slot < 0 || slot >= SessionSlotCount)
        return nullptr;
    // A slot without a window, or with one of another type, gets a new window below.
    auto *form = qobject_cast<TfrmPrdDtl *>(Sessions[slot].DetailForm.data());
    if (!form) {
        form = new TfrmPrdDtl(slot);
        Sessions[slot].DetailForm = form;
    }
    return form;
}

// A single-product tab: the product named by the tab's argument as a list of one, shown with
// no back form; the tab goes when the product cannot be shown.
void buildProductDetailTab(int slot)
{
    SessionRec &rec = Sessions[slot];
    ProductListEntry entry;
    // An argument that is not a number becomes product id 0.
    entry.ProductId = rec.Argument.trimmed().toInt();
    // Results are counted from 1, so index 0 holds an empty entry and the product sits at index 1;
    // ResultOrder maps 1 to 1 to match.
    rec.Results = { ProductListEntry {}, entry };
    rec.ResultOrder = { 0, 1 };
    rec.ResultCount = rec.ShownCount = 1;
    rec.CurrentResult = 1;
    TfrmPrdDtl *form = productDetailForm(slot);
    // Position 1 refers to the list filled above, so the window can be opened only after that.
    if (form && form->OpenProduct({ .position = 1, .productId = entry.ProductId }, nullptr, true)) {
        if (SessionTabs())
            SessionTabs()->ShowMdiChild(form);
    } else {
        CloseCurrentTabOf(slot);
    }
}

} // namespace

QList<int> DetailModule::tabKinds() const
{
    return { stProductDetail };
}

// Names the services that install fills in; a service added or removed there has to be changed
// here too.
QList<NeighbourService> DetailModule::services() const
{
    using S = NeighbourService;
    return { S::OpenProduct,
             S::ShowProduct,
             S::IsProductShown,
             S::CloseProduct,
             S::BuildProductDetailReport,
             S::ProductPreferenceChanged };
}

// Connects the detail window to the rest of the client through function tables, so that callers
// need only a slot number. The slot must be valid for showProduct, isProductShown and
// closeProduct, which index Sessions directly; openProduct has it checked by productDetailForm.
void DetailModule::install()
{
    SetSessionBuildHook(stProductDetail, buildProductDetailTab);
    NeighbourServices &n = neighbourServices();
    n.openProduct = [](int slot, const ListedProduct &product, QWidget *backForm) {
        TfrmPrdDtl *form = productDetailForm(slot);
        if (!form || !form->OpenProduct(product, backForm, false))
            return false;
        // Brought forward only after the product opened, so a failure leaves the window now in
        // front where it is.
        if (SessionTabs())
            SessionTabs()->ShowMdiChild(form);
        return true;
    };
    // Unlike openProduct this does not create a window; it returns false when the tab has none.
    n.showProduct = [](int slot, const ListedProduct &product) {
        auto *form = qobject_cast<TfrmPrdDtl *>(Sessions[slot].DetailForm.data());
        return form && form->ShowProduct(product, false, false);
    };
    n.isProductShown = [](int slot) {
        QWidget *form = Sessions[slot].DetailForm;
        if (!form)
            return false;
        // For the current tab the strip is asked which window is active; for any other tab, or
        // without a strip, the session's ShownForm decides.
        if (slot == CurSession && SessionTabs())
            return SessionTabs()->activeSessionWindow() == form;
        return Sessions[slot].ShownForm == form;
    };
    // Does nothing for a tab that has no detail window.
    n.closeProduct = [](int slot) {
        if (QWidget *form = Sessions[slot].DetailForm)
            form->close();
    };
    n.buildProductDetailReport = DrawSlotProductReport;
    n.productPreferenceChanged = [](QWidget *caller) {
        // Only the tab's own detail window: its preferred mark comes from the product record.
        auto *form = qobject_cast<TfrmPrdDtl *>(caller);
        // The range test has to come before the slot is used as an index. A detail window that its
        // tab no longer refers to is ignored.
        if (form && form->slot() >= 0 && form->slot() < SessionSlotCount
            && Sessions[form->slot()].DetailForm == form)
            form->ShowProduct(false, false);
    };
    ProductDetailHooks &h = productDetailHooks();
    h.reportOptions = [](QWidget *owner, char mode) {
        TfrmPrintDtlOps dialog(owner, mode);
        dialog.exec();
        return dialog.Accepted;
    };
    h.copyOptions = [](QWidget *owner) {
        // Starts as cancelled, so the answer is true only if the dialog has set it to 0; closing
        // it in some other way counts as cancelling.
        int cancelled = 1;
        TfrmProdClipOpts dialog(owner, cancelled);
        dialog.exec();
        return cancelled == 0;
    };
}

void DetailModule::uninstall()
{
    // Assigning a default-built set drops both functions set by install in one step.
    productDetailHooks() = ProductDetailHooks {};
}
