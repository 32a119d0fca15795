// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiohandback.h"

#include "common/studiohandover.h"
#include "studio/model/core/tpgerror.h"

namespace studio {

void TpgHandBack::Start(const QString &resultPath)
{
    m_resultPath = resultPath;
    m_pending = !resultPath.isEmpty();
    m_declined = false;
    m_finished = false;
}

void TpgHandBack::Deliver(const std::function<void(const QString &path)> &write)
{
    // The client takes the first result it sees; a second one would land after its rename.
    if (!m_pending)
        return;
    // Made new: a link or file planted under the result name is neither written through nor
    // replaced.
    if (!WriteHandBackResult(m_resultPath, [&](const QString &path) {
            write(path);
            return true;
        }))
        throw TpgError("The picture could not go back to the client: its result file could "
                       "not be made new");
    m_pending = false;
}

void TpgHandBack::Decline()
{
    // After a delivery the client has its picture; an empty file now would replace it.
    if (!m_pending)
        return;
    m_pending = false;
    m_declined = true;
}

void TpgHandBack::FinishAtExit()
{
    if (!m_declined || m_finished)
        return;
    m_finished = true;
    WriteNoChangeResult(m_resultPath);
}

} // namespace studio
