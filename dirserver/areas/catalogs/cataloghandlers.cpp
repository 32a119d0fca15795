// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/catalogs/cataloghandlers.h"

#include "dirserver/areas/catalogs/catalogpagepainter.h"
#include "dirserver/areas/catalogs/catalogpdf.h"
#include "dirserver/areas/catalogs/catalogstore.h"
#include "dirserver/sampledata/picturepainter.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/tvpcontainer.h"
#include "common/wireframe.h"

#include <QTimeZone>

namespace {

using Which = CatalogHandlers::Target::Which;

// A catalog page's number from its name: decimal digits only, leading zeros allowed.
int pageNumber(const QByteArray &name)
{
    // Zero stands for "no page number", and callers look for pages from 1 up, so it never matches.
    // Four digits keep the number at 9999 or less.
    if (name.isEmpty() || name.size() > 4)
        return 0;
    for (char c : name) {
        // Checked by hand because toInt would also take a sign or surrounding blanks, such as
        // "+3".
        if (c < '0' || c > '9')
            return 0;
    }
    return name.toInt();
}

// The products a catalog page shows: those printed on it, then others of the line in turn, so
// no page of a catalog with products stands empty.
QList<CatalogProduct> productsOnPage(const QList<CatalogProduct> &all, int page)
{
    constexpr int cells = CatalogPagePainter::kGridColumns * CatalogPagePainter::kGridRows;
    QList<CatalogProduct> shown;
    QList<int> used;
    // Products printed on the page come first, in list order, until the grid is full.
    for (qsizetype n = 0; n < all.size() && shown.size() < cells; ++n) {
        if (pageNumber(all.at(n).catalogPage.toLatin1()) == page) {
            shown.append(all.at(n));
            used.append(int(n));
        }
    }
    for (qsizetype k = 0; k < all.size() && shown.size() < cells; ++k) {
        // The filling starts at a place that depends on the page, so neighbouring pages tend to
        // differ. If the grid had 6 cells, page 2 of a line of 10 would start at 12 % 10 = 2 and
        // go on 3, 4 and so on, wrapping after 9. With no products the loop body never runs, so
        // there is no division by zero.
        const int n = int((qsizetype(page) * cells + k) % all.size());
        // One full turn passes each product once; those already printed on the page are skipped.
        if (!used.contains(n)) {
            shown.append(all.at(n));
            used.append(n);
        }
    }
    return shown;
}

// A constant time in UTC, so the time bytes at the end of a file depend neither on the clock nor
// on the server's time zone.
QDateTime fileTime()
{
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
}

} // namespace

CatalogHandlers::CatalogHandlers(ServerContext &context)
    : m_context(context)
{ }

void CatalogHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    // 1020 is answered with 60 bytes whatever happens: before login, the record of nothing.
    table.add(
        Command::PictureInfo, Access::LoggedIn, EncodePictureRecord({}),
        [this](ClientConnection &c, const QByteArray &p) { return info(c, p); }, Payload::Fixed);
    // The empty answer before login is also what download gives for a picture that can't be found
    // or drawn.
    table.add(
        Command::PictureDownload, Access::LoggedIn, {},
        [this](ClientConnection &c, const QByteArray &p) { return download(c, p); },
        Payload::Fixed);
    // The index and the PDF are answered without looking at the connection, so they are the same
    // for each logged-in account.
    table.add(
        Command::CatalogIndex, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return index(p); }, Payload::Fixed);
    table.add(Command::SupplierCatalogPdf, Access::LoggedIn, {},
              [this](ClientConnection &, const QByteArray &p) { return catalogPdf(p); });
}

// Turns a picture record into what is to be drawn and its neighbours for paging, or nullopt when
// there is no such picture or the account may not see it. Both info and download go through here,
// so a picture announced as available is looked up by the same rules when it is fetched.
std::optional<CatalogHandlers::Target> CatalogHandlers::locate(const ClientConnection &connection,
                                                               const PictureRecord &r) const
{
    const CatalogStore store(m_context.store);
    Target t;
    switch (r.kind) {
    case 'A': {
        // Advertisements are not for accounts that see none (as command 1049).
        const std::optional<AccountRecord> account
            = m_context.store.accountById(connection.companyId());
        if (!account || account->subtype == 7)
            return std::nullopt;
        const auto ad = store.adPage(QString::fromLatin1(r.adPictureName));
        if (!ad)
            return std::nullopt;
        t.which = Which::AdPage;
        t.id = ad->adId;
        t.advertiser = ad->advertiser;
        // An ad has at most two pages here: the first points on to "2" if there is a second, and
        // the second points back to "1".
        t.secondAdPage = ad->isSecond;
        if (ad->isSecond)
            t.previous = "1";
        else if (ad->hasSecond)
            t.next = "2";
        return t;
    }
    case 'S': {
        // For a special the record's supplierId field carries the special's id.
        const auto special = store.special(r.supplierId);
        if (!special || !special->hasSheet)
            return std::nullopt;
        t.which = Which::SpecialSheet;
        t.id = special->specialId;
        return t;
    }
    case 'C':
    case 'G': {
        const auto catalog = store.catalog(r.supplierId);
        if (!catalog)
            return std::nullopt;
        t.id = r.supplierId;
        // Blanks and case don't matter in page names, so " f01" finds the cover.
        QByteArray name = r.pageName.trimmed().toUpper();
        // Only kind G may leave the name out; under C an empty name ends as page number 0 and is
        // refused.
        if (name.isEmpty() && r.kind == 'G')
            name = "G01";
        // Tested before the page count, so a supplier without catalog pages can still show its
        // general information.
        if (name == "G01") {
            if (!catalog->hasGeneral)
                return std::nullopt;
            t.which = Which::General;
            return t;
        }
        if (catalog->pageCount <= 0)
            return std::nullopt;
        // The cover comes before page 1 when paging.
        if (name == "F01") {
            if (!catalog->hasCover)
                return std::nullopt;
            t.which = Which::Cover;
            t.next = "1";
            return t;
        }
        const int page = pageNumber(name);
        if (page < 1 || page > catalog->pageCount)
            return std::nullopt;
        t.which = Which::CatalogPage;
        t.page = page;
        // In a three-page catalog with a cover, F01 leads to 1, page 1 has F01 and 2 as
        // neighbours, and page 3 has only 2. Without a cover, page 1 has nothing before it.
        if (page > 1)
            t.previous = QByteArray::number(page - 1);
        else if (catalog->hasCover)
            t.previous = "F01";
        if (page < catalog->pageCount)
            t.next = QByteArray::number(page + 1);
        return t;
    }
    default:
        return std::nullopt;
    }
}

QByteArray CatalogHandlers::info(const ClientConnection &connection,
                                 const QByteArray &payload) const
{
    const std::optional<PictureRecord> request = DecodePictureRecord(payload);
    // A record that does not read is answered as a picture that is not there.
    if (!request)
        return EncodePictureRecord({});
    // The reply repeats the request's other fields. Availability and neighbours are cleared first,
    // so values the client sent there don't come back when nothing is found.
    PictureRecord reply = *request;
    reply.available = 0;
    reply.previousPage.clear();
    reply.nextPage.clear();
    if (const std::optional<Target> target = locate(connection, *request)) {
        reply.available = 1;
        reply.previousPage = target->previous;
        reply.nextPage = target->next;
    }
    return EncodePictureRecord(reply);
}

// Draws a target that locate has found. Ads and specials are dealt with first because their id is
// not a supplier's; the remaining kinds share the supplier lookup. A null image means that the row
// behind the target could not be read.
QImage CatalogHandlers::draw(const Target &t, int width) const
{
    const CatalogStore store(m_context.store);
    switch (t.which) {
    case Which::AdPage:
        // Ad pages are narrower: 850 becomes 800 and 1700 becomes 1600. Multiplying before
        // dividing keeps the integer result exact.
        return CatalogPagePainter::advertisementPage(t.id, t.advertiser, t.secondAdPage,
                                                     width * 16 / 17);
    case Which::SpecialSheet: {
        const auto special = store.special(t.id);
        if (!special)
            return {};
        // A sheet whose supplier can't be read is still drawn, with an empty supplier.
        return CatalogPagePainter::specialSheet(
            *special, store.supplier(special->supplierId).value_or(CatalogSupplier {}), width);
    }
    default:
        break;
    }
    const auto supplier = store.supplier(t.id);
    if (!supplier)
        return {};
    switch (t.which) {
    case Which::Cover:
        return CatalogPagePainter::cover(*supplier, store.products(t.id), width);
    case Which::General:
        return CatalogPagePainter::generalInformation(*supplier, width);
    default:
        // Only CatalogPage gets here, as the other kinds have returned above.
        return CatalogPagePainter::catalogPage(*supplier, t.page,
                                               productsOnPage(store.products(t.id), t.page), width);
    }
}

QByteArray CatalogHandlers::download(const ClientConnection &connection,
                                     const QByteArray &payload)
{
    const std::optional<PictureRecord> request = DecodePictureRecord(payload);
    if (!request)
        return {};
    // Done before the cache is asked, so an account that sees no ads doesn't get a page kept from
    // another account's request.
    const std::optional<Target> target = locate(connection, *request);
    if (!target)
        return {};
    const int width = request->quality == 'S' ? kLowWidth : kHighWidth;
    // The kind is part of the key because supplier, special and ad ids may be equal. Page 3 of
    // supplier 12 in low quality has the key 0/12/3/1/850.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(int(target->which))
                            .arg(target->id)
                            .arg(target->page)
                            .arg(target->secondAdPage ? 2 : 1)
                            .arg(width);
    if (const QByteArray *file = m_files.object(key))
        return *file;
    const QImage image = draw(*target, width);
    if (image.isNull())
        return {};
    const QByteArray jpeg = PicturePainter::encode(image, "JPG");
    if (jpeg.isEmpty())
        return {};
    // The time bytes follow the container, or the plain JPEG for an ad page, and are not packed
    // with it.
    auto *file = new QByteArray((target->which == Which::AdPage ? jpeg : Tvp::pack(jpeg))
                                + FileTimeBytes(fileTime()));
    // Copied before the insert because the cache takes ownership and deletes the file at once if
    // it is larger than the whole budget. The copy shares its data, so it costs little.
    const QByteArray reply = *file;
    // The cost is the size in bytes, the unit of kCacheBudget; older files are dropped when the
    // sum would exceed it.
    m_files.insert(key, file, file->size());
    return reply;
}

// An unreadable supplier number gets the empty text, as does a client before login.
QByteArray CatalogHandlers::index(const QByteArray &payload) const
{
    const std::optional<qint32> supplier = CommandTable::intPayload(payload);
    if (!supplier)
        return WireFrame::textPayload({});
    return EncodeCatalogIndexReply(CatalogStore(m_context.store).indexLines(*supplier));
}

QByteArray CatalogHandlers::catalogPdf(const QByteArray &payload)
{
    const std::optional<qint32> supplierId = DecodeCatalogPdfRequest(payload);
    if (!supplierId)
        return {};
    // A kept PDF is sent without reading the store, so the checks below apply only when one is
    // made. Refusals are not kept and are checked again at each request.
    if (const QByteArray *file = m_pdfs.object(*supplierId))
        return *file;
    // Only a current catalog (one with pages) has a PDF: the supplier record's field 21.
    const CatalogStore store(m_context.store);
    const std::optional<CatalogRow> catalog = store.catalog(*supplierId);
    const std::optional<CatalogSupplier> supplier = store.supplier(*supplierId);
    if (!catalog || catalog->pageCount <= 0 || !supplier)
        return {};
    // The PDF goes out without the picture container, followed by the same fixed time bytes.
    auto *file = new QByteArray(CatalogPdf::make(*supplier, *catalog, store.indexLines(*supplierId),
                                                 store.products(*supplierId))
                                + FileTimeBytes(fileTime()));
    const QByteArray reply = *file;
    // As with the pictures, the reply is taken first, since the cache may delete the file during
    // the insert.
    m_pdfs.insert(*supplierId, file, file->size());
    return reply;
}
