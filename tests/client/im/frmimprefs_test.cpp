// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimprefs.h"

#include "client/im/imcallgroupspage.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/im/imsessionfixture.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A 7060 reply or 7061 payload with its zero byte: the nickname and the 20 quick-message fields
// from the welcome text on (title 0 is always empty).
QByteArray startInfo(const QByteArray &nickname, QByteArrayList fields)
{
    // The fields alternate title and text, so the empty title 0 put in front makes a caller's list
    // start at text 0. With { "Good day", "Hithere", "Hello" } the indexes become 0 empty, 1
    // welcome text, 2 title 1, 3 text 1; title 4 would be index 8.
    fields.prepend(QByteArray());
    // Ten title and text pairs make 20 fields, so callers may stop at their last filled one. A
    // longer list would go out uncut.
    while (fields.size() < 20)
        fields.append(QByteArray());
    return WireFrame::textPayload(QByteArray(nickname + '\t' + fields.join('|') + '\t'));
}

// Opens the settings file a second time, so a test sees what has reached the disk and not what the
// session's store object holds. An absent key reads as "missing", which keeps it apart from a key
// stored with an empty value.
QByteArray readStored(const SettingsStore &store, const char *section, const char *name)
{
    const auto file = SettingsStore::atFile(store.fileName());
    return file->readString(QString::fromLatin1(section), QString::fromLatin1(name), u"missing"_s)
        .toLatin1();
}

} // namespace

class TfrmIMPrefsTest : public IMPrefsTest
{
protected:
    // Fills the session's preferences directly, with no server exchange, after the base fixture
    // has set itself up. Quick messages 1 and 4 are filled and the others left alone; they show up
    // in list rows 0 and 3, because message 0 is the welcome text with a field of its own.
    void SetUp() override
    {
        IMPrefsTest::SetUp();
        IMPrefRec &prefs = session.prefs;
        prefs.InviteSoundPath = u"/opt/tavo/ring.wav"_s;
        prefs.NewMsgSoundPath = u"/opt/tavo/asterisk.wav"_s;
        prefs.MyNickname = u"Chris"_s;
        prefs.StdMsgText[0] = u"Welcome"_s;
        prefs.StdMsgTitle[1] = u"Hi"_s;
        prefs.StdMsgText[1] = u"Hello there"_s;
        prefs.StdMsgTitle[4] = u"Later"_s;
        prefs.StdMsgText[4] = u"Talk to you later"_s;
    }
    // A rejected dialog also has a result other than Accepted, so the result alone would not tell
    // an open dialog from a cancelled one; visibility decides that. The dialog must have been
    // shown first.
    bool stillOpen(const TfrmIMPrefs &dialog) const
    {
        return dialog.isVisible() && dialog.result() != QDialog::Accepted;
    }
};

TEST_F(TfrmIMPrefsTest, ShowsThePreferences)
{
    // These values have to be in place before the dialog is built: the test never shows it, so
    // construction alone has to fill the fields.
    session.prefs.StartStatus = 0;
    session.prefs.PlaySoundWhenInvited = false;
    session.prefs.InviteSoundRepeat = 5;
    TfrmIMPrefs dialog(session);

    EXPECT_EQ(dialog.windowTitle(), u"TAVOim Preferences"_s);
    EXPECT_EQ(dialog.Pages->currentWidget(), dialog.GeneralTab);
    EXPECT_EQ(dialog.MyNicknameFld->text(), u"Chris"_s);
    EXPECT_FALSE(dialog.StartStatusFld->isChecked());
    EXPECT_EQ(dialog.InviteSoundRepeatFld->value(), 5);
    // With the invitation sound off the repeat count is locked but still shows its stored 5.
    EXPECT_FALSE(dialog.InviteSoundRepeatFld->isEnabled());
    EXPECT_EQ(dialog.JoinConfTextFld->toPlainText(), u"Welcome"_s);
    // Nine rows stand for messages 1 to 9, and row r is labelled r + 1. An empty title still gets
    // its row, as in "2: ".
    ASSERT_EQ(dialog.StdMsgLst->count(), 9);
    EXPECT_EQ(dialog.StdMsgLst->item(0)->text(), u"1: Hi"_s);
    EXPECT_EQ(dialog.StdMsgLst->item(1)->text(), u"2: "_s);
    EXPECT_EQ(dialog.StdMsgLst->item(3)->text(), u"4: Later"_s);
    EXPECT_EQ(dialog.StdMsgLst->currentRow(), 0);
    EXPECT_EQ(dialog.StdMsgTitleFld->text(), u"Hi"_s);
    EXPECT_EQ(dialog.StdMsgTextFld->toPlainText(), u"Hello there"_s);

    dialog.StdMsgLst->setCurrentRow(3);
    EXPECT_EQ(dialog.StdMsgTitleFld->text(), u"Later"_s);
    EXPECT_EQ(dialog.StdMsgTextFld->toPlainText(), u"Talk to you later"_s);
}

// Bars typed anywhere are dropped, an emptied quick message goes as two empty fields, the
// unchecked start status is stored as 0, and the session's preferences are read again.
TEST_F(TfrmIMPrefsTest, OKSendsTheEditedListAndLoadsAgain)
{
    connectToPeer();
    TfrmIMPrefs dialog(session);
    dialog.show();
    dialog.StartStatusFld->setChecked(false);
    // The outer blanks are trimmed before sending while the inner one stays: "  Chris B " goes out
    // as "Chris B".
    dialog.MyNicknameFld->setText(u"  Chris B "_s);
    dialog.JoinConfTextFld->setPlainText(u"Good |day"_s);
    // A bar separates the fields on the wire, so one left inside a title would shift the fields
    // after it by one place.
    dialog.StdMsgTitleFld->setText(u"Hi|there"_s);
    dialog.StdMsgTextFld->setPlainText(u"Hel|lo"_s);
    // The row label follows the title while it is being typed, already without the bar, before the
    // row is left or anything is saved.
    EXPECT_EQ(dialog.StdMsgLst->item(0)->text(), u"1: Hithere"_s);
    // Changing rows keeps the edits of message 1 and loads message 4. Clearing both its title and
    // its text is a valid entry, unlike clearing just one of them.
    dialog.StdMsgLst->setCurrentRow(3);
    dialog.StdMsgTitleFld->clear();
    dialog.StdMsgTextFld->clear();

    // The exchange is scripted before the click that starts it. A one-byte reply of 1 means saved,
    // and only then does the request for the start info follow; its reply refills the session's
    // preferences.
    peer.expectRequest(Command::IMSavePrefs,
                       startInfo("Chris B", { "Good day", "Hithere", "Hello" }))
        .sendReply(QByteArray(1, '\x01'))
        .expectRequest(Command::IMStartInfo)
        .sendReply(startInfo("Chris B", { "Good day", "Hithere", "Hello" }));
    dialog.OKBtn->click();

    expectPeerDone();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(readStored(*store, "Startup", "StartStatus"), "0");
    EXPECT_EQ(session.prefs.StartStatus, 0);
    EXPECT_EQ(session.prefs.MyNickname, u"Chris B"_s);
    EXPECT_EQ(session.prefs.StdMsgTitle[4], QString());
}

// The nickname, the welcome text and the quick messages keep to what the wire carries,
// however they arrive. (The sound files are local paths.)
TEST_F(TfrmIMPrefsTest, TextsKeepToWhatTheWireCarries)
{
    TfrmIMPrefs dialog(session);
    ExpectWin1252Field(dialog.MyNicknameFld);
    ExpectWin1252Field(dialog.JoinConfTextFld);
    ExpectWin1252Field(dialog.StdMsgTitleFld);
    ExpectWin1252Field(dialog.StdMsgTextFld);
}

// Follows a locally stored welcome text through one load and one save. It overrides the server's
// text on load, is sent to the server by OK, and is then emptied in the store so that the text
// from the next reply takes effect.
TEST_F(TfrmIMPrefsTest, StoredWelcomeWinsUntilTheNextSave)
{
    store->writeString(u"ChatSessions"_s, u"JoinConfText"_s, u"Kept locally"_s);
    connectToPeer();
    peer.expectRequest(Command::IMStartInfo).sendReply(startInfo("Chris", { "From the server" }));
    ASSERT_EQ(LoadIMPrefs(session), 1);
    TfrmIMPrefs dialog(session);
    dialog.show();
    EXPECT_EQ(dialog.JoinConfTextFld->toPlainText(), u"Kept locally"_s);

    // The save carries the local text and not "From the server". The reply to the second load
    // differs from both, which shows where the final text comes from.
    peer.expectRequest(Command::IMSavePrefs, startInfo("Chris", { "Kept locally" }))
        .sendReply(QByteArray(1, '\x01'))
        .expectRequest(Command::IMStartInfo)
        .sendReply(startInfo("Chris", { "Now from the server" }));
    dialog.OKBtn->click();

    expectPeerDone();
    EXPECT_EQ(readStored(*store, "ChatSessions", "JoinConfText"), "");
    EXPECT_EQ(session.prefs.StdMsgText[0], u"Now from the server"_s);
}

// A quick message needs both parts or neither. The check runs when another row is chosen and again
// on OK, and a failure leaves the user at the entry with the typed text intact.
TEST_F(TfrmIMPrefsTest, IncompleteQuickMessageCannotBeLeft)
{
    struct Case
    {
        const char *name;
        QString title;
        QString text;
    };
    const Case cases[] = {
        { "title without text", u"Thanks"_s, u"  "_s },
        { "text without title", QString(), u"Thank you!"_s },
    };
    connectToPeer();
    // Neither the refused row change nor the refused OK may send a request, in either case of the
    // loop.
    peer.expectSilence(500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        TfrmIMPrefs dialog(session);
        dialog.show();
        dialog.StdMsgLst->setCurrentRow(1);
        dialog.StdMsgTitleFld->setText(c.title);
        dialog.StdMsgTextFld->setPlainText(c.text);

        // The list has already moved to row 2 when the check fails, so the dialog has to set it
        // back to row 1. The row index and the dialog's own current message are compared
        // separately because they could drift apart.
        dialog.StdMsgLst->setCurrentRow(2);
        EXPECT_EQ(dialog.StdMsgLst->currentRow(), 1);
        EXPECT_EQ(dialog.currentQuickMessage(), 1);
        EXPECT_EQ(dialog.StdMsgTextFld->toPlainText(), c.text);

        // Another page is brought up first, so that finding the messages page in front afterwards
        // proves that OK switched to it.
        dialog.Pages->setCurrentWidget(dialog.AlertTab);
        dialog.OKBtn->click();
        EXPECT_TRUE(stillOpen(dialog));
        EXPECT_EQ(dialog.Pages->currentWidget(), dialog.MessagesTab);
        // One box comes from the row change and one from OK; moving to the alert page adds none.
        EXPECT_EQ(
            boxes(),
            QStringList({ u"information|Incomplete Entry"_s, u"information|Incomplete Entry"_s }));
    }
    expectPeerDone();
}

// The server part not saved keeps the dialog open with a box; the store's part is written.
TEST_F(TfrmIMPrefsTest, UnsavedServerPartKeepsTheDialog)
{
    struct Case
    {
        const char *name;
        bool connected;
    };
    // The order matters: the first case leaves a connection open, which the second one closes
    // before making new attempts fail.
    for (const Case c : { Case { "refused", true }, Case { "not connected", false } }) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        if (c.connected) {
            connectToPeer();
            // All the messages filled in SetUp are sent, with four empty fields for messages 2 and
            // 3 between them. The zero reply means refused, and the silence after it shows that no
            // reload follows a failed save.
            peer.expectRequest(Command::IMSavePrefs,
                               startInfo("Chris",
                                         { "Welcome", "Hi", "Hello there", "", "", "", "", "Later",
                                           "Talk to you later" }))
                .sendReply(QByteArray(1, '\0'))
                .expectSilence(300);
        } else {
            cm.Disconnect();
            refuseConnect();
        }
        TfrmIMPrefs dialog(session);
        dialog.show();
        dialog.StartStatusFld->setChecked(false);
        dialog.OKBtn->click();

        EXPECT_TRUE(stillOpen(dialog));
        EXPECT_TRUE(boxes().contains(u"warning|Preferences not saved"_s))
            << boxes().join(u'\n').toStdString();
        EXPECT_EQ(readStored(*store, "Startup", "StartStatus"), "0");
        if (c.connected)
            expectPeerDone();
    }
}

TEST_F(TfrmIMPrefsTest, AlertSounds)
{
    // Differs from the path set in SetUp, so the Default button has to bring back ring.wav from
    // somewhere other than the session's current preferences.
    session.prefs.InviteSoundPath = u"/home/u/bell.wav"_s;
    TfrmIMPrefs dialog(session);
    dialog.Pages->setCurrentWidget(dialog.AlertTab);

    dialog.InviteSoundPlay->click();
    EXPECT_EQ(sounds.plays, QStringList { u"/home/u/bell.wav"_s });
    dialog.InviteSoundDefault->click();
    EXPECT_EQ(dialog.InviteSoundPathFld->text(), u"/opt/tavo/ring.wav"_s);

    // Answers for two file prompts in turn: a chosen file, then a null string standing for a
    // cancelled prompt, which must leave the path field unchanged.
    prompts.fileNames << u"/home/u/ding.wav"_s << QString();
    dialog.NewMsgBrowse->click();
    EXPECT_EQ(dialog.NewMsgSoundPathFld->text(), u"/home/u/ding.wav"_s);
    dialog.NewMsgBrowse->click(); // cancelled
    EXPECT_EQ(dialog.NewMsgSoundPathFld->text(), u"/home/u/ding.wav"_s);
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown.at(0).caption, u"Locate Sound File"_s);
    // Play uses the path now in the field, although the dialog has not been accepted.
    dialog.NewMsgPlay->click();
    EXPECT_EQ(sounds.plays.last(), u"/home/u/ding.wav"_s);
    dialog.NewMsgDefault->click();
    EXPECT_EQ(dialog.NewMsgSoundPathFld->text(), u"/opt/tavo/asterisk.wav"_s);

    dialog.PlaySoundWhenInvitedFld->setChecked(false);
    EXPECT_FALSE(dialog.InviteSoundRepeatFld->isEnabled());
    dialog.PlaySoundWhenInvitedFld->setChecked(true);
    EXPECT_TRUE(dialog.InviteSoundRepeatFld->isEnabled());
}

// The dialog opens close to its 456 x 450 and every page fits inside it whole, the call groups'
// too (its buttons stacked so that the page does not widen the dialog).
TEST_F(TfrmIMPrefsTest, OpensCloseToItsSizeWithEveryPageWhole)
{
    TfrmIMPrefs dialog(session);
    dialog.show();
    EXPECT_EQ(dialog.height(), 450);
    EXPECT_GE(dialog.width(), 456);
    // Integer arithmetic puts the upper limit at 5016 / 10 = 501 pixels.
    EXPECT_LE(dialog.width(), 456 * 11 / 10) << "within a tenth of the width asked for";
    // The cast gives the braced list one element type, since GroupTab is declared with its own
    // class.
    for (QWidget *page : { dialog.GeneralTab, dialog.MessagesTab, dialog.AlertTab,
                           static_cast<QWidget *>(dialog.GroupTab) }) {
        // A tab widget lays out just its current page, so a page has to be selected before its
        // size can be compared with its minimum.
        dialog.Pages->setCurrentWidget(page);
        SCOPED_TRACE(dialog.Pages->tabText(dialog.Pages->indexOf(page)).toStdString());
        const QSize needed = page->minimumSizeHint();
        EXPECT_LE(needed.width(), page->width());
        EXPECT_LE(needed.height(), page->height());
    }
}
