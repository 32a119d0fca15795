// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QString>

class SupplierRecord;
struct SessionRec;

// What the supplier, product and list windows take from a tab's supplier record.

// A contact's phone of the supplier record: the contact's own number, else the supplier's
// toll-free or regular number, with " x" and the extension when there is one. Empty when the
// contact has no name.
QString FormatContactPhone(const SupplierRecord &supplier, QByteArrayView name,
                           QByteArrayView phone, QByteArrayView extension);

// Makes the tab's SupplierText the record of that supplier, asking the server (command
// 1004) unless the tab holds it already and force is off. False without a connection
// (the record is left as it was) and, after a warning, when the supplier no longer exists
// (the record is then empty).
bool EnsureSessionSupplier(SessionRec &tab, int supplierNumber, bool force);
