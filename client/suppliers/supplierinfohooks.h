// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class TfrmSuppInf;

// Supplier information tabs: every such tab gets its window when it opens (and a product
// search tab when another window asks for it, SupplierInfoForm), and its first activation
// shows the tab's supplier.
void RegisterSupplierInfoTab();
void UnregisterSupplierInfoTab();
// Builds the supplier information tab of the slot (the build hook).
void BuildSupplierInfoTab(int slot);
// The slot's supplier information window, made when the slot has none yet.
TfrmSuppInf *SupplierInfoForm(int slot);
