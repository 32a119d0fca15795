// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/app/clientmodules.h"

#include "client/app/widgetconnectui.h"
#include "client/dialogs/frmplaceholder.h"
#include "client/dialogs/frmprinting.h"
#include "client/dialogs/frmpubs.h"
#include "client/home/frmmenu.h"
#include "client/home/homepagehooks.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/maintabarea.h"
#include "client/net/tcm.h"
#include "client/print/dmprint.h"
#include "client/search/frmprdsrch.h"
#include "client/search/productsearchtab.h"
#include "client/search/searchformhooks.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"

namespace {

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
    // No help pages by context yet: the form's help opens the help contents.
    searchFormHooks().showHelp = [](int) {
        if (frmMain)
            frmMain->Actions->HelpContents->trigger();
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
        wireProductSearch();
        m_cm = std::make_unique<TCM>();
        CM = m_cm.get();
        QObject::connect(CM, &TCM::linkPushed, CM,
                         [](const QString &link) { OpenUrl(link, false); });
        m_main = std::make_unique<TfrmMain>(m_cm.get());
        frmMain = m_main.get();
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
    UnregisterProductSearchTab();
    homePageHooks().presetCriteria = nullptr;
    searchFormHooks() = SearchFormHooks {};
    SetHomePageFactory(nullptr);
    SetPlaceholderFactory(nullptr);
    SetConnectUiFactory(nullptr);
}
