// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/desktopshell.h"

class QFileInfo;

// The desktop shell of a free desktop: links and files through QDesktopServices (xdg-open),
// printing through the CUPS command `lp`, mail through xdg-email; each program is started
// with an argument list, never through a shell.
//
// QDesktopServices only says whether the opener started, not whether a program is associated
// with the file's type; openHandler asks xdg-mime for the type and its default program.
// xdg-email is started without waiting: with some mail programs it lasts as long as the mail
// program itself.
class SystemDesktopShell : public DesktopShell
{
public:
    bool openUrl(const QUrl &url) override;
    FileResult openFile(const QString &path, FileAction action) override;
    Handler openHandler(const QString &path) override;
    MailResult composeMail(const QString &recipient, const QString &subject, const QString &body,
                           const QStringList &attachments) override;

protected:
    // Whether this user may read the file (a test overrides it: root reads any file).
    virtual bool isReadable(const QFileInfo &file) const;
};
