// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessiontabstrip.h"

#include <QWidget>

#include <functional>

class MainCommandBinder;
class QMenu;
class QStackedWidget;
class QToolButton;
class SessionTabBar;

// The session tabs over the window area that shows one session window at a time, in place of
// the frame whose children were all maximised or minimised. The session table (sessions.h)
// drives it through SessionTabStrip; the user's close buttons and the tab menu ask the table
// to close tabs.
// Makes the home page the first time the home tab shows it. The program installs it (the main
// window never knows the page); with none, the home tab shows nothing.
using HomePageFactory = std::function<QWidget *()>;
void SetHomePageFactory(HomePageFactory factory);

class MainTabArea : public QWidget, public SessionTabStrip
{
    Q_OBJECT
public:
    // resetActions puts the shared commands back to neutral before a window binds them
    // through binder.
    MainTabArea(std::function<void()> resetActions, MainCommandBinder &binder,
                QWidget *parent = nullptr);

    SessionTabBar *Tabs;
    // The tab menu: "Close all tabs", "Close other tabs", "Close tabs to the right of this one",
    // each acting on the current tab; a right-click on a tab makes it the current one first.
    QMenu *TabMenu;

    // SessionTabStrip
    int addSessionTab(const QString &caption, int imageIndex, int slot) override;
    void removeSessionTab(int index) override;
    int sessionTabCount() const override;
    int sessionTabSlot(int index) const override;
    int currentSessionTab() const override;
    void setCurrentSessionTab(int index) override;
    void setSessionTabCaption(int index, const QString &caption) override;
    void setSessionTabImage(int index, int imageIndex) override;
    void ShowMdiChild(QWidget *form) override;
    QWidget *activeSessionWindow() const override;
    QWidget *homePage() override;

    // A tab's close button: asks the tab's windows (SessionsMayClose), then "Close Tab?"
    // (hideable), and closes the tab on Yes. The home tab is never closed.
    void TabsTabClose(int index);
    // The tab menu's closes ask the windows of every tab they would close first; one refusal
    // keeps all those tabs, the refusing one brought forward.
    void CloseAllTabs();
    void CloseOtherTabs();
    void CloseTabsToTheRight();

Q_SIGNALS:
    // A window was brought forward and has bound the shared commands.
    void sessionWindowShown(QWidget *window);

private:
    void showTabMenu(const QPoint &pos);
    bool mayCloseTabs(const QList<int> &indexes) const;
    void tabsChange(int index);
    void homeTabMoveRefused();

    std::function<void()> m_resetActions;
    MainCommandBinder &m_binder;
    QToolButton *m_closeButton;
    QStackedWidget *m_stack;
    // Shown while no window is.
    QWidget *m_empty;
};
