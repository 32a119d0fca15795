// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/largeproductpicture.h"

#include "client/catalog/productrecord.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/search/matchlist/listrecords.h"
#include "client/session/sessions.h"

void ShowLargeProductPictureOf(QByteArrayView record, QWidget *beside)
{
    // The window is placed only when it is made; later calls leave it where the user moved it. The
    // corner is that of beside's top-level window, not of beside itself: a window at (200, 100)
    // gives (250, 150).
    if (!frmBigQPic) {
        frmBigQPic = new TfrmBigQPic;
        if (beside) {
            const QPoint corner = beside->window()->geometry().topLeft();
            frmBigQPic->move(corner + QPoint(50, 50));
        }
    }
    frmBigQPic->show();
    // show() does not bring forward a window that is already visible, so it is raised as well.
    frmBigQPic->raise();
    LoadLargeProductPicture(*frmBigQPic, ProductRecord(record.toByteArray()), '?');
}

void LoadLargeProductPicture(TfrmBigQPic &window, const ProductRecord &product, char variant)
{
    window.LoadPicture(product.supplierNumber(), product.id(), variant, product.pictureVariants(),
                       product.name(), product.tpc(), product.notPictured());
}

bool ShowLargeProductPicture(int slot, int position, QWidget *beside)
{
    SessionRec &tab = Sessions[slot];
    const ProductListEntry *product = ProductAt(tab, position);
    // The order matters: the entry is tested before its id is used, and ProductText is read only
    // after the fetch that fills it.
    if (!product || !FetchListRecords(tab, product->ProductId) || tab.ProductText.isEmpty())
        return false;
    ShowLargeProductPictureOf(tab.ProductText, beside);
    return true;
}
