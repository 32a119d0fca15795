// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/suppliercalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"

namespace calls {

// Sends the commands about suppliers, ratings, trade shows, requests, order tracking and media,
// and returns typed replies. Each function encodes its arguments and picks a servercall shape,
// which sets what a refusal is: an empty body for text and stream, a byte other than 1 for ok,
// zero for number. map then changes only the value, and decodes the empty bytes of a refusal or
// failure as well. supplierLookup uses whenReplied instead, because its status depends on the
// decoded id.
ServerCall<QByteArray> supplierRecord(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::SupplierRecord, EncodeRecordId(supplierId));
}

ServerCall<SupplierPolicyRecord> supplierPolicies(TCM &cm, qint32 supplierId)
{
    // A constructor cannot be passed to map as a function, so a lambda wraps it.
    return servercall::text(cm, Command::SupplierPolicies, EncodeRecordId(supplierId))
        .map([](const QByteArray &text) { return SupplierPolicyRecord(text); });
}

ServerCall<RepInfo> repInfo(TCM &cm, qint32 repId)
{
    return servercall::text(cm, Command::RepInfo, EncodeRecordId(repId)).map(DecodeRepInfo);
}

ServerCall<QByteArray> supplierRecordLookup(TCM &cm, qint32 supplierNumber)
{
    // The payload comes from a different encoder than supplierRecord's. Both take a plain qint32,
    // so the compiler cannot catch a value meant for the other call.
    return servercall::text(cm, Command::SupplierRecordLookup,
                            EncodeSupplierRecordLookup(supplierNumber));
}

ServerCall<SupplierLookupReply> supplierLookup(TCM &cm, const SupplierLookupRequest &request)
{
    // whenReplied, not whenAnswered, lets the decoder judge an empty reply too; only a failed
    // request skips it.
    return servercall::text(cm, Command::SupplierLookup, EncodeSupplierLookupRequest(request))
        .whenReplied([](const QByteArray &reply) {
            const std::optional<SupplierLookupReply> found = DecodeSupplierLookupReply(reply);
            // An unreadable reply becomes Failed, yet whenReplied restores sent from the request,
            // so unanswered() is true for it.
            if (!found)
                return ServerCall<SupplierLookupReply> { CallStatus::Failed, {} };
            // An id of 0 is a refusal, but the decoded record is still handed over, so its other
            // fields stay readable.
            return ServerCall<SupplierLookupReply> { found->supplierId != 0 ? CallStatus::Answered
                                                                            : CallStatus::Refused,
                                                     *found };
        });
}

ServerCall<qint32> supplierQuickFind(TCM &cm, const QByteArray &text)
{
    // A four-byte reply holding 1234 is Answered with 1234 and one holding 0 is Refused; a reply
    // of another length is Failed, also with value 0.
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
    // Answered does not promise a value: when the decoder gives an empty optional, map leaves the
    // status alone. Test both before using the rows.
    return servercall::text(cm, Command::SupplierSearch, EncodeSupplierSearchRequest(request))
        .map(DecodeSupplierSearchReply);
}

ServerCall<QList<SupplierNameLine>> supplierNameList(TCM &cm, int searchBy)
{
    return servercall::text(cm, Command::SupplierNameList, EncodeSupplierNameListRequest(searchBy))
        .map(DecodeSupplierNameListReply);
}

ServerCall<QList<SupplierReportRecord>> supplierReport(TCM &cm,
                                                       const SupplierReportRequest &request)
{
    // An empty reply is Refused, with whatever list the decoder makes of no bytes; check failed()
    // to tell it from a lost connection.
    return servercall::text(cm, Command::SupplierReport, EncodeSupplierReportRequest(request))
        .map(DecodeSupplierReportReply);
}

ServerCall<QList<SupplierListRow>> supplierMatchRows(TCM &cm, const QList<qint32> &supplierIds)
{
    return servercall::text(cm, Command::SupplierMatchRows,
                            EncodeSupplierMatchRowsRequest(supplierIds))
        .map([](const QByteArray &reply) { return DecodeSupplierListRows(reply); });
}

ServerCall<std::optional<SupplierListRow>> supplierListReport(TCM &cm, qint32 supplierId)
{
    // As in supplierSearch, the optional can be empty although the status is Answered.
    return servercall::text(cm, Command::SupplierListReport,
                            EncodeSupplierListReportRequest(supplierId))
        .map(DecodeSupplierListReportReply);
}

ServerCall<std::optional<MyRatingRecord>> getMyRating(TCM &cm, qint32 supplierId)
{
    // The status tells an empty reply (Refused) from a lost one (Failed); the optional tells
    // whether the text could be decoded.
    return servercall::text(cm, Command::GetMyRating, EncodeRecordId(supplierId))
        .map(DecodeMyRatingRecord);
}

ServerCall<bool> saveMyRating(TCM &cm, const RatingSave &save)
{
    // The value is false after a refusal and after a failure alike, so only the status tells a
    // rating the server turned down from one that got no answer.
    return servercall::ok(cm, Command::SaveMyRating, EncodeRatingSave(save));
}

ServerCall<RatingHistory> ratingHistory(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::RatingHistory, EncodeRecordId(supplierId))
        .map(DecodeRatingHistory);
}

ServerCall<MessageReply> saveMySupplierInfo(TCM &cm, const MySupplierInfo &info)
{
    // A text reply rather than the single byte of saveMyRating. Answered means that text arrived,
    // not that the save succeeded: that is for the decoded MessageReply to say.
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
    // After a failure with sent true the server may have acted on the request already; ask
    // unanswered() before sending it again.
    return servercall::ok(cm, Command::RequestOrderTracking,
                          EncodeOrderTrackingRequest(supplierId));
}

ServerCall<MessageReply> sendSupplierNote(TCM &cm, const SupplierNote &note)
{
    // The same doubt applies to a note: a failure after it went out whole does not mean that it
    // was not delivered.
    return servercall::text(cm, Command::SendSupplierNote, EncodeSupplierNote(note))
        .map(DecodeNoteReply);
}

ServerCall<bool> supplierCorrection(TCM &cm, qint32 supplierId, const QByteArray &subject,
                                    const QByteArray &message)
{
    return servercall::ok(cm, Command::SupplierCorrection,
                          EncodeSupplierCorrection(supplierId, subject, message));
}

ServerCall<QList<ShowListEntry>> showSearch(TCM &cm, const ShowSearchRequest &request)
{
    return servercall::text(cm, Command::ShowSearch, EncodeShowSearchRequest(request))
        .map(DecodeShowSearchReply);
}

ServerCall<ShowExhibitorsReply> showExhibitors(TCM &cm, const ShowExhibitorsRequest &request)
{
    return servercall::text(cm, Command::ShowExhibitors, EncodeShowExhibitorsRequest(request))
        .map(DecodeShowExhibitorsReply);
}

ServerCall<StatusReply> setShowVisit(TCM &cm, const ShowVisitRequest &request)
{
    // The outcome of the change is in the StatusReply; the call's own status only separates some
    // text from none or a failure.
    return servercall::text(cm, Command::SetShowVisit, EncodeShowVisitRequest(request))
        .map(DecodeStatusReply);
}

ServerCall<std::optional<WalkList>> showWalkList(TCM &cm, qint32 showId)
{
    // An empty optional can come with Answered here too, so a walk list must be tested before it
    // is read.
    return servercall::text(cm, Command::ShowWalkList, EncodeWalkListRequest(showId))
        .map(DecodeWalkListReply);
}

ServerCall<QList<RequestHistoryRow>> requestHistory(TCM &cm, const RequestHistoryRequest &request)
{
    return servercall::text(cm, Command::RequestHistory, EncodeRequestHistoryRequest(request))
        .map(DecodeRequestHistoryReply);
}

ServerCall<bool> markRequestReceived(TCM &cm, const ReceivedMark &mark)
{
    return servercall::ok(cm, Command::MarkRequestReceived, EncodeReceivedMark(mark));
}

ServerCall<bool> requestCopyPdf(TCM &cm, qint32 requestId, const QString &folder,
                                const QString &fileName)
{
    // The flags ask to overwrite an existing file but not to set its file time, unlike updateFile
    // in the session calls.
    return servercall::file(cm, Command::RequestCopyPdf, EncodeRecordId(requestId), folder,
                            fileName, true, false);
}

ServerCall<OrderTrackList> orderTrackList(TCM &cm, const OrderTrackListRequest &request)
{
    // Supplier 0 stands for all suppliers. The decoder needs this beside the reply, and taking it
    // from the request keeps the two in step.
    const bool allSuppliers = request.supplierId == 0;
    return servercall::text(cm, Command::OrderTrackList, EncodeOrderTrackListRequest(request))
        .map([allSuppliers](const QByteArray &reply) {
            return DecodeOrderTrackListReply(reply, allSuppliers);
        });
}

ServerCall<MediaListReply> mediaList(TCM &cm, qint32 supplierId)
{
    // Media lists come as a stream: the body reaches the decoder as read, without the replyText
    // step that text replies go through.
    return servercall::stream(cm, Command::MediaList, EncodeRecordId(supplierId))
        .map(DecodeMediaListReply);
}

ServerCall<bool> mediaFile(TCM &cm, qint32 mediaId, const QString &folder, const QString &fileName)
{
    // Flags as for requestCopyPdf: overwrite, and leave the file time alone.
    return servercall::file(cm, Command::MediaFile, EncodeRecordId(mediaId), folder, fileName, true,
                            false);
}

} // namespace calls
