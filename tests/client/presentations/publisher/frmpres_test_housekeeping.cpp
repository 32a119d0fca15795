// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher's housekeeping offscreen: the recent-file menu, auto-save and its recovery,
// resetting the user's default template, closing and switching to the main window.
#include "frmpres_testfixture.h"

#include "client/presentations/publisher/presmodule.h"
#include "client/services/recentpresentations.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/support/testdata.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Adds helpers for the recent-file list to the window fixture. The list lives in the settings as
// numbered slots, RecentFile1 upwards, and the menu has one action for each slot under the same
// name, so a test can set the slots, start a window and compare what the menu shows.
class PublisherHousekeepingTest : public PublisherWindowTest
{
protected:
    // The intro serves as a mark: after a file is opened, the document's Intro tells which one it
    // was.
    QString saved(const QString &name, const QByteArray &intro = "Saved")
    {
        const QString file = path(u"pres/"_s + name);
        writeDocument(file, intro);
        return file;
    }
    // Every slot is written, not just those given: value() returns an empty string past the end of
    // the list, so setting one entry clears all the others left by an earlier case.
    static void setRecent(const QStringList &list)
    {
        SettingsStore store;
        for (int n = 1; n <= kRecentPresentationCount; ++n)
            store.writeString(u"PresPublisher"_s, u"RecentFile"_s + QString::number(n),
                              list.value(n - 1));
    }
    // The result has one string for each slot, empty ones included, so expected lists must be
    // filled up to the full count: three files are compared as three paths and two empty strings.
    static QStringList recent()
    {
        const SettingsStore store;
        QStringList result;
        for (int n = 1; n <= kRecentPresentationCount; ++n)
            result << store.readString(u"PresPublisher"_s, u"RecentFile"_s + QString::number(n),
                                       {});
        return result;
    }
    // The captions of the visible recent-file items, "RecentFile<n>=caption" each.
    QStringList menu() const
    {
        // The number before the equals sign is the slot, whereas the one inside the caption counts
        // the visible items. The two differ as soon as a slot is hidden.
        QStringList result;
        for (int n = 1; n <= kRecentPresentationCount; ++n) {
            QAction *item = window->action(u"RecentFile"_s + QString::number(n));
            if (item && item->isVisible())
                result << u"RecentFile%1=%2"_s.arg(n).arg(item->text());
        }
        return result;
    }
    // A missing separator counts as not shown, so tests that expect it must find it both present
    // and visible.
    bool breakShown() const
    {
        QAction *separator = window->findChild<QAction *>(u"RecentFileBreak"_s);
        return separator && separator->isVisible();
    }
};

TEST_F(PublisherHousekeepingTest, SavingAndOpeningFilesKeepTheRecentListAndMenu)
{
    TfrmPres &w = start();
    EXPECT_EQ(menu(), QStringList());
    EXPECT_FALSE(breakShown());

    // The three files are used in the order A, B, C, by saving and by opening, and the list must
    // hold the latest first: C, B, A.
    const QString a = saved(u"A.tpp"_s), b = saved(u"B.tpp"_s), c = saved(u"C.tpp"_s);
    ASSERT_TRUE(w.WritePresentationFile(a, false, false, false));
    ASSERT_EQ(w.OpenPresentation(b), 1);
    ASSERT_TRUE(w.WritePresentationFile(c, false, false, false));
    EXPECT_EQ(recent(), (QStringList { c, b, a, {}, {} }));
    // The captions carry the file name without its folder, after a number with an ampersand, which
    // makes that digit the shortcut key.
    EXPECT_EQ(menu(),
              (QStringList { u"RecentFile1=&1 C.tpp"_s, u"RecentFile2=&2 B.tpp"_s,
                             u"RecentFile3=&3 A.tpp"_s }));
    EXPECT_TRUE(breakShown());

    // The third moves to the first.
    ASSERT_EQ(w.OpenPresentation(a), 1);
    // A file already in the list is moved and not added again: C, B, A becomes A, C, B, and the
    // two last slots stay empty.
    EXPECT_EQ(recent(), (QStringList { a, c, b, {}, {} }));

    // Neither a template, a backup copy nor the auto-save copies become recent files.
    ASSERT_TRUE(w.WritePresentationFile(path(u"templates/Other.tpt"_s), true, false, false));
    ASSERT_TRUE(w.WritePresentationFile(path(u"pres/Backup.tpp"_s), false, true, false));
    writeDocument(w.autoSaveFile() + u".old.tpp"_s, "Old copy");
    ASSERT_EQ(w.OpenPresentation(w.autoSaveFile() + u".old.tpp"_s), 1);
    ASSERT_EQ(w.OpenPresentation(path(u"templates/Other.tpt"_s)), 1);
    EXPECT_EQ(recent(), (QStringList { a, c, b, {}, {} }));
}

TEST_F(PublisherHousekeepingTest, TheMenuAtStartUpListsExistingFilesAndProjectCenterEntries)
{
    struct Case
    {
        const char *name;
        QStringList values; // "@" stands for the existing file
        QStringList menu;
    };
    // Slots keep their own number while captions count what is shown. With a deleted file in slot
    // 1, the file in slot 2 reads "&1". In the last case slot 1 is a Project Center entry shown by
    // the last part of its path, slot 2 is empty, slot 3 therefore reads "&2", and slot 4 is
    // hidden because its file does not exist.
    const QList<Case> cases {
        { "nothing recent", {}, {} },
        // An ampersand in a name is shown, not taken for a shortcut.
        { "a deleted file first: the running number counts shown items only",
          { u"/nowhere/Deleted.tpp"_s, u"@"_s },
          { u"RecentFile2=&1 Kept && Co.tpp"_s } },
        { "a Project Center entry is shown whether or not a file exists",
          { u"PC:Private (demo)\\Spring Promotion\t42"_s, {}, u"@"_s, u"/nowhere/x.tpp\t0"_s },
          { u"RecentFile1=&1 Spring Promotion"_s, u"RecentFile3=&2 Kept && Co.tpp"_s } },
    };
    const QString kept = saved(u"Kept & Co.tpp"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case is constant, so the mark is replaced by the real path in a copy.
        QStringList values = c.values;
        values.replaceInStrings(u"@"_s, kept);
        // The slots must be set before start(), as the test looks at the menu built at start-up.
        setRecent(values);
        window.reset();
        start();
        EXPECT_EQ(menu(), c.menu);
        // The separator belongs to the items: with none visible it must be hidden too.
        EXPECT_EQ(breakShown(), !c.menu.isEmpty());
    }
}

TEST_F(PublisherHousekeepingTest, ChoosingARecentEntry)
{
    struct Case
    {
        const char *name;
        bool open; // the entry is the open presentation
        bool projectCenter;
        // Replies for the save prompt alone. An empty list means that no prompt may come.
        QList<Prompts::Reply> replies;
        QStringList boxes;
        QByteArray introAfter;
        // True only where another file was really loaded. Staying with the open presentation must
        // not mark its changes as saved.
        bool savedAfter;
    };
    const QList<Case> cases {
        { "the open entry asks nothing, unsaved or not", true, false, {}, {}, "Open", false },
        { "another file: Cancel keeps the open presentation",
          false,
          false,
          { Prompts::Reply::Cancel },
          { u"question|Presentation Not Saved"_s },
          "Open",
          false },
        { "another file: No opens it",
          false,
          false,
          { Prompts::Reply::No },
          { u"question|Presentation Not Saved"_s },
          "Other",
          true },
        { "a Project Center entry: Cancel keeps the open presentation",
          false,
          true,
          { Prompts::Reply::Cancel },
          { u"question|Presentation Not Saved"_s },
          "Open",
          false },
        // No server here: the item does not load, told once, and the open presentation stays
        // as unsaved as it was.
        { "a Project Center entry: the question comes once",
          false,
          true,
          { Prompts::Reply::No },
          { u"question|Presentation Not Saved"_s, u"warning|Unable to load"_s },
          "Open",
          false },
    };
    const QString open = saved(u"Open.tpp"_s, "Open");
    const QString other = saved(u"Other.tpp"_s, "Other");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        TfrmPres &w = start();
        ASSERT_EQ(w.OpenPresentation(open), 1);
        // This comes after the open above, since opening a file puts it into the list itself. Slot
        // 1 then holds the open file, the other file, or an entry whose prefix "PC:" and number
        // after the tab name a Project Center item.
        setRecent({ c.open ? open : c.projectCenter ? u"PC:Folder\t77"_s : other });
        // Every case starts with unsaved changes, so the case without a prompt shows that choosing
        // the open file neither asks nor reloads.
        w.SetSaved(false);
        prompts.shown.clear();
        prompts.replies.append(c.replies);

        // The slot is counted from 1, like the setting's name.
        w.RecentFileClick(1);

        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(w.document().Intro, c.introAfter);
        EXPECT_EQ(w.docSaved(), c.savedAfter);
    }
}

TEST_F(PublisherHousekeepingTest, TheAutoSaveTimerWritesOnlyAnUnsavedPresentationAsACopy)
{
    TfrmPres &w = start();
    auto *timer = w.findChild<QTimer *>(u"AutoSaveTimer"_s);
    ASSERT_NE(timer, nullptr);
    // 300000 milliseconds are five minutes. The test therefore calls the timer's handler itself
    // instead of waiting for a tick.
    EXPECT_EQ(timer->interval(), 300000);
    EXPECT_TRUE(timer->isActive());

    const QString file = saved(u"Current.tpp"_s);
    ASSERT_EQ(w.OpenPresentation(file), 1);
    // The list is remembered after the open, which has already put the file first, so that any
    // difference later comes from the auto-save.
    const QStringList recentBefore = recent();
    w.AutoSaveTimerTimer();
    EXPECT_FALSE(QFileInfo::exists(w.autoSaveFile())) << "a saved presentation is not written";

    w.document().Intro = "Edited";
    w.SetSaved(false);
    w.AutoSaveTimerTimer();
    ASSERT_TRUE(QFileInfo::exists(w.autoSaveFile()));
    // The auto-save is only a copy: the document stays unsaved and keeps its own file. If either
    // changed, the next Save would go to the wrong place or not be offered.
    EXPECT_FALSE(w.docSaved());
    EXPECT_EQ(w.docFileName(), file);
    EXPECT_EQ(recent(), recentBefore);
    std::optional<OpenedPresentation> copy
        = ::ReadPresentationFile(w.autoSaveFile(), {}, QDate::currentDate(), prompts);
    // The file has to be readable as a presentation and hold the edit; that it exists is not
    // enough.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->document.Intro, "Edited");
}

// The auto-save file holds unsaved work only: a save that reaches its destination, a file or
// the Project Center, deletes it, and the timer writes it again after the next change; a save
// that does not happen keeps it.
TEST_F(PublisherHousekeepingTest, ASaveThatReachesItsDestinationDeletesTheAutoSaveFile)
{
    using Server = FakeProjectCenterSave;
    Server server(prompts);
    const QString local = path(u"pres/Local.tpp"_s);
    struct Case
    {
        const char *what;
        std::function<void(TfrmPres &)> open; // the document before the edit
        Server::Outcome server;
        std::function<void(TfrmPres &)> save;
        // Whether the save reaches its destination. It decides both the document's state and
        // whether the auto-save file may go.
        bool saved;
    };
    // The three ways in which a document can start: with a local file, with a Project Center item,
    // or untitled as start() leaves it.
    const auto titled = [&](TfrmPres &w) {
        ASSERT_EQ(w.WritePresentationFile(local, false, false, false), 1);
    };
    const auto inProjectCenter = [](TfrmPres &w) { ASSERT_TRUE(w.SaveDocumentAs('P')); };
    const auto untitled = [](TfrmPres &) {};
    const Case cases[] = {
        { "Save of a local file", titled, Server::Takes, [](TfrmPres &w) { w.SaveClick(); }, true },
        { "Save Locally As", untitled, Server::Takes,
          [&](TfrmPres &w) {
              prompts.fileNames << local;
              w.SaveAsClick();
          },
          true },
        { "Save to Project Center As", untitled, Server::Takes,
          [](TfrmPres &w) { w.FileSaveAsPCExecute(); }, true },
        { "Save of a Project Center item", inProjectCenter, Server::Takes,
          [](TfrmPres &w) { w.SaveClick(); }, true },
        { "an upload that fails", inProjectCenter, Server::Fails,
          [](TfrmPres &w) { w.SaveClick(); }, false },
        { "a Save cancelled", untitled, Server::Takes,
          [&](TfrmPres &w) {
              prompts.replies << Prompts::Reply::Cancel;
              w.SaveClick();
          },
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        // Several cases write this same file, so it is removed to let each one begin without it.
        QFile::remove(local);
        // The set-up needs a server that accepts the item; the outcome under test is set only
        // after the auto-save has been written.
        server.outcome = Server::Takes;
        TfrmPres &w = start();
        c.open(w);
        w.document().Intro = "Edited";
        w.SetSaved(false);
        w.AutoSaveTimerTimer();
        // Without this the later check for a deleted file would pass even if the timer had written
        // nothing.
        ASSERT_TRUE(QFileInfo::exists(w.autoSaveFile()));
        server.outcome = c.server;

        c.save(w);

        ASSERT_EQ(w.docSaved(), c.saved);
        // The auto-save file must exist exactly when the document is still unsaved. After a failed
        // upload or a cancelled Save it may be the only copy of the edit on disk.
        EXPECT_EQ(QFileInfo::exists(w.autoSaveFile()), !c.saved);
        if (c.saved) {
            w.document().Intro = "Edited again";
            w.SetSaved(false);
            w.AutoSaveTimerTimer();
            EXPECT_TRUE(QFileInfo::exists(w.autoSaveFile())) << "written again after a change";
        }
    }
}

TEST_F(PublisherHousekeepingTest, OpenLastAutoSavedFile)
{
    struct Case
    {
        const char *name;
        // Whether the old copy beside the auto-save file exists when the command is run.
        bool backup;
        bool unsaved;
        QList<bool> answers;
        QStringList boxes;
        QByteArray introAfter;
    };
    const QList<Case> cases {
        { "no backup: told, nothing changes",
          false,
          true,
          {},
          { u"information|No auto-saved file"_s },
          "Open" },
        { "unsaved, No",
          true,
          true,
          { false },
          { u"question|Open last auto-saved file?"_s },
          "Open" },
        { "unsaved, Yes",
          true,
          true,
          { true },
          { u"question|Open last auto-saved file?"_s },
          "Recovered" },
        { "saved: nothing to ask", true, false, {}, {}, "Recovered" },
    };
    const QString open = saved(u"Open.tpp"_s, "Open");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        TfrmPres &w = start();
        const QString backup = w.autoSaveFile() + u".old.tpp"_s;
        // Every case uses the same path, so a copy left by the case before would spoil the one
        // that needs none.
        QFile::remove(backup);
        if (c.backup)
            writeDocument(backup, "Recovered");
        ASSERT_EQ(w.OpenPresentation(open), 1);
        // Set after the open, which leaves the document saved. Only unsaved changes make the
        // command ask, because only they would be lost.
        w.SetSaved(!c.unsaved);
        prompts.shown.clear();
        prompts.questionAnswers.append(c.answers);

        w.OpenAutoSaveFileExecute();

        EXPECT_EQ(boxes(), c.boxes);
        // The default is checked only where a question was expected, since last() must not be
        // called on an empty list.
        if (!c.answers.isEmpty()) {
            EXPECT_EQ(prompts.questionDefaults.last(), Prompts::Answer::No);
        }
        EXPECT_EQ(w.document().Intro, c.introAfter);
        const bool recovered = c.introAfter == "Recovered";
        // A recovered copy is unsaved whatever the state was before, and without a recovery the
        // earlier state stays. With the cases above this comes to false each time: two stay
        // unsaved and two are recovered.
        EXPECT_EQ(w.docSaved(), !recovered && !c.unsaved);
        EXPECT_EQ(w.docFileName(), recovered ? QString() : open) << "the copy opens untitled";
    }
}

TEST_F(PublisherHousekeepingTest, AnAutoSaveFileThatDoesNotReadLeavesTheStandardTemplateSaved)
{
    const QString autoSave = make().autoSaveFile();
    // Creates the folder of the auto-save file, which must exist before the bytes can be written.
    ASSERT_TRUE(QDir().mkpath(ExtractFolder(autoSave)));
    ASSERT_TRUE(WriteFileBytes(autoSave, "not a presentation"));
    prompts.questionAnswers << true;

    window->ActivateTimerTimer();

    // Exactly two boxes: the offer, then the reader's warning. The assertion also guards the two
    // index accesses below.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0], u"question|Open last auto-save version?"_s);
    EXPECT_TRUE(boxes()[1].startsWith(u"warning|"_s)) << "the reader's message";
    EXPECT_EQ(window->document().Intro, "From the user's template");
    // A recovery that failed brought back no work, so the template must not be marked as unsaved.
    EXPECT_TRUE(window->docSaved());
}

TEST_F(PublisherHousekeepingTest, ClosingWithNoKeepsTheBackupAndNothingWritesTheAutoSaveFileAgain)
{
    TfrmPres &w = start();
    w.document().Intro = "Declined";
    w.SetSaved(false);
    // Calling the handler writes the auto-save file, so that the close below has something to
    // delete.
    w.AutoSaveTimerTimer();
    ASSERT_TRUE(QFileInfo::exists(w.autoSaveFile()));
    prompts.replies << Prompts::Reply::No;

    EXPECT_TRUE(w.close());

    EXPECT_FALSE(QFileInfo::exists(w.autoSaveFile()));
    const QString backup = w.autoSaveFile() + u".old.tpp"_s;
    ASSERT_TRUE(QFileInfo::exists(backup));
    // The document is marked as saved although the answer was No. That keeps a late tick from
    // writing the declined work back as an auto-save, which the next start would then offer.
    EXPECT_TRUE(w.docSaved());
    EXPECT_FALSE(w.findChild<QTimer *>(u"AutoSaveTimer"_s)->isActive());
    // A tick that was already due writes nothing.
    w.AutoSaveTimerTimer();
    EXPECT_FALSE(QFileInfo::exists(w.autoSaveFile()));

    // The next start offers no recovery; the declined work waits in the backup.
    window.reset();
    prompts.shown.clear();
    TfrmPres &next = start();
    EXPECT_EQ(boxes(), QStringList());
    // The new window holds only a saved template, so the command opens the backup without asking.
    next.OpenAutoSaveFileExecute();
    EXPECT_EQ(next.document().Intro, "Declined");
}

// The program's exit with the publisher's question answered No. An exit that goes on runs the
// publisher's closing steps, and the next start offers nothing. One that another window stops
// leaves the work open and unsaved; the publisher then gone without its closing steps (a
// crash before the timer's next tick), the next start offers that work.
TEST_F(PublisherHousekeepingTest, TheProgramsExitKeepsDeclinedWorkOnlyWhileThePublisherStaysOpen)
{
    struct Case
    {
        const char *what;
        // True when the closing steps are never run and the window is simply destroyed.
        bool exitStopped;
    };
    for (const Case c : { Case { "the exit goes on", false },
                          Case { "another window stops the exit, then a crash", true } }) {
        SCOPED_TRACE(c.what);
        ClientModuleList modules;
        modules.push_back(std::make_unique<PresentationsModule>());
        // Installing gives the command below a publisher to open. The list is local to the round,
        // so it is uninstalled again before the round ends.
        InstallModules(modules);
        FakeCommandBinder binder;
        BindModuleCommands(modules, binder);
        // The window is opened through the command and not by the fixture, so the template folder
        // is handed to it through the settings.
        SettingsStore().writeString(u"PresPublisher"_s, u"TemplatePath"_s,
                                    context.preferences.TemplatePath);
        binder.run(MainCommand::Presentation);
        // A guarded pointer turns null when the window is deleted, which both branches rely on to
        // tell that it is gone.
        QPointer<TfrmPres> w = PublisherWindow();
        ASSERT_TRUE(w);
        const QString autoSave = w->autoSaveFile();
        // Saved once, so no auto-save is left from before the edit.
        ASSERT_EQ(w->WritePresentationFile(path(u"pres/Exit.tpp"_s), false, false, false), 1);
        ASSERT_FALSE(QFileInfo::exists(autoSave));
        w->document().Intro = "Declined at exit";
        w->SetSaved(false);
        prompts.shown.clear();
        prompts.replies << Prompts::Reply::No;

        ASSERT_EQ(binder.asks.size(), 1);
        // True means that the publisher agrees to the exit. The declined work is already in the
        // old copy then, but the window is still open, as another window may yet stop the exit.
        EXPECT_TRUE(binder.asks[0]());
        EXPECT_EQ(boxes(), QStringList { u"question|Presentation Not Saved"_s });
        EXPECT_TRUE(QFileInfo::exists(autoSave + u".old.tpp"_s));
        if (c.exitStopped) {
            EXPECT_FALSE(w->docSaved()) << "the work stays open and unsaved";
            // Destroying the window directly skips the close event, so none of the closing steps
            // run.
            delete w.data();
        } else {
            // The window may be gone at once or only after the event loop has run, hence the test
            // for null before the tick and the wait after it.
            binder.closes[0]();
            if (w)
                w->AutoSaveTimerTimer(); // a tick before the window is gone writes nothing
            EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isNull(); }));
            EXPECT_FALSE(QFileInfo::exists(autoSave));
        }
        ASSERT_TRUE(w.isNull());

        // The next run's publisher.
        prompts.shown.clear();
        prompts.questionAnswers << true; // recover, when asked
        binder.run(MainCommand::Presentation);
        QPointer<TfrmPres> next = PublisherWindow();
        ASSERT_TRUE(next);
        if (c.exitStopped) {
            // No timer tick was run after the edit, and no auto-save file existed before the
            // question, so the work offered here was put down when the question was answered.
            EXPECT_EQ(boxes(), QStringList { u"question|Open last auto-save version?"_s });
            EXPECT_EQ(next->document().Intro, "Declined at exit");
            EXPECT_FALSE(next->docSaved());
        } else {
            EXPECT_EQ(boxes(), QStringList());
            EXPECT_EQ(next->document().Intro, "From the user's template");
        }
        // After an exit that went on no question was asked, and the unused answer must not reach
        // the next round.
        prompts.questionAnswers.clear();
        // Marked as saved so that taking the publisher down leaves no changes to ask about or
        // keep.
        next->SetSaved(true);
        UninstallModules(modules);
        // Both rounds use the same two files; leftovers of the first would change what the second
        // one's start-up offers.
        QFile::remove(autoSave);
        QFile::remove(autoSave + u".old.tpp"_s);
    }
}

TEST_F(PublisherHousekeepingTest, ResetDefaultTemplateDeletesOnlyAfterAWholeBackup)
{
    struct Case
    {
        const char *name;
        bool confirm;
        bool backupWritable;
        bool templateKept;
        QStringList boxes;
    };
    const QList<Case> cases {
        { "No", false, true, true, { u"question|Reset default template?"_s } },
        { "Yes", true, true, false, { u"question|Reset default template?"_s } },
        { "Yes, backup cannot be written",
          true,
          false,
          true,
          { u"question|Reset default template?"_s, u"warning|Default template not reset"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        // Written anew in each case, since the case answered Yes deletes it.
        writeDocument(userTemplate(), "From the user's template");
        const QByteArray bytes = ReadFileBytes(userTemplate());
        const QString backup = userTemplate() + u".bak"_s;
        // The case before may have left either a file or a folder at this path. One of the two
        // calls removes it, whichever it is.
        QFile::remove(backup);
        QDir(backup).removeRecursively();
        if (c.backupWritable)
            ASSERT_TRUE(WriteFileBytes(backup, "an older backup"));
        else
            ASSERT_TRUE(QDir().mkpath(backup + u"/blocked"_s));
        TfrmPres &w = start();
        prompts.shown.clear();
        prompts.questionAnswers << c.confirm;

        w.ResetDefTemplateClick();

        EXPECT_EQ(boxes(), c.boxes);
        // The question can cost the user their template, so No must be the preselected answer.
        EXPECT_EQ(prompts.questionDefaults.last(), Prompts::Answer::No);
        EXPECT_EQ(QFileInfo::exists(userTemplate()), c.templateKept);
        if (c.templateKept) {
            // The template must also be intact, and not merely present, when the reset was
            // declined or its backup failed.
            EXPECT_EQ(ReadFileBytes(userTemplate()), bytes);
        }
        if (c.confirm && c.backupWritable) {
            // The older backup held other bytes, so equality shows that it was replaced completely
            // and not kept or partly overwritten.
            EXPECT_EQ(ReadFileBytes(backup), bytes) << "the backup overwritten whole";
        }
    }
}

TEST_F(PublisherHousekeepingTest, SwitchToTavoZidedeRestoresAndShowsTheMainWindow)
{
    // Offers a main window as the owner of dialogs; until the pointer is set it is null, which
    // means there is none.
    class MainWindowBinder : public FakeCommandBinder
    {
    public:
        using FakeCommandBinder::FakeCommandBinder;
        QWidget *dialogOwner() override { return main; }
        QWidget *main = nullptr;
    };
    TfrmPres &w = start();
    w.ToolsTAVOOnlineExecute(); // no main window: nothing happens

    // Declared before the binder, so that it is destroyed after it and the binder never points to
    // a window that is gone.
    QWidget main;
    MainWindowBinder binder(true);
    binder.main = &main;
    // Starting minimised makes both checks matter: a minimised window counts as visible, so only
    // the second one shows that it was restored.
    main.showMinimized();
    w.show();
    w.ToolsTAVOOnlineExecute();
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.isMinimized());
}

} // namespace
