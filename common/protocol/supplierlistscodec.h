// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

// The whole-directory supplier lists (docs/protocol.md): the name list of the Personal IDs
// window (1014), the supplier report (1079) and the preference groups' members (1080). Tabs and
// zero bytes inside a text would shift or cut the fields after it; the encoders drop them.

// Command 1014: the search-by index 0-5 (line name, company, TAVO #, UPIC, PPAI #, PPAC #) as
// a zero-terminated decimal text; it is also the list's sort key.
inline constexpr int SupplierNameListKeys = 6;
QByteArray EncodeSupplierNameListRequest(int searchBy);
// Nothing unless the text is one of the six indexes.
std::optional<int> DecodeSupplierNameListRequest(QByteArrayView payload);

// The reply: supplier number and display line, each followed by a tab, pair after pair.
struct SupplierNameLine
{
    qint32 supplier = 0;
    QByteArray line;

    bool operator==(const SupplierNameLine &) const = default;
};
QByteArray EncodeSupplierNameListReply(const QList<SupplierNameLine> &lines);
// Stops at the first supplier number that is not a positive integer, or at the end of the
// text; a line cut off by the end reads as empty.
QList<SupplierNameLine> DecodeSupplierNameListReply(QByteArrayView reply);

// Command 1079: groups ("1,3,5", ascending, empty for none), "1"/"0" for all suppliers with
// personal information, and the sort letter, separated by tabs with none after the last.
namespace SupplierReportSort {
enum : char { Company = 'C', TavoNumber = 'S', PrefGroup = 'P' };
}
struct SupplierReportRequest
{
    QList<int> groups; // 1 to 5, ascending
    bool personalInfo = false;
    char sort = SupplierReportSort::Company;

    bool operator==(const SupplierReportRequest &) const = default;
};
QByteArray EncodeSupplierReportRequest(const SupplierReportRequest &request);
// Nothing unless there are three fields, the groups are distinct numbers 1-5 in ascending
// order, the flag is "0" or "1" and the sort letter one of the three.
std::optional<SupplierReportRequest> DecodeSupplierReportRequest(QByteArrayView payload);

// The reply: "0" when no supplier matches, else the count and 19 tab-ended tokens a supplier.
struct SupplierReportRecord
{
    QByteArray name;
    qint32 tavoNumber = 0;
    QByteArray street;
    QByteArray city;
    QByteArray state;
    QByteArray zip;
    QByteArray country;
    QByteArray phone;
    QByteArray altPhone;
    QByteArray fax;
    QByteArray altFax;
    QByteArray email;
    QByteArray rep;
    QByteArray repDetail1;
    QByteArray repDetail2;
    QByteArray customerNumber;
    int prefGroup = 0; // below 1: none
    int catalogsOnHand = 0; // below 1: shown empty
    QByteArray note;

    bool operator==(const SupplierReportRecord &) const = default;
};
inline constexpr int SupplierReportRecordTokens = 19;
QByteArray EncodeSupplierReportReply(const QList<SupplierReportRecord> &records);
// At most as many suppliers as the count says and the tokens hold whole: a count that is not
// a positive number gives none, and a supplier cut short by the end of the text is not read.
QList<SupplierReportRecord> DecodeSupplierReportReply(QByteArrayView reply);

// Command 1080: the account's preference-group members, the count and then "group, supplier
// number, supplier name" per member, all tab-separated.
struct PrefGroupMemberLine
{
    int group = 0;
    QByteArray supplierNumber; // as the report prints it
    QByteArray supplierName;

    bool operator==(const PrefGroupMemberLine &) const = default;
};
struct PrefGroupList
{
    std::optional<int> count; // nothing when the count is no number
    QList<PrefGroupMemberLine> members;

    bool operator==(const PrefGroupList &) const = default;
};
QByteArray EncodePrefGroupList(const QList<PrefGroupMemberLine> &members);
// At most as many members as the count promises and the text holds; a member cut short by the
// end of the text has its missing fields empty.
PrefGroupList DecodePrefGroupList(QByteArrayView reply);
