// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/clientmodule.h"

#include <QPointer>

#include <memory>

class IMSession;
class IMSoundPlayer;
class SettingsStore;

// Instant messaging as the program plugs it in: the process's messenger session over the
// client's connection, its pushes, the TAVOim command, StartIMCall's handler, Talk Now and the
// main window's close query.
class IMModule : public ClientModule
{
public:
    IMModule();
    ~IMModule() override;

    QList<MainCommand> commands() const override;
    QList<NeighbourService> services() const override;
    void install() override;
    void bindCommands(MainCommandBinder &binder) override;
    void uninstall() override;

    // The session over the process's connection, made on first use once the connection
    // exists (the modules are installed before it is made); it goes with the connection.
    // Null without a connection.
    IMSession *session();

private:
    QPointer<IMSession> m_session;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<IMSoundPlayer> m_player;
};
