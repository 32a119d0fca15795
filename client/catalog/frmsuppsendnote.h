// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/catalog/suppliermessagedialog.h"

class QLabel;
class QLineEdit;

// "Send Supplier Note": a note to the supplier that the server mails to it (command 1033).
// When first shown the dialog asks for the supplier's name and mail address (1004) and closes
// without a connection or, after saying so, for a supplier the server does not know. A note
// the server does not take (refused, or no reply at all) keeps the dialog open with the typed
// text and says why; an accepted one closes it, after showing the server's text if it sent
// one. The not-on-chat variant is opened when the supplier could not be reached by chat.
class TfrmSuppSendNote : public SupplierMessageDialog
{
    Q_OBJECT
public:
    // The subject holds at most this many characters.
    static constexpr int MaxSubjectLength = 200;

    TfrmSuppSendNote(QWidget *owner, int supplierId, const QString &subject, bool notOnIM);
    ~TfrmSuppSendNote() override;

    // Connects when needed and fills in the supplier; false when the dialog should close.
    bool FormShow();
    void SendBtnClick();

    int FSupplierId;
    QString FSupplierName;
    QString FSupplierEmail;
    bool FNotOnIM;

    QLabel *HeadTextLbl;
    QLabel *To;
    QLineEdit *Subject;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_loadStarted = false;
};

// The note dialog while it is shown; null otherwise.
extern TfrmSuppSendNote *frmSuppSendNote;

// Shows the note dialog for the supplier modally and frees it (the supplier window's Send
// Note, the trade-show planner's meeting request, a chat that could not be placed).
void SendSupplierNote(int supplierId, const QString &subject, bool notOnIM);
