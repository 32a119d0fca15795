// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QtGlobal>

class CommandTable;

// The product commands: 1007 product picture, 1016 category number. Layouts are in
// docs/protocol.md.
class ProductHandlers : public AreaHandlers
{
public:
    explicit ProductHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

    // The picture request: supplier id, product id, variant byte, 3 bytes padding, size.
    static constexpr int kPictureRequestSize = 16;
    // Requested sizes are held to this range; the client asks for 300 and 1800.
    static constexpr int kMinPictureSize = 32;
    static constexpr int kMaxPictureSize = 1800;

private:
    QByteArray productPicture(const QByteArray &payload) const;
    QByteArray categoryNumber(const QByteArray &payload) const;

    ServerContext &m_context;
};
