// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center's readers under libFuzzer. The first byte picks the reader, the rest is
// its input: the folder list (and, when it reads, the tree of it in every mode with the node a
// load selects), the item list, the stand-in's upload decoder, or the open dialogs' picks in
// each open mode. Any bytes must read or be refused; a crash, a hang, a leak, a sanitizer report
// or an allocation sized by a count the bytes do not hold (libFuzzer's malloc limit) is a
// finding, and so is a list with more entries than bytes. What reads must write and read again
// to the same value, and a tree may hold no more nodes than the records and its fixed nodes,
// nor be deeper than the builder's limit.
#include "client/projectcenter/projectfoldertree.h"
#include "common/protocol/projectcentercodec.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

enum Reader : std::uint8_t { FolderList, ItemList, Upload, Picks, ReaderCount };

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A list read from bytes holds at most one entry per byte: nothing is sized by a count alone.
void checkBounded(qsizetype entries, QByteArrayView bytes)
{
    if (entries > bytes.size())
        fail("a list longer than its bytes");
}

template<typename T, typename Encode, typename Decode>
void checkRoundTrip(const T &value, Encode encode, Decode decode, const char *what)
{
    const auto again = decode(encode(value));
    if (!again || !(*again == value))
        fail(what);
}

// The tree's shape, walked without recursion: at most the records placed once each beside the
// root and its fixed nodes, no deeper than the limit; and the selected path leads to a node.
void checkTree(const QList<ProjectFolderEntry> &folders, ProjectCenterMode mode)
{
    const FolderNode root = BuildFolderTree(folders, mode, QStringLiteral("demo"));
    struct Visit
    {
        const FolderNode *node;
        int level;
    };
    std::vector<Visit> stack { { &root, 0 } };
    QSet<qint32> ids;
    qsizetype nodes = 0;
    while (!stack.empty()) {
        const Visit v = stack.back();
        stack.pop_back();
        ++nodes;
        if (v.level > FolderTreeDepthLimit)
            fail("a tree deeper than its limit");
        if (v.node->id > 0) {
            if (ids.contains(v.node->id))
                fail("a folder placed twice");
            ids.insert(v.node->id);
        }
        for (const FolderNode &child : v.node->children)
            stack.push_back({ &child, v.level + 1 });
    }
    // The root, "Shared", the private node and "Search".
    if (nodes > folders.size() + 4)
        fail("a tree with more nodes than records");

    FolderSelection rule { mode, folders.isEmpty() ? 0 : folders.first().id, 0,
                           folders.isEmpty() ? 0 : folders.last().id };
    if (mode == ProjectCenterMode::Save)
        rule.lastSavedFolder = rule.lastOpenedFolder;
    const FolderNode *node = &root;
    for (const int index : SelectedFolderPath(root, rule)) {
        if (index < 0 || std::size_t(index) >= node->children.size())
            fail("a selected path that leaves the tree");
        node = &node->children[std::size_t(index)];
    }
}

void readFolderList(QByteArrayView bytes)
{
    const std::optional<QList<ProjectFolderEntry>> folders = DecodeProjectFolderList(bytes);
    if (!folders)
        return;
    checkBounded(folders->size(), bytes);
    checkRoundTrip(*folders, EncodeProjectFolderList, DecodeProjectFolderList,
                   "a folder list reads differently once written");
    for (const ProjectCenterMode mode :
         { ProjectCenterMode::Browse, ProjectCenterMode::Save, ProjectCenterMode::OpenProducts,
           ProjectCenterMode::OpenPresentation, ProjectCenterMode::OpenSearch })
        checkTree(*folders, mode);
}

void readPicks(QByteArrayView bytes)
{
    for (const ProjectCenterMode mode :
         { ProjectCenterMode::OpenProducts, ProjectCenterMode::OpenPresentation,
           ProjectCenterMode::OpenSearch }) {
        const QList<ProjectPick> picks = DecodeProjectPicks(mode, bytes);
        checkBounded(picks.size(), bytes);
        if (DecodeProjectPicks(mode, EncodeProjectPicks(mode, picks)) != picks)
            fail("picks read differently once written");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % ReaderCount) {
    case FolderList:
        readFolderList(bytes);
        break;
    case ItemList:
        if (const auto list = DecodeProjectItemList(bytes)) {
            checkBounded(list->items.size(), bytes);
            checkRoundTrip(*list, EncodeProjectItemList, DecodeProjectItemList,
                           "an item list reads differently once written");
        }
        break;
    case Upload:
        if (const auto upload = DecodeProjectUpload(bytes))
            checkRoundTrip(*upload, EncodeProjectUpload, DecodeProjectUpload,
                           "an upload reads differently once written");
        break;
    case Picks:
        readPicks(bytes);
        break;
    }
    return 0;
}
