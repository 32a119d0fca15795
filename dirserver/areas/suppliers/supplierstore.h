// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DirStore;

// The directory's suppliers and what each account has set for their prices, in the tables of
// a DirStore. Every text a client sent is bound as a parameter.
class SupplierStore
{
public:
    explicit SupplierStore(const DirStore &store);

    bool insertSupplier(const SupplierRow &supplier) const;
    bool insertPricing(const SupplierPricing &pricing) const;

    bool insertPrefGroupMember(const PrefGroupMember &member) const;
    // The account's own rating of a supplier, 0 to 999; outdated: given long ago.
    bool insertOwnRating(int companyId, int supplierId, int rating, bool outdated) const;

    std::optional<SupplierRow> supplier(int supplierId) const;
    std::optional<SupplierPricing> pricing(int companyId, int supplierId) const;
    bool hasProducts(int supplierId) const;

    // The identifiers a supplier can be looked up by, numbered as the client sends them.
    enum class Identifier {
        CompanyName = 1,
        LineName = 2,
        Upic = 4,
        PpaiNumber = 5,
        PppcNumber = 6
    };
    // The lowest supplier number whose identifier equals value (letter case and the blanks
    // around value ignored); 0 when none does or value is empty.
    int findBy(Identifier identifier, const QString &value) const;

    // The supplier that text names, tried in this order: its number; its company or line
    // name, e-mail or web address; a telephone or fax number with the same digits (at least
    // seven); the start of its company or line name. The lowest number wins where several
    // match; 0 when none does.
    int quickFind(const QString &text) const;

    // The suppliers in the account's preference groups with their company names, by group,
    // then by name (letter case ignored), then by number.
    QList<PrefGroupMember> prefGroupMembers(int companyId) const;

    // The suppliers' mail states or countries, each once, sorted.
    QStringList states() const;
    QStringList countries() const;

    // The ratings are kept in one column: "grade/count" of each, joined by ','.
    static QString encodeRatings(const SupplierRow &supplier);
    static void decodeRatings(const QString &text, SupplierRow &supplier);

    // The supplier's average grade in tenths of a grade point (A+ 5, A 4, B 3, C 2, D 1): the
    // grades of customer service, delivery, product quality, decoration and problem
    // resolution weighted by their report counts, or the overall grade alone when none has
    // reports; 0 without any grade. A+ from 5 reports, B from 3, A from 1 and B from 3 give 47
    // points in 12 reports: 39.
    static int averageGradeTenths(const SupplierRow &supplier);

private:
    // The digits of a phone number.
    static QString digitsOf(const QString &text);

    int firstSupplierWhere(const QString &condition, const QVariantList &values) const;
    QStringList distinct(const char *column) const;

    const DirStore &m_store;
};
