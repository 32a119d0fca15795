// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;
class TfrmSuppInf;

// What the supplier information window asks of parts of the client it may not include (the
// main window, the product search and its match list, the specials browser) or that later
// subsystems provide. The program fills them; an empty hook does what is said for each.
struct SupplierInfoHooks
{
    // Points the main window's shared commands (Back, Print, Send and its formats, Save as
    // Document, the mail menu entry) at the window. Empty: nothing is bound.
    std::function<void(TfrmSuppInf &window)> bindMainActions;
    // Runs the product search of the slot's criteria (the modal search window). Empty: the
    // product search is not available yet.
    std::function<void(QWidget *owner, int slot)> searchProducts;
    // Shows the tab's results in its match list, Back returning to backForm; false when it
    // shows nothing. Empty: nothing is shown.
    std::function<bool(int slot, QWidget *backForm)> showResults;
    // "Search for Item" on the supplier until products are found or the user stops. Empty:
    // the item search is not available yet.
    std::function<void(QWidget *owner, int slot, qint32 supplierId)> searchItems;
    // Loads the supplier's specials into the tab's browser (made when the tab has none) and
    // shows it with Back returning to backForm; false, with the browser freed, when there are
    // none. Empty: the specials are not available yet.
    std::function<bool(int slot, QWidget *backForm, qint32 supplierId)> showSpecials;
    // The match list brings its current supplier into view before it is shown again.
    std::function<void(QWidget *matchList)> scrollMatchList;
    // The main window's trade show command: activates or opens the trade-show tab, whose
    // planner then selects the show asked for. Empty: not available yet.
    std::function<void()> openTradeshows;
    // Later subsystems; each says it is not available yet while empty.
    std::function<void(qint32 supplierId)> openRequests;
    std::function<void(qint32 supplierId)> talkNow;
    // The detail dialog of a tracked order, opened from the supplier window.
    std::function<void(qint32 orderId)> showOrderTrackDetail;
    // All of the supplier's products were marked preferred or not: when caller (the window
    // that opened the supplier window) is the tab's product detail window, it shows its
    // product again. Empty: nothing.
    std::function<void(QWidget *caller)> productPreferenceChanged;
};

// The process's hooks.
SupplierInfoHooks &supplierInfoHooks();

// Supplier information tabs: every such tab gets its window when it opens (and a product
// search tab when another window asks for it, SupplierInfoForm), and its first activation
// shows the tab's supplier.
void RegisterSupplierInfoTab();
void UnregisterSupplierInfoTab();
// Builds the supplier information tab of the slot (the build hook).
void BuildSupplierInfoTab(int slot);
// The slot's supplier information window, made when the slot has none yet.
TfrmSuppInf *SupplierInfoForm(int slot);
