// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/deferrediconstyle.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The base style, counting the standard icons it is asked to make.
class CountingStyle : public QProxyStyle
{
public:
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        ++made;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    mutable int made = 0;
};

QImage imageOf(const QIcon &icon, int size)
{
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(DeferredIconStyle, MakesEachIconWhenFirstDrawnAndDrawsTheBaseStylesPixels)
{
    auto *counting = new CountingStyle;
    DeferredIconStyle style(counting);
    QStyle *reference = QStyleFactory::create(QStringLiteral("Fusion"));
    std::unique_ptr<QStyle> own(reference);

    for (const QStyle::StandardPixmap which :
         { QStyle::SP_ArrowForward, QStyle::SP_TitleBarCloseButton,
           QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxInformation }) {
        SCOPED_TRACE(int(which));
        counting->made = 0;
        QToolButton button;
        button.setIcon(style.standardIcon(which, nullptr, &button));
        // Set and laid out, not yet made.
        button.adjustSize();
        EXPECT_FALSE(button.icon().isNull());
        EXPECT_EQ(counting->made, 0);

        const QIcon expected = reference->standardIcon(which, nullptr, &button);
        for (const int size : { 16, 32 }) {
            EXPECT_EQ(imageOf(button.icon(), size), imageOf(expected, size));
            EXPECT_EQ(button.icon().actualSize(QSize(size, size)),
                      expected.actualSize(QSize(size, size)));
        }
        // A copy changed on its own keeps the original as it was.
        QIcon copy = button.icon();
        QPixmap red(16, 16);
        red.fill(Qt::red);
        copy.addPixmap(red);
        EXPECT_EQ(imageOf(button.icon(), 16), imageOf(expected, 16));
        EXPECT_EQ(counting->made, 1);
    }
}

// A plain option (the toolbar's overflow button) is kept for later; a richer kind lives only
// for the call, so its icon is made at once.
TEST(DeferredIconStyle, PlainOptionIsKeptAndARicherOneUsedAtOnce)
{
    auto *counting = new CountingStyle;
    DeferredIconStyle style(counting);
    QIcon icon;
    {
        QStyleOption plain;
        plain.direction = Qt::RightToLeft;
        icon = style.standardIcon(QStyle::SP_ArrowForward, &plain, nullptr);
    }
    EXPECT_EQ(counting->made, 0);
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(imageOf(icon, 16),
              imageOf(reference->standardIcon(QStyle::SP_ArrowForward, &rightToLeft), 16));
    EXPECT_EQ(counting->made, 1);

    QStyleOptionButton button;
    EXPECT_FALSE(style.standardIcon(QStyle::SP_ArrowForward, &button, nullptr).isNull());
    EXPECT_EQ(counting->made, 2);
}
