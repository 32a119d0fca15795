// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QDialog>

class ImWeekGrid;
class QPlainTextEdit;

// "TAVOim Group Schedule": a call group's availability as time blocks on a week grid, with the
// messages for after hours and for in hours with nobody online. OK writes the schedule text
// back into the caller's; Cancel leaves it as it was.
class TfrmIMGroupSchedule : public QDialog
{
    Q_OBJECT
public:
    TfrmIMGroupSchedule(QByteArray &schedule, QWidget *owner = nullptr);
    ~TfrmIMGroupSchedule() override;

    ImWeekGrid *grid() const { return Schedule; }

    void InsBlockBtnClick();
    void DelBlockBtnClick();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    // The Delete key that no field takes deletes the selected block.
    void keyPressEvent(QKeyEvent *event) override;
    // Enter in a message field makes no new line.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();

    QByteArray &m_schedule;
    ImWeekGrid *Schedule = nullptr;
    QPlainTextEdit *AfterHoursMsg = nullptr;
    QPlainTextEdit *UnavailableMsg = nullptr;
};
