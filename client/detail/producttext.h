// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/detail/productreport.h"

#include <QString>

#include <functional>

class QMimeData;

// The product as plain text for the clipboard: one line per field, each label with ':'
// padded to 14 characters, then the value; empty lines between the groups. clipOptions are
// the fields chosen in the copy dialog (Settings.ProductClipOptions, see ClipOptionSelected).
// The net and profit lines follow input.showsNets, so rows the window hides are not copied.
QString BuildProductText(const ProductReportInput &input, int clipOptions);

// What "Copy" puts on the clipboard: the product text when it is not blank, and the large
// picture when the picture is chosen (largePicture is asked only then) and there is one.
QMimeData *ProductClipboardData(const ProductReportInput &input, int clipOptions,
                                const std::function<QImage()> &largePicture);

// A field counts as chosen when its bit is set, or when nothing is (0 means every field).
bool ClipOptionSelected(int clipOptions, int fieldBit);

// The copy dialog's field bits.
namespace ClipField {
inline constexpr int ItemNum = 0x00001;
inline constexpr int Tpc = 0x00002;
inline constexpr int LineName = 0x00004;
inline constexpr int CatalogInfo = 0x00008;
inline constexpr int TavoNum = 0x00010;
inline constexpr int Category = 0x00020;
inline constexpr int Description = 0x00040;
inline constexpr int Colors = 0x00080;
inline constexpr int Themes = 0x00100;
inline constexpr int Pricing = 0x00200;
inline constexpr int PriceCode = 0x00400;
inline constexpr int ExtraCharges = 0x00800;
inline constexpr int DecorationInfo = 0x01000;
inline constexpr int Packaging = 0x02000;
inline constexpr int OtherInfo = 0x04000;
inline constexpr int Comment = 0x08000;
inline constexpr int Picture = 0x10000;
} // namespace ClipField
