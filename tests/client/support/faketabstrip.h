// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/session/sessionwindow.h"
#include "tests/client/support/fakecommandbinder.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Behaves as the main window's QTabBar does: a removal of the current tab selects the tab to
// its right (or the new last one), and every change of the current tab runs the change
// handler, which activates the new current tab's slot.
class FakeTabStrip : public SessionTabStrip
{
public:
    struct Tab
    {
        QString caption;
        int image;
        int slot;
    };

    FakeTabStrip() { tabs.append({ QStringLiteral("Home"), 27, 0 }); }

    int addSessionTab(const QString &caption, int imageIndex, int slot) override
    {
        tabs.append({ caption, imageIndex, slot });
        return tabs.size() - 1;
    }
    void removeSessionTab(int index) override
    {
        tabs.removeAt(index);
        if (index < current || current == tabs.size()) {
            --current;
            changed();
        } else if (index == current) {
            changed();
        }
    }
    int sessionTabCount() const override { return tabs.size(); }
    int sessionTabSlot(int index) const override
    {
        return index >= 0 && index < tabs.size() ? tabs[index].slot : -1;
    }
    int currentSessionTab() const override { return current; }
    void setCurrentSessionTab(int index) override
    {
        if (index == current)
            return;
        current = index;
        changed();
    }
    void setSessionTabCaption(int index, const QString &caption) override
    {
        tabs[index].caption = caption;
    }
    void setSessionTabImage(int index, int imageIndex) override { tabs[index].image = imageIndex; }
    void ShowMdiChild(QWidget *form) override
    {
        if (form == active)
            return;
        active = form;
        commands.reset();
        if (auto *window = dynamic_cast<SessionWindow *>(form))
            window->BindMainActions(commands);
    }
    QWidget *activeSessionWindow() const override { return active; }
    QWidget *homePage() override { return &home; }

    // A drag of a tab, as the user does it.
    void moveTab(int from, int to)
    {
        const int currentSlot = tabs[current].slot;
        tabs.move(from, to);
        for (int i = 0; i < tabs.size(); ++i) {
            if (tabs[i].slot == currentSlot)
                current = i;
        }
    }

    QList<Tab> tabs;
    int current = 0;
    QPointer<QWidget> active;
    QWidget home;
    // What the shown window bound.
    FakeCommandBinder commands;

private:
    void changed() { ActivateSession(sessionTabSlot(current)); }
};
