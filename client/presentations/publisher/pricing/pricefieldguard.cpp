// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/pricing/pricefieldguard.h"

#include "client/base/decimalvalidator.h"

// Ties a price field and the wording of its refusal notice to the same validator kind, so the two
// keep one rule.
void KeepPriceText(QLineEdit *edit)
{
    KeepDecimal(edit, DecimalValidator::Kind::PriceText);
}

QString PriceFieldGuard::refusedNotice(const QString &refused)
{
    return DecimalValidator::refusedNotice(refused, DecimalValidator::Kind::PriceText);
}
