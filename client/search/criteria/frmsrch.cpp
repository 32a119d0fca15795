// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/frmsrch.h"

#include "client/net/tcm.h"
#include "client/session/sessions.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Runs one product search from inside a modal dialog's event loop. Execute blocks in exec(); the
// first showing or activation reaches FormActivate, which paints the picture and starts Timer, and
// TimerTimer then runs the search, keeps its outcome and ends exec() with accept(). Three flags
// hold this together: FirstActivation lets the run start once, m_cursorSet pairs the wait cursor
// with its release, and m_done lets reject() through only after the run.
TfrmSrch *frmSrch = nullptr;

namespace {

// The still picture: a magnifying glass over "Searching...", drawn here so no image ships.
QPixmap searchingPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // For the 220 by 121 picture the constructor asks for, the centre is (110, 45.98) and the
    // radius 24.2. The handle is drawn before the lens, so the filled circle covers its inner end.
    const QPointF glass(size.width() / 2.0, size.height() * 0.38);
    const qreal radius = size.height() * 0.2;
    p.setPen(QPen(QColor(0x33, 0x55, 0x99), radius * 0.35, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(glass + QPointF(radius * 0.7, radius * 0.7),
               glass + QPointF(radius * 1.5, radius * 1.5));
    p.setPen(QPen(QColor(0x33, 0x55, 0x99), radius * 0.2));
    p.setBrush(QColor(0xdd, 0xe8, 0xf8));
    p.drawEllipse(glass, radius, radius);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, size.height() * 0.72, size.width(), size.height() * 0.25), Qt::AlignCenter,
               QStringLiteral("Searching..."));
    return picture;
}

} // namespace

TfrmSrch::TfrmSrch(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSrch"));
    setWindowTitle(QStringLiteral("Searching"));
    setFixedSize(Width, Height);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(searchingPicture(QSize(Width - 4, Height - 4)));
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(Image1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->hide();
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmSrch::CancelBtnClick);
    Ball = new QFrame(this);
    Ball->setObjectName(QStringLiteral("Ball"));
    Ball->hide();
    MoveBallTimer = new QTimer(this);
    MoveBallTimer->setInterval(2000);
    Timer = new QTimer(this);
    Timer->setInterval(1);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &TfrmSrch::TimerTimer);

    // Centred on the owner's window, or on the screen without one.
    const QRect area = owner ? owner->window()->frameGeometry()
                             : (screen() ? screen()->availableGeometry() : QRect());
    // A 224 by 125 rectangle has its centre at (111, 62) in whole pixels, so an owner centred at
    // (500, 400) puts the window at (389, 338).
    if (area.isValid())
        move(area.center() - QRect(0, 0, Width, Height).center());
}

TfrmSrch::~TfrmSrch()
{
    restoreCursor();
}

SearchRunOutcome TfrmSrch::Execute(QWidget *owner, int slot)
{
    TfrmSrch window(owner);
    // A slot outside the table leaves the tab null, and TimerTimer then reports NotRun.
    if (slot >= 0 && slot < SessionSlotCount)
        window.setSearch(&Sessions[slot], CM);
    // Points at a local, so it must be null again before this method returns.
    frmSrch = &window;
    window.exec();
    frmSrch = nullptr;
    return window.Outcome();
}

void TfrmSrch::setSearch(SessionRec *tab, TCM *cm)
{
    m_tab = tab;
    m_cm = cm;
}

void TfrmSrch::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorSet = true;
    // Draws at once: the search runs on this same thread, and a paint left in the queue could wait
    // until it returns.
    repaint();
    Timer->start();
}

void TfrmSrch::TimerTimer()
{
    Timer->stop();
    m_outcome = m_tab ? RunProductSearch(*m_tab, m_cm) : SearchRunOutcome::NotRun;
    SearchFailed = m_outcome == SearchRunOutcome::Ran ? 0 : 1;
    restoreCursor();
    m_done = true;
    accept();
}

void TfrmSrch::CancelBtnClick() { }

// QDialog sends both Escape and a close event here, and a dialog still visible afterwards ignores
// the close.
void TfrmSrch::reject()
{
    // Only the search closes the window.
    if (m_done)
        QDialog::reject();
}

void TfrmSrch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Where the platform activates no window (offscreen), the first showing stands in for the
    // first activation; the flag keeps it to once.
    FormActivate();
}

void TfrmSrch::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The same event comes when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmSrch::restoreCursor()
{
    if (m_cursorSet) {
        // Override cursors form an application-wide stack, so a second restore would take off a
        // cursor set elsewhere.
        m_cursorSet = false;
        QGuiApplication::restoreOverrideCursor();
    }
}
