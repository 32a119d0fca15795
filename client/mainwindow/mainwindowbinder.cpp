// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainwindowbinder.h"

#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/maintoolbar.h"

#include "platform/help/helpservice.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

// Turns the command calls that windows make through the binder into calls on the main window's own
// objects. A command is first mapped to its action, and bind, setCommand and run then work on that
// action, through MainActions or directly. The list view calls change the toolbar and hand back
// its boxes for the caller to fill and connect. The binder keeps plain references, so the window,
// the actions and the toolbar must outlive it.
MainWindowBinder::MainWindowBinder(QWidget &window, MainActions &actions, MainToolBar &toolBar)
    : m_window(window)
    , m_actions(actions)
    , m_toolBar(toolBar)
{ }

QAction *MainWindowBinder::action(MainCommand command) const
{
    // The switch has no default, so a compiler that warns about unhandled enum values can point at
    // a command added without its action. Null is returned just for a value that no case names.
    const MainActions &a = m_actions;
    switch (command) {
    case MainCommand::Back:
        return a.BackBtn;
    case MainCommand::PageHelp:
        return a.PageHelp;
    case MainCommand::Print:
        return a.FilePrint;
    case MainCommand::Send:
        return a.FileSend;
    case MainCommand::SendPdf:
        return a.FileSendPDF;
    case MainCommand::SendDoc:
        return a.FileSendDOC;
    case MainCommand::SendJpg:
        return a.FileSendJPG;
    case MainCommand::Export:
        return a.FileExport;
    case MainCommand::SendStoreLink:
        return a.FileSendVLLink;
    case MainCommand::ExcelSummary:
        return a.ExportExcelSummary;
    case MainCommand::CopyProduct:
        return a.EditCopyProd;
    case MainCommand::Tradeshows:
        return a.ToolsTradeshows;
    case MainCommand::PersonalIds:
        return a.ToolsPersIDs;
    case MainCommand::SupplierPersonalInfo:
        return a.ReportsSuppPersonalInfo;
    case MainCommand::Presentation:
        return a.ToolsPresentation;
    case MainCommand::RequestHistory:
        return a.ToolsRequestHist;
    case MainCommand::TAVOim:
        return a.ToolsTAVOim;
    }
    return nullptr;
}

void MainWindowBinder::bind(MainCommand command, QObject *window, std::function<void()> handler)
{
    m_actions.bind(action(command), window, std::move(handler));
}

void MainWindowBinder::keep(const QMetaObject::Connection &connection)
{
    m_actions.keep(connection);
}

ListToolbar MainWindowBinder::showListToolbar()
{
    // The two panels show in place of the edit buttons, and this lasts until the toolbar is reset.
    m_toolBar.setEditButtonsVisible(false);
    m_toolBar.setSortPanelVisible(true);
    m_toolBar.setListViewPanelVisible(true);
    // The values fill ListToolbar by position, view box before sort box. Both are QComboBox
    // pointers, so swapping them would still compile.
    return { m_toolBar.ProdListView, m_toolBar.ProdSortBy, m_toolBar.ViewTaggedOnlyBtn,
             m_toolBar.ViewAllBtn };
}

QComboBox *MainWindowBinder::showListViewPanel(bool visible)
{
    // The sort box and the edit buttons stay as they are, unlike in showListToolbar. The box is
    // returned even when it has just been hidden.
    m_toolBar.setListViewPanelVisible(visible);
    return m_toolBar.ProdListView;
}

void MainWindowBinder::setCommand(MainCommand command, std::function<void()> handler)
{
    m_actions.setCommand(action(command), std::move(handler));
}

void MainWindowBinder::run(MainCommand command)
{
    action(command)->trigger();
}

void MainWindowBinder::addCloseQuery(std::function<bool()> ask, std::function<void()> close,
                                     std::function<bool()> holds)
{
    // The window is held as a plain QWidget, so the cast finds out whether it is the real main
    // window. With another widget the three functions are dropped and never asked.
    if (auto *main = qobject_cast<TfrmMain *>(&m_window))
        main->AddCloseQuery(std::move(ask), std::move(close), std::move(holds));
}

void MainWindowBinder::resumeExit()
{
    if (auto *main = qobject_cast<TfrmMain *>(&m_window))
        main->ResumeExit();
}

void MainWindowBinder::refreshStatusBar()
{
    if (auto *main = qobject_cast<TfrmMain *>(&m_window))
        main->RefreshStatusBar();
}

void MainWindowBinder::showHelp(int context)
{
    // Without a help service the request does nothing.
    if (HelpService *help = helpService())
        help->showContext(context);
}
