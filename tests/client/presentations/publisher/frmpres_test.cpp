// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's document life offscreen: start-up and recovery, the save prompt,
// saving, the caption, the placement and closing.
#include "frmpres_testfixture.h"

#include "client/presentations/publisher/preswindowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray FileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(PublisherWindowTest, StartUpWithoutAutoSaveFileOpensTheUsersTemplateUntitled)
{
    TfrmPres &w = start();

    EXPECT_EQ(w.document().Intro, "From the user's template");
    EXPECT_TRUE(w.docFileName().isEmpty());
    EXPECT_EQ(w.docProjectCenterId(), -1);
    EXPECT_TRUE(w.docSaved());
    EXPECT_FALSE(w.action(u"FileSave"_s)->isEnabled());
    EXPECT_TRUE(w.documentOpen());
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher - NEW");
    EXPECT_EQ(boxes(), QStringList()) << "no question without an auto-save file";
}

TEST_F(PublisherWindowTest, WithoutAUserTemplateNewOpensTheDeliveredOneWithTheTipOnce)
{
    QFile::remove(userTemplate());
    writeDocument(deliveredTemplate(), "Delivered");
    TfrmPres &w = start();

    EXPECT_EQ(w.document().Intro, "Delivered");
    EXPECT_EQ(boxes(), QStringList { u"hideable|Did you know?"_s });
    w.NewClick();
    EXPECT_EQ(boxes(), QStringList { u"hideable|Did you know?"_s }) << "once a window";
}

TEST_F(PublisherWindowTest, TheAutoSaveFileIsOfferedAndKeptAsTheOldCopyWhateverTheAnswer)
{
    for (const bool recover : { true, false }) {
        SCOPED_TRACE(recover ? "Yes" : "No");
        prompts.shown.clear();
        window.reset();
        const QString autoSave = make().autoSaveFile();
        writeDocument(autoSave, "Unsaved work");
        const QByteArray autoSaveBytes = FileBytes(autoSave);
        writeDocument(autoSave + u".old.tpp"_s, "An older copy");
        prompts.questionAnswers << recover;

        window->ActivateTimerTimer();

        EXPECT_EQ(boxes(), QStringList { u"question|Open last auto-save version?"_s });
        EXPECT_EQ(window->document().Intro, recover ? "Unsaved work" : "From the user's template");
        EXPECT_EQ(window->docSaved(), !recover);
        EXPECT_TRUE(window->docFileName().isEmpty()) << "a recovered copy opens untitled";
        EXPECT_FALSE(QFileInfo::exists(autoSave));
        EXPECT_EQ(FileBytes(autoSave + u".old.tpp"_s), autoSaveBytes);
    }
}

TEST_F(PublisherWindowTest, TheSavePromptNamesTheTitleWithTwoBlanksAfterIt)
{
    struct Case
    {
        QByteArray projectName;
        QString text;
    };
    const Case cases[] = {
        { "", u"Your current presentation  has not been saved.  Do you want to save it now?"_s },
        { "  ", u"Your current presentation  has not been saved.  Do you want to save it now?"_s },
        { " Spring Mugs ",
          u"Your current presentation titled \"Spring Mugs\"  has not been saved.  Do you want "
          "to save it now?"_s },
    };
    TfrmPres &w = start();
    for (const Case &c : cases) {
        prompts.shown.clear();
        w.document().ProjectName = c.projectName;
        w.SetSaved(false);
        prompts.replies << Prompts::Reply::Cancel;

        w.NewClick();

        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].caption, "Presentation Not Saved");
        EXPECT_EQ(prompts.shown[0].text, c.text);
        EXPECT_EQ(w.document().ProjectName, c.projectName) << "Cancel keeps the document";
    }
}

TEST_F(PublisherWindowTest, ATitledDocumentWhoseWriteFailsIsKept)
{
    TfrmPres &w = start();
    const QString file = path(u"pres/Spring.tpp"_s);
    ASSERT_EQ(w.WritePresentationFile(file, false, false, false), 1);
    ASSERT_EQ(w.docFileName(), file);
    // A folder where the file was: the next write of the document cannot replace it.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    w.document().ProjectName = "Edited";
    w.SetSaved(false);
    prompts.shown.clear();
    prompts.replies << Prompts::Reply::Yes;

    w.NewClick();

    EXPECT_EQ(prompts.shown.value(0).caption, "Presentation Not Saved");
    EXPECT_TRUE(boxes().size() > 1) << "the writer tells why it failed";
    EXPECT_EQ(w.document().ProjectName, "Edited") << "New went no further";
    EXPECT_EQ(w.docFileName(), file);
    EXPECT_FALSE(w.docSaved());
}

TEST_F(PublisherWindowTest, AnsweringNoWritesTheOldCopyAndLeavesTheDocumentUnsaved)
{
    TfrmPres &w = start();
    w.document().Intro = "Not kept";
    w.SetSaved(false);
    prompts.replies << Prompts::Reply::No;

    EXPECT_EQ(w.AskToSave(), 7);

    EXPECT_TRUE(QFileInfo::exists(w.autoSaveFile() + u".old.tpp"_s));
    EXPECT_FALSE(w.docSaved());
    EXPECT_TRUE(w.docFileName().isEmpty());
}

TEST_F(PublisherWindowTest, SavingANewDocumentAsksWhereAndCancelLeavesItUnsaved)
{
    TfrmPres &w = start();
    w.SetSaved(false);
    prompts.replies << Prompts::Reply::Cancel;

    w.SaveClick();

    EXPECT_EQ(boxes(), QStringList { u"question|Save to Project Center?"_s });
    EXPECT_FALSE(w.docSaved());
    EXPECT_TRUE(w.docFileName().isEmpty());

    // No saves locally, into the chosen file.
    prompts.replies << Prompts::Reply::No;
    const QString file = path(u"elsewhere/Local.tpp"_s);
    QDir().mkpath(ExtractFolder(file));
    prompts.fileNames << file;
    w.SaveClick();
    EXPECT_EQ(w.docFileName(), file);
    EXPECT_TRUE(w.docSaved());
    EXPECT_EQ(w.docProjectCenterId(), -1);
    EXPECT_EQ(w.context().preferences.PresFilePath, ExtractFolder(file));
}

TEST_F(PublisherWindowTest, TheCaptionShowsTheFileNewOrNothing)
{
    TfrmPres &w = start();
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher - NEW");

    const QString file = path(u"pres/Harbor Bank.tpp"_s);
    writeDocument(file, "Harbor");
    EXPECT_EQ(w.OpenPresentation(file), 1);
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher - Harbor Bank.tpp");

    w.MenuCloseClick();
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher");
    EXPECT_FALSE(w.documentOpen());
    EXPECT_FALSE(w.action(u"SaveAs"_s)->isEnabled());
}

// The symbol is kept as the file keeps it (Windows-1252) and shown in the price grid as typed.
TEST_F(PublisherWindowTest, ATypedCurrencySymbolShowsInThePriceGrid)
{
    TfrmPres &w = start();
    w.AddItemClick();
    auto *currency = w.findChild<QLineEdit *>(u"CurrencySymbol"_s);
    ASSERT_NE(currency, nullptr);
    currency->selectAll();
    QTest::keyClick(currency, Qt::Key_Delete);
    QTest::sendKeyEvent(QTest::Click, currency, Qt::Key_unknown, u"£"_s, Qt::NoModifier);
    EXPECT_EQ(w.document().CurrencySymbol, "\xA3");
    auto *symbol = w.findChild<QLabel *>(u"PrcSymbol1"_s);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->text(), u"£"_s);
}

TEST_F(PublisherWindowTest, AFileThatDoesNotReadLeavesTheShownDocument)
{
    TfrmPres &w = start();
    w.document().ProjectName = "Kept";
    const QString bad = path(u"pres/bad.tpp"_s);
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a presentation");
    out.close();

    EXPECT_EQ(w.OpenPresentation(bad), 1);

    EXPECT_EQ(w.document().ProjectName, "Kept");
    EXPECT_TRUE(w.docFileName().isEmpty());
    EXPECT_EQ(boxes(), QStringList { u"warning|Invalid File Format"_s });
}

TEST_F(PublisherWindowTest, CancellingMoreTemplatesLeavesThePresentationUntitled)
{
    TfrmPres &w = start();
    const QString file = path(u"pres/Titled.tpp"_s);
    writeDocument(file, "Titled");
    w.OpenPresentation(file);
    ASSERT_EQ(w.docFileName(), file);

    w.MoreTemplates1Click();

    EXPECT_EQ(w.document().Intro, "Titled");
    EXPECT_TRUE(w.docFileName().isEmpty());
}

TEST_F(PublisherWindowTest, PlacementIsRestoredWithinTheScreenAndNeverMinimised)
{
    const QSize screen = QApplication::primaryScreen()->availableGeometry().size();
    struct Case
    {
        QRect stored;
        int state;
        bool maximised;
    };
    const Case cases[] = {
        { QRect(screen.width() + 100, 10, 1000, 760), 0, false },
        { QRect(5, 5, 1000, 760), 1, false },
        { QRect(5, 5, 1000, 760), 2, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        WriteWindowPlacement(*std::make_unique<SettingsStore>(), { c.stored, 0 });
        SettingsStore().writeInteger(u"PresPublisher"_s, u"WindowState"_s, c.state);
        window.reset();

        TfrmPres &w = start();

        EXPECT_FALSE(w.isMinimized());
        EXPECT_EQ(w.isMaximized(), c.maximised);
        if (!c.maximised) {
            EXPECT_EQ(w.geometry().topLeft(), ClampToScreen(c.stored, screen).topLeft());
        }
    }
}

TEST_F(PublisherWindowTest, ClosingAsksUnlessSavedAndANormalCloseDeletesTheAutoSaveFile)
{
    TfrmPres &w = start();
    writeDocument(w.autoSaveFile(), "Timer copy");
    w.SetSaved(false);
    prompts.replies << Prompts::Reply::Cancel;

    EXPECT_FALSE(w.close()) << "Cancel keeps the window";
    EXPECT_TRUE(QFileInfo::exists(w.autoSaveFile()));

    w.AddItemClick();
    const QString itemFile = w.itemFiles().ItemFileName(w.itemFiles().itemIds().value(0));
    prompts.replies << Prompts::Reply::No;
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(QFileInfo::exists(w.autoSaveFile()));
    EXPECT_FALSE(QFileInfo::exists(itemFile));
    EXPECT_TRUE(SettingsStore().valueExists(u"PresPublisher"_s, u"WindowState"_s));
}

} // namespace
