// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/projectcentercodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

#include <QtEndian>

namespace {

// Turns the requests and replies of the project center into tab-separated text and back, in Encode
// and Decode pairs that must agree on the order and number of fields. The encoders format numbers
// and flags with the helpers here and pass free text through TextFields::noTabs, since a tab in it
// would shift the fields after it. Most decoders split the text, check the number of fields, then
// read the numbers strictly and return nothing at the first mismatch. Those built on TabRecord
// check less, and DecodeProjectPicks keeps what it read before a bad piece. An upload also carries
// a file behind its text.
QByteArray number(qint64 n)
{
    return QByteArray::number(n);
}

QByteArray flag(bool on)
{
    return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

// An id or key, a tab and one more field: the shape of the rename, move and list requests.
std::optional<std::pair<qint32, QByteArray>> idAndField(QByteArrayView payload)
{
    const auto f = TextFields::split(payload, 2);
    const auto id = f ? TextFields::strictInt(f->at(0)) : std::nullopt;
    if (!id)
        return std::nullopt;
    return std::pair { *id, f->at(1) };
}

// The tokens of a tab-separated reply up to its zero byte.
QList<QByteArray> tokens(QByteArrayView reply)
{
    return WireFrame::replyText(reply).split('\t');
}

// Whether after the head exactly count records of width tokens follow, allowing one empty
// token for a tab at the end.
bool holdsExactly(const QList<QByteArray> &t, qsizetype head, qint64 count, qsizetype width)
{
    // Worked in 64 bits, so a large count cannot overflow the product. Two folders of 3 tokens
    // after a head of 1 need 7 tokens; with an empty eighth, extra is 1 and still accepted.
    const qint64 extra = qint64(t.size() - head) - count * width;
    return extra == 0 || (extra == 1 && t.last().isEmpty());
}

} // namespace

QByteArray EncodeProjectReply(const ProjectReply &reply)
{
    return TextFields::join({ flag(reply.ok), TextFields::noTabs(reply.text) });
}

// Has no failure result: the caller gets a reply whatever the text holds, and the number of fields
// is not checked.
ProjectReply DecodeProjectReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    return { record.flag(0), record.raw(1).toByteArray() };
}

QByteArray EncodeProjectId(qint32 id, bool trailingTab)
{
    return WireFrame::textPayload(QByteArray(number(id) + (trailingTab ? "\t" : "")));
}

// With trailingTab, "12" and a tab split into "12" and an empty field, so two fields are expected.
// Writer and reader must use the same trailingTab.
std::optional<qint32> DecodeProjectId(QByteArrayView payload, bool trailingTab)
{
    const auto f = TextFields::split(payload, trailingTab ? 2 : 1);
    if (!f || (trailingTab && !f->at(1).isEmpty()))
        return std::nullopt;
    return TextFields::strictInt(f->at(0));
}

QByteArray EncodeProjectUpload(const ProjectUpload &u)
{
    const QByteArray text = TextFields::join(
        { number(u.folderId), number(u.type), TextFields::noTabs(u.name),
          TextFields::noTabs(u.text), TextFields::noTabs(u.extension), number(u.itemKey) });
    // The length of the text goes first because the file may itself hold tabs and zero bytes; it
    // alone tells where the text ends and the file begins.
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(text.size()), out.data());
    return out + text + u.file;
}

std::optional<ProjectUpload> DecodeProjectUpload(QByteArrayView payload)
{
    if (payload.size() < 4)
        return std::nullopt;
    const quint32 n = qFromLittleEndian<quint32>(payload.data());
    // Tested before slicing, as n comes from the payload: of 10 bytes, 4 are the length, so n may
    // be at most 6. Zero is refused because the text holds at least its own zero byte.
    if (n == 0 || n > quint64(payload.size() - 4))
        return std::nullopt;
    const QByteArrayView text = payload.sliced(4, n);
    // The text is exactly its N bytes: one zero byte, at its end.
    if (text.indexOf('\0') != qsizetype(n) - 1)
        return std::nullopt;
    const auto f = TextFields::split(text, 6);
    if (!f)
        return std::nullopt;
    const auto folder = TextFields::strictInt(f->at(0));
    const auto type = TextFields::strictInt(f->at(1));
    const auto key = TextFields::strictInt(f->at(5));
    if (!folder || !type || !key)
        return std::nullopt;
    // Everything after the text is the file, copied as it is; nothing left over means an empty
    // file.
    return ProjectUpload {
        *folder, *type, f->at(2), f->at(3), f->at(4), *key, payload.sliced(4 + n).toByteArray()
    };
}

QByteArray EncodeProjectFolderList(const QList<ProjectFolderEntry> &folders)
{
    QList<QByteArray> fields { number(folders.size()) };
    // Each folder is parent, name, id. The name is cut to ProjectFolderNameLimit bytes here and
    // again when read, so the limit holds whichever side wrote it.
    for (const ProjectFolderEntry &f : folders)
        fields << number(f.parent) << TextFields::noTabs(f.name).left(ProjectFolderNameLimit)
               << number(f.id);
    return TextFields::join(fields);
}

std::optional<QList<ProjectFolderEntry>> DecodeProjectFolderList(QByteArrayView reply)
{
    const QList<QByteArray> t = tokens(reply);
    const auto count = TextFields::strictInt(t.first());
    if (!count || *count < 0 || !holdsExactly(t, 1, *count, 3))
        return std::nullopt;
    QList<ProjectFolderEntry> folders;
    folders.reserve(*count);
    // Stops before an empty last token: with 8 tokens, at takes the values 1 and 4, and 7 + 3 is
    // past the end.
    for (qsizetype at = 1; at + 3 <= t.size(); at += 3) {
        const auto parent = TextFields::strictInt(t.at(at));
        const auto id = TextFields::strictInt(t.at(at + 2));
        if (!parent || !id)
            return std::nullopt;
        folders.append({ *parent, t.at(at + 1).left(ProjectFolderNameLimit), *id });
    }
    return folders;
}

QByteArray EncodeProjectNewFolderRequest(qint32 parent)
{
    return TextFields::join({ ProjectNewFolderName, number(parent) });
}

std::optional<qint32> DecodeProjectNewFolderRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 2);
    if (!fields || fields->at(0) != ProjectNewFolderName)
        return std::nullopt;
    return TextFields::strictInt(fields->at(1));
}

QByteArray EncodeProjectRename(const ProjectRename &rename)
{
    return TextFields::join({ number(rename.id), TextFields::noTabs(rename.name) });
}

std::optional<ProjectRename> DecodeProjectRename(QByteArrayView payload)
{
    const auto f = idAndField(payload);
    if (!f)
        return std::nullopt;
    return ProjectRename { f->first, f->second };
}

QByteArray EncodeProjectMove(const ProjectMove &move)
{
    return TextFields::join({ number(move.id), number(move.target) });
}

std::optional<ProjectMove> DecodeProjectMove(QByteArrayView payload)
{
    const auto f = idAndField(payload);
    const auto target = f ? TextFields::strictInt(f->second) : std::nullopt;
    if (!target)
        return std::nullopt;
    return ProjectMove { f->first, *target };
}

QByteArray EncodeProjectItemListRequest(const ProjectItemListRequest &request)
{
    // A tab follows the search text too: 5 and "mug" go out as "5", tab, "mug", tab, which the
    // decoder splits into three fields, the last one empty.
    return WireFrame::textPayload(
        QByteArray(number(request.folderId) + '\t' + TextFields::noTabs(request.search) + '\t'));
}

std::optional<ProjectItemListRequest> DecodeProjectItemListRequest(QByteArrayView payload)
{
    const auto f = TextFields::split(payload, 3);
    const auto id = f ? TextFields::strictInt(f->at(0)) : std::nullopt;
    if (!id || !f->at(2).isEmpty())
        return std::nullopt;
    return ProjectItemListRequest { *id, f->at(1) };
}

// Decides for both directions whether a row has a seventh field. Encoder and decoder ask it alike,
// so a kind added here changes both together.
bool ProjectListHasFolders(qint32 kind)
{
    return kind == ProjectFolder::Search || kind == ProjectFolder::RecycleBin;
}

QByteArray EncodeProjectItemList(const ProjectItemList &list)
{
    const bool withFolder = ProjectListHasFolders(list.kind);
    // The kind stands before the rows because the reader needs it to know how wide they are.
    QList<QByteArray> fields { number(list.items.size()), number(list.kind) };
    for (const ProjectItemRow &r : list.items) {
        fields << number(r.key) << TextFields::noTabs(r.name) << number(r.type)
               << TextFields::noTabs(r.updated) << TextFields::noTabs(r.extra) << flag(r.locked);
        if (withFolder)
            fields << TextFields::noTabs(r.folder);
    }
    return TextFields::join(fields);
}

std::optional<ProjectItemList> DecodeProjectItemList(QByteArrayView reply)
{
    const QList<QByteArray> t = tokens(reply);
    if (t.size() < 2)
        return std::nullopt;
    const auto count = TextFields::strictInt(t.at(0));
    const auto kind = TextFields::strictInt(t.at(1));
    if (!count || !kind || *count < 0)
        return std::nullopt;
    const qsizetype width = ProjectListHasFolders(*kind) ? 7 : 6;
    if (!holdsExactly(t, 2, *count, width))
        return std::nullopt;
    ProjectItemList list { *kind, {} };
    list.items.reserve(*count);
    const auto at = [&t](qsizetype n) { return t.at(n); };
    for (qsizetype i = 0; i < *count; ++i) {
        // With width 7, row 1 starts at token 2 + 7 = 9, so its locked flag is token 14.
        const qsizetype base = 2 + i * width;
        const auto key = TextFields::strictInt(at(base));
        const auto type = TextFields::strictInt(at(base + 2));
        const auto locked = TextFields::strictFlag(at(base + 5));
        if (!key || !type || !locked)
            return std::nullopt;
        list.items.append({ *key, at(base + 1), *type, at(base + 3), at(base + 4), *locked,
                            width == 7 ? at(base + 6) : QByteArray() });
    }
    return list;
}

QByteArray EncodeProjectPropertiesRequest(const ProjectPropertiesRequest &request)
{
    return TextFields::join({ request.folder ? "F" : "I", number(request.id) });
}

std::optional<ProjectPropertiesRequest> DecodeProjectPropertiesRequest(QByteArrayView payload)
{
    const auto f = TextFields::split(payload, 2);
    const auto id = f ? TextFields::strictInt(f->at(1)) : std::nullopt;
    // id is tested first: when the split fails it is empty too, and f is not touched.
    if (!id || (f->at(0) != "F" && f->at(0) != "I"))
        return std::nullopt;
    return ProjectPropertiesRequest { f->at(0) == "F", *id };
}

QByteArray EncodeProjectProperties(const ProjectProperties &p)
{
    // The leading "1" says that properties follow; the decoder returns nothing when that flag is
    // not set.
    return TextFields::join({ flag(true), TextFields::noTabs(p.name), TextFields::noTabs(p.created),
                              TextFields::noTabs(p.modified), TextFields::noTabs(p.opened),
                              TextFields::noTabs(p.owner) });
}

std::optional<ProjectProperties> DecodeProjectProperties(QByteArrayView reply)
{
    const TabRecord r(reply);
    if (!r.flag(0))
        return std::nullopt;
    const auto raw = [&r](int n) { return r.raw(n).toByteArray(); };
    return ProjectProperties { raw(1), raw(2), raw(3), raw(4), raw(5) };
}

QByteArray EncodeProjectItemInfo(const ProjectItemInfo &i)
{
    return TextFields::join({ number(i.key), number(i.folderId), number(i.type),
                              TextFields::noTabs(i.name), TextFields::noTabs(i.text),
                              TextFields::noTabs(i.updated), TextFields::noTabs(i.extension) });
}

std::optional<ProjectItemInfo> DecodeProjectItemInfo(QByteArrayView reply, qint32 key)
{
    const TabRecord r(reply);
    // Refuses a reply about another item. An unreadable key compares unequal as well, since an
    // empty optional equals no number.
    if (key <= 0 || TextFields::strictInt(r.raw(0)) != key)
        return std::nullopt;
    const auto raw = [&r](int n) { return r.raw(n).toByteArray(); };
    return ProjectItemInfo { key, r.integer(1), r.integer(2), raw(3), raw(4), raw(5), raw(6) };
}

QByteArray EncodeProjectLockRequest(const ProjectLockRequest &request)
{
    QByteArrayList keys;
    for (const qint32 key : request.keys)
        keys.append(number(key));
    // Keys 3 and 7 to be locked become "3,7", tab, "1": the commas keep all the keys in one field.
    return TextFields::join({ keys.join(','), flag(request.lock) });
}

std::optional<ProjectLockRequest> DecodeProjectLockRequest(QByteArrayView payload)
{
    const auto f = TextFields::split(payload, 2);
    const auto lock = f ? TextFields::strictFlag(f->at(1)) : std::nullopt;
    if (!lock || f->at(0).isEmpty())
        return std::nullopt;
    ProjectLockRequest request { {}, *lock };
    // One unreadable key refuses the whole request, so a caller never acts on a part of the keys.
    for (const QByteArray &k : f->at(0).split(',')) {
        const auto key = TextFields::strictInt(k);
        if (!key)
            return std::nullopt;
        request.keys.append(*key);
    }
    return request;
}

// What a pick carries depends on mode: key, extra and type for products, only the key for a
// presentation, only extra for a search. Any other mode writes nothing. Each piece ends with a
// tab, so picks simply follow one another, and the reader must be given the same mode to group
// them.
QByteArray EncodeProjectPicks(ProjectCenterMode mode, const QList<ProjectPick> &picks)
{
    QByteArray out;
    for (const ProjectPick &p : picks) {
        if (mode == ProjectCenterMode::OpenProducts)
            out += number(p.key) + '\t' + TextFields::noTabs(p.extra) + '\t' + number(p.type)
                + '\t';
        else if (mode == ProjectCenterMode::OpenPresentation)
            out += number(p.key) + '\t';
        else if (mode == ProjectCenterMode::OpenSearch)
            out += TextFields::noTabs(p.extra) + '\t';
    }
    return out;
}

QList<ProjectPick> DecodeProjectPicks(ProjectCenterMode mode, QByteArrayView text)
{
    QList<QByteArray> t = WireFrame::replyText(text).split('\t');
    t.removeLast(); // what follows the last tab is no piece
    QList<ProjectPick> picks;
    if (mode == ProjectCenterMode::OpenSearch) {
        // Only extra was sent for a search, so the key is 0 and the type follows from the mode.
        for (const QByteArray &extra : t)
            picks.append({ 0, extra, int(ProjectItemType::Search) });
        return picks;
    }
    const qsizetype width = mode == ProjectCenterMode::OpenProducts ? 3 : 1;
    if (mode != ProjectCenterMode::OpenProducts && mode != ProjectCenterMode::OpenPresentation)
        return picks;
    // Tokens at the end that do not fill a whole group are left out.
    for (qsizetype at = 0; at + width <= t.size(); at += width) {
        const auto key = TextFields::strictInt(t.at(at));
        // Ends the reading but keeps the picks before it, unlike the list decoders, which then
        // give nothing at all.
        if (!key)
            break;
        if (width == 1) {
            picks.append({ *key, {}, int(ProjectItemType::Presentation) });
            continue;
        }
        const auto type = TextFields::strictInt(t.at(at + 2));
        if (!type)
            break;
        picks.append({ *key, t.at(at + 1), *type });
    }
    return picks;
}
