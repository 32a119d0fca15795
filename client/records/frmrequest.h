// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/records/frmrequestitem.h"

#include <QByteArray>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The order form: one order or request to one supplier (its record as 1004 gave it), with the
// user's bill-to block from the server's defaults (1076), a ship-to block, options, notes and
// lines, sent (1019) or stored for a copy the user views or mails. Only one exists at a time
// (OpenRequestForm); it deletes itself when closed.
class TfrmRequest : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 27;

    TfrmRequest(qint32 supplierId, const QByteArray &supplierRecord);
    ~TfrmRequest() override;

    bool SupplierAcceptsRequests();
    bool IsSameSupplier(qint32 supplierId);
    bool AddProductLine(qint32 productNumber, int qty, const QString &itemNo,
                        const QString &description, const QString &colour,
                        const QString &imprintColour);
    // Stores the order (and sends it to the supplier with sendFlag); message: the server's, or
    // why it failed. *replyLost, when given, tells a failure whose request had gone out: the
    // server may have stored (and sent) the order.
    bool SubmitOrder(bool sendFlag, QString *message, bool *replyLost = nullptr);
    void ViewOrderCopy();
    // Whether the form may close: an unsent order with lines asks first, and one that may have
    // been sent (its reply was lost) asks as such.
    bool FormCloseQuery();

    // Loads the defaults on the first activation only; false when the form closes instead.
    bool FormActivate();
    // Whether the defaults were read; a form without them closes at once.
    bool defaultsLoaded() const { return m_defaultsLoaded; }
    void FindClientBtnClick();
    void SaveClientBtnClick();
    void NeedInHandCheckClick();
    void AddBtnClick();
    void EditBtnClick();
    void DelBtnClick();
    void SendBtnClick();
    // tag 0 "&View/Print", 1 "&Email".
    void PrintBtnClick(int tag);

    qint32 requestNumber() const { return m_requestNumber; }
    bool sent() const { return m_sent; }
    // Appends a line as the editor returned it.
    void addLine(const RequestLineValues &values);
    RequestLineValues lineValues(int row) const;

    // Runs the line editor modally on values; true when it saved. Tests replace it.
    std::function<bool(RequestLineValues &values, const QString &catalogCharge)> editLine;

    std::array<QLineEdit *, 11> Bill;
    std::array<QLineEdit *, 11> Ship;
    QCheckBox *clientship;
    QCheckBox *ResidentialAddress;
    QLineEdit *ponumtxt;
    QLineEdit *SalespersonTxt;
    QLineEdit *ShipMethodTxt;
    QLineEdit *MyShipInfoTxt;
    QCheckBox *SaveShipInfo;
    QCheckBox *NeedInHandCheck;
    QDateEdit *NeedInHandDate;
    QPlainTextEdit *memo;
    QRadioButton *ContactPrefPhn;
    QRadioButton *ContactPrefFax;
    QRadioButton *ContactPrefEmail;
    QCheckBox *call4chgs;
    QCheckBox *DelConfirm;
    QLabel *SampleChg;
    QLabel *CatChg;
    QTreeWidget *ItemList;
    QPushButton *SendBtn;
    QPushButton *PrintBtn;
    QPushButton *EmailBtn;

    // Loads as it is shown, before the window appears: the wait for the server lets events
    // through, which must not meet a window half shown.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateButtons();
    void showMaybeSent();
    // Filled address fields show their start, not the end of a long e-mail or street.
    void showAddressStarts();
    void writeLine(int row, const RequestLineValues &values);
    void FormClose();
    friend void CloseRequestFormForExit();

    QByteArray m_supplierRecord;
    qint32 m_supplierId = 0;
    qint32 m_productNumber = 0;
    qint32 m_requestNumber = 0;
    bool m_sent = false;
    // A send went out and its reply was lost: the order may be in the Order History.
    bool m_maybeSent = false;
    bool m_firstActivation = true;
    bool m_defaultsLoaded = false;
    bool m_askOnClose = true;
    QString m_catalogCharge;
};

// Brings the open order form forward or opens one for the supplier; with addItem the product
// becomes a sample line. False when another supplier's order is open, the supplier takes no
// requests, or its record or the user's defaults could not be read.
bool OpenRequestForm(bool addItem, qint32 supplierId, qint32 productNumber, int qty,
                     const QString &itemNo, const QString &description, const QString &colour,
                     const QString &imprintColour);
// The open order form, null when none.
TfrmRequest *OpenOrderForm();
// The program's exit asks the open order form first; false keeps the program running. The
// form stays open until CloseRequestFormForExit, once every question was answered yes.
bool RequestFormCloseQuery();
void CloseRequestFormForExit();
