// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/prespublishcalls.h"

#include "client/net/tcm.h"

// Binds the publishing functions to one connection, kept as a plain pointer that must outlive
// them. The uploads dereference it, so ensureConnected, false for a null cm, has to succeed first.
PresPublishCalls ServerPublishCalls(TCM *cm)
{
    PresPublishCalls result;
    result.ensureConnected = [cm] { return cm && cm->EnsureConnected(); };
    result.publishWeb
        = [cm](const QByteArray &zip, const QByteArray &name, const QByteArray &linkId) {
              return calls::publishWebPresentation(*cm, zip, name, linkId);
          };
    result.postPagora
        = [cm](const QByteArray &file) { return calls::postPagoraPresentation(*cm, file); };
    return result;
}
