// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class TfrmSuppSrch;

// Supplier-search tabs: every such tab gets its window when it opens, and its first
// activation prepares it, brings it forward and, for the argument "1", ticks "New suppliers
// only".
void RegisterSupplierSearchTab();
void UnregisterSupplierSearchTab();
void BuildSupplierSearchTab(int slot);
// The slot's supplier search window, made when the slot has none yet.
TfrmSuppSrch *SupplierSearchForm(int slot);
