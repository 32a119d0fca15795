// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presentationnames.h"

#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/net/sessioncalls.h"
#include "client/net/tcm.h"
#include "client/presentations/document/presentationdocument.h"
#include "common/serviceinfo.h"
#include "common/win1252codec.h"

#include <QDir>

namespace {

// Blanks and control characters off both ends, as the publisher's edits are trimmed.
QString trimmedText(const QByteArray &bytes)
{
    // Bytes are compared as unsigned because a Windows-1252 letter such as 0xE9 would be negative
    // in a signed char and would be trimmed as if it were a control character. For a text of
    // blanks only, begin runs up to end, the second loop has nothing to do and the result is
    // empty.
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && static_cast<unsigned char>(bytes.at(begin)) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes.at(end - 1)) <= ' ')
        --end;
    return Win1252Codec::toUnicode(bytes.mid(begin, end - begin));
}

} // namespace

QString AutoSaveFileName(const QString &loginId, const QString &appDataDir)
{
    return appDataDir + QStringLiteral("Temp/") + MakeSafeFileName(loginId)
        + QStringLiteral("_PresPubAutoSave.tpp");
}

QString AutoSaveFileName()
{
    return AutoSaveFileName(Settings.LoginID, GetAppDataDir());
}

bool IsAutoSavePath(const QString &path, const QString &autoSaveName)
{
#ifdef Q_OS_WIN
    // Windows finds the same file whatever the case of its name, so a path typed in another case
    // still has to match there.
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // Both names are brought to forward slashes without "." or ".." parts before they are
    // compared. The comparison is of text only: a relative path does not match the absolute
    // auto-save name.
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QString name = QDir::cleanPath(autoSaveName);
    // The suffix follows the whole name, extension included, so the copy ends in
    // "_PresPubAutoSave.tpp.old.tpp".
    return clean.compare(name, cs) == 0
        || clean.compare(name + QStringLiteral(".old.tpp"), cs) == 0;
}

bool IsAutoSavePath(const QString &path)
{
    return IsAutoSavePath(path, AutoSaveFileName());
}

QString PresentationTitle(const PresentationDocument &document, bool safeForFileName)
{
    QString title = trimmedText(document.ProjectName);
    // The test is made after trimming, so a project name of blanks falls through to the company. A
    // reference number without a company gives no title.
    if (title.isEmpty()) {
        title = trimmedText(document.ToCo);
        const QString ref = trimmedText(document.RefNum);
        if (!title.isEmpty() && !ref.isEmpty())
            title += QStringLiteral(" - ") + ref;
    }
    return safeForFileName ? MakeSafeFileName(title) : title;
}

QString WebPresentationLink(TCM *cm, const QString &id, bool inPagoraFrame)
{
    QString base;
    // The order of the tests matters: outside the frame, or with a null cm, no connection is
    // attempted.
    if (inPagoraFrame && cm && cm->EnsureConnected()) {
        const QByteArray site = calls::webLinkBase(*cm, WebLinkSite::Presentations).value;
        if (!site.isEmpty())
            base = Win1252Codec::toUnicode(site) + QStringLiteral("/onlpres/");
    }
    // One fallback serves every way of getting no site: not in the frame, no connection, or an
    // empty site.
    if (base.isEmpty())
        base = PublicWebPresentationAddress();
    return base + id;
}

QString WebPresentationLink(const QString &id, bool inPagoraFrame)
{
    return WebPresentationLink(CM, id, inPagoraFrame);
}
