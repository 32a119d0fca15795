// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectfoldertree.h"

#include <gtest/gtest.h>

#include <ostream>

// Checks the rules of the folder tree: what may be done with a folder, how siblings sort, how a
// flat list becomes a tree and which folder is selected. Tree tests pass their list to
// BuildFolderTree, then compare the result as lines through outline() or follow the index path
// from SelectedFolderPath with at(). The list printer stands in Qt's namespace because GoogleTest
// finds PrintTo through the argument's type.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << list.join(u'|').toStdString();
}
QT_END_NAMESPACE

namespace {

// The tree as "text(id)" lines indented by level, in tree order.
QStringList outline(const FolderNode &node, int level = 0)
{
    QStringList lines { QString(level * 2, u' ') + node.text + u'(' + QString::number(node.id)
                        + u')' };
    for (const FolderNode &child : node.children)
        lines += outline(child, level + 1);
    return lines;
}

// Follows child indexes down from root; an empty path gives root itself. The indexes are not
// checked, so the path must come from this same tree, and the result refers into root, which must
// outlive it.
const FolderNode &at(const FolderNode &root, const QList<int> &path)
{
    const FolderNode *node = &root;
    for (int i : path)
        node = &node->children[std::size_t(i)];
    return *node;
}

TEST(ProjectFolderTree, FolderTests)
{
    struct Case
    {
        FolderPlace node;
        bool protectedStrict, protectedLoose, receives, notes, clipboard, bin;
    };
    // Level counts as well as name and id: "Recycle Bin" with id 9 is the bin at level 1 but an
    // ordinary folder at level 2.
    const Case cases[] = {
        { { 0, "Folders", 0 }, true, true, false, false, false, false },
        { { 1, "Shared", -2 }, true, false, false, false, false, false },
        { { 1, "Private (demo)", -3 }, true, false, false, false, false, false },
        { { 1, "Search", -4 }, true, true, false, false, false, false },
        { { 1, "Recycle Bin", 9 }, true, true, true, false, false, true },
        { { 2, "Recycle Bin", 9 }, false, false, true, true, false, false },
        { { 2, ":Product Clipboard", 7 }, true, true, true, false, true, false },
        { { 2, "Spring Promotion", 11 }, false, false, true, true, false, false },
        { { 3, "Harbor Bank", 12 }, false, false, true, true, false, false },
        { { 3, ":Archive", 13 }, true, true, true, true, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node.name.toStdString() + " level " + std::to_string(c.node.level));
        EXPECT_EQ(IsProtectedFolder(c.node, true), c.protectedStrict);
        EXPECT_EQ(IsProtectedFolder(c.node, false), c.protectedLoose);
        EXPECT_EQ(CanReceiveItems(c.node), c.receives);
        EXPECT_EQ(CanAddNotesAndArtFiles(c.node), c.notes);
        EXPECT_EQ(IsProductClipboard(c.node), c.clipboard);
        EXPECT_EQ(IsRecycleBin(c.node), c.bin);
    }
}

TEST(ProjectFolderTree, OrderKeysPutSystemFoldersFirstAndSearchAndBinLast)
{
    EXPECT_EQ(FolderOrderKey({ 1, "Search", -4 }), "ZZZZZA");
    EXPECT_EQ(FolderOrderKey({ 1, "Recycle Bin", 9 }), "ZZZZZB");
    EXPECT_EQ(FolderOrderKey({ 2, "Recycle Bin", 9 }), "Recycle Bin");
    // A colon sorts before letters, which puts system folders first. Case is ignored: by character
    // code "Bags" would precede "apples".
    EXPECT_LT(CompareFolderOrder({ 2, ":Product Clipboard", 7 }, { 2, "apples", 8 }), 0);
    EXPECT_LT(CompareFolderOrder({ 2, "apples", 7 }, { 2, "Bags", 8 }), 0);
    EXPECT_EQ(CompareFolderOrder({ 2, "MUGS", 7 }, { 2, "mugs", 8 }), 0);
    EXPECT_LT(CompareFolderOrder({ 1, "Shared", -2 }, { 1, "Search", -4 }), 0);
}

TEST(ProjectFolderTree, BinListedUnderPrivateHangsUnderTheRootAndIsLeftOutOfTheSaveDialog)
{
    // Each entry is parent id, name, own id. The bin arrives as ":Recycle Bin" under Private (-3),
    // yet is expected at level 1 without its colon, with Old Stuff (parent 9) still below it.
    const QList<ProjectFolderEntry> folders {
        { -3, "Spring Promotion", 11 },   { -3, ":Recycle Bin", 9 },
        { 9, "Old Stuff", 20 },           { -3, ":Product Clipboard", 7 },
        { -2, "Company Logos", 30 },      { 11, "Harbor Bank", 12 },
        { -3, "clients", 14 },
    };
    EXPECT_EQ(outline(BuildFolderTree(folders, ProjectCenterMode::Browse, "demo")),
              (QStringList { "Folders(0)", "  Private (demo)(-3)", "    :Product Clipboard(7)",
                             "    clients(14)", "    Spring Promotion(11)",
                             "      Harbor Bank(12)", "  Shared(-2)", "    Company Logos(30)",
                             "  Search(-4)", "  Recycle Bin(9)", "    Old Stuff(20)" }));
    EXPECT_EQ(outline(BuildFolderTree(folders, ProjectCenterMode::Save, "demo")),
              (QStringList { "Folders(0)", "  Private (demo)(-3)", "    :Product Clipboard(7)",
                             "    clients(14)", "    Spring Promotion(11)",
                             "      Harbor Bank(12)", "  Shared(-2)", "    Company Logos(30)" }));
}

TEST(ProjectFolderTree, LinksThatDoNotFormATreeAreLeftOut)
{
    const QList<ProjectFolderEntry> folders {
        { 41, "A", 40 },   { 40, "B", 41 },      // a cycle unreachable from the roots
        { -3, "C", 50 },   { 50, "C again", 50 }, // under itself
        { 50, "D", 51 },   { 51, "E", 50 },      // D has Twin's id, E C's: both left out
        { -3, "Twin", 51 },                       // D's id, placed first (a sibling of C)
        { 77, "Orphan", 78 }, { -3, "Zero", 0 },  { -2, "Minus", -4 },
    };
    // Zero and Minus have parents that exist, but their ids, 0 and -4, are those of the root and
    // Search. Orphan's parent 78 is not in the list.
    EXPECT_EQ(outline(BuildFolderTree(folders, ProjectCenterMode::Browse, "u")),
              (QStringList { "Folders(0)", "  Private (u)(-3)", "    C(50)", "    Twin(51)",
                             "  Shared(-2)", "  Search(-4)" }));
}

TEST(ProjectFolderTree, AChainEndsAtTheDepthLimit)
{
    QList<ProjectFolderEntry> folders;
    // Folder 1 hangs under Private and each later one under the folder before it, so an id is also
    // the depth below Private.
    for (qint32 id = 1; id <= 100000; ++id)
        folders.append({ id == 1 ? ProjectFolder::Private : id - 1, "f", id });
    const FolderNode root = BuildFolderTree(folders, ProjectCenterMode::Browse, "u");
    // Root, the private node, then folders 1 to the limit less one.
    const qint32 deepest = FolderTreeDepthLimit - 1;
    // The path holds one index per level below the root: one for Private, then limit - 1 for the
    // folders. A limit of 5 would give Private, 1, 2, 3, 4.
    const QList<int> path = SelectedFolderPath(root, { ProjectCenterMode::Browse, deepest, 0, 0 });
    EXPECT_EQ(path.size(), FolderTreeDepthLimit);
    EXPECT_EQ(at(root, path).id, deepest);
    EXPECT_TRUE(at(root, path).children.empty());
}

TEST(ProjectFolderTree, SelectionRulesLastMatchInTreeOrderWins)
{
    const QList<ProjectFolderEntry> folders {
        { -3, ":Product Clipboard", 7 }, { -3, "Alpha", 11 }, { -3, "Beta", 12 },
        { -2, "Shared One", 30 },
    };
    struct Case
    {
        const char *name;
        FolderSelection rule;
        qint32 selected;
    };
    using M = ProjectCenterMode;
    // After the mode come the folder asked for, the last saved and the last opened, 0 meaning
    // none. Tree order is 7, 11, 12, 30, so asked 11 with opened 12 selects 12, while asked 30
    // with opened 11 selects 30. The products dialog also matches the clipboard, 7, unless a later
    // match replaces it.
    const Case cases[] = {
        { "nothing asked: the root", { M::Browse, 0, 0, 0 }, 0 },
        { "the folder asked for", { M::Browse, 12, 0, 0 }, 12 },
        { "only ids above 0 are looked for", { M::Browse, -3, 0, 0 }, 0 },
        { "the save dialog's last folder", { M::Save, 0, 11, 0 }, 11 },
        { "last saved counts only when saving", { M::Browse, 0, 11, 0 }, 0 },
        { "last opened after an earlier asked one", { M::Browse, 11, 0, 12 }, 12 },
        { "asked after the last opened one", { M::Browse, 30, 0, 11 }, 30 },
        { "products dialog: the clipboard", { M::OpenProducts, 0, 0, 0 }, 7 },
        { "products dialog: last opened later", { M::OpenProducts, 0, 0, 12 }, 12 },
        { "search dialog: no clipboard", { M::OpenSearch, 0, 0, 0 }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FolderNode root = BuildFolderTree(folders, c.rule.mode, "u");
        // With no match the path is empty and at() returns the root, whose id is 0.
        EXPECT_EQ(at(root, SelectedFolderPath(root, c.rule)).id, c.selected);
    }
}

TEST(ProjectFolderTree, ItemTypeCaptions)
{
    // The index is the type number; 0 and 8, just outside the named types, must give an empty
    // caption.
    const QStringList captions { "",           "Product", "Search",  "Presentation",
                                 "Catalog Page", "Note",  "Artwork", "Pres Product", "" };
    for (int type = 0; type < captions.size(); ++type)
        EXPECT_EQ(ItemTypeName(type), captions[type]) << type;
}

} // namespace
