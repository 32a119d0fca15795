// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

// The Project Center window's small editors, each shown modally: the note editor, the art-file
// editor and the properties dialog. The window reaches them through projectCenterEditors(), so
// its tests can stand in for them.
struct ProjectCenterEditors
{
    // The note (itemKey 0: a new note in folderId); true when the editor reports it saved.
    // folderPath: the folder as the server writes an item's path.
    std::function<bool(qint32 itemKey, qint32 folderId, const QString &folderPath,
                       const QString &subject)>
        editNote;
    // The art file (itemKey 0: a new one in folderId); true when reported saved.
    std::function<bool(qint32 itemKey, qint32 folderId, const QString &folderPath)> editArtFile;
    // The properties of a folder (folder true) or an item, shown when they could be loaded.
    std::function<void(QWidget *owner, bool folder, qint32 id)> showProperties;
};

// The editors in use; the real ones unless a test replaced them.
ProjectCenterEditors &projectCenterEditors();
// The real editors.
ProjectCenterEditors DefaultProjectCenterEditors();
