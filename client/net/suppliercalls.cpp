// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/suppliercalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"

namespace calls {

ServerCall<QByteArray> supplierRecord(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::SupplierRecord, EncodeRecordId(supplierId));
}

ServerCall<QByteArray> supplierPolicies(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::SupplierPolicies, EncodeRecordId(supplierId));
}

ServerCall<QByteArray> repInfo(TCM &cm, qint32 repId)
{
    return servercall::text(cm, Command::RepInfo, EncodeRecordId(repId));
}

ServerCall<QByteArray> supplierRecordLookup(TCM &cm, qint32 supplierNumber)
{
    return servercall::text(cm, Command::SupplierRecordLookup,
                            EncodeSupplierRecordLookup(supplierNumber));
}

ServerCall<SupplierLookupReply> supplierLookup(TCM &cm, const SupplierLookupRequest &request)
{
    const ServerCall<QByteArray> reply
        = servercall::text(cm, Command::SupplierLookup, EncodeSupplierLookupRequest(request));
    if (reply.failed())
        return {};
    const std::optional<SupplierLookupReply> found = DecodeSupplierLookupReply(reply.value);
    if (!found)
        return {};
    return { found->supplierId != 0 ? CallStatus::Answered : CallStatus::Refused, *found };
}

ServerCall<qint32> supplierQuickFind(TCM &cm, const QByteArray &text)
{
    return servercall::number(cm, Command::SupplierQuickFind, EncodeLookupName(text));
}

ServerCall<QList<QByteArray>> filterList(TCM &cm, int kind)
{
    return servercall::text(cm, Command::FilterList, EncodeFilterListRequest(kind))
        .map(DecodeFilterListReply);
}

ServerCall<std::optional<QList<SupplierSearchRow>>>
supplierSearch(TCM &cm, const SupplierSearchRequest &request)
{
    return servercall::text(cm, Command::SupplierSearch, EncodeSupplierSearchRequest(request))
        .map(DecodeSupplierSearchReply);
}

ServerCall<QByteArray> supplierNameList(TCM &cm, int searchBy)
{
    return servercall::text(cm, Command::SupplierNameList, EncodeSupplierNameListRequest(searchBy));
}

ServerCall<QByteArray> supplierReport(TCM &cm, const SupplierReportRequest &request)
{
    return servercall::text(cm, Command::SupplierReport, EncodeSupplierReportRequest(request));
}

ServerCall<QByteArray> supplierMatchRows(TCM &cm, const QList<qint32> &supplierIds)
{
    return servercall::text(cm, Command::SupplierMatchRows,
                            EncodeSupplierMatchRowsRequest(supplierIds));
}

ServerCall<std::optional<SupplierListRow>> supplierListReport(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::SupplierListReport,
                            EncodeSupplierListReportRequest(supplierId))
        .map(DecodeSupplierListReportReply);
}

ServerCall<std::optional<MyRatingRecord>> getMyRating(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::GetMyRating, EncodeRecordId(supplierId))
        .map(DecodeMyRatingRecord);
}

ServerCall<bool> saveMyRating(TCM &cm, const RatingSave &save)
{
    return servercall::ok(cm, Command::SaveMyRating, EncodeRatingSave(save));
}

ServerCall<RatingHistory> ratingHistory(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::RatingHistory, EncodeRecordId(supplierId))
        .map(DecodeRatingHistory);
}

ServerCall<MessageReply> saveMySupplierInfo(TCM &cm, const MySupplierInfo &info)
{
    return servercall::text(cm, Command::SaveMySupplierInfo, EncodeMySupplierInfo(info))
        .map(DecodeSaveReply);
}

ServerCall<bool> setSupplierProductsPreferred(TCM &cm, const ProductsPreferredRequest &request)
{
    return servercall::ok(cm, Command::SetSupplierProductsPreferred,
                          EncodeProductsPreferredRequest(request));
}

ServerCall<bool> requestOrderTracking(TCM &cm, qint32 supplierId)
{
    return servercall::ok(cm, Command::RequestOrderTracking,
                          EncodeOrderTrackingRequest(supplierId));
}

ServerCall<MessageReply> sendSupplierNote(TCM &cm, const SupplierNote &note)
{
    return servercall::text(cm, Command::SendSupplierNote, EncodeSupplierNote(note))
        .map(DecodeNoteReply);
}

ServerCall<bool> supplierCorrection(TCM &cm, qint32 supplierId, const QByteArray &subject,
                                    const QByteArray &message)
{
    return servercall::ok(cm, Command::SupplierCorrection,
                          EncodeSupplierCorrection(supplierId, subject, message));
}

ServerCall<QByteArray> showSearch(TCM &cm, const ShowSearchRequest &request)
{
    return servercall::text(cm, Command::ShowSearch, EncodeShowSearchRequest(request));
}

ServerCall<QByteArray> showExhibitors(TCM &cm, const ShowExhibitorsRequest &request)
{
    return servercall::text(cm, Command::ShowExhibitors, EncodeShowExhibitorsRequest(request));
}

ServerCall<StatusReply> setShowVisit(TCM &cm, const ShowVisitRequest &request)
{
    return servercall::text(cm, Command::SetShowVisit, EncodeShowVisitRequest(request))
        .map(DecodeStatusReply);
}

ServerCall<QByteArray> showWalkList(TCM &cm, qint32 showId)
{
    return servercall::text(cm, Command::ShowWalkList, EncodeWalkListRequest(showId));
}

ServerCall<QByteArray> requestHistory(TCM &cm, const RequestHistoryRequest &request)
{
    return servercall::text(cm, Command::RequestHistory, EncodeRequestHistoryRequest(request));
}

ServerCall<bool> markRequestReceived(TCM &cm, const ReceivedMark &mark)
{
    return servercall::ok(cm, Command::MarkRequestReceived, EncodeReceivedMark(mark));
}

ServerCall<bool> requestCopyPdf(TCM &cm, qint32 requestId, const QString &folder,
                                const QString &fileName)
{
    return servercall::file(cm, Command::RequestCopyPdf, EncodeRecordId(requestId), folder,
                            fileName, true, false);
}

ServerCall<QByteArray> orderTrackList(TCM &cm, const OrderTrackListRequest &request)
{
    return servercall::text(cm, Command::OrderTrackList, EncodeOrderTrackListRequest(request));
}

ServerCall<QByteArray> mediaList(TCM &cm, qint32 supplierId)
{
    return servercall::stream(cm, Command::MediaList, EncodeRecordId(supplierId));
}

ServerCall<bool> mediaFile(TCM &cm, qint32 mediaId, const QString &folder, const QString &fileName)
{
    return servercall::file(cm, Command::MediaFile, EncodeRecordId(mediaId), folder, fileName, true,
                            false);
}

} // namespace calls
