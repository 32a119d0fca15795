// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TfrmSuppLst;

// What the supplier match list asks of parts of the client it may not include (the main
// window, the product list and its sort, the report options dialog). The program fills them;
// an empty hook does what is said for each.
struct SupplierMatchListHooks
{
    // Points the main window's shared commands (Back, page help, Print, Send and its formats,
    // Save as Document) at the list. Empty: nothing is bound.
    std::function<void(TfrmSuppLst &list)> bindMainActions;
    // Opens the help file at a context. Empty: no help.
    std::function<void(int context)> showHelp;
    // Tags the products of the tagged suppliers in the tab's product list and shows only
    // them; true when the list did (the user may cancel). Empty: false.
    std::function<bool(int slot)> filterProducts;
    // The sort dialog on the tab's products; true when a sort was applied and the product
    // list redrawn (the tab's SupplierMatchesStale set). Empty: false.
    std::function<bool(QWidget *owner, int slot)> sortProducts;
    // The name of the tab's current sort ("Line Name; Catalog Prices"). Empty: "".
    std::function<QString(int slot)> sortDescription;
    // The report options with the selection choice only ('P' print, 'S' e-mail, 'E' export):
    // 'A' all, 'F' first page only, 'S' selected; nothing when cancelled. Empty: 'A'.
    std::function<std::optional<char>(QWidget *owner, bool allowSelected, char mode)>
        reportOptions;
};

// The process's hooks.
SupplierMatchListHooks &supplierMatchListHooks();
