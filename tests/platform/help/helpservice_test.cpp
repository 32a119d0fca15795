// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/help/helpservice.h"

#include "platform/help/helpbrowser.h"
#include "platform/help/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Drives HelpService on the fixture's help file: from context numbers to pages, then to the window
// that shows them and its history. Each test has its own service and collection file. run must
// stay declared before service, whose initialiser takes a path from it; the reverse order of
// destruction also ends the service before its folder is deleted. shownTitle goes through the
// window, which is null until showContext has been called.
class HelpServiceTest : public ::testing::Test
{
protected:
    QString shownTitle() const { return service.window()->browser()->documentTitle(); }

    QTemporaryDir run;
    HelpService service { QStringLiteral(HELP_FIXTURE_QCH), run.filePath(u"help.qhc"_s) };
};

TEST_F(HelpServiceTest, AContextNumberLeadsToItsTopicAndNoOtherToAny)
{
    const struct
    {
        int context;
        const char *page;
    } cases[] = { { 7, "alpha.html" }, { 9, "beta.html" }, { 8, "" }, { 0, "" }, { -1, "" } };
    for (const auto &c : cases)
        EXPECT_EQ(service.topicUrl(c.context).fileName(), QLatin1String(c.page)) << c.context;
    EXPECT_EQ(service.contentsUrl().fileName(), u"index.html"_s);
    EXPECT_TRUE(service.errorText().isEmpty()) << service.errorText().toStdString();
}

TEST_F(HelpServiceTest, OneWindowShowsEachTopicAskedForAndTheContentsForAContextWithout)
{
    EXPECT_EQ(service.window(), nullptr);
    service.showContext(7);
    HelpWindow *window = service.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(shownTitle(), u"Alpha Topic"_s);

    service.showContext(9);
    EXPECT_EQ(service.window(), window);
    EXPECT_EQ(shownTitle(), u"Beta Topic"_s);

    // No topic has this number, so the same window turns to the contents page.
    service.showContext(4711);
    EXPECT_EQ(service.window(), window);
    EXPECT_EQ(shownTitle(), u"Fixture Contents"_s);

    // Counts over the whole application, which would reveal a second window even if the service
    // still returned the first.
    int helpWindows = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<HelpWindow *>(top) != nullptr;
    EXPECT_EQ(helpWindows, 1);

    // Back and Forward walk the pages shown.
    ASSERT_TRUE(window->backAction()->isEnabled());
    // The history is Alpha, Beta, Contents: Back leads to Beta, Forward to Contents again.
    window->backAction()->trigger();
    EXPECT_EQ(shownTitle(), u"Beta Topic"_s);
    ASSERT_TRUE(window->forwardAction()->isEnabled());
    window->forwardAction()->trigger();
    EXPECT_EQ(shownTitle(), u"Fixture Contents"_s);
    // Back to Beta first; otherwise the contents page would already be showing and the action
    // would prove nothing.
    window->backAction()->trigger();
    window->contentsAction()->trigger();
    EXPECT_EQ(shownTitle(), u"Fixture Contents"_s);
}

TEST_F(HelpServiceTest, AHelpFileThatCannotBeReadIsSaidInTheWindow)
{
    // This file exists but is no help file, while missing.qch is never made: two failures with a
    // message each.
    const QString garbage = run.filePath(u"garbage.qch"_s);
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a help file");
    file.close();

    const struct
    {
        QString helpFile;
        const char *says;
    } cases[] = {
        { run.filePath(u"missing.qch"_s), "missing.qch could not be found" },
        { garbage, "garbage.qch cannot be read" },
    };
    for (const auto &c : cases) {
        // A collection of its own for each case, so nothing registered by another service can
        // answer.
        QTemporaryDir collection;
        HelpService broken(c.helpFile, collection.filePath(u"help.qhc"_s));
        EXPECT_TRUE(broken.topicUrl(7).isEmpty());
        EXPECT_TRUE(broken.contentsUrl().isEmpty());
        broken.showContext(7);
        ASSERT_NE(broken.window(), nullptr);
        EXPECT_TRUE(broken.window()->isVisible());
        const QString shown = broken.window()->browser()->toPlainText();
        EXPECT_TRUE(shown.contains(QLatin1String(c.says))) << shown.toStdString();
    }
}

} // namespace
