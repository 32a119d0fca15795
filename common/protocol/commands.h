// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QtGlobal>

// The command codes of the directory server, the one list the client and the stand-in share.
// The values are the wire's: never renumber one. A new command gets its line here, in code
// order, and docs/protocol.md describes its payload and reply.
namespace Command {

enum Code : quint16 {
    Login = 10,
    StartSession = 11,
    UpdateList = 12,
    UpdateFile = 13,
    StayAlive = 14,
    AccountInfo = 15,
    RotateAds = 20,
    PickList = 1000,
    ProductSearch = 1001,
    SupplierRecord = 1004,
    ProductPicture = 1007,
    KnownWord = 1015,
    CategoryNumber = 1016,
    AdPictureId = 1023,
    WordChange = 1029,
    PictureFile = 1048,
    AdDetails = 1049,
    FilterList = 1055,
    WebLinkBase = 1067,
    PrefGroupList = 1080,
    SupplierLookup = 1086,
    SupplierQuickFind = 1088,
    SearchLists = 1089,
};

} // namespace Command
