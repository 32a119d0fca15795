// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's commands and menus, built from one declared table (captions, hints,
// shortcuts, images).
//
// Two kinds of commands live here. The main window's own commands (Connect, Exit, the services
// and tools) run what setCommand gave them; the subsystem that brings a command's
// window replaces the handler the same way (its module, through MainCommandBinder). The shared
// commands (Back, Print, Send and its entries, Save as Document, Export Excel Summary, New,
// Open, Save, Copy Product Info, page Help) belong to the window the tab strip shows:
// ResetMainActions cuts every binding and disables them, then the shown window binds the ones
// it supports through MainWindowBinder, which names them by MainCommand:
//
//   void TfrmSuppInf::BindMainActions(MainCommandBinder &binder)
//   {
//       binder.bind(MainCommand::Print, this, [this] { PrintRptClick(); });
//   }
class MainActions : public QObject
{
    Q_OBJECT
public:
    // The actions' parent and shortcut context.
    explicit MainActions(QWidget *window);

    // File
    QAction *FileNew, *FileOpen, *FileSave, *FilePrint, *FileExport, *FileSend, *FileSendPDF,
        *FileSendDOC, *FileSendJPG, *FileSendVLLink, *ExportExcelSummary, *FileExit1;
    // Edit
    QAction *EditUndo1, *EditCut1, *EditCopy1, *EditCopyProd, *EditPaste1, *EditDelete1,
        *EditSelectAll1;
    // Communications, navigation
    QAction *CommConnect, *CommDisconnect, *BackBtn, *HomeBtn, *PageHelp, *NextTab, *PreviousTab;
    // Services and tools
    QAction *ToolsProdSearch, *ToolsSuppSearch, *ToolsPresentation, *ToolsKMD, *ToolsAddressBook,
        *ToolsProjectCenter, *ToolsOrderTracking, *ToolsTAVOim, *ToolsPublications,
        *ToolsTradeshows, *ToolsOptions, *ToolsAcctInfo, *ToolsPersIDs, *ToolsRequestHist;
    // Reports
    QAction *ReportsSuppPersonalInfo, *ReportsPrefGroupList;
    // Help
    QAction *HelpContents, *HelpTAVOWeb, *HelpTechSpt, *HelpRemoteSupport, *HelpTraining,
        *HelpUpdNotes, *HelpContactUs, *HelpAbout1;

    // The four send formats: the File menu's "Send via Email" entry.
    QMenu *SendMenu;

    // Fills the menu bar: File, Edit, Communications, Services, Tools, Reports, Help.
    void buildMenus(QMenuBar *menuBar);
    // The menus whose letters the shown window's controls use give them up, so that Alt and
    // the letter press the control, as in a window of its own, and take another letter of
    // their titles that neither the controls nor another menu holds; the others keep theirs.
    void yieldMenuMnemonics(const QSet<QChar> &taken);
    // Every action with its table name, for lookups by name ("ToolsKMD").
    QAction *action(const QString &name) const;
    QList<QAction *> allActions() const;

    // The main window's own commands: replaces the action's handler.
    void setCommand(QAction *action, std::function<void()> handler);

    // The shared commands, in the order ResetMainActions treats them.
    const QList<QAction *> &sharedActions() const { return m_shared; }
    // Puts the shared commands back to neutral: every binding and kept connection cut, every
    // shared command disabled, the Vendlane link, Excel summary and Copy Product Info entries
    // hidden, page Help on the help contents. Emits actionsReset for the toolbar's part.
    void ResetMainActions();
    // Points a shared command at a window's handler, enables and shows it. The binding goes
    // with the window when it is destroyed.
    void bind(QAction *action, QObject *window, std::function<void()> handler);
    // Keeps a connection a window made to the shared controls, to be cut at the next reset.
    void keep(const QMetaObject::Connection &connection);
    // The window a shared command is bound to (this object for page Help's own help); null
    // when unbound.
    QObject *boundTo(const QAction *action) const;

Q_SIGNALS:
    void actionsReset();

private:
    struct Binding
    {
        QPointer<QObject> owner;
        QMetaObject::Connection connection;
    };

    void unbind(QAction *action);

    QWidget *m_window;
    // The bar's menus with their own titles.
    QList<std::pair<QMenu *, QString>> m_menus;
    QList<QAction *> m_shared;
    QHash<const QAction *, Binding> m_bindings;
    QHash<const QAction *, QMetaObject::Connection> m_commands;
    QList<QMetaObject::Connection> m_kept;
};
