// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/app/clientmodules.h"

#include "client/app/widgetconnectui.h"
#include "client/base/folders.h"
#include "client/detail/frmprddtl.h"
#include "client/detail/productdetailhooks.h"
#include "client/detail/productreport.h"
#include "client/dialogs/frmplaceholder.h"
#include "client/dialogs/frmprintdtlops.h"
#include "client/dialogs/frmprintops.h"
#include "client/dialogs/frmprodclipopts.h"
#include "client/dialogs/frmprinting.h"
#include "client/dialogs/frmpubs.h"
#include "client/dialogs/pubbrowser.h"
#include "client/dialogs/setuphooks.h"
#include "client/home/frmmenu.h"
#include "client/home/homepagehooks.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/maintabarea.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/mainwindow/maintoolbar.h"
#include "client/search/form/frmgroupsel.h"
#include "client/search/form/frmitemsrch.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/form/frmgroupsel.h"
#include "client/search/criteria/frmsrch.h"
#include "client/search/form/itemsearch.h"
#include "client/search/sort/listsort.h"
#include "client/search/matchlist/matchlisthooks.h"
#include "client/search/form/productsearchtab.h"
#include "client/search/form/searchformhooks.h"
#include "client/search/specials/frmspecial.h"
#include "client/search/specials/specialshooks.h"
#include "client/search/specials/specialstab.h"
#include "client/services/shellhelpers.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmpersid.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/frmsupprptoptions.h"
#include "client/suppliers/frmsupplst.h"
#include "client/suppliers/suppliermatchlisthooks.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/suppliers/frmtradeshow.h"
#include "client/suppliers/frmsuppsrch.h"
#include "client/suppliers/suppliersearchhooks.h"
#include "client/viewer/catalogpictures.h"
#include "client/viewer/catalogviewerhooks.h"
#include "client/viewer/frmpic.h"

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

namespace {

// No help pages by context yet: a window's help opens the help contents.
void showHelpContents(int)
{
    if (frmMain)
        frmMain->Actions->HelpContents->trigger();
}

// The main window's Print, Send (PDF, Word, JPEG) and Save as Document bound to a window's
// report handlers.
template <typename Window>
void bindReportCommands(MainActions &a, Window &w)
{
    a.bind(a.FilePrint, &w, [&w] { w.PrintRptClick(); });
    a.bind(a.FileSend, &w, [&w] { w.SendRptClick(0); });
    a.bind(a.FileSendPDF, &w, [&w] { w.SendRptClick(0); });
    a.bind(a.FileSendDOC, &w, [&w] { w.SendRptClick(1); });
    a.bind(a.FileSendJPG, &w, [&w] { w.SendRptClick(2); });
    a.bind(a.FileExport, &w, [&w] { w.ExportRptClick(); });
}

// The Options dialog's page help.
void wireOptions()
{
    setupHooks().showHelp = showHelpContents;
}

// The product search form in its tab, preset from the home page, with the main window's page
// help and Back bound to it.
void wireProductSearch()
{
    RegisterProductSearchTab();
    homePageHooks().presetCriteria = [](QWidget *form, int kind, const QString &text, int value) {
        if (auto *search = qobject_cast<TfrmPrdSrch *>(form))
            search->PresetCriteria(kind, text, value);
    };
    searchFormHooks().bindMainActions = [](TfrmPrdSrch &form) {
        if (!frmMain)
            return;
        MainActions &a = *frmMain->Actions;
        a.bind(a.PageHelp, &form, [&form] { form.HelpBtnClick(); });
        a.bind(a.BackBtn, &form, [&form] { form.BackBtnClick(); });
    };
    searchFormHooks().showHelp = showHelpContents;
}

// The match list in every product search tab, with the main window's shared commands (Back,
// page help, the report's Print, Send and Save as Document, the store link, the Excel summary)
// and its list toolbar (view box, sort box, tagged-only and all) bound to it.
void wireMatchList()
{
    RegisterMatchList();
    matchListHooks().bindMainActions = [](TfrmPrdLst &list) {
        if (!frmMain)
            return;
        MainActions &a = *frmMain->Actions;
        if (list.BackForm)
            a.bind(a.BackBtn, &list, [&list] { list.BackBtnClick(); });
        a.bind(a.PageHelp, &list, [&list] { list.HelpBtnClick(); });
        bindReportCommands(a, list);
        a.bind(a.FileSendVLLink, &list, [&list] { list.SendStoreLinkClick(); });
        a.bind(a.ExportExcelSummary, &list, [&list] { list.ExportExcelSummaryClick(); });
        MainToolBar &bar = *frmMain->ToolBar;
        const QList<QMetaObject::Connection> made = list.AttachToolbar(
            bar.ProdListView, bar.ProdSortBy, bar.ViewTaggedOnlyBtn, bar.ViewAllBtn);
        for (const QMetaObject::Connection &connection : made)
            a.keep(connection);
        bar.setEditButtonsVisible(false);
        bar.setSortPanelVisible(true);
        bar.setListViewPanelVisible(true);
    };
    matchListHooks().showHelp = showHelpContents;
}

// The catalog page viewer in catalog-page tabs and for advertisement pages, with the main
// window's Back, page help, Print, Send and Save as Document bound to it.
void wireCatalogViewer()
{
    RegisterCatalogViewer();
    catalogViewerHooks().bindMainActions = [](TfrmPic &viewer) {
        if (!frmMain)
            return;
        MainActions &a = *frmMain->Actions;
        if (viewer.BackForm())
            a.bind(a.BackBtn, &viewer, [&viewer] { viewer.BackBtnClick(); });
        a.bind(a.PageHelp, &viewer, [&viewer] { viewer.HelpBtnClick(); });
        bindReportCommands(a, viewer);
    };
    catalogViewerHooks().showHelp = showHelpContents;
}

// The specials tab and the home page's specials link, with the main window's Back, Print,
// Send (PDF, Word, JPEG) and Save as Document bound to the browser. wireSpecials(false) undoes
// it.
void wireSpecials(bool on = true)
{
    if (!on) {
        UnregisterSpecialsTab();
        homePageHooks().specialsAvailable = nullptr;
        specialsHooks() = SpecialsHooks {};
        return;
    }
    RegisterSpecialsTab();
    homePageHooks().specialsAvailable = AnySpecialsAvailable;
    specialsHooks().bindMainActions = [](TfrmSpecial &browser) {
        if (!frmMain)
            return;
        MainActions &a = *frmMain->Actions;
        a.bind(a.BackBtn, &browser, [&browser] { browser.BackBtnClick(); });
        bindReportCommands(a, browser);
    };
}

// The supplier information tabs, with the main window's Back, Print, Send and Save as Document
// bound to the window (the report of its active tab), its product searches run by the
// search window and shown in the tab's match list, its item search, the specials browser and
// the main window's trade show command. wireSupplierInfo(false) undoes it.
void wireSupplierInfo(bool on = true)
{
    if (!on) {
        UnregisterSupplierInfoTab();
        supplierInfoHooks() = SupplierInfoHooks {};
        SetItemSearchRunHook(nullptr);
        return;
    }
    RegisterSupplierInfoTab();
    SupplierInfoHooks &h = supplierInfoHooks();
    h.bindMainActions = [](TfrmSuppInf &window) {
        if (!frmMain)
            return;
        MainActions &a = *frmMain->Actions;
        a.bind(a.BackBtn, &window, [&window] { window.BackBtnClick(); });
        bindReportCommands(a, window);
    };
    h.searchProducts = [](QWidget *owner, int slot) { TfrmSrch::Execute(owner, slot); };
    h.showResults = [](int slot, QWidget *backForm) { return ShowResultsInMatchList(slot, backForm); };
    h.searchItems = [](QWidget *owner, int slot, qint32 supplierId) {
        SearchSupplierItems(owner, slot, supplierId);
    };
    // The item search runs its criteria as the supplier window's product search does.
    SetItemSearchRunHook([](int slot, const SearchCriteria &criteria) {
        TfrmSuppInf *window = SupplierInfoForm(slot);
        if (!window)
            return false;
        Sessions[slot].Criteria = criteria;
        return window->RunProductSearch();
    });
    h.showSpecials = [](int slot, QWidget *backForm, qint32 supplierId) {
        SessionRec &rec = Sessions[slot];
        auto *browser = qobject_cast<TfrmSpecial *>(rec.SpecialsForm.data());
        if (!browser) {
            browser = new TfrmSpecial(slot);
            rec.SpecialsForm = browser;
        }
        if (!browser->LoadSpecialList(supplierId, 0, 0)) {
            rec.SpecialsForm = nullptr;
            browser->deleteLater();
            return false;
        }
        browser->SetCaller(rec.SupplierForm ? rec.SupplierForm.data() : backForm, false, false);
        if (SessionTabs())
            SessionTabs()->ShowMdiChild(browser);
        return true;
    };
    h.openTradeshows = [] {
        if (frmMain)
            frmMain->Actions->ToolsTradeshows->trigger();
    };
}

// The supplier match list of a product search tab: the product list's "Supplier &List" opens
// it, the supplier window's Back brings its current supplier into view, its filter and sort
// act on the tab's product list, and the main window's Back, page help, Print, Send and Save
// as Document are bound to it. wireSupplierMatchList(false) undoes it.
void wireSupplierMatchList(bool on = true)
{
    if (!on) {
        matchListHooks().showSupplierList = nullptr;
        supplierInfoHooks().scrollMatchList = nullptr;
        supplierMatchListHooks() = SupplierMatchListHooks {};
        return;
    }
    matchListHooks().showSupplierList = ShowSupplierMatchList;
    supplierInfoHooks().scrollMatchList = ScrollSupplierMatchList;
    SupplierMatchListHooks &h = supplierMatchListHooks();
    h.bindMainActions = [](TfrmSuppLst &list) {
        if (!frmMain)
            return;
        MainActions &a = *frmMain->Actions;
        a.bind(a.BackBtn, &list, [&list] { list.BackBtnClick(); });
        a.bind(a.PageHelp, &list, [&list] { list.HelpBtnClick(); });
        bindReportCommands(a, list);
    };
    h.showHelp = showHelpContents;
    h.filterProducts = [](int slot) {
        auto *products = qobject_cast<TfrmPrdLst *>(Sessions[slot].ListForm.data());
        return products && products->TagSelectedSuppliers();
    };
    h.sortProducts = [](QWidget *owner, int slot) {
        if (SortListByKey(owner, slot, kMultipleSortKey, 0) != ListSortEnd::Sorted)
            return false;
        if (auto *products = qobject_cast<TfrmPrdLst *>(Sessions[slot].ListForm.data()))
            products->RefreshAfterSort();
        Sessions[slot].SupplierMatchesStale = true;
        return true;
    };
    h.sortDescription = [](int slot) {
        const SessionRec &rec = Sessions[slot];
        return SortDescription(rec.SortState[0], rec.SortState[1]);
    };
    h.reportOptions = [](QWidget *owner, bool allowSelected, char mode) -> std::optional<char> {
        TfrmPrintOps dialog(owner, true, allowSelected, mode);
        if (allowSelected)
            dialog.PrintSelected->setChecked(true);
        dialog.exec();
        if (!dialog.Accepted)
            return std::nullopt;
        return dialog.Selection;
    };
}

// The trade-show planner in every trade-show tab, with the preference group dialog, the main
// window's page help, and the home page's upcoming shows selecting a show in it.
// wireTradeshows(false) undoes it.
void wireTradeshows(bool on = true)
{
    if (!on) {
        UnregisterTradeshowTab();
        tradeshowHooks() = TradeshowHooks {};
        homePageHooks().selectTradeshow = nullptr;
        return;
    }
    RegisterTradeshowTab();
    TradeshowHooks &h = tradeshowHooks();
    h.selectGroups = [](QWidget *owner, QString &selection) {
        TfrmGroupSel dialog(owner, &selection);
        return dialog.exec() == QDialog::Accepted;
    };
    h.bindMainActions = [](TfrmTradeshow &window) {
        if (!frmMain)
            return;
        MainActions &a = *frmMain->Actions;
        a.bind(a.PageHelp, &window, [&window] { window.HelpExecute(); });
    };
    h.showHelp = showHelpContents;
    homePageHooks().selectTradeshow = [](QWidget *planner, int showId) {
        if (auto *window = qobject_cast<TfrmTradeshow *>(planner))
            window->SelectShow(showId);
    };
}

// The publications tab shows the one publications window, whose page is the web engine module
// beside the program, loaded the first time a publication is shown. wirePublications(false)
// undoes it.
void wirePublications(bool on = true)
{
    if (!on) {
        SetSessionBuildHook(stPublications, nullptr);
        SetPubBrowserFactory(nullptr);
        return;
    }
    SetPubBrowserFactory(
        PubBrowserModuleFactory(GetExeDir() + QString::fromLatin1(kPubBrowserModuleName)));
    SetSessionBuildHook(stPublications, BuildPublicationsTab);
}

// The main window's Tools > Personal IDs and Reports > Supplier Personal Information open
// their dialogs over it.
void wireSupplierLists(TfrmMain &window)
{
    MainActions &a = *window.Actions;
    a.setCommand(a.ToolsPersIDs, [&window] { ShowPersonalIds(&window, showHelpContents); });
    a.setCommand(a.ReportsSuppPersonalInfo, [&window] { ShowSupplierReportOptions(&window); });
}

// Supplier-search tabs (the home page's "SUPPLIER SEARCH", the main window's command) get the
// search window, its page help and the preference-group dialog. wireSupplierSearch(false)
// undoes it.
void wireSupplierSearch(bool on = true)
{
    if (!on) {
        UnregisterSupplierSearchTab();
        supplierSearchHooks() = SupplierSearchHooks {};
        return;
    }
    RegisterSupplierSearchTab();
    SupplierSearchHooks &h = supplierSearchHooks();
    h.bindMainActions = [](TfrmSuppSrch &window) {
        if (!frmMain)
            return;
        MainActions &a = *frmMain->Actions;
        a.bind(a.PageHelp, &window, [&window] { window.HelpBtnClick(); });
    };
    h.showHelp = showHelpContents;
    h.selectGroups = [](QWidget *owner, QString &selection) {
        return ChooseSupplierGroups(owner, selection);
    };
}


// The tab's product detail window (its DetailForm), made on first use.
TfrmPrdDtl *productDetailForm(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return nullptr;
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
    entry.ProductId = rec.Argument.trimmed().toInt();
    rec.Results = { ProductListEntry {}, entry };
    rec.ResultOrder = { 0, 1 };
    rec.ResultCount = rec.ShownCount = 1;
    rec.CurrentResult = 1;
    TfrmPrdDtl *form = productDetailForm(slot);
    if (form && form->OpenProduct({ .position = 1, .productId = entry.ProductId }, nullptr, true)) {
        if (SessionTabs())
            SessionTabs()->ShowMdiChild(form);
    } else if (SessionTabs()) {
        CloseSessionTab(SessionTabs()->currentSessionTab());
    }
}

// The product detail window of every product search tab and of single-product tabs: the match
// list opens, re-shows, asks after and closes it through the neighbour services, and the main
// window's Back, page help, Print, Send, Save as Document, the store link and Copy Product are
// bound to it. wireProductDetail(false) undoes it.
void wireProductDetail(bool on = true)
{
    NeighbourServices &n = neighbourServices();
    if (!on) {
        SetSessionBuildHook(stProductDetail, nullptr);
        n.openProduct = nullptr;
        n.showProduct = nullptr;
        n.isProductShown = nullptr;
        n.closeProduct = nullptr;
        n.buildProductDetailReport = nullptr;
        productDetailHooks() = ProductDetailHooks {};
        return;
    }
    SetSessionBuildHook(stProductDetail, buildProductDetailTab);
    n.openProduct = [](int slot, const ListedProduct &product, QWidget *backForm) {
        TfrmPrdDtl *form = productDetailForm(slot);
        if (!form || !form->OpenProduct(product, backForm, false))
            return false;
        if (SessionTabs())
            SessionTabs()->ShowMdiChild(form);
        return true;
    };
    n.showProduct = [](int slot, const ListedProduct &product) {
        auto *form = qobject_cast<TfrmPrdDtl *>(Sessions[slot].DetailForm.data());
        return form && form->ShowProduct(product, false, false);
    };
    n.isProductShown = [](int slot) {
        QWidget *form = Sessions[slot].DetailForm;
        if (!form)
            return false;
        if (slot == CurSession && SessionTabs())
            return SessionTabs()->activeSessionWindow() == form;
        return Sessions[slot].ShownForm == form;
    };
    n.closeProduct = [](int slot) {
        if (QWidget *form = Sessions[slot].DetailForm)
            form->close();
    };
    n.buildProductDetailReport = DrawSlotProductReport;
    ProductDetailHooks &h = productDetailHooks();
    h.showHelp = showHelpContents;
    h.reportOptions = [](QWidget *owner, char mode) {
        TfrmPrintDtlOps dialog(owner, mode);
        dialog.exec();
        return dialog.Accepted;
    };
    h.copyOptions = [](QWidget *owner) {
        int cancelled = 1;
        TfrmProdClipOpts dialog(owner, cancelled);
        dialog.exec();
        return cancelled == 0;
    };
    h.bindMainActions = [](QWidget &widget) {
        auto *window = qobject_cast<TfrmPrdDtl *>(&widget);
        if (!frmMain || !window)
            return;
        MainActions &a = *frmMain->Actions;
        TfrmPrdDtl &w = *window;
        if (w.BackForm)
            a.bind(a.BackBtn, &w, [&w] { w.BackBtnClick(); });
        a.bind(a.PageHelp, &w, [&w] { w.HelpBtnClick(); });
        bindReportCommands(a, w);
        a.bind(a.FileSendVLLink, &w, [&w] { w.SendStoreLinkClick(); });
        a.bind(a.EditCopyProd, &w, [&w] { w.CopyProductClick(); });
        frmMain->ToolBar->setListViewPanelVisible(Sessions[w.slot()].ResultKind != 'R');
    };
}
} // namespace

ClientModules::ClientModules()
{
    try {
        // The connection shows its windows and opens pushed links through what is wired here.
        SetConnectUiFactory([](TCM &tcm) -> std::unique_ptr<ConnectUi> {
            return std::make_unique<WidgetConnectUi>(tcm);
        });
        SetPlaceholderFactory(
            [](const QString &feature) -> QWidget * { return new TfrmPlaceholder(feature); });
        SetHomePageFactory(TheHomePage);
        wireOptions();
        wireProductSearch();
        wireMatchList();
        wireCatalogViewer();
        wireSpecials();
        wireSupplierInfo();
        wireSupplierMatchList();
        wireSupplierSearch();
        wirePublications();
        wireTradeshows();
        wireProductDetail();
        m_cm = std::make_unique<TCM>();
        CM = m_cm.get();
        QObject::connect(CM, &TCM::linkPushed, CM,
                         [](const QString &link) { OpenUrl(link, false); });
        m_main = std::make_unique<TfrmMain>(m_cm.get());
        frmMain = m_main.get();
        wireSupplierLists(*m_main);
        m_print = std::make_unique<TdmPrint>();
        dmPrint = m_print.get();
        dmPrint->SetPrintingWindowFactory(
            [] { return std::unique_ptr<QWidget>(std::make_unique<TfrmPrinting>(frmMain)); });
        frmPubs = new TfrmPubs(frmMain);
        frmMenu = new TfrmMenu(frmMain);
        frmMain->ShowMdiChild(frmMenu);
    } catch (...) {
        tearDown();
        throw;
    }
}

ClientModules::~ClientModules()
{
    tearDown();
}

void ClientModules::tearDown()
{
    // frmPubs and frmMenu are children of the main window and go with it.
    frmMenu = nullptr;
    frmPubs = nullptr;
    m_print.reset();
    dmPrint = nullptr;
    m_main.reset();
    frmMain = nullptr;
    m_cm.reset();
    CM = nullptr;
    UnregisterMatchList();
    matchListHooks() = MatchListHooks {};
    UnregisterCatalogViewer();
    catalogViewerHooks() = CatalogViewerHooks {};
    wireSpecials(false);
    wireSupplierInfo(false);
    wireSupplierMatchList(false);
    wireSupplierSearch(false);
    wirePublications(false);
    wireTradeshows(false);
    wireProductDetail(false);
    UnregisterProductSearchTab();
    homePageHooks().presetCriteria = nullptr;
    searchFormHooks() = SearchFormHooks {};
    setupHooks() = SetupHooks {};
    SetHomePageFactory(nullptr);
    SetPlaceholderFactory(nullptr);
    SetConnectUiFactory(nullptr);
}
