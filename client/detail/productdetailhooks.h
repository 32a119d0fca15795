// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

// One line the order form adds for a product: the supplier it goes to, the product number the
// supplier knows it by, how many, and the texts the form starts with.
struct ProductRequestItem
{
    qint32 supplierId = 0;
    qint32 productNumber = 0;
    int quantity = 1;
    QString itemNumber;
    QString description;
    QString color;
    QString imprintColor;
};

// What the product detail window asks of parts of the client it may not include (the main
// window) or that later subsystems provide (orders, instant messaging). The program fills
// them; an empty hook says the feature is not available yet, unless said otherwise.
struct ProductDetailHooks
{
    // Points the main window's shared commands at the window. Empty: nothing is bound.
    std::function<void(QWidget &window)> bindMainActions;
    // Opens the order form with the product added as a new line.
    std::function<void(const ProductRequestItem &item)> openRequestForm;
    // Calls the supplier by instant messaging, or offers a note when no call can be placed.
    std::function<void(qint32 supplierId)> talkToSupplier;
    // The report options dialog (mode 'P' print, 'E' save, 'S' e-mail), which writes
    // Settings.PrintDtlOps; true to go on. Empty: go on with the options as they are.
    std::function<bool(QWidget *owner, char mode)> reportOptions;
    // The copy options dialog, which writes Settings.ProductClipOptions; true to go on.
    // Empty: go on with the options as they are.
    std::function<bool(QWidget *owner)> copyOptions;
    // Opens the help file at a context number. Empty: no help.
    std::function<void(int context)> showHelp;
};

// The process's hooks.
ProductDetailHooks &productDetailHooks();
