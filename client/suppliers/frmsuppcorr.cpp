// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/suppliercalls.h"
#include "client/suppliers/frmsuppcorr.h"

#include "client/net/tcm.h"
#include "client/catalog/suppliermemo.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/win1252codec.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// Lets the user write to the directory's own staff about outdated supplier information. The base
// class brings the message field, the send button and the button row; this class adds the supplier
// and subject lines and the call that sends the text. SendSupplierCorrection runs the dialog on
// the stack, and the global pointer names it just for that time. The dialog closes itself only
// after the server has answered.
TfrmSuppCorr *frmSuppCorr = nullptr;

namespace {

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmSuppCorr::TfrmSuppCorr(QWidget *owner, const QString &supplierName, int supplierId,
                           const QString &subject)
    : SupplierMessageDialog(owner, u"&Send Message to TAVO"_s)
    , FSupplierId(supplierId)
    , FSupplierName(supplierName)
    , SuppNameLbl(new QLabel(this))
    , Subject(new QLabel(this))
{
    setWindowTitle(u"Supplier Information Update"_s);
    // Plain text without a buddy: an "&" in the name shows as it is, marking no shortcut.
    SuppNameLbl->setTextFormat(Qt::PlainText);
    // Supplier 42 named "Bolts" appears as "Bolts (TAVO #42)".
    SuppNameLbl->setText(supplierName + u" (TAVO #"_s + QString::number(supplierId) + u')');
    Subject->setTextFormat(Qt::PlainText);
    Subject->setText(subject);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto *fields = new QFormLayout(panel);
    fields->addRow(u"Supplier:"_s, SuppNameLbl);
    fields->addRow(u"Subject:"_s, Subject);

    Msg->setMinimumSize(440, 200);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(
        u"Use this area to send a message directly to the TAVO supplier services team to inform "
        "us of any updates to this supplier's information.  Please only send your notice one "
        "time.  We will promptly research your message and make any necessary updates."_s,
        this));
    layout->addWidget(panel);
    layout->addWidget(wrappedLabel(
        u"Type your message in the space below.  Please be as specific as possible.  Note that "
        "this area is for TAVO updates, not notes to suppliers."_s,
        this));
    layout->addWidget(Msg, 1);
    layout->addLayout(ButtonRow());

    // The button comes from the base class, but what a click sends is decided here.
    connect(SendBtn, &QPushButton::clicked, this, &TfrmSuppCorr::SendBtnClick);
}

TfrmSuppCorr::~TfrmSuppCorr()
{
    // Leaves the pointer alone when it no longer names this dialog.
    if (frmSuppCorr == this)
        frmSuppCorr = nullptr;
}

void TfrmSuppCorr::SendBtnClick()
{
    // Nothing is sent while ReadyToSend refuses, and the dialog stays open.
    if (!ReadyToSend())
        return;
    // The subject is read back from its label, so what is sent is the text the user saw, converted
    // to Windows-1252 bytes.
    if (!calls::supplierCorrection(*CM, FSupplierId, Win1252Codec::fromUnicode(Subject->text()),
                                   MemoWireText(Msg))
             .answered()) {
        ReportNotSent({});
        // Returning without closing keeps the typed message in the field for another try.
        return;
    }
    CloseDialog(Accepted);
}

void SendSupplierCorrection(const QString &supplierName, int supplierId, const QString &subject)
{
    TfrmSuppCorr dialog(nullptr, supplierName, supplierId, subject);
    frmSuppCorr = &dialog;
    dialog.exec();
    // Reset while the dialog still exists; its destructor then finds nothing to clear.
    frmSuppCorr = nullptr;
}
