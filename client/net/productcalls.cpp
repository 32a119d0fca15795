// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/productcalls.h"

#include "common/protocol/commands.h"
#include "common/protocol/lookupcodec.h"
#include "common/protocol/productdetailcodec.h"
#include "common/protocol/recordid.h"
#include "common/protocol/storelinkcodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/wireframe.h"

namespace calls {

namespace {

// A counted reply with one value per id asked for.
ServerCall<std::optional<QList<QByteArray>>> counted(const ServerCall<QByteArray> &reply,
                                                     qsizetype ids)
{
    // The count is captured by value, so the lambda keeps no reference to the caller's list. A
    // mismatch empties the optional but leaves the call Answered: with three ids and a reply of
    // two values the caller gets Answered and nothing, and has to test both.
    return reply.map([n = int(ids)](const QByteArray &r) { return DecodeCountedReply(r, n); });
}

} // namespace

ServerCall<QByteArray> productRecord(TCM &cm, qint32 productId)
{
    return servercall::text(cm, Command::ProductRecord, EncodeRecordId(productId));
}

ServerCall<QByteArray> productDetail(TCM &cm, qint32 productId)
{
    return servercall::text(cm, Command::ProductDetail, EncodeRecordId(productId));
}

ServerCall<bool> setProductPreferred(TCM &cm, const QByteArray &productIdField, bool preferred)
{
    return servercall::ok(cm, Command::SetProductPreferred,
                          EncodeProductPreferredRequest(productIdField, preferred));
}

ServerCall<QByteArray> productPicture(TCM &cm, const ProductPictureRequest &request)
{
    // A JPEG can contain zero bytes, so it comes as a stream and not as a text that ends at one.
    return servercall::stream(cm, Command::ProductPicture, EncodeProductPictureRequest(request));
}

ServerCall<ProductSearchAnswer> productSearch(TCM &cm, const ProductSearchRequest &request)
{
    return servercall::stream(cm, Command::ProductSearch,
                              WireFrame::textPayload(EncodeProductSearchRequest(request)))
        .map([](const QByteArray &reply) {
            // Decoding fills one half of the answer: the reply when the bytes read, otherwise the
            // error. The call is Answered either way, so callers test answer.reply and not just
            // the status.
            ProductSearchAnswer answer;
            answer.reply = DecodeProductSearchReply(reply, &answer.error);
            return answer;
        });
}

ServerCall<std::optional<QList<ListPageItem>>> productListPage(TCM &cm,
                                                                const ListPageRequest &request)
{
    // The number of valid ids is copied into the lambda because the decoder needs it to tell a
    // whole page from a short one.
    return servercall::stream(cm, Command::ProductListPage, EncodeListPageRequest(request))
        .map([n = request.validCount](const QByteArray &reply) {
            return DecodeListPageReply(reply, n);
        });
}

ServerCall<QList<QByteArray>> wordList(TCM &cm, const WordListRequest &request)
{
    return servercall::text(cm, Command::WordList, EncodeWordListRequest(request))
        .map(DecodeWordListReply);
}

ServerCall<bool> knownWord(TCM &cm, const KnownWordRequest &request)
{
    return servercall::ok(cm, Command::KnownWord, EncodeKnownWordRequest(request));
}

ServerCall<WordChangeReply> wordChange(TCM &cm, const WordChangeRequest &request)
{
    return servercall::text(cm, Command::WordChange, EncodeWordChangeRequest(request))
        .map(DecodeWordChangeReply);
}

ServerCall<SearchLists> searchLists(TCM &cm)
{
    return servercall::text(cm, Command::SearchLists, {}).map(DecodeSearchListsReply);
}

ServerCall<qint32> categoryNumber(TCM &cm, const QByteArray &name)
{
    // Zero is the server's way of saying the name is unknown, so it comes back as a refusal and
    // cannot be a category's number.
    return servercall::number(cm, Command::CategoryNumber, EncodeLookupName(name));
}

ServerCall<ProximityOrigin> proximityOrigin(TCM &cm, const QByteArray &zip)
{
    // Only a reply of the record's size is answered, so it always reads.
    return servercall::fixed(cm, Command::ProximityOrigin, WireFrame::textPayload(zip),
                             ProximityOrigin::Size)
        .map([](const QByteArray &reply) {
            return DecodeProximityOrigin(reply).value_or(ProximityOrigin {});
        });
}

ServerCall<std::optional<QList<SupplierLocation>>>
supplierLocations(TCM &cm, const QList<qint32> &supplierIds)
{
    // Does the same count check as counted, but with its own decoder, since each entry becomes a
    // SupplierLocation and not raw bytes.
    return servercall::text(cm, Command::SupplierLocations,
                            WireFrame::textPayload(EncodeIdList(supplierIds)))
        .map([n = int(supplierIds.size())](const QByteArray &reply) {
            return DecodeSupplierLocationsReply(reply, n);
        });
}

ServerCall<std::optional<QList<QByteArray>>>
supplierRatingsForSort(TCM &cm, const QList<qint32> &supplierIds)
{
    // The ids are counted as passed, repeats included: for 7, 7, 9 the decoder expects three
    // values. Values are matched to ids by position, so the caller must keep its list in the order
    // sent.
    return counted(servercall::text(cm, Command::SupplierRatingsForSort,
                                    WireFrame::textPayload(EncodeIdList(supplierIds))),
                   supplierIds.size());
}

ServerCall<std::optional<QList<QByteArray>>>
categorySortRanks(TCM &cm, const QList<qint32> &categoryIds)
{
    return counted(servercall::text(cm, Command::CategorySortRanks,
                                    WireFrame::textPayload(EncodeIdList(categoryIds))),
                   categoryIds.size());
}

ServerCall<std::optional<QList<QByteArray>>> nameSortKeys(TCM &cm, const SortKeysRequest &request)
{
    // The expected count comes from request.ids, the same request that is encoded, so the two
    // cannot differ.
    return counted(servercall::text(cm, Command::NameSortKeys, EncodeSortKeysRequest(request)),
                   request.ids.size());
}

ServerCall<std::optional<QList<QByteArray>>> codeSortKeys(TCM &cm, const SortKeysRequest &request)
{
    return counted(servercall::text(cm, Command::CodeSortKeys, EncodeSortKeysRequest(request)),
                   request.ids.size());
}

ServerCall<QByteArray> storeLink(TCM &cm, const QList<qint32> &productIds)
{
    return servercall::text(cm, Command::StoreLink, EncodeStoreLinkRequest(productIds));
}

ServerCall<std::optional<QList<KeywordAd>>> keywordAds(TCM &cm, const KeywordAdsRequest &request)
{
    return servercall::stream(cm, Command::KeywordAds, EncodeKeywordAdsRequest(request))
        .map([](const QByteArray &reply) {
            // MaxBoxes is a ceiling here, not an exact count as in counted: fewer ads are a good
            // reply.
            return DecodeKeywordAdsReply(reply, KeywordAdsRequest::MaxBoxes);
        });
}

ServerCall<std::optional<AdInfo>> adInfo(TCM &cm, qint32 adId)
{
    // Two things can go missing: the status tells of an empty or failed reply, the optional of one
    // that came but did not read.
    return servercall::text(cm, Command::AdInfo, EncodeRecordId(adId)).map(DecodeAdInfoReply);
}

ServerCall<std::optional<QList<qint32>>> specialList(TCM &cm, const SpecialListRequest &request)
{
    // No expected count is passed, because the reply announces its own and is checked against
    // that.
    return servercall::stream(cm, Command::SpecialList, EncodeSpecialListRequest(request))
        .map(DecodeSpecialListReply);
}

ServerCall<SpecialRecord> specialRecord(TCM &cm, qint32 specialId)
{
    return servercall::text(cm, Command::SpecialRecord, EncodeRecordId(specialId))
        .map(DecodeSpecialRecord);
}

ServerCall<QList<QByteArray>> catalogIndex(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::CatalogIndex, EncodeRecordId(supplierId))
        .map(DecodeCatalogIndexReply);
}

ServerCall<PictureInfo> pictureInfo(TCM &cm, const PictureRecord &record)
{
    // The reply must be exactly one picture record long; another length fails before the lambda
    // sees it.
    return servercall::fixed(cm, Command::PictureInfo, EncodePictureRecord(record),
                             PictureRecord::Size)
        .map([](const QByteArray &reply) {
            // The raw bytes are kept beside the decoded record, so they can still be sent to
            // pictureDownload when a text in the record does not read.
            return PictureInfo { DecodePictureRecord(reply), reply };
        });
}

ServerCall<bool> pictureDownload(TCM &cm, const PictureInfo &info, const QString &folder,
                                 const QString &fileName)
{
    // Needs the info of an earlier pictureInfo call. Sending info.bytes, not a newly encoded
    // record, gives the server back exactly what it sent.
    return servercall::file(cm, Command::PictureDownload, info.bytes, folder, fileName, true,
                            false);
}

ServerCall<bool> supplierCatalogPdf(TCM &cm, qint32 supplierNumber, const QString &folder,
                                    const QString &fileName)
{
    return servercall::file(cm, Command::SupplierCatalogPdf,
                            EncodeCatalogPdfRequest(supplierNumber), folder, fileName, true, false);
}

ServerCall<qint32> adPictureId(TCM &cm, qint32 position)
{
    // The position is encoded like a record id. The picture id returned is what pictureFile takes
    // to fetch the file.
    return servercall::number(cm, Command::AdPictureId, EncodeRecordId(position));
}

ServerCall<bool> pictureFile(TCM &cm, qint32 pictureId, const QString &folder,
                             const QString &fileName)
{
    return servercall::file(cm, Command::PictureFile, EncodeRecordId(pictureId), folder, fileName,
                            true, false);
}

ServerCall<std::optional<AdDetails>> adDetails(TCM &cm, qint32 adId)
{
    return servercall::text(cm, Command::AdDetails, EncodeRecordId(adId)).map(DecodeAdDetailsReply);
}

} // namespace calls
