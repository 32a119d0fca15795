// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientdbutils.h"
#include "client/records/frmaddrbookimport.h"

#include "client/net/tcm.h"

void ShowAddressBookImport(QWidget *owner)
{
    if (!CM)
        return;
    bool cancelled = true;
    TfrmAddrBookImport dialog(
        { [](const QByteArray &fileAs) { return FindClientIdByFileAs(*CM, fileAs); },
          [](int clientId, const QList<QByteArray> &values) {
              return SaveClient(*CM, clientId, values);
          } },
        &cancelled, owner);
    dialog.exec();
}
