// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/lookupcodec.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/orderrecordscodec.h"
#include "common/protocol/ratingcodec.h"
#include "common/protocol/repinfocodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/protocol/supplierlistscodec.h"
#include "common/protocol/suppliermatchcodec.h"
#include "common/protocol/supplierpolicyrecord.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/protocol/tradeshowcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class TCM;

// The typed requests of the supplier directory: records and look-ups, the searches and lists,
// ratings, the user's own notes on a supplier, trade shows, requests and order tracking, and
// the supplier's media. Each sends one command on cm and waits for its answer (see
// servercall.h). Texts come without their zero byte; an empty text is a refusal.
namespace calls {

// Records by number: the supplier's record, its policies, a representative's record. The
// supplier record stays bytes: a tab keeps it as it came and client/catalog reads it.
ServerCall<QByteArray> supplierRecord(TCM &cm, qint32 supplierId);
ServerCall<SupplierPolicyRecord> supplierPolicies(TCM &cm, qint32 supplierId);
ServerCall<RepInfo> repInfo(TCM &cm, qint32 repId);
// The supplier record of a supplier number as typed (the personal-ID jump), bytes as above.
ServerCall<QByteArray> supplierRecordLookup(TCM &cm, qint32 supplierNumber);
// A supplier by one of its identifiers; failed also when the reply is no number.
ServerCall<SupplierLookupReply> supplierLookup(TCM &cm, const SupplierLookupRequest &request);
// The supplier a quick-find text names; refused (0) when none.
ServerCall<qint32> supplierQuickFind(TCM &cm, const QByteArray &text);
// The entries of a filter list (states, countries).
ServerCall<QList<QByteArray>> filterList(TCM &cm, int kind);

// Searches and lists.
ServerCall<std::optional<QList<SupplierSearchRow>>>
supplierSearch(TCM &cm, const SupplierSearchRequest &request);
ServerCall<QList<SupplierNameLine>> supplierNameList(TCM &cm, int searchBy);
ServerCall<QList<SupplierReportRecord>> supplierReport(TCM &cm,
                                                       const SupplierReportRequest &request);
// The rows of up to a page of suppliers.
ServerCall<QList<SupplierListRow>> supplierMatchRows(TCM &cm, const QList<qint32> &supplierIds);
ServerCall<std::optional<SupplierListRow>> supplierListReport(TCM &cm, qint32 supplierId);

// Ratings.
ServerCall<std::optional<MyRatingRecord>> getMyRating(TCM &cm, qint32 supplierId);
ServerCall<bool> saveMyRating(TCM &cm, const RatingSave &save);
ServerCall<RatingHistory> ratingHistory(TCM &cm, qint32 supplierId);

// The user's own dealings with a supplier; the ok calls are refused when the server did not
// take the change.
ServerCall<MessageReply> saveMySupplierInfo(TCM &cm, const MySupplierInfo &info);
ServerCall<bool> setSupplierProductsPreferred(TCM &cm, const ProductsPreferredRequest &request);
ServerCall<bool> requestOrderTracking(TCM &cm, qint32 supplierId);
ServerCall<MessageReply> sendSupplierNote(TCM &cm, const SupplierNote &note);
ServerCall<bool> supplierCorrection(TCM &cm, qint32 supplierId, const QByteArray &subject,
                                    const QByteArray &message);

// Trade shows.
ServerCall<QList<ShowListEntry>> showSearch(TCM &cm, const ShowSearchRequest &request);
ServerCall<ShowExhibitorsReply> showExhibitors(TCM &cm, const ShowExhibitorsRequest &request);
ServerCall<StatusReply> setShowVisit(TCM &cm, const ShowVisitRequest &request);
// Nothing when the reply is empty or cannot be read (answered then).
ServerCall<std::optional<WalkList>> showWalkList(TCM &cm, qint32 showId);

// Requests and order tracking.
ServerCall<QList<RequestHistoryRow>> requestHistory(TCM &cm, const RequestHistoryRequest &request);
ServerCall<bool> markRequestReceived(TCM &cm, const ReceivedMark &mark);
ServerCall<bool> requestCopyPdf(TCM &cm, qint32 requestId, const QString &folder,
                                const QString &fileName);
// The rows carry the supplier's number and name when the request is for every supplier (0).
ServerCall<OrderTrackList> orderTrackList(TCM &cm, const OrderTrackListRequest &request);

// The supplier's media: the list (stream; a list cut short holds the items it has whole) and
// one file.
ServerCall<MediaListReply> mediaList(TCM &cm, qint32 supplierId);
ServerCall<bool> mediaFile(TCM &cm, qint32 mediaId, const QString &folder, const QString &fileName);

} // namespace calls
