// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/frmsuppsendnote.h"

#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "client/catalog/supplierrecord.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/catalog/suppliermemo.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/win1252codec.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// Runs the modal dialog that writes a note to one supplier and hands it to the server.
// SendSupplierNote builds the dialog on the stack; its first show event queues FormShow, which
// fetches the supplier's record and fills FSupplierName and FSupplierEmail. SendBtnClick later
// sends those two fields along with what the user typed, so the load has to come before a send.
// Texts stay QString inside the dialog and become Windows-1252 bytes when the note is put
// together.
TfrmSuppSendNote *frmSuppSendNote = nullptr;

TfrmSuppSendNote::TfrmSuppSendNote(QWidget *owner, int supplierId, const QString &subject,
                                   bool notOnIM)
    : SupplierMessageDialog(owner, u"&Send Message to Supplier"_s)
    , FSupplierId(supplierId)
    , FNotOnIM(notOnIM)
    , HeadTextLbl(new QLabel(this))
    , To(new QLabel(this))
    , Subject(new QLineEdit(this))
{
    setWindowTitle(u"Send Supplier Note"_s);
    HeadTextLbl->setWordWrap(true);
    HeadTextLbl->setText(
        notOnIM ? u"This supplier is not currently available on TAVOim.  Please complete the "
                  "form below to send your question via email directly to the supplier through "
                  "TAVO Zidede."_s
                : u"To send a note to a supplier, type your subject and message below and click "
                  "the Send button.  Your message will be delivered to the supplier via email."_s);
    // The label shows the mail address between < and >, which QLabel's automatic format could take
    // for a tag and swallow.
    To->setTextFormat(Qt::PlainText);
    // Set ahead of setText, so the caller's subject is cut too: of 230 characters the first 200
    // stay.
    Subject->setMaxLength(MaxSubjectLength);
    KeepWin1252(Subject);
    Subject->setText(subject);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    // Without this the frame would not paint its own background and the white set below would not
    // show.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto *fields = new QFormLayout(panel);
    fields->addRow(u"Supplier:"_s, To);
    fields->addRow(u"Subject:"_s, Subject);
    fields->addRow(Msg);
    Msg->setMinimumSize(440, 200);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HeadTextLbl);
    layout->addWidget(panel, 1);
    layout->addLayout(ButtonRow());

    connect(SendBtn, &QPushButton::clicked, this, &TfrmSuppSendNote::SendBtnClick);
}

TfrmSuppSendNote::~TfrmSuppSendNote()
{
    // Clears the pointer only while it still names this dialog, so destroying one instance does
    // not drop another. SendSupplierNote has already reset it by then.
    if (frmSuppSendNote == this)
        frmSuppSendNote = nullptr;
}

bool TfrmSuppSendNote::FormShow()
{
    // Showing the dialog asks no second time.
    m_loadStarted = true;
    if (!CM || !CM->EnsureConnected())
        return false;
    const SupplierRecord supplier(calls::supplierRecord(*CM, FSupplierId).value);
    if (supplier.isEmpty()) {
        ShowInfoBox(u"Supplier Not Found"_s, u"The specified supplier could not be located."_s,
                    this);
        return false;
    }
    FSupplierName = supplier.text(SupplierField::CompanyName);
    FSupplierEmail = supplier.text(SupplierField::Email);
    To->setText(FSupplierName + u" (TAVO #"_s + QString::number(FSupplierId) + u") <"_s
                + FSupplierEmail + u'>');
    // With a subject given, the message is the next thing to type; otherwise the focus stays where
    // it is.
    if (!Subject->text().isEmpty())
        Msg->setFocus();
    return true;
}

void TfrmSuppSendNote::SendBtnClick()
{
    if (!ReadyToSend())
        return;
    SupplierNote note;
    note.supplierId = FSupplierId;
    // Name and address go out as FormShow loaded them; the record is not asked for again.
    note.supplierName = Win1252Codec::fromUnicode(FSupplierName);
    note.supplierEmail = Win1252Codec::fromUnicode(FSupplierEmail);
    note.subject = Win1252Codec::fromUnicode(Subject->text());
    note.message = MemoWireText(Msg);
    note.notOnIM = FNotOnIM;
    const MessageReply reply = calls::sendSupplierNote(*CM, note).value;
    const QString text = Win1252Codec::toUnicode(reply.message);
    if (!reply.ok) {
        ReportNotSent(text);
        return;
    }
    if (!text.isEmpty())
        ShowInfoBox(u"Message sent"_s, text, this);
    CloseDialog(Accepted);
}

void TfrmSuppSendNote::showEvent(QShowEvent *event)
{
    SupplierMessageDialog::showEvent(event);
    if (m_loadStarted)
        return;
    // Set before the timer is queued, so another show event cannot start a second load.
    m_loadStarted = true;
    // exec() shows the dialog before entering its event loop. The zero timer puts the load off
    // until that loop runs, and naming this as context drops the call if the dialog is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        if (!FormShow())
            CloseDialog(Rejected);
    });
}

void SendSupplierNote(int supplierId, const QString &subject, bool notOnIM)
{
    TfrmSuppSendNote dialog(nullptr, supplierId, subject, notOnIM);
    frmSuppSendNote = &dialog;
    dialog.exec();
    frmSuppSendNote = nullptr;
}
