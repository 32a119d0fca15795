// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/frmprojectcenter.h"

#include "client/base/messageboxes.h"
#include "client/base/tabfields.h"
#include "client/base/win1252validator.h"
#include "client/net/tcm.h"
#include "client/projectcenter/projectcentereditors.h"
#include "client/projectcenter/projectcenterviews.h"
#include "client/session/maincommandbinder.h"
#include "client/widgets/toolimages.h"
#include "common/win1252codec.h"
#include "platform/help/helpkey.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width of the name column while the list has three columns. With the folder column shown, the
// name gives up that column's width: 365 - 175 = 190.
constexpr int kNameWidth = 365;
constexpr int kFolderColumnWidth = 175;
constexpr int kRefreshMs = 1000;

// Gives three heads, or four when a folder caption is passed. The caption goes in at position 1,
// which moves Type and Last Update one place right; setFolderColumn() and hasFolderColumn() depend
// on that layout.
QStringList listHeads(const QString &folderCaption)
{
    QStringList heads { QStringLiteral("     Name"), QStringLiteral("Type"),
                        QStringLiteral("Last Update") };
    if (!folderCaption.isEmpty())
        heads.insert(1, folderCaption);
    return heads;
}

// A tool button; hint is "short|long" (the tip and the status text).
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    // A button without text, such as HelpBtn, shows its icon instead.
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // Section 0 is the tip and section -1, the last, is the status text. A hint without '|', such
    // as "Get help", has one section and serves as both.
    button->setToolTip(hint.section(u'|', 0, 0));
    button->setStatusTip(hint.section(u'|', -1));
    return button;
}

QFrame *separator(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The object name is set apart from the visible text. Entries made with visible false stay hidden
// until the tab's constructor or one of the two popup methods shows them.
QAction *menuAction(QMenu *menu, const char *name, const QString &text, bool visible = true)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setVisible(visible);
    return action;
}

} // namespace

// The form as a tab. The other constructor has run to its end before this body starts, so the
// controls exist; the body then shows the note and art file commands that were built hidden, and
// hides the help button.
TfrmProjectCenter::TfrmProjectCenter(QWidget *parent)
    : TfrmProjectCenter(parent, ProjectCenterMode::Browse)
{
    m_sessionTab = true;
    HelpBtn->setVisible(false);
    HelpSep->setVisible(false);
    NewNoteAction->setVisible(true);
    NewPicAction->setVisible(true);
    NewNoteSep->setVisible(true);
    NewNoteToolBtn->setVisible(true);
    NewPicToolBtn->setVisible(true);
}

TfrmProjectCenter::TfrmProjectCenter(QWidget *parent, ProjectCenterMode mode)
    : QWidget(parent)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("frmProjectCenter"));
    setWindowTitle(QStringLiteral("Project Center"));
    resize(650, 519);
    setMinimumSize(650, 250);
    // The order matters: connectControls() uses the widgets and actions that the two calls before
    // it create.
    buildControls();
    buildMenus();
    connectControls();
}

// A form destroyed while ShowModal() is still waiting must end that loop, or the caller would stay
// in it with no window left to close.
TfrmProjectCenter::~TfrmProjectCenter()
{
    if (m_modalLoop)
        m_modalLoop->quit();
}

// Builds the dialog for saving and returns it unshown. A single item gets an editable name, filled
// from the first tab field of items; with several items there is no name box.
TfrmProjectCenter *TfrmProjectCenter::CreateSavePicker(QWidget *owner, ProjectItemType itemType,
                                                       int count, const QByteArray &items,
                                                       const QString &file, qint32 itemKey)
{
    auto *form = new TfrmProjectCenter(owner, ProjectCenterMode::Save);
    form->m_itemType = itemType;
    form->m_itemCount = count;
    form->m_items = items;
    form->m_file = file;
    form->ItemKey = itemKey;
    // Comes before the widgets below are adjusted, as it turns the form into a dialog and reveals
    // the panel with the name box and buttons.
    form->showDialogLayout();
    if (count == 1) {
        form->SaveName->setText(Win1252Codec::toUnicode(GetTabField(items, 0)));
        form->SaveNameLbl->setVisible(true);
        form->SaveName->setVisible(true);
    }
    // Saving needs just the folder tree. UpdateForFolder() likewise loads no items in Save mode,
    // so the file list would stay empty.
    for (QWidget *w : { static_cast<QWidget *>(form->FileList), form->SeparatorBar,
                        static_cast<QWidget *>(form->DeleteFileBtn), form->SearchPanel })
        w->setVisible(false);
    form->setWindowTitle(QStringLiteral("Save to Project Center"));
    return form;
}

// Builds the dialog for opening, returned unshown, from the same panel as the save picker with
// Open in the place of Save. It keeps the file list, and so gets more width than the default 650.
TfrmProjectCenter *TfrmProjectCenter::CreateOpenPicker(QWidget *owner, ProjectCenterMode mode)
{
    auto *form = new TfrmProjectCenter(owner, mode);
    form->showDialogLayout();
    form->ChooseFolderLabel->setVisible(false);
    form->SaveBtn->setVisible(false);
    form->OpenBtn->setVisible(true);
    form->setWindowTitle(QStringLiteral("Open from Project Center"));
    form->resize(795, form->height());
    return form;
}

void TfrmProjectCenter::showDialogLayout()
{
    // Makes the form a window of its own although it has a parent. Qt hides a widget whose flags
    // change, so this is done before the form is shown.
    setWindowFlags(Qt::Dialog);
    // As a tab the main window's page help answers F1; as a dialog its own Help button does.
    AddHelpKey(this, HelpBtn);
    SavePanel->setVisible(true);
}

// Shows the form and waits in a local event loop until closeEvent() or the destructor ends it. The
// caller gets control back after that, as with a modal QDialog.
void TfrmProjectCenter::ShowModal()
{
    QEventLoop loop;
    // The loop lives on this call's stack, so the pointer is valid only while the call runs and is
    // cleared below.
    m_modalLoop = &loop;
    setWindowModality(Qt::ApplicationModal);
    // The form may be deleted while the loop runs. The guarded pointer then becomes null, and the
    // member is not touched on a destroyed object.
    QPointer<TfrmProjectCenter> self(this);
    show();
    loop.exec(QEventLoop::DialogExec);
    if (self)
        m_modalLoop = nullptr;
}

void TfrmProjectCenter::buildControls()
{
    ToolBar = new QWidget(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    CreateFolderBtn = toolButton(ToolBar, "CreateFolderBtn", QStringLiteral("Create Folder"),
                                 QStringLiteral("Create Folder|Create a new folder"));
    DeleteFolderBtn = toolButton(ToolBar, "DeleteFolderBtn", QStringLiteral("Delete Folder"),
                                 QStringLiteral("Delete Folder|Delete the current folder"));
    NewNoteSep = separator(ToolBar, "NewNoteSep");
    NewNoteToolBtn = toolButton(ToolBar, "NewNoteToolBtn", QStringLiteral("New Note"),
                                QStringLiteral("Add a new note"));
    NewPicToolBtn = toolButton(ToolBar, "NewPicToolBtn", QStringLiteral("New Art File"),
                               QStringLiteral("Add a new art file"));
    SeparatorBar = separator(ToolBar, "SeparatorBar");
    DeleteFileBtn = toolButton(ToolBar, "DeleteFileBtn", QStringLiteral("Delete File"),
                               QStringLiteral("Delete File|Delete the selected file"));
    HelpSep = separator(ToolBar, "HelpSep");
    HelpBtn = toolButton(ToolBar, "HelpBtn", QString(), QStringLiteral("Get help"));
    HelpBtn->setIcon(ToolImages::icon(ToolImages::Glyph::Help));
    // Hidden to begin with, so the pickers come without note and art file commands; the tab's
    // constructor shows them again.
    for (QWidget *w : { static_cast<QWidget *>(NewNoteSep), static_cast<QWidget *>(NewNoteToolBtn),
                        static_cast<QWidget *>(NewPicToolBtn) })
        w->setVisible(false);

    SearchPanel = new QWidget(ToolBar);
    SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
    SearchFor = new QLineEdit(SearchPanel);
    SearchFor->setObjectName(QStringLiteral("SearchFor"));
    SearchGoBtn = new QPushButton(QStringLiteral("Go"), SearchPanel);
    SearchGoBtn->setObjectName(QStringLiteral("SearchGoBtn"));
    Button1 = new QPushButton(QStringLiteral("Clear"), SearchPanel);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *searchRow = new QHBoxLayout(SearchPanel);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(new QLabel(QStringLiteral("Search for:"), SearchPanel));
    searchRow->addWidget(SearchFor);
    searchRow->addWidget(SearchGoBtn);
    searchRow->addWidget(Button1);

    auto *tools = new QHBoxLayout(ToolBar);
    tools->setContentsMargins(2, 2, 2, 2);
    // This list sets the order of the buttons from left to right. The stretch after it pushes the
    // search panel to the right edge.
    for (QWidget *w :
         { static_cast<QWidget *>(CreateFolderBtn), static_cast<QWidget *>(DeleteFolderBtn),
           NewNoteSep, static_cast<QWidget *>(NewNoteToolBtn),
           static_cast<QWidget *>(NewPicToolBtn), SeparatorBar,
           static_cast<QWidget *>(DeleteFileBtn), HelpSep, static_cast<QWidget *>(HelpBtn) })
        tools->addWidget(w);
    tools->addStretch();
    tools->addWidget(SearchPanel);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    FolderList = new ProjectFolderView(Splitter);
    FolderList->setObjectName(QStringLiteral("FolderList"));
    FolderList->setToolTip(QStringLiteral("Right-click for actions"));
    FolderList->setHeaderHidden(true);
    FolderList->setRootIsDecorated(false);
    // Renaming starts with the platform's edit key (F2 on Windows) or from code. A click just
    // selects, so a name is not opened for editing by accident.
    FolderList->setEditTriggers(QAbstractItemView::EditKeyPressed);
    FolderList->setContextMenuPolicy(Qt::CustomContextMenu);
    FolderList->setMinimumWidth(150);
    FileList = new ProjectItemView(Splitter);
    // Folder and file names are renamed in place.
    KeepWin1252Editing(FolderList);
    KeepWin1252Editing(FileList);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->setToolTip(QStringLiteral("Double-click to open the item"));
    FileList->setRootIsDecorated(false);
    FileList->setUniformRowHeights(true);
    // Several files can be selected at once, so the file commands have to cope with more than one
    // row; Rename is enabled for exactly one.
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileList->setEditTriggers(QAbstractItemView::EditKeyPressed);
    FileList->setContextMenuPolicy(Qt::CustomContextMenu);
    FileList->header()->setSectionsClickable(true);
    // No sort arrow is drawn by the header. A click on a head goes to FileListColumnClick(), which
    // does the sorting.
    FileList->header()->setSortIndicatorShown(false);
    FolderList->setPartner(FileList);
    // Gives the file list its plain three heads and their widths before the form is first seen.
    setFolderColumn(QString());
    Splitter->addWidget(FolderList);
    Splitter->addWidget(FileList);
    // Extra width goes to the file list when the window grows. The starting sizes, 209 and 441,
    // add up to the form's default width of 650.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({ 209, 441 });

    SavePanel = new QWidget(this);
    SavePanel->setObjectName(QStringLiteral("SavePanel"));
    ChooseFolderLabel = new QLabel(
        QStringLiteral("Please choose a folder from the list above, then click Save.  Right-click "
                       "or use the toolbar at the top to create a new folder."),
        SavePanel);
    ChooseFolderLabel->setWordWrap(true);
    ProdClipboardMsg = new QLabel(
        QStringLiteral("The product clipboard is a convenient area to temporarily save "
                       "products.  The clipboard keeps products added during the past 30 days "
                       "and automatically deletes the older ones.  File the products in other "
                       "folders to keep them longer."),
        SavePanel);
    ProdClipboardMsg->setWordWrap(true);
    ProdClipboardMsg->setVisible(false);
    SaveNameLbl = new QLabel(QStringLiteral("Name:"), SavePanel);
    SaveName = new QLineEdit(SavePanel);
    SaveName->setObjectName(QStringLiteral("SaveName"));
    // Qt cuts text set from code to this length too, so a longer item name put in by
    // CreateSavePicker() is shortened.
    SaveName->setMaxLength(100);
    KeepWin1252(SaveName);
    SaveNameLbl->setBuddy(SaveName);
    SaveNameLbl->setVisible(false);
    SaveName->setVisible(false);
    SaveBtn = new QPushButton(QStringLiteral("&Save"), SavePanel);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    // Stays disabled until UpdateForFolder() finds a selected folder that takes items.
    SaveBtn->setEnabled(false);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), SavePanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    OpenBtn = new QPushButton(QStringLiteral("&Open"), SavePanel);
    OpenBtn->setObjectName(QStringLiteral("OpenBtn"));
    OpenBtn->setVisible(false);
    // Enabled by FileListClick() once a file is selected in one of the open modes.
    OpenBtn->setEnabled(false);
    auto *panel = new QVBoxLayout(SavePanel);
    panel->addWidget(ChooseFolderLabel);
    panel->addWidget(ProdClipboardMsg);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SaveNameLbl);
    buttons->addWidget(SaveName, 1);
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(OpenBtn);
    buttons->addWidget(CancelBtn);
    panel->addLayout(buttons);
    // The tab does without this panel; showDialogLayout() shows it for the pickers.
    SavePanel->setVisible(false);

    RefreshTimer = new QTimer(this);
    RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    RefreshTimer->setInterval(kRefreshMs);
    // Fires once per start, and starting it again while it runs begins the wait anew.
    // ScheduleRefresh() relies on this.
    RefreshTimer->setSingleShot(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(Splitter, 1);
    layout->addWidget(SavePanel);
}

// Creates both context menus with their entries in the order shown. Which entries are visible and
// enabled depends on the selection, and is settled by FolderPopUpMenuPopup() and
// FilePopUpMenuPopup() just before a menu opens.
void TfrmProjectCenter::buildMenus()
{
    FolderPopUpMenu = new QMenu(this);
    FolderPopUpMenu->setObjectName(QStringLiteral("FolderPopUpMenu"));
    RestoreFolderBtn
        = menuAction(FolderPopUpMenu, "RestoreFolderBtn", QStringLiteral("Re&store"), false);
    EmptyRecycleBin = menuAction(FolderPopUpMenu, "EmptyRecycleBin",
                                 QStringLiteral("&Empty Recycle Bin"), false);
    EmptyRecycleSeparator = FolderPopUpMenu->addSeparator();
    EmptyRecycleSeparator->setObjectName(QStringLiteral("EmptyRecycleSeparator"));
    EmptyRecycleSeparator->setVisible(false);
    InsertFolderAction
        = menuAction(FolderPopUpMenu, "InsertFolderAction", QStringLiteral("&New Folder"));
    NewNoteAction
        = menuAction(FolderPopUpMenu, "NewNoteAction", QStringLiteral("New N&ote"), false);
    NewPicAction
        = menuAction(FolderPopUpMenu, "NewPicAction", QStringLiteral("New &Art File"), false);
    FolderPopUpMenu->addSeparator();
    DeleteFolderAction
        = menuAction(FolderPopUpMenu, "DeleteFolderAction", QStringLiteral("&Delete Folder"));
    RenameFolderAction
        = menuAction(FolderPopUpMenu, "RenameFolderAction", QStringLiteral("&Rename Folder"));
    FolderPopUpMenu->addSeparator();
    FolderPropertiesAction
        = menuAction(FolderPopUpMenu, "FolderPropertiesAction", QStringLiteral("&Properties"));

    FilePopUpMenu = new QMenu(this);
    FilePopUpMenu->setObjectName(QStringLiteral("FilePopUpMenu"));
    RestoreFileBtn = menuAction(FilePopUpMenu, "RestoreFileBtn", QStringLiteral("Re&store"), false);
    AddToPresAction = menuAction(FilePopUpMenu, "AddToPresAction",
                                 QStringLiteral("&Add to Presentation"), false);
    OpenInProdList
        = menuAction(FilePopUpMenu, "OpenInProdList", QStringLiteral("Open in Product List"));
    FilePopUpMenu->addSeparator();
    LockFileAction = menuAction(FilePopUpMenu, "LockFileAction", QStringLiteral("Lock"), false);
    LockFileAction->setToolTip(QStringLiteral("Lock to prevent automatic deletion"));
    UnlockFileAction
        = menuAction(FilePopUpMenu, "UnlockFileAction", QStringLiteral("Unlock"), false);
    UnlockFileAction->setToolTip(QStringLiteral("Unlock file to allow automatic deletion"));
    CopyFileAction = menuAction(FilePopUpMenu, "CopyFileAction", QStringLiteral("&Copy"));
    DeleteFileAction = menuAction(FilePopUpMenu, "DeleteFileAction", QStringLiteral("&Delete"));
    RenameFileAction = menuAction(FilePopUpMenu, "RenameFileAction", QStringLiteral("&Rename"));
    FilePopUpMenu->addSeparator();
    FilePropertiesAction
        = menuAction(FilePopUpMenu, "FilePropertiesAction", QStringLiteral("&Properties"));
}

// Joins the controls to their handlers. Changes in the two trees are ignored while m_filling is
// set, so that rows put in by the program are not taken for the user's selection or renaming.
void TfrmProjectCenter::connectControls()
{
    using F = TfrmProjectCenter;
    connect(RefreshTimer, &QTimer::timeout, this, &F::RefreshTimerTimer);
    connect(FolderList, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_filling)
            UpdateForFolder();
    });
    connect(FolderList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_filling)
            FolderListEdited(item);
    });
    // Both kinds of drop end in one handler; its second argument tells a dragged folder (true)
    // from dragged items (false).
    connect(FolderList, &ProjectFolderView::folderDropped, this,
            [this](QTreeWidgetItem *target) { FolderListDragDrop(target, true); });
    connect(FolderList, &ProjectFolderView::itemsDropped, this,
            [this](QTreeWidgetItem *target) { FolderListDragDrop(target, false); });
    connect(FolderList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The item under the mouse becomes current first, since the menu's state and its commands
        // go by the current folder. A click on empty space keeps the folder that was current.
        if (QTreeWidgetItem *item = FolderList->itemAt(at))
            FolderList->setCurrentItem(item);
        FolderPopUpMenuPopup();
        FolderPopUpMenu->popup(FolderList->viewport()->mapToGlobal(at));
    });
    // Column 0 holds the name, so a change in another column is no renaming.
    connect(FileList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (!m_filling && column == 0)
            FileListEdited(item);
    });
    // Follows the selection and not the mouse, so a selection made with the keyboard updates the
    // buttons as well.
    connect(FileList, &QTreeWidget::itemSelectionChanged, this, &F::FileListClick);
    connect(FileList, &QTreeWidget::itemActivated, this, &F::FileListDblClick);
    connect(FileList->header(), &QHeaderView::sectionClicked, this, &F::FileListColumnClick);
    // With no file selected there is nothing to act on, and the menu does not open.
    connect(FileList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (FilePopUpMenuPopup())
            FilePopUpMenu->popup(FileList->viewport()->mapToGlobal(at));
    });
    // The trees have the keyboard focus, so Delete and F5 are caught in eventFilter() before the
    // views handle them.
    FolderList->installEventFilter(this);
    FileList->installEventFilter(this);

    // A toolbar button and its menu entry share one handler, here and below, so both ways behave
    // alike.
    connect(CreateFolderBtn, &QToolButton::clicked, this, &F::InsertFolderActionClick);
    connect(InsertFolderAction, &QAction::triggered, this, &F::InsertFolderActionClick);
    connect(DeleteFolderBtn, &QToolButton::clicked, this, &F::DeleteFolderActionClick);
    connect(DeleteFolderAction, &QAction::triggered, this, &F::DeleteFolderActionClick);
    connect(RenameFolderAction, &QAction::triggered, this, &F::RenameFolderActionClick);
    connect(FolderPropertiesAction, &QAction::triggered, this, &F::FolderPropertiesActionClick);
    connect(NewNoteToolBtn, &QToolButton::clicked, this, &F::NewNoteActionClick);
    connect(NewNoteAction, &QAction::triggered, this, &F::NewNoteActionClick);
    connect(NewPicToolBtn, &QToolButton::clicked, this, &F::NewPicActionClick);
    connect(NewPicAction, &QAction::triggered, this, &F::NewPicActionClick);
    connect(EmptyRecycleBin, &QAction::triggered, this, &F::EmptyRecycleBinClick);
    connect(RestoreFolderBtn, &QAction::triggered, this, &F::RestoreFolderBtnClick);
    connect(DeleteFileBtn, &QToolButton::clicked, this, &F::DeleteFileActionClick);
    connect(DeleteFileAction, &QAction::triggered, this, &F::DeleteFileActionClick);
    connect(RenameFileAction, &QAction::triggered, this, &F::RenameFileActionClick);
    connect(CopyFileAction, &QAction::triggered, this, &F::CopyFileActionClick);
    connect(AddToPresAction, &QAction::triggered, this, &F::AddToPresActionClick);
    connect(OpenInProdList, &QAction::triggered, this, &F::OpenInProdListClick);
    connect(LockFileAction, &QAction::triggered, this, &F::LockFileActionClick);
    connect(UnlockFileAction, &QAction::triggered, this, &F::UnlockFileActionClick);
    connect(RestoreFileBtn, &QAction::triggered, this, &F::RestoreFileBtnClick);
    connect(FilePropertiesAction, &QAction::triggered, this, &F::FilePropertiesActionClick);
    connect(SearchFor, &QLineEdit::returnPressed, this, &F::SearchGoBtnClick);
    connect(SearchGoBtn, &QPushButton::clicked, this, &F::SearchGoBtnClick);
    connect(Button1, &QPushButton::clicked, this, &F::Button1Click);
    // Enter presses the Save button, which waits for a folder that takes items.
    connect(SaveName, &QLineEdit::returnPressed, this, [this] {
        if (SaveBtn->isEnabled())
            SaveBtnClick();
    });
    connect(SaveBtn, &QPushButton::clicked, this, &F::SaveBtnClick);
    connect(OpenBtn, &QPushButton::clicked, this, &F::OpenBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &F::CancelBtnClick);
    connect(HelpBtn, &QToolButton::clicked, this, &F::HelpBtnClick);
}

// --- Modes and states ------------------------------------------------------------------------

void TfrmProjectCenter::BindMainActions(MainCommandBinder &binder)
{
    // The command handler runs long after this call has returned, so the binder has to exist for
    // as long as the binding can be used.
    MainCommandBinder *help = &binder;
    binder.bind(MainCommand::PageHelp, this, [help] { help->showHelp(HelpContext); });
}

void TfrmProjectCenter::HelpBtnClick()
{
    ShowHelp(HelpContext);
}

// Restarts the one-second wait at each call: three calls within half a second lead to one reload,
// a second after the last.
void TfrmProjectCenter::ScheduleRefresh()
{
    RefreshTimer->start();
}

void TfrmProjectCenter::RefreshTimerTimer()
{
    RefreshTimer->stop();
    // A tick while another request waits takes its turn after it.
    if (CM && CM->Waiting()) {
        // Tries again after another full interval, and keeps doing so until the connection is no
        // longer waiting.
        RefreshTimer->start();
        return;
    }
    // Passes the current folder's id, where FormShow() passes 0 for a first load.
    LoadFolders(selectedFolderId());
}

void TfrmProjectCenter::FormShow()
{
    LoadFolders(0);
}

// Runs at each show, so a tab that is shown again loads its folders again. The form is the timer's
// context object, so the call is dropped if the form is destroyed first.
void TfrmProjectCenter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The tree loads once the window is on screen, outside the show itself.
    QTimer::singleShot(0, this, &TfrmProjectCenter::FormShow);
}

// Ends ShowModal() however the window is closed, by Cancel, Escape or its frame. A form that is
// not shown modally has no loop to end.
void TfrmProjectCenter::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_modalLoop)
        m_modalLoop->quit();
}

// A plain QWidget does not close on Escape as a QDialog does, so the pickers do it here. In Browse
// mode the key is passed on, since a tab is not to be closed that way.
void TfrmProjectCenter::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_mode != ProjectCenterMode::Browse) {
        CancelBtnClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Handles Delete and F5 for the two trees. True means that the key is used up and the view does
// not see it; false lets the view have it.
bool TfrmProjectCenter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != FolderList && watched != FileList))
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool folders = watched == FolderList;
    if (key == Qt::Key_Delete) {
        // Delete acts on the tree that has the focus. With no current folder, or no selected file,
        // the key goes on to the view.
        if (folders && FolderList->currentItem())
            DeleteFolderActionClick();
        else if (!folders && !FileList->selectedItems().isEmpty())
            DeleteFileActionClick();
        else
            return false;
        return true;
    }
    if (key == Qt::Key_F5) {
        // In the folder tree F5 reloads the tree itself, in the file list just the current
        // folder's contents.
        if (folders)
            LoadFolders(selectedFolderId());
        else
            UpdateForFolder();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

FolderPlace TfrmProjectCenter::selectedPlace() const
{
    return FolderPlaceOf(FolderList->currentItem());
}

qint32 TfrmProjectCenter::selectedFolderId() const
{
    return selectedPlace().id;
}

// Switches the file list between three and four columns. An empty caption removes the folder
// column; a caption inserts it after the name.
void TfrmProjectCenter::setFolderColumn(const QString &caption)
{
    const QStringList heads = listHeads(caption);
    QStringList shown;
    for (int i = 0; i < FileList->columnCount(); ++i)
        shown << FileList->headerItem()->text(i);
    // With the right heads in place nothing is done, which keeps the rows and the column widths
    // the user has set. "In Folder" and "Original Location" both make four columns but differ in
    // text, so going from one to the other does rebuild.
    if (shown == heads)
        return;
    const bool wanted = !caption.isEmpty();
    // The rows belong to the old column layout. They go before the heads change, or their texts
    // would stand under the wrong heads.
    clearItems();
    FileList->setColumnCount(heads.size());
    FileList->setHeaderLabels(heads);
    // The folder column's 175 pixels are taken from the name, 365 against 190 + 175, so the
    // columns behind it start at the same place in both layouts.
    FileList->setColumnWidth(0, wanted ? kNameWidth - kFolderColumnWidth : kNameWidth);
    if (wanted)
        FileList->setColumnWidth(1, kFolderColumnWidth);
    // Type and Last Update sit one position further right when the folder column is there.
    FileList->setColumnWidth(wanted ? 2 : 1, 85);
    FileList->setColumnWidth(wanted ? 3 : 2, 100);
}

bool TfrmProjectCenter::hasFolderColumn() const
{
    // Four is the three plain columns plus the folder column that listHeads() inserts.
    return FileList->columnCount() == 4;
}

// Brings the form in line with the selected folder: in Save mode it just settles the Save button,
// in the other modes it sets the columns and loads the files. The toolbar buttons are then updated
// in each mode.
void TfrmProjectCenter::UpdateForFolder()
{
    FolderPlace node = selectedPlace();
    if (m_mode == ProjectCenterMode::Save) {
        // Folders below the top level take items, and so does the product clipboard whatever its
        // level. Other top-level entries do not.
        SaveBtn->setEnabled(node.level > 1 || node.id == ProjectFolder::ProductClipboard);
    } else {
        const bool search = node.level == 1 && node.id == ProjectFolder::Search;
        const bool bin = IsRecycleBin(node);
        // The columns are set before loading, as changing them clears the list. Search results and
        // the recycle bin gather files from several folders, so these two show where a file
        // belongs.
        setFolderColumn(search ? QStringLiteral("In Folder")
                               : (bin ? QStringLiteral("Original Location") : QString()));
        // The form may be gone by the time LoadItems() returns. In that case the method leaves
        // without touching a member.
        QPointer<TfrmProjectCenter> self(this);
        LoadItems(node.id);
        if (!self)
            return;
        if (search)
            SearchFor->setFocus();
        // Read again because the selection may have changed during the load; the buttons below
        // must match the folder selected now.
        node = selectedPlace();
    }
    if (m_mode == ProjectCenterMode::OpenProducts)
        ProdClipboardMsg->setVisible(IsProductClipboard(node));
    // The second argument sets the question: false is used for creating a folder inside this one,
    // true for deleting or renaming it. The context menu asks in the same way.
    CreateFolderBtn->setEnabled(!IsProtectedFolder(node, false));
    DeleteFolderBtn->setEnabled(!IsProtectedFolder(node, true));
    NewNoteToolBtn->setEnabled(CanAddNotesAndArtFiles(node));
    NewPicToolBtn->setEnabled(CanAddNotesAndArtFiles(node));
    // The list may have been refilled, so the button is set from the selection as it stands now.
    DeleteFileBtn->setEnabled(!FileList->selectedItems().isEmpty());
}

// Sets up the folder menu for the current folder just before it opens. Entries that do not apply
// are greyed, while those for the recycle bin are hidden altogether.
void TfrmProjectCenter::FolderPopUpMenuPopup()
{
    const QTreeWidgetItem *item = FolderList->currentItem();
    const FolderPlace node = selectedPlace();
    InsertFolderAction->setEnabled(!IsProtectedFolder(node, false));
    DeleteFolderAction->setEnabled(!IsProtectedFolder(node, true));
    RenameFolderAction->setEnabled(!IsProtectedFolder(node, true));
    NewNoteAction->setEnabled(CanAddNotesAndArtFiles(node));
    NewPicAction->setEnabled(CanAddNotesAndArtFiles(node));
    FolderPropertiesAction->setEnabled(node.level > 1);
    const QTreeWidgetItem *top = item;
    // Climbs to the ancestor on the top level: from a level 3 folder two steps up, from a level 1
    // folder none. With no current folder, top stays null.
    while (top && FolderLevel(top) > 1)
        top = top->parent();
    // True for folders inside the recycle bin but not for the bin itself, where top and item are
    // the same. The first can be restored, the second emptied.
    const bool inBin = top && top != item && IsRecycleBin(FolderPlaceOf(top));
    RestoreFolderBtn->setVisible(inBin);
    EmptyRecycleBin->setVisible(IsRecycleBin(node));
    EmptyRecycleSeparator->setVisible(IsRecycleBin(node));
}

// Sets up the file menu and tells the caller whether to open it; false means that no file is
// selected.
bool TfrmProjectCenter::FilePopUpMenuPopup()
{
    const int selected = FileList->selectedItems().size();
    if (selected == 0)
        return false;
    const FolderPlace node = selectedPlace();
    const bool browse = m_mode == ProjectCenterMode::Browse;
    RestoreFileBtn->setVisible(IsRecycleBin(node));
    // Adding to a presentation and opening in the product list belong to the tab; the pickers hide
    // both whatever is selected.
    AddToPresAction->setVisible(browse && selectionHasTypes(false));
    OpenInProdList->setVisible(browse && selectionHasTypes(true));
    // A lock guards against automatic deletion, which the clipboard applies to its older products,
    // so both entries are offered there alone.
    LockFileAction->setVisible(IsProductClipboard(node));
    UnlockFileAction->setVisible(IsProductClipboard(node));
    CopyFileAction->setEnabled(true);
    DeleteFileAction->setEnabled(true);
    RenameFileAction->setEnabled(selected == 1);
    return true;
}

void TfrmProjectCenter::FileListClick()
{
    const bool any = !FileList->selectedItems().isEmpty();
    DeleteFileBtn->setEnabled(any);
    // Browse and Save do not offer the Open button, so its state matters just in the open modes.
    if (m_mode != ProjectCenterMode::Browse && m_mode != ProjectCenterMode::Save)
        OpenBtn->setEnabled(any);
}

void TfrmProjectCenter::FileListColumnClick(int column)
{
    // Stored before sorting because sortItems() is given no column of its own.
    m_sortColumn = column;
    sortItems();
}

// From another folder it selects Search, and that change makes UpdateForFolder() load the result.
// Loading here as well would send the request twice, so the direct load is for when Search is
// current already or could not be selected.
void TfrmProjectCenter::SearchGoBtnClick()
{
    const FolderPlace node = selectedPlace();
    // Selecting "Search" lists its result already.
    if (!(node.level == 1 && node.id == ProjectFolder::Search)
        && SelectFolder(ProjectFolder::Search))
        return;
    LoadItems(ProjectFolder::Search);
}

// Empties the search box. If the Search folder is showing, the search is run again, so the old
// result does not stay beside an empty box.
void TfrmProjectCenter::Button1Click()
{
    SearchFor->clear();
    const FolderPlace node = selectedPlace();
    // Running the search loads items, after which the form may no longer exist; the focus is set
    // only if it does.
    QPointer<TfrmProjectCenter> self(this);
    if (node.level == 1 && node.id == ProjectFolder::Search)
        SearchGoBtnClick();
    if (self)
        SearchFor->setFocus();
}

void TfrmProjectCenter::CancelBtnClick()
{
    // Goes through closeEvent(), which also ends ShowModal() for a picker.
    close();
}

void TfrmProjectCenter::FolderPropertiesActionClick()
{
    // The editor is a hook that may not be set, and the command then does nothing. True asks for a
    // folder's properties; the file command below passes false.
    if (projectCenterEditors().showProperties)
        projectCenterEditors().showProperties(this, true, selectedFolderId());
}

void TfrmProjectCenter::FilePropertiesActionClick()
{
    // With several files selected, the properties of the first row returned are shown.
    const QList<QTreeWidgetItem *> rows = selectedRows();
    if (!rows.isEmpty() && projectCenterEditors().showProperties)
        projectCenterEditors().showProperties(this, false,
                                              rows.first()->data(0, ProjectRole::Id).toInt());
}

// Passes 0 in the place of an existing note's id, together with the current folder, where the new
// note is to go.
void TfrmProjectCenter::NewNoteActionClick()
{
    OpenNote(0, selectedFolderId(), QString());
}

// As with a new note: 0 for the item and the current folder as its place.
void TfrmProjectCenter::NewPicActionClick()
{
    OpenArtFile(0, selectedFolderId());
}
