// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>

// The rules behind the report option dialogs (TfrmPrintOps, TfrmPrintDtlOps, TfrmProdClipOpts),
// kept apart from the windows so they can be checked without a screen.

// Report field options: one bit each in Settings.PrintListOps and Settings.PrintDtlOps. A set
// bit leaves the part out, so 0 includes everything.
namespace ReportField {
inline constexpr int SuppContact = 0x01;
inline constexpr int Nets = 0x02;
inline constexpr int PriceCodes = 0x04;
inline constexpr int ItemNum = 0x08;
inline constexpr int Ratings = 0x10;
inline constexpr int SuppBasic = 0x20;
inline constexpr int ListPrices = 0x40;
} // namespace ReportField

// List report types by the tag of their radio: 0 'B' brief list, 1 'E' extended list,
// 2 'D' detail page.
char ReportTypeLetter(int tag);
// A letter the settings may hold from anywhere: an unknown one is taken as the brief list.
int ReportTypeTag(char letter);

// Which field boxes a list report type offers: item number and basic information always,
// contact information, net pricing and price codes from the extended list on, list prices
// and ratings on the detail page only.
bool ReportFieldEnabled(int fieldBit, int typeTag);

// The password features (FeatureBit) that "&OK" must pass, in order: net prices, then supplier
// information. A list report asks only while its type is shown and is not the brief list.
QList<int> ListReportGates(bool typeShown, int typeTag, bool netsChecked, bool contactChecked);
QList<int> DetailReportGates(bool netsChecked, bool contactChecked);

// The dialogs' caption for a mode letter: 'P' print, 'S' e-mail, 'E' export.
QString ReportOptionsCaption(char mode);

// One check box: its option bit and whether it is checked.
struct OptionCheck
{
    int bit = 0;
    bool checked = false;
};

// Report fields: a box is checked when its bit is clear; the value kept is the bits of the
// unchecked boxes.
bool ReportFieldChecked(int ops, int fieldBit);
int ReportFieldOps(const QList<OptionCheck> &boxes);

// Clipboard fields (Settings.ProductClipOptions): a set bit includes the field and 0 counts as
// every field; the value kept is the bits of the checked boxes, so none checked keeps 0.
bool ClipFieldChecked(int options, int fieldBit);
int ClipFieldOptions(const QList<OptionCheck> &boxes);
