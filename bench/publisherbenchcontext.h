// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/publisher/document/publishercontext.h"
#include "tests/support/fakeprompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// What a publisher window needs in a benchmark: the per-user, program and session folders and
// the presentation and template folders inside a temporary folder, scripted prompts, every
// password accepted and no connection.
//
//   PublisherBenchContext setup;
//   TfrmPres window(setup.context);
struct PublisherBenchContext
{
    PublisherBenchContext()
    {
        for (const char *sub : { "data", "exe", "session", "pres", "templates" })
            QDir().mkpath(root.filePath(QString::fromLatin1(sub)));
        SetDataLocationOverride(root.filePath(QStringLiteral("data")));
        SetExeDirOverride(root.filePath(QStringLiteral("exe")));
        Settings.LoginID = QStringLiteral("bench");
        SessionTempDir = root.filePath(QStringLiteral("session"));
        Prompts::setInstance(&prompts);

        context.prompts = &prompts;
        context.user = &Settings;
        context.featureCheck = [](int, bool) { return true; };
        context.preferences.PresFilePath = root.filePath(QStringLiteral("pres/"));
        context.preferences.TemplatePath = root.filePath(QStringLiteral("templates/"));
        context.sessionTempDir = SessionTempDir;
    }

    // Writes the standard template (standardTemplate) and, in the presentation folder,
    // fileName holding document and items; the presentation's path, empty when a write failed.
    QString writePresentation(const QString &fileName, const PresentationDocument &document,
                              const QList<QByteArray> &items,
                              const PresentationDocument &standardTemplate = {})
    {
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        const QString path = root.filePath(QStringLiteral("pres/") + fileName);
        const bool written
            = write(context.preferences.TemplatePath + QStringLiteral("standard.tpt"),
                    WritePresentationBytes(standardTemplate, true, {}))
            && write(path, WritePresentationBytes(document, false, items));
        return written ? path : QString();
    }

    QTemporaryDir root;
    FakePrompts prompts;
    PublisherContext context;
};
