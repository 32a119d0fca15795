// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QPushButton;

// The window shown while the design studio has the item's picture: it says what to do and
// offers Cancel (also Escape). It is not modal; the publisher is disabled while it shows, the
// rest of the client is not. Cancel, Escape or closing it says cancelled() once.
class TfrmKMDWait : public QDialog
{
    Q_OBJECT
public:
    TfrmKMDWait();

    // Centres the window on owner and shows it.
    void showOver(const QWidget *owner);
    QPushButton *cancelButton() const { return CancelBtn; }

Q_SIGNALS:
    void cancelled();

private:
    void CancelBtnClick();

    QPushButton *CancelBtn = nullptr;
    bool m_cancelled = false;
};
