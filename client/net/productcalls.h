// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/addetailscodec.h"
#include "common/protocol/keywordadscodec.h"
#include "common/protocol/picturerequest.h"
#include "common/protocol/productsearchrequest.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/wordlistcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TCM;

// The typed requests of the product search and its lists, the product records and pictures,
// the catalogs and their pages, the specials and the ads. Each sends one command on cm and
// waits for its answer (see servercall.h). Texts come without their zero byte; an empty text
// is a refusal ("no such record", "none").
namespace calls {

// Records by id.
ServerCall<QByteArray> productRecord(TCM &cm, qint32 productId);
ServerCall<QByteArray> productDetail(TCM &cm, qint32 productId);
// Answered when the server took the mark; refused when it kept the old one.
ServerCall<bool> setProductPreferred(TCM &cm, const QByteArray &productIdField, bool preferred);
// The picture's JPEG; refused when the product has none in that variant.
ServerCall<QByteArray> productPicture(TCM &cm, const ProductPictureRequest &request);

// The search and the pages of its match list (stream replies); the page's request comes as
// EncodeListPageRequest wrote it (the page cache keys and fakes its fetches by those bytes).
ServerCall<QByteArray> productSearch(TCM &cm, const ProductSearchRequest &request);
ServerCall<QByteArray> productListPage(TCM &cm, const QByteArray &request);

// The search form's lists and words.
ServerCall<QList<QByteArray>> wordList(TCM &cm, const WordListRequest &request);
ServerCall<bool> knownWord(TCM &cm, const KnownWordRequest &request);
ServerCall<WordChangeReply> wordChange(TCM &cm, const WordChangeRequest &request);
ServerCall<QByteArray> searchLists(TCM &cm);
// The category's number; refused (0) when there is none of that name.
ServerCall<qint32> categoryNumber(TCM &cm, const QByteArray &name);

// The values a sort fetches.
ServerCall<QByteArray> proximityOrigin(TCM &cm, const QByteArray &zip);
ServerCall<QByteArray> supplierLocations(TCM &cm, const QList<qint32> &supplierIds);
ServerCall<QByteArray> supplierRatingsForSort(TCM &cm, const QList<qint32> &supplierIds);
ServerCall<QByteArray> categorySortRanks(TCM &cm, const QList<qint32> &categoryIds);
ServerCall<QByteArray> nameSortKeys(TCM &cm, const SortKeysRequest &request);
ServerCall<QByteArray> codeSortKeys(TCM &cm, const SortKeysRequest &request);

// The match list's actions: the store link of products, the keyword ads and an ad's details.
ServerCall<QByteArray> storeLink(TCM &cm, const QList<qint32> &productIds);
ServerCall<QByteArray> keywordAds(TCM &cm, const KeywordAdsRequest &request);
ServerCall<std::optional<AdInfo>> adInfo(TCM &cm, qint32 adId);

// Specials.
ServerCall<QByteArray> specialList(TCM &cm, const SpecialListRequest &request);
ServerCall<QByteArray> specialRecord(TCM &cm, qint32 specialId);

// Catalogs: the index's lines (refused: the supplier has none), a page's picture record (the
// record goes back to fetch the file), the PDF catalog.
ServerCall<QList<QByteArray>> catalogIndex(TCM &cm, qint32 supplierId);
ServerCall<QByteArray> pictureInfo(TCM &cm, const PictureRecord &record);
ServerCall<bool> pictureDownload(TCM &cm, const QByteArray &record, const QString &folder,
                                 const QString &fileName);
ServerCall<bool> supplierCatalogPdf(TCM &cm, qint32 supplierNumber, const QString &folder,
                                    const QString &fileName);

// The home page's ads: the picture id at a position, a picture file for the cache, an ad's
// details (nothing when the server knows no such ad).
ServerCall<qint32> adPictureId(TCM &cm, qint32 position);
ServerCall<bool> pictureFile(TCM &cm, qint32 pictureId, const QString &folder,
                             const QString &fileName);
ServerCall<std::optional<AdDetails>> adDetails(TCM &cm, qint32 adId);

} // namespace calls
