// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publicationcallsstub.h"

namespace calls {

// Both calls return a default-constructed ServerCall at once and send nothing; the connection and
// the payload arguments are never read.
ServerCall<PublishReply> publishWebPresentation(TCM &, const QByteArray &, const QByteArray &,
                                                const QByteArray &)
{
    return {};
}

ServerCall<PublishReply> postPagoraPresentation(TCM &, const QByteArray &)
{
    return {};
}

} // namespace calls
