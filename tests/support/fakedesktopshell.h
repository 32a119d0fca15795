// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/desktopshell.h"

#include <QList>
#include <QUrl>

// A DesktopShell for tests: records what would have been handed to the desktop and answers
// with the scripted results (all succeed unless told otherwise).
//
//   FakeDesktopShell shell;            // installs itself, restores the previous one at exit
//   EXPECT_TRUE(OpenUrl("www.x.com", false));
//   EXPECT_EQ(shell.urls.value(0), QUrl("http://www.x.com"));
class FakeDesktopShell : public DesktopShell
{
public:
    struct FileCall
    {
        QString path;
        FileAction action;
    };
    struct MailCall
    {
        QString recipient;
        QString subject;
        QString body;
        QStringList attachments;
    };

    FakeDesktopShell();
    ~FakeDesktopShell() override;

    bool openUrl(const QUrl &url) override;
    FileResult openFile(const QString &path, FileAction action) override;
    Handler openHandler(const QString &path) override;
    MailResult composeMail(const QString &recipient, const QString &subject, const QString &body,
                           const QStringList &attachments) override;

    QList<QUrl> urls;
    QList<FileCall> files;
    QList<MailCall> mails;
    QStringList handlerQueries; // the paths openHandler was asked about

    bool urlResult = true;
    FileResult fileResult = FileResult::Done;
    Handler handler = Handler::Present;
    MailResult mailResult = MailResult::Started;

private:
    DesktopShell *m_previous;
};
