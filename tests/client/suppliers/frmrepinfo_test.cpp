// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmrepinfo.h"

#include "client/suppliers/suppinfoutils.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// Checks the representative dialog: filling its fields, loading once, closing itself when there is
// nothing to show, and opening the mail and web links. Most tests queue a reply for an id,
// connect, and then either call LoadRepInfo directly or show and activate the form and wait for
// the outcome. Link tests put a FakeDesktopShell in place, which records the addresses that would
// be opened. This reply keeps blanks around the mail and web addresses, and has \xe9 as a single
// byte, to test both display and clean-up.
const QByteArray kRep = "3\tAcme Reps\tAnn Lee\t1 Main St\tSpringfield\tIL\t62701\tUS\t"
                        "555-0100\t555-0101\t  Ann@AcmeReps.example \t www.acmereps.example \t"
                        "Illinois, Caf\xe9 district\t";

class RepInfoTest : public LoggedInPeerTest
{
protected:
    void expectRep(qint32 id, const QByteArray &reply)
    {
        peer.expectRequest(Command::RepInfo, Int32Bytes(id))
            .sendReply(WireFrame::textPayload(reply));
    }
    void doubleClick(QLineEdit *edit)
    {
        // Sends a real double click to the widget, so the link between the field and its handler
        // is tested along with the handler.
        QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
    }
};

TEST_F(RepInfoTest, FillsEveryFieldFromTheReply)
{
    expectRep(15, kRep);
    connectToPeer();
    TfrmRepInfo form(nullptr, 15);
    EXPECT_EQ(form.windowTitle(), u"Multi-line Rep Information"_s);
    EXPECT_EQ(form.CloseBtn->text(), u"&Close"_s);

    ASSERT_TRUE(form.LoadRepInfo());
    // The fields show the reply as it came: the blanks around the mail and web addresses stay, and
    // the byte \xe9 becomes U+00E9. Trimming happens only when a link is opened.
    const QList<std::pair<QLineEdit *, QString>> shown = {
        { form.Company, u"Acme Reps"_s },    { form.Name, u"Ann Lee"_s },
        { form.Address, u"1 Main St"_s },    { form.City, u"Springfield"_s },
        { form.State, u"IL"_s },             { form.Zip, u"62701"_s },
        { form.Country, u"US"_s },           { form.Phone, u"555-0100"_s },
        { form.Fax, u"555-0101"_s },         { form.Email, u"  Ann@AcmeReps.example "_s },
        { form.Web, u" www.acmereps.example "_s },
        { form.Territory, u"Illinois, Caf\u00e9 district"_s },
    };
    for (const auto &[edit, text] : shown) {
        EXPECT_EQ(edit->text(), text);
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->maxLength(), 200);
        EXPECT_TRUE(form.GroupBox->isAncestorOf(edit));
    }
    EXPECT_EQ(form.Email->toolTip(), u"Double-click to send email"_s);
    EXPECT_EQ(form.Web->toolTip(), u"Double-click to visit website"_s);
    expectPeerDone();
}

TEST_F(RepInfoTest, LoadsOnceAndNotAgainWhenTheUserComesBack)
{
    expectRep(15, kRep);
    // A second request would arrive while the user switches windows.
    peer.expectSilence(300);
    connectToPeer();
    TfrmRepInfo form(nullptr, 15);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Company->text() == u"Acme Reps"_s; }, 5000));

    // A second window takes the activation away, so that activating the form again gives it
    // another chance to load. The short waits let the window events be handled.
    QWidget other;
    other.show();
    other.activateWindow();
    QTest::qWait(20);
    form.activateWindow();
    QTest::qWait(20);
    expectPeerDone();
    // The silence step covers only its 300 ms; the count confirms that one request was received in
    // all.
    EXPECT_EQ(peer.received().size(), 1);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(RepInfoTest, AnEmptyReplyClosesTheDialogWithoutAMessage)
{
    expectRep(15, "");
    connectToPeer();
    TfrmRepInfo form(nullptr, 15);
    // The preset text shows that an empty reply leaves the fields untouched instead of clearing
    // them.
    form.Company->setText(u"kept"_s);
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isHidden(); }, 5000));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.Company->text(), u"kept"_s);
    EXPECT_TRUE(prompts.shown.isEmpty());
    expectPeerDone();
}

TEST_F(RepInfoTest, WithoutAConnectionTheDialogCloses)
{
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    TfrmRepInfo form(nullptr, 15);
    form.show();
    form.activateWindow();
    // Without a reply the dialog must reject itself; the loop has to run meanwhile, because the
    // closing happens through events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isHidden(); }, 10000));
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(RepInfoTest, TheAddressGoesToTheMailProgramAndTheSiteThroughTheRedirect)
{
    expectRep(15, kRep);
    connectToPeer();
    TfrmRepInfo form(nullptr, 15);
    ASSERT_TRUE(form.LoadRepInfo());
    FakeDesktopShell shell;

    doubleClick(form.Email);
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls.at(0).toString(QUrl::FullyEncoded),
              u"mailto:ann@acmereps.example?body="_s);

    doubleClick(form.Web);
    ASSERT_EQ(shell.urls.size(), 2);
    EXPECT_EQ(QUrlQuery(shell.urls.at(1)).queryItemValue(u"Link"_s, QUrl::FullyDecoded),
              u"http://www.acmereps.example"_s);
    expectPeerDone();
}

TEST_F(RepInfoTest, AddressesThatAreNoPlainMailOrWebAddressOpenNothing)
{
    // No peer is needed, since the fields are set by hand and the handlers are called directly.
    TfrmRepInfo form(nullptr, 15);
    FakeDesktopShell shell;
    for (const QString &web : { u"javascript:alert(1)"_s, u"file:///etc/passwd"_s,
                                u"data:text/html,<script>x</script>"_s, u"mailto:a@b.example"_s,
                                u"smb://host/share"_s }) {
        form.Web->setText(web);
        form.WebDblClick();
    }
    // The first two hold a valid address followed by extra parameters; the whole text is refused,
    // not cut down to its valid part.
    for (const QString &mail :
         { u"a@b.example?bcc=c@d.example"_s, u"a@b.example&attach=/etc/passwd"_s,
           u"-a@b.example"_s, u"Ann Lee"_s }) {
        form.Email->setText(mail);
        form.EmailDblClick();
    }
    EXPECT_TRUE(shell.urls.isEmpty());
    EXPECT_TRUE(shell.mails.isEmpty());
}

TEST_F(RepInfoTest, TheListShowsTheSelectedRepresentativeAndFreesTheDialog)
{
    expectRep(15, "");
    connectToPeer();
    QTreeWidget list;
    list.setColumnCount(2);
    // The text is a run of id, company and name triples, so row 0 carries id 12 and row 1 carries
    // id 15, the id the peer expects.
    FillIdListView("12~Acme Reps~Ann~15~Late Reps~Lou", &list);

    // Nothing without a selected row.
    EXPECT_FALSE(ShowSelectedRepInfo(&list));

    list.setCurrentItem(list.topLevelItem(1));
    TfrmRepInfo *shown = nullptr;
    int shownRep = 0;
    // ShowSelectedRepInfo blocks while its dialog is open, so this must be scheduled beforehand;
    // it then runs inside the dialog's own event loop. The id is copied there because the dialog
    // is gone once the call returns.
    QTimer::singleShot(0, [&] {
        shown = frmRepInfo;
        shownRep = frmRepInfo ? frmRepInfo->FRepId : 0;
        if (frmRepInfo)
            frmRepInfo->activateWindow();
    });
    // Should the dialog never close itself, the test still ends.
    QTimer::singleShot(10000, &list, [] {
        // frmRepInfo is null when the dialog has already closed, and the timer is dropped if the
        // list is destroyed first.
        if (frmRepInfo)
            frmRepInfo->reject();
    });
    // The empty reply closes the modal dialog.
    EXPECT_TRUE(ShowSelectedRepInfo(&list));
    // Only compared with null: the pointer must not be followed after the dialog has ended.
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(shownRep, 15);
    EXPECT_EQ(frmRepInfo, nullptr);
    expectPeerDone();
}

} // namespace
