// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/fakedesktopshell.h"

// Stands in for the installed DesktopShell while it lives, keeping the one it displaced. Calls
// append their arguments to public lists and return a public result field, which is not used up
// and holds until the test changes it.
FakeDesktopShell::FakeDesktopShell()
    : m_previous(DesktopShell::setInstance(this))
{
}

FakeDesktopShell::~FakeDesktopShell()
{
    // Fakes that overlap must end in reverse order, or an outer one's pointer is put back too
    // early.
    DesktopShell::setInstance(m_previous);
}

bool FakeDesktopShell::openUrl(const QUrl &url)
{
    urls.append(url);
    return urlResult;
}

DesktopShell::FileResult FakeDesktopShell::openFile(const QString &path, FileAction action)
{
    files.append({path, action});
    return fileResult;
}

DesktopShell::Handler FakeDesktopShell::openHandler(const QString &path)
{
    handlerQueries.append(path);
    return handler;
}

DesktopShell::MailResult FakeDesktopShell::composeMail(const QString &recipient,
                                                       const QString &subject,
                                                       const QString &body,
                                                       const QStringList &attachments)
{
    mails.append({recipient, subject, body, attachments});
    return mailResult;
}
