// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/imhooks.h"

#include "client/net/tcm.h"
#include "platform/settingsstore.h"

using namespace Qt::StringLiterals;

// Keeps the user's availability for the whole client, loads the start settings and passes call
// requests on to one replaceable handler. A handler has to be installed before StartIMCall can
// open anything.
int IMStatus = 1;

namespace {

// Built on first use, so a handler can be installed even during static initialisation.
IMCallHandler &imCallHandler()
{
    static IMCallHandler handler;
    return handler;
}

} // namespace

bool IMStartsWithClient()
{
    return SettingsStore(u"TAVOim"_s).readBool(u"Startup"_s, u"StartIMWithTOL"_s, false);
}

bool LoadIMStartStatus()
{
    IMStatus = SettingsStore(u"TAVOim"_s).readInteger(u"Startup"_s, u"StartStatus"_s, 1);
    return true;
}

int StartIMCall(const QString &target, bool showMessages)
{
    if (!CM || !CM->EnsureConnected())
        return 0;
    const IMCallHandler &handler = imCallHandler();
    return handler ? handler(target, showMessages) : 0;
}

void SetIMCallHandler(IMCallHandler handler)
{
    imCallHandler() = std::move(handler);
}
