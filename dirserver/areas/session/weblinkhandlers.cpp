// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/weblinkhandlers.h"

#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/sessioncodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

// Answers one logged-in command with a base address for web links, read from the account record on
// each request. The request chooses only which kind of address is wanted; the account itself is
// taken from the connection. The address goes back as Windows-1252 text.
WebLinkHandlers::WebLinkHandlers(ServerContext &context)
    : m_context(context)
{ }

// Called only when the account has a presentation address of its own, so the served base replaces
// an address and is never given to an account without one.
QString WebLinkHandlers::presentationSite(const QString &accountSite) const
{
    // The published presentations are served by the stand-in itself, so a link opens in the
    // demo; without that server the account's own address stands.
    const QString served
        = m_context.presentationSiteBase ? m_context.presentationSiteBase() : QString();
    return served.isEmpty() ? accountSite : served;
}

void WebLinkHandlers::registerWith(CommandTable &table)
{
    table.add(Command::WebLinkBase, CommandTable::Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &connection, const QByteArray &payload) {
                  const std::optional<AccountRecord> account
                      = m_context.store.accountById(connection.companyId());
                  const std::optional<WebLinkSite> site = DecodeWebLinkRequest(payload);
                  // With no account, or a request that did not decode, neither branch matches and
                  // base stays empty.
                  QString base;
                  if (account && site == WebLinkSite::Store)
                      base = account->storeUrl;
                  else if (account && site == WebLinkSite::Presentations
                           && !account->presentationUrl.isEmpty())
                      base = presentationSite(account->presentationUrl);
                  return WireFrame::textPayload(Win1252Codec::fromUnicode(base));
              });
}
