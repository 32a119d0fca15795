// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center: folders per account with the recycle bin and the product clipboard,
// shared folders of the main account's logins, items with their files, the clipboard's ageing,
// the search, properties and the item's path, and every refusal with its reason.
#include "rawclient.h"
#include "twodemoaccounts.h"

#include "localdirserver.h"
#include "samplecatalog.h"

#include "dirserver/app/dirserver.h"
#include "dirserver/areas/projectcenter/projectcentersampler.h"
#include "dirserver/areas/projectcenter/projectquota.h"
#include "dirserver/areas/projectcenter/projectstore.h"
#include "dirserver/areas/projectcenter/projecttree.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QList<ProjectFolderEntry> folders(RawClient &client)
{
    return DecodeProjectFolderList(client.request(Command::PCFolderList))
        .value_or(QList<ProjectFolderEntry>());
}

// The id of the folder with name under parent; 0 when there is none.
qint32 folderId(RawClient &client, const QByteArray &name, qint32 parent)
{
    for (const ProjectFolderEntry &f : folders(client))
        if (f.name == name && f.parent == parent)
            return f.id;
    return 0;
}

ProjectItemList items(RawClient &client, qint32 folder, const QByteArray &search = {})
{
    return DecodeProjectItemList(client.request(Command::PCItemList,
                                                EncodeProjectItemListRequest({ folder, search })))
        .value_or(ProjectItemList { 0, {} });
}

QByteArrayList namesOf(const ProjectItemList &list)
{
    QByteArrayList names;
    for (const ProjectItemRow &r : list.items)
        names.append(r.name);
    return names;
}

qint32 keyOf(const ProjectItemList &list, const QByteArray &name)
{
    for (const ProjectItemRow &r : list.items)
        if (r.name == name)
            return r.key;
    return 0;
}

ProjectReply ask(RawClient &client, quint16 code, const QByteArray &payload)
{
    return DecodeProjectReply(client.request(code, payload));
}

ProjectReply upload(RawClient &client, const ProjectUpload &u)
{
    return ask(client, Command::PCSaveItem, EncodeProjectUpload(u));
}

// A request refused with a reason the client shows.
struct Refusal
{
    const char *what;
    RawClient *client;
    quint16 code;
    QByteArray payload;
    const char *reason;
};

void expectRefused(std::initializer_list<Refusal> cases)
{
    for (const Refusal &c : cases) {
        const ProjectReply reply = ask(*c.client, c.code, c.payload);
        EXPECT_FALSE(reply.ok) << c.what;
        EXPECT_EQ(reply.text, c.reason) << c.what;
    }
}

class DirServerProjectCenter : public TwoDemoAccountsTest
{
protected:
    void SetUp() override
    {
        TwoDemoAccountsTest::SetUp();
        ASSERT_EQ(demoalert.login("demoalert", "demo123"), "OK\t10003");
        spring = folderId(demo, "Spring Promotion", ProjectFolder::Private);
        clients = folderId(demo, "Clients", ProjectFolder::Private);
        bin = folderId(demo, ":Recycle Bin", ProjectFolder::Private);
        logos = folderId(demo, "Company Logos", ProjectFolder::Shared);
        ASSERT_GT(spring, 0);
        ASSERT_GT(clients, 0);
        ASSERT_GT(bin, 0);
        ASSERT_GT(logos, 0);
    }

    RawClient demoalert { server.port() };
    qint32 spring = 0;
    qint32 clients = 0;
    qint32 bin = 0;
    qint32 logos = 0;
};

// demo's sample: its private folders with the system folders, the shared logos its company's
// logins see too, and none of it for another company.
TEST_F(DirServerProjectCenter, SampleFoldersAndWhoSeesThem)
{
    const qint32 harbor = folderId(demo, "Harbor Bank", clients);
    EXPECT_GT(harbor, 0);
    EXPECT_GT(folderId(demo, ":Product Clipboard", ProjectFolder::Private), 0);

    const ProjectItemList promotion = items(demo, spring);
    EXPECT_EQ(promotion.kind, spring);
    EXPECT_EQ(namesOf(promotion),
              QByteArrayList({ "Classic Mugs", "Eco Water Bottles", "mug",
                               "Ideas for the spring mailing", "Spring Logo" }));
    EXPECT_EQ(promotion.items.at(0).type, int(ProjectItemType::Product));
    EXPECT_EQ(promotion.items.at(0).extra, "500001");
    EXPECT_EQ(promotion.items.at(2).type, int(ProjectItemType::Search));
    EXPECT_EQ(promotion.items.at(2).extra, ProjectCenterSampler::mugSearchLine());
    // The search form's 63 fields, each followed by its tab written as '~', the keyword third.
    const QByteArrayList search = promotion.items.at(2).extra.split('~');
    ASSERT_EQ(search.size(), 64);
    EXPECT_EQ(search.at(3), "mug");
    EXPECT_EQ(namesOf(items(demo, logos)), QByteArrayList({ "Company Logo" }));

    // The art file is a picture the client can open.
    const QByteArray art
        = demo.request(Command::PCDownloadItem, EncodeRecordId(keyOf(promotion, "Spring Logo")));
    ASSERT_GT(art.size(), 8);
    EXPECT_TRUE(art.startsWith("\x89PNG"));

    // demoalert, a login of demo's company, sees the shared folder and its own system folders.
    EXPECT_EQ(folderId(demoalert, "Company Logos", ProjectFolder::Shared), logos);
    EXPECT_EQ(folderId(demoalert, "Spring Promotion", ProjectFolder::Private), 0);
    EXPECT_GT(folderId(demoalert, ":Recycle Bin", ProjectFolder::Private), 0);
    EXPECT_NE(folderId(demoalert, ":Recycle Bin", ProjectFolder::Private), bin);
    // demo9 sees nothing of demo's.
    EXPECT_EQ(folderId(demo9, "Company Logos", ProjectFolder::Shared), 0);
    EXPECT_EQ(items(demo9, spring).items, QList<ProjectItemRow>());
    EXPECT_EQ(
        demo9.request(Command::PCDownloadItem, EncodeRecordId(keyOf(promotion, "Spring Logo"))),
        QByteArray());
}

// The clipboard keeps what was put aside in the past 30 days and what is locked; an upload to
// -1 lands there.
TEST_F(DirServerProjectCenter, ClipboardTakesUploadsAndDropsOldUnlockedItems)
{
    const ProjectItemList before = items(demo, ProjectFolder::ProductClipboard);
    ASSERT_EQ(namesOf(before), QByteArrayList({ "Classic Mugs", "Executive Pens" }));
    EXPECT_TRUE(before.items.at(1).locked);

    const ProjectReply saved
        = upload(demo, { ProjectFolder::ProductClipboard, 1, "Sport Caps", "500003", "", 0, {} });
    ASSERT_TRUE(saved.ok) << saved.text.constData();
    EXPECT_GT(saved.text.toInt(), 0);
    EXPECT_EQ(namesOf(items(demo, ProjectFolder::ProductClipboard)),
              QByteArrayList({ "Classic Mugs", "Executive Pens", "Sport Caps" }));

    // Unlocked, the 40-day-old pens go at the next listing.
    const qint32 pens = keyOf(before, "Executive Pens");
    EXPECT_TRUE(ask(demo, Command::PCLockItems, EncodeProjectLockRequest({ { pens }, false })).ok);
    EXPECT_EQ(namesOf(items(demo, ProjectFolder::ProductClipboard)),
              QByteArrayList({ "Classic Mugs", "Sport Caps" }));
    EXPECT_EQ(DecodeProjectItemInfo(demo.request(Command::PCItemInfo, EncodeRecordId(pens)), pens),
              std::nullopt);
}

// An upload with a file: its bytes come back with the file time, a known key replaces the item
// wherever it is, and a file far over the text commands' cap is taken.
TEST_F(DirServerProjectCenter, UploadsKeepFilesAndReplaceByKey)
{
    const DirServer standIn { DirServerOptions() };
    EXPECT_EQ(standIn.commands().payloadCap(Command::PCSaveItem, true),
              WireFrame::kMaxRequestPayload);
    EXPECT_LE(standIn.commands().payloadCap(Command::PCRenameItem, true), 64 * 1024);

    const QByteArray file = QByteArray(1024 * 1024, 'j') + QByteArray("\0end", 4);
    const ProjectReply saved = upload(demo, { spring, 6, "Big Art", "notes", "jpg", 0, file });
    ASSERT_TRUE(saved.ok) << saved.text.constData();
    const qint32 key = saved.text.toInt();
    const QByteArray download = demo.request(Command::PCDownloadItem, EncodeRecordId(key));
    ASSERT_EQ(download.size(), file.size() + 8);
    EXPECT_EQ(download.left(file.size()), file);

    const std::optional<ProjectItemInfo> info
        = DecodeProjectItemInfo(demo.request(Command::PCItemInfo, EncodeRecordId(key)), key);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Big Art");
    EXPECT_EQ(info->text, "notes");
    EXPECT_EQ(info->extension, "jpg");
    EXPECT_EQ(info->folderId, spring);

    // Folder 0 with a key: the item is replaced where it is.
    const ProjectReply replaced = upload(demo, { 0, 6, "Big Art", "redrawn", "png", key, "PNG!" });
    ASSERT_TRUE(replaced.ok) << replaced.text.constData();
    EXPECT_EQ(replaced.text.toInt(), key);
    EXPECT_EQ(demo.request(Command::PCDownloadItem, EncodeRecordId(key)).left(4), "PNG!");
    EXPECT_EQ(DecodeProjectItemInfo(demo.request(Command::PCItemInfo, EncodeRecordId(key)), key)
                  ->extension,
              "png");
    EXPECT_EQ(namesOf(items(demo, spring)).count("Big Art"), 1);
}

TEST_F(DirServerProjectCenter, UploadRefusalsSayWhy)
{
    const qint32 logo = keyOf(items(demo, logos), "Company Logo");
    const quint16 save = Command::PCSaveItem;
    expectRefused({
        { "no folder chosen", &demo, save,
          EncodeProjectUpload({ 0, 1, "Mug 12", "12345", "", 0, {} }), "Please choose a folder." },
        { "unknown folder", &demo, save,
          EncodeProjectUpload({ 77, 1, "Mug 12", "12345", "", 0, {} }),
          "Items cannot be placed in this folder." },
        { "into the recycle bin", &demo, save,
          EncodeProjectUpload({ bin, 5, "N", "", "txt", 0, "x" }),
          "Items cannot be placed in this folder." },
        { "another company's folder", &demo9, save,
          EncodeProjectUpload({ spring, 1, "Mug", "1", "", 0, {} }),
          "Items cannot be placed in this folder." },
        { "unknown type", &demo, save, EncodeProjectUpload({ spring, 8, "X", "", "", 0, {} }),
          "The item's type is not known." },
        { "empty name", &demo, save, EncodeProjectUpload({ spring, 5, "  ", "", "txt", 0, "x" }),
          "Please enter a name." },
        { "another login's item by key", &demoalert, save,
          EncodeProjectUpload({ 0, 6, "Logo", "", "png", logo, "x" }),
          "Only the item's owner can change it." },
        { "unreadable", &demo, save, QByteArray("\x30\0\0\0abc", 7),
          "The request could not be read." },
        { "a note over its cap, in the shared folder", &demoalert, save,
          EncodeProjectUpload(
              { logos, 5, "Big", "", "txt", 0, QByteArray(kMaxNoteFileBytes + 1, 'n') }),
          "A note may hold at most 1 MB." },
        { "an art file over its cap, replacing by key", &demo, save,
          EncodeProjectUpload(
              { 0, 6, "Logo", "", "png", logo, QByteArray(kMaxArtFileBytes + 1, 'a') }),
          "An art file may hold at most 32 MB." },
    });
    // Up to the cap, in any folder.
    EXPECT_TRUE(
        upload(demoalert, { logos, 5, "Long", "", "txt", 0, QByteArray(kMaxNoteFileBytes, 'n') })
            .ok);
}

// A folder is made, renamed, moved, deleted to the bin and restored to where it was.
TEST_F(DirServerProjectCenter, FolderLifeThroughTheBin)
{
    const QByteArray made
        = demo.request(Command::PCNewFolder, EncodeProjectNewFolderRequest(ProjectFolder::Private));
    const qint32 folder = DecodeRecordId(made).value_or(0);
    ASSERT_GT(folder, 0);
    EXPECT_EQ(folderId(demo, "New Folder", ProjectFolder::Private), folder);
    EXPECT_TRUE(ask(demo, Command::PCRenameFolder, EncodeProjectRename({ folder, "Samples" })).ok);
    EXPECT_TRUE(ask(demo, Command::PCMoveFolder, EncodeProjectMove({ folder, clients })).ok);
    EXPECT_EQ(folderId(demo, "Samples", clients), folder);

    // Deleting takes its whole subtree to the bin; restoring brings it back under Clients.
    EXPECT_TRUE(ask(demo, Command::PCDeleteFolder, EncodeProjectId(folder)).ok);
    EXPECT_EQ(folderId(demo, "Samples", bin), folder);
    EXPECT_TRUE(ask(demo, Command::PCRestoreFolder, EncodeProjectId(folder)).ok);
    EXPECT_EQ(folderId(demo, "Samples", clients), folder);

    // Emptying the bin removes what is in it for good, with the items of its folders.
    const ProjectReply inside = upload(demo, { folder, 5, "Sample note", "", "txt", 0, "text" });
    ASSERT_TRUE(inside.ok);
    const qint32 note = inside.text.toInt();
    EXPECT_TRUE(ask(demo, Command::PCDeleteFolder, EncodeProjectId(folder)).ok);
    EXPECT_EQ(demo.request(Command::PCDownloadItem, EncodeRecordId(note)).left(4), "text");
    EXPECT_TRUE(ask(demo, Command::PCEmptyRecycleBin, EncodeProjectId(bin)).ok);
    EXPECT_EQ(folderId(demo, "Samples", bin), 0);
    EXPECT_EQ(items(demo, bin).items, QList<ProjectItemRow>());
    EXPECT_EQ(demo.request(Command::PCDownloadItem, EncodeRecordId(note)), QByteArray());
    EXPECT_EQ(DecodeProjectItemInfo(demo.request(Command::PCItemInfo, EncodeRecordId(note)), note),
              std::nullopt);

    // A new folder under a shared one is shared too: demoalert sees it.
    const qint32 sub
        = DecodeRecordId(demo.request(Command::PCNewFolder, EncodeProjectNewFolderRequest(logos)))
              .value_or(0);
    ASSERT_GT(sub, 0);
    EXPECT_EQ(folderId(demoalert, "New Folder", logos), sub);
    // A folder moved under the shared root is shared with all below it, and private again when
    // moved back.
    const qint32 harbor = folderId(demo, "Harbor Bank", clients);
    EXPECT_TRUE(ask(demo, Command::PCMoveFolder, EncodeProjectMove({ clients, logos })).ok);
    EXPECT_EQ(folderId(demoalert, "Clients", logos), clients);
    EXPECT_EQ(folderId(demoalert, "Harbor Bank", clients), harbor);
    EXPECT_TRUE(
        ask(demo, Command::PCMoveFolder, EncodeProjectMove({ clients, ProjectFolder::Private }))
            .ok);
    EXPECT_EQ(folderId(demoalert, "Clients", ProjectFolder::Private), 0);
    EXPECT_EQ(folderId(demoalert, "Harbor Bank", clients), 0);
    // No folder goes under a system folder or someone else's.
    for (const qint32 parent : { bin, 77 })
        EXPECT_EQ(demo.request(Command::PCNewFolder, EncodeProjectNewFolderRequest(parent)),
                  CommandTable::intReply(0))
            << parent;
    EXPECT_EQ(demo9.request(Command::PCNewFolder, EncodeProjectNewFolderRequest(spring)),
              CommandTable::intReply(0));
}

TEST_F(DirServerProjectCenter, FolderRefusalsSayWhy)
{
    const qint32 harbor = folderId(demo, "Harbor Bank", clients);
    const char *const system = "This folder belongs to the Project Center and cannot be changed.";
    const char *const notYours = "Only the folder's owner can change it.";
    expectRefused({
        { "rename the bin", &demo, Command::PCRenameFolder, EncodeProjectRename({ bin, "Bin" }),
          system },
        { "empty name", &demo, Command::PCRenameFolder, EncodeProjectRename({ spring, " " }),
          "Please enter a name." },
        { "colon name", &demo, Command::PCRenameFolder, EncodeProjectRename({ spring, ":Mine" }),
          "Names cannot begin with a colon." },
        { "rename another login's shared folder", &demoalert, Command::PCRenameFolder,
          EncodeProjectRename({ logos, "Logos" }), notYours },
        { "rename another company's folder", &demo9, Command::PCRenameFolder,
          EncodeProjectRename({ spring, "Mine" }), "The folder no longer exists." },
        { "delete the clipboard", &demo, Command::PCDeleteFolder,
          EncodeProjectId(folderId(demo, ":Product Clipboard", ProjectFolder::Private)), system },
        { "delete another login's folder", &demoalert, Command::PCDeleteFolder,
          EncodeProjectId(logos), notYours },
        { "move under its own child", &demo, Command::PCMoveFolder,
          EncodeProjectMove({ clients, harbor }),
          "A folder cannot be moved into itself or one of its own folders." },
        { "move into itself", &demo, Command::PCMoveFolder, EncodeProjectMove({ clients, clients }),
          "A folder cannot be moved into itself or one of its own folders." },
        { "move the bin", &demo, Command::PCMoveFolder,
          EncodeProjectMove({ bin, ProjectFolder::Shared }), system },
        { "move into the bin", &demo, Command::PCMoveFolder, EncodeProjectMove({ clients, bin }),
          "Folders cannot be placed in this folder." },
        { "restore a folder not in the bin", &demo, Command::PCRestoreFolder,
          EncodeProjectId(clients), "Only folders in your Recycle Bin can be restored." },
        { "empty another's bin", &demoalert, Command::PCEmptyRecycleBin, EncodeProjectId(bin),
          "Only your own Recycle Bin can be emptied." },
        { "unreadable move", &demo, Command::PCMoveFolder, WireFrame::textPayload("12\tx"),
          "The request could not be read." },
    });
    // Nothing moved or changed name.
    EXPECT_EQ(folderId(demo, "Harbor Bank", clients), harbor);
    EXPECT_EQ(folderId(demo, "Spring Promotion", ProjectFolder::Private), spring);
    EXPECT_EQ(folderId(demo, "Company Logos", ProjectFolder::Shared), logos);
}

// Items are renamed, copied, moved, deleted to the bin with their place, and restored there.
TEST_F(DirServerProjectCenter, ItemLifeThroughTheBin)
{
    const qint32 harbor = folderId(demo, "Harbor Bank", clients);
    const qint32 note = keyOf(items(demo, spring), "Ideas for the spring mailing");
    ASSERT_GT(note, 0);
    EXPECT_TRUE(ask(demo, Command::PCRenameItem, EncodeProjectRename({ note, "Mailing" })).ok);
    EXPECT_TRUE(ask(demo, Command::PCCopyItem, EncodeProjectId(note)).ok);
    EXPECT_EQ(namesOf(items(demo, spring)).count("Mailing"), 2);
    EXPECT_TRUE(ask(demo, Command::PCMoveItems, EncodeProjectMove({ note, harbor })).ok);
    EXPECT_EQ(namesOf(items(demo, harbor)), QByteArrayList({ "Mailing" }));

    EXPECT_TRUE(ask(demo, Command::PCDeleteItems, EncodeProjectId(note)).ok);
    const ProjectItemList inBin = items(demo, bin);
    EXPECT_EQ(inBin.kind, ProjectFolder::RecycleBin);
    ASSERT_EQ(namesOf(inBin), QByteArrayList({ "Mailing", "Old call notes" }));
    EXPECT_EQ(inBin.items.at(0).folder, "Private (demo)\\Clients\\Harbor Bank");
    EXPECT_EQ(inBin.items.at(1).folder, "Private (demo)\\Clients");

    EXPECT_TRUE(ask(demo, Command::PCRestoreItem, EncodeProjectId(note, true)).ok);
    EXPECT_EQ(namesOf(items(demo, harbor)), QByteArrayList({ "Mailing" }));
    EXPECT_EQ(namesOf(items(demo, bin)), QByteArrayList({ "Old call notes" }));

    // Dropped on the bin, an item is deleted as by the delete command, and restored alike.
    EXPECT_TRUE(ask(demo, Command::PCMoveItems, EncodeProjectMove({ note, bin })).ok);
    EXPECT_EQ(items(demo, bin).items.at(0).folder, "Private (demo)\\Clients\\Harbor Bank");
    EXPECT_EQ(ask(demo, Command::PCMoveItems, EncodeProjectMove({ note, bin })).text,
              "The item is already in the Recycle Bin.");
    EXPECT_TRUE(ask(demo, Command::PCRestoreItem, EncodeProjectId(note, true)).ok);
    EXPECT_EQ(namesOf(items(demo, harbor)), QByteArrayList({ "Mailing" }));

    // Emptying the bin deletes the old note and its file for good.
    const qint32 old = keyOf(items(demo, bin), "Old call notes");
    EXPECT_FALSE(demo.request(Command::PCDownloadItem, EncodeRecordId(old)).isEmpty());
    EXPECT_TRUE(ask(demo, Command::PCEmptyRecycleBin, EncodeProjectId(bin)).ok);
    EXPECT_TRUE(demo.request(Command::PCDownloadItem, EncodeRecordId(old)).isEmpty());
}

TEST_F(DirServerProjectCenter, ItemRefusalsSayWhy)
{
    const qint32 logo = keyOf(items(demo, logos), "Company Logo");
    const qint32 mug = keyOf(items(demo, spring), "Classic Mugs");
    const qint32 old = keyOf(items(demo, bin), "Old call notes");
    const char *const notYours = "Only the item's owner can change it.";
    expectRefused({
        { "rename to nothing", &demo, Command::PCRenameItem, EncodeProjectRename({ mug, "" }),
          "Please enter a name." },
        { "rename another login's item", &demoalert, Command::PCRenameItem,
          EncodeProjectRename({ logo, "Mine" }), notYours },
        { "delete another login's item", &demoalert, Command::PCDeleteItems, EncodeProjectId(logo),
          notYours },
        { "delete another company's item", &demo9, Command::PCDeleteItems, EncodeProjectId(mug),
          "The item no longer exists." },
        { "delete twice", &demo, Command::PCDeleteItems, EncodeProjectId(old),
          "The item is already in the Recycle Bin." },
        { "drop on the bin from the bin", &demo, Command::PCMoveItems,
          EncodeProjectMove({ old, bin }), "The item is already in the Recycle Bin." },
        { "move under the private root", &demo, Command::PCMoveItems,
          EncodeProjectMove({ mug, ProjectFolder::Private }),
          "Items cannot be placed in this folder." },
        { "restore an item not in the bin", &demo, Command::PCRestoreItem,
          EncodeProjectId(mug, true), "Only items in your Recycle Bin can be restored." },
        { "lock another login's item", &demoalert, Command::PCLockItems,
          EncodeProjectLockRequest({ { logo }, true }), notYours },
        { "unreadable lock", &demo, Command::PCLockItems, WireFrame::textPayload("1,x\t1"),
          "The request could not be read." },
    });
    EXPECT_EQ(namesOf(items(demo, logos)), QByteArrayList({ "Company Logo" }));
    EXPECT_FALSE(items(demo, logos).items.first().locked);
}

// The search looks through names and texts of every folder but the bin; its text is a pattern
// only where the user meant it.
TEST_F(DirServerProjectCenter, SearchOverNamesAndTexts)
{
    const ProjectItemList found = items(demo, ProjectFolder::Search, "MUG");
    EXPECT_EQ(found.kind, ProjectFolder::Search);
    EXPECT_EQ(namesOf(found),
              QByteArrayList({ "Classic Mugs", "Classic Mugs", "mug", "Spring Logo" }));
    EXPECT_EQ(found.items.at(2).folder, "Private (demo)\\Spring Promotion");
    EXPECT_EQ(namesOf(items(demo, ProjectFolder::Search, "called")), QByteArrayList());
    EXPECT_EQ(namesOf(items(demo, ProjectFolder::Search, "logo")),
              QByteArrayList({ "Company Logo", "Spring Logo" }));
    for (const QByteArray wild : { "%", "_", "\\", "" })
        EXPECT_EQ(items(demo, ProjectFolder::Search, wild).items, QList<ProjectItemRow>())
            << wild.constData();
}

// Properties tell created, modified, last opened (1057) and the owner; 1087 the item's folder.
TEST_F(DirServerProjectCenter, PropertiesOpenedAndPath)
{
    const qint32 art = keyOf(items(demo, spring), "Spring Logo");
    const auto props = [&](RawClient &client, bool folder, qint32 id) {
        return DecodeProjectProperties(
            client.request(Command::PCProperties, EncodeProjectPropertiesRequest({ folder, id })));
    };
    const std::optional<ProjectProperties> before = props(demo, false, art);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->name, "Spring Logo");
    EXPECT_FALSE(before->created.isEmpty());
    EXPECT_EQ(before->opened, "");
    EXPECT_EQ(before->owner, "demo");

    EXPECT_EQ(demo.request(Command::PCLogOpen, EncodeRecordId(art)), QByteArray(1, '\1'));
    EXPECT_FALSE(props(demo, false, art)->opened.isEmpty());
    EXPECT_EQ(demo9.request(Command::PCLogOpen, EncodeRecordId(art)), QByteArray(1, '\0'));

    const std::optional<ProjectProperties> folder = props(demoalert, true, logos);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->name, "Company Logos");
    EXPECT_EQ(folder->owner, "demo");
    // A folder's times come from its own row, as the tree it is found in holds none.
    const QRegularExpression listTime(
        QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2} [AP]M$"));
    EXPECT_TRUE(listTime.match(QString::fromLatin1(folder->created)).hasMatch())
        << folder->created.constData();
    EXPECT_TRUE(listTime.match(QString::fromLatin1(folder->modified)).hasMatch())
        << folder->modified.constData();
    EXPECT_EQ(props(demo, true, bin)->name, "Recycle Bin");
    EXPECT_EQ(props(demo9, true, spring), std::nullopt);
    EXPECT_EQ(DecodeProjectReply(demo9.request(Command::PCProperties,
                                               EncodeProjectPropertiesRequest({ true, spring })))
                  .text,
              "The folder no longer exists.");

    EXPECT_EQ(WireFrame::replyText(demo.request(Command::ProjectCenterPath, EncodeRecordId(art))),
              "Private (demo)\\Spring Promotion\\Spring Logo");
    const qint32 logo = keyOf(items(demo, logos), "Company Logo");
    EXPECT_EQ(
        WireFrame::replyText(demoalert.request(Command::ProjectCenterPath, EncodeRecordId(logo))),
        "Shared\\Company Logos\\Company Logo");
    EXPECT_EQ(WireFrame::replyText(demo9.request(Command::ProjectCenterPath, EncodeRecordId(art))),
              "");
}

// Lists and properties date by "M/d/yyyy h:mm AP", the hour 12 at midnight and noon.
TEST(DirServerProjectStore, WireTimeIsTheListsDateForm)
{
    const struct
    {
        QDate date;
        QTime time;
        const char *shown;
    } cases[] = {
        { { 2024, 1, 5 }, { 0, 7 }, "1/5/2024 12:07 AM" },
        { { 2024, 12, 31 }, { 12, 0, 59 }, "12/31/2024 12:00 PM" },
        { { 1999, 10, 9 }, { 23, 59 }, "10/9/1999 11:59 PM" },
        { { 2026, 6, 15 }, { 9, 5 }, "6/15/2026 9:05 AM" },
        { { 2026, 6, 15 }, { 13, 30 }, "6/15/2026 1:30 PM" },
        { { 812, 3, 4 }, { 11, 0 }, "3/4/0812 11:00 AM" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectStore::wireTime(QDateTime(c.date, c.time)), QByteArray(c.shown))
            << c.shown;
    EXPECT_EQ(ProjectStore::wireTime({}), QByteArray());
}

// Parent links that do not reach a root (a cycle, an unseen parent) leave folders out of the
// tree, so nothing walks them without end; the rest get their paths.
TEST(DirServerProjectTree, LeavesOutFoldersThatReachNoRoot)
{
    const auto folder = [](int id, int parent, const char *name, int owner = 1) {
        StoredFolder f;
        f.folderId = id;
        f.parent = parent;
        f.name = QString::fromLatin1(name);
        f.companyId = owner;
        return f;
    };
    const ProjectTree tree({ folder(1, -3, ":Recycle Bin"), folder(2, -3, ":Product Clipboard"),
                             folder(3, -3, "Clients"), folder(4, 3, "Harbor Bank"),
                             folder(5, -2, "Logos", 2), folder(6, 7, "Loop A"),
                             folder(7, 6, "Loop B"), folder(8, 99, "Orphan"), folder(9, 9, "Self"),
                             folder(10, 1, "Deleted"), folder(11, 6, "Below A Loop"),
                             folder(12, 8, "Below The Orphan"), folder(13, 4, "Branch") },
                           1, QStringLiteral("demo"));
    EXPECT_EQ(tree.bin(), 1);
    EXPECT_EQ(tree.clipboard(), 2);
    QList<int> ids;
    for (const StoredFolder &f : tree.folders())
        ids.append(f.folderId);
    EXPECT_EQ(ids, QList<int>({ 1, 2, 3, 4, 5, 10, 13 }));
    EXPECT_EQ(tree.path(4), QStringLiteral("Private (demo)\\Clients\\Harbor Bank"));
    EXPECT_EQ(tree.path(5), QStringLiteral("Shared\\Logos"));
    EXPECT_EQ(tree.path(10), QStringLiteral("Private (demo)\\Recycle Bin\\Deleted"));
    EXPECT_TRUE(tree.isWithin(4, 3));
    EXPECT_FALSE(tree.isWithin(3, 4));
    EXPECT_TRUE(tree.inBin(10));
    EXPECT_FALSE(tree.inBin(4));
    EXPECT_EQ(tree.subtree(3), QList<int>({ 3, 4, 13 }));

    const struct
    {
        const char *what;
        int id;
    } outside[] = {
        { "an orphan", 8 }, { "below the orphan", 12 },        { "below a loop", 11 },
        { "in a loop", 6 }, { "in a loop, its other end", 7 }, { "its own parent", 9 },
    };
    for (const auto &[what, id] : outside) {
        SCOPED_TRACE(what);
        EXPECT_EQ(tree.find(id), nullptr);
        EXPECT_EQ(tree.path(id), QString());
        EXPECT_FALSE(tree.isWithin(id, id));
        // Asserted, and the loops last: were a folder outside the tree walked down, a loop's
        // walk would never end.
        ASSERT_EQ(tree.subtree(id), QList<int>());
    }
}

// The quota counts an account's own folders and items and its files' bytes, and refuses only
// what would pass it.
TEST(DirServerProjectCenterQuota, CountsTheAccountsOwnEntriesAndBytes)
{
    const SampleCatalog catalog(1);
    ASSERT_TRUE(catalog.isReady());
    const ProjectStore store(catalog.store);
    const ProjectStore::Usage demo = store.usage(SampleRun::kDemoAccount);
    // Six folders (the bin and the clipboard among them) and nine items; four of them files.
    EXPECT_EQ(demo.entries, 15);
    qint64 files = 0;
    for (int key = 1; key <= 9; ++key)
        files += store.file(key).size();
    EXPECT_GT(files, 0);
    EXPECT_EQ(demo.bytes, files);
    EXPECT_EQ(store.usage(10009).entries, 0);

    const ProjectQuota quota { demo.entries + 1, demo.bytes + 10 };
    const struct
    {
        qint64 entries;
        qint64 bytes;
        bool taken;
    } cases[] = {
        { 1, 0, true },  { 2, 0, false },  { 0, 10, true }, { 0, 11, false },
        { 1, 10, true }, { 1, 11, false }, { 0, -5, true }, { 0, 0, true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(quota.refusal(demo, c.entries, c.bytes).isEmpty(), c.taken)
            << c.entries << " entries, " << c.bytes << " bytes";
    // An account already over its bytes may still shrink a file or add an empty item.
    const ProjectQuota full { 100, 1 };
    EXPECT_TRUE(full.refusal(demo, 1, -1).isEmpty());
}

// Before login every command is refused with the value that means no.
TEST(DirServerProjectCenterAccess, RefusedBeforeLogin)
{
    LocalDirServer server;
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    RawClient client(server.port());
    client.readGreeting();
    EXPECT_EQ(DecodeProjectFolderList(client.request(Command::PCFolderList)), std::nullopt);
    EXPECT_FALSE(upload(client, { -1, 1, "Mug", "1", "", 0, {} }).ok);
    EXPECT_EQ(client.request(Command::PCNewFolder, EncodeProjectNewFolderRequest(-3)),
              CommandTable::intReply(0));
}

} // namespace
