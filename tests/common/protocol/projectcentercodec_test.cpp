// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/projectcentercodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray text(QByteArrayView t)
{
    return WireFrame::textPayload(t);
}

QByteArray le32(quint32 n)
{
    const char bytes[]
        = { char(n & 0xff), char((n >> 8) & 0xff), char((n >> 16) & 0xff), char(n >> 24) };
    return QByteArray(bytes, 4);
}

TEST(ProjectCenterCodec, UploadWireBytes)
{
    const QByteArray png("\x89PNG\0x", 6);
    const struct
    {
        const char *what;
        ProjectUpload upload;
        QByteArray wire;
    } cases[] = {
        // A product saved into folder 77: N = 21, no file bytes.
        { "product",
          { 77, 1, "Mug 12", "12345", "", 0, {} },
          le32(21) + QByteArray("77\t1\tMug 12\t12345\t\t0", 20) + '\0' },
        // An empty file adds nothing after the text.
        { "empty file",
          { -1, 5, "Note", "", "txt", 0, {} },
          le32(17) + QByteArray("-1\t5\tNote\t\ttxt\t0") + '\0' },
        // A file without extension sends an empty extension field, then its bytes.
        { "no extension",
          { 9, 6, "Logo", "blue", "", 4711, png },
          le32(20) + QByteArray("9\t6\tLogo\tblue\t\t4711") + '\0' + png },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeProjectUpload(c.upload), c.wire) << c.what;
        EXPECT_EQ(DecodeProjectUpload(c.wire), c.upload) << c.what;
    }
}

TEST(ProjectCenterCodec, MalformedUploadsAreRefused)
{
    const QByteArray good = EncodeProjectUpload({ 77, 1, "Mug 12", "12345", "", 0, "abc" });
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        { "nothing", {} },
        { "length cut", good.left(3) },
        { "N beyond the bytes", le32(0x7fffffff) + "77\t1" },
        { "N of zero", le32(0) + "abc" },
        { "text cut", good.left(10) },
        { "no zero byte at N", le32(5) + "77\t1\t\0" },
        { "zero byte inside", le32(8) + QByteArray("77\0\t1\t\t\0", 8) },
        { "five fields", le32(12) + QByteArray("77\t1\ta\tb\t0\0", 12) },
        { "key not a number", le32(13) + QByteArray("77\t1\ta\tb\t\tx\0", 13) },
        { "folder not a number", le32(13) + QByteArray("7x\t1\ta\tb\t\t0\0", 13) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeProjectUpload(c.bytes), std::nullopt) << c.what;
}

TEST(ProjectCenterCodec, FolderList)
{
    const QList<ProjectFolderEntry> folders { { -3, ":Recycle Bin", 10 },
                                              { -3, "Spring Promotion", 11 },
                                              { 11, "", 12 } };
    const QByteArray wire = text("3\t-3\t:Recycle Bin\t10\t-3\tSpring Promotion\t11\t11\t\t12");
    EXPECT_EQ(EncodeProjectFolderList(folders), wire);
    EXPECT_EQ(DecodeProjectFolderList(wire), folders);
    EXPECT_EQ(DecodeProjectFolderList(text("1\t-2\tShared Logos\t5\t")),
              QList<ProjectFolderEntry>({ { -2, "Shared Logos", 5 } }));
    // Names are cut to their 51 characters.
    const QByteArray longName(60, 'n');
    EXPECT_EQ(
        DecodeProjectFolderList(EncodeProjectFolderList({ { -3, longName, 4 } }))->first().name,
        longName.left(ProjectFolderNameLimit));

    for (const char *bad : { "", "x", "2\t-3\tA\t1", "1\t-3\tA\t1\t-3", "1\t-3\tA\tx", "1\tp\tA\t1",
                             "-1", "99999999\t-3\tA\t1" })
        EXPECT_EQ(DecodeProjectFolderList(text(bad)), std::nullopt) << bad;
    EXPECT_EQ(DecodeProjectFolderList(text("0")), QList<ProjectFolderEntry>());
}

TEST(ProjectCenterCodec, ItemListsOfSixAndSevenTokens)
{
    const ProjectItemList folder {
        11,
        { { 21, "Classic Mugs", 1, "03/01/2026 9:00 AM", "12345", true, {} },
          { 22, "mug", 2, "03/02/2026 9:00 AM", "KW=mug~", false, {} } }
    };
    const QByteArray folderWire = text("2\t11\t21\tClassic Mugs\t1\t03/01/2026 9:00 AM\t12345\t1"
                                       "\t22\tmug\t2\t03/02/2026 9:00 AM\tKW=mug~\t0");
    EXPECT_EQ(EncodeProjectItemList(folder), folderWire);
    EXPECT_EQ(DecodeProjectItemList(folderWire), folder);

    const ProjectItemList bin { ProjectFolder::RecycleBin,
                                { { 30, "Old note", 5, "d", "", false, "Private (demo)" },
                                  { 31, "Gone", 5, "d", "", false, "" } } };
    const QByteArray binWire
        = text("2\t-5\t30\tOld note\t5\td\t\t0\tPrivate (demo)\t31\tGone\t5\td\t\t0\t");
    EXPECT_EQ(EncodeProjectItemList(bin), binWire);
    EXPECT_EQ(DecodeProjectItemList(binWire), bin);
    EXPECT_EQ(DecodeProjectItemList(EncodeProjectItemList({ -4, {} })),
              ProjectItemList({ -4, {} }));

    const struct
    {
        const char *what;
        QByteArray bytes;
    } bad[] = {
        { "empty", text("") },
        { "count alone", text("1") },
        { "count beyond the items", text("2\t11\t21\tA\t1\td\te\t0") },
        { "search row without its folder", text("1\t-4\t21\tA\t1\td\te\t0") },
        { "key not a number", text("1\t11\tx\tA\t1\td\te\t0") },
        { "lock flag not 0 or 1", text("1\t11\t21\tA\t1\td\te\t2") },
        { "huge count", text("999999999\t11") },
        { "negative count", text("-1\t11") },
    };
    for (const auto &c : bad)
        EXPECT_EQ(DecodeProjectItemList(c.bytes), std::nullopt) << c.what;
}

TEST(ProjectCenterCodec, RequestsRoundTripWithTheirBytes)
{
    EXPECT_EQ(EncodeProjectNewFolderRequest(-3), text("New Folder\t-3"));
    EXPECT_EQ(DecodeProjectNewFolderRequest(text("New Folder\t-3")), -3);
    EXPECT_EQ(DecodeProjectNewFolderRequest(text("Other\t-3")), std::nullopt);

    EXPECT_EQ(EncodeProjectRename({ 12, "Harbor Bank" }), text("12\tHarbor Bank"));
    EXPECT_EQ(DecodeProjectRename(text("12\tHarbor Bank")), ProjectRename({ 12, "Harbor Bank" }));
    EXPECT_EQ(DecodeProjectRename(text("12\t")), ProjectRename({ 12, "" }));

    EXPECT_EQ(EncodeProjectMove({ 12, -3 }), text("12\t-3"));
    EXPECT_EQ(DecodeProjectMove(text("12\t-3")), ProjectMove({ 12, -3 }));

    EXPECT_EQ(EncodeProjectItemListRequest({ -4, "mug" }), text("-4\tmug\t"));
    EXPECT_EQ(DecodeProjectItemListRequest(text("-4\tmug\t")),
              ProjectItemListRequest({ -4, "mug" }));
    EXPECT_EQ(EncodeProjectItemListRequest({ 11, "" }), text("11\t\t"));

    EXPECT_EQ(EncodeProjectPropertiesRequest({ true, 11 }), text("F\t11"));
    EXPECT_EQ(EncodeProjectPropertiesRequest({ false, 21 }), text("I\t21"));
    EXPECT_EQ(DecodeProjectPropertiesRequest(text("I\t21")),
              ProjectPropertiesRequest({ false, 21 }));

    EXPECT_EQ(EncodeProjectLockRequest({ { 21, 22 }, true }), text("21,22\t1"));
    EXPECT_EQ(DecodeProjectLockRequest(text("21,22\t0")),
              ProjectLockRequest({ { 21, 22 }, false }));

    EXPECT_EQ(EncodeProjectId(21), text("21"));
    EXPECT_EQ(EncodeProjectId(21, true), text("21\t"));
    EXPECT_EQ(DecodeProjectId(text("21\t"), true), 21);
    EXPECT_EQ(DecodeProjectId(text("-5")), -5);

    const struct
    {
        const char *what;
        std::function<bool(QByteArrayView)> refused;
        const char *payload;
    } bad[] = {
        { "rename without tab", [](auto p) { return !DecodeProjectRename(p); }, "12" },
        { "rename of no id", [](auto p) { return !DecodeProjectRename(p); }, "x\tA" },
        { "move to no number", [](auto p) { return !DecodeProjectMove(p); }, "12\tabc" },
        { "move with three fields", [](auto p) { return !DecodeProjectMove(p); }, "1\t2\t3" },
        { "list without closing tab", [](auto p) { return !DecodeProjectItemListRequest(p); },
          "-4\tmug" },
        { "properties of X", [](auto p) { return !DecodeProjectPropertiesRequest(p); }, "X\t1" },
        { "lock with an empty key", [](auto p) { return !DecodeProjectLockRequest(p); },
          "1,,2\t1" },
        { "lock without keys", [](auto p) { return !DecodeProjectLockRequest(p); }, "\t1" },
        { "lock flag 2", [](auto p) { return !DecodeProjectLockRequest(p); }, "1\t2" },
        { "id with text", [](auto p) { return !DecodeProjectId(p); }, "21x" },
        { "restore without tab", [](auto p) { return !DecodeProjectId(p, true); }, "21" },
    };
    for (const auto &c : bad)
        EXPECT_TRUE(c.refused(text(c.payload))) << c.what;
}

TEST(ProjectCenterCodec, RepliesPropertiesAndItemInfo)
{
    EXPECT_EQ(EncodeProjectReply({ true, "4711" }), text("1\t4711"));
    EXPECT_EQ(DecodeProjectReply(text("0\tThis folder cannot be renamed.")),
              ProjectReply({ false, "This folder cannot be renamed." }));
    EXPECT_EQ(DecodeProjectReply({}), ProjectReply());
    EXPECT_EQ(DecodeProjectReply(text("yes\t1")).ok, false);

    const ProjectProperties p { "Spring Promotion", "03/01/2026 9:00 AM", "03/02/2026 9:00 AM", "",
                                "demo" };
    EXPECT_EQ(EncodeProjectProperties(p),
              text("1\tSpring Promotion\t03/01/2026 9:00 AM\t03/02/2026 9:00 AM\t\tdemo"));
    EXPECT_EQ(DecodeProjectProperties(EncodeProjectProperties(p)), p);
    EXPECT_EQ(DecodeProjectProperties(EncodeProjectReply({ false, "No such item." })),
              std::nullopt);

    const ProjectItemInfo info { 21, 11, 6, "Logo", "blue", "d", "png" };
    EXPECT_EQ(EncodeProjectItemInfo(info), text("21\t11\t6\tLogo\tblue\td\tpng"));
    EXPECT_EQ(DecodeProjectItemInfo(EncodeProjectItemInfo(info), 21), info);
    EXPECT_EQ(DecodeProjectItemInfo(EncodeProjectItemInfo(info), 22), std::nullopt);
    EXPECT_EQ(DecodeProjectItemInfo(text("0"), 0), std::nullopt);
    EXPECT_EQ(DecodeProjectItemInfo(text("21x\t1"), 21), std::nullopt);
}

TEST(ProjectCenterCodec, PickResultsOfTheThreeOpenModes)
{
    const struct
    {
        ProjectCenterMode mode;
        QList<ProjectPick> picks;
        QByteArray wire;
    } cases[] = {
        { ProjectCenterMode::OpenProducts,
          { { 4711, "12345", 1 }, { 4712, "1028", 7 } },
          "4711\t12345\t1\t4712\t1028\t7\t" },
        { ProjectCenterMode::OpenPresentation, { { 4711, {}, 3 } }, "4711\t" },
        { ProjectCenterMode::OpenSearch, { { 0, "KW=mug~PR=1-5", 2 } }, "KW=mug~PR=1-5\t" },
        { ProjectCenterMode::OpenSearch, {}, "" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeProjectPicks(c.mode, c.picks), c.wire) << c.wire.constData();
        EXPECT_EQ(DecodeProjectPicks(c.mode, c.wire), c.picks) << c.wire.constData();
    }
    // A piece that does not read ends the list.
    EXPECT_EQ(DecodeProjectPicks(ProjectCenterMode::OpenProducts, "4711\t1\t1\tx\t2\t1\t"),
              QList<ProjectPick>({ { 4711, "1", 1 } }));
    EXPECT_EQ(DecodeProjectPicks(ProjectCenterMode::OpenPresentation, "4711"),
              QList<ProjectPick>());
}

} // namespace
