// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

class ClientConnection;
class CommandTable;

// What the Options dialog keeps on the server (docs/protocol.md): 1054 the account's
// preference-group labels, 1066 the currency list, 1063 the account's operating currency.
// Both changes are stored with the account, so its next session start carries them.
class OptionsHandlers : public AreaHandlers
{
public:
    explicit OptionsHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // The longest label the Options dialog lets the user type.
    static constexpr int kMaxLabelLength = 50;

private:
    QByteArray savePrefGroupLabels(ClientConnection &connection, const QByteArray &payload);
    QByteArray currencyList() const;
    QByteArray setCurrency(ClientConnection &connection, const QByteArray &payload);

    ServerContext &m_context;
};
