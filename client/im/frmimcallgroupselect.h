// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/imcodec.h"

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

// "TAVOim Call Group Selection": the user picks which of a target's candidates (a supplier's
// call groups) to call. chosen() is the picked candidate; after Cancel, or a window closed any
// other way, it is empty (an empty route means no call).
class TfrmIMCallGroupSelect : public QDialog
{
    Q_OBJECT
public:
    TfrmIMCallGroupSelect(const QList<im::CallCandidate> &candidates, QWidget *owner = nullptr);

    const im::CallCandidate &chosen() const { return m_chosen; }

    QListWidget *CallGroupList = nullptr;
    QPushButton *GoBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    void GoBtnClick();
    void CancelBtnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int chosenRow() const;

    QList<im::CallCandidate> m_candidates;
    im::CallCandidate m_chosen;
};
