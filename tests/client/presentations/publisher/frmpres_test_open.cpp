// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Opening a presentation into the publisher window: the item tree named from the file as it
// was read, not from the item files written from it, under a progress window without Cancel.
#include "frmpres_testfixture.h"

#include "client/widgets/delayedprogress.h"
#include "tests/client/support/shownprogress.h"
#include "tests/support/filesizelimit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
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
