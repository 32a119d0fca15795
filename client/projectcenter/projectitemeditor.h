// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/projectitems.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QHBoxLayout;
class QPushButton;

// What the note and art-file editors share: the item's key and folder, a working copy of its
// file in the session folder (removed when the editor closes or goes), the modified flag, and
// OK and Cancel. OK closes when nothing changed or the item was stored; Cancel, Escape and the
// close box close at once when nothing changed, else ask whether to save first. An upload the
// server refuses keeps the editor open with what the user typed, and the key it had, so that
// another try replaces the same item.
class ProjectItemEditor : public QDialog
{
    Q_OBJECT
public:
    ~ProjectItemEditor() override;

    // True once the item was stored on the server.
    bool saved() const { return m_saved; }
    // 0 until a new item is stored.
    qint32 itemKey() const { return m_itemKey; }
    bool modified() const { return m_modified; }
    // The item's file as edited here; empty while there is none.
    const QString &workingCopy() const { return m_workingCopy; }

    void CloseBtnClick();
    void CancelBtnClick();
    void reject() override;
    void done(int result) override;

    QPushButton *CloseBtn;
    QPushButton *CancelBtn;

protected:
    // folderPath: the folder as the server writes an item's path ("Private (demo)\Clients"),
    // for a box that says where an item sent without a reply may have been saved.
    ProjectItemEditor(QWidget *owner, qint32 itemKey, qint32 folderId, const QString &folderPath);

    // Loads the item; run once, when the editor is first shown.
    virtual void load() = 0;
    // Checks and stores the item; false, after saying why, keeps the editor open.
    virtual bool save() = 0;
    // False when nothing may be saved (the stored item could not be read); Cancel then
    // closes without asking.
    virtual bool canSave() const { return true; }

    // The change signals of the editor's fields end here.
    void markModified() { m_modified = true; }
    void clearModified() { m_modified = false; }
    // The previous working copy, if any, is removed.
    void setWorkingCopy(const QString &path);
    // Uploads the working copy as the one item name (tab) text; on success the key is the
    // stored item's, the saved flag is set and the modified flag cleared.
    bool upload(ProjectItemType type, const QString &name, const QString &text);
    // OK and Cancel at the right.
    QHBoxLayout *buttonRow();
    // A stored file (the working copy at path) larger than this editor opens, cap bytes: says
    // so, offers to save it to the user's computer instead (filter for the save chooser), and
    // returns true. False for a file the editor opens.
    bool tooLargeToOpen(const QString &path, qint64 cap, const QString &what,
                        const QString &filter);

    // Stored text (Windows-1252, CR LF line breaks) for a memo, up to a first zero byte: a
    // file that is no text shows what comes before its binary part.
    static QString memoText(const QByteArray &stored);
    // A memo's text as it is stored.
    static QByteArray storedText(const QString &memo);

    void showEvent(QShowEvent *event) override;

private:
    qint32 m_itemKey;
    qint32 m_folderId;
    QString m_folderPath;
    QString m_workingCopy;
    bool m_modified = false;
    bool m_saved = false;
    bool m_loadStarted = false;
};
