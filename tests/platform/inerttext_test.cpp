// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Texts from the server, files and other users that look like HTML naming local files: the
// boxes show them as written, and so do labels, opening none of the files.
#include "platform/inerttext.h"
#include "platform/widgetprompts.h"

#include "tests/support/pipewatch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The standard boxes alone; the programs add their own notice and password windows.
class BoxPrompts : public WidgetPrompts
{
public:
    HideableResult hideableMessage(const QString &, const QString &, bool) override { return {}; }
    bool passwordCheck(const std::function<bool(const QString &)> &) override { return false; }
};

// The names of the files opened in a folder since the watch began (inotify).
class OpenWatch
{
public:
    explicit OpenWatch(const QString &folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool isValid() const { return m_fd >= 0; }
    QStringList opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                return names;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    names.append(QFile::decodeName(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
};

// Runs show (which opens a modal box) and, once the box is up, draws it, hands it to look and
// closes it.
void withModalBox(const std::function<void()> &show, const std::function<void(QMessageBox &)> &look)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        box->grab();
        look(*box);
        seen = true;
        box->reject();
    });
    poll.start();
    show();
    EXPECT_TRUE(seen) << "no box was shown";
}

class InertTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("pic.png"))));
        QFile style(folder.filePath(QStringLiteral("style.css")));
        ASSERT_TRUE(style.open(QIODevice::WriteOnly));
        style.write("p { background-image: url(pic.png); }");
        style.close();
        ASSERT_TRUE(pipe.made());
        ASSERT_TRUE(watch.isValid());
        watch.opened(); // the writes above
    }

    // Texts as a hostile server, file or user would send them, each naming a file here.
    QStringList hostileTexts() const
    {
        const QString pic = folder.filePath(QStringLiteral("pic.png"));
        const QString fifo = folder.filePath(QStringLiteral("fifo"));
        return {
            QStringLiteral("<img src=\"%1\">").arg(pic),
            QStringLiteral("<b>Warning</b><img src=\"%1\" width=5>")
                .arg(QUrl::fromLocalFile(pic).toString()),
            QStringLiteral("<img src=\"%1\">").arg(fifo),
            QStringLiteral("<a href=\"%1\">Open me</a>").arg(QUrl::fromLocalFile(pic).toString()),
            QStringLiteral("<style>p { background-image: url(%1) }</style><p>styled</p>").arg(pic),
            QStringLiteral("<html><link rel=\"stylesheet\" href=\"%1\"><p>linked</p></html>")
                .arg(folder.filePath(QStringLiteral("style.css"))),
            QStringLiteral("<table background=\"%1\"><tr><td>cell</td></tr></table>").arg(pic),
        };
    }

    QTemporaryDir folder;
    PipeWatch pipe { folder.filePath(QStringLiteral("fifo")) };
    OpenWatch watch { folder.path() };
};

// The boxes are plain by themselves, without the guard the programs install.
TEST_F(InertTextTest, BoxesShowTheTextAsWrittenAndOpenNothing)
{
    ASSERT_EQ(InertText::installed(*qApp), nullptr);
    BoxPrompts prompts;
    const std::function<void(WidgetPrompts &, const QString &)> boxes[] = {
        [](WidgetPrompts &p, const QString &text) {
            p.message(Prompts::Icon::Warning, QStringLiteral("Search"), text);
        },
        [](WidgetPrompts &p, const QString &text) {
            p.message(Prompts::Icon::Information, QStringLiteral("Message"), text);
        },
        [](WidgetPrompts &p, const QString &text) { p.question(QStringLiteral("Q"), text); },
        [](WidgetPrompts &p, const QString &text) {
            p.questionWithCancel(QStringLiteral("Q"), text);
        },
        [](WidgetPrompts &p, const QString &text) { p.confirm(QStringLiteral("C"), text); },
    };
    for (const QString &text : hostileTexts()) {
        SCOPED_TRACE(text.toStdString());
        for (const auto &box : boxes) {
            withModalBox([&] { box(prompts, text); },
                         [&](QMessageBox &shown) {
                             auto *label
                                 = shown.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                             ASSERT_TRUE(label);
                             EXPECT_EQ(label->textFormat(), Qt::PlainText);
                             EXPECT_EQ(label->text(), text);
                         });
        }
    }
    EXPECT_EQ(watch.opened(), QStringList());
    EXPECT_FALSE(pipe.released()) << "the pipe was opened";
}

// A label that did not ask for rich text, once shown, shows every later text as written and
// opens nothing; one made plain before its first text likewise. A label that asks for rich
// text keeps it.
TEST_F(InertTextTest, LabelsShowTheTextAsWrittenAndOpenNothing)
{
    InertText::install(*qApp);
    // Taken off at the end: the other tests run as the test main leaves them.
    const std::unique_ptr<QObject> guard(InertText::installed(*qApp));
    ASSERT_NE(guard, nullptr);
    for (const QString &text : hostileTexts()) {
        SCOPED_TRACE(text.toStdString());
        QLabel shown;
        shown.show();
        shown.setText(text);
        shown.grab();
        EXPECT_EQ(shown.textFormat(), Qt::PlainText);
        EXPECT_EQ(shown.text(), text);

        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setText(text);
        plain.show();
        plain.grab();
        EXPECT_EQ(plain.text(), text);
    }
    QLabel link;
    link.setTextFormat(Qt::RichText);
    link.setText(QStringLiteral("<a href=\"#\">Go</a>"));
    link.show();
    EXPECT_EQ(link.textFormat(), Qt::RichText);

    EXPECT_EQ(watch.opened(), QStringList());
    EXPECT_FALSE(pipe.released()) << "the pipe was opened";
}

} // namespace
