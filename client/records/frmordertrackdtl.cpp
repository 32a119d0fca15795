// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmordertrackdtl.h"

#include "client/base/messageboxes.h"
#include "client/base/win1252validator.h"
#include "client/net/ordertrackcalls.h"
#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "common/win1252codec.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Server strings arrive as Windows-1252 bytes; each text LoadOrder displays passes through here.
QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

} // namespace

// Builds the controls empty. The order's data comes later, when showEvent schedules LoadOrder;
// until then m_supplierId is 0 and the supplier actions do nothing.
TfrmOrderTrackDtl::TfrmOrderTrackDtl(int orderId, bool outsideSupplierInfo, QWidget *parent)
    : QDialog(parent)
    , m_orderId(orderId)
    , m_outside(outsideSupplierInfo)
{
    setWindowTitle(QStringLiteral("Order Tracking Detail"));
    auto *layout = new QVBoxLayout(this);
    m_orderNumLbl = new QLabel(this);
    m_orderNumLbl->setObjectName(QStringLiteral("OrderNumLbl"));
    QFont heading = m_orderNumLbl->font();
    heading.setBold(true);
    m_orderNumLbl->setFont(heading);
    layout->addWidget(m_orderNumLbl);

    auto *form = new QFormLayout;
    m_supplier = new QLabel(this);
    m_supplier->setObjectName(QStringLiteral("Supplier"));
    m_supplier->setToolTip(QStringLiteral("View this supplier's contact information"));
    m_supplier->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns a mouse release on this label into
    // SupplierClick, and one on the tracking number into ShipTrackClick.
    m_supplier->installEventFilter(this);
    auto *supplierRow = new QHBoxLayout;
    supplierRow->addWidget(m_supplier, 1);
    m_talkNowActive = new QLabel(QStringLiteral("Online now"), this);
    m_talkNowActive->setObjectName(QStringLiteral("TalkNowActive"));
    m_talkNowActive->setVisible(false);
    supplierRow->addWidget(m_talkNowActive);
    m_talkNow = new QPushButton(QStringLiteral("Talk"), this);
    m_talkNow->setObjectName(QStringLiteral("TalkNowBtn"));
    m_talkNow->setToolTip(QStringLiteral("Talk to this supplier now"));
    // Push buttons in a QDialog are auto-default. Without this, Enter could press Talk when it has
    // the focus, instead of the default OK.
    m_talkNow->setAutoDefault(false);
    connect(m_talkNow, &QPushButton::clicked, this, &TfrmOrderTrackDtl::TalkNowBtnClick);
    supplierRow->addWidget(m_talkNow);
    form->addRow(QStringLiteral("Supplier:"), supplierRow);
    // The names given to these fields are the keys LoadOrder uses with field(), so both places
    // must be changed together.
    form->addRow(QStringLiteral("Customer Number:"), readOnlyField("CustNum"));
    form->addRow(QStringLiteral("Order Number:"), readOnlyField("OrderNum"));
    form->addRow(QStringLiteral("PO Number:"), readOnlyField("PONum"));
    form->addRow(QStringLiteral("Ship Date:"), readOnlyField("ShipDate"));
    form->addRow(QStringLiteral("Carrier:"), readOnlyField("ShipCarrier"));
    m_shipTrack = new QLabel(this);
    m_shipTrack->setObjectName(QStringLiteral("ShipTrack"));
    // The number can be selected and copied even when the order has no usable link.
    m_shipTrack->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_shipTrack->installEventFilter(this);
    form->addRow(QStringLiteral("Tracking Number:"), m_shipTrack);
    layout->addLayout(form);

    m_statusList = new QTreeWidget(this);
    m_statusList->setObjectName(QStringLiteral("StatusList"));
    m_statusList->setHeaderLabels({ QStringLiteral("Time Stamp"), QStringLiteral("Status") });
    m_statusList->setRootIsDecorated(false);
    m_statusList->header()->setStretchLastSection(true);
    layout->addWidget(m_statusList, 1);

    m_sendAlerts = new QCheckBox(QStringLiteral("Send alerts when status changes"), this);
    m_sendAlerts->setObjectName(QStringLiteral("SendAlerts"));
    // clicked is raised by the user's action and not by setChecked, so m_changed stands for an
    // edit made in the dialog. The e-mail field uses textEdited for the same reason.
    connect(m_sendAlerts, &QCheckBox::clicked, this, [this] { m_changed = true; });
    layout->addWidget(m_sendAlerts);
    auto *emailRow = new QFormLayout;
    m_alertEmail = new QLineEdit(this);
    m_alertEmail->setObjectName(QStringLiteral("AlertEmail"));
    KeepWin1252(m_alertEmail);
    connect(m_alertEmail, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    emailRow->addRow(QStringLiteral("Alert E-mail:"), m_alertEmail);
    layout->addLayout(emailRow);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    // OK goes to OKBtnClick and not straight to accept(), because the dialog must stay open when
    // saving the alerts fails.
    connect(ok, &QPushButton::clicked, this, &TfrmOrderTrackDtl::OKBtnClick);
    layout->addWidget(buttons);
    resize(520, 480);
}

QLineEdit *TfrmOrderTrackDtl::readOnlyField(const char *name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

// Finds a line edit by its object name among the dialog's children and gives null for an unknown
// name. The supplier and the tracking number are labels, so they cannot be found this way.
// LoadOrder uses the result without a test.
QLineEdit *TfrmOrderTrackDtl::field(const char *name) const
{
    return findChild<QLineEdit *>(QLatin1String(name));
}

void TfrmOrderTrackDtl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing loads: a later one would overwrite unsaved alert settings.
    if (!m_loaded) {
        // Set before the timer fires, so a second show event in between queues no second load.
        m_loaded = true;
        // The zero timer lets the showing finish before LoadOrder waits for the server, shows a
        // warning or rejects the dialog. With this as its context, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, this, [this] { LoadOrder(); });
    }
}

// A refusal is the server's word that the order cannot be had, and closes the dialog. No
// connection or no answer leaves it open with its contents as they were. Setting m_loaded here too
// keeps a direct call from being followed by another load at the first showing.
bool TfrmOrderTrackDtl::LoadOrder()
{
    m_loaded = true;
    if (!CM || !CM->EnsureConnected())
        return false;
    const ServerCall<OrderTrackDetail> reply = calls::orderTrackDetail(*CM, m_orderId);
    if (reply.refused()) {
        ShowWarningBox(QStringLiteral("Order Not Found"),
                       QStringLiteral("The order could not be located."), this);
        reject();
        return false;
    }
    if (!reply.answered())
        return false;
    const OrderTrackDetail &d = reply.value;
    m_supplierId = d.supplierId;
    // A QLabel guesses the format of its text by default. Plain text makes a name holding
    // something like "<b>" appear as written; the order heading and the tracking number are
    // treated alike.
    m_supplier->setTextFormat(Qt::PlainText);
    m_supplier->setText(QStringLiteral("%1 (TAVO %2)").arg(text(d.supplierName)).arg(d.supplierId));
    field("CustNum")->setText(text(d.customerNumber));
    field("OrderNum")->setText(text(d.orderNumber));
    m_orderNumLbl->setTextFormat(Qt::PlainText);
    m_orderNumLbl->setText(QStringLiteral("Order %1").arg(text(d.orderNumber)));
    field("PONum")->setText(text(d.poNumber));
    field("ShipDate")->setText(text(d.shipDate));
    field("ShipCarrier")->setText(text(d.carrier));
    m_shipTrack->setTextFormat(Qt::PlainText);
    m_shipTrack->setText(text(d.trackingNumber));
    m_trackingLink = text(d.trackingLink).trimmed();
    // The look of the label follows the same test as ShipTrackClick, so it looks clickable exactly
    // when a click opens something. The other branch takes the link style off again when a reload
    // brings an order without a link.
    if (trackingIsLink()) {
        m_shipTrack->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        m_shipTrack->setToolTip(QStringLiteral("Click to track this package"));
        m_shipTrack->setCursor(Qt::PointingHandCursor);
    } else {
        m_shipTrack->setStyleSheet(QString());
        m_shipTrack->setToolTip(QString());
        m_shipTrack->unsetCursor();
    }
    m_talkNowActive->setVisible(d.talkNow);
    // Repainting is held back while the history is replaced, so the list does not flicker row by
    // row. Each new item belongs to the tree, which deletes it at the next clear().
    m_statusList->setUpdatesEnabled(false);
    m_statusList->clear();
    for (const OrderStatusEntry &e : d.history)
        new QTreeWidgetItem(m_statusList, { text(e.timeStamp), text(e.status) });
    // The time stamps whole; the status takes the room left.
    m_statusList->resizeColumnToContents(0);
    m_statusList->setUpdatesEnabled(true);
    m_sendAlerts->setChecked(d.alerts);
    m_alertEmail->setText(text(d.alertEmail));
    // Filling the alert controls is no change of the user's.
    m_changed = false;
    return true;
}

bool TfrmOrderTrackDtl::trackingIsLink() const
{
    return !m_trackingLink.isEmpty() && IsWebLink(m_trackingLink);
}

void TfrmOrderTrackDtl::ShipTrackClick()
{
    // The link comes from the server: anything but an http or https link opens nothing.
    if (trackingIsLink())
        OpenUrl(m_trackingLink, false);
}

// Without an edit the dialog closes and the server is not asked. With one, it closes only after
// the server has answered; on failure m_changed stays true and the typed settings remain, so
// pressing OK again retries.
void TfrmOrderTrackDtl::OKBtnClick()
{
    if (!m_changed) {
        accept();
        return;
    }
    if (!CM || !CM->EnsureConnected())
        return;
    const OrderTrackAlerts alerts { m_orderId, m_sendAlerts->isChecked(),
                                    Win1252Codec::fromUnicode(m_alertEmail->text()) };
    if (!calls::setOrderTrackAlerts(*CM, alerts).answered()) {
        ShowWarningBox(QStringLiteral("Problem Saving Changes"),
                       QStringLiteral("There was a problem saving your changes.  Please try again."),
                       this);
        return;
    }
    m_changed = false;
    accept();
}

void TfrmOrderTrackDtl::SupplierClick()
{
    // Zero until LoadOrder has filled the dialog, so an early click has no effect.
    if (m_supplierId <= 0)
        return;
    // Opened from a supplier's own window, that window is the one behind the dialog: its
    // caller turns it to its main page once the dialog has gone.
    if (m_outside) {
        if (!CM || !CM->EnsureConnected())
            return;
        OpenSessionTab(stSupplierInfo, QByteArray::number(m_supplierId));
    } else {
        m_supplierPageAsked = true;
    }
    // Leaving through reject() sends no alert edits; only OKBtnClick does that.
    reject();
}

// The talk window is reached through a hook that may be unset, in which case the user is told so.
// The dialog stays open either way.
void TfrmOrderTrackDtl::TalkNowBtnClick()
{
    if (m_supplierId <= 0)
        return;
    if (const auto &hook = neighbourServices().talkToSupplier)
        hook(m_supplierId);
    else
        ShowNotAvailableYet(QStringLiteral("Talk Now"));
}

// Acts on the left button's release over one of the two labels, then passes the event on to the
// base class. The label therefore still gets it, which the mouse selection of the tracking number
// needs.
bool TfrmOrderTrackDtl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_supplier)
            SupplierClick();
        else if (watched == m_shipTrack)
            ShipTrackClick();
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack and exec() blocks until it closes, so its flag is read afterwards,
// while the object still exists. When the pointer is given it is written in both cases, true or
// false.
bool ShowOrderTrackDetail(int orderId, bool outsideSupplierInfo, bool *supplierPageAsked)
{
    TfrmOrderTrackDtl dialog(orderId, outsideSupplierInfo, QApplication::activeWindow());
    dialog.exec();
    if (supplierPageAsked)
        *supplierPageAsked = dialog.supplierPageAsked();
    return true;
}
