// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <optional>

class DirStore;

// Prices in the session's operating currency. The directory keeps a product's prices in its
// supplier's catalog currency; a session sees them in its own (ClientConnection::currencyCode),
// converted by the two currencies' factors (each currency's units to one U.S. dollar) and
// rounded to the cent. A currency the store does not know converts nothing.
//
//     const PriceConversion conversion(store, connection.currencyCode());
//     const double shown = conversion.convert(2.50, u"USD"_s); // 3.41 in a CAD session
class PriceConversion
{
public:
    PriceConversion(const DirStore &store, const QString &sessionCurrency);

    // price, kept in catalogCurrency, in the session's currency to the cent; unchanged in the
    // session's own currency and in one either side does not know.
    double convert(double price, const QString &catalogCurrency) const;
    // The same in SQL: priceSql converted, where factorSql is the factor of its catalog currency
    // (NULL when unknown); priceSql itself when the session's currency is unknown. The session's
    // factor is written in as a number: it comes from the store, not from a client.
    QString sql(const QString &priceSql, const QString &factorSql) const;

private:
    const DirStore &m_store;
    QString m_currency;
    std::optional<double> m_factor;
    // The catalog currency looked up last, and its factor: a record's prices share one.
    mutable QString m_catalogCurrency;
    mutable std::optional<double> m_catalogFactor;
};
