// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/view/viewer/tpgcontentprovider.h"

#include <QRect>
#include <QSize>

#include <vector>

namespace studio::test {

// Stands in for the scroll view: a client area of a given size, and a record of what the
// provider asked of it.
//
//   FakeView view(QSize(402, 302));
//   viewer.SetView(view.Link());
//   ... view.invalidated, view.cursors, view.fits ...
struct FakeView
{
    explicit FakeView(QSize size = QSize(400, 300))
        : client(size)
    { }

    TpgViewLink Link()
    {
        TpgViewLink link;
        link.OnScrollBy = [this](int dx, int dy) { scrolls.push_back(QPoint(dx, dy)); };
        link.OnContentArea = [this](const QRect &area) { contentArea = area; };
        link.OnFit = [this](int kind) {
            fits.push_back(kind);
            if (onFit)
                onFit(kind);
        };
        link.OnInvalidateRect = [this](const QRect &rect) { invalidated.push_back(rect); };
        link.OnClientSize = [this] { return client; };
        link.OnSetCursor = [this](int cursor) { cursors.push_back(cursor); };
        return link;
    }

    int LastCursor() const { return cursors.empty() ? 0 : cursors.back(); }

    QSize client;
    QRect contentArea;
    std::vector<QPoint> scrolls;
    std::vector<int> fits;
    std::vector<QRect> invalidated;
    std::vector<int> cursors;
    std::function<void(int)> onFit;
};

inline TpgRawMouse Raw(Qt::MouseButtons buttons, int x, int y,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return TpgRawMouse { buttons, modifiers, QPoint(x, y) };
}

} // namespace studio::test
