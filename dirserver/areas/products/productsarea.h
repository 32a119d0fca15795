// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"

// The products area: the product pictures and category numbers, the product search, the match
// list's pages, product records and store link, and the sort values kept with the products
// (places, categories, product codes), with the categories and products. Products refer to the
// suppliers' table, which comes before them in the list.
Area productsArea();
