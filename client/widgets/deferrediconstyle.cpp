// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/deferrediconstyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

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
            return base->standardIcon(standardIcon, optionCopy ? &*optionCopy : nullptr,
                                      forWidget.data());
        }));
}
