// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Keys typed while a request waits for a slow reply (the stand-in's "next-reply <code> delay")
// all reach the field they were typed into, in order, once the reply is in.
#include "clientserverfixture.h"

#include "client/im/frmimchat.h"
#include "client/im/imsession.h"
#include "client/search/form/frmprdsrch.h"
#include "common/protocol/commands.h"
#include "platform/settingsstore.h"
#include "tests/client/im/imtestsupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class TypingDuringRequestE2e : public LoggedInFixture
{
protected:
    // Once the connection waits for a reply, runs type() (once) and notes what the field
    // showed right after it.
    void typeWhileWaiting(const std::function<void()> &type, const std::function<QString()> &shown)
    {
        m_typist.setInterval(1);
        QObject::connect(&m_typist, &QTimer::timeout, [this, type, shown] {
            if (!tcm.Waiting())
                return;
            m_typist.stop();
            type();
            shownWhileWaiting = shown();
            typed = true;
        });
        m_typist.start();
    }

    bool typed = false;
    QString shownWhileWaiting;

private:
    QTimer m_typist;
};

} // namespace

// "Hi Dana" typed into a conference: the first key sends the typing notice, whose reply comes
// late; the keys typed meanwhile wait and follow the "H" in order.
TEST_F(TypingDuringRequestE2e, AChatMessageTypedWhileTheTypingNoticeWaitsLosesNoKey)
{
    QTemporaryDir folder;
    std::unique_ptr<SettingsStore> store
        = SettingsStore::atFile(folder.filePath(u"TAVOim.ini"_s));
    RecordingPlayer sounds;
    IMSession session(tcm);
    session.loginId = "demo";
    session.companyId = 10001;
    session.store = store.get();
    session.sounds = &sounds;
    session.prefs.MyNickname = u"Dana"_s;
    // A call to the help desk, which the stand-in plays and which joins at once.
    auto *chat = new TfrmIMChat(session, 0, "helpdesk", "helpdesk", "helpdesk");
    session.chats[0] = chat;
    chat->show();
    chat->FormShow();
    auto *box = chat->findChild<QPlainTextEdit *>(u"MsgBox"_s);
    ASSERT_NE(box, nullptr);
    box->setFocus();

    ASSERT_EQ(control("next-reply " + QByteArray::number(int(Command::IMTyping)) + " delay 3000"),
              "OK");
    typeWhileWaiting([box] { QTest::keyClicks(box, u"i Dana"_s); },
                     [box] { return box->toPlainText(); });
    QTest::keyClicks(box, u"H"_s);
    // The "H" is in the box at once: the notice goes after the key, not inside it.
    EXPECT_EQ(box->toPlainText(), u"H"_s);

    ASSERT_TRUE(waitFor([&] { return box->toPlainText() == u"Hi Dana"_s; }))
        << qPrintable(box->toPlainText());
    EXPECT_TRUE(typed) << "the keys came while the notice waited";
    EXPECT_EQ(shownWhileWaiting, u"H"_s);
    delete chat;
}

// A search's keywords typed while the keep-alive waits for a slow reply: the keys typed
// meanwhile follow those typed before, in order.
TEST_F(TypingDuringRequestE2e, KeywordsTypedWhileTheKeepAliveWaitsLoseNoKey)
{
    TfrmPrdSrch form(0);
    form.show();
    QApplication::setActiveWindow(&form);
    form.EntKey->setFocus();
    QTest::keyClicks(form.EntKey, u"co"_s);

    ASSERT_EQ(control("next-reply " + QByteArray::number(int(Command::StayAlive)) + " delay 3000"),
              "OK");
    typeWhileWaiting(
        [&] {
            tcm.StopStayAlive();
            QTest::keyClicks(form.EntKey, u"ffee mugs"_s);
        },
                     [&form] { return form.EntKey->toPlainText(); });
    tcm.setMinuteMs(10);
    tcm.StartStayAlive(1);

    ASSERT_TRUE(waitFor([&] { return form.EntKey->toPlainText() == u"coffee mugs"_s; }))
        << qPrintable(form.EntKey->toPlainText());
    EXPECT_TRUE(typed) << "the keys came while the keep-alive waited";
    EXPECT_EQ(shownWhileWaiting, u"co"_s);
}
