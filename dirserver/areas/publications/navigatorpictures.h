// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

#include <optional>

// The page navigator's pictures that the client's HTML pages link at the site's root:
// "/mgs/first.png", "/mgs/next.png", "/mgs/prev.png" and "/mgs/last.png". Arrows drawn once
// (PNG, 20 x 20 pixels, transparent around a dark arrow), so every published HTML presentation
// shows its navigator on the stand-in's page server.
class NavigatorPictures
{
public:
    static constexpr int kSize = 20;

    // The PNG at path, or nothing for every other path.
    static std::optional<QByteArray> png(const QByteArray &path);
};
