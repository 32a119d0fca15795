// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productdetailhooks.h"

ProductDetailHooks &productDetailHooks()
{
    static ProductDetailHooks hooks;
    return hooks;
}
