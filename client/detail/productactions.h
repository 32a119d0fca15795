// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class QWidget;

// What the product detail window's buttons hand to other parts of the client. Each reads the
// product from the slot's ProductText and its supplier from SupplierText, calls the owning
// part, and keeps no state of its own. Stopping the slide show is the window's business.
struct ProductActionContext
{
    int slot = 0;
    QWidget *window = nullptr; // the detail window: owner of dialogs, back form of browsers
};

// "Add to Presentation": the product to the product clipboard, then, as the user answers or
// has answered for good, into the open presentation (or a new one). A product that could not
// be saved goes no further: the Project Center has said why.
void AddProductToPresentation(const ProductActionContext &c);
// "Save Product": the product to a Project Center folder the user chooses.
void SaveProductToProjectCenter(const ProductActionContext &c);
// "Tag this item": flips the tag of the current product of the tab's list.
void ToggleProductTag(const ProductActionContext &c);
// "Requests/Orders": the order form with the product as a new line.
void OpenProductRequest(const ProductActionContext &c);
// "Specials": the product's specials in the tab's specials browser, which comes back to the
// detail window; a lookup that finds none keeps no browser and says so.
void ShowProductSpecials(const ProductActionContext &c);
// The advertisement behind the product's banner (the id the window remembered).
void ShowProductAd(const ProductActionContext &c, qint32 adPictureId);
// "Talk to this supplier now".
void TalkToProductSupplier(const ProductActionContext &c);
// "Send Update": the correction message about this product to the directory's staff.
void SendProductUpdate(const ProductActionContext &c);

// The subject of the update message: "Item #", item number, name and "(TPC#...)".
QString ProductUpdateSubject(QByteArrayView record);
