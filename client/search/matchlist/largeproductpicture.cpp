// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/largeproductpicture.h"

#include "client/base/tabfields.h"
#include "client/search/matchlist/frmbigqpic.h"
#include "client/search/matchlist/listrecords.h"
#include "client/session/sessions.h"
#include "common/protocol/productrecordfields.h"

void ShowLargeProductPictureOf(QByteArrayView record, QWidget *beside)
{
    if (!frmBigQPic) {
        frmBigQPic = new TfrmBigQPic;
        if (beside) {
            const QPoint corner = beside->window()->geometry().topLeft();
            frmBigQPic->move(corner + QPoint(50, 50));
        }
    }
    frmBigQPic->show();
    frmBigQPic->raise();
    const QByteArray bytes = record.toByteArray();
    frmBigQPic->LoadPicture(GetTabFieldInt(record, ProductField::SupplierNumber),
                            GetTabFieldInt(record, ProductField::Id), '?',
                            GetTabField(record, LargePictureField::Variants),
                            RecordField(bytes, ProductField::Name),
                            RecordField(bytes, ProductField::Tpc),
                            GetTabFieldFlag(record, LargePictureField::NotPictured));
}

bool ShowLargeProductPicture(int slot, int position, QWidget *beside)
{
    SessionRec &tab = Sessions[slot];
    const ProductListEntry *product = ProductAt(tab, position);
    if (!product || !FetchListRecords(tab, product->ProductId) || tab.ProductText.isEmpty())
        return false;
    ShowLargeProductPictureOf(tab.ProductText, beside);
    return true;
}
