// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publicationhandlers.h"

#include "dirserver/areas/publications/publicationpage.h"
#include "dirserver/areas/publications/publicationstore.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/publicationscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QRegularExpression>

namespace {

const char kPagePath[] = "/pubs/%1.html";
const char kOrderPath[] = "/pubs/order/%1.html";

} // namespace

PublicationHandlers::PublicationHandlers(ServerContext &context)
    : m_context(context)
    , m_pages([this](const QByteArray &path) { return page(path); })
{ }

void PublicationHandlers::registerWith(CommandTable &table)
{
    table.add(
        Command::Publications, CommandTable::Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &) { return list(); },
        CommandTable::Payload::Fixed);
}

QByteArray PublicationHandlers::list()
{
    // Addresses nobody can open would be worse than no list: the client asks again later.
    if (!m_pages.listen()) {
        qWarning("dirserver: the publications' pages cannot be served: no loopback port");
        return WireFrame::textPayload({});
    }
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(m_pages.port());
    QList<PublicationRecord> records;
    for (const PublicationRow &p : PublicationStore(m_context.store).publications()) {
        PublicationRecord r;
        r.group = Win1252Codec::fromUnicode(p.group);
        r.name = Win1252Codec::fromUnicode(p.name);
        r.pageAddress
            = Win1252Codec::fromUnicode(base + QString::fromLatin1(kPagePath).arg(p.slug));
        r.orderCaption = Win1252Codec::fromUnicode(p.orderCaption);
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

std::optional<QByteArray> PublicationHandlers::page(const QByteArray &path) const
{
    // Only the names the list gives; the slug is then looked up as a bound value.
    static const QRegularExpression known(
        QStringLiteral("^/pubs/(order/)?([a-z0-9]+(?:-[a-z0-9]+)*)\\.html$"));
    const QRegularExpressionMatch match = known.match(QString::fromLatin1(path));
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<PublicationRow> publication
        = PublicationStore(m_context.store).publication(match.captured(2));
    if (!publication)
        return std::nullopt;
    if (match.capturedLength(1) == 0)
        return PublicationPage::page(*publication);
    if (publication->orderCaption.isEmpty())
        return std::nullopt;
    return PublicationPage::orderPage(*publication);
}
