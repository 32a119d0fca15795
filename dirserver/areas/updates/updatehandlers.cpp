// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/updates/updatehandlers.h"

#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/updatecatalog.h"

#include "common/protocol/commands.h"
#include "common/protocol/sessioncodec.h"
#include "common/wireframe.h"

// Connects the two update commands to the update catalog in the server context, which must outlive
// this object. The list is for logged-in connections and is refused with an empty text payload
// otherwise. File requests are open to anyone at the table, so their handler decides access
// itself, by the name asked for.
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
    // The standard template is fetched before any document exists, logged in or not; program
    // files only once logged in.
    table.add(Command::UpdateFile, Access::Anyone, {},
              [this](ClientConnection &connection, const QByteArray &payload) {
                  const QByteArray name = DecodeUpdateFileRequest(payload);
                  // This test must stay ahead of the login check, or a client that has not logged
                  // in could not get the template.
                  if (name == kStandardTemplateFile)
                      return m_context.updates.standardTemplateReply();
                  // The table lets everyone through for this command, so this check alone keeps
                  // program files for logged-in connections; others get an empty reply.
                  if (!connection.isLoggedIn())
                      return QByteArray();
                  return m_context.updates.fileReply(name);
              });
}
