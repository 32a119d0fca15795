// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publicationhandlers.h"

#include "dirserver/areas/publications/navigatorpictures.h"
#include "dirserver/areas/publications/publicationpage.h"
#include "dirserver/areas/publications/publicationstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/presentationuploadcodec.h"
#include "common/protocol/publicationscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QFutureWatcher>
#include <QMimeDatabase>
#include <QPromise>
#include <QRegularExpression>
#include <QUrl>

#include <memory>

namespace {

// Answers the commands that list publications, publish a web presentation and post a presentation
// file, and supplies the pages behind the addresses it gives out through a loopback HTTP server.
// base() starts that server on demand, so the paths that need addresses call it first. A web
// upload goes from publishWeb() to a worker thread and back to keepPublication(), which stores it
// where presentationPage() later finds it. The path constants here and the pattern in page() have
// to agree, or listed addresses would lead nowhere.
const char kPagePath[] = "/pubs/%1.html";
const char kOrderPath[] = "/pubs/order/%1.html";
const char kPresentationPrefix[] = "/onlpres/";

} // namespace

// The page lookup and the callback put in the context both capture this, so neither may be called
// after these handlers are gone.
PublicationHandlers::PublicationHandlers(ServerContext &context)
    : m_context(context)
    , m_pages([this](const QByteArray &path) { return page(path); })
{
    m_context.presentationSiteBase = [this] { return base(); };
    // At most two archives are inflated at a time, which bounds that work to twice kMaxInflated;
    // further uploads wait in the pool's queue.
    m_unpacking.setMaxThreadCount(2);
}

void PublicationHandlers::registerWith(CommandTable &table)
{
    table.add(
        Command::Publications, CommandTable::Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &) { return list(); },
        CommandTable::Payload::Fixed);
    // Both uploads answer in the same reply form, so they share this refusal.
    const QByteArray notLoggedIn = EncodePresentationUploadReply({ false, "Not logged in.", {} });
    table.add(
        Command::PublishWebPresentation, CommandTable::Access::LoggedIn, notLoggedIn,
        [this](ClientConnection &connection, const QByteArray &payload) {
            return publishWeb(connection, payload);
        },
        CommandTable::Payload::Upload);
    table.add(
        Command::PostPagoraPresentation, CommandTable::Access::LoggedIn, notLoggedIn,
        [this](ClientConnection &connection, const QByteArray &payload) {
            return postPagora(connection.companyId(), payload);
        },
        CommandTable::Payload::Upload);
}

QString PublicationHandlers::base()
{
    // The first call opens the port and later ones find it open, so the base address stays the
    // same.
    if (!m_pages.listen()) {
        qWarning("dirserver: the publications' pages cannot be served: no loopback port");
        return {};
    }
    return QStringLiteral("http://127.0.0.1:%1").arg(m_pages.port());
}

QByteArray PublicationHandlers::list()
{
    // Addresses nobody can open would be worse than no list: the client asks again later.
    const QString base = this->base();
    if (base.isEmpty())
        return WireFrame::textPayload({});
    QList<PublicationRecord> records;
    for (const PublicationRow &p : PublicationStore(m_context.store).publications()) {
        PublicationRecord r;
        r.group = Win1252Codec::fromUnicode(p.group);
        r.name = Win1252Codec::fromUnicode(p.name);
        r.pageAddress
            = Win1252Codec::fromUnicode(base + QString::fromLatin1(kPagePath).arg(p.slug));
        r.orderCaption = Win1252Codec::fromUnicode(p.orderCaption);
        // The link is given only with a caption; page() likewise finds no order page for a
        // publication without one.
        if (!p.orderCaption.isEmpty()) {
            r.orderLink
                = Win1252Codec::fromUnicode(base + QString::fromLatin1(kOrderPath).arg(p.slug));
        }
        r.emailLink = p.emailLink;
        r.contactLink = p.contactLink;
        records.append(r);
    }
    return EncodePublicationsReply(records);
}

QByteArray PublicationHandlers::publishWeb(ClientConnection &connection, const QByteArray &payload)
{
    // Tested before the reply is deferred, while an ordinary return value can still carry the
    // refusal.
    if (base().isEmpty()) {
        return EncodePresentationUploadReply(
            { false, "Presentations cannot be published at the moment.", {} });
    }
    // The request is read, and its archive checked and inflated, on a thread of its own while
    // the server serves the others; the archive is read where it came (the payload is shared,
    // not copied). The files are kept on the server's thread. A result that comes after the
    // connection has gone is dropped with the watcher, one that comes while it closes unused.
    connection.deferReply();
    // The connection is the watcher's parent and the watcher is the handler's context, so the
    // captured connection reference cannot be used after the connection is deleted.
    auto *unpacking = new QFutureWatcher<Unpacking>(&connection);
    QObject::connect(unpacking, &QFutureWatcherBase::finished, unpacking,
                     [this, unpacking, &connection, companyId = connection.companyId()] {
                         unpacking->deleteLater();
                         // A promise destroyed without a result also finishes its future, and
                         // there would be nothing to read.
                         if (!connection.isOpen() || unpacking->future().resultCount() == 0)
                             return;
                         const Unpacking &done = unpacking->future().result();
                         connection.answer(
                             keepPublication(companyId, done.linkId, done.mainName, done.files));
                     });
    // QPromise can only be moved; the shared pointer makes the task that holds it copyable.
    auto promise = std::make_shared<QPromise<Unpacking>>();
    // Set after finished() is connected, so the signal cannot be missed however fast the worker
    // is.
    unpacking->setFuture(promise->future());
    promise->start();
    // The task captures neither this nor the connection, so it touches nothing that belongs to the
    // server's thread.
    m_unpacking.start([promise, payload] {
        Unpacking done;
        if (const std::optional<WebPublishParts> request = SplitWebPublishRequest(payload)) {
            done = { request->mainName, request->linkId,
                     PublicationArchive::Unpack(request->zip, request->mainName) };
        } else {
            // Uses the same string alternative as a refused archive, so keepPublication() handles
            // both failures in one way.
            done.files = QStringLiteral("The publication could not be read.");
        }
        // The result has to be in place before finish(), which sets off the handler above.
        promise->addResult(std::move(done));
        promise->finish();
    });
    // The real reply follows through connection.answer().
    return {};
}

QByteArray PublicationHandlers::keepPublication(int companyId, const QByteArray &linkId,
                                                const QByteArray &mainName,
                                                const PublicationArchive::Unpacked &unpacked)
{
    const auto refused = [](const QString &reason) {
        return EncodePresentationUploadReply({ false, Win1252Codec::fromUnicode(reason), {} });
    };
    // A string here is the reason from unpacking. Once it is ruled out, the variant holds the file
    // list, so the std::get below cannot throw.
    if (const QString *reason = std::get_if<QString>(&unpacked))
        return refused(*reason);
    // The store gives back either the new publication's id or the text of its own refusal.
    const std::variant<QByteArray, const char *> id = m_presentations.publish(
        companyId, linkId, mainName, std::get<QList<PublicationArchive::File>>(unpacked));
    if (const char *const *reason = std::get_if<const char *>(&id))
        return refused(QString::fromLatin1(*reason));
    return EncodePresentationUploadReply({ true, {}, std::get<QByteArray>(id) });
}

QByteArray PublicationHandlers::postPagora(int companyId, const QByteArray &payload)
{
    const std::optional<QByteArray> file = DecodePagoraPostRequest(payload);
    // An empty reason doubles as success: setPagoraPresentation() returns null when the file was
    // kept, and the reply's flag is derived from that.
    QByteArray reason;
    if (!file || !IsPresentationProjectFile(*file))
        reason = "The file is not a presentation.";
    else if (const char *full = m_presentations.setPagoraPresentation(companyId, *file))
        reason = full;
    return EncodePresentationUploadReply({ reason.isEmpty(), reason, {} });
}

std::optional<LoopbackPageServer::Page> PublicationHandlers::page(const QByteArray &path) const
{
    // sizeof counts the terminating zero, so 10 - 1 skips the 9 characters of the prefix:
    // "/onlpres/ab12/x.html" leaves "ab12/x.html".
    if (path.startsWith(kPresentationPrefix))
        return presentationPage(path.mid(qsizetype(sizeof kPresentationPrefix) - 1));
    // The navigator of the client's HTML pages links its pictures at the site's root.
    if (const std::optional<QByteArray> picture = NavigatorPictures::png(path)) {
        // This constructor presumes HTML, so the type has to be replaced.
        LoopbackPageServer::Page page(*picture);
        page.contentType = "image/png";
        return page;
    }

    // Only the names the list gives; the slug is then looked up as a bound value.
    static const QRegularExpression known(
        QStringLiteral("^/pubs/(order/)?([a-z0-9]+(?:-[a-z0-9]+)*)\\.html$"));
    // "/pubs/order/spring-sale.html" captures "order/" and "spring-sale". Capitals, a doubled
    // hyphen or a further slash do not match.
    const QRegularExpressionMatch match = known.match(QString::fromLatin1(path));
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<PublicationRow> publication
        = PublicationStore(m_context.store).publication(match.captured(2));
    if (!publication)
        return std::nullopt;
    // The first group is empty when the path had no "order/".
    if (match.capturedLength(1) == 0)
        return PublicationPage::page(*publication);
    if (publication->orderCaption.isEmpty())
        return std::nullopt;
    return PublicationPage::orderPage(*publication);
}

std::optional<LoopbackPageServer::Page>
PublicationHandlers::presentationPage(const QByteArray &path) const
{
    // "<id>", "<id>/" or "<id>/<file>", the file's name percent-encoded.
    const qsizetype slash = path.indexOf('/');
    // Without a slash the whole path is the id.
    const PublishedPresentations::Site *site
        = m_presentations.site(slash < 0 ? path : path.left(slash));
    if (!site)
        return std::nullopt;
    const QByteArray linkPath = kPresentationPrefix + path.left(slash < 0 ? path.size() : slash);
    // Decoded only after the split, so an encoded slash cannot change which part is the id. The
    // name then serves only as a key into the site's files.
    const QByteArray name = QByteArray::fromPercentEncoding(slash < 0 ? QByteArray() : path.mid(slash + 1));
    if (name.isEmpty()) {
        // The main file is given at its own name, so its links to the others find them.
        LoopbackPageServer::Page moved;
        moved.location = linkPath + '/' + QUrl::toPercentEncoding(QString::fromLatin1(site->mainName));
        return moved;
    }
    const auto file = site->files.constFind(name);
    // An empty file counts as not found, since the page server would put its status page in place
    // of an empty body.
    if (file == site->files.constEnd() || file->isEmpty())
        return std::nullopt;
    LoopbackPageServer::Page page(*file);
    // Every file of a site carries the same key and the site's edition, by which the page server
    // limits how many editions are being sent at once.
    page.publication = linkPath;
    page.edition = site->edition;
    // Chosen by the name's extension alone, without looking at the content; an unknown extension
    // gives the general binary type.
    page.contentType = QMimeDatabase()
                           .mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension)
                           .name()
                           .toLatin1();
    return page;
}
