// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectctrnote.h"

#include "tests/client/projectcenter/projecteditortest.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

using ProjectCtrNoteTest = ProjectEditorTest;

// The subject and the note keep to what the server carries, however they arrive.
TEST_F(ProjectCtrNoteTest, TextsKeepToWhatTheServerCarries)
{
    TfrmProjectCtrNote note(nullptr, 0, 12, QString());
    ExpectWin1252Field(note.Subject);
    ExpectWin1252Field(note.Memo);
}

TEST_F(ProjectCtrNoteTest, ANewNoteIsUploadedUnderItsTrimmedSubjectAndCloses)
{
    expectUpload({ 12, 5, "Call Bob", {}, "txt", 0, "Line 1\r\n\xc9t\xe9" }, "1\t77");
    connectToPeer();
    TfrmProjectCtrNote note(nullptr, 0, 12, u"  Call Bob "_s);
    EXPECT_EQ(note.windowTitle(), u"Project Center Note"_s);
    QSignalSpy finished(&note, &QDialog::finished);
    note.LoadNote();
    const QString copy = note.workingCopy();
    EXPECT_TRUE(QFile::exists(copy));
    note.Memo->setPlainText(u"Line 1\n\u00c9t\u00e9"_s);
    note.CloseBtnClick();
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxes().join(u'\n'));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(note.result(), QDialog::Accepted);
    EXPECT_TRUE(note.saved());
    EXPECT_EQ(note.itemKey(), 77);
    EXPECT_FALSE(QFile::exists(copy));
}

// The stored file is Windows-1252 text with CR LF line breaks; what follows a zero byte is no
// text and is not shown.
TEST_F(ProjectCtrNoteTest, AStoredNoteIsShownAsFarAsItIsText)
{
    const struct
    {
        QByteArray file;
        QString shown;
    } cases[] = {
        { "Mugs\r\nfor the bank\r\n", u"Mugs\nfor the bank\n"_s },
        { "caf\xe9\x80", u"caf\u00e9\u20ac"_s },
        { WireBytes("Ideas\0\xff\xd8\xff\xe0"), u"Ideas"_s },
        { "old\rMac", u"old\nMac"_s },
    };
    for (const auto &c : cases)
        expectDownload(40, c.file);
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        TfrmProjectCtrNote note(nullptr, 40, 12, u"Ideas"_s);
        note.LoadNote();
        EXPECT_EQ(note.Memo->toPlainText(), c.shown);
        EXPECT_FALSE(note.modified());
    }
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty());
}

// A refused upload keeps the editor, the typed text and the working copy; the next try
// replaces the same stored note.
TEST_F(ProjectCtrNoteTest, ARefusedUploadKeepsTheEditorAndTheKey)
{
    expectDownload(40, "Old text");
    expectUpload({ 12, 5, "Ideas", {}, "txt", 40, "New text" },
                 "0\tThe account's space is used up.");
    expectUpload({ 12, 5, "Ideas", {}, "txt", 40, "New text" }, "1\t40");
    connectToPeer();
    TfrmProjectCtrNote note(nullptr, 40, 12, u"Ideas"_s);
    QSignalSpy finished(&note, &QDialog::finished);
    note.LoadNote();
    note.Memo->setPlainText(u"New text"_s);
    note.CloseBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not save item"_s });
    EXPECT_EQ(finished.size(), 0);
    EXPECT_FALSE(note.saved());
    EXPECT_EQ(note.itemKey(), 40);
    EXPECT_EQ(note.Memo->toPlainText(), u"New text"_s);
    EXPECT_TRUE(QFile::exists(note.workingCopy()));

    note.CloseBtnClick();
    expectPeerDone();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(note.saved());
}

// A stored note that could not be read is never replaced: OK says so and keeps the editor,
// Cancel closes without a question. A note stored empty comes without a file, but the server
// still knows it: that one is edited as usual.
TEST_F(ProjectCtrNoteTest, AStoredNoteThatCouldNotBeReadIsNotSavedOver)
{
    const ProjectItemInfo known { 40, 12, 5, "Ideas", {}, "10/1/2026 9:00", "txt" };
    const ProjectItemInfo unknown {};
    // Unknown to the server, then stored empty.
    expectDownload(40, {});
    expectItemInfo(40, unknown);
    expectDownload(40, {});
    expectItemInfo(40, known);
    expectUpload({ 12, 5, "Ideas", {}, "txt", 40, "Typed" }, "1\t40");
    connectToPeer();

    TfrmProjectCtrNote lost(nullptr, 40, 12, u"Ideas"_s);
    QSignalSpy lostFinished(&lost, &QDialog::finished);
    lost.LoadNote();
    EXPECT_TRUE(lost.loadFailed());
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not open"_s });
    EXPECT_EQ(prompts.shown.value(0).text, u"The note could not be opened."_s);
    lost.Memo->setPlainText(u"Typed"_s);
    prompts.shown.clear();
    lost.CloseBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not save"_s });
    EXPECT_EQ(prompts.shown.value(0).text,
              u"The note could not be opened, so it is not saved over the stored note."_s);
    EXPECT_EQ(lostFinished.size(), 0);
    prompts.shown.clear();
    lost.CancelBtnClick();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(lostFinished.size(), 1);

    TfrmProjectCtrNote empty(nullptr, 40, 12, u"Ideas"_s);
    empty.LoadNote();
    EXPECT_FALSE(empty.loadFailed());
    EXPECT_TRUE(empty.Memo->toPlainText().isEmpty());
    empty.Memo->setPlainText(u"Typed"_s);
    empty.CloseBtnClick();
    expectPeerDone();
    EXPECT_TRUE(empty.saved());
    EXPECT_TRUE(boxes().isEmpty());
}

// A stored note larger than the editor opens (another login's, or another server's) is not
// loaded: the editor says so and offers to save it to the computer instead; what it could not
// show is never saved over. A note of the limit opens.
TEST_F(ProjectCtrNoteTest, ANoteLargerThanTheEditorOpensIsOfferedToBeSavedLocally)
{
    const QByteArray large(kMaxNoteFileBytes + 1, 'n');
    const QByteArray limit(kMaxNoteFileBytes, 'n');
    expectDownload(40, large);
    expectDownload(40, large);
    expectDownload(40, limit);
    connectToPeer();
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    const QString target = saved.filePath(u"note.txt"_s);

    prompts.questionAnswers << true;
    prompts.fileNames << target;
    TfrmProjectCtrNote kept(nullptr, 40, 12, u"Ideas"_s);
    kept.LoadNote();
    EXPECT_TRUE(kept.loadFailed());
    EXPECT_TRUE(kept.Memo->toPlainText().isEmpty());
    EXPECT_EQ(boxes(), (QStringList { u"question|File Too Large"_s, u"save|Save note"_s }));
    EXPECT_EQ(prompts.shown.value(0).text,
              u"This note is 1.0 MB, more than the 1 MB this editor opens.  Would you like to "
              "save it to your computer instead?"_s);
    EXPECT_EQ(ReadFileBytes(target), large);

    prompts.shown.clear();
    prompts.questionAnswers << false;
    TfrmProjectCtrNote declined(nullptr, 40, 12, u"Ideas"_s);
    declined.LoadNote();
    EXPECT_TRUE(declined.loadFailed());
    EXPECT_EQ(boxes(), QStringList { u"question|File Too Large"_s });

    prompts.shown.clear();
    TfrmProjectCtrNote opened(nullptr, 40, 12, u"Ideas"_s);
    opened.LoadNote();
    expectPeerDone();
    EXPECT_FALSE(opened.loadFailed());
    EXPECT_EQ(opened.Memo->toPlainText().size(), kMaxNoteFileBytes);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ProjectCtrNoteTest, ANoteThatCannotBeFetchedWithoutAConnectionIsNotSavedOver)
{
    refuseConnect();
    TfrmProjectCtrNote note(nullptr, 40, 12, u"Ideas"_s);
    note.LoadNote();
    EXPECT_TRUE(note.loadFailed());
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not open"_s });
}

// What OK does with each state of the editor; nothing is uploaded in any of them.
TEST_F(ProjectCtrNoteTest, OkWithoutASubjectOrASessionFolderKeepsTheEditor)
{
    const struct
    {
        const char *name;
        QString subject;
        bool sessionFolder;
        QString caption;
        QString text;
    } cases[] = {
        { "blank subject", u"   "_s, true, u"Subject required"_s,
          u"You must provide a subject for the note."_s },
        { "no session folder", u"Ideas"_s, false, u"Could not save"_s,
          u"The note could not be saved to the system."_s },
    };
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SessionTempDir = c.sessionFolder ? session.path() : QString();
        prompts.shown.clear();
        TfrmProjectCtrNote note(nullptr, 0, 12, {});
        QSignalSpy finished(&note, &QDialog::finished);
        note.LoadNote();
        note.Subject->setText(c.subject);
        note.Memo->setPlainText(u"Text"_s);
        note.CloseBtnClick();
        EXPECT_EQ(boxes(), QStringList { u"warning|"_s + c.caption });
        EXPECT_EQ(prompts.shown.value(0).text, c.text);
        EXPECT_EQ(finished.size(), 0);
        EXPECT_FALSE(note.saved());
    }
    expectPeerDone();
    EXPECT_TRUE(peer.received().isEmpty());
    SessionTempDir = session.path();
    EXPECT_TRUE(sessionFiles().isEmpty()) << qPrintable(sessionFiles().join(u','));
}

// Cancel asks only when something changed; No throws the changes away, Yes saves them.
TEST_F(ProjectCtrNoteTest, CancelAsksOnlyAboutChanges)
{
    const struct
    {
        const char *name;
        bool change;
        bool answer;
        bool asked;
        bool saved;
    } cases[] = {
        { "unchanged", false, false, false, false },
        { "changed, No", true, false, true, false },
        { "changed, Yes", true, true, true, true },
    };
    expectUpload({ 12, 5, "Ideas", {}, "txt", 0, "Text" }, "1\t78");
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        prompts.questionAnswers.enqueue(c.answer);
        TfrmProjectCtrNote note(nullptr, 0, 12, u"Ideas"_s);
        QSignalSpy finished(&note, &QDialog::finished);
        note.LoadNote();
        if (c.change)
            note.Memo->setPlainText(u"Text"_s);
        note.reject();
        EXPECT_EQ(boxes(), c.asked ? QStringList { u"question|Save changes?"_s } : QStringList());
        if (c.asked) {
            EXPECT_EQ(prompts.shown.value(0).text, u"Do you want to save your changes?"_s);
        }
        EXPECT_EQ(finished.size(), 1);
        EXPECT_EQ(note.saved(), c.saved);
        prompts.questionAnswers.clear();
    }
    expectPeerDone();
}

} // namespace
