// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/webview/webenginepubbrowser.h"

#include "tests/client/webview/engineloop.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// Chromium inside Qt WebEngine deletes parts of every page it closes through a base of another
// size, which AddressSanitizer reports as a new-delete type mismatch in the engine's library.
// This program runs little of our code beyond the browser; every other check stays on.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

namespace {

class WebPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kEnginePrepared);
        ASSERT_TRUE(dir.isValid());
    }

    QUrl writePage(const QString &name, const QByteArray &title)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>" + title + "</title></head><body><p>Catalogs</p></body>"
                   "</html>");
        return QUrl::fromLocalFile(file.fileName());
    }

    // Waits for the browser to show the page's title; false, with the reason, when it does not.
    ::testing::AssertionResult showsTitle(const PubBrowser &browser, const QString &title)
    {
        if (runUntil([&] { return browser.title() == title; }, kLoadWaitMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "the engine did not show \"" << title.toStdString() << "\" within " << kLoadWaitMs
            << " ms (title \"" << browser.title().toStdString() << "\", location \""
            << browser.locationUrl().toString().toStdString() << "\")";
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(WebPageTest, ShowsAPageWithItsTitleAndAddressAndATextWithoutAddress)
{
    WebEnginePubBrowser browser;
    browser.resize(640, 480);
    browser.show();
    const QUrl page = writePage(QStringLiteral("spring.html"), "Spring Catalog");
    browser.navigate(page);
    ASSERT_TRUE(showsTitle(browser, QStringLiteral("Spring Catalog")));
    EXPECT_EQ(browser.locationUrl(), page);

    browser.showText(QStringLiteral("No page <here>"));
    EXPECT_EQ(browser.locationUrl(), QUrl());
    EXPECT_EQ(browser.title(), QString());
    // A page again after the text.
    const QUrl next = writePage(QStringLiteral("fall.html"), "Fall Catalog");
    browser.navigate(next);
    ASSERT_TRUE(showsTitle(browser, QStringLiteral("Fall Catalog")));
    EXPECT_EQ(browser.locationUrl(), next);
}

// The engine's report of its graphics set-up stays out of the program's output.
TEST_F(WebPageTest, TheEnginesSetUpReportIsLeftOut)
{
    WebEnginePubBrowser browser;
    EXPECT_FALSE(QLoggingCategory("qt.webenginecontext").isInfoEnabled());
    EXPECT_TRUE(QLoggingCategory("qt.webenginecontext").isWarningEnabled());
}

// The program's way: the module beside it, loaded on first use.
TEST_F(WebPageTest, TheModuleMakesEngineBrowsers)
{
    QWidget window;
    window.resize(640, 480);
    // Named as the program names it, without the suffix.
    const QString folder = QFileInfo(QStringLiteral(TAVO_WEBVIEW_MODULE)).absolutePath();
    const PubBrowserFactory factory
        = PubBrowserModuleFactory(folder + u'/' + QString::fromLatin1(kPubBrowserModuleName));
    PubBrowser *browser = factory(&window);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->parentWidget(), &window);
    EXPECT_NE(browser->findChild<QWebEngineView *>(), nullptr);
    window.show();
    browser->navigate(writePage(QStringLiteral("summer.html"), "Summer Catalog"));
    EXPECT_TRUE(showsTitle(*browser, QStringLiteral("Summer Catalog")));
    // A second browser from the same module.
    std::unique_ptr<PubBrowser> second(factory(nullptr));
    EXPECT_NE(second, nullptr);
}
