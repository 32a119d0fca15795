// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/repinfocodec.h"

#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/tabrecord.h"

RepInfo DecodeRepInfo(QByteArrayView reply)
{
    namespace F = RepInfoField;
    const TabRecord r(reply);
    return { .company = r.text(F::Company),
             .name = r.text(F::Name),
             .street = r.text(F::Street),
             .city = r.text(F::City),
             .state = r.text(F::State),
             .zip = r.text(F::Zip),
             .country = r.text(F::Country),
             .phone = r.text(F::Phone),
             .fax = r.text(F::Fax),
             .email = r.text(F::Email),
             .web = r.text(F::Web),
             .territory = r.text(F::Territory) };
}
