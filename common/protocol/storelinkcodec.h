// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Command 1068, the store link of tagged products (docs/protocol.md): the payload is the
// product ids in decimal, each followed by a tab, as a zero-terminated text; the reply a text
// the client appends to the store's product search link.
QByteArray EncodeStoreLinkRequest(const QList<qint32> &productIds);
// Nothing unless every field but the empty one after the last tab is a decimal number, and
// for more than kMaxIdListIds ids (common/protocol/sortkeyscodec.h).
std::optional<QList<qint32>> DecodeStoreLinkRequest(QByteArrayView payload);
