// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The four-byte little-endian number: the whole payload of the commands that ask for one
// record by its id (product 1003 and 1050, supplier 1004, policies 1005, picture file 1048,
// ad details 1049, catalog index 1021, special 1027, rating 1024 and history 1085,
// representative 1094, media 1077 and 1078, request copy 1062, ad 1023 and 1083), and the
// whole reply of the commands that answer one number (1016, 1023, 1088).
QByteArray EncodeRecordId(qint32 id);
// Nothing unless the bytes are exactly four.
std::optional<qint32> DecodeRecordId(QByteArrayView bytes);
