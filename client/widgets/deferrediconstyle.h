// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QProxyStyle>

// The application's style with its standard icons made when first drawn or measured, not when
// asked for. Making the first standard icon looks up the icon theme and loads every image
// format plugin; the menu bar's and the toolbar's overflow buttons, and the home page's Go
// buttons, ask for theirs while the main window is built, so that cost would otherwise come
// before the window shows (and for the overflow buttons, usually for nothing). The icons are
// the base style's own, pixel for pixel. Fusion's arrows and group box frame, which Qt reads
// from PNG pictures in its resources after asking every image plugin installed (loading each),
// are made from the same pictures read by the PNG decoder alone: the home page's Go buttons and
// group boxes would otherwise load them all.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The style named key (QStyleFactory), or the default style for an empty key.
    explicit DeferredIconStyle(const QString &key = QString());
    // Takes ownership of base.
    explicit DeferredIconStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
