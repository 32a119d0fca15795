// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiohandback.h"

namespace studio {

void TpgHandBack::Start(const QString &resultPath)
{
    m_resultPath = resultPath;
    m_pending = true;
}

void TpgHandBack::Deliver(const std::function<void(const QString &path)> &write)
{
    write(m_resultPath);
    m_pending = false;
}

void TpgHandBack::Decline()
{
    m_pending = false;
    m_declined = true;
}

void TpgHandBack::FinishAtExit()
{
}

} // namespace studio
