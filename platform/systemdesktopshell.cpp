// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/systemdesktopshell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace {

// xdg-mime answers at once; one that hangs must not hold the window for long.
constexpr int kQueryTimeoutMs = 5000;

// The first line of what the program wrote, or nullopt when it failed or did not answer in
// time.
std::optional<QString> firstLineOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(kQueryTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

} // namespace

bool SystemDesktopShell::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

DesktopShell::FileResult SystemDesktopShell::openFile(const QString &path, FileAction action)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return FileResult::NotFound;
    if (!isReadable(info))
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

bool SystemDesktopShell::isReadable(const QFileInfo &file) const
{
    return file.isReadable();
}

DesktopShell::Handler SystemDesktopShell::openHandler(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return Handler::Unknown;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return Handler::Unknown;
    // An absolute path never begins with '-', so xdg-mime does not read it as an option.
    const auto type = firstLineOf(
        xdgMime, { QStringLiteral("query"), QStringLiteral("filetype"), info.absoluteFilePath() });
    if (!type || !type->contains(u'/') || type->startsWith(u'-'))
        return Handler::Unknown;
    const auto program
        = firstLineOf(xdgMime, { QStringLiteral("query"), QStringLiteral("default"), *type });
    if (!program)
        return Handler::Unknown;
    return program->isEmpty() ? Handler::Missing : Handler::Present;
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
    if (!body.isEmpty()) {
        // xdg-email ends each line with CR LF itself: a CR of ours would double it.
        QString plain = body;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        arguments << QStringLiteral("--body") << plain;
    }
    for (const QString &file : attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    if (!recipient.isEmpty())
        arguments << recipient;
    return QProcess::startDetached(xdgEmail, arguments) ? MailResult::Started : MailResult::Failed;
}
