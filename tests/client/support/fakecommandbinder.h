// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/maincommandbinder.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

// Stands in for the main window's commands: records what windows bind, the commands modules
// set and run, and the help contexts asked for. Installed as the process's binder while it
// lives when made with install = true.
//
//   FakeCommandBinder binder(true);
//   window.BindMainActions(binder);
//   EXPECT_EQ(binder.boundTo(MainCommand::Print), &window);
class FakeCommandBinder : public MainCommandBinder
{
public:
    explicit FakeCommandBinder(bool install = false)
        : m_installed(install)
    {
        if (install) {
            m_previous = mainCommandBinder();
            SetMainCommandBinder(this);
        }
    }
    ~FakeCommandBinder() override
    {
        if (m_installed && mainCommandBinder() == this)
            SetMainCommandBinder(m_previous);
    }

    void bind(MainCommand command, QObject *window, std::function<void()> handler) override
    {
        bound[command] = { window, std::move(handler) };
    }
    void keep(const QMetaObject::Connection &connection) override { kept << connection; }
    ListToolbar showListToolbar() override
    {
        listToolbarShown = true;
        return {};
    }
    QComboBox *showListViewPanel(bool visible) override
    {
        listViewPanel = visible;
        return viewBox;
    }
    void setCommand(MainCommand command, std::function<void()> handler) override
    {
        commands[command] = std::move(handler);
    }
    void run(MainCommand command) override
    {
        runs << command;
        if (const auto handler = commands.value(command))
            handler();
    }
    void showHelp(int context) override { helpContexts << context; }
    QWidget *dialogOwner() override { return nullptr; }
    // closeQueries holds each window's question followed by its closing, as one exit of that
    // window alone runs them (nothing asked while the window holds the exit); asks, closes and
    // holds hold the parts.
    void addCloseQuery(std::function<bool()> ask, std::function<void()> close = {},
                       std::function<bool()> holds = {}) override
    {
        closeQueries << [ask, close, holds] {
            if (holds && holds())
                return false;
            if (ask && !ask())
                return false;
            if (close)
                close();
            return true;
        };
        asks << ask;
        closes << close;
        this->holds << holds;
    }
    // A held exit run again: counted, and each window's exit run again as closeQueries does.
    void resumeExit() override
    {
        ++exitResumes;
        for (const auto &query : std::as_const(closeQueries))
            query();
    }

    // The window a command is bound to, null when unbound.
    QObject *boundTo(MainCommand command) const { return bound.value(command).window; }
    // Runs the handler bound to a command; false when none is.
    bool trigger(MainCommand command) const
    {
        const auto handler = bound.value(command).handler;
        if (handler)
            handler();
        return bool(handler);
    }
    // Forgets the bindings, as the main window's reset does.
    void reset()
    {
        bound.clear();
        kept.clear();
        listToolbarShown = false;
    }

    struct Binding
    {
        QPointer<QObject> window;
        std::function<void()> handler;
    };
    QHash<MainCommand, Binding> bound;
    QList<QMetaObject::Connection> kept;
    QHash<MainCommand, std::function<void()>> commands;
    QList<MainCommand> runs;
    QList<int> helpContexts;
    QList<std::function<bool()>> closeQueries;
    QList<std::function<bool()>> asks;
    QList<std::function<void()>> closes;
    QList<std::function<bool()>> holds;
    int exitResumes = 0;
    bool listToolbarShown = false;
    bool listViewPanel = false;
    // The view box showListViewPanel hands out.
    QComboBox *viewBox = nullptr;

private:
    bool m_installed;
    MainCommandBinder *m_previous = nullptr;
};
