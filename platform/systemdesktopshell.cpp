// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/systemdesktopshell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool SystemDesktopShell::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

DesktopShell::FileResult SystemDesktopShell::openFile(const QString &path, FileAction action)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return FileResult::NotFound;
    if (!info.isReadable())
        return FileResult::AccessDenied;
    // An absolute path never begins with '-', so no program reads it as an option.
    const QString file = info.absoluteFilePath();

    if (action == FileAction::Print) {
        if (!info.isFile())
            return FileResult::Failed;
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        if (lp.isEmpty())
            return FileResult::NoHandler;
        QProcess process;
        process.setProgram(lp);
        process.setArguments({file});
        process.setStandardOutputFile(QProcess::nullDevice()); // the job number
        return process.startDetached() ? FileResult::Done : FileResult::Failed;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file)) ? FileResult::Done
                                                                 : FileResult::NoHandler;
}

DesktopShell::MailResult SystemDesktopShell::composeMail(const QString &recipient,
                                                         const QString &subject,
                                                         const QString &body,
                                                         const QStringList &attachments)
{
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (xdgEmail.isEmpty())
        return MailResult::ToolMissing;

    QStringList arguments;
    if (!subject.isEmpty())
        arguments << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        arguments << QStringLiteral("--body") << body;
    for (const QString &file : attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    if (!recipient.isEmpty())
        arguments << recipient;
    return QProcess::startDetached(xdgEmail, arguments) ? MailResult::Started : MailResult::Failed;
}
