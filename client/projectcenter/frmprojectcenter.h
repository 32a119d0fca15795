// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/projectcenter/projectfoldertree.h"
#include "client/session/sessionwindow.h"

#include "common/protocol/projectitems.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QEventLoop;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidgetItem;
class ProjectFolderView;
class ProjectItemView;

// "Project Center": the user's folders on the server as a tree on the left and the items of
// the selected folder on the right. One window serves three roles, fixed when it is made: the
// Project Center tab (Browse), the "Save to Project Center" dialog (Save) and the "Open from
// Project Center" dialog (the open modes).
//
// Every request waits in a nested event loop: after each one the window checks that it still
// stands and finds its nodes and rows again by id, since a refresh may have rebuilt them.
class TfrmProjectCenter : public QWidget, public SessionWindow
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 25;

    // The browse window of a Project Center tab.
    explicit TfrmProjectCenter(QWidget *parent = nullptr);
    ~TfrmProjectCenter() override;

    // The save dialog for count items of one type (items: name and text per item joined by
    // tabs; file: the file each carries, or empty). ItemKey starts as itemKey.
    static TfrmProjectCenter *CreateSavePicker(QWidget *owner, ProjectItemType itemType, int count,
                                               const QByteArray &items, const QString &file,
                                               qint32 itemKey);
    // The open dialog in one of the open modes.
    static TfrmProjectCenter *CreateOpenPicker(QWidget *owner, ProjectCenterMode mode);

    // Shows a dialog as an application-modal window until it closes.
    void ShowModal();

    void BindMainActions(MainCommandBinder &binder) override;
    QWidget *sessionWidget() override { return this; }
    // The tree is loaded again a moment later, keeping the selected folder (after a reconnect).
    void ScheduleRefresh();

    ProjectCenterMode mode() const { return m_mode; }
    // The save dialog's item key (the last item's after a Save); the open dialog's result in
    // the mode's form (EncodeProjectPicks), empty after Cancel.
    qint32 ItemKey = 0;
    QByteArray Result;

    // Loading. LoadFolders is false when nothing was loaded (the tree stays as it was).
    bool LoadFolders(qint32 selectId);
    void LoadItems(qint32 folderId);
    void UpdateForFolder();
    bool SelectFolder(qint32 id);
    void FocusRow(int index);
    // The selected node as the tree's rules see it, and its id (0 when none).
    FolderPlace selectedPlace() const;
    qint32 selectedFolderId() const;
    QTreeWidgetItem *findFolder(qint32 id) const;
    // A folder as the server writes an item's path, for a box that says where to look: the
    // names below the root joined by backslashes, a system folder's without its colon
    // ("Private (demo)\Clients"). Empty for a folder not in the tree.
    QString folderPath(qint32 id) const;
    static QString ServerFolderPath(const QTreeWidgetItem *node);
    QTreeWidgetItem *findRow(qint32 key) const;
    // The Project Center's folders in a new tree: the nodes as BuildFolderTree made them.
    static QTreeWidgetItem *MakeFolderNodes(const FolderNode &node, int level);

    // Handlers.
    void FormShow();
    void RefreshTimerTimer();
    void FolderListEdited(QTreeWidgetItem *item);
    void FolderListDragDrop(QTreeWidgetItem *target, bool fromTree);
    void FolderPopUpMenuPopup();
    void InsertFolderActionClick();
    void DeleteFolderActionClick();
    void RenameFolderActionClick();
    void FolderPropertiesActionClick();
    void NewNoteActionClick();
    void NewPicActionClick();
    void EmptyRecycleBinClick();
    void RestoreFolderBtnClick();
    void FileListClick();
    void FileListDblClick();
    void FileListColumnClick(int column);
    void FileListEdited(QTreeWidgetItem *item);
    // Whether the item menu shows (a row is selected); sets its entries' states.
    bool FilePopUpMenuPopup();
    void DeleteFileActionClick();
    void RenameFileActionClick();
    void CopyFileActionClick();
    void AddToPresActionClick();
    void OpenInProdListClick();
    void LockFileActionClick();
    void UnlockFileActionClick();
    void RestoreFileBtnClick();
    void FilePropertiesActionClick();
    void SearchGoBtnClick();
    void Button1Click();
    void SaveBtnClick();
    void OpenBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    bool MoveFolder(QTreeWidgetItem *node, QTreeWidgetItem *target);
    bool MoveItems(QTreeWidgetItem *target);

    // Controls.
    QWidget *ToolBar;
    QToolButton *CreateFolderBtn;
    QToolButton *DeleteFolderBtn;
    QWidget *NewNoteSep;
    QToolButton *NewNoteToolBtn;
    QToolButton *NewPicToolBtn;
    QWidget *SeparatorBar;
    QToolButton *DeleteFileBtn;
    QWidget *HelpSep;
    QToolButton *HelpBtn;
    QWidget *SearchPanel;
    QLineEdit *SearchFor;
    QPushButton *SearchGoBtn;
    QPushButton *Button1;
    QSplitter *Splitter;
    ProjectFolderView *FolderList;
    ProjectItemView *FileList;
    QWidget *SavePanel;
    QLabel *ChooseFolderLabel;
    QLabel *SaveNameLbl;
    QLineEdit *SaveName;
    QLabel *ProdClipboardMsg;
    QPushButton *SaveBtn;
    QPushButton *CancelBtn;
    QPushButton *OpenBtn;
    QMenu *FolderPopUpMenu;
    QAction *RestoreFolderBtn;
    QAction *EmptyRecycleBin;
    QAction *EmptyRecycleSeparator;
    QAction *InsertFolderAction;
    QAction *NewNoteAction;
    QAction *NewPicAction;
    QAction *DeleteFolderAction;
    QAction *RenameFolderAction;
    QAction *FolderPropertiesAction;
    QMenu *FilePopUpMenu;
    QAction *RestoreFileBtn;
    QAction *AddToPresAction;
    QAction *OpenInProdList;
    QAction *LockFileAction;
    QAction *UnlockFileAction;
    QAction *CopyFileAction;
    QAction *DeleteFileAction;
    QAction *RenameFileAction;
    QAction *FilePropertiesAction;
    QTimer *RefreshTimer;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrmProjectCenter(QWidget *parent, ProjectCenterMode mode);
    void buildControls();
    void buildMenus();
    void connectControls();
    void showDialogLayout();

    // The item list's columns: the fourth ("In Folder" or "Original Location") at position 1
    // for a search or the recycle bin; empty caption for none.
    void setFolderColumn(const QString &caption);
    bool hasFolderColumn() const;
    void clearItems();
    void showListNotice(const QString &text);
    void sortItems();
    QList<QTreeWidgetItem *> selectedRows() const;
    bool selectionHasTypes(bool productsOnly) const;
    QList<qint32> selectedKeys() const;
    void lockItems(bool lock);
    void setRowName(qint32 key, const QString &name);
    void setFolderName(qint32 id, const QString &name);

    // Openers.
    void openRow(QTreeWidgetItem *row);
    void OpenCatalogPage(qint32 key, const QByteArray &extra);
    void OpenNote(qint32 key, qint32 folderId, const QString &subject);
    void OpenArtFile(qint32 key, qint32 folderId);

    ProjectCenterMode m_mode = ProjectCenterMode::Browse;
    bool m_sessionTab = false;
    // The save dialog's arguments.
    ProjectItemType m_itemType = ProjectItemType::Product;
    int m_itemCount = 0;
    QByteArray m_items;
    QString m_file;

    int m_sortColumn = 0;
    // The lists are being filled: their change signals are not the user's.
    bool m_filling = false;
    QEventLoop *m_modalLoop = nullptr;
};
