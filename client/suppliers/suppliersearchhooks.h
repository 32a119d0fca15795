// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

class QWidget;
class TfrmSuppSrch;

// What the supplier search window asks of parts of the client it may not include (the main
// window, the preference-group dialog of the product search). The program fills them; an
// empty hook does what is said for each.
struct SupplierSearchHooks
{
    // Points the main window's page-help action at the window. Empty: nothing is bound.
    std::function<void(TfrmSuppSrch &window)> bindMainActions;
    // Shows the help of a context. Empty: no help.
    std::function<void(int context)> showHelp;
    // Edits a preference-group selection modally; false when the user cancelled. Empty: the
    // selection stays as it is.
    std::function<bool(QWidget *owner, QString &selection)> selectGroups;
};

SupplierSearchHooks &supplierSearchHooks();

// Supplier-search tabs: every such tab gets its window when it opens, and its first
// activation prepares it, brings it forward and, for the argument "1", ticks "New suppliers
// only".
void RegisterSupplierSearchTab();
void UnregisterSupplierSearchTab();
void BuildSupplierSearchTab(int slot);
// The slot's supplier search window, made when the slot has none yet.
TfrmSuppSrch *SupplierSearchForm(int slot);
