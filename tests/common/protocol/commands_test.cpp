// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/commands.h"

#include <gtest/gtest.h>

#include <set>

// Both sides take their codes from one list, so a renumbered command would still agree with
// itself in every other test while no real server understood it: the codes are pinned here.
TEST(ProtocolCommands, CodesAreTheWireValues)
{
    // The expected numbers are written out by hand instead of being taken from the header, so an
    // edit there cannot move both sides of the comparison at once. The numbering has gaps, for
    // example 1008 to 1010, 1033 to 1038 and 1075 to 1077, so a code cannot be worked out from its
    // neighbour or from its place in this table. A command without a row here is not checked, so a
    // new command needs its own row with its literal number.
    const struct
    {
        // The constant under test, as the rest of the program names it.
        Command::Code command;
        // The literal number that constant must have. It is also the key for the duplicate check
        // in the loop below.
        quint16 wire;
    } cases[] = {
        { Command::Login, 10 },
        { Command::StartSession, 11 },
        { Command::UpdateList, 12 },
        { Command::UpdateFile, 13 },
        { Command::StayAlive, 14 },
        { Command::AccountInfo, 15 },
        { Command::RotateAds, 20 },
        { Command::WordList, 1000 },
        { Command::ProductSearch, 1001 },
        { Command::ProductListPage, 1002 },
        { Command::ProductRecord, 1003 },
        { Command::SupplierRecord, 1004 },
        { Command::SupplierPolicies, 1005 },
        { Command::SupplierListReport, 1006 },
        { Command::ProductPicture, 1007 },
        { Command::PictureDownload, 1008 },
        { Command::ProximityOrigin, 1010 },
        { Command::SupplierLocations, 1011 },
        { Command::SupplierSearch, 1012 },
        { Command::SupplierRecordLookup, 1013 },
        { Command::SupplierNameList, 1014 },
        { Command::KnownWord, 1015 },
        { Command::CategoryNumber, 1016 },
        { Command::SupplierMatchRows, 1017 },
        { Command::SupplierCorrection, 1018 },
        { Command::PictureInfo, 1020 },
        { Command::CatalogIndex, 1021 },
        { Command::SupplierRatingsForSort, 1022 },
        { Command::AdPictureId, 1023 },
        { Command::GetMyRating, 1024 },
        { Command::SaveMyRating, 1025 },
        { Command::SpecialList, 1026 },
        { Command::SpecialRecord, 1027 },
        { Command::SaveMySupplierInfo, 1028 },
        { Command::WordChange, 1029 },
        { Command::RequestHistory, 1030 },
        { Command::CategorySortRanks, 1031 },
        { Command::PublishWebPresentation, 1032 },
        { Command::SendSupplierNote, 1033 },
        { Command::PCFolderList, 1038 },
        { Command::PCNewFolder, 1039 },
        { Command::PCRenameFolder, 1040 },
        { Command::PCDeleteFolder, 1041 },
        { Command::PCItemList, 1042 },
        { Command::PCSaveItem, 1043 },
        { Command::PCDeleteItems, 1044 },
        { Command::PCRenameItem, 1045 },
        { Command::PCMoveFolder, 1046 },
        { Command::PCMoveItems, 1047 },
        { Command::PictureFile, 1048 },
        { Command::AdDetails, 1049 },
        { Command::ProductDetail, 1050 },
        { Command::SetProductPreferred, 1051 },
        { Command::NameSortKeys, 1052 },
        { Command::CodeSortKeys, 1053 },
        { Command::SavePrefGroupLabels, 1054 },
        { Command::FilterList, 1055 },
        { Command::PCDownloadItem, 1056 },
        { Command::PCLogOpen, 1057 },
        { Command::PCProperties, 1058 },
        { Command::PCItemInfo, 1059 },
        { Command::PCCopyItem, 1060 },
        { Command::MarkRequestReceived, 1061 },
        { Command::RequestCopyPdf, 1062 },
        { Command::SetCurrency, 1063 },
        { Command::SetSupplierProductsPreferred, 1065 },
        { Command::CurrencyList, 1066 },
        { Command::WebLinkBase, 1067 },
        { Command::StoreLink, 1068 },
        { Command::OrderTrackList, 1069 },
        { Command::OrderTrackDetail, 1070 },
        { Command::OrderTrackAlerts, 1071 },
        { Command::PCEmptyRecycleBin, 1072 },
        { Command::PCRestoreFolder, 1073 },
        { Command::PCRestoreItem, 1074 },
        { Command::RequestOrderTracking, 1075 },
        { Command::MediaList, 1077 },
        { Command::MediaFile, 1078 },
        { Command::SupplierReport, 1079 },
        { Command::PrefGroupList, 1080 },
        { Command::SupplierCatalogPdf, 1081 },
        { Command::KeywordAds, 1082 },
        { Command::AdInfo, 1083 },
        { Command::PostPagoraPresentation, 1084 },
        { Command::RatingHistory, 1085 },
        { Command::SupplierLookup, 1086 },
        { Command::ProjectCenterPath, 1087 },
        { Command::SupplierQuickFind, 1088 },
        { Command::SearchLists, 1089 },
        { Command::ShowSearch, 1090 },
        { Command::ShowExhibitors, 1091 },
        { Command::SetShowVisit, 1092 },
        { Command::ShowWalkList, 1093 },
        { Command::RepInfo, 1094 },
        { Command::PCLockItems, 1095 },
        { Command::Publications, 1096 },
    };
    // Holds the numbers of the rows already visited. It catches what the comparison alone cannot:
    // two rows that both carry 1050 would each match their own constant, yet the two commands
    // could not be told apart by their code.
    std::set<quint16> seen;
    // The checks inside are EXPECT, not ASSERT, so one wrong code does not hide the rows after it
    // and a single run lists each mismatch.
    for (const auto &c : cases) {
        // The cast turns the constant into the same plain number type as the table, so a failure
        // prints two numbers. With Login at 10, the first row compares 10 with 10.
        EXPECT_EQ(quint16(c.command), c.wire);
        // The second member of what insert returns is false when the number was already in the
        // set. The first row with 1003 inserts it and passes, and a later row with 1003 would fail
        // here and print that number.
        EXPECT_TRUE(seen.insert(c.wire).second) << "code " << c.wire << " named twice";
    }
}
