// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

struct ProductSearchRequest;
struct SearchCriteria;

// The criteria as the request carries them: texts read from their Windows-1252 arrays, flags
// as not 0, everything else as it stands.
ProductSearchRequest ProductSearchRequestOf(const SearchCriteria &criteria);

// The request text of the product search for the criteria (without its zero byte), written by
// EncodeProductSearchRequest: flags are "Y" or "N", prices in the general decimal form, a tab
// in a text dropped, a PriceType left zero sent as 'C' and a MinPriceCode left zero as a blank,
// so no field can shift the ones after it.
QByteArray BuildProductSearchRequest(const SearchCriteria &criteria);
