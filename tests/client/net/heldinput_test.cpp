// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/heldinput.h"
#include "client/net/tcm.h"

#include "client/base/settings.h"
#include "client/dialogs/frmwait.h"
#include "common/wireframe.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kWaitMs = 60000;

// A window with two fields and a button, active, the focus in the first field.
struct Form
{
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(button);
        window.show();
        QApplication::setActiveWindow(&window);
        first->setFocus();
    }
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("Search"), &window);
};

// A connection to a server of the test's own, on this thread: the reply to a request goes only
// when the test sends it, so whatever the test does before happens while the request waits.
class HeldInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = Settings;
        Settings.LoggedIn = true;
        cm.setReadTimeoutMs(kWaitMs);
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(cm.ConnectToHost(QStringLiteral("127.0.0.1"), server.serverPort(), kWaitMs));
        // The connect's own wait may have taken the connection in already.
        ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(kWaitMs));
        peer = server.nextPendingConnection();
        ASSERT_NE(peer, nullptr);
    }
    void TearDown() override
    {
        // Nothing is left for the next test.
        EXPECT_TRUE(QTest::qWaitFor([] { return HeldInput::instance().Empty(); }, kWaitMs));
        Settings = m_saved;
    }

    // Runs RequestOK(15); while it waits, during() runs once, then the reply goes.
    bool requestWhile(const std::function<void()> &during)
    {
        QTimer typist;
        typist.setInterval(1);
        QObject::connect(&typist, &QTimer::timeout, [&] {
            if (!cm.Waiting())
                return;
            typist.stop();
            during();
            peer->write(WireFrame::encodeReply(QByteArray(1, '\1')));
        });
        typist.start();
        return cm.RequestOK(15);
    }

    FakePrompts prompts;
    QTcpServer server;
    QTcpSocket *peer = nullptr;
    TCM cm;

private:
    userrec m_saved;
};

} // namespace

// Nothing acts on input while the request waits; afterwards it all arrives, in order: a Tab
// typed meanwhile sends the next keys to the next field, a click presses the button and
// moves the focus as a click does.
TEST_F(HeldInputTest, InputDuringARequestArrivesAfterItInTheOrderItCame)
{
    Form form;
    QSignalSpy clicked(form.button, &QPushButton::clicked);
    QStringList seen;
    QObject::connect(form.button, &QPushButton::clicked,
                     [&] { seen << form.first->text() + u'|' + form.second->text(); });

    EXPECT_TRUE(requestWhile([&] {
        // Typed into the field that has the focus when the keys come.
        QTest::keyClicks(form.first, QStringLiteral("ab"));
        QTest::keyClick(form.first, Qt::Key_Tab);
        QTest::keyClicks(form.first, QStringLiteral("cd"));
        QTest::mouseClick(form.button, Qt::LeftButton);
        QTest::mouseClick(form.first, Qt::LeftButton);
        QTest::keyClicks(form.second, QStringLiteral("e"));
    }));
    EXPECT_EQ(form.first->text(), QString());
    EXPECT_EQ(form.second->text(), QString());
    EXPECT_TRUE(clicked.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return form.first->text() == QStringLiteral("abe"); },
                                kWaitMs))
        << qPrintable(form.first->text());
    EXPECT_EQ(form.second->text(), QStringLiteral("cd"));
    // The button was pressed after "cd" and before "e".
    EXPECT_EQ(seen, QStringList { QStringLiteral("ab|cd") });
    EXPECT_EQ(form.window.focusWidget(), form.first);
}

// Keys typed while held input is still being delivered queue behind it, and keys held over
// two requests in a row keep their order.
TEST_F(HeldInputTest, LaterInputQueuesBehindHeldInput)
{
    Form form;
    EXPECT_TRUE(requestWhile([&] { QTest::keyClicks(form.first, QStringLiteral("abc")); }));
    // A key that comes before the held ones were delivered.
    QTest::keyClicks(form.first, QStringLiteral("d"));
    EXPECT_TRUE(requestWhile([&] { QTest::keyClicks(form.first, QStringLiteral("ef")); }));
    ASSERT_TRUE(QTest::qWaitFor([] { return HeldInput::instance().Empty(); }, kWaitMs));
    EXPECT_EQ(form.first->text(), QStringLiteral("abcdef"));
    // With nothing held, input goes straight through.
    QTest::keyClicks(form.first, QStringLiteral("g"));
    EXPECT_EQ(form.first->text(), QStringLiteral("abcdefg"));
}

// The wait window takes its clicks at once; the input for other windows waits, and input for
// a window that has gone meanwhile is dropped.
TEST_F(HeldInputTest, TheWaitWindowTakesInputAtOnceAndGoneWindowsGetNothing)
{
    Form form;
    auto gone = std::make_unique<QLineEdit>();
    gone->show();
    QSignalSpy clicked(form.button, &QPushButton::clicked);
    cm.setWaitWindowDelayMs(0);
    QPointer<TfrmWait> shown;
    bool cancelled = false;
    cm.setWaitWindowFactory([&](std::function<void()>) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<TfrmWait>(&form.window, [&] { cancelled = true; });
        shown = window.get();
        return window;
    });

    EXPECT_TRUE(requestWhile([&] {
        QTest::keyClicks(gone.get(), QStringLiteral("lost"));
        QTest::mouseClick(form.button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && shown->isVisible(); }, kWaitMs));
        QTest::mouseClick(shown->CancelBtn, Qt::LeftButton);
        gone.reset();
    }));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.size() == 1; }, kWaitMs));
}
