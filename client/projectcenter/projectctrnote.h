// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/projectcenter/projectitemeditor.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Project Center Note": a note's subject and text, kept on the server as a Windows-1252 text
// file. A stored note is read into a working copy when the editor is shown; when that fails
// the editor says so and saves nothing over the stored note, so what could not be shown is
// never replaced by an empty one.
class TfrmProjectCtrNote : public ProjectItemEditor
{
    Q_OBJECT
public:
    static constexpr int MaxSubjectLength = 100;

    // itemKey 0: a new note in folderId, whose path as the server writes it is folderPath.
    TfrmProjectCtrNote(QWidget *owner, qint32 itemKey, qint32 folderId, const QString &subject,
                       const QString &folderPath = {});

    // Makes the working copy and fills the memo with the stored note.
    void LoadNote();
    // Writes the memo to the working copy and uploads it under the subject.
    bool SaveNote();
    // Whether the stored note could not be read.
    bool loadFailed() const { return m_loadFailed; }

    QLabel *Label1;
    QLineEdit *Subject;
    QPlainTextEdit *Memo;

protected:
    void load() override { LoadNote(); }
    bool save() override { return SaveNote(); }
    bool canSave() const override { return !m_loadFailed; }

private:
    bool downloadNote(const QString &path) const;
    bool writeWorkingCopy() const;

    bool m_loadFailed = false;
};
