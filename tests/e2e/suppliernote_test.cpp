// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The note to a supplier against the stand-in (1004 for the address, 1033 for the note): one
// it accepts closes the dialog (a note typed to the memo's limit too), one it refuses keeps the
// dialog and the typed text.
#include "clientserverfixture.h"

#include "client/catalog/frmsuppsendnote.h"
#include "client/catalog/suppliermemo.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

using SupplierNoteE2e = LoggedInFixture;

TEST_F(SupplierNoteE2e, AcceptedNoteClosesTheDialog)
{
    TfrmSuppSendNote note(nullptr, 50001, QStringLiteral("Samples"), false);
    ASSERT_TRUE(note.FormShow());
    EXPECT_EQ(note.FSupplierName, QStringLiteral("Acme Sample Promotions"));
    EXPECT_TRUE(note.To->text().contains(QStringLiteral("<sales@acme-sample.example.com>")))
        << note.To->text().toStdString();
    note.Msg->setPlainText(QStringLiteral("Please send two\tsample mugs."));
    note.SendBtnClick();
    EXPECT_EQ(note.result(), int(QDialog::Accepted));
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("information|Message sent") });
}

// The message memo counts as the stand-in does, by the bytes sent: a line break goes out as
// CR LF, so a note typed to the memo's limit is never refused as too long.
TEST_F(SupplierNoteE2e, ANoteTypedToItsLimitWithLineBreaksIsAccepted)
{
    TfrmSuppSendNote note(nullptr, 50001, QStringLiteral("Samples"), false);
    ASSERT_TRUE(note.FormShow());
    // 1,499 characters with nine line breaks: 1,508 bytes as sent.
    const QString lines = QString(QString(149, u'x') + u'\n').repeated(10).chopped(1);
    ASSERT_EQ(lines.size(), 1499);
    note.Msg->insertPlainText(lines);
    EXPECT_EQ(MemoWireText(note.Msg).size(), 1500);
    note.SendBtnClick();
    EXPECT_EQ(note.result(), int(QDialog::Accepted));
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("information|Message sent") });
}

TEST_F(SupplierNoteE2e, RefusedNoteKeepsTheDialogAndTheText)
{
    TfrmSuppSendNote note(nullptr, 900001, QString(), true);
    ASSERT_TRUE(note.FormShow());
    note.Msg->setPlainText(QStringLiteral("Are you at the Chicago show?"));
    note.SendBtnClick();
    EXPECT_NE(note.result(), int(QDialog::Accepted));
    EXPECT_EQ(note.Msg->toPlainText(), QStringLiteral("Are you at the Chicago show?"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|Message not sent") });
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("no e-mail address on file")))
        << prompts.shown[0].text.toStdString();
}

} // namespace
