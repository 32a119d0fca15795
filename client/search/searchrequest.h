// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

struct SearchCriteria;

// The request text of the product search for the criteria (without its zero byte): the fields
// of ProductSearchRequest in order, each followed by a tab. Flags are "Y" or "N", prices in
// the general decimal form, a MinPriceCode of zero (a writer that left it) a blank. A tab in a
// text is dropped and a letter field that holds a tab or zero byte is sent as a blank (and a
// PriceType left zero as 'C'), so no field can shift the ones after it.
QByteArray BuildProductSearchRequest(const SearchCriteria &criteria);
