// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/maintabarea.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/requestinputguard.h"
#include "client/session/sessions.h"
#include "client/session/sessionwindow.h"
#include "client/widgets/sessiontabbar.h"
#include "client/widgets/toolimages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps a tab bar and a stack of windows in step for the session table. A tab change looks up the
// tab's slot and passes it to ActivateSession(); ShowMdiChild() brings a window forward, resets
// the shared commands and lets the window bind them. Closing runs the other way: the user's
// request is first put to SessionsMayClose(), and only then does CloseSessionTab() act on each
// tab. Tabs are addressed by index, which shifts as tabs close, while the slot stored in a tab
// stays with it. Index 0 is the home tab and is kept out of every close.
HomePageFactory &homePageFactory()
{
    static HomePageFactory installed;
    return installed;
}

} // namespace

void SetHomePageFactory(HomePageFactory factory)
{
    // Replaces whatever was installed. It has to run before homePage() is asked, which otherwise
    // gets an empty factory and returns null.
    homePageFactory() = std::move(factory);
}

// Members are initialised in the order of their declaration, so m_stack must stay declared before
// m_empty, which takes it as parent.
MainTabArea::MainTabArea(std::function<void()> resetActions, MainCommandBinder &binder,
                         QWidget *parent)
    : QWidget(parent)
    , Tabs(new SessionTabBar(this))
    , TabMenu(new QMenu(this))
    , m_resetActions(std::move(resetActions))
    , m_binder(binder)
    , m_closeButton(new QToolButton(this))
    , m_stack(new QStackedWidget(this))
    , m_empty(new QWidget(m_stack))
{
    // The home tab is added before currentChanged is connected below. The first tab of an empty
    // bar becomes current and emits that signal, which would otherwise activate a session in the
    // middle of construction.
    const int home = Tabs->addTab(ToolImages::icon(27), u"Home"_s);
    Tabs->setTabData(home, 0);

    m_closeButton->setObjectName(u"CloseTabButton"_s);
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setAutoRaise(true);
    // Without focus on click, the edit box in the session window keeps the focus.
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setToolTip(u"Close tab"_s);
    SetClosesDuringRequest(m_closeButton);

    TabMenu->setObjectName(u"TabMenu"_s);
    TabMenu->addAction(u"Close all tabs"_s, this, &MainTabArea::CloseAllTabs);
    TabMenu->addAction(u"Close other tabs"_s, this, &MainTabArea::CloseOtherTabs);
    TabMenu->addAction(u"Close tabs to the right of this one"_s, this,
                       &MainTabArea::CloseTabsToTheRight);

    m_stack->setFrameShape(QFrame::StyledPanel);
    // The empty page is the first in the stack, so the stack has a current page before any window
    // is shown.
    m_stack->addWidget(m_empty);

    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(Tabs, 1);
    strip->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(m_stack, 1);

    connect(Tabs, &QTabBar::currentChanged, this, &MainTabArea::tabsChange);
    connect(Tabs, &QTabBar::tabCloseRequested, this, &MainTabArea::TabsTabClose);
    connect(Tabs, &SessionTabBar::homeTabMoveRefused, this, &MainTabArea::homeTabMoveRefused);
    connect(Tabs, &QWidget::customContextMenuRequested, this, &MainTabArea::showTabMenu);
    // Closes whichever tab is current at the click. On the home tab that is index 0, which
    // TabsTabClose() ignores.
    connect(m_closeButton, &QToolButton::clicked, this,
            [this] { TabsTabClose(Tabs->currentIndex()); });
}

int MainTabArea::addSessionTab(const QString &caption, int imageIndex, int slot)
{
    const int index = Tabs->addTab(ToolImages::icon(imageIndex), caption);
    // QTabBar moves this data along with its tab, so the slot still fits after the user drags the
    // tab to another index.
    Tabs->setTabData(index, slot);
    // The style decides on which side the close button sits. The other side returns null, which
    // the cast turns away.
    for (const auto side : { QTabBar::LeftSide, QTabBar::RightSide }) {
        if (auto *close = qobject_cast<QAbstractButton *>(Tabs->tabButton(index, side)))
            SetClosesDuringRequest(close);
    }
    return index;
}

void MainTabArea::removeSessionTab(int index)
{
    // Refuses the home tab at 0 and any index out of range.
    if (index > 0 && index < Tabs->count())
        Tabs->removeTab(index);
}

int MainTabArea::sessionTabCount() const
{
    return Tabs->count();
}

int MainTabArea::sessionTabSlot(int index) const
{
    return Tabs->slotAt(index);
}

int MainTabArea::currentSessionTab() const
{
    return Tabs->currentIndex();
}

void MainTabArea::setCurrentSessionTab(int index)
{
    if (index >= 0 && index < Tabs->count())
        Tabs->setCurrentIndex(index);
}

void MainTabArea::setSessionTabCaption(int index, const QString &caption)
{
    Tabs->setTabText(index, caption);
}

void MainTabArea::setSessionTabImage(int index, int imageIndex)
{
    Tabs->setTabIcon(index, ToolImages::icon(imageIndex));
}

void MainTabArea::ShowMdiChild(QWidget *form)
{
    // A window already in front only gets its top-level window activated: commands are not bound
    // again and no signal goes out. A null form does not count as this case.
    if (form && m_stack->currentWidget() == form) {
        window()->activateWindow();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A window joins the stack when it is first shown, and the stack becomes its parent.
    if (form && m_stack->indexOf(form) < 0)
        m_stack->addWidget(form);
    m_stack->setCurrentWidget(form ? form : m_empty);
    // The reset must come before the binding; the other way round it would wipe what the new
    // window has just bound, and without it the previous window's commands would remain.
    if (m_resetActions)
        m_resetActions();
    // Null, or a form that is not a SessionWindow, binds nothing and leaves the commands neutral.
    if (auto *window = dynamic_cast<SessionWindow *>(form))
        window->BindMainActions(m_binder);
    // Override cursors stack up, so each set needs its restore. The early return above leaves
    // before the cursor is set.
    QApplication::restoreOverrideCursor();
    // Sent last, when the window is in front and bound. The form is null when the empty page is
    // shown, so receivers must expect that.
    Q_EMIT sessionWindowShown(form);
}

QWidget *MainTabArea::activeSessionWindow() const
{
    QWidget *current = m_stack->currentWidget();
    // The empty page is internal and is reported as no window.
    return current == m_empty ? nullptr : current;
}

QWidget *MainTabArea::homePage()
{
    const HomePageFactory &factory = homePageFactory();
    // The page is not kept here: each call runs the factory again.
    return factory ? factory() : nullptr;
}

void MainTabArea::TabsTabClose(int index)
{
    if (index <= 0 || index >= Tabs->count())
        return;
    // The tab's windows first: a refusal (an edit in progress) needs no further question.
    if (!SessionsMayClose({ Tabs->slotAt(index) }))
        return;
    if (ShowHideableMessage(u"Close Tab?"_s, u"Are you sure you want to close this tab?"_s,
                            Settings.HideCloseTabMsg, true)) {
        CloseSessionTab(index);
    } else {
        // A ticked "Don't show me this again" together with No does not stick.
        Settings.HideCloseTabMsg = false;
    }
}

bool MainTabArea::mayCloseTabs(const QList<int> &indexes) const
{
    QList<int> tabSlots;
    // Slots are collected first so that a single call asks about all the tabs together, before any
    // of them is closed.
    for (const int index : indexes)
        tabSlots << Tabs->slotAt(index);
    return SessionsMayClose(tabSlots);
}

void MainTabArea::CloseAllTabs()
{
    QList<int> closing;
    for (int index = 1; index < Tabs->count(); ++index)
        closing << index;
    if (!mayCloseTabs(closing))
        return;
    // After each close the next tab moves to index 1, so that index is closed until only Home is
    // left: four tabs take three rounds. If a close leaves the count unchanged, the loop stops
    // instead of running forever.
    while (Tabs->count() > 1) {
        const int before = Tabs->count();
        CloseSessionTab(1);
        if (Tabs->count() == before)
            break;
    }
}

void MainTabArea::CloseOtherTabs()
{
    const int keep = Tabs->slotAt(Tabs->currentIndex());
    QList<int> closing;
    // Collected from the right, so closing one tab does not shift the indexes still to come. With
    // five tabs and index 2 current, the list is 4, 3, 1.
    for (int index = Tabs->count() - 1; index >= 1; --index) {
        if (Tabs->slotAt(index) != keep)
            closing << index;
    }
    if (!mayCloseTabs(closing))
        return;
    for (const int index : std::as_const(closing))
        CloseSessionTab(index);
}

void MainTabArea::CloseTabsToTheRight()
{
    QList<int> closing;
    // Again from the right: with four tabs and index 1 current, 3 and then 2 are closed. With the
    // last tab current the list is empty.
    for (int index = Tabs->count() - 1; index > Tabs->currentIndex(); --index)
        closing << index;
    if (!mayCloseTabs(closing))
        return;
    for (const int index : std::as_const(closing))
        CloseSessionTab(index);
}

void MainTabArea::showTabMenu(const QPoint &pos)
{
    // "Other" and "this one" mean the tab under the mouse: it comes forward before the menu
    // shows, so the menu acts on the tab the user sees. Off the tabs the current one stays.
    const int index = Tabs->tabAt(pos);
    if (index >= 0)
        Tabs->setCurrentIndex(index);
    // The position comes in the tab bar's coordinates, while popup() needs global ones.
    TabMenu->popup(Tabs->mapToGlobal(pos));
}

void MainTabArea::tabsChange(int index)
{
    const int slot = Tabs->slotAt(index);
    // A negative slot means there is no session to activate. Slot 0, the home tab, passes.
    if (slot >= 0)
        ActivateSession(slot);
}

void MainTabArea::homeTabMoveRefused()
{
    ShowInfoBox(u"Cannot move tab"_s,
                u"The home tab cannot be moved.  You can move any of the other tabs by dragging "
                "them to their new position."_s);
}
