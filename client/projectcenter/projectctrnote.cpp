// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectctrnote.h"

#include "client/base/folderfiles.h"
#include "client/base/memotext.h"
#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "client/net/tcm.h"
#include "client/services/projectcenterfiles.h"
#include "client/widgets/typinglimit.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfrmProjectCtrNote::TfrmProjectCtrNote(QWidget *owner, qint32 itemKey, qint32 folderId,
                                       const QString &subject, const QString &folderPath)
    : ProjectItemEditor(owner, itemKey, folderId, folderPath)
    , Label1(new QLabel(u"Subject:"_s, this))
    , Subject(new QLineEdit(this))
    , Memo(new QPlainTextEdit(this))
{
    setWindowTitle(u"Project Center Note"_s);
    resize(611, 504);
    LimitTyping(Subject, MaxSubjectLength);
    KeepWin1252(Subject);
    KeepWin1252(Memo);
    SetTextWhole(Subject, subject);
    Label1->setBuddy(Subject);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *subjectRow = new QHBoxLayout;
    subjectRow->addWidget(Label1);
    subjectRow->addWidget(Subject, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(subjectRow);
    layout->addWidget(Memo, 1);
    layout->addLayout(buttonRow());

    // Connected after the subject has been filled in, so opening the editor with a given subject
    // does not already count as a change.
    connect(Subject, &QLineEdit::textChanged, this, &TfrmProjectCtrNote::markModified);
    connect(Memo, &QPlainTextEdit::textChanged, this, &TfrmProjectCtrNote::markModified);
}

void TfrmProjectCtrNote::LoadNote()
{
    QString path;
    // This comes before the return for a new note, because a new note is saved through a working
    // copy as well. If no name can be made, the working copy is not set here, and writeWorkingCopy
    // refuses to write while it is empty.
    if (MakeProjectCenterTempName(path, u"txt"_s))
        setWorkingCopy(path);
    if (itemKey() == 0)
        return;
    QFile file(path);
    // The order matters: an empty path stops the chain before a download is tried, and the file is
    // opened only once the download has succeeded.
    if (path.isEmpty() || !downloadNote(path) || !file.open(QIODevice::ReadOnly)) {
        m_loadFailed = true;
        ShowWarningBox(u"Could not open"_s, u"The note could not be opened."_s, this);
        return;
    }
    if (tooLargeToOpen(path, kMaxNoteFileBytes, u"note"_s,
                       u"Text files (*.txt);;All files (*.*)"_s)) {
        // A note that is too large counts as failed too. The memo stays empty, and saving that
        // would replace the stored text.
        m_loadFailed = true;
        return;
    }
    Memo->setPlainText(memoText(file.readAll()));
    // Filling the memo fires textChanged and so markModified; this resets the mark, so a note that
    // was just loaded has no changes to save.
    clearModified();
}

bool TfrmProjectCtrNote::downloadNote(const QString &path) const
{
    if (DownloadProjectCenterFile(itemKey(), path))
        return true;
    // A note stored empty comes without a file: one the server still knows, asked on a
    // connection that stood, is such a note (its working copy stays empty).
    return CM && CM->IsConnected(true) && GetProjectCenterItemInfo(itemKey());
}

bool TfrmProjectCtrNote::SaveNote()
{
    // The trimmed subject is both checked and uploaded: "  Plan " is stored as "Plan", and a
    // subject of blanks alone is refused.
    const QString subject = Subject->text().trimmed();
    if (subject.isEmpty()) {
        ShowWarningBox(u"Subject required"_s, u"You must provide a subject for the note."_s, this);
        return false;
    }
    // canSave reports the same flag, but SaveNote is public and can be called without it, so the
    // stored note is protected here as well.
    if (m_loadFailed) {
        ShowWarningBox(u"Could not save"_s,
                       u"The note could not be opened, so it is not saved over the stored "
                       "note."_s,
                       this);
        return false;
    }
    // The connection is settled before the file is written, and a failed write ends the save here,
    // so the upload is not started with a working copy that lacks the memo's current text.
    if (!CM || !CM->EnsureConnected() || !writeWorkingCopy()) {
        ShowWarningBox(u"Could not save"_s, u"The note could not be saved to the system."_s, this);
        return false;
    }
    // The note's text travels in the working copy, so the text argument stays empty.
    return upload(ProjectItemType::Note, subject, {});
}

bool TfrmProjectCtrNote::writeWorkingCopy() const
{
    // Any result other than Replaced counts as a failure, and so does a working copy that was
    // never set up in LoadNote.
    return !workingCopy().isEmpty()
        && ReplaceFileContents(workingCopy(), storedText(MemoText(Memo)))
        == ReplaceFileResult::Replaced;
}
