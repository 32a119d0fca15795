// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientdbutils.h"
#include "client/records/frmaddrbookimport.h"

#include "client/net/tcm.h"

ContactSaver AddressBookSaver(TCM &cm, ClientFileAsIndex &filed)
{
    return { [&filed](const QByteArray &fileAs) { return filed.find(fileAs); },
             [&cm, &filed](int clientId, const QList<QByteArray> &values) {
                 const bool saved = SaveClient(cm, clientId, values);
                 if (saved && !values.isEmpty())
                     filed.saved(clientId, values.first()); // the first value is File As
                 return saved;
             } };
}

void ShowAddressBookImport(QWidget *owner)
{
    if (!CM)
        return;
    bool cancelled = true;
    ClientFileAsIndex filed(*CM);
    TfrmAddrBookImport dialog(AddressBookSaver(*CM, filed), &cancelled, owner);
    dialog.exec();
}
