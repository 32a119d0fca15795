// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/frmsortgo.h"

#include "client/search/sort/busyindicator.h"
#include "client/search/sort/frmsort.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Stands in for the sort dialog while a sort runs. Its show event hides that dialog and its hide
// event brings it back, unless Finish has marked the sort as ended, since RunSort then closes the
// dialog itself. Cancelling only sets the dialog's Cancelled flag and hides this window; the sort
// stops later, when its callback reads the flag.
TfrmSortGo *frmSortGo = nullptr;

namespace {

// Bars of falling length beside "Sorting...", drawn here so no image ships.
QPixmap sortingPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bar(0x33, 0x55, 0x99);
    for (int i = 0; i < 4; ++i) {
        // Each bar is a quarter of the first one shorter: at a width of 150 they measure 52.5,
        // 39.4, 26.3 and 13.1. The last ends at y 41, above the text, which starts at 48 in a
        // height of 70.
        const qreal width = size.width() * 0.35 * (4 - i) / 4;
        p.fillRect(QRectF(6, 8 + i * 9, width, 6), bar);
    }
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, size.height() - 22, size.width(), 20), Qt::AlignCenter,
               QStringLiteral("Sorting..."));
    return picture;
}

} // namespace

TfrmSortGo::TfrmSortGo(QWidget *owner, TfrmSort *sortDialog)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dialog(sortDialog)
{
    setObjectName(QStringLiteral("frmSortGo"));
    setWindowTitle(QStringLiteral("Sorting"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(sortingPicture(QSize(150, 70)));
    AdvCircularProgress1 = new BusyIndicator(Panel1);
    AdvCircularProgress1->setObjectName(QStringLiteral("AdvCircularProgress1"));
    AdvCircularProgress1->setFixedSize(48, 48);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(Image1);
    panelLayout->addWidget(AdvCircularProgress1);

    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmSortGo::CancelBtnClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Panel1);
    layout->addWidget(CancelBtn, 0, Qt::AlignHCenter);
    adjustSize();

    const QRect area = owner ? owner->window()->frameGeometry()
                             : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

void TfrmSortGo::Finish()
{
    // Must come before done(), which hides the window and so leads through hideEvent to FormClose;
    // with the flag still false, the dialog would be shown again.
    m_finished = true;
    QDialog::done(Accepted);
}

void TfrmSortGo::FormShow()
{
    if (m_dialog)
        m_dialog->hide();
}

void TfrmSortGo::FormClose()
{
    if (m_dialog && !m_finished)
        m_dialog->show();
}

void TfrmSortGo::CancelBtnClick()
{
    if (m_dialog)
        m_dialog->Cancelled = 1;
    // The base class is named on purpose: this class's reject() calls back into this method and
    // would never end.
    QDialog::reject();
}

// QDialog turns Escape into reject(), so the key cancels the sort just as the button does.
void TfrmSortGo::reject()
{
    CancelBtnClick();
}

void TfrmSortGo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmSortGo::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    FormClose();
}
