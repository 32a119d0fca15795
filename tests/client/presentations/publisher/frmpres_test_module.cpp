// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher as the program plugs it in: one window made on first use, the other windows'
// "Add to Presentation", and its save prompt in the program's exit.
#include "frmpres_testfixture.h"
#include "withpresentationsmodule.h"

#include "client/dialogs/clientprompts.h"
#include "client/dialogs/frminfomsghide.h"
#include "client/presentations/publisher/presmodule.h"
#include "tests/client/support/fakecommandbinder.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

using PublisherModuleTest = WithPresentationsModule<PublisherWindowTest>;

TEST_F(PublisherModuleTest, OneWindowMadeOnFirstUseAndStartedAtOnce)
{
    ASSERT_EQ(PublisherWindow(), nullptr);
    binder.run(MainCommand::Presentation);

    TfrmPres *w = PublisherWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->startedUp());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->document().Intro, "From the user's template");
    binder.run(MainCommand::Presentation);
    EXPECT_EQ(PublisherWindow(), w);
}

// Opened from the main window on a first start, the publisher shows the template tip in the
// program's own box; once the tip is answered the publisher is the active window, not the
// window it was opened from.
TEST_F(PublisherModuleTest, OpenedOverTheMainWindowItIsInFrontOnceTheTipIsAnswered)
{
    // The delivered template only, as on a first start: it brings the tip.
    ASSERT_TRUE(QFile::remove(userTemplate()));
    writeDocument(deliveredTemplate(), "Delivered");
    ClientPrompts boxes;
    Prompts::setInstance(&boxes);
    QWidget main;
    main.setWindowTitle(u"TAVO Zidede"_s);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    bool tipShown = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (auto *tip = qobject_cast<TfrmInfoMsgHide *>(box)) {
            tipShown = tip->windowTitle() == u"Did you know?"_s;
            tip->OKBtn->click();
        } else if (box) {
            ADD_FAILURE() << "unexpected box " << box->windowTitle().toStdString();
            box->close();
        }
    });
    answer.start(10);
    binder.run(MainCommand::Presentation);
    answer.stop();
    Prompts::setInstance(&prompts);

    TfrmPres *w = PublisherWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(tipShown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : u"none"_s)
               .toStdString();
}

TEST_F(PublisherModuleTest, AddToPresentationOpensThePublisherWithAnItemPerProduct)
{
    EXPECT_TRUE(AddToPresentation("1003\t2002\t3003\t"));

    TfrmPres *w = PublisherWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->itemCount(), 3);
    EXPECT_EQ(w->itemsNode()->text(0), "Items (3)");
}

TEST_F(PublisherModuleTest, ARecentPresentationOpensInThePublisher)
{
    const QString file = path(u"pres/Recent.tpp"_s);
    writeDocument(file, "Recent");

    neighbourServices().openPresentation(file, 0);

    TfrmPres *w = PublisherWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->docFileName(), file);
    EXPECT_EQ(w->document().Intro, "Recent");
}

TEST_F(PublisherModuleTest, TheExitAsksThePublisherAndCancelKeepsItOpen)
{
    ASSERT_EQ(binder.closeQueries.size(), 1);
    EXPECT_TRUE(binder.closeQueries[0]()) << "no publisher open";

    binder.run(MainCommand::Presentation);
    QPointer<TfrmPres> w = PublisherWindow();
    w->SetSaved(false);
    prompts.replies << Prompts::Reply::Cancel;
    EXPECT_FALSE(binder.closeQueries[0]());
    EXPECT_TRUE(w);

    prompts.replies << Prompts::Reply::No;
    EXPECT_TRUE(binder.closeQueries[0]());
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isNull(); }));
    EXPECT_EQ(PublisherWindow(), nullptr);
}

// The exit's question only asks: answered No (a backup written), the publisher stays open and
// unsaved until every question of the exit is answered; its closing then asks nothing more.
TEST_F(PublisherModuleTest, TheExitsQuestionLeavesThePublisherOpenUntilItCloses)
{
    binder.run(MainCommand::Presentation);
    QPointer<TfrmPres> w = PublisherWindow();
    w->SetSaved(false);
    prompts.replies << Prompts::Reply::No;
    ASSERT_EQ(binder.asks.size(), 1);
    EXPECT_TRUE(binder.asks[0]());
    QCoreApplication::processEvents();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->docSaved());

    const qsizetype asked = prompts.shown.size();
    binder.closes[0]();
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isNull(); }));
    EXPECT_EQ(prompts.shown.size(), asked);
}

} // namespace
