// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/messageboxes.h"
#include "client/net/servercall.h"
#include "client/net/tcm.h"
#include "common/protocol/projectcentercodec.h"
#include "common/win1252codec.h"

#include <QString>

// What the Project Center window's commands share around their requests (its own sources
// only).
namespace projectcenterwindow {

// Every command connects first and ends silently when that fails.
inline bool Connected()
{
    return CM && CM->EnsureConnected();
}

// True when the server did what was asked; a refusal is shown under the window's caption
// with the server's reason. A request that got no answer has been reported by the
// connection.
inline bool Done(const ServerCall<ProjectReply> &reply, const QString &caption)
{
    if (reply.refused())
        ShowWarningBox(caption, Win1252Codec::toUnicode(reply.value.text));
    return reply.answered();
}

} // namespace projectcenterwindow
