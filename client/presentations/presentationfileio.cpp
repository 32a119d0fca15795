// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presentationfileio.h"

#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/document/presutils.h"
#include "client/presentations/presentationitemfiles.h"
#include "client/presentations/presentationnames.h"

#include "client/base/folderfiles.h"

#include "common/win1252codec.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A long run of items not opened is named by its first names only.
constexpr int kNamesShown = 10;

// Far beyond any presentation with pictures, and still a size memory holds.
constexpr qint64 kMaxPresentationFileBytes = qint64(1) << 30;

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void warn(Prompts &prompts, QWidget *owner, const QString &caption, const QString &text)
{
    prompts.message(Prompts::Icon::Warning, caption, text, owner);
}

// Compares exactly the last four characters, so extension must be four long with its point; a
// longer or shorter one would never match.
bool endsWithFileType(const QString &path, QLatin1StringView extension)
{
    return path.right(4).compare(extension, Qt::CaseInsensitive) == 0;
}

// Tells why a file was refused; false when it was.
bool acceptHeader(const PresFileHeader &header, Prompts &prompts, QWidget *owner)
{
    // The switch has no default label, so a compiler can warn when a new check result is not
    // handled. A value outside the cases falls through to the final return and is refused.
    switch (header.check) {
    case PresFileCheck::Ok:
        return true;
    case PresFileCheck::NotAPresentation:
        warn(prompts, owner, QStringLiteral("Invalid File Format"),
             QStringLiteral("This is not a valid TAVO presentation file or template."));
        return false;
    case PresFileCheck::VersionTooOld:
        warn(prompts, owner, QStringLiteral("Invalid file version"),
             QStringLiteral("This presentation file was saved in a version that is no longer "
                            "supported (v=%1).")
                 .arg(header.version));
        return false;
    case PresFileCheck::VersionTooNew:
        warn(prompts, owner, QStringLiteral("Opening newer project file"),
             QStringLiteral("This presentation file was saved with a newer version of the "
                            "Presentation Publisher.  It cannot be opened with this version.  "
                            "Please update your software to the latest version."));
        return false;
    }
    return false;
}

// The two questions differ because the outcomes do: an imported template is normally written back
// during opening, while an imported project is only marked unsaved until the user saves it.
bool acceptImport(bool isTemplate, Prompts &prompts, QWidget *owner)
{
    if (isTemplate)
        return prompts.confirm(
            QStringLiteral("Importing older template"),
            QStringLiteral("This template was saved with an older version of the Presentation "
                           "Publisher.  It will be automatically imported into the new version "
                           "and saved now."),
            owner);
    return prompts.confirm(
        QStringLiteral("Importing older project file"),
        QStringLiteral("This presentation file was saved with an older version of the "
                       "Presentation Publisher.  It will be automatically imported into the new "
                       "version and will be saved in the new format the first time you save it."),
        owner);
}

} // namespace

// Each refusal returns before the items are decoded: a missing file, a failed read, a bad header
// or a declined import. From decoding on, a document is always returned, even if the file turns
// out to be damaged, and the losses are recorded in notOpened.
std::optional<OpenedPresentation> ReadPresentationFile(const QString &path,
                                                       const QString &autoSaveFile, QDate today,
                                                       Prompts &prompts, QWidget *owner,
                                                       const PresOpenProgress &progress)
{
    // The file's bytes are read, then decoded: each half of the way.
    const auto tell = [&progress](qint64 done, qint64 size) {
        // The total is twice the file's size, so both halves share one scale. For a file of 500
        // bytes, reading moves from 0 to 500 of 1000, and decoding starts at 500 because size is
        // added to its count.
        if (progress)
            progress(done, 2 * size);
    };
    const RegularFile::Content content = RegularFile::read(path, kMaxPresentationFileBytes, tell);
    if (content.status == RegularFile::Status::Missing) {
        warn(prompts, owner, QStringLiteral("Could not find file"),
             QStringLiteral("Could not find the file %1.").arg(nativePath(path)));
        return std::nullopt;
    }
    // A file that opened but was not read whole is refused here. Passed on, it would look like a
    // damaged file and open with items missing.
    if (content.status != RegularFile::Status::Opened || !content.whole) {
        warn(prompts, owner, QStringLiteral("Error Opening File"),
             QStringLiteral("Error opening the file %1.").arg(nativePath(path)));
        return std::nullopt;
    }

    // The name, not the magic, decides whether the file opens as a template.
    const bool isTemplate = endsWithFileType(path, QLatin1StringView(".tpt"));
    // Refused or declined before the items are decoded, not after.
    const PresFileHeader header = CheckPresentationHeader(content.data);
    if (!acceptHeader(header, prompts, owner))
        return std::nullopt;
    // Versions that are too old or too new have been refused by now, so an older version here is
    // one that can be imported.
    const bool older = header.version < kPresFileVersion;
    if (older && !acceptImport(isTemplate, prompts, owner))
        return std::nullopt;
    const qint64 size = content.data.size();
    PresFileReadResult read = ReadPresentationBytes(
        content.data, [&tell, size](qint64 done, qint64) { tell(size + done, size); });

    OpenedPresentation opened;
    opened.isTemplate = isTemplate;
    // False only for an older project. An older template counts as saved, since its import is not
    // left for the user to save.
    opened.saved = !(older && !isTemplate);
    opened.document = std::move(read.document);
    opened.itemFiles = std::move(read.itemFiles);
    // This runs before the write-back further down, so an imported template is stored with the
    // refreshed texts.
    RefreshAutomaticTexts(opened.document, today);
    // What could not be read is named; the items past the most a presentation holds are
    // refused. The file keeps them, as an older template is then not written back without them.
    PresItemsNotOpened &notOpened = opened.notOpened;
    notOpened.fileCutShort = read.cutShort;
    // With 12 items in the file and 9 read, first becomes 10 and last 12. When no item is known to
    // be missing, first stays 0, which selects the message about settings below.
    if (read.cutShort && opened.itemFiles.size() < read.itemCount) {
        notOpened.first = int(opened.itemFiles.size()) + 1;
        notOpened.last = read.itemCount;
        // The unread name belongs to the item where reading stopped, so it is filed under first.
        // The items after it have no names here.
        if (!read.unreadItemName.isEmpty())
            notOpened.names.insert(notOpened.first, Win1252Codec::toUnicode(read.unreadItemName));
    }
    // The path and the item description go into one arg call, which fills both places at once.
    // With chained calls, a "%2" inside the path would be taken for a placeholder.
    if (read.cutShort)
        warn(prompts, owner, QStringLiteral("Presentation file damaged"),
             notOpened.first > 0
                 ? QStringLiteral("The presentation file %1 is damaged or incomplete.  These "
                                  "items could not be read and are not in the presentation: %2.")
                       .arg(nativePath(path), DescribeItemsNotOpened(notOpened))
                 : QStringLiteral("The presentation file %1 is damaged or incomplete.  Its "
                                  "settings from the damaged part on, and its items, could not "
                                  "be read and are empty in the presentation.")
                       .arg(nativePath(path)));
    // The document holds the first kMaxPresentationItems items, so the missing ones start at the
    // next number. One warning covers them all.
    if (read.itemsLeftOut) {
        notOpened.first = kMaxPresentationItems + 1;
        notOpened.last = read.itemCount;
        WarnItemNotSaved(prompts, owner);
    }

    // The path ends in ".tpt" here, so the save goes to the very file that was read. The notOpened
    // test keeps an incomplete document from replacing a file that holds more. The result is
    // ignored: a failed write is told by the writer, and the template still opens.
    if (older && isTemplate && !notOpened.any())
        WritePresentationFile(path, true, opened.document, opened.itemFiles, prompts, owner);

    // Templates and auto-save copies keep both names empty, so the document opens as untitled and
    // has no file name that points back at them.
    if (!isTemplate && !IsAutoSavePath(path, autoSaveFile)) {
        opened.fileName = path;
        opened.publishName = RemoveFileExtension(QFileInfo(path).fileName());
    }
    return opened;
}

// An extension of either kind is kept even when it does not match asTemplate: "quote.tpp" saved as
// a template stays "quote.tpp". Any other ending is treated as part of the name, so "quote.v2"
// becomes "quote.v2.tpt".
QString PresentationSavePath(const QString &path, bool asTemplate)
{
    if (endsWithFileType(path, QLatin1StringView(".tpp"))
        || endsWithFileType(path, QLatin1StringView(".tpt")))
        return path;
    return path + (asTemplate ? QStringLiteral(".tpt") : QStringLiteral(".tpp"));
}

bool SamePresentationFile(const QString &path, const QString &other)
{
    // The canonical path resolves symbolic links and relative parts, but it is empty for a file
    // that does not exist. The cleaned absolute path then stands in, so a target not yet saved can
    // still be compared.
    const auto resolved = [](const QString &file) {
        const QFileInfo info(file);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
#ifdef Q_OS_WIN
    // Windows treats names that differ only in case as the same file, so the comparison does too.
    const Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
    // Two empty paths would otherwise compare as equal, and two untitled documents would seem to
    // share a file.
    return !path.isEmpty() && !other.isEmpty()
        && resolved(path).compare(resolved(other), names) == 0;
}

// The caller must take the returned path as the document's file, since it can differ from path by
// an added extension. The whole file is built in memory before the replacement starts.
QString WritePresentationFile(const QString &path, bool asTemplate,
                              const PresentationDocument &document,
                              const QList<QByteArray> &itemFiles, Prompts &prompts,
                              QWidget *owner)
{
    const QString target = PresentationSavePath(path, asTemplate);
    switch (ReplaceFileContents(target, WritePresentationBytes(document, asTemplate, itemFiles))) {
    case ReplaceFileResult::Replaced:
        return target;
    case ReplaceFileResult::CannotCreate:
        warn(prompts, owner, QStringLiteral("Error Saving File"),
             QStringLiteral("Error creating the file %1 for saving.").arg(nativePath(target)));
        return {};
    case ReplaceFileResult::NotWritten:
        warn(prompts, owner, QStringLiteral("Could not save file"),
             QStringLiteral("The presentation file could not be saved.  Please make sure that "
                            "you have plenty of free disk space and that you have proper "
                            "permissions on drive."));
        return {};
    }
    return {};
}

QString DescribeItemsNotOpened(const PresItemsNotOpened &items)
{
    // The result is always a phrase that fits inside a sentence, because both the damage warning
    // and the save question insert it into their text.
    if (items.first <= 0)
        return QStringLiteral("what could not be read of it");
    // The last missing item is also the last in the file, so last serves as the total too: 10 and
    // 12 give "items 10 to 12 of 12".
    QString text = items.first == items.last
        ? QStringLiteral("item %1 of %2").arg(items.first).arg(items.last)
        : QStringLiteral("items %1 to %2 of %3").arg(items.first).arg(items.last).arg(items.last);
    QStringList names;
    for (auto it = items.names.cbegin(); it != items.names.cend(); ++it) {
        // The map runs in ascending item number. Names outside the range and empty names are
        // passed over and do not use up one of the places shown.
        if (it.key() < items.first || it.key() > items.last || it.value().isEmpty())
            continue;
        // The dots are added only once another usable name turns up after the tenth, so exactly
        // ten names are listed without them.
        if (names.size() == kNamesShown) {
            names << QStringLiteral("...");
            break;
        }
        names << u'"' + it.value() + u'"';
    }
    // The names are joined on rather than passed through arg, so a percent sign in an item name
    // stays plain text.
    if (!names.isEmpty())
        text += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')';
    return text;
}

// Used when item files were read from the presentation but could not all be stored. It adds to
// what is already noted and leaves fileCutShort as it was.
void NoteItemsNotWritten(PresItemsNotOpened &items, const QList<QByteArray> &itemFiles,
                         int written)
{
    // written is both a count and the index of the first item left out, so the item's number,
    // counted from 1, is one higher: 4 written makes item 5 the first missing.
    items.first = written + 1;
    // Items found missing earlier can lie beyond the list: with 9 item files from a file of 12,
    // last stays 12.
    items.last = qMax(items.last, int(itemFiles.size()));
    // One name past those shown tells that there are more.
    for (int i = written; i < itemFiles.size() && i <= written + kNamesShown; ++i)
        items.names.insert(i + 1,
                           Win1252Codec::toUnicode(ReadItemBytes(itemFiles[i], 0).item.ItemNameFld));
}

bool AskToSaveWithoutItemsNotOpened(const QString &path, const PresItemsNotOpened &items,
                                    Prompts &prompts, QWidget *owner)
{
    // This only asks and writes nothing, so the caller has to hold back the save on false. Both
    // inserts go into one arg call, as paths and item names may contain percent signs.
    return prompts.question(
        QStringLiteral("Save without the missing items?"),
        QStringLiteral("This presentation was opened from %1 without %2.  Saving it there now "
                       "leaves them out of the file for good.  Do you want to save over the file "
                       "anyway?\n\nChoose No to keep the file as it is; Save Locally As saves "
                       "the presentation to another file.")
            .arg(nativePath(path), DescribeItemsNotOpened(items)),
        owner, Prompts::Answer::No);
}

// The reply is passed on whole because No still means saving, only without the items. A plain true
// or false could not tell that from Cancel.
Prompts::Reply AskToSaveTemplateItems(Prompts &prompts, QWidget *owner)
{
    return prompts.questionWithCancel(
        QStringLiteral("Save template with items in it?"),
        QStringLiteral("You are about to save a template with items in it.  The items will "
                       "appear each time you create a new presentation with this template.  Do "
                       "you want to save the items with the template?"),
        owner, Prompts::Answer::No);
}
