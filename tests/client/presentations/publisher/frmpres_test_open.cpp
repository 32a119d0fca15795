// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Opening a presentation into the publisher window: the item tree named from the file as it
// was read, not from the item files written from it, under a progress window without Cancel.
#include "frmpres_testfixture.h"
#include "withpresentationsmodule.h"

#include "client/presentations/presentationnames.h"
#include "client/presentations/publisher/presmodule.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/publish/prespreviewpage.h"
#include "client/presentations/publisher/publish/prespreviewpaper.h"
#include "client/print/dmprint.h"
#include "client/widgets/delayedprogress.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/shownprogress.h"
#include "tests/support/filesizelimit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

class PublisherOpenTest : public PublisherWindowTest
{
protected:
    void TearDown() override
    {
        DelayedProgress::showAfter = m_showAfter;
        DelayedProgress::eventsEvery = m_eventsEvery;
        PublisherWindowTest::TearDown();
    }

    // A presentation in the presentation folder holding items named names; a name starting
    // with '-' is an item left out of the presentation.
    QString writeItems(const QString &fileName, const QStringList &names)
    {
        PresentationDocument document;
        ResetFormatting(document, PresFormatTab::FontsAndColors);
        QList<QByteArray> items;
        for (const QString &name : names) {
            PresentationItem item = NewPresentationItem(document, true);
            item.IncludeInPres = !name.startsWith(u'-');
            item.ItemNameFld = name.mid(item.IncludeInPres ? 0 : 1).toLatin1();
            item.ItemPicData = QByteArray(2048, 'p');
            items << WriteItemBytes(item);
        }
        const QString file = path(u"pres/"_s + fileName);
        FakePrompts quiet;
        return ::WritePresentationFile(file, false, document, items, quiet);
    }

    // "Many.tpp", of count items named "Item 0" on.
    QString writeManyItems(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << u"Item %1"_s.arg(i);
        return writeItems(u"Many.tpp"_s, names);
    }

private:
    const std::chrono::milliseconds m_showAfter = DelayedProgress::showAfter;
    const std::chrono::milliseconds m_eventsEvery = DelayedProgress::eventsEvery;
};

// The item files are written from the opened file's items; the nodes take their names and
// images from those same items, and no item file is read back to name them.
TEST_F(PublisherOpenTest, TheTreeIsNamedFromTheOpenedItemsWithoutReadingTheirFilesBack)
{
    TfrmPres &w = start();
    const QString file = writeItems(u"Drinkware.tpp"_s, { u"Mug"_s, u"-Pen"_s, QString() });
    ASSERT_FALSE(file.isEmpty());

    const int readsBefore = PresentationItemFiles::itemFileReads();
    ASSERT_EQ(w.OpenPresentation(file), 1);

    EXPECT_EQ(PresentationItemFiles::itemFileReads() - readsBefore, 0);
    ASSERT_EQ(w.itemCount(), 3);
    const struct
    {
        QString text;
        int image;
    } expected[] = { { u"Mug"_s, TfrmPres::kIncludedImage },
                     { u"Pen"_s, TfrmPres::kExcludedImage },
                     { u"(no name)"_s, TfrmPres::kIncludedImage } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.itemNode(i)->text(0), expected[i].text);
        EXPECT_EQ(TfrmPres::itemImage(w.itemNode(i)), expected[i].image);
    }
    EXPECT_EQ(w.itemFiles().itemCount(), 3);
    EXPECT_EQ(ReadItemBytes(w.itemFiles().allItemBytes().at(1), 0).item.ItemNameFld, "Pen");
}

// An open that lasts shows "Opening Presentation" with the item it is on and no Cancel (the
// open document's items are already gone), and the window goes with the open.
TEST_F(PublisherOpenTest, ALongOpenShowsHowFarItIsWithoutCancel)
{
    TfrmPres &w = start();
    w.show();
    const QString file = writeItems(u"Long.tpp"_s, { u"A"_s, u"B"_s, u"C"_s });
    ASSERT_FALSE(file.isEmpty());
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    DelayedProgress::eventsEvery = std::chrono::milliseconds(0);

    QStringList seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QProgressDialog *progress = ShownProgress())
            seen << progress->windowTitle() + u'|' + progress->labelText() + u'|'
                    + (progress->findChild<QPushButton *>() ? u"Cancel"_s : u"no Cancel"_s);
    });
    watch.start(0);
    ASSERT_EQ(w.OpenPresentation(file), 1);
    watch.stop();

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), u"Opening Presentation|Reading the presentation file|no Cancel"_s);
    EXPECT_TRUE(seen.contains(u"Opening Presentation|Opening item 1 of 3|no Cancel"_s))
        << seen.join(u'\n').toStdString();
    EXPECT_EQ(w.itemCount(), 3);
    EXPECT_EQ(ShownProgress(), nullptr);
}

// A large file is not read in one frozen stretch: the read steps the progress as it decodes
// the items, and events run between the steps, before any item is written out.
TEST_F(PublisherOpenTest, TheReadStepsTheProgressAndRunsEventsAsItDecodesTheItems)
{
    TfrmPres &w = start();
    w.show();
    const int items = 12;
    const QString file = writeManyItems(items);
    ASSERT_FALSE(file.isEmpty());
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    DelayedProgress::eventsEvery = std::chrono::milliseconds(0);

    // What each turn of the event loop finds: the progress value while the file is read, and
    // whether any item file had been written by then.
    QList<int> readValues;
    int turnsAfterWriting = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QProgressDialog *progress = ShownProgress(u"Opening Presentation"_s);
        if (!progress)
            return;
        if (progress->labelText() == u"Reading the presentation file"_s) {
            EXPECT_EQ(turnsAfterWriting, 0) << "a read step after the items were written";
            EXPECT_EQ(w.itemFiles().itemCount(), 0);
            readValues << progress->value();
        } else {
            ++turnsAfterWriting;
        }
    });
    watch.start(0);
    ASSERT_EQ(w.OpenPresentation(file), 1);
    watch.stop();

    // A step per item decoded, each further along than the one before.
    EXPECT_GE(readValues.size(), items / 2) << readValues.size();
    for (qsizetype i = 1; i < readValues.size(); ++i)
        EXPECT_GE(readValues[i], readValues[i - 1]) << i;
    EXPECT_GT(turnsAfterWriting, 0);
    EXPECT_EQ(w.itemCount(), items);
}

// A box asked from elsewhere while "Opening Presentation" is up (a server's message, a
// connection's error) closes the window from inside a step's events: it is shown with the
// window gone, the open goes on to its end with every item, and the window comes back.
TEST_F(PublisherOpenTest, ABoxFromElsewhereDuringTheOpenLetsTheOpenFinish)
{
    TfrmPres &w = start();
    w.show();
    const int items = 12;
    const QString file = writeManyItems(items);
    ASSERT_FALSE(file.isEmpty());
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    DelayedProgress::eventsEvery = std::chrono::milliseconds(0);

    bool asked = false;
    bool windowAfterBox = false;
    QTimer elsewhere;
    QObject::connect(&elsewhere, &QTimer::timeout, [&] {
        const bool windowUp = ShownProgress(u"Opening Presentation"_s) != nullptr;
        if (asked) {
            windowAfterBox |= windowUp;
        } else if (windowUp && w.itemFiles().itemCount() == 0) {
            asked = true;
            Prompts::instance().message(Prompts::Icon::Information, u"Message from Acme"_s,
                                        u"Your samples have shipped."_s);
        }
    });
    QList<bool> windowAtBox;
    prompts.whenShown = [&](const FakePrompts::Shown &) {
        windowAtBox << (ShownProgress(u"Opening Presentation"_s) != nullptr);
    };
    elsewhere.start(0);
    ASSERT_EQ(w.OpenPresentation(file), 1);
    elsewhere.stop();
    prompts.whenShown = {};

    ASSERT_TRUE(asked);
    EXPECT_EQ(boxes(), QStringList { u"information|Message from Acme"_s });
    EXPECT_EQ(windowAtBox, QList<bool> { false });
    EXPECT_TRUE(windowAfterBox);
    ASSERT_EQ(w.itemCount(), items);
    EXPECT_EQ(w.itemNode(items - 1)->text(0), u"Item 11"_s);
    EXPECT_EQ(ShownProgress(), nullptr);
}

// The program's publisher is deleted once closed (OpenPublisher). A close or a deletion due in
// the same events as a box from elsewhere, which hid "Opening Presentation" so that nothing
// modal blocks the window, waits for the open's end: the open goes on to its end with every
// item, and then the window closes, as the user asked, and goes; not from inside a modal
// window's events, though, where the window system would not close it either and whoever
// showed that window goes on with the publisher.
TEST_F(PublisherOpenTest, ACloseOrDeletionDuringTheOpenIsCarriedOutOnceItHasEnded)
{
    const int items = 12;
    const QString file = writeManyItems(items);
    ASSERT_FALSE(file.isEmpty());
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    DelayedProgress::eventsEvery = std::chrono::milliseconds(0);

    const auto windowManagerClose = [](TfrmPres &w) {
        QCloseEvent close;
        QApplication::sendEvent(w.windowHandle(), &close);
    };
    const struct
    {
        const char *what;
        std::function<void(TfrmPres &)> close;
        bool modalAfterOpen;
    } cases[] = {
        { "the window manager's close", windowManagerClose, false },
        { "close()", [](TfrmPres &w) { w.close(); }, false },
        { "deleteLater()", [](TfrmPres &w) { w.deleteLater(); }, false },
        { "a modal window up after the open", windowManagerClose, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        QPointer<TfrmPres> w = new TfrmPres(context);
        w->setAttribute(Qt::WA_DeleteOnClose);
        const auto deleteLeftOver = qScopeGuard([&w] { delete w.data(); });
        w->ActivateTimerTimer();
        w->show();

        // The box first, then, in the same events, the close as soon as nothing modal blocks
        // the window.
        bool asked = false;
        bool closeSent = false;
        QTimer elsewhere;
        QObject::connect(&elsewhere, &QTimer::timeout, [&] {
            if (!asked && ShownProgress(u"Opening Presentation"_s)
                && w->itemFiles().itemCount() == 0) {
                asked = true;
                Prompts::instance().message(Prompts::Icon::Information, u"Message from Acme"_s,
                                            u"Your samples have shipped."_s);
            }
        });
        QTimer windowSystem;
        QObject::connect(&windowSystem, &QTimer::timeout, [&] {
            if (asked && !QApplication::activeModalWidget()) {
                windowSystem.stop();
                closeSent = true;
                c.close(*w);
            }
        });
        elsewhere.start(0);
        windowSystem.start(0);
        const int opened = w->OpenPresentation(file);
        elsewhere.stop();
        windowSystem.stop();

        ASSERT_TRUE(closeSent) << "no close during the open";
        ASSERT_FALSE(w.isNull()) << "deleted under its own open";
        EXPECT_EQ(opened, 1);
        ASSERT_EQ(w->itemCount(), items);
        EXPECT_EQ(w->itemNode(items - 1)->text(0), u"Item 11"_s);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(ShownProgress(), nullptr);

        if (c.modalAfterOpen) {
            QDialog modal;
            bool keptUnderModal = false;
            QTimer::singleShot(0, &modal, [&] {
                keptUnderModal = !w.isNull() && w->isVisible();
                modal.accept();
            });
            modal.exec();
            EXPECT_TRUE(keptUnderModal);
        }
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isNull(); }, 10000));
        EXPECT_EQ(boxes(), QStringList { u"information|Message from Acme"_s });
    }
}

// The publisher as the program has it (OpenPublisher), with the exit's question bound to a
// stand-in main window.
class PublisherOpenSaveTest : public WithPresentationsModule<PublisherOpenTest, true>
{
protected:
    static QByteArray fileBytes(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // A presentation's bytes as "introduction|item, item, ...", empty when they do not read.
    QString contents(const QByteArray &bytes)
    {
        const QString copy = path(u"read.tpp"_s);
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(bytes) != bytes.size())
            return {};
        out.close();
        FakePrompts quiet;
        const std::optional<OpenedPresentation> opened
            = ::ReadPresentationFile(copy, QString(), QDate(2024, 1, 1), quiet);
        if (!opened)
            return {};
        QStringList names;
        for (const QByteArray &item : opened->itemFiles)
            names << QString::fromLatin1(ReadItemBytes(item, 0).item.ItemNameFld);
        return QString::fromLatin1(opened->document.Intro) + u'|' + names.join(u", "_s);
    }

    // Opens file in w (OpenPresentation's result) while, once its items are being written, a
    // box from elsewhere hides "Opening Presentation" and then, in the same events, as soon as
    // nothing modal is up, act runs; acted tells whether it did.
    int openWithABoxThen(TfrmPres &w, const QString &file, const std::function<void()> &act,
                         bool &acted)
    {
        DelayedProgress::showAfter = std::chrono::milliseconds(0);
        DelayedProgress::eventsEvery = std::chrono::milliseconds(0);
        bool asked = false;
        acted = false;
        QTimer elsewhere;
        QObject::connect(&elsewhere, &QTimer::timeout, [&] {
            QProgressDialog *progress = ShownProgress(u"Opening Presentation"_s);
            if (!asked && progress && progress->labelText().startsWith(u"Opening item"_s)) {
                asked = true;
                Prompts::instance().message(Prompts::Icon::Information, u"Message from Acme"_s,
                                            u"Your samples have shipped."_s);
            }
            if (asked && !acted && !QApplication::activeModalWidget()) {
                acted = true;
                act();
            }
        });
        elsewhere.start(0);
        return w.OpenPresentation(file);
    }

    // The names of the items as the tree shows them and as their files hold them.
    static QStringList nodeNames(const TfrmPres &w)
    {
        QStringList names;
        for (int i = 0; i < w.itemCount(); ++i)
            names << w.itemNode(i)->text(0);
        return names;
    }
    static QStringList fileNames(const TfrmPres &w)
    {
        QStringList names;
        for (const QByteArray &item : w.itemFiles().allItemBytes())
            names << QString::fromLatin1(ReadItemBytes(item, 0).item.ItemNameFld);
        return names;
    }
    static QStringList manyNames(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << u"Item %1"_s.arg(i);
        return names;
    }
};

// A box from elsewhere hides "Opening Presentation" while the items of B (12) replace those of
// A (A0-A2, edited and not saved, its save declined for the open): nothing modal is up, and a
// save, or a question about saving, due then would find A's values with B's first items. Each
// waits for the open's end and then acts on the document the window holds: A's file is left
// byte for byte, and what is written holds B as edited after the open. The exit is held
// before anything is asked and run again, not lost.
TEST_F(PublisherOpenSaveTest, ASaveOrItsQuestionDuringTheOpenWaitsForItsEnd)
{
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    DelayedProgress::eventsEvery = std::chrono::milliseconds(0);
    const QString copyFile = path(u"pres/Copy.tpp"_s);
    const QString bAsEdited = u"B edited|"_s + manyNames(12).join(u", "_s);

    enum class Outcome {
        SavedToB,
        SavedAsCopy,
        SavedAsCopyThenClosed,
        Uploaded,
        AutoSaved,
        ExitedSavingB,
        ClosedSavingB,
        DocumentClosedSavingB
    };
    const struct
    {
        const char *what;
        std::function<void(TfrmPres &)> act;
        Outcome outcome;
    } cases[] = {
        { "Save", [](TfrmPres &w) { w.SaveClick(); }, Outcome::SavedToB },
        { "Save As", [](TfrmPres &w) { w.SaveAsClick(); }, Outcome::SavedAsCopy },
        // Carried out in the order asked: File > Close after Save As finds B saved and asks
        // nothing; the other way round it would ask, and Yes would write B.
        { "Save As, then File > Close",
          [](TfrmPres &w) {
              w.SaveAsClick();
              w.MenuCloseClick();
          },
          Outcome::SavedAsCopyThenClosed },
        { "Save As to the Project Center", [](TfrmPres &w) { w.FileSaveAsPCExecute(); },
          Outcome::Uploaded },
        { "the auto-save", [](TfrmPres &w) { w.AutoSaveTimerTimer(); }, Outcome::AutoSaved },
        { "the exit's question", [this](TfrmPres &) { binder.closeQueries.at(0)(); },
          Outcome::ExitedSavingB },
        { "the window's close", [](TfrmPres &w) { w.close(); }, Outcome::ClosedSavingB },
        { "File > Close", [](TfrmPres &w) { w.MenuCloseClick(); }, Outcome::DocumentClosedSavingB },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeProjectCenterSave server(prompts);
        binder.exitResumes = 0;
        QFile::remove(copyFile);
        const QString a = writeItems(u"A.tpp"_s, { u"A0"_s, u"A1"_s, u"A2"_s });
        const QString b = writeManyItems(12);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());

        // An earlier row's auto-save would be offered at the start-up.
        QFile::remove(AutoSaveFileName());
        binder.run(MainCommand::Presentation);
        QPointer<TfrmPres> w = PublisherWindow();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->OpenPresentation(a), 1);
        w->document().Intro = "A edited";
        w->SetSaved(false);
        const QByteArray aBytes = fileBytes(a);
        const QByteArray bBytes = fileBytes(b);

        prompts.shown.clear();
        prompts.replies.clear();
        prompts.fileNames.clear();
        // No to saving A before the open; Yes to saving what is open after it.
        prompts.replies << Prompts::Reply::No << Prompts::Reply::Yes;
        prompts.fileNames << copyFile;

        bool requested = false;
        const int opened = openWithABoxThen(
            *w, b, [&] { c.act(*w); }, requested);

        ASSERT_TRUE(requested) << "no request during the open";
        ASSERT_TRUE(w) << "deleted under its own open";
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(fileBytes(a), aBytes) << "A's file written during the open";
        EXPECT_EQ(fileBytes(b), bBytes) << "B's file written during the open";
        EXPECT_FALSE(QFile::exists(copyFile)) << "saved as during the open";
        EXPECT_TRUE(server.uploadedFiles.isEmpty()) << "uploaded during the open";
        EXPECT_FALSE(QFile::exists(w->autoSaveFile())) << "auto-saved during the open";
        ASSERT_EQ(w->itemCount(), 12);
        EXPECT_EQ(w->docFileName(), b);

        // The user edits B at once, before the request is carried out.
        w->document().Intro = "B edited";
        w->SetSaved(false);
        switch (c.outcome) {
        case Outcome::SavedToB:
            EXPECT_TRUE(QTest::qWaitFor([&] { return contents(fileBytes(b)) == bAsEdited; }, 10000))
                << contents(fileBytes(b)).toStdString();
            EXPECT_TRUE(w->docSaved());
            break;
        case Outcome::SavedAsCopy:
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return contents(fileBytes(copyFile)) == bAsEdited; }, 10000))
                << contents(fileBytes(copyFile)).toStdString();
            EXPECT_EQ(w->docFileName(), copyFile);
            EXPECT_EQ(fileBytes(b), bBytes);
            break;
        case Outcome::SavedAsCopyThenClosed:
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w->documentOpen(); }, 10000));
            EXPECT_EQ(contents(fileBytes(copyFile)), bAsEdited);
            EXPECT_EQ(fileBytes(b), bBytes);
            break;
        case Outcome::Uploaded:
            EXPECT_TRUE(QTest::qWaitFor([&] { return !server.uploadedFiles.isEmpty(); }, 10000));
            ASSERT_EQ(server.uploadedFiles.size(), 1);
            EXPECT_EQ(contents(server.uploadedFiles[0]), bAsEdited);
            EXPECT_EQ(w->docProjectCenterId(), 77);
            EXPECT_EQ(fileBytes(b), bBytes);
            break;
        case Outcome::AutoSaved:
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return contents(fileBytes(w->autoSaveFile())) == bAsEdited; }, 10000))
                << contents(fileBytes(w->autoSaveFile())).toStdString();
            EXPECT_FALSE(w->docSaved());
            break;
        case Outcome::ExitedSavingB:
        case Outcome::ClosedSavingB:
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 10000)) << "not closed";
            EXPECT_EQ(contents(fileBytes(b)), bAsEdited);
            EXPECT_EQ(binder.exitResumes, c.outcome == Outcome::ExitedSavingB ? 1 : 0);
            break;
        case Outcome::DocumentClosedSavingB:
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w->documentOpen(); }, 10000));
            EXPECT_EQ(contents(fileBytes(b)), bAsEdited);
            break;
        }
        EXPECT_EQ(fileBytes(a), aBytes);
        // The box, the question before the open, and after it the save's question where it
        // has one: never one about A during the open.
        QStringList expected { u"question|Presentation Not Saved"_s,
                               u"information|Message from Acme"_s };
        if (c.outcome == Outcome::ExitedSavingB || c.outcome == Outcome::ClosedSavingB
            || c.outcome == Outcome::DocumentClosedSavingB)
            expected << u"question|Presentation Not Saved"_s;
        if (c.outcome == Outcome::SavedAsCopy || c.outcome == Outcome::SavedAsCopyThenClosed)
            expected << u"save|Save Project"_s;
        EXPECT_EQ(boxes(), expected);
        delete w.data();
    }
}

// The same box while B's items (12) replace A's (A0-A2), then, in the same events, a command on
// the items: one that adds items or reads them all found B's first items under A's nodes (an
// item added took an id among B's, and the program ended). Each waits for the open's end and
// then acts on B, the added item in it once; each on the chosen item, which the open replaces,
// is refused with a word. A's and B's files are left byte for byte.
TEST_F(PublisherOpenSaveTest, AnItemCommandDuringTheOpenWaitsForItsEndOrIsRefused)
{
    enum class After { Added, Refused, Previewed, Posted };
    const struct
    {
        const char *what;
        std::function<void(TfrmPres &)> act;
        After after;
        // The added item as its node shows it and as its file holds it.
        QString node = {};
        QString file = {};
    } cases[] = {
        { "Add New Blank Item", [](TfrmPres &w) { w.AddItemClick(); }, After::Added, u"New Item"_s,
          QString() },
        { "Add to Presentation from a product window",
          [](TfrmPres &) { neighbourServices().addToPresentation("501\t"); }, After::Added,
          u"Product 501"_s, u"Product 501"_s },
        { "Add to Presentation from the Project Center",
          [](TfrmPres &) { neighbourServices().addProjectItemsToPresentation("9001\t502\t1\t"); },
          After::Added, u"Product 502"_s, u"Product 502"_s },
        { "Paste", [](TfrmPres &w) { w.PasteBtnClick(); }, After::Refused },
        { "Copy item", [](TfrmPres &w) { w.CopyItemClick(); }, After::Refused },
        { "Delete item, A1 chosen in the tree",
          [this](TfrmPres &w) {
              prompts.questionAnswers << true;
              w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::ItemsNode)->child(1));
              w.DeleteItemClick();
          },
          After::Refused },
        { "Move item down", [](TfrmPres &w) { w.MoveItemDnBtnClick(); }, After::Refused },
        { "Drag the first item onto the third", [](TfrmPres &w) { w.NavDragDrop(0, 2); },
          After::Refused },
        { "Preview", [](TfrmPres &w) { w.BuildPreview(); }, After::Previewed },
        { "Publish", [](TfrmPres &w) { w.CreateBtnClick(false); }, After::Posted },
    };
    TdmPrint print;
    dmPrint = &print;
    const auto noPrint = qScopeGuard([] { dmPrint = nullptr; });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString a = writeItems(u"A.tpp"_s, { u"A0"_s, u"A1"_s, u"A2"_s });
        const QString b = writeManyItems(12);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        QFile::remove(AutoSaveFileName());
        binder.run(MainCommand::Presentation);
        QPointer<TfrmPres> w = PublisherWindow();
        ASSERT_TRUE(w);
        const auto deleteWindow = qScopeGuard([&w] { delete w.data(); });
        w->importProduct = [](qint32 id, bool, bool, PresentationItem &item) {
            item.ItemNameFld = "Product " + QByteArray::number(id);
            return ProductImportResult { ProductImportStatus::Imported };
        };
        w->previewPaperSize
            = [](bool landscape) { return PreviewPaperSize(landscape, QPrinterInfo()); };
        QList<QStringList> rendered;
        w->previewRender = [&](report::ReportCanvas &canvas, TdmPrint &, PresRenderInput &input) {
            QStringList names;
            for (int i = 0; i < input.itemCount; ++i)
                names << QString::fromLatin1(input.item(i).ItemNameFld);
            rendered << names;
            canvas.PrintXY(1, 1, u"page"_s);
            return PresRenderResult { input.options, {} };
        };
        QList<QByteArray> posted;
        w->publishCalls.ensureConnected = [] { return true; };
        w->publishCalls.postPagora = [&posted](const QByteArray &file) {
            posted << file;
            ServerCall<calls::PublishReply> reply;
            reply.status = CallStatus::Answered;
            reply.value.ok = true;
            return reply;
        };
        // No spelling before publishing, whatever dictionary the machine has.
        w->setSpeller({});
        w->show();
        ASSERT_EQ(w->OpenPresentation(a), 1);
        const QByteArray aBytes = fileBytes(a);
        const QByteArray bBytes = fileBytes(b);
        prompts.shown.clear();
        prompts.questionAnswers.clear();

        bool acted = false;
        const int opened = openWithABoxThen(
            *w, b, [&] { c.act(*w); }, acted);
        ASSERT_TRUE(acted) << "no command during the open";
        ASSERT_TRUE(w) << "deleted under its own open";
        EXPECT_EQ(opened, 1);
        // B publishes to the Pagora area.
        w->document().DestGroup = 4;

        QStringList nodes = manyNames(12);
        QStringList files = nodes;
        QStringList told { u"information|Message from Acme"_s };
        switch (c.after) {
        case After::Added:
            nodes << c.node;
            files << c.file;
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->itemCount() > 12; }, 10000));
            break;
        case After::Refused:
            told << u"information|Opening Presentation"_s;
            break;
        case After::Previewed:
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->previewLoaded(); }, 10000));
            EXPECT_EQ(w->pages()->currentWidget(), static_cast<QWidget *>(w->previewPage()));
            EXPECT_EQ(rendered, QList<QStringList> { manyNames(12) });
            break;
        case After::Posted:
            EXPECT_TRUE(QTest::qWaitFor([&] { return !posted.isEmpty(); }, 10000));
            ASSERT_EQ(posted.size(), 1);
            EXPECT_EQ(contents(posted[0]), u"|"_s + manyNames(12).join(u", "_s));
            told << u"information|Publication Successful!"_s;
            break;
        }
        // Choosing another node writes the shown item back to its file.
        w->nav()->setCurrentItem(w->nav()->topLevelItem(TfrmPres::NotesNode));
        EXPECT_EQ(nodeNames(*w), nodes);
        EXPECT_EQ(fileNames(*w), files);
        EXPECT_EQ(boxes(), told);
        EXPECT_TRUE(fileBytes(a) == aBytes) << "A's file written";
        EXPECT_TRUE(fileBytes(b) == bBytes) << "B's file written";
    }
}

// B opened without all that its file holds: cut short by 1,000 bytes (its last item could not
// be read, and a box names it), or with items whose files could not be written (as on a full
// disk: "Could not save item"). A save held in the same events as a box from elsewhere asks
// first, once the open is over and has told what went wrong, and so does any later save over
// B; No is preselected. No leaves B's file byte for byte; Yes writes what the document holds,
// and the next save asks no more.
#ifdef Q_OS_UNIX
TEST_F(PublisherOpenSaveTest, ASaveOverAFileThatDidNotOpenWholeAsksFirst)
{
    const QString a = writeItems(u"A.tpp"_s, { u"A0"_s });
    ASSERT_FALSE(a.isEmpty());
    const QString cut = writeItems(u"Cut.tpp"_s, manyNames(12));
    ASSERT_FALSE(cut.isEmpty());
    {
        QFile file(cut);
        ASSERT_TRUE(file.resize(file.size() - 1000));
    }
    // Nine small items, then three too large for the files the open may write.
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << (i < 9 ? u"Small %1"_s : u"Large %1"_s).arg(i);
    const QString partWay = [&] {
        PresentationDocument document;
        ResetFormatting(document, PresFormatTab::FontsAndColors);
        QList<QByteArray> items;
        for (int i = 0; i < 12; ++i) {
            PresentationItem item = NewPresentationItem(document, true);
            item.ItemNameFld = names[i].toLatin1();
            if (i >= 9)
                item.ItemPicData = QByteArray(16384, 'p');
            items << WriteItemBytes(item);
        }
        FakePrompts quiet;
        return ::WritePresentationFile(path(u"pres/PartWay.tpp"_s), false, document, items, quiet);
    }();
    ASSERT_FALSE(partWay.isEmpty());

    const struct
    {
        const char *what;
        QString file;
        rlim_t sizeLimit; // of the files written during the open; 0 for none
        QStringList boxesOfTheOpen;
        QStringList opened;
        QString missing;
    } cases[] = {
        { "cut short by 1,000 bytes",
          cut,
          0,
          { u"warning|Presentation file damaged"_s, u"information|Message from Acme"_s },
          manyNames(11),
          u"item 12 of 12 (\"Item 11\")"_s },
        { "items that could not be written",
          partWay,
          8192,
          { u"information|Message from Acme"_s, u"warning|Could not save item"_s },
          names.mid(0, 9),
          u"items 10 to 12 of 12 (\"Large 9\", \"Large 10\", \"Large 11\")"_s },
    };
    for (const auto &c : cases) {
        for (const bool yes : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", Yes" : ", No"));
            QFile::remove(AutoSaveFileName());
            binder.run(MainCommand::Presentation);
            QPointer<TfrmPres> w = PublisherWindow();
            ASSERT_TRUE(w);
            const auto deleteWindow = qScopeGuard([&w] { delete w.data(); });
            ASSERT_EQ(w->OpenPresentation(a), 1);
            const QByteArray before = fileBytes(c.file);
            prompts.shown.clear();
            prompts.questionAnswers.clear();
            prompts.questionDefaults.clear();
            prompts.questionAnswers << yes;

            bool acted = false;
            {
                std::optional<FileSizeLimit> limit;
                if (c.sizeLimit)
                    limit.emplace(c.sizeLimit);
                EXPECT_EQ(openWithABoxThen(
                              *w, c.file, [&] { w->SaveClick(); }, acted),
                          1);
            }
            ASSERT_TRUE(acted) << "no save during the open";
            ASSERT_TRUE(w);
            EXPECT_EQ(nodeNames(*w), c.opened);
            EXPECT_EQ(w->docFileName(), c.file);
            EXPECT_TRUE(fileBytes(c.file) == before) << "written during the open";

            const QString question = u"question|Save without the missing items?"_s;
            EXPECT_TRUE(QTest::qWaitFor([&] { return boxes().contains(question); }, 10000));
            EXPECT_EQ(boxes(), c.boxesOfTheOpen + QStringList { question });
            EXPECT_TRUE(prompts.shown.last().text.contains(c.missing))
                << prompts.shown.last().text.toStdString();
            EXPECT_EQ(prompts.questionDefaults, QList<Prompts::Answer> { Prompts::Answer::No });
            if (yes) {
                EXPECT_EQ(contents(fileBytes(c.file)), u"|"_s + c.opened.join(u", "_s));
                EXPECT_TRUE(w->docSaved());
            } else {
                EXPECT_TRUE(fileBytes(c.file) == before) << "written after No";
            }

            // The next save over the file: asked again after No, not after Yes.
            prompts.shown.clear();
            w->document().Intro = "Edited";
            w->SetSaved(false);
            w->SaveClick();
            EXPECT_EQ(boxes(), yes ? QStringList() : QStringList { question });
            if (yes) {
                EXPECT_EQ(contents(fileBytes(c.file)), u"Edited|"_s + c.opened.join(u", "_s));
            } else {
                EXPECT_TRUE(fileBytes(c.file) == before) << "written after No";
                EXPECT_FALSE(w->docSaved());
            }
            // The file as it was for the next row.
            QFile file(c.file);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(before), before.size());
        }
    }
}
#endif

#ifdef Q_OS_UNIX
// What an open has to say comes once "Opening Presentation" is closed, whether the file itself
// does not read or an item of it cannot be written.
TEST_F(PublisherOpenTest, WhatAnOpenTellsComesOnceItsWindowIsClosed)
{
    TfrmPres &w = start();
    w.show();
    const QString bad = path(u"pres/bad.tpp"_s);
    {
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4096, 'x'));
    }
    const QString items = writeItems(u"Items.tpp"_s, { u"A"_s, u"B"_s });
    ASSERT_FALSE(items.isEmpty());
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    DelayedProgress::eventsEvery = std::chrono::milliseconds(0);

    const struct
    {
        const char *what;
        QString file;
        rlim_t sizeLimit; // of the item files written; 0 for none
        QString box;
    } cases[] = {
        { "not a presentation", bad, 0, u"warning|Invalid File Format"_s },
        { "an item that cannot be written", items, 1024, u"warning|Could not save item"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        bool windowSeen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            windowSeen |= ShownProgress(u"Opening Presentation"_s) != nullptr;
        });
        watch.start(0);
        QList<bool> windowAtBox;
        prompts.whenShown = [&](const FakePrompts::Shown &) {
            windowAtBox << (ShownProgress(u"Opening Presentation"_s) != nullptr);
        };
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace(c.sizeLimit);
            w.ReadPresentationFile(c.file);
        }
        prompts.whenShown = {};
        watch.stop();
        EXPECT_TRUE(windowSeen);
        EXPECT_EQ(boxes(), QStringList { c.box });
        EXPECT_EQ(windowAtBox, QList<bool> { false });
    }
}
#endif

} // namespace
