// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/updates/updatehandlers.h"

#include "dirserver/server/commandtable.h"
#include "dirserver/server/updatecatalog.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

UpdateHandlers::UpdateHandlers(ServerContext &context)
    : m_context(context)
{ }

void UpdateHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    table.add(Command::UpdateList, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &, const QByteArray &payload) {
                  // "1\t" once the user has declined an optional update in this connect.
                  const QByteArray declined = WireFrame::replyText(payload).split('\t').value(0);
                  return m_context.updates.listReply(declined == "1");
              });
    table.add(Command::UpdateFile, Access::LoggedIn, {},
              [this](ClientConnection &, const QByteArray &payload) {
                  return m_context.updates.fileReply(WireFrame::replyText(payload));
              });
}
