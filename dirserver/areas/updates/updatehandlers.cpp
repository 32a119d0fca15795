// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/updates/updatehandlers.h"

#include "dirserver/server/commandtable.h"
#include "dirserver/server/updatecatalog.h"

#include "common/protocol/commands.h"
#include "common/protocol/sessioncodec.h"
#include "common/wireframe.h"

UpdateHandlers::UpdateHandlers(ServerContext &context)
    : m_context(context)
{ }

void UpdateHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    table.add(Command::UpdateList, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &, const QByteArray &payload) {
                  return m_context.updates.listReply(DecodeUpdateListRequest(payload));
              });
    table.add(Command::UpdateFile, Access::LoggedIn, {},
              [this](ClientConnection &, const QByteArray &payload) {
                  return m_context.updates.fileReply(DecodeUpdateFileRequest(payload));
              });
}
