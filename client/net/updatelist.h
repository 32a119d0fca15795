// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/updatelistcodec.h"
#include "common/updatefilenames.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The update list decides what lands on the user's disk, so a list we cannot fully trust is
// not read at all: a name must be a plain file name, and every file needs its signature
// "<name>.sig" listed beside it.

// The reply read with the protocol's decoder; nullopt when it does not read (see
// DecodeUpdateList), when a name is not plain, or when a file lacks its signature.
std::optional<UpdateList> ReadTrustedUpdateList(QByteArrayView reply);

// Not empty, no '/', '\\' or ':', no "..", no control characters.
bool IsPlainFileName(const QString &name);

// Whether the listed name is the signature of another file of the list ("<name>.sig" beside
// "<name>", in any letter case).
bool IsSignatureEntry(const QString &name, const QList<UpdateListEntry> &files);
