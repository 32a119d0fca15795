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
    return servercall::stream(cm, Command::ProductPicture, EncodeProductPictureRequest(request));
}

ServerCall<QByteArray> productSearch(TCM &cm, const ProductSearchRequest &request)
{
    return servercall::stream(cm, Command::ProductSearch,
                              WireFrame::textPayload(EncodeProductSearchRequest(request)));
}

ServerCall<QByteArray> productListPage(TCM &cm, const QByteArray &request)
{
    return servercall::stream(cm, Command::ProductListPage, request);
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

ServerCall<QByteArray> searchLists(TCM &cm)
{
    return servercall::text(cm, Command::SearchLists, {});
}

ServerCall<qint32> categoryNumber(TCM &cm, const QByteArray &name)
{
    return servercall::number(cm, Command::CategoryNumber, EncodeLookupName(name));
}

ServerCall<QByteArray> proximityOrigin(TCM &cm, const QByteArray &zip)
{
    return servercall::fixed(cm, Command::ProximityOrigin, WireFrame::textPayload(zip),
                             ProximityOrigin::Size);
}

ServerCall<QByteArray> supplierLocations(TCM &cm, const QList<qint32> &supplierIds)
{
    return servercall::text(cm, Command::SupplierLocations,
                            WireFrame::textPayload(EncodeIdList(supplierIds)));
}

ServerCall<QByteArray> supplierRatingsForSort(TCM &cm, const QList<qint32> &supplierIds)
{
    return servercall::text(cm, Command::SupplierRatingsForSort,
                            WireFrame::textPayload(EncodeIdList(supplierIds)));
}

ServerCall<QByteArray> categorySortRanks(TCM &cm, const QList<qint32> &categoryIds)
{
    return servercall::text(cm, Command::CategorySortRanks,
                            WireFrame::textPayload(EncodeIdList(categoryIds)));
}

ServerCall<QByteArray> nameSortKeys(TCM &cm, const SortKeysRequest &request)
{
    return servercall::text(cm, Command::NameSortKeys, EncodeSortKeysRequest(request));
}

ServerCall<QByteArray> codeSortKeys(TCM &cm, const SortKeysRequest &request)
{
    return servercall::text(cm, Command::CodeSortKeys, EncodeSortKeysRequest(request));
}

ServerCall<QByteArray> storeLink(TCM &cm, const QList<qint32> &productIds)
{
    return servercall::text(cm, Command::StoreLink, EncodeStoreLinkRequest(productIds));
}

ServerCall<QByteArray> keywordAds(TCM &cm, const KeywordAdsRequest &request)
{
    return servercall::stream(cm, Command::KeywordAds, EncodeKeywordAdsRequest(request));
}

ServerCall<std::optional<AdInfo>> adInfo(TCM &cm, qint32 adId)
{
    return servercall::text(cm, Command::AdInfo, EncodeRecordId(adId)).map(DecodeAdInfoReply);
}

ServerCall<QByteArray> specialList(TCM &cm, const SpecialListRequest &request)
{
    return servercall::stream(cm, Command::SpecialList, EncodeSpecialListRequest(request));
}

ServerCall<QByteArray> specialRecord(TCM &cm, qint32 specialId)
{
    return servercall::text(cm, Command::SpecialRecord, EncodeRecordId(specialId));
}

ServerCall<QList<QByteArray>> catalogIndex(TCM &cm, qint32 supplierId)
{
    return servercall::text(cm, Command::CatalogIndex, EncodeRecordId(supplierId))
        .map(DecodeCatalogIndexReply);
}

ServerCall<QByteArray> pictureInfo(TCM &cm, const PictureRecord &record)
{
    return servercall::fixed(cm, Command::PictureInfo, EncodePictureRecord(record),
                             PictureRecord::Size);
}

ServerCall<bool> pictureDownload(TCM &cm, const QByteArray &record, const QString &folder,
                                 const QString &fileName)
{
    return servercall::file(cm, Command::PictureDownload, record, folder, fileName, true, false);
}

ServerCall<bool> supplierCatalogPdf(TCM &cm, qint32 supplierNumber, const QString &folder,
                                    const QString &fileName)
{
    return servercall::file(cm, Command::SupplierCatalogPdf,
                            EncodeCatalogPdfRequest(supplierNumber), folder, fileName, true, false);
}

ServerCall<qint32> adPictureId(TCM &cm, qint32 position)
{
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
