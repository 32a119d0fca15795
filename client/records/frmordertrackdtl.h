// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/ordertrackcodec.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// An order's tracking detail (1070): the supplier, the order's numbers, its shipping data and
// status history, and the user's e-mail alerts, saved (1071) by OK when changed. It loads on
// its first showing only, so coming back to it (from a chat window, say) keeps what the user
// typed.
class TfrmOrderTrackDtl : public QDialog
{
    Q_OBJECT
public:
    TfrmOrderTrackDtl(int orderId, bool outsideSupplierInfo, QWidget *parent = nullptr);

    // Asks the server for the order and fills the dialog; an unknown order is told and closes
    // the dialog. False when nothing was filled.
    bool LoadOrder();
    void OKBtnClick();
    void SupplierClick();
    void TalkNowBtnClick();
    // The tracking number's click: the link opens in the browser, only as http or https.
    void ShipTrackClick();

    bool changed() const { return m_changed; }
    // The supplier label was clicked in a dialog opened from the supplier's own window: that
    // window is to show its main page.
    bool supplierPageAsked() const { return m_supplierPageAsked; }
    bool trackingIsLink() const;
    QCheckBox *sendAlerts() const { return m_sendAlerts; }
    QLineEdit *alertEmail() const { return m_alertEmail; }
    QTreeWidget *statusList() const { return m_statusList; }
    QLabel *supplierLabel() const { return m_supplier; }
    QLabel *shipTrack() const { return m_shipTrack; }
    QLabel *talkNowActive() const { return m_talkNowActive; }
    QLineEdit *field(const char *name) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *readOnlyField(const char *name);

    int m_orderId = 0;
    bool m_outside = false;
    bool m_loaded = false;
    bool m_changed = false;
    bool m_supplierPageAsked = false;
    int m_supplierId = 0;
    QString m_trackingLink;

    QLabel *m_orderNumLbl = nullptr;
    QLabel *m_supplier = nullptr;
    QLabel *m_shipTrack = nullptr;
    QLabel *m_talkNowActive = nullptr;
    QCheckBox *m_sendAlerts = nullptr;
    QLineEdit *m_alertEmail = nullptr;
    QTreeWidget *m_statusList = nullptr;
    QPushButton *m_talkNow = nullptr;
};

// Shows an order's detail modally; always true. outsideSupplierInfo: opened from the tracking
// tab, so the supplier label opens the supplier in a new tab; otherwise *supplierPageAsked
// tells whether the label asked the supplier's window for its main page.
bool ShowOrderTrackDetail(int orderId, bool outsideSupplierInfo,
                          bool *supplierPageAsked = nullptr);
