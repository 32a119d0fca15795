// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;

// What the note and the correction dialogs share: the message memo, the Send and Cancel
// buttons, the checks before sending and the question before a typed message is thrown away
// (Cancel, the Escape key and the window's close button alike).
class SupplierMessageDialog : public QDialog
{
    Q_OBJECT
public:
    // The memo holds at most this many characters.
    static constexpr int MaxMessageLength = 1500;

    SupplierMessageDialog(QWidget *owner, const QString &sendCaption);

    // Closes at once when the message is blank; else only when the user confirms.
    void CancelBtnClick();
    void reject() override;

    QPlainTextEdit *Msg;
    QPushButton *SendBtn;
    QPushButton *CancelBtn;

protected:
    // A new row with Send and Cancel at its right end, for the dialog's layout.
    QHBoxLayout *ButtonRow();
    // A message is typed and a connection stands; false after telling the user why not.
    bool ReadyToSend();
    // The server did not take the message: says so with its text, or a plain one when it
    // sent none. The dialog stays open with the message for another try.
    void ReportNotSent(const QString &serverText);
    // Closes without asking.
    void CloseDialog(DialogCode result);
};
