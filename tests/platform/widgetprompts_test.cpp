// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A box blocks every window, so it never goes with a window the user cannot see: a minimised
// window would take it out of sight and leave the program deaf to every click.
TEST(WidgetPromptsParent, ABoxIsShownOverAWindowOnScreen)
{
    QWidget main;
    main.show();
    QWidget front;
    auto *field = new QWidget(&front);
    front.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
    EXPECT_EQ(WidgetPrompts::parentFor(field), field);

    front.showMinimized();
    EXPECT_EQ(WidgetPrompts::parentFor(field), &main);
    front.showNormal();
    front.hide();
    EXPECT_EQ(WidgetPrompts::parentFor(field), &main);

    // With no window on screen the box stands alone.
    main.showMinimized();
    EXPECT_EQ(WidgetPrompts::parentFor(field), nullptr);
    EXPECT_EQ(WidgetPrompts::parentFor(nullptr), nullptr);
}

// The platform's boxes over a window of the test; the program's own windows are not asked for.
class TestPrompts : public WidgetPrompts
{
public:
    HideableResult hideableMessage(const QString &, const QString &, bool) override { return {}; }
    bool passwordCheck(const std::function<bool(const QString &)> &) override { return false; }
};

// The boxes as shown: one asked for over a minimised window goes over the window on screen.
TEST(WidgetPromptsParent, ABoxAskedForOverAMinimisedWindowShowsOverOneOnScreen)
{
    QWidget main;
    main.setWindowTitle(u"main"_s);
    main.show();
    QWidget owner;
    owner.setWindowTitle(u"owner"_s);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    owner.showMinimized();
    ASSERT_TRUE(owner.isMinimized());

    QString shownOver = u"no box"_s;
    QDeadlineTimer deadline(30'000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            shownOver = box->parentWidget() ? box->parentWidget()->windowTitle() : u"none"_s;
            box->done(QMessageBox::Ok);
        } else if (box && deadline.hasExpired()) {
            box->done(QMessageBox::Ok);
        }
    });
    poll.start(10);
    TestPrompts().message(Prompts::Icon::Warning, u"Connection Interrupted"_s, u"Gone."_s, &owner);
    EXPECT_EQ(shownOver.toStdString(), "main");
}

// Minimising the window under an open box brings it back, box and all.
TEST(WidgetPromptsParent, TheWindowUnderAnOpenBoxStaysOnScreen)
{
    QWidget front;
    front.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
    bool minimised = false;
    bool restored = false;
    QDeadlineTimer deadline(30'000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!minimised) {
            front.showMinimized();
            minimised = true;
            return;
        }
        restored = !front.isMinimized() && front.isVisible();
        if (restored || deadline.hasExpired())
            box->done(QMessageBox::Ok);
    });
    poll.start(10);
    TestPrompts().message(Prompts::Icon::Information, u"Connection Interrupted"_s, u"Gone."_s,
                          &front);
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(restored);
}

} // namespace
