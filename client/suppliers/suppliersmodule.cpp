// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliersmodule.h"

#include "client/dialogs/frmprintops.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmpersid.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/frmsupplst.h"
#include "client/suppliers/frmsupprptoptions.h"
#include "client/suppliers/frmtradeshow.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/suppliers/suppliermatchlisthooks.h"
#include "client/suppliers/suppliersearchhooks.h"

#include <QRadioButton>

// Plugs the supplier directory into the client. The lists from tabKinds, commands and services
// name what install and bindCommands then provide, so a new tab, command or service has to be
// added on both sides. install also fills the match list's report hook, and uninstall clears it by
// assigning an empty set of hooks. Tabs, hooks and services are reached through shared tables, so
// callers need not know the window classes behind them.
QList<int> SuppliersModule::tabKinds() const
{
    return { stSupplierInfo, stSupplierSearch, stTradeshows };
}

QList<MainCommand> SuppliersModule::commands() const
{
    return { MainCommand::PersonalIds, MainCommand::SupplierPersonalInfo };
}

QList<NeighbourService> SuppliersModule::services() const
{
    using S = NeighbourService;
    return { S::ShowSupplierList, S::SelectTradeshow, S::RunSupplierSearch };
}

void SuppliersModule::install()
{
    RegisterSupplierInfoTab();
    RegisterSupplierSearchTab();
    RegisterTradeshowTab();
    // An empty result tells the match list that no report is to run; otherwise the character is
    // the dialog's Selection.
    supplierMatchListHooks().reportOptions
        = [](QWidget *owner, bool allowSelected, char mode) -> std::optional<char> {
        TfrmPrintOps dialog(owner, true, allowSelected, mode);
        if (allowSelected)
            dialog.PrintSelected->setChecked(true);
        dialog.exec();
        if (!dialog.Accepted)
            return std::nullopt;
        return dialog.Selection;
    };
    NeighbourServices &n = neighbourServices();
    n.showSupplierList = ShowSupplierMatchList;
    // The planner arrives as a plain QWidget; null or a window of another class is ignored.
    n.selectTradeshow = [](QWidget *planner, int showId) {
        if (auto *window = qobject_cast<TfrmTradeshow *>(planner))
            window->SelectShow(showId);
    };
    // The item search runs its criteria as the supplier window's product search does.
    n.runSupplierSearch = [](int slot, const SearchCriteria &criteria) {
        TfrmSuppInf *window = SupplierInfoForm(slot);
        if (!window)
            return false;
        // RunProductSearch takes no arguments, so the criteria are put into the slot's session
        // before it runs. Without a window they are not stored and the session keeps its old ones.
        Sessions[slot].Criteria = criteria;
        return window->RunProductSearch();
    };
}

void SuppliersModule::bindCommands(MainCommandBinder &binder)
{
    // Both commands capture the owner by value, so they do not depend on the binder staying alive.
    QWidget *owner = binder.dialogOwner();
    binder.setCommand(MainCommand::PersonalIds, [owner] { ShowPersonalIds(owner, ShowHelp); });
    binder.setCommand(MainCommand::SupplierPersonalInfo,
                      [owner] { ShowSupplierReportOptions(owner); });
}

void SuppliersModule::uninstall()
{
    UnregisterSupplierInfoTab();
    UnregisterSupplierSearchTab();
    supplierMatchListHooks() = SupplierMatchListHooks {};
}
