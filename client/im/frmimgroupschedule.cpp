// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/frmimgroupschedule.h"

TfrmIMGroupSchedule::TfrmIMGroupSchedule(QByteArray &schedule, QWidget *owner)
    : QDialog(owner), m_schedule(schedule)
{
    setWindowTitle(QStringLiteral("TAVOim Group Schedule"));
}

TfrmIMGroupSchedule::~TfrmIMGroupSchedule() = default;
