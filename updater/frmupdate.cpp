// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "updater/frmupdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace {

// Shows the update window and carries out the update from it. The constructor places a painted
// picture with a status label over its lower part. The first show event queues FormActivate, which
// runs UpdateRun to its end on the window's own thread, with SetStatus as the callback for each
// step. While that lasts, m_running makes closeEvent refuse; afterwards the result stays in
// m_succeeded and the window closes itself.
constexpr int kWidth = 340;
constexpr int kHeight = 130;

// Drawn here, so no picture file ships with the program.
QPixmap updatePicture()
{
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0x2f, 0x4f, 0x7f));
    sky.setColorAt(1, QColor(0x80, 0x80, 0x80));
    painter.fillRect(picture.rect(), sky);

    // Two arrows chasing each other: the files going round.
    painter.setPen(QPen(QColor(0xf0, 0xc0, 0x40), 5, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring(30, 22, 56, 56);
    // Angles are in sixteenths of a degree, counterclockwise: this arc goes from 30 to 170 degrees
    // and the next from 210 to 350, which leaves a gap of 40 degrees on each side for the
    // arrowheads.
    painter.drawArc(ring, 30 * 16, 140 * 16);
    painter.drawArc(ring, 210 * 16, 140 * 16);
    painter.setBrush(QColor(0xf0, 0xc0, 0x40));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({ QPointF(18, 44), QPointF(34, 44), QPointF(26, 56) }));
    painter.drawPolygon(QPolygonF({ QPointF(82, 56), QPointF(98, 56), QPointF(90, 44) }));

    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(24);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(104, 22, 230, 32), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("TAVO Zidede"));
    QFont subtitle(QStringLiteral("Tahoma"));
    subtitle.setPixelSize(13);
    painter.setFont(subtitle);
    painter.drawText(QRect(104, 54, 230, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Update Manager"));
    return picture;
}

} // namespace

TfrmUpdate::TfrmUpdate(UpdateRun::Options options, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_options(std::move(options))
    , Image1(new QLabel(this))
    , Status(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Updating TAVO Zidede"));
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::WaitCursor);

    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setPixmap(updatePicture());

    Status->setGeometry(20, 100, 300, 15);
    Status->setAlignment(Qt::AlignCenter);
    Status->setAutoFillBackground(true);
    QPalette palette = Status->palette();
    palette.setColor(QPalette::Window, Qt::gray);
    palette.setColor(QPalette::WindowText, Qt::white);
    Status->setPalette(palette);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    Status->setFont(font);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmUpdate::SetStatus(const QString &text)
{
    Status->setText(text);
    // The run holds the event loop between its waits, so the new text is painted at once. A close
    // request handled by processEvents reaches closeEvent, which turns it away while m_running is
    // set.
    repaint();
    QCoreApplication::processEvents();
}

void TfrmUpdate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        // The zero timer lets this show event finish before the long run begins; m_started keeps a
        // later showing from starting a second run.
        QTimer::singleShot(0, this, &TfrmUpdate::FormActivate);
    }
}

void TfrmUpdate::closeEvent(QCloseEvent *event)
{
    // Closing in the middle would end the waits early and leave the install half done.
    if (m_running)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void TfrmUpdate::FormActivate()
{
    UpdateRun::Options options = m_options;
    options.owner = this;
    options.status = [this](const QString &text) { SetStatus(text); };
    m_running = true;
    m_succeeded = UpdateRun(std::move(options)).run();
    // Must be cleared before close(), or closeEvent would ignore the window's own request and the
    // program would not end.
    m_running = false;
    close();
}
