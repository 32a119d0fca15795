// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The hideable notice: a text with a "Don't show me this again" box, and either an OK button
// or Yes and No. The creator gives two flags: the answer (true for OK or Yes; false for No
// and for a window closed with its title-bar button) and the hide flag, which gets the box's
// state whenever the window closes. The layout is fixed once in the constructor
// (InfoMsgHideLayout).
class TfrmInfoMsgHide : public QDialog
{
    Q_OBJECT

public:
    TfrmInfoMsgHide(QWidget *owner, bool &answer, bool yesNo, bool &hideFlag, const QString &text,
                    const QString &caption);

    QLabel *Msg;
    QLabel *Image1;
    QCheckBox *DontShowAgainBox;
    QPushButton *OKBtn;
    QPushButton *YesBtn;
    QPushButton *NoBtn;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void OKBtnClick();
    void NoBtnClick();
    void FormClose();

    bool &m_answer;
    bool &m_hideFlag;
};
