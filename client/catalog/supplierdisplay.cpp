// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/supplierdisplay.h"

#include "client/base/messageboxes.h"
#include "client/catalog/supplierrecord.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/session/sessions.h"
#include "common/win1252codec.h"

// Builds a contact's phone text from a supplier record, and sees to it that a tab holds the record
// of the supplier wanted. The tab's SupplierText serves as a cache whose key is the supplier
// number inside the record itself, so EnsureSessionSupplier has to return true before that text is
// read for a given supplier.
QString FormatContactPhone(const SupplierRecord &supplier, QByteArrayView name,
                           QByteArrayView phone, QByteArrayView extension)
{
    if (name.isEmpty())
        return {};
    QByteArray number = phone.toByteArray();
    if (number.isEmpty()) {
        number = supplier.raw(SupplierField::TollFreePhone);
        if (number.isEmpty())
            number = supplier.raw(SupplierField::Phone);
    }
    // The extension follows whichever number was picked, the supplier's own included.
    if (!extension.isEmpty())
        number += " x" + extension.toByteArray();
    return Win1252Codec::toUnicode(number);
}

bool EnsureSessionSupplier(SessionRec &tab, int supplierNumber, bool force)
{
    QByteArray &record = tab.SupplierText;
    // An empty record is nobody's, not supplier 0's.
    if (!force && !record.isEmpty() && SupplierRecord(record).number() == supplierNumber)
        return true;
    if (!CM || !CM->EnsureConnected())
        return false;

    // This writes straight into the tab, before the check: after an empty reply the former
    // supplier's record is gone too, and the next call asks the server again.
    record = calls::supplierRecord(*CM, supplierNumber).value;
    if (record.isEmpty()) {
        ShowWarningBox(QStringLiteral("Supplier No Longer Available!"),
                       QStringLiteral("This supplier is no longer available in the system."));
        return false;
    }
    return true;
}
