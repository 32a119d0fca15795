// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TfrmSuppLst;

// The supplier match list's report options dialog, which the suppliers module installs and
// tests replace.
struct SupplierMatchListHooks
{
    // The report options with the selection choice only ('P' print, 'S' e-mail, 'E' export):
    // 'A' all, 'F' first page only, 'S' selected; nothing when cancelled. Empty: 'A'.
    std::function<std::optional<char>(QWidget *owner, bool allowSelected, char mode)>
        reportOptions;
};

// The process's hooks.
SupplierMatchListHooks &supplierMatchListHooks();
