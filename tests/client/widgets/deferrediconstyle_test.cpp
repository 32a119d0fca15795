// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/deferrediconstyle.h"

#include <QGroupBox>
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
    // Fusion lies underneath, so whatever this style hands on can be compared pixel for pixel with
    // a separately created Fusion. QProxyStyle takes ownership of the style it is given.
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    // Counts every request before passing it on, so a test can tell when an icon is really made,
    // not just that it looks right.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        ++made;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    // Mutable because standardIcon is const and still has to count.
    mutable int made = 0;
};

// Asking for the pixmap is what forces a deferred icon to be made, so a call to this can raise the
// count. The one fixed format matters because QImage's comparison also looks at the format, not
// only at the pixels.
QImage imageOf(const QIcon &icon, int size)
{
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(DeferredIconStyle, MakesEachIconWhenFirstDrawnAndDrawsTheBaseStylesPixels)
{
    // Kept as a raw pointer only to read and reset the counter; the test does not delete it.
    auto *counting = new CountingStyle;
    DeferredIconStyle style(counting);
    // A style of its own, so that making the expected icons leaves the counter alone.
    QStyle *reference = QStyleFactory::create(QStringLiteral("Fusion"));
    std::unique_ptr<QStyle> own(reference);

    for (const QStyle::StandardPixmap which :
         { QStyle::SP_ArrowForward, QStyle::SP_TitleBarCloseButton,
           QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxInformation }) {
        SCOPED_TRACE(int(which));
        // Each round counts from zero, so the 1 expected at its end stands for this icon alone.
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
        // At 16 pixels this would be an exact match. If the copy still shared its contents with
        // the button's icon, the comparison below would see red.
        QPixmap red(16, 16);
        red.fill(Qt::red);
        copy.addPixmap(red);
        EXPECT_EQ(imageOf(button.icon(), 16), imageOf(expected, 16));
        // Two sizes drawn, their actual sizes asked and a copy changed, yet the base style was
        // asked just once.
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
        // Gone before the icon is first drawn, so the drawing below can only work from what was
        // kept of it. The right-to-left direction turns the forward arrow round, so losing it
        // would show in the pixels.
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
    // Goes from 1 to 2 with no pixmap asked for: the request itself made the icon.
    EXPECT_EQ(counting->made, 2);
}

namespace {

// A group box of each kind that draws a frame, under style.
QList<QImage> groupBoxesUnder(QStyle *style)
{
    // The order is fixed, so that two calls can be compared by index: 0 plain, 1 plain with title,
    // 2 checkable, 3 checkable with title.
    QList<QImage> images;
    for (const bool checkable : { false, true }) {
        for (const QString &title : { QString(), QStringLiteral("Recent searches") }) {
            QGroupBox box(title);
            box.setCheckable(checkable);
            // The box does not take the style over, so the caller keeps ownership and the style
            // has to outlive this call.
            box.setStyle(style);
            box.resize(180, 90);
            images.append(box.grab().toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
    return images;
}

} // namespace

TEST(DeferredIconStyle, DrawsFusionsGroupBoxFramePixelForPixel)
{
    DeferredIconStyle style(QStringLiteral("Fusion"));
    std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("Fusion")));
    const QList<QImage> ours = groupBoxesUnder(&style);
    const QList<QImage> fusions = groupBoxesUnder(reference.get());
    // Stops here on a mismatch, since the loop uses one list's length to index both.
    ASSERT_EQ(ours.size(), fusions.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ours[i], fusions[i]);
    }
}

// Fusion's arrows, made from its pictures without asking every image plugin, in both
// directions and at the sizes it has and between them.
TEST(DeferredIconStyle, ArrowsAreFusionsPixelForPixel)
{
    DeferredIconStyle style(QStringLiteral("Fusion"));
    std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        QStyleOption option;
        option.direction = direction;
        // Forward and back depend on the direction, while left and right name a fixed side;
        // running all six both ways catches a mix-up of the two kinds.
        for (const QStyle::StandardPixmap which :
             { QStyle::SP_ArrowForward, QStyle::SP_ArrowBack, QStyle::SP_ArrowUp,
               QStyle::SP_ArrowDown, QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight }) {
            SCOPED_TRACE(testing::Message() << int(direction) << " " << int(which));
            const QIcon ours = style.standardIcon(which, &option);
            const QIcon fusions = reference->standardIcon(which, &option);
            for (const int size : { 16, 24, 32, 128 }) {
                EXPECT_EQ(imageOf(ours, size), imageOf(fusions, size));
                // Checked apart from the pixels because layouts ask for this size without drawing.
                EXPECT_EQ(ours.actualSize(QSize(size, size)), fusions.actualSize(QSize(size, size)));
            }
        }
    }
}
