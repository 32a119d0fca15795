// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/addetailscodec.h"
#include "common/protocol/keywordadscodec.h"
#include "common/protocol/listpagecodec.h"
#include "common/protocol/picturerequest.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/protocol/searchlistscodec.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/wordlistcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class TCM;

// The typed requests of the product search and its lists, the product records and pictures,
// the catalogs and their pages, the specials and the ads. Each sends one command on cm and
// waits for its answer (see servercall.h). Texts come without their zero byte; an empty text
// is a refusal ("no such record", "none"). Where an answered reply may still not read, the
// value is or holds an optional, empty then.
namespace calls {

// A search's reply as read: nothing, with error saying what is wrong, when its bytes do not
// read (an empty reply among them).
struct ProductSearchAnswer
{
    std::optional<ProductSearchReply> reply;
    QString error;
};

// A catalog page's picture record (1020) as read, and the bytes it came in: the download of
// the file (1008) sends them back as the server gave them.
struct PictureInfo
{
    // Nothing when a text runs past its width.
    std::optional<PictureRecord> record;
    QByteArray bytes;
};

// Records by id: the product's tab text as the tabs keep it (client/catalog's ProductRecord
// reads it).
ServerCall<QByteArray> productRecord(TCM &cm, qint32 productId);
ServerCall<QByteArray> productDetail(TCM &cm, qint32 productId);
// Answered when the server took the mark; refused when it kept the old one.
ServerCall<bool> setProductPreferred(TCM &cm, const QByteArray &productIdField, bool preferred);
// The picture's JPEG; refused when the product has none in that variant.
ServerCall<QByteArray> productPicture(TCM &cm, const ProductPictureRequest &request);

// The search and the pages of its match list (stream replies). A page is nothing unless the
// reply reads whole, one item per valid id of the request.
ServerCall<ProductSearchAnswer> productSearch(TCM &cm, const ProductSearchRequest &request);
ServerCall<std::optional<QList<ListPageItem>>> productListPage(TCM &cm,
                                                                const ListPageRequest &request);

// The search form's lists and words.
ServerCall<QList<QByteArray>> wordList(TCM &cm, const WordListRequest &request);
ServerCall<bool> knownWord(TCM &cm, const KnownWordRequest &request);
ServerCall<WordChangeReply> wordChange(TCM &cm, const WordChangeRequest &request);
ServerCall<SearchLists> searchLists(TCM &cm);
// The category's number; refused (0) when there is none of that name.
ServerCall<qint32> categoryNumber(TCM &cm, const QByteArray &name);

// The values a sort fetches. The origin is unknown after a refusal or failure (a reply of
// another length fails). The lists hold one value per id asked for, in the order asked;
// nothing when the reply's count is another.
ServerCall<ProximityOrigin> proximityOrigin(TCM &cm, const QByteArray &zip);
ServerCall<std::optional<QList<SupplierLocation>>>
supplierLocations(TCM &cm, const QList<qint32> &supplierIds);
ServerCall<std::optional<QList<QByteArray>>>
supplierRatingsForSort(TCM &cm, const QList<qint32> &supplierIds);
ServerCall<std::optional<QList<QByteArray>>>
categorySortRanks(TCM &cm, const QList<qint32> &categoryIds);
ServerCall<std::optional<QList<QByteArray>>> nameSortKeys(TCM &cm, const SortKeysRequest &request);
ServerCall<std::optional<QList<QByteArray>>> codeSortKeys(TCM &cm, const SortKeysRequest &request);

// The match list's actions: the store link of products (the text the link ends with), the
// keyword ads (at most KeywordAdsRequest::MaxBoxes; nothing when the reply does not read) and
// an ad's details.
ServerCall<QByteArray> storeLink(TCM &cm, const QList<qint32> &productIds);
ServerCall<std::optional<QList<KeywordAd>>> keywordAds(TCM &cm, const KeywordAdsRequest &request);
ServerCall<std::optional<AdInfo>> adInfo(TCM &cm, qint32 adId);

// Specials: the list's numbers (nothing when the reply holds fewer than it announces) and a
// special's record (refused, the empty record, when it no longer exists).
ServerCall<std::optional<QList<qint32>>> specialList(TCM &cm, const SpecialListRequest &request);
ServerCall<SpecialRecord> specialRecord(TCM &cm, qint32 specialId);

// Catalogs: the index's lines (refused: the supplier has none), a page's picture record (a
// reply of another length fails; the record goes back to fetch the file), the PDF catalog.
ServerCall<QList<QByteArray>> catalogIndex(TCM &cm, qint32 supplierId);
ServerCall<PictureInfo> pictureInfo(TCM &cm, const PictureRecord &record);
ServerCall<bool> pictureDownload(TCM &cm, const PictureInfo &info, const QString &folder,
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
