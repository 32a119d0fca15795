// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/projectcenterfiles.h"

#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/net/projectcentercalls.h"
#include "client/net/tcm.h"
#include "common/win1252codec.h"
#include "common/win1252fold.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Moves items between the Project Center on the server and local files, with every request going
// out over the shared connection CM. An upload reads its file once and then sends one request per
// item, sorting each reply into saved, maybe saved or refused. A working copy is made in steps:
// the server's extension is filtered, an empty file is created in SessionTempDir to claim a name,
// and the download then fills it. Uploads, downloads and item info may set up a connection first,
// while the open log and the folder path only use one that already stands.
bool connected()
{
    return CM && CM->EnsureConnected();
}

void showNotSaved(const QByteArray &name, const QByteArray &reason)
{
    QString text = QStringLiteral("The item %1 could not be saved to the Project Center.")
                       .arg(Win1252Codec::toUnicode(name));
    // Appended after arg has run, so a "%1" inside the server's text stays as it is.
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + Win1252Codec::toUnicode(reason);
    ShowWarningBox(QStringLiteral("Could not save item"), text);
}

// The request went out and no reply came: the server may have filed the item, and a second
// save of it as a new item would file another.
void showMaybeSaved(const QByteArray &name, const QString &folderPath)
{
    const QString where = folderPath.isEmpty()
        ? QStringLiteral("in the Project Center")
        : QStringLiteral("in the Project Center's folder %1").arg(folderPath);
    const QString item = Win1252Codec::toUnicode(name);
    ShowWarningBox(
        QStringLiteral("Item may have been saved"),
        LostReplyText(
            QStringLiteral("the item ") + item, QStringLiteral("been saved"),
            QStringLiteral("Look for \"%1\" %2 before you save it again.").arg(item, where)));
}

} // namespace

bool UploadProjectCenterItem(int folder, ProjectItemType type, int count, const QByteArray &items,
                             const QString &file, qint32 &itemKey, const QString &folderPath)
{
    if (!connected())
        return false;
    // The key is put in before the loop starts writing itemKey, so every item goes out with the
    // caller's key, not the one just returned for the item before.
    ProjectUpload upload { folder, int(type), {}, {}, {}, itemKey, {} };
    bool extensionFolded = false;
    QString extensionWord;
    if (!file.isEmpty()) {
        if (!ReadFileContents(file, upload.file)) {
            ShowWarningBox(QStringLiteral("Could not save item"),
                           QStringLiteral("The file %1 could not be read.").arg(file));
            return false;
        }
        // Under the rule of text from outside: folded, and said when that changed it.
        const QString extension = QFileInfo(file).suffix();
        const QString stored = FoldToWin1252(extension, &extensionFolded);
        upload.extension = Win1252Codec::fromUnicode(stored);
        if (extensionFolded) {
            extensionWord = QStringLiteral("The file's extension \u201c%1\u201d was stored as "
                                           "\u201c%2\u201d: the Project Center keeps only "
                                           "Western European (Windows-1252) characters.")
                                .arg(extension, stored);
        }
    }
    // With count 2 and the fields A, a, B, b, the second pass (i = 1) takes fields 2 and 3: name
    // B, text b. Missing fields come out empty through value().
    const QList<QByteArray> fields = items.split('\t');
    bool allSaved = true;
    bool anySent = false;
    for (int i = 0; i < count; ++i) {
        upload.name = fields.value(2 * i);
        upload.text = fields.value(2 * i + 1);
        const ServerCall<ProjectReply> reply = calls::saveProjectItem(*CM, upload);
        if (reply.answered()) {
            // A later success overwrites the 0 an earlier failure left, so only the return value
            // tells whether all items were saved.
            itemKey = reply.value.text.toInt();
            anySent = true;
        } else if (reply.unanswered()) {
            // Counts as sent, because the server may already hold the item with the folded
            // extension.
            anySent = true;
            showMaybeSaved(upload.name, folderPath);
            itemKey = 0;
            allSaved = false;
        } else {
            showNotSaved(upload.name, reply.value.text);
            itemKey = 0;
            allSaved = false;
        }
    }
    // Told once after the loop, and not at all when no item reached the server.
    if (extensionFolded && anySent)
        ShowInfoBox(QStringLiteral("Extension changed"), extensionWord);
    return allSaved;
}

bool DownloadProjectCenterFile(qint32 itemKey, const QString &path)
{
    if (!connected())
        return false;
    const QFileInfo info(path);
    return calls::downloadProjectItem(*CM, itemKey, info.absolutePath(), info.fileName())
        .answered();
}

QString DownloadProjectCenterWorkingCopy(qint32 itemKey, QByteArrayView serverExtension)
{
    if (!connected())
        return {};
    QString path;
    if (!MakeProjectCenterTempName(path, ProjectCenterFileExtension(serverExtension))) {
        ShowWarningBox(QStringLiteral("Could not open item"),
                       QStringLiteral("No working copy of the item could be made in the "
                                      "session folder."));
        return {};
    }
    if (DownloadProjectCenterFile(itemKey, path))
        return path;
    // The name was claimed by creating the file, so a failed download would otherwise leave it
    // behind.
    QFile::remove(path);
    return {};
}

std::optional<ProjectItemInfo> GetProjectCenterItemInfo(qint32 itemKey)
{
    if (!connected())
        return std::nullopt;
    const ServerCall<ProjectItemInfo> info = calls::projectItemInfo(*CM, itemKey);
    if (!info.answered())
        return std::nullopt;
    return info.value;
}

bool LogProjectCenterOpen(qint32 itemKey)
{
    return CM && CM->IsConnected(true) && calls::logProjectItemOpen(*CM, itemKey).answered();
}

QByteArray ProjectCenterItemPath(qint32 itemKey)
{
    if (!CM || !CM->IsConnected(true))
        return {};
    return calls::projectItemPath(*CM, itemKey).value;
}

QString ProjectCenterFileExtension(QByteArrayView serverExtension)
{
    if (serverExtension.isEmpty() || serverExtension.size() > 10)
        return {};
    for (const char c : serverExtension) {
        // One other character, such as a dot, a slash or an accented letter, rejects the whole
        // extension instead of being dropped from it.
        const bool letterOrDigit
            = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
            return {};
    }
    return QString::fromLatin1(serverExtension);
}

bool MakeProjectCenterTempName(QString &path, const QString &extension)
{
    if (SessionTempDir.isEmpty())
        return false;
    // QTemporaryFile swaps the six X for a unique part and keeps what follows, so the extension
    // stays at the end.
    QString pattern = SessionTempDir + QStringLiteral("/PC_TXXXXXX");
    if (!extension.isEmpty())
        pattern += u'.' + extension;
    QTemporaryFile file(pattern);
    // Otherwise the file would be deleted when this object goes out of scope; from here on,
    // removing it is up to the caller.
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    path = file.fileName();
    return true;
}

QString MakeProjectCenterFileName(qint32 itemKey, const QString &extension)
{
    // Key 42 with "pdf" gives "PC_42.pdf", the same name on every call, unlike the unique working
    // copies.
    return SessionTempDir + QStringLiteral("/PC_") + QString::number(itemKey) + u'.' + extension;
}
