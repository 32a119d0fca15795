// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The item picture's round trip through the design studio, the studio played by the
// hand-back driver, a separate process that writes its result as the studio does.
#include "tests/client/presentations/publisher/frmpres_testfixture.h"
#include "tests/client/presentations/publisher/withpresentationsmodule.h"

#include "client/presentations/publisher/presmodule.h"
#include "client/session/neighbourservices.h"
#include "tests/client/support/fakecommandbinder.h"

#include "client/presentations/publisher/document/prespicturefile.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/items/presstudiowait.h"
#include "client/presentations/publisher/presnavtree.h"
#include "common/studiohandover.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeoutMs = 20000;

class PublisherStudioTest : public PublisherWindowTest
{
protected:
    void TearDown() override
    {
        if (driver.state() != QProcess::NotRunning) {
            driver.kill();
            driver.waitForFinished(kTimeoutMs);
        }
        PublisherWindowTest::TearDown();
    }

    static QString handOverFolder() { return GetAppDataDir() + u"Temp/"_s; }
    // The hand-over files in the folder, by name.
    static QStringList handOverFiles()
    {
        return QDir(handOverFolder()).entryList({ u"kmd_*"_s }, QDir::Files | QDir::System);
    }

    // The window showing an item with a 40 x 20 picture, saved; the studio is started by
    // launch and gets the arguments it is given in `arguments`.
    TfrmPres &startWithPicture(std::function<bool(const QStringList &)> launch)
    {
        return givePicture(start(), std::move(launch));
    }
    TfrmPres &givePicture(TfrmPres &w, std::function<bool(const QStringList &)> launch)
    {
        w.AddItemClick();
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString file = path(u"start.png"_s);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PictureToPngBytes(picture));
        out.close();
        EXPECT_TRUE(w.itemPage()->SetItemPictureFromFile(file));
        w.SetSaved(true);
        prompts.shown.clear();
        before = w.shownItem().ItemPicData;
        w.studioLauncher = [this, launch](const QStringList &given) {
            arguments = given;
            inputAtStart = QImageReader(given.value(0)).size();
            return launch(given);
        };
        return w;
    }
    // The driver as the studio: result path, then what it does.
    std::function<bool(const QStringList &)> studio(const QStringList &mode)
    {
        return [this, mode](const QStringList &given) {
            driver.start(QStringLiteral(HANDBACK_DRIVER_PATH),
                         QStringList { given.value(1) } + mode);
            return driver.waitForStarted(kTimeoutMs);
        };
    }
    // The driver ended as a studio whose hand-back went well.
    bool driverExited()
    {
        if (driver.state() != QProcess::NotRunning && !driver.waitForFinished(kTimeoutMs))
            return false;
        return driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0;
    }
    bool waitEnds(TfrmPres &w)
    {
        return QTest::qWaitFor([&] { return !w.studioWaiting(); }, kTimeoutMs);
    }
    void expectWaitShown(TfrmPres &w)
    {
        EXPECT_TRUE(w.studioWaiting());
        EXPECT_FALSE(w.isEnabled());
        ASSERT_TRUE(w.studioWaitWindow());
        EXPECT_TRUE(w.studioWaitWindow()->isVisible());
        EXPECT_TRUE(w.studioWaitWindow()->isEnabled());
        // Nothing modal: the rest of the client stays usable.
        EXPECT_FALSE(w.studioWaitWindow()->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    void expectWaitGone(TfrmPres &w)
    {
        EXPECT_FALSE(w.studioWaiting());
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(w.studioWaitWindow(), nullptr);
    }
    HandOverFiles files() const
    {
        return { arguments.value(0), arguments.value(1),
                 QString(arguments.value(1)).replace(u"kmd_out_"_s, u"kmd_out_done_"_s) };
    }

    QProcess driver;
    QStringList arguments;
    QSize inputAtStart;
    QByteArray before;
};

TEST_F(PublisherStudioTest, ADeliveredPictureReplacesTheItemsAndEveryHandOverFileGoes)
{
    TfrmPres &w = startWithPicture(studio({ u"deliver"_s, u"30"_s, u"25"_s }));
    w.MocklanePicClick();
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(inputAtStart, QSize(40, 20));
    EXPECT_TRUE(arguments[0].startsWith(handOverFolder() + u"kmd_in_"_s));
    EXPECT_TRUE(arguments[1].startsWith(handOverFolder() + u"kmd_out_"_s));
    expectWaitShown(w);

    ASSERT_TRUE(waitEnds(w));
    expectWaitGone(w);
    EXPECT_EQ(QImage::fromData(w.shownItem().ItemPicData).size(), QSize(30, 25));
    EXPECT_EQ(w.itemPage()->picture().size(), QSize(30, 25));
    EXPECT_FALSE(w.docSaved());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(driverExited());
    EXPECT_EQ(handOverFiles(), QStringList());
}

// The studio's user kept the picture: an empty result once the driver's window is gone.
TEST_F(PublisherStudioTest, ADeclineLeavesTheItemAsItWas)
{
    TfrmPres &w = startWithPicture(studio({ u"decline"_s, u"300"_s }));
    w.MocklanePicClick();
    expectWaitShown(w);
    ASSERT_TRUE(waitEnds(w));
    expectWaitGone(w);
    EXPECT_TRUE(driverExited());
    EXPECT_TRUE(driver.readAllStandardOutput().contains("exiting"));
    EXPECT_EQ(w.shownItem().ItemPicData, before);
    EXPECT_TRUE(w.docSaved());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(handOverFiles(), QStringList());
}

// Cancel and Escape end the wait at once; what the studio delivers afterwards stays unread.
TEST_F(PublisherStudioTest, CancelRemovesTheInputAndALaterResultStaysUnread)
{
    const std::pair<const char *, std::function<void(TfrmKMDWait *)>> ways[] = {
        { "Cancel", [](TfrmKMDWait *wait) { wait->cancelButton()->click(); } },
        { "Escape", [](TfrmKMDWait *wait) { QTest::keyClick(wait, Qt::Key_Escape); } },
    };
    for (const auto &[name, cancel] : ways) {
        SCOPED_TRACE(name);
        QDir(handOverFolder()).removeRecursively();
        TfrmPres &w = startWithPicture([](const QStringList &) { return true; });
        w.MocklanePicClick();
        ASSERT_NO_FATAL_FAILURE(expectWaitShown(w));
        cancel(w.studioWaitWindow());
        expectWaitGone(w);
        EXPECT_FALSE(QFile::exists(files().Input));

        ASSERT_TRUE(studio({ u"deliver"_s, u"30"_s, u"25"_s })(arguments));
        ASSERT_TRUE(driverExited());
        QTest::qWait(300);
        EXPECT_EQ(w.shownItem().ItemPicData, before);
        EXPECT_TRUE(w.docSaved());
        EXPECT_EQ(handOverFiles(), QStringList { QFileInfo(files().Result).fileName() });
    }
}

// A result that does not read as a picture is not taken: the item keeps its picture and the
// user is told; the hand-over files still go.
TEST_F(PublisherStudioTest, AnUnreadableResultKeepsThePicture)
{
    TfrmPres &w = startWithPicture([](const QStringList &given) {
        QFile result(given.value(1));
        return result.open(QIODevice::WriteOnly) && result.write("not a picture") > 0;
    });
    w.MocklanePicClick();
    ASSERT_TRUE(waitEnds(w));
    expectWaitGone(w);
    EXPECT_EQ(w.shownItem().ItemPicData, before);
    EXPECT_EQ(w.itemPage()->picture().size(), QSize(40, 20));
    EXPECT_TRUE(w.docSaved());
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not open picture"_s });
    EXPECT_EQ(handOverFiles(), QStringList());
}

// No studio program beside the client: the user is told, nothing waits, no file is left; an
// item without a picture starts nothing at all.
TEST_F(PublisherStudioTest, AMissingStudioLeavesNoFile)
{
    TfrmPres &w = startWithPicture({});
    w.studioLauncher = nullptr;
    w.MocklanePicClick();
    EXPECT_FALSE(w.studioWaiting());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(boxes(), QStringList { u"warning|TAVO Mocklane not found"_s });
    EXPECT_EQ(handOverFiles(), QStringList());

    prompts.shown.clear();
    bool started = false;
    w.studioLauncher = [&](const QStringList &) { return started = true; };
    w.AddItemClick();
    w.MocklanePicClick();
    EXPECT_FALSE(started);
    EXPECT_FALSE(w.studioWaiting());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(handOverFiles(), QStringList());
}

// The hand-over folder cannot be made (a file holds its name): the user is told and no
// studio starts.
TEST_F(PublisherStudioTest, AnInputThatCannotBeWrittenStartsNothing)
{
    bool started = false;
    TfrmPres &w = startWithPicture([&](const QStringList &) { return started = true; });
    ASSERT_TRUE(QDir().mkpath(GetAppDataDir()));
    QDir(handOverFolder()).removeRecursively();
    QFile blocker(handOverFolder().chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    w.MocklanePicClick();
    EXPECT_FALSE(started);
    EXPECT_FALSE(w.studioWaiting());
    EXPECT_EQ(boxes(), QStringList { u"warning|Picture could not be saved."_s });
    EXPECT_EQ(w.shownItem().ItemPicData, before);
}

// The toolbar's studio command starts the studio without a picture and waits for nothing.
TEST_F(PublisherStudioTest, TheToolbarCommandStartsTheStudioAlone)
{
    TfrmPres &w = start();
    QList<QStringList> calls;
    w.studioLauncher = [&](const QStringList &given) {
        calls << given;
        return true;
    };
    ASSERT_TRUE(w.action(u"ToolsMocklane"_s));
    w.action(u"ToolsMocklane"_s)->trigger();
    EXPECT_EQ(calls, QList<QStringList> { QStringList() });
    EXPECT_FALSE(w.studioWaiting());
    EXPECT_EQ(handOverFiles(), QStringList());
}

// Files an earlier trip left under the first number drawn: the trip takes the next one and
// leaves them alone.
TEST_F(PublisherStudioTest, LeftoverFilesWithTheDrawnNumberGetAnother)
{
    QRandomGenerator drawn(5);
    const quint32 taken = drawn.generate() % kHandOverNumbers;
    const quint32 next = drawn.generate() % kHandOverNumbers;
    ASSERT_TRUE(QDir().mkpath(handOverFolder()));
    const HandOverFiles old = HandOverFilesIn(handOverFolder(), taken);
    for (const QString &leftover : { old.Result, old.Taken }) {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier result");
    }

    TfrmPres &w = startWithPicture([](const QStringList &) { return true; });
    w.studioSeed = [] { return 5u; };
    w.MocklanePicClick();
    const HandOverFiles fresh = HandOverFilesIn(handOverFolder(), next);
    EXPECT_EQ(arguments, (QStringList { fresh.Input, fresh.Result }));
    QTest::qWait(300);
    EXPECT_TRUE(w.studioWaiting());
    EXPECT_EQ(w.shownItem().ItemPicData, before);
    w.cancelStudioWait();
    for (const QString &leftover : { old.Result, old.Taken }) {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "an earlier result");
    }
}

// The client's exit closes the publisher while it waits, or the window goes without a close:
// the wait ends first, and a result the studio delivers afterwards touches nothing.
TEST_F(PublisherStudioTest, ExitingDuringTheWaitEndsItFirst)
{
    const std::pair<const char *, bool> ways[] = { { "closed", true }, { "destroyed", false } };
    for (const auto &[name, closed] : ways) {
        SCOPED_TRACE(name);
        QDir(handOverFolder()).removeRecursively();
        TfrmPres &w = startWithPicture([](const QStringList &) { return true; });
        w.MocklanePicClick();
        ASSERT_NO_FATAL_FAILURE(expectWaitShown(w));
        const QPointer<TfrmKMDWait> wait = w.studioWaitWindow();
        if (closed) {
            EXPECT_TRUE(w.close());
            expectWaitGone(w);
            EXPECT_TRUE(prompts.shown.isEmpty());
        }
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(wait.isNull());
        EXPECT_FALSE(QFile::exists(files().Input));

        ASSERT_TRUE(studio({ u"deliver"_s, u"30"_s, u"25"_s })(arguments));
        ASSERT_TRUE(driverExited());
        QTest::qWait(300);
        EXPECT_EQ(handOverFiles(), QStringList { QFileInfo(files().Result).fileName() });
    }
}

// The program's exit while the publisher waits: the close query ends the wait before the
// publisher's closing steps, and the studio's later result touches nothing.
using PublisherStudioExitTest = WithPresentationsModule<PublisherStudioTest>;

TEST_F(PublisherStudioExitTest, TheProgramsExitEndsTheWaitFirst)
{
    binder.run(MainCommand::Presentation);
    QPointer<TfrmPres> w = PublisherWindow();
    ASSERT_TRUE(w);
    givePicture(*w, [](const QStringList &) { return true; });
    w->MocklanePicClick();
    ASSERT_NO_FATAL_FAILURE(expectWaitShown(*w));
    const QPointer<TfrmKMDWait> wait = w->studioWaitWindow();

    ASSERT_EQ(binder.closeQueries.size(), 1);
    EXPECT_TRUE(binder.closeQueries[0]());
    // Ended by the close itself, not only by the window's going later.
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->studioWaiting());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull() && wait.isNull(); }, kTimeoutMs));
    EXPECT_FALSE(QFile::exists(files().Input));

    ASSERT_TRUE(studio({ u"deliver"_s, u"30"_s, u"25"_s })(arguments));
    ASSERT_TRUE(driverExited());
    QTest::qWait(300);
    EXPECT_EQ(handOverFiles(), QStringList { QFileInfo(files().Result).fileName() });
}

// The publisher is disabled while it waits, but other windows still reach it: a presentation
// opened from them replaces the items, whose ids start at 0 again, so the studio's result
// would land in the new document's item under the old id; it goes nowhere, and the user is
// told. Products added from them show a new item; the result still goes to its own item.
TEST_F(PublisherStudioExitTest, TheResultGoesToItsOwnItemOrNowhere)
{
    // The program's publisher opens the delivered template: the document is open.
    writeDocument(deliveredTemplate(), "Delivered");
    const QString other = path(u"pres/other.tpp"_s);
    {
        PresentationDocument document;
        document.Intro = "The other presentation";
        PresentationItem item;
        item.ItemNameFld = "Other item";
        item.IncludeInPres = true;
        FakePrompts quiet;
        ASSERT_FALSE(
            ::WritePresentationFile(other, false, document, { WriteItemBytes(item) }, quiet)
                .isEmpty());
    }
    struct Case
    {
        const char *what;
        std::function<void(TfrmPres &)> meanwhile;
        // The item's name the result lands in; empty: none, and the user is told.
        QByteArray landsIn;
        QStringList told;
    };
    const Case cases[] = {
        { "another presentation opened",
          [&](TfrmPres &) { neighbourServices().openPresentation(other, 0); },
          {},
          { u"warning|Picture not imported"_s } },
        { "products added",
          [](TfrmPres &) { ASSERT_TRUE(neighbourServices().addToPresentation("11\t")); },
          "Studio item",
          {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(handOverFolder()).removeRecursively();
        binder.run(MainCommand::Presentation);
        QPointer<TfrmPres> w = PublisherWindow();
        ASSERT_TRUE(w);
        w->importProduct = [](qint32, bool, bool, PresentationItem &item) {
            item.ItemNameFld = "Added product";
            return ProductImportResult { ProductImportStatus::Imported };
        };
        givePicture(*w, [](const QStringList &) { return true; });
        w->shownItem().ItemNameFld = "Studio item";
        w->MocklanePicClick();
        ASSERT_NO_FATAL_FAILURE(expectWaitShown(*w));

        c.meanwhile(*w);
        ASSERT_TRUE(w->studioWaiting());
        ASSERT_TRUE(studio({ u"deliver"_s, u"30"_s, u"25"_s })(arguments));
        ASSERT_TRUE(waitEnds(*w));
        EXPECT_TRUE(driverExited());

        // Every item's picture, by name, once the shown one is written back.
        w->nav()->setCurrentItem(w->itemsNode());
        QHash<QByteArray, QSize> pictures;
        for (const int id : w->itemFiles().itemIds()) {
            const PresentationItem item
                = w->itemFiles().ReadItemFile(id, 0, w->document(), true).item;
            pictures.insert(item.ItemNameFld, QImage::fromData(item.ItemPicData).size());
        }
        EXPECT_EQ(pictures.size(), w->itemCount());
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            const bool delivered = it.key() == c.landsIn;
            const QSize kept = it.key() == "Studio item" ? QSize(40, 20) : QImage().size();
            EXPECT_EQ(it.value(), delivered ? QSize(30, 25) : kept) << it.key().constData();
        }
        EXPECT_EQ(pictures.contains(c.landsIn), !c.landsIn.isEmpty());
        EXPECT_EQ(boxes(), c.told);
        EXPECT_EQ(handOverFiles(), QStringList());

        w->SetSaved(true);
        w->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, kTimeoutMs));
        prompts.shown.clear();
    }
}

} // namespace
