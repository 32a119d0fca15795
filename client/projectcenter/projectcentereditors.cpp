// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectcentereditors.h"

#include "client/projectcenter/projectctrnote.h"
#include "client/projectcenter/projectctrpic.h"
#include "client/projectcenter/projectctrprops.h"

// Builds the window's three modal editors as replaceable functions and holds the set in use. Each
// dialog lives on the stack for one call; the note and art editors block in exec and then report
// saved().
ProjectCenterEditors DefaultProjectCenterEditors()
{
    ProjectCenterEditors editors;
    editors.editNote
        = [](qint32 itemKey, qint32 folderId, const QString &folderPath, const QString &subject) {
              TfrmProjectCtrNote editor(nullptr, itemKey, folderId, subject, folderPath);
              editor.exec();
              return editor.saved();
          };
    editors.editArtFile = [](qint32 itemKey, qint32 folderId, const QString &folderPath) {
        TfrmProjectCtrPic editor(nullptr, itemKey, folderId, folderPath);
        editor.exec();
        return editor.saved();
    };
    editors.showProperties = [](QWidget *owner, bool folder, qint32 id) {
        TfrmProjectCtrProps dialog(owner, folder, id);
        if (dialog.Load())
            dialog.exec();
    };
    return editors;
}

ProjectCenterEditors &projectCenterEditors()
{
    // Built on the first call and returned by reference, so an assignment through it stays in
    // force for later callers.
    static ProjectCenterEditors editors = DefaultProjectCenterEditors();
    return editors;
}
