// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>

class ProductRecord;
class QWidget;
class TfrmBigQPic;

// Opens the large picture window (frmBigQPic, made when there is none) for the product at
// display position of the slot's list, in the remembered variant: the product's record
// (command 1003) becomes the tab's ProductText. The window is placed 50 pixels right of and
// below beside's top-left corner when it is made. False when the position shows no product or
// the record could not be read.
bool ShowLargeProductPicture(int slot, int position, QWidget *beside = nullptr);

// Shows the product of record (a product record's tab text) in the large picture window.
void ShowLargeProductPictureOf(QByteArrayView record, QWidget *beside = nullptr);

// Loads the product's picture in variant ('?' the remembered one) into the large picture
// window, with the variants it offers, its name and code.
void LoadLargeProductPicture(TfrmBigQPic &window, const ProductRecord &product, char variant);
