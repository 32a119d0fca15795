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
    WordList = 1000,
    ProductSearch = 1001,
    ProductListPage = 1002,
    ProductRecord = 1003,
    SupplierRecord = 1004,
    SupplierPolicies = 1005,
    ProductPicture = 1007,
    PictureDownload = 1008,
    ProximityOrigin = 1010,
    SupplierLocations = 1011,
    SupplierSearch = 1012,
    SupplierRecordLookup = 1013,
    KnownWord = 1015,
    CategoryNumber = 1016,
    SupplierCorrection = 1018,
    PictureInfo = 1020,
    CatalogIndex = 1021,
    SupplierRatingsForSort = 1022,
    AdPictureId = 1023,
    GetMyRating = 1024,
    SaveMyRating = 1025,
    SpecialList = 1026,
    SpecialRecord = 1027,
    SaveMySupplierInfo = 1028,
    WordChange = 1029,
    RequestHistory = 1030,
    CategorySortRanks = 1031,
    SendSupplierNote = 1033,
    PictureFile = 1048,
    AdDetails = 1049,
    NameSortKeys = 1052,
    CodeSortKeys = 1053,
    SavePrefGroupLabels = 1054,
    FilterList = 1055,
    MarkRequestReceived = 1061,
    RequestCopyPdf = 1062,
    SetCurrency = 1063,
    SetSupplierProductsPreferred = 1065,
    CurrencyList = 1066,
    WebLinkBase = 1067,
    StoreLink = 1068,
    OrderTrackList = 1069,
    RequestOrderTracking = 1075,
    MediaList = 1077,
    MediaFile = 1078,
    PrefGroupList = 1080,
    SupplierCatalogPdf = 1081,
    KeywordAds = 1082,
    AdInfo = 1083,
    RatingHistory = 1085,
    SupplierLookup = 1086,
    SupplierQuickFind = 1088,
    SearchLists = 1089,
    SetShowVisit = 1092,
    RepInfo = 1094,
    Publications = 1096,
};

} // namespace Command
