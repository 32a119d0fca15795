// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/sessioncalls.h"

#include "common/protocol/commands.h"

namespace calls {

// These calls pair a command code with an encoded or empty payload and send it through
// servercall::text or servercall::file. Where the caller needs more than raw bytes, map decodes
// the reply text; it keeps the status and runs the decoder after a refusal or failure too, on
// empty text. The requests that pass false for needLogin go out before there is a login.
ServerCall<LoginReply> login(TCM &cm, const LoginRequest &request)
{
    return servercall::text(cm, Command::Login, EncodeLoginRequest(request), false)
        .map(DecodeLoginReply);
}

ServerCall<QByteArray> updateList(TCM &cm, bool declined)
{
    // The text stays undecoded, and an empty list arrives as Refused, not Failed.
    return servercall::text(cm, Command::UpdateList, EncodeUpdateListRequest(declined), false);
}

ServerCall<SessionStartRecord> startSession(TCM &cm, const SessionStartRequest &request)
{
    return servercall::text(cm, Command::StartSession, EncodeSessionStartRequest(request), false)
        .map(DecodeSessionStart);
}

ServerCall<bool> updateFile(TCM &cm, const QByteArray &listedName, const QString &folder,
                            const QString &fileName)
{
    // The flags are overwrite and setFileTime. Without a connection servercall::file fails at
    // once, with sent false.
    return servercall::file(cm, Command::UpdateFile, EncodeUpdateFileRequest(listedName), folder,
                            fileName, true, true);
}

ServerCall<bool> standardTemplate(TCM &cm, const QString &folder)
{
    // One constant names both the file asked for and the file saved.
    return updateFile(cm, kStandardTemplateFile, folder,
                      QString::fromLatin1(kStandardTemplateFile));
}

ServerCall<AccountInfo> accountInfo(TCM &cm)
{
    return servercall::text(cm, Command::AccountInfo, {}).map(DecodeAccountInfo);
}

ServerCall<AdRotation> rotateAds(TCM &cm)
{
    return servercall::text(cm, Command::RotateAds, {}).map(DecodeAdRotation);
}

ServerCall<QByteArray> webLinkBase(TCM &cm, WebLinkSite site)
{
    return servercall::text(cm, Command::WebLinkBase, EncodeWebLinkRequest(site));
}

ServerCall<QList<PublicationRecord>> publications(TCM &cm, int maxRecords)
{
    // The limit acts only in the decoder: the payload is empty, so the server is not told of it.
    return servercall::text(cm, Command::Publications, {}).map([maxRecords](const QByteArray &r) {
        return DecodePublicationsReply(r, maxRecords);
    });
}

ServerCall<PrefGroupList> prefGroupList(TCM &cm)
{
    return servercall::text(cm, Command::PrefGroupList, {}).map(DecodePrefGroupList);
}

ServerCall<QList<QByteArray>> currencyList(TCM &cm)
{
    return servercall::text(cm, Command::CurrencyList, {}).map(DecodeCurrencyListReply);
}

ServerCall<SetCurrencyReply> setCurrency(TCM &cm, const QByteArray &code)
{
    return servercall::text(cm, Command::SetCurrency, EncodeSetCurrencyRequest(code))
        .map(DecodeSetCurrencyReply);
}

ServerCall<StatusReply> savePrefGroupLabels(TCM &cm, const PrefGroupLabels &labels)
{
    // Answered only says that some text came back; the server's verdict is in the decoded
    // StatusReply, so look at both.
    return servercall::text(cm, Command::SavePrefGroupLabels, EncodePrefGroupLabelsRequest(labels))
        .map(DecodeStatusReply);
}

} // namespace calls
