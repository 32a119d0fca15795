// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frminfomsghide.h"

#include "client/dialogs/infomsghidelayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace {

// Shows a notice sized to its text and reports through two references to the creator's variables,
// which must outlive the dialog. The constructor measures the text, lets InfoMsgHideLayout place
// everything and shows either OK or the Yes and No pair. The button handlers store the answer
// before closing, and done stores the hide flag on the way out.
constexpr int MsgWrapWidth = 400;
constexpr int ImageIconSize = 32;

} // namespace

TfrmInfoMsgHide::TfrmInfoMsgHide(QWidget *owner, bool &answer, bool yesNo, bool &hideFlag,
                                 const QString &text, const QString &caption)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowStaysOnTopHint)
    , Msg(new QLabel(this))
    , Image1(new QLabel(this))
    , DontShowAgainBox(new QCheckBox(tr("Don't show me this again"), this))
    , OKBtn(new QPushButton(tr("&OK"), this))
    , YesBtn(new QPushButton(tr("&Yes"), this))
    , NoBtn(new QPushButton(tr("&No"), this))
    , m_answer(answer)
    , m_hideFlag(hideFlag)
{
    // Preset, so closing with Escape or the title-bar button leaves false, even when only OK is
    // offered.
    m_answer = false;
    setWindowTitle(caption);

    // Plain text matches the measurement below, which counts any markup in the string as ordinary
    // characters.
    Msg->setTextFormat(Qt::PlainText);
    Msg->setWordWrap(true);
    Msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Msg->setText(text);
    // The label's size once wrapped at the design width: its longest line by all its lines.
    const QRect wrapped = Msg->fontMetrics().boundingRect(QRect(0, 0, MsgWrapWidth, 0xFFFFFF),
                                                          Qt::TextWordWrap, text);
    const InfoMsgHideLayout layout = InfoMsgHideLayout::compute(wrapped.size(), yesNo);

    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(style()
                          ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                          .pixmap(ImageIconSize, ImageIconSize));

    Image1->setGeometry(layout.image);
    Msg->setGeometry(layout.msg);
    OKBtn->setGeometry(layout.okBtn);
    YesBtn->setGeometry(layout.yesBtn);
    NoBtn->setGeometry(layout.noBtn);
    DontShowAgainBox->setGeometry(QRect(layout.dontShowAgainBox, DontShowAgainBox->sizeHint()));
    OKBtn->setVisible(layout.okVisible);
    YesBtn->setVisible(layout.yesNoVisible);
    NoBtn->setVisible(layout.yesNoVisible);
    setFixedSize(layout.clientSize);

    (yesNo ? YesBtn : OKBtn)->setDefault(true);
    // OK and Yes share a handler because both mean true; only one of them is shown at a time.
    connect(OKBtn, &QPushButton::clicked, this, &TfrmInfoMsgHide::OKBtnClick);
    connect(YesBtn, &QPushButton::clicked, this, &TfrmInfoMsgHide::OKBtnClick);
    connect(NoBtn, &QPushButton::clicked, this, &TfrmInfoMsgHide::NoBtnClick);
}

// Every way the window closes (buttons, Esc, title-bar button) ends here.
void TfrmInfoMsgHide::done(int result)
{
    // Runs before the base class ends exec, so the flag is already set when the creator goes on.
    FormClose();
    QDialog::done(result);
}

void TfrmInfoMsgHide::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Limits the beep to shows made by the program; restoring a minimized window stays silent.
    if (!event->spontaneous())
        FormShow();
}

void TfrmInfoMsgHide::FormShow()
{
    QApplication::beep();
}

void TfrmInfoMsgHide::OKBtnClick()
{
    m_answer = true;
    accept();
}

void TfrmInfoMsgHide::NoBtnClick()
{
    m_answer = false;
    reject();
}

void TfrmInfoMsgHide::FormClose()
{
    // Written for either state and any answer, so an unticked box overwrites an earlier true.
    m_hideFlag = DontShowAgainBox->isChecked();
}
