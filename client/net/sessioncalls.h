// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/publicationscodec.h"
#include "common/protocol/sessioncodec.h"
#include "common/protocol/sessionstartrecord.h"
#include "common/protocol/supplierlistscodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TCM;

// The typed requests of the connect, the account, its options, the home page's ads and the
// publications. Each sends one command on cm and waits for its answer (see servercall.h).
namespace calls {

// The connect's steps: they need no login yet.
ServerCall<LoginReply> login(TCM &cm, const LoginRequest &request);
// The update list as the update check reads (and logs) it.
ServerCall<QByteArray> updateList(TCM &cm, bool declined);
// The session start record (SessionStart::apply stores it).
ServerCall<SessionStartRecord> startSession(TCM &cm, const SessionStartRequest &request);
// One file of the update list saved as folder/fileName with the server's file time.
ServerCall<bool> updateFile(TCM &cm, const QByteArray &listedName, const QString &folder,
                            const QString &fileName);
// The standard presentation template saved as folder/"standard.tpt" with the server's file
// time; refused when the server has none.
ServerCall<bool> standardTemplate(TCM &cm, const QString &folder);

// The account's record; refused when empty.
ServerCall<AccountInfo> accountInfo(TCM &cm);
// The home page's next ads.
ServerCall<AdRotation> rotateAds(TCM &cm);
// The web address the account's store or presentations live under; refused: it has none.
ServerCall<QByteArray> webLinkBase(TCM &cm, WebLinkSite site);
// The publications menu's records, at most maxRecords of them.
ServerCall<QList<PublicationRecord>> publications(TCM &cm, int maxRecords);
// The preference groups' members.
ServerCall<PrefGroupList> prefGroupList(TCM &cm);

// The options saved on the server: the currencies offered, a change of currency and of the
// preference group labels (their status replies; an empty one is a refusal, which reads as
// one without a reason).
ServerCall<QList<QByteArray>> currencyList(TCM &cm);
ServerCall<SetCurrencyReply> setCurrency(TCM &cm, const QByteArray &code);
ServerCall<StatusReply> savePrefGroupLabels(TCM &cm, const PrefGroupLabels &labels);

} // namespace calls
