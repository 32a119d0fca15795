// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// What the product detail window asks of parts of the client it may not include (the main
// window) or that later subsystems provide (orders, instant messaging). The program fills
// them; an empty hook says the feature is not available yet, unless said otherwise.
struct ProductDetailHooks
{
    // Points the main window's shared commands at the window. Empty: nothing is bound.
    std::function<void(QWidget &window)> bindMainActions;
    // Opens the help file at a context number. Empty: no help.
    std::function<void(int context)> showHelp;
};

// The process's hooks.
ProductDetailHooks &productDetailHooks();
