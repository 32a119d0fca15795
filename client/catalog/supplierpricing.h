// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QString>

// The supplier's part in the prices every view of a product shows: its currency, its
// supplier-level customizations and its pricing note (supplier record fields).

// The supplier record carries a catalog or net customization, or says other pricing exists.
bool HasSupplierPriceAdjust(QByteArrayView supplierRecord);
// Why a supplier's shown prices differ from the catalog: a short note in parentheses for
// lists ("(From CAD; Custom Pricing; Prc:+10%)"), or sentences for the detail window. Empty
// when there is nothing to say.
QString DescribePriceBasis(QByteArrayView supplierRecord, bool longForm);
