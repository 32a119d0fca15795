// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <functional>

class QWidget;

// The product detail window's option dialogs, which the detail module installs and tests
// replace.
struct ProductDetailHooks
{
    // The report options dialog (mode 'P' print, 'E' save, 'S' e-mail), which writes
    // Settings.PrintDtlOps; true to go on. Empty: go on with the options as they are.
    std::function<bool(QWidget *owner, char mode)> reportOptions;
    // The copy options dialog, which writes Settings.ProductClipOptions; true to go on.
    // Empty: go on with the options as they are.
    std::function<bool(QWidget *owner)> copyOptions;
};

// The process's hooks.
ProductDetailHooks &productDetailHooks();
