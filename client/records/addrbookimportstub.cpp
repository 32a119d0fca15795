// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
// Stands in for the contact import dialog until it joins this library; delete at its merge.
#include "client/records/frmaddrbookimport.h"

#include "client/session/neighbourservices.h"

void ShowAddressBookImport(QWidget *)
{
    ShowNotAvailableYet(QStringLiteral("Import"));
}
