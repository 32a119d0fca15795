// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <array>

// The suppliers area's rows as plain values; texts are Unicode, the handlers turn them into
// the wire's Windows-1252 bytes.

// One grade of a supplier's ratings and the number of reports it averages; an empty grade is
// no grade.
struct SupplierRating
{
    QString grade;
    int count = 0;
};

// One supplier of the directory. A "row", not a record: the supplier record the client reads
// is the text the handlers build from this row and the user's own pricing.
struct SupplierRow
{
    // The order of SupplierRow::ratings.
    enum Rating { Overall, CustomerService, Delivery, ProductQuality, Decoration, Problems };

    int supplierId = 0;
    QString companyName;
    QString lineName;
    QString owner;
    QString contact; // may be empty: the owner is the contact then
    QString mailAddress;
    QString mailCity;
    QString mailState;
    QString mailZip;
    QString mailCountry; // "US" or "CANADA"
    QString phone;
    QString tollFreePhone;
    QString fax;
    QString tollFreeFax;
    QString currencyCode;
    QString ppaiNumber;
    QString upic;
    QString pppcNumber;
    QString email;
    QString web;
    bool newSupplier = false;
    std::array<SupplierRating, 6> ratings;
};

// What one account has set for the prices of one supplier.
struct SupplierPricing
{
    int companyId = 0;
    int supplierId = 0;
    QString catalogKind; // 'P', 'L', 'X', 'Q' or empty
    int catalogPercent = 0;
    QString netKind;
    int netPercent = 0;
    bool otherPricing = false;
    QString note;
};

// One supplier in one of an account's preference groups (1-5); an account keeps a supplier in
// one group at most. supplierName is filled when read.
struct PrefGroupMember
{
    int companyId = 0;
    int group = 0;
    int supplierId = 0;
    QString supplierName;
};
