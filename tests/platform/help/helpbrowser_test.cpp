// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The help window's topic pane reads pages, pictures and style sheets from the help file and
// nothing from the disk, whatever a page names.
#include "platform/help/helpbrowser.h"

#include "platform/help/helpservice.h"
#include "platform/help/helpwindow.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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

} // namespace
