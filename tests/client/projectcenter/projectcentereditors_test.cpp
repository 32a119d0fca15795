// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectcentereditors.h"

#include "client/projectcenter/projectctrnote.h"
#include "tests/client/projectcenter/projecteditortest.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using ProjectCenterEditorsTest = ProjectEditorTest;

// Runs act on the note editor once it is shown modally and has loaded.
void whenNoteShown(const std::function<void(TfrmProjectCtrNote &)> &act)
{
    QTimer::singleShot(0, [act] {
        // The editor loads on a timer of its own started when shown: act after it.
        QTimer::singleShot(0, [act] {
            if (auto *note = qobject_cast<TfrmProjectCtrNote *>(QApplication::activeModalWidget()))
                act(*note);
        });
    });
}

// The window learns from the note editor whether the note was stored.
TEST_F(ProjectCenterEditorsTest, TheNoteEditorReportsWhetherItSaved)
{
    expectUpload({ 12, 5, "Call Bob", {}, "txt", 0, "Hello" }, "1\t77");
    connectToPeer();
    const ProjectCenterEditors editors = DefaultProjectCenterEditors();
    whenNoteShown([](TfrmProjectCtrNote &note) {
        note.Memo->setPlainText(u"Hello"_s);
        note.CloseBtnClick();
    });
    EXPECT_TRUE(editors.editNote(0, 12, {}, u"Call Bob"_s));
    whenNoteShown([](TfrmProjectCtrNote &note) { note.CancelBtnClick(); });
    EXPECT_FALSE(editors.editNote(0, 12, {}, u"Call Bob"_s));
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty());
}

// Properties that cannot be had are reported and no dialog is shown (nothing to wait for).
TEST_F(ProjectCenterEditorsTest, PropertiesNotFoundShowNoDialog)
{
    peer.expectRequest(Command::PCProperties, EncodeProjectPropertiesRequest({ false, 5 }))
        .sendReply(EncodeProjectReply({ false, "The item no longer exists." }));
    connectToPeer();
    DefaultProjectCenterEditors().showProperties(nullptr, false, 5);
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Properties not found"_s });
}

} // namespace
