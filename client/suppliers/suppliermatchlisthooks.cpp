// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliermatchlisthooks.h"

SupplierMatchListHooks &supplierMatchListHooks()
{
    static SupplierMatchListHooks hooks;
    return hooks;
}
