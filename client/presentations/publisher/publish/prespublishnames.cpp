// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/prespublishnames.h"

#include "client/base/folderfiles.h"
#include "client/base/texthelpers.h"

#include <QUrl>

// Derives file names and a mail subject from typed text, and tells which links may be opened. The
// functions share no state and can be called in any order.
QString PresAttachmentName(const QString &typed)
{
    QString name = typed.trimmed();
    // A bare ".pdf" is not cut, as nothing would remain. Only one extension goes: "a.pdf.doc"
    // becomes "a.pdf".
    if (name.size() > 4) {
        const QString extension = name.right(4).toLower();
        if (extension == u".pdf" || extension == u".doc" || extension == u".jpg")
            name.chop(4);
    }
    if (!IsSafeFileName(name))
        return {};
    return name.isEmpty() ? QStringLiteral("presentation") : name;
}

QString PresEmailSubject(const QString &title)
{
    if (title.isEmpty())
        return QStringLiteral("Promotional Products");
    if (title.size() <= kPresEmailSubjectMax)
        return title;
    // A blank just past the limit ends the last whole word too.
    const qsizetype blank = title.lastIndexOf(u' ', kPresEmailSubjectMax);
    // The search starts at index 199, so a first word of exactly 199 letters stays whole. A blank
    // at 0, or none (-1), leaves no word to keep, and the title is cut at the limit.
    const QString cut = blank > 0 ? title.left(blank).trimmed() : QString();
    return cut.isEmpty() ? title.left(kPresEmailSubjectMax) : cut;
}

PresWebNames PresWebFileNames(const QString &typed, bool pdf, bool separatePages)
{
    PresWebNames names;
    names.name = AlphanumericOnly(typed.trimmed());
    if (names.name.isEmpty())
        names.name = QStringLiteral("presentation");
    // PDF is tested first, so separatePages has no effect on it.
    if (pdf)
        names.mainFile = names.name + QStringLiteral(".pdf");
    else if (separatePages)
        names.mainFile = names.name + QStringLiteral("1.html");
    else
        names.mainFile = names.name + QStringLiteral(".html");
    return names;
}

bool IsPresWebLink(const QString &link)
{
    // Strict parsing rejects a malformed address instead of repairing it.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}
