// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmloginalert.h"

#include "client/dialogs/loginalertlayout.h"
#include "client/services/shellhelpers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

// Shows a message in a window sized to fit it, without a Qt layout: the constructor measures the
// wrapped text, has LoginAlertLayout turn that size into rectangles and places the widgets by
// them. A beep sounds on showing, Close accepts the dialog, and More Info leaves it open. None of
// these methods touches frmLoginAlert, so the pointer does not follow the dialog by itself.
TfrmLoginAlert *frmLoginAlert = nullptr;

namespace {

constexpr int MsgWrapWidth = 400;
constexpr int ImageIconSize = 32;

} // namespace

TfrmLoginAlert::TfrmLoginAlert(QWidget *owner, const QString &text, const QString &link)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , Image1(new QLabel(this))
    , Msg(new QLabel(this))
    , OKBtn(new QPushButton(tr("&Close"), this))
    , MoreInfoBtn(new QPushButton(tr("&More Info"), this))
    , m_link(link)
{
    setWindowTitle(tr("Urgent Message!"));

    // A plain-text label shows '&' as it is; no escaping is needed for it.
    Msg->setTextFormat(Qt::PlainText);
    Msg->setWordWrap(true);
    Msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette msgPalette = Msg->palette();
    msgPalette.setColor(QPalette::WindowText, Qt::blue);
    Msg->setPalette(msgPalette);
    Msg->setText(text);
    // The label's size once wrapped at the design width: its longest line by all its lines.
    const QRect wrapped = Msg->fontMetrics().boundingRect(QRect(0, 0, MsgWrapWidth, 0xFFFFFF),
                                                          Qt::TextWordWrap, text);
    // Computed once, from the text and font of this moment; a later change of either would need
    // the geometry worked out again.
    const LoginAlertLayout layout = LoginAlertLayout::compute(wrapped.size());

    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(style()
                          ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                          .pixmap(ImageIconSize, ImageIconSize));
    Image1->setGeometry(layout.image);
    Msg->setGeometry(layout.msg);
    OKBtn->setGeometry(layout.okBtn);
    MoreInfoBtn->setGeometry(layout.moreInfoBtn);
    // The layout is not told about the link, so the other widgets keep their places when this
    // button is hidden.
    MoreInfoBtn->setVisible(!m_link.isEmpty());
    setFixedSize(layout.clientSize);

    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmLoginAlert::OKBtnClick);
    connect(MoreInfoBtn, &QPushButton::clicked, this, &TfrmLoginAlert::MoreInfoBtnClick);
}

void TfrmLoginAlert::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event from the window system, as after minimising, must not beep again.
    if (!event->spontaneous())
        FormShow();
}

void TfrmLoginAlert::FormShow()
{
    QApplication::beep();
}

void TfrmLoginAlert::OKBtnClick()
{
    accept();
}

void TfrmLoginAlert::MoreInfoBtnClick()
{
    OpenUrl(m_link, false);
}
