// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/deferrediconstyle.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// An icon that is made by a function the first time anything about its pictures is needed,
// and then answers as that icon does.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    { }

    explicit DeferredIconEngine(const QIcon &made)
        : m_icon(made)
        , m_made(true)
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // size is in device pixels here.
        return icon().pixmap(size / scale, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }

    QString iconName() override { return icon().name(); }
    // Asked while laying out; a standard icon is never null in the styles we run on.
    bool isNull() override { return m_made && m_icon.isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

    QIconEngine *clone() const override
    {
        return m_made ? new DeferredIconEngine(m_icon) : new DeferredIconEngine(m_make);
    }

private:
    QIcon &icon()
    {
        if (!m_made) {
            m_icon = m_make();
            m_made = true;
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_made = false;
};

// A picture of Qt's own style resources read with its format named: asked to load a PNG by its
// file name, Qt first asks every image plugin installed whether it reads PNG, loading each.
QImage styleResource(const QString &name)
{
    QImageReader reader(u":/qt-project.org/styles/commonstyle/images/"_s + name, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Fusion's arrows as its base style makes them (the theme's icon where the desktop's theme has
// one, else Qt's own pictures at three sizes), the pictures read by the PNG decoder alone. Empty
// for other icons, and where a picture is missing.
QIcon fusionArrowIcon(QStyle::StandardPixmap which, const QStyleOption *option)
{
    const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    if (which == QStyle::SP_ArrowBack)
        which = rtl ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft;
    else if (which == QStyle::SP_ArrowForward)
        which = rtl ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight;
    static const struct
    {
        QStyle::StandardPixmap which;
        QLatin1StringView file;
        QLatin1StringView themeName;
    } arrows[] = {
        { QStyle::SP_ArrowUp, "up"_L1, "go-up"_L1 },
        { QStyle::SP_ArrowDown, "down"_L1, "go-down"_L1 },
        { QStyle::SP_ArrowLeft, "left"_L1, "go-previous"_L1 },
        { QStyle::SP_ArrowRight, "right"_L1, "go-next"_L1 },
    };
    const auto arrow = std::find_if(std::begin(arrows), std::end(arrows),
                                    [which](const auto &a) { return a.which == which; });
    if (arrow == std::end(arrows))
        return {};
    if (QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty()
        && QIcon::hasThemeIcon(arrow->themeName)) {
        return {};
    }
    QIcon icon;
    for (const int size : { 16, 32, 128 }) {
        const QImage picture = styleResource(u"%1-%2.png"_s.arg(arrow->file).arg(size));
        if (picture.isNull())
            return {};
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

// Fusion's group box frame, as QPixmap would load it.
const QPixmap &fusionGroupBoxPixmap()
{
    static const QPixmap pixmap = [] {
        return QPixmap::fromImage(styleResource(u"fusion_groupbox.png"_s));
    }();
    return pixmap;
}

// Fusion's frame of a group box, drawn as it does.
void drawFusionGroupBoxFrame(const QStyle &fusion, const QStyleOption &option, QPainter *painter,
                             const QWidget *widget)
{
    constexpr int kTopMargin = 3;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const int top = box && !box->isCheckable() && box->title().isEmpty()
        ? kTopMargin
        : qMax(fusion.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
               option.fontMetrics.height())
            + kTopMargin;
    qDrawBorderPixmap(painter, option.rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      fusionGroupBoxPixmap());
}

bool isFusion(const QStyle &style)
{
    return style.name().compare("fusion"_L1, Qt::CaseInsensitive) == 0;
}

} // namespace

DeferredIconStyle::DeferredIconStyle(const QString &key)
    : QProxyStyle(key)
{ }

DeferredIconStyle::DeferredIconStyle(QStyle *base)
    : QProxyStyle(base)
{ }

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    // A plain option is kept as a copy (the toolbar's overflow button passes one); a kind with
    // more to it is used at once, as it lives only for the call.
    if (option && option->type != QStyleOption::SO_Default)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    std::optional<QStyleOption> optionCopy;
    if (option)
        optionCopy = *option;
    QPointer<QStyle> base = baseStyle();
    QPointer<const QWidget> forWidget = widget;
    return QIcon(new DeferredIconEngine(
        [base, standardIcon, optionCopy, forWidget, hadWidget = widget != nullptr] {
            // A style or widget gone by then leaves an empty icon, not a dangling call.
            if (!base || (hadWidget && !forWidget))
                return QIcon();
            if (isFusion(*base)) {
                const QIcon arrow = fusionArrowIcon(standardIcon, optionCopy ? &*optionCopy : nullptr);
                if (!arrow.isNull())
                    return arrow;
            }
            return base->standardIcon(standardIcon, optionCopy ? &*optionCopy : nullptr,
                                      forWidget.data());
        }));
}

void DeferredIconStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                      QPainter *painter, const QWidget *widget) const
{
    if (element == PE_FrameGroupBox && option
        && isFusion(*baseStyle())) {
        drawFusionGroupBoxFrame(*baseStyle(), *option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
