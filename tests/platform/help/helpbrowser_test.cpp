// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The help window's topic pane reads pages, pictures and style sheets from the help file and
// nothing from the disk, whatever a page names; nor does the help engine's full-text indexer
// for the pages of a help file built here.
#include "platform/help/helpbrowser.h"

#include "platform/help/helpservice.h"
#include "platform/help/helpwindow.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QPixmap>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A colour no topic and no widget style draws.
const QColor kCanary(255, 0, 255);

bool showsCanary(QWidget *view)
{
    const QImage shot = view->grab().toImage();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == kCanary)
                return true;
        }
    }
    return false;
}

// The process's working folder for the life of the object.
class WorkingFolder
{
public:
    explicit WorkingFolder(const QString &path) : m_before(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(m_before); }

private:
    QString m_before;
};

class HelpBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canaries.isValid());
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(kCanary);
        ASSERT_TRUE(picture.save(canaries.filePath(u"canary.png"_s)));
        QFile css(canaries.filePath(u"canary.css"_s));
        ASSERT_TRUE(css.open(QIODevice::WriteOnly));
        css.write("p { background-color: #ff00ff; color: #ff00ff; }");
        css.close();

        // A topic of the help file is shown first, as in the window.
        service.showContext(7);
        ASSERT_NE(service.window(), nullptr);
        browser()->resize(500, 400);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(service.window()));
    }
    HelpBrowser *browser() const { return service.window()->browser(); }
    QString canary(const QString &name) const { return canaries.filePath(name); }

    QTemporaryDir canaries;
    QTemporaryDir run;
    HelpService service { QStringLiteral(HELP_FIXTURE_QCH), run.filePath(u"help.qhc"_s) };
};

TEST_F(HelpBrowserTest, APageNamingLocalFilesShowsNoneOfThem)
{
    const QString absolute = canary(u"canary.png"_s);
    const QString fileUrl = QUrl::fromLocalFile(absolute).toString();
    const struct
    {
        const char *name;
        QString html;
    } cases[] = {
        { "img with a file: address", u"<p>x</p><img src=\"%1\" width=60 height=60>"_s.arg(fileUrl) },
        { "img with an absolute path", u"<img src=\"%1\" width=60 height=60>"_s.arg(absolute) },
        { "img with a relative path", u"<img src=\"canary.png\" width=60 height=60>"_s },
        { "table background",
          u"<table background=\"%1\" width=200 height=120><tr><td>cell</td></tr></table>"_s.arg(
              fileUrl) },
        { "cell background",
          u"<table><tr><td background=\"%1\" width=200 height=120>cell</td></tr></table>"_s.arg(
              absolute) },
        { "style sheet",
          u"<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>styled text</p>"
          u"</body></html>"_s.arg(QUrl::fromLocalFile(canary(u"canary.css"_s)).toString()) },
    };
    // The relative name is the working folder's file, for the image handler's own fallback.
    WorkingFolder inCanaries(canaries.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        browser()->setHtml(c.html);
        EXPECT_FALSE(showsCanary(browser()->viewport()));
    }

    // The check itself sees the colour where the page draws it.
    browser()->setHtml(u"<p style=\"background-color: #ff00ff\">drawn by the page</p>"_s);
    EXPECT_TRUE(showsCanary(browser()->viewport()));
}

TEST_F(HelpBrowserTest, NamesOutsideTheHelpFileGetEmptyAnswersAndItsOwnPagesTheirText)
{
    const QUrl topic = service.topicUrl(9);
    const QVariant page = browser()->loadResource(QTextDocument::HtmlResource, topic);
    EXPECT_TRUE(page.toString().contains(u"Beta Topic"_s));

    for (const QUrl &name : { QUrl::fromLocalFile(canary(u"canary.css"_s)),
                              QUrl(canary(u"canary.css"_s)), QUrl(u"canary.css"_s) }) {
        SCOPED_TRACE(name.toString().toStdString());
        const QVariant css = browser()->loadResource(QTextDocument::StyleSheetResource, name);
        // Not null: a null answer is Qt's cue to read the file itself.
        EXPECT_FALSE(css.isNull());
        EXPECT_TRUE(css.toString().isEmpty());
        const QVariant image = browser()->loadResource(QTextDocument::ImageResource, name);
        ASSERT_FALSE(image.isNull());
        EXPECT_LE(image.value<QImage>().width(), 1);
    }
}

// The indexer parses each page with no help file to ask for what it names: a style sheet the
// page links would be read from the working folder. The help file's pages name nothing.
TEST(HelpIndexer, ReadsNothingFromTheWorkingFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString &name : { u"style.css"_s, u"canary.png"_s }) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("p { color: #ff00ff; }");
    }
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN), 0);

    QTemporaryDir run;
    {
        WorkingFolder inFolder(folder.path());
        HelpService service(QStringLiteral(HELP_FIXTURE_QCH), run.filePath(u"help.qhc"_s));
        ASSERT_NE(service.engine(), nullptr);
        QHelpSearchEngine *search = service.engine()->searchEngine();
        search->reindexDocumentation();
        // The index is made in the background; a search before it is ready finds nothing.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
                search->search(u"giraffes"_s);
                return searched.wait(10000) && search->searchResultCount() > 0;
            },
            120000));
    }

    QStringList opened;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            if (event->len > 0)
                opened << QString::fromLocal8Bit(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u", ").toStdString();
}

} // namespace
