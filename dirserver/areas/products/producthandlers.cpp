// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/producthandlers.h"

#include "dirserver/areas/products/productsearcher.h"
#include "dirserver/areas/products/productstore.h"
#include "dirserver/areas/products/wordlists.h"
#include "dirserver/sampledata/picturepainter.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/lookupcodec.h"
#include "common/protocol/picturerequest.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/protocol/recordid.h"
#include "common/protocol/searchlistscodec.h"
#include "common/protocol/wordlistcodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <algorithm>

// Answers the product commands by decoding each payload, asking ProductStore, ProductSearcher,
// WordLists or PicturePainter, and encoding the result. The helpers that read the store are made
// anew for each call, so the handlers keep nothing between requests but the server context. Text
// is Windows-1252 in the payloads and Unicode inside, so words are converted on the way in and
// out. What comes back for an unreadable request differs by command: no bytes for a picture, a
// zero byte for a known word, a reply with a message for a search or word change.
ProductHandlers::ProductHandlers(ServerContext &context)
    : m_context(context)
{ }

void ProductHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::ProductPicture, Access::LoggedIn, {},
        [this](ClientConnection &, const QByteArray &p) { return productPicture(p); },
        Payload::Fixed);
    table.add(Command::CategoryNumber, Access::LoggedIn, CommandTable::intReply(0),
              [this](ClientConnection &, const QByteArray &p) { return categoryNumber(p); });
    table.add(Command::ProductSearch, Access::LoggedIn, {},
              [this](ClientConnection &c, const QByteArray &p) { return productSearch(c, p); });
    table.add(Command::WordList, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &, const QByteArray &p) { return wordList(p); });
    table.add(Command::KnownWord, Access::LoggedIn, QByteArray(1, '\0'),
              [this](ClientConnection &, const QByteArray &p) { return knownWord(p); });
    table.add(Command::WordChange, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &c, const QByteArray &p) { return wordChange(c, p); });
    // The payload is ignored: the search lists are the same for whoever asks.
    table.add(
        Command::SearchLists, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &) { return searchLists(); }, Payload::Fixed);
}

// Checks the request step by step and gives an empty reply at the first mismatch; only then is a
// picture painted. Variant 'L' is the decorated picture, 'B' the blank one.
QByteArray ProductHandlers::productPicture(const QByteArray &payload) const
{
    const std::optional<ProductPictureRequest> request = DecodeProductPictureRequest(payload);
    if (!request)
        return {};
    const auto [supplierId, productId, variant, size] = *request;
    if (variant != 'L' && variant != 'B')
        return {};
    const std::optional<ProductRow> product = ProductStore(m_context.store).product(productId);
    // A product is asked for under its own supplier; any other pairing has no picture.
    if (!product || product->supplierId != supplierId || !product->hasPicture)
        return {};
    // The blank picture needs its own flag on top of hasPicture, which was checked above for both
    // variants.
    if (variant == 'B' && !product->hasBlankPicture)
        return {};
    // An odd size is not refused but moved to the nearest limit: 10 becomes 32 and 5000 becomes
    // 1800.
    const int side = std::clamp<qint32>(size, kMinPictureSize, kMaxPictureSize);
    const auto kind
        = variant == 'L' ? PicturePainter::Variant::Decorated : PicturePainter::Variant::Blank;
    // The picture is painted from the product's seed, category and item number for this request,
    // then encoded as JPEG; no image is read from the store.
    return PicturePainter::encode(PicturePainter::product(product->pictureSeed, product->category,
                                                          product->itemNumber, kind, side),
                                  "JPG");
}

QByteArray ProductHandlers::categoryNumber(const QByteArray &payload) const
{
    // The name must be Unicode before the lookup. There is no separate answer for a bad payload
    // here: whatever name is decoded goes to the store.
    const QString name = Win1252Codec::toUnicode(DecodeLookupName(payload));
    return EncodeRecordId(ProductStore(m_context.store).categoryNumber(name));
}

QByteArray ProductHandlers::productSearch(const ClientConnection &connection,
                                          const QByteArray &payload) const
{
    const std::optional<ProductSearchRequest> request = DecodeProductSearchRequest(payload);
    // A search that cannot be read still gets a well-formed reply with the error status and a
    // text, where the picture command would send nothing.
    if (!request) {
        ProductSearchReply refused;
        refused.status = ProductSearchReply::ErrorStatus;
        refused.message = QByteArrayLiteral("The search request could not be read.");
        return EncodeProductSearchReply(refused);
    }
    // Company and currency are taken from the connection, so the request cannot choose whose view
    // it searches with.
    return EncodeProductSearchReply(
        ProductSearcher(m_context.store)
            .run(*request, connection.companyId(), connection.currencyCode()));
}

QByteArray ProductHandlers::wordList(const QByteArray &payload) const
{
    const std::optional<WordListRequest> request = DecodeWordListRequest(payload);
    if (!request)
        return WireFrame::textPayload({});
    QList<QByteArray> words;
    // The list's order is kept; each word is only turned into Windows-1252 for the reply.
    for (const QString &word : WordLists(m_context.store).list(*request))
        words << Win1252Codec::fromUnicode(word);
    return EncodeWordListReply(words);
}

QByteArray ProductHandlers::knownWord(const QByteArray &payload) const
{
    const std::optional<KnownWordRequest> request = DecodeKnownWordRequest(payload);
    // An unreadable request looks just like an unknown word to the client: one zero byte.
    if (!request)
        return QByteArray(1, '\0');
    const QString word = Win1252Codec::toUnicode(request->word);
    return QByteArray(1, WordLists(m_context.store).isKnown(request->kind, word) ? '\1' : '\0');
}

QByteArray ProductHandlers::wordChange(const ClientConnection &connection,
                                       const QByteArray &payload) const
{
    // Only the directory's own staff accounts (subtypes 0 and 9) may change the shared lists.
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    // The account is checked before the payload is decoded, so an account without the right gets
    // the same refusal whatever it sends. A connection whose account is not found is refused too.
    if (!account || (account->subtype != 0 && account->subtype != 9)) {
        return EncodeWordChangeReply(
            { false, QByteArrayLiteral("Your account is not allowed to change the word lists.") });
    }
    const std::optional<WordChangeRequest> request = DecodeWordChangeRequest(payload);
    if (!request)
        return EncodeWordChangeReply({ false, QByteArrayLiteral("The change could not be read.") });
    const QString oldWord = Win1252Codec::toUnicode(request->oldWord);
    const QString newWord = Win1252Codec::toUnicode(request->newWord);
    // The outcome of change() is encoded as it stands, so its success flag and message reach the
    // client in the same form as the two refusals above.
    return EncodeWordChangeReply(
        WordLists(m_context.store).change(request->letter, oldWord, newWord));
}

QByteArray ProductHandlers::searchLists() const
{
    return EncodeSearchListsReply(ProductStore(m_context.store).searchLists());
}
