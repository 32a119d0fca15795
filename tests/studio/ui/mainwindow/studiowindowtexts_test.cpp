// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiowindowtexts.h"

#include <QSet>

#include <gtest/gtest.h>

namespace studio {
namespace {

// Compares the window's position line and help texts with exact strings, and checks that the Help
// Center's version of a text has plain line ends.
TEST(RulerPositionText, FormatsByUnit)
{
    // Centimetres get two decimals, millimetres one, inches three and pixels none, so 12.6 shows
    // as 13. Millimetres and pixels are padded to four characters, the zoom factor 0.333 becomes
    // 33%, and the trailing spaces belong to the text.
    const struct
    {
        TRulerUnit units;
        double x, y, zoom;
        const char *text;
    } cases[] = {
        { ruCenti, 1.234, 20, 1.0, "X=1.23cm | Y=20.00cm | Zoom=100%      " },
        { ruMilli, 3.26, 0, 0.5, "X= 3.3mm | Y= 0.0mm | Zoom=50%      " },
        { ruInch, 0.5, 1, 2.0, "X=0.500in | Y=1.000in | Zoom=200%      " },
        { ruPixel, 12.6, -3.2, 0.333, "X=  13px | Y=  -3px | Zoom=33%      " },
    };
    for (const auto &c : cases)
        EXPECT_EQ(RulerPositionText(c.units, c.x, c.y, c.zoom), QString::fromLatin1(c.text));
}

TEST(StudioHelpText, EveryTopicHasATextOfItsOwn)
{
    QSet<QString> seen;
    // Walking the numeric values relies on the topics being contiguous; one placed after
    // PencilStopped would not be covered.
    for (int topic = int(StudioHelp::Welcome); topic <= int(StudioHelp::PencilStopped); ++topic) {
        const QString text = StudioHelpText(StudioHelp(topic));
        EXPECT_FALSE(text.isEmpty()) << topic;
        EXPECT_FALSE(seen.contains(text)) << topic;
        seen.insert(text);
    }
    EXPECT_TRUE(StudioHelpText(StudioHelp::Welcome).startsWith(u"Welcome to the TAVO Mocklane."));
}

// The texts keep the line ends they were written with; the Help Center shows plain '\n'.
TEST(StudioHelpText, HelpCenterShowsPlainLineEnds)
{
    const struct
    {
        const char *text;
        const char *shown;
    } cases[] = {
        { "", "" },
        { "one\r\n\r\ntwo", "one\n\ntwo" },
        { "a\nb", "a\nb" },
        { "a\rb\r\n", "a\rb\n" }, // only the pair is a line end
    };
    for (const auto &c : cases)
        EXPECT_EQ(HelpCenterText(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown))
            << c.text;
    // Only pairs are converted, so this also shows that the topic has no lone carriage return.
    EXPECT_FALSE(HelpCenterText(StudioHelpText(StudioHelp::Lasso)).contains(u'\r'));
}

} // namespace
} // namespace studio
