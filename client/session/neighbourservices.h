// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/productlistentry.h"
#include "common/protocol/projectitems.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;
namespace report {
class ReportCanvas;
}

// What the product search's windows call in subsystems that come later (the product detail,
// the presentations, the Project Center). Each subsystem fills its hooks through the
// program's wiring; the calls below say that the feature is not available yet while a hook is
// empty.
struct NeighbourServices
{
    // The product detail window of the slot (DetailForm): shows the product with backForm to
    // return to; true when it was shown.
    std::function<bool(int slot, const ListedProduct &product, QWidget *backForm)> openProduct;
    // Shows the product (at the current position) again after the display order changed.
    std::function<bool(int slot, const ListedProduct &product)> showProduct;
    // True when the slot's detail window is the one its tab shows.
    std::function<bool(int slot)> isProductShown;
    // Closes the detail window, which shows the match list again.
    std::function<void(int slot)> closeProduct;
    // Draws one detail page of the product in the tab's ProductText (position p of the list)
    // with the list report's option bits.
    std::function<void(report::ReportCanvas &canvas, int slot, int position, int options)>
        buildProductDetailReport;

    // Adds the products (ids, each followed by a tab) to the open presentation, or a new one.
    std::function<bool(const QByteArray &productIds)> addToPresentation;

    // Stores items in the Project Center: a tab text of (caption, value) pairs of one item
    // type; folder ProjectFolder::ChooseFolder lets the user choose the folder.
    std::function<bool(ProjectItemType itemType, int count, const QByteArray &items,
                       const QString &file, int folder)>
        saveToProjectCenter;
};

// The process's hooks.
NeighbourServices &neighbourServices();

// The calls the windows use: each runs its hook, or tells the user that the feature is not
// available yet and gives false.
bool OpenProductDetail(int slot, const ListedProduct &product, QWidget *backForm);
bool ShowCurrentProduct(int slot, const ListedProduct &product);
bool IsProductDetailShown(int slot);
void CloseProductDetail(int slot);
bool AddToPresentation(const QByteArray &productIds);
bool SaveToProjectCenter(ProjectItemType itemType, int count, const QByteArray &items,
                         const QString &file, int folder);

// "... is not available yet." in an information box captioned with the feature's name.
void ShowNotAvailableYet(const QString &feature);
