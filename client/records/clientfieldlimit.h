// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/clientrecordfields.h"

// The client editor's limit for a field in characters, which the import keeps to as well; 0
// for none (the memo, and the fields no one types: the private flag and the price adjustment).
constexpr int ClientFieldLimit(int field)
{
    namespace F = ClientField;
    switch (field) {
    case F::FileAs:
    case F::Name:
    case F::Title:
    case F::Company:
    case F::Email:
    case F::Web:
    case F::Im:
    case F::MailAddress:
    case F::MailAddress2:
    case F::ShipAddress:
    case F::ShipAddress2:
        return 200;
    case F::MailCity:
    case F::ShipCity:
        return 100;
    case F::AccountNumber:
    case F::BizPhone:
    case F::BizFax:
    case F::Mobile:
    case F::Home:
    case F::MailState:
    case F::MailZip:
    case F::MailCountry:
    case F::ShipState:
    case F::ShipZip:
    case F::ShipCountry:
        return 50;
    case F::TaxRate:
        return 6;
    default:
        return 0;
    }
}
