// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The values the product list's sorts fetch (docs/protocol.md, commands 1010, 1011, 1022,
// 1031, 1052, 1053), for the client and the stand-in. Payloads are zero-terminated texts;
// replies of the text commands are tab-separated: field 0 the number of ids answered, then
// the values in the order the ids were sent.

// The most ids a list of the product list may name: every product of a search (a search
// finds at most 10,000) once. The store link's list of tagged products is bound by it too.
inline constexpr int kMaxIdListIds = 10000;

// An id list: "0" followed, per id, by "," and the id in decimal (12 and 15 give "0,12,15").
QByteArray EncodeIdList(const QList<qint32> &ids);
// The ids of a list (nothing for a text that does not start with "0", holds a part that is
// not a decimal number or names more than kMaxIdListIds ids).
std::optional<QList<qint32>> DecodeIdList(QByteArrayView text);

// Command 1010: the payload is the zip code text; the reply exactly 12 bytes.
struct ProximityOrigin
{
    static constexpr int Size = 12;
    // x or y equal to Unknown: the zip code is not known.
    static constexpr float Unknown = -1;

    float x = Unknown;
    float y = Unknown;
    QByteArray country; // at most 3 characters

    bool known() const { return x != Unknown && y != Unknown; }
    bool operator==(const ProximityOrigin &) const = default;
};
QByteArray EncodeProximityOrigin(const ProximityOrigin &origin);
// Nothing unless the reply is exactly 12 bytes.
std::optional<ProximityOrigin> DecodeProximityOrigin(QByteArrayView reply);

// Command 1011: payload an id list of suppliers; per supplier x, y and its country code.
// x or y 0: the supplier has no usable location.
struct SupplierLocation
{
    double x = 0;
    double y = 0;
    QByteArray country;

    bool operator==(const SupplierLocation &) const = default;
};
QByteArray EncodeSupplierLocationsReply(const QList<SupplierLocation> &locations);
// Nothing unless field 0 reads as expected; values past the reply's end read as 0 and empty.
std::optional<QList<SupplierLocation>> DecodeSupplierLocationsReply(QByteArrayView reply,
                                                                    int expected);

// Commands 1022, 1031, 1052 and 1053: field 0 the count, field k + 1 the value of id k.
QByteArray EncodeCountedReply(const QList<QByteArray> &values);
// Nothing unless field 0 reads as expected; values past the reply's end read as empty.
std::optional<QList<QByteArray>> DecodeCountedReply(QByteArrayView reply, int expected);

// The kinds of 1052 (supplier names) and 1053 (product codes).
inline constexpr char kLineSortKind[] = "LINESORT";
inline constexpr char kCompanySortKind[] = "COSORT";
inline constexpr char kItemNumberSortKind[] = "ITEMNUM";
inline constexpr char kTpcSortKind[] = "TPC";

// Commands 1052 and 1053: the kind, a tab, the id list.
struct SortKeysRequest
{
    QByteArray kind;
    QList<qint32> ids;

    bool operator==(const SortKeysRequest &) const = default;
};
QByteArray EncodeSortKeysRequest(const SortKeysRequest &request);
// Nothing unless there are exactly two fields and the second is an id list.
std::optional<SortKeysRequest> DecodeSortKeysRequest(QByteArrayView payload);
