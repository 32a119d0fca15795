// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientdbutils.h"
#include "client/records/frmaddrbookimport.h"

#include "client/net/tcm.h"

#include <memory>

ContactSaver AddressBookSaver(TCM &cm, ClientFileAsIndex &filed)
{
    // Once the book is full, every further new client would be refused with the same box: the
    // user is told once, and the rest of the import only overwrites clients already filed.
    auto full = std::make_shared<bool>(false);
    return { [&filed](const QByteArray &fileAs) { return filed.find(fileAs); },
             [&cm, &filed, full](int clientId, const QList<QByteArray> &values) {
                 if (clientId == 0 && *full)
                     return false;
                 ClientSaveResult refusal = ClientSaveResult::Saved;
                 const bool saved = SaveClient(cm, clientId, values, &refusal);
                 *full = *full || refusal == ClientSaveResult::BookFull;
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
