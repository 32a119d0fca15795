// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectcentereditors.h"

#include "client/session/neighbourservices.h"

ProjectCenterEditors DefaultProjectCenterEditors()
{
    ProjectCenterEditors editors;
    editors.editNote = [](qint32, qint32, const QString &) {
        ShowNotAvailableYet(QStringLiteral("The note editor"));
        return false;
    };
    editors.editArtFile = [](qint32, qint32) {
        ShowNotAvailableYet(QStringLiteral("The art-file editor"));
        return false;
    };
    editors.showProperties = [](QWidget *, bool, qint32) {
        ShowNotAvailableYet(QStringLiteral("Properties"));
    };
    return editors;
}

ProjectCenterEditors &projectCenterEditors()
{
    static ProjectCenterEditors editors = DefaultProjectCenterEditors();
    return editors;
}
