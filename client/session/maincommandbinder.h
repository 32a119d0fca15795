// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QMetaObject>

#include <functional>

class QAbstractButton;
class QComboBox;
class QObject;
class QWidget;

// The main window's commands a subsystem's window or module may reach. The subsystems sit
// below the main window and never see its actions; they name a command here instead.
enum class MainCommand {
    // Shared commands: the window the tab area shows binds those it supports.
    Back,
    PageHelp,
    Print,
    Send,
    SendPdf,
    SendDoc,
    SendJpg,
    Export,
    SendStoreLink,
    ExcelSummary,
    CopyProduct,
    // The main window's own commands a module answers (setCommand) or a window runs.
    Tradeshows,
    PersonalIds,
    SupplierPersonalInfo,
    Presentation,
    RequestHistory,
    TAVOim,
};

// The list toolbar a match list drives: the view and sort boxes, tagged-only and all.
struct ListToolbar
{
    QComboBox *viewBox = nullptr;
    QComboBox *sortBox = nullptr;
    QAbstractButton *taggedOnly = nullptr;
    QAbstractButton *all = nullptr;
};

// What the main window offers the windows below it. It implements this once; a session
// window binds through it when shown (SessionWindow::BindMainActions), a module answers the
// main window's own commands through it, and tests record what was bound with a fake.
//
//   void TfrmPic::BindMainActions(MainCommandBinder &binder)
//   {
//       binder.bind(MainCommand::PageHelp, this, [this] { HelpBtnClick(); });
//   }
class MainCommandBinder
{
public:
    virtual ~MainCommandBinder() = default;

    // Points a shared command at a window's handler and enables it; the binding is cut at the
    // next reset of the shared commands or when the window is destroyed.
    virtual void bind(MainCommand command, QObject *window, std::function<void()> handler) = 0;
    // Keeps a connection a window made to the shared controls, to be cut at the next reset.
    virtual void keep(const QMetaObject::Connection &connection) = 0;
    // Shows the list toolbar's sort and view panels in place of the edit buttons and hands
    // out its controls (null where the main window has none).
    virtual ListToolbar showListToolbar() = 0;
    // Shows or hides the list view box alone, and hands it out (null where the main window
    // has none).
    virtual QComboBox *showListViewPanel(bool visible) = 0;

    // Replaces the handler of one of the main window's own commands.
    virtual void setCommand(MainCommand command, std::function<void()> handler) = 0;
    // Runs one of the main window's commands as its menu entry would.
    virtual void run(MainCommand command) = 0;
    // Opens the help at a context number.
    virtual void showHelp(int context) = 0;
    // The window a main-window command's dialog is owned by.
    virtual QWidget *dialogOwner() = 0;
    // Adds a question the program's exit asks before it ends (false keeps the program
    // running), after those added before, and what closes the window once every question was
    // answered yes (asking nothing more). holds, when given, is looked at before any question:
    // true when the window cannot be asked yet (work under way that must end first); the exit
    // then asks nothing and waits, and the window runs resumeExit() once it can be asked.
    virtual void addCloseQuery(std::function<bool()> ask, std::function<void()> close = {},
                               std::function<bool()> holds = {})
    {
        Q_UNUSED(ask);
        Q_UNUSED(close);
        Q_UNUSED(holds);
    }
    // Runs the program's exit again for a window that held it, "Exit?" being answered already.
    virtual void resumeExit() { }
    // Draws the status bar again (the connection and the own messaging availability).
    virtual void refreshStatusBar() { }
};

// The main window's binder while it exists (it installs itself); null without one.
MainCommandBinder *mainCommandBinder();
void SetMainCommandBinder(MainCommandBinder *binder);

// Help at a context through the main window; nothing without one.
void ShowHelp(int context);
// Runs a main-window command; false without a main window.
bool RunMainCommand(MainCommand command);

// Print, Send with its PDF, Word and JPEG entries and Save as Document bound to a window's
// report handlers (PrintRptClick, SendRptClick(format), ExportRptClick).
template<typename Window> void BindReportCommands(MainCommandBinder &binder, Window &window)
{
    Window *w = &window;
    binder.bind(MainCommand::Print, w, [w] { w->PrintRptClick(); });
    binder.bind(MainCommand::Send, w, [w] { w->SendRptClick(0); });
    binder.bind(MainCommand::SendPdf, w, [w] { w->SendRptClick(0); });
    binder.bind(MainCommand::SendDoc, w, [w] { w->SendRptClick(1); });
    binder.bind(MainCommand::SendJpg, w, [w] { w->SendRptClick(2); });
    binder.bind(MainCommand::Export, w, [w] { w->ExportRptClick(); });
}
