// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class PrdDtlControls;
class QColor;
class QWidget;
struct ProductDetailTexts;
struct ProductPriceGrid;

// How the product detail window's controls show a product: the texts and the price grid are
// decided in client/catalog and productpricegrid.h, these only write them into the controls
// and show or hide the marks. What depends on the tab (the position, the tag, the specials
// button) and the window's title stay with the window.

// Empties the controls before a product is opened: the record's fields and marks, the
// position; the price captions name the user's currency, and a subtype 7 account loses the
// buttons and pages about the supplier and its own prices.
void ResetProductControls(PrdDtlControls &c);

// The Product tab: the record's texts, its supplier line and the marks beside them.
void FillProductTab(PrdDtlControls &c, const ProductDetailTexts &t);
// The price grid with its charges: the column of the searched quantity in blue, the list
// price row only when the record has one.
void FillPriceGrid(PrdDtlControls &c, const ProductPriceGrid &g);
// The Additional Product Info tab, with the preferred mark.
void FillAdditionalTab(PrdDtlControls &c, const ProductDetailTexts &t);

// Text and window text of w in colour.
void SetTextColour(QWidget *w, const QColor &colour);
