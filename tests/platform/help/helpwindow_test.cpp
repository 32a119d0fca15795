// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The help window's ways to a topic: the contents, the index, the full-text search; and its use
// beside a modal dialog that asked for it.
#include "platform/help/helpwindow.h"

#include "platform/help/helpbrowser.h"
#include "platform/help/helpservice.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Generous: reached only when the awaited thing never comes.
constexpr int kWaitMs = 120000;

bool waitUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(kWaitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

class HelpWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Indexing starts with the window; wait for it before searching.
        service.showContext(9);
        ASSERT_NE(service.window(), nullptr);
        ASSERT_NE(service.engine(), nullptr);
    }
    HelpWindow &window() const { return *service.window(); }
    QString shownTitle() const { return window().browser()->documentTitle(); }

    QTemporaryDir run;
    HelpService service { QStringLiteral(HELP_FIXTURE_QCH), run.filePath(u"help.qhc"_s) };
};

// The window opens whole on the screen, frame included (the offscreen screen is smaller than
// the size it asks for).
TEST_F(HelpWindowTest, OpensWholeOnTheScreen)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    EXPECT_TRUE(window().screen()->availableGeometry().contains(window().frameGeometry()));
}

TEST_F(HelpWindowTest, AContentsEntryShowsItsTopic)
{
    QHelpContentWidget *contents = service.engine()->contentWidget();
    QModelIndex alpha;
    ASSERT_TRUE(waitUntil([&] {
        alpha = contents->indexOf(service.topicUrl(7));
        return alpha.isValid();
    }));
    Q_EMIT contents->activated(alpha);
    EXPECT_EQ(shownTitle(), u"Alpha Topic"_s);
    // The contents follow the page shown.
    EXPECT_EQ(contents->currentIndex(), alpha);
}

TEST_F(HelpWindowTest, AnIndexWordTypedAndEnteredShowsItsTopic)
{
    QHelpIndexWidget *index = service.engine()->indexWidget();
    ASSERT_TRUE(waitUntil([&] { return index->model()->rowCount() == 3; }));
    window().sideTabs()->setCurrentIndex(1);
    QTest::keyClicks(window().indexFilter(), u"alph"_s);
    QTest::keyClick(window().indexFilter(), Qt::Key_Return);
    EXPECT_EQ(shownTitle(), u"Alpha Topic"_s);
}

TEST_F(HelpWindowTest, ASearchForAWordOfOneTopicFindsThatTopicAlone)
{
    QHelpSearchEngine *search = service.engine()->searchEngine();
    auto *input = search->queryWidget()->findChild<QLineEdit *>();
    ASSERT_NE(input, nullptr);
    input->setText(u"zebra"_s);
    // The index is built in the background when the window opens, and a search made before it
    // is ready finds nothing: the search is asked again until it finds or the wait runs out.
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    ASSERT_TRUE(waitUntil([&] {
        finished.clear();
        QTest::keyClick(input, Qt::Key_Return);
        return waitUntil([&] { return !finished.isEmpty(); }) && finished.first().first().toInt() > 0;
    }));
    ASSERT_EQ(search->searchResultCount(), 1);
    const QUrl found = search->searchResults(0, 1).first().url();
    EXPECT_EQ(found.fileName(), u"alpha.html"_s);

    Q_EMIT search->resultWidget()->requestShowLink(found);
    EXPECT_EQ(shownTitle(), u"Alpha Topic"_s);
}

TEST(HelpFromAModalDialog, TheHelpWindowTakesInputWhileTheDialogStays)
{
    QTemporaryDir run;
    HelpService service(QStringLiteral(HELP_FIXTURE_QCH), run.filePath(u"help.qhc"_s));
    // Shown once before the dialog, as when the user had help open already.
    service.showContext(9);

    QDialog dialog;
    int tabAfterClick = -1;
    bool dialogStillOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        service.showContext(7);
        HelpWindow *window = service.window();
        QTabBar *bar = window->sideTabs()->tabBar();
        const QPoint searchTab = bar->mapTo(window, bar->tabRect(2).center());
        // Through the window system, where a window blocked by the dialog loses the click.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, searchTab);
        tabAfterClick = window->sideTabs()->currentIndex();
        dialogStillOpen = dialog.isVisible();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(dialogStillOpen);
    EXPECT_EQ(tabAfterClick, 2);
    EXPECT_EQ(service.window()->browser()->documentTitle(), u"Alpha Topic"_s);
}

} // namespace
