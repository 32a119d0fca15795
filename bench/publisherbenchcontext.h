// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/presentations/publisher/document/publishercontext.h"
#include "tests/support/fakeprompts.h"

#include <QDir>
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

    QTemporaryDir root;
    FakePrompts prompts;
    PublisherContext context;
};
