// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgcolorformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;

namespace {

using Bytes = std::vector<uint8_t>;

// Checks the conversion of pixels between colour formats: channel layout, inverted colours,
// premultiplied alpha, the refusals, and the packing of single values. Convert runs whole arrays
// and ErrorOf runs one pixel and returns the error text; both work on destinations filled with
// 0xEE, so bytes that were not written stand out. In the formats built here, the first number
// selects the layout (grey, alpha and grey, RGB, RGBA), the second is 1 for two-byte channels, and
// the fourth is 1 for inverted colours.
constexpr TpgColorFormat Grey { 0, 0, 0, 0, 0 };
constexpr TpgColorFormat AlphaGrey { 1, 0, 0, 0, 0 };
constexpr TpgColorFormat InvertedRGBA { 3, 0, 0, 1, 0 };
constexpr TpgColorFormat InvertedRGB { 2, 0, 0, 1, 0 };

Bytes Convert(const TpgColorFormat &from, const TpgColorFormat &to, const Bytes &source)
{
    // The source must hold whole pixels; the division would drop a remainder.
    const int count = static_cast<int>(source.size()) / BytesPerPixel(from);
    Bytes destination(static_cast<size_t>(count * BytesPerPixel(to)), 0xEE);
    ConvertPixels(from, to, source.data(), count, destination.data());
    return destination;
}

// The destination belongs to the caller, so it can still be inspected after an error.
std::string ErrorOf(const TpgColorFormat &from, const TpgColorFormat &to, Bytes &destination)
{
    // Eight bytes are enough for one pixel of the widest source, four channels of two bytes.
    const Bytes source(8, 0x40);
    try {
        ConvertPixels(from, to, source.data(), 1, destination.data());
    } catch (const TpgError &e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// Premultiplying divides by 255 and rounds: 200 * 128 / 255 = 100.4 gives 100, and 128 * 1 / 255 =
// 0.502 gives 1. The way back truncates, so 50 * 255 / 128 = 99.6 gives 99, and it keeps only the
// low byte: 2 * 255 / 1 = 510 becomes 254.
TEST(TpgColorFormat, ConvertsPixels)
{
    struct Case
    {
        const char *name;
        // Inversion is undone before alpha is applied: 55 becomes 200, which premultiplied by 128
        // is 100. Alpha itself is not inverted.
        TpgColorFormat from, to;
        // An RGB destination simply loses alpha, so premultiplied colours arrive as they are. A
        // source without alpha gets 0xFF in an RGBA destination.
        Bytes source, expected;
    };
    // clang-format off
    const Case cases[] = {
        {"grey", Grey, cfRGBA8, {0x80}, {0x80, 0x80, 0x80, 0xFF}},
        {"alpha and grey", AlphaGrey, cfRGBA8, {0x40, 0x90}, {0x90, 0x90, 0x90, 0x40}},
        {"three channels", cfRGB8, cfRGBA8, {1, 2, 3}, {1, 2, 3, 0xFF}},
        {"four channels copied", cfRGBA8, cfRGBA8, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"premultiply", cfRGBA8, cfRGBA8Premultiplied, {200, 100, 50, 128}, {100, 50, 25, 128}},
        {"premultiply opaque", cfRGBA8, cfRGBA8Premultiplied, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {"premultiply transparent", cfRGBA8, cfRGBA8Premultiplied, {200, 100, 50, 0}, {0, 0, 0, 0}},
        {"premultiply rounds", cfRGBA8, cfRGBA8Premultiplied, {255, 1, 128, 1}, {1, 0, 1, 1}},
        {"premultiply divides by 255", cfRGBA8, cfRGBA8Premultiplied, {255, 255, 128, 254}, {254, 254, 127, 254}},
        {"unpremultiply", cfRGBA8Premultiplied, cfRGBA8, {100, 50, 25, 128}, {199, 99, 49, 128}},
        {"unpremultiply keeps transparent", cfRGBA8Premultiplied, cfRGBA8, {10, 20, 30, 0}, {10, 20, 30, 0}},
        {"unpremultiply keeps the low byte", cfRGBA8Premultiplied, cfRGBA8, {255, 2, 0, 1}, {1, 254, 0, 1}},
        {"no alpha, nothing to premultiply", cfRGB8, cfRGBA8Premultiplied, {200, 100, 50}, {200, 100, 50, 0xFF}},
        {"inverted colours keep alpha", InvertedRGBA, cfRGBA8, {0, 255, 10, 77}, {255, 0, 245, 77}},
        {"inverted then premultiplied", InvertedRGBA, cfRGBA8Premultiplied, {55, 155, 205, 128}, {100, 50, 25, 128}},
        {"two pixels", AlphaGrey, cfRGBA8, {1, 2, 3, 4}, {2, 2, 2, 1, 4, 4, 4, 3}},
        {"to RGB: grey", Grey, cfRGB8, {7}, {7, 7, 7}},
        {"to RGB: alpha and grey", AlphaGrey, cfRGB8, {9, 7}, {7, 7, 7}},
        {"to RGB: drops alpha without unpremultiplying", cfRGBA8Premultiplied, cfRGB8,
         {100, 50, 25, 128, 1, 2, 3, 4}, {100, 50, 25, 1, 2, 3}},
        {"to RGB: inverted", InvertedRGB, cfRGB8, {0, 100, 255}, {255, 155, 0}},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(Convert(c.from, c.to, c.source), c.expected) << c.name;
}

// Destinations other than one-byte RGB or RGBA, two-byte sources and unknown layouts are refused,
// and so is an alpha mode the conversion does not know.
TEST(TpgColorFormat, RefusesWhatItCannotConvert)
{
    struct Case
    {
        const char *name;
        TpgColorFormat from, to;
        const char *message;
    };
    const Case cases[] = {
        { "two-byte destination", cfRGBA8, { 3, 1, 0, 0, 0 }, "Unsupported color conversion" },
        { "grey destination", cfRGBA8, Grey, "Unsupported color conversion" },
        { "two-channel destination", cfRGBA8, AlphaGrey, "Unsupported color conversion" },
        { "two-byte source", { 3, 1, 0, 0, 0 }, cfRGBA8, "Unsupported bits per channel" },
        { "two-byte source to RGB", { 0, 1, 0, 0, 0 }, cfRGB8, "Unsupported bits per channel" },
        { "unknown source layout", { 4, 0, 0, 0, 0 }, cfRGBA8, "Unsupported color conversion" },
        { "unknown alpha mode", { 3, 0, 1, 0, 0 }, cfRGBA8, "Unsuppored alpha mode" },
    };
    for (const Case &c : cases) {
        // Made anew for each case, so that bytes written before one error cannot reach the next
        // case.
        Bytes destination(8, 0xEE);
        EXPECT_EQ(ErrorOf(c.from, c.to, destination), c.message) << c.name;
    }

    // The pixels are written before the alpha mode is looked at, and stay written.
    Bytes destination(8, 0xEE);
    ErrorOf({ 3, 0, 1, 0, 0 }, cfRGBA8, destination);
    // One pixel is four bytes here; the rest keeps its fill.
    EXPECT_EQ(destination, (Bytes { 0x40, 0x40, 0x40, 0x40, 0xEE, 0xEE, 0xEE, 0xEE }));
}

TEST(TpgColorFormat, SizesAndEquality)
{
    // A value-initialised format is one-byte grey.
    EXPECT_EQ(BytesPerPixel(TpgColorFormat {}), 1);
    EXPECT_EQ(BytesPerPixel(cfRGBA8), 4);
    EXPECT_EQ(BytesPerPixel(cfRGB8), 3);
    EXPECT_EQ(BytesPerPixel(TpgColorFormat { 1, 1, 0, 0, 0 }), 4);
    // Four channels of two bytes each.
    EXPECT_EQ(BytesPerPixel(TpgColorFormat { 3, 1, 0, 0, 0 }), 8);

    EXPECT_TRUE(SameColorFormat(cfRGBA8, TpgColorFormat { 3, 0, 0, 0, 0 }));
    // Each entry differs from cfRGBA8 in a single field, so a comparison that forgot one would be
    // caught. The last value, 0x100, also has a zero low byte, which a comparison of bytes would
    // miss.
    const TpgColorFormat differing[] = { { 2, 0, 0, 0, 0 },
                                         { 3, 1, 0, 0, 0 },
                                         { 3, 0, 2, 0, 0 },
                                         { 3, 0, 0, 1, 0 },
                                         { 3, 0, 0, 0, 0x100 } };
    for (const TpgColorFormat &other : differing)
        EXPECT_FALSE(SameColorFormat(cfRGBA8, other));
}

TEST(TpgColorFormat, SingleValues)
{
    TpgColorValue grey {};
    grey[0] = 0x80;
    // The first channel lands in the lowest byte and alpha in the highest. Grey fills all three
    // colours, and the missing alpha becomes 0xFF.
    EXPECT_EQ(ColorToRGBA(Grey, cfRGBA8, grey), 0xFF808080u);
    const TpgColorValue rgba { 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0 };
    EXPECT_EQ(ColorToRGBA(cfRGBA8, cfRGBA8, rgba), 0x44332211u);

    TpgColorValue out;
    // The fill shows that the conversion also clears the five bytes behind the three RGB channels.
    out.fill(0xEE);
    ConvertColorValue(cfRGBA8, cfRGB8, rgba, out);
    EXPECT_EQ(out, (TpgColorValue { 0x11, 0x22, 0x33, 0, 0, 0, 0, 0 }));
}
