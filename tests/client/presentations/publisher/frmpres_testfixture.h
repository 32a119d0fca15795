// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/presentations/presentationfileio.h"
#include "client/presentations/publisher/document/presformatreset.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/session/neighbourservices.h"
#include "common/protocol/sessioncodec.h"
#include "platform/settingsstore.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Stands in for the Project Center's save while it lives: the server takes an upload (a new
// item gets the key 77), the user cancels the picker, or the upload fails and tells the user
// itself, as the Project Center's does. The keys uploaded to, and the files as they were
// uploaded, are kept.
//
//   FakeProjectCenterSave server(prompts);
//   server.outcome = FakeProjectCenterSave::Fails;
class FakeProjectCenterSave
{
public:
    enum Outcome { Takes, Cancels, Fails };

    explicit FakeProjectCenterSave(Prompts &prompts)
        : m_saved(neighbourServices())
    {
        neighbourServices().saveProjectCenterItem = [this, &prompts](
                                                        ProjectItemType, int, const QByteArray &,
                                                        const QString &file, int, qint32 &key) {
            if (outcome == Takes) {
                uploadedTo << key;
                QFile uploaded(file);
                uploadedFiles << (uploaded.open(QIODevice::ReadOnly) ? uploaded.readAll()
                                                                     : QByteArray());
                if (key == 0)
                    key = 77;
                return true;
            }
            if (outcome == Fails)
                prompts.message(Prompts::Icon::Warning, QStringLiteral("Could not save item"),
                                QStringLiteral("Not saved."));
            key = 0;
            return false;
        };
    }
    ~FakeProjectCenterSave() { neighbourServices() = m_saved; }
    FakeProjectCenterSave(const FakeProjectCenterSave &) = delete;
    FakeProjectCenterSave &operator=(const FakeProjectCenterSave &) = delete;

    Outcome outcome = Takes;
    QList<qint32> uploadedTo;
    QList<QByteArray> uploadedFiles;

private:
    NeighbourServices m_saved;
};

// A publisher window over folders of its own: the per-user folder, the program folder, the
// session folder and the user's presentation and template folders, with scripted prompts and
// no connection. The user's standard template holds the introduction "From the user's
// template"; start() runs the window's start-up.
//
//   TfrmPres &w = start();
//   w.AddItemClick();
//   EXPECT_EQ(w.itemCount(), 1);
class PublisherWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *sub : { "data", "exe", "session", "pres", "templates" })
            ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(sub))));
        SetDataLocationOverride(path(QStringLiteral("data")));
        SetExeDirOverride(path(QStringLiteral("exe")));
        Settings = userrec();
        Settings.LoginID = QStringLiteral("tester");
        SessionTempDir = path(QStringLiteral("session"));
        SettingsStore().eraseSection(QStringLiteral("PresPublisher"));

        context.prompts = &prompts;
        context.user = &Settings;
        context.featureCheck = [](int, bool) { return true; };
        context.preferences.PresFilePath = path(QStringLiteral("pres/"));
        context.preferences.TemplatePath = path(QStringLiteral("templates/"));
        context.sessionTempDir = SessionTempDir;
        writeDocument(userTemplate(), "From the user's template");
    }

    void TearDown() override
    {
        window.reset();
        SetDataLocationOverride(std::nullopt);
        SetExeDirOverride({});
    }

    QString path(const QString &relative) const { return m_root.path() + u'/' + relative; }
    QString userTemplate() const
    {
        return context.preferences.TemplatePath + QLatin1String(kStandardTemplateFile);
    }
    QString deliveredTemplate() const
    {
        return GetAppDataDir() + QStringLiteral("Data/") + QLatin1String(kStandardTemplateFile);
    }

    // A presentation (or, by its name, template) whose introduction is intro.
    void writeDocument(const QString &file, const QByteArray &intro,
                       const QByteArray &projectName = {})
    {
        QDir().mkpath(ExtractFolder(file));
        PresentationDocument document;
        // Colours as a template has them: a file without them would print black on black.
        ResetFormatting(document, PresFormatTab::FontsAndColors);
        document.Intro = intro;
        document.ProjectName = projectName;
        FakePrompts quiet;
        ASSERT_FALSE(::WritePresentationFile(file, file.endsWith(u".tpt"), document, {}, quiet)
                         .isEmpty());
    }

    TfrmPres &make()
    {
        window = std::make_unique<TfrmPres>(context);
        return *window;
    }
    TfrmPres &start()
    {
        make().ActivateTimerTimer();
        return *window;
    }

    // What the prompts showed, "kind|caption" each.
    QStringList boxes() const
    {
        QStringList result;
        for (const FakePrompts::Shown &box : prompts.shown)
            result << box.kind + u'|' + box.caption;
        return result;
    }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    PublisherContext context;
    std::unique_ptr<TfrmPres> window;

private:
    QTemporaryDir m_root;
};
