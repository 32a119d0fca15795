// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QDialog>

// "TAVOim Group Schedule": a call group's availability as time blocks on a week grid, with the
// messages for after hours and for in hours with nobody online. OK writes the schedule text
// back into the caller's; Cancel leaves it as it was.
class TfrmIMGroupSchedule : public QDialog
{
    Q_OBJECT
public:
    TfrmIMGroupSchedule(QByteArray &schedule, QWidget *owner = nullptr);
    ~TfrmIMGroupSchedule() override;

    // -- schedule: further public members here --

private:
    QByteArray &m_schedule;

    // -- schedule: private members here --
};
