// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmsplash.h"

#include "client/base/clientversion.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Builds a frameless start-up window with a painted logo and the version, and later fades it out.
// Each show centres the window, refreshes the version text and sets a busy cursor. After
// startFadeOut, timer ticks lower the opacity until the last one stops the timer and emits
// fadeFinished; the window itself is still open then.
TfrmSplash *frmSplash = nullptr;

namespace {

// The product logo, drawn rather than shipped as a file.
QPixmap productLogo()
{
    QPixmap logo(360, 120);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, 120);
    band.setColorAt(0, QColor(0x1f, 0x4e, 0x9c));
    band.setColorAt(1, QColor(0x0b, 0x2a, 0x5e));
    p.setBrush(band);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, 360, 120), 14, 14);
    QFont big(QStringLiteral("Arial"), 44, QFont::Bold);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 4, 360, 72), Qt::AlignCenter, QStringLiteral("TAVO"));
    QFont small(QStringLiteral("Arial"), 20);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(small);
    p.setPen(QColor(0xff, 0xc8, 0x3d));
    p.drawText(QRect(0, 70, 360, 40), Qt::AlignCenter, QStringLiteral("ZIDEDE"));
    return logo;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent,
              Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , VerLabel1(new QLabel(this))
    , FadeOutTimer(new QTimer(this))
{
    setFixedSize(420, 260);

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pal);

    auto *logo = new QLabel(panel);
    logo->setPixmap(productLogo());
    logo->setAlignment(Qt::AlignCenter);

    // The label was created on the window before the panel existed; as the panel's child it takes
    // the panel's black-on-white palette.
    VerLabel1->setParent(panel);
    VerLabel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *notice = new QLabel(QStringLiteral("\u00a9 TAVO. All rights reserved."), panel);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    QFont noticeFont = notice->font();
    noticeFont.setPointSizeF(noticeFont.pointSizeF() * 0.85);
    notice->setFont(noticeFont);

    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(16, 16, 16, 10);
    // This stretch and the one below share the spare height, which centres the logo and version
    // and keeps the notice at the bottom.
    inner->addStretch();
    inner->addWidget(logo);
    inner->addWidget(VerLabel1);
    inner->addStretch();
    inner->addWidget(notice);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    // The original ran a 1 ms timer that the platform's timer resolution stretched to about
    // 16 ms a step; keep the fade the user saw, about 0.4 s.
    FadeOutTimer->setInterval(16);
    connect(FadeOutTimer, &QTimer::timeout, this, &TfrmSplash::FadeOutTimerTimer);
}

QString TfrmSplash::versionText() const
{
    return QStringLiteral("v. ") + ClientVersion + u' ';
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfrmSplash::FormShow()
{
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        // The screen's own origin is added because a second monitor need not start at 0,0. On a
        // 1920 by 1080 screen at the origin the window lands at 750,410.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    VerLabel1->setText(versionText());
    // Override cursors stack, so one is pushed only when none is set; showing the window again
    // adds no second entry.
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::BusyCursor);
}

void TfrmSplash::startFadeOut()
{
    FadeOutTimer->start();
}

void TfrmSplash::FadeOutTimerTimer()
{
    // The bound keeps the alpha from going negative. From 255, 25 steps of ten end at 5, and the
    // 26th tick takes the other branch, so fadeFinished comes after about 416 ms.
    if (m_alpha > 9) {
        m_alpha -= kFadeStep;
        setWindowOpacity(m_alpha / 255.0);
    } else {
        FadeOutTimer->stop();
        Q_EMIT fadeFinished();
    }
}
