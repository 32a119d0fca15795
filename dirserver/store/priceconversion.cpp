// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/store/priceconversion.h"

#include "dirserver/store/dirstore.h"

#include <cmath>

namespace {

// Turns prices from a catalog currency into the session's, for one value in C++ or as an
// expression for a query. The session's factor is looked up once, at construction; convert() keeps
// the last catalog factor until another code comes in. A factor that is missing, zero, negative or
// NaN counts as unknown, and convert() then returns the price unrounded.
std::optional<double> factorOf(const DirStore &store, const QString &code)
{
    const std::optional<CurrencyRecord> currency = store.currency(code);
    if (!currency || !(currency->factor > 0))
        return std::nullopt;
    return currency->factor;
}

} // namespace

PriceConversion::PriceConversion(const DirStore &store, const QString &sessionCurrency)
    : m_store(store)
    , m_currency(sessionCurrency)
    , m_factor(sessionCurrency.isEmpty() ? std::nullopt : factorOf(store, sessionCurrency))
{ }

double PriceConversion::convert(double price, const QString &catalogCurrency) const
{
    if (!m_factor || catalogCurrency.compare(m_currency, Qt::CaseInsensitive) == 0)
        return price;
    if (catalogCurrency != m_catalogCurrency) {
        m_catalogCurrency = catalogCurrency;
        m_catalogFactor = factorOf(m_store, catalogCurrency);
    }
    if (!m_catalogFactor)
        return price;
    // In the order the SQL of sql() multiplies and divides, so both give the same cents.
    return std::round(price * *m_factor / *m_catalogFactor * 100.0) / 100.0;
}

QString PriceConversion::sql(const QString &priceSql, const QString &factorSql) const
{
    if (!m_factor)
        return priceSql;
    // 17 significant digits carry a double through text and back unchanged.
    const QString factor = QString::number(*m_factor, 'g', 17);
    // An unknown catalog factor becomes the session's own and cancels out, leaving only the
    // rounding.
    return QStringLiteral("round((%1) * %2 / COALESCE(%3, %2), 2)")
        .arg(priceSql, factor, factorSql);
}
