// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QHash>
#include <QList>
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
    QString note; // the short note beside the price grid
    QString noteDetail; // shown when the short note is clicked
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

// The directory's own fields of a supplier's record that the suppliers table does not hold (the
// shipping address, the contacts, policies in brief, art requirements, charges, hours ...), by
// their field number (SupplierField); a field not set is empty. Which fields these are is the
// store's list of profile columns (SupplierDetailStore).
struct SupplierProfile
{
    int supplierId = 0;
    QHash<int, QString> fields;
};

// A supplier's standard policies (command 1005), by field number (SupplierPolicyField).
struct SupplierPolicies
{
    int supplierId = 0;
    QHash<int, QString> fields;
};

// A multi-line representative: an agency that sells the lines of several suppliers.
struct RepresentativeRow
{
    int repId = 0;
    QString company;
    QString contact;
    QString street;
    QString city;
    QString state;
    QString zip;
    QString country;
    QString phone;
    QString fax;
    QString email;
    QString web;
    QString territory;
};

// What one account keeps about one supplier on the My Supplier Info tab.
struct OwnSupplierInfo
{
    int companyId = 0;
    int supplierId = 0;
    QString contact;
    QString note; // may hold line breaks
    QString catalogOnHand; // a year
    QString customerNumber;
    QString contactPhone;
    QString contactEmail;
};

// What the other areas' tables say of a supplier that its record shows, read when the record is
// asked for, so that the record agrees with the other commands' answers.
struct SupplierFacts
{
    // The current catalog (one with pages, command 1021 lists its index): its year, 0 for none.
    int catalogYear = 0;
    QString catalogExpires;
    bool hasSpecials = false;
    // The supplier's products with production days, those with rush service among them, and
    // the least and most working days they take.
    int timedProducts = 0;
    int rushProducts = 0;
    int leastDays = 0;
    int mostDays = 0;
    // The product search's traits (SearchOption bits) and whether it leaves the supplier out.
    int traitOptions = 0;
    bool excluded = false;
    // The trade shows it exhibits at, by start date, with the reader's visit marks.
    struct Show
    {
        int showId = 0;
        QString name;
        QString startDate; // "m/d/y"
        QString booth;
        bool visit = false;
    };
    QList<Show> shows;
};

// What an account may change on a supplier's My Supplier Info tab (record fields 98, 99, 100
// and 103).
struct SupplierEditRights
{
    bool personal = true; // contact, note, customer number, catalog on hand
    bool groups = true; // preference group and exclusion
    bool catalogPricing = true;
    bool netPricing = true; // net prices, the other-pricing message, the pricing notes

    bool operator==(const SupplierEditRights &) const = default;
};
