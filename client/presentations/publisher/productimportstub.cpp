// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/productimportstub.h"

// Reads none of its arguments and returns a default result, whose status is NotConnected, so the
// item stays untouched.
ProductImportResult ImportProduct(TCM &, qint32, bool, bool, PresentationItem &,
                                  const PresentationDocument &, const ProductImportSettings &,
                                  Prompts &, QWidget *)
{
    return {};
}
