// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// The ways the programs hand work to the desktop: a link to the browser or mail program, a
// file to the program that opens or prints it, a new message to the user's mail program.
// (Programs of our own are started through common/startprogram.h.) One interface, so that
// tests record the calls instead (tests/support/fakedesktopshell.h). The callers decide what
// may be opened; these only hand over what they are given.
class DesktopShell
{
public:
    enum class FileAction { Open, Print };
    enum class FileResult {
        Done,
        NotFound,     // no such file
        AccessDenied, // the file may not be read
        NoHandler,    // nothing on this system opens or prints it
        Failed
    };
    enum class Handler {
        Present, // a program opens files of this type
        Missing, // the desktop has none for the type
        Unknown // the desktop could not tell (no such file, no answer)
    };
    enum class MailResult {
        Started,     // the mail program was asked to show the message
        ToolMissing, // xdg-email is not installed
        Failed       // it could not be started
    };

    virtual ~DesktopShell();

    // True when the link was handed to the desktop.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual FileResult openFile(const QString &path, FileAction action) = 0;
    // Whether a program is associated with the type of the file at path. Opening a file
    // cannot tell: the desktop's opener starts, and fails unseen, when there is none.
    virtual Handler openHandler(const QString &path) = 0;
    // Opens a new message in the user's mail program for the user to complete and send.
    // recipient may be empty; attachments are local file paths, attached under their names.
    virtual MailResult composeMail(const QString &recipient, const QString &subject,
                                   const QString &body, const QStringList &attachments) = 0;

    // The process's shell: the one installed, else the system's own.
    static DesktopShell &instance();
    // Installs a shell (not owned), nullptr for the system's; returns the previous one.
    static DesktopShell *setInstance(DesktopShell *shell);
};
