// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

#include "client/print/dmprint.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

// The item layouts and price blocks drawn on a recording canvas. Texts go through the flow's
// primitives, so these check what the blocks draw themselves: pictures, frames, banners and
// the price grid's cells.

namespace {

using report::ItemKind;
using report::ReportItem;

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A letter page with 1-inch margins at its top, a renderer over it, and what was drawn.
struct Scene
{
    explicit Scene(const PresentationDocument &document, const PresRenderOptions &options = {},
                   double pageWidth = 8.5, double pageHeight = 11)
    {
        input.document = document;
        input.options = options;
        input.questions.columnsDropped = [this] { ++notices; };
        canvas.BeginDoc(pageWidth, pageHeight);
        canvas.SetLeftMargin(1);
        canvas.SetRightMargin(1);
        canvas.SetTopMargin(1);
        canvas.SetBottomMargin(1);
        canvas.GotoXY(1, 1.5);
        renderer = std::make_unique<PresRenderer>(canvas, print, input);
    }
    std::vector<ReportItem> items(ItemKind kind) const
    {
        std::vector<ReportItem> found;
        for (const report::ReportPage &page : device.document().pages)
            std::copy_if(page.items.begin(), page.items.end(), std::back_inserter(found),
                         [kind](const ReportItem &item) { return item.kind == kind; });
        return found;
    }
    QStringList texts() const
    {
        QStringList found;
        for (const ReportItem &item : items(ItemKind::Text))
            found << item.text;
        return found;
    }

    report::RecordingDevice device;
    report::ReportCanvas canvas { device };
    TdmPrint print;
    PresRenderInput input;
    std::unique_ptr<PresRenderer> renderer;
    int notices = 0;
};

PresentationItem gridItem(int columns)
{
    PresentationItem item;
    item.PrintCol.fill(true);
    for (int c = 0; c < columns; ++c) {
        item.Qty[size_t(c)] = QByteArray::number((c + 1) * 100);
        item.Prc[size_t(c)] = QByteArray::number(9.5 - c, 'f', 2);
    }
    return item;
}

} // namespace

TEST(PresRenderItems, TileGeometryFollowsTheColumn)
{
    PresentationDocument document;
    document.TileProdsPerRow = 4;
    Scene scene(document);
    scene.renderer->TileColumn = 1;
    const PresRenderer::TileGeometry tile = scene.renderer->tileGeometry();
    EXPECT_DOUBLE_EQ(tile.W, 1.25);
    EXPECT_DOUBLE_EQ(tile.X, 1.75);
    EXPECT_DOUBLE_EQ(tile.R, 3.5);
}

TEST(PresRenderItems, TilePictureCentredInItsSpaceAndFramed)
{
    PresentationDocument document;
    document.TileProdsPerRow = 4;
    document.Options.ItemPicBorder = true;
    document.Options.PrintPricingInfo = false;
    Scene scene(document);
    scene.renderer->TileColumn = 1;
    PresentationItem item;
    item.ItemPicData = pngBytes(60, 30); // 0.8 by 0.4 inches
    scene.renderer->PrintItemTile(item);

    const auto images = scene.items(ItemKind::Image);
    ASSERT_EQ(images.size(), 1u);
    const double left = 1 + 1.75;
    EXPECT_NEAR(images[0].x, left + (1.25 - 0.8) / 2, 1e-9);
    EXPECT_NEAR(images[0].x2, left + (1.25 + 0.8) / 2, 1e-9);
    EXPECT_NEAR(images[0].y, 1.5 + (1.5 - 0.4) / 2, 1e-9);
    EXPECT_NEAR(images[0].y2, 1.5 + (1.5 + 0.4) / 2, 1e-9);
    // The frame is the whole picture space, not the picture.
    const auto frames = scene.items(ItemKind::Rect);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(frames[0].x, left, 1e-9);
    EXPECT_NEAR(frames[0].x2, left + 1.25, 1e-9);
    EXPECT_NEAR(frames[0].y2 - frames[0].y, 1.5, 1e-9);
    // The text starts below the picture space.
    EXPECT_GE(scene.canvas.YPos(), 1.5 + 1.65);

    // Without a picture the space stays, framed and empty.
    Scene empty(document);
    empty.renderer->PrintItemTile(PresentationItem());
    EXPECT_TRUE(empty.items(ItemKind::Image).empty());
    ASSERT_EQ(empty.items(ItemKind::Rect).size(), 1u);
    EXPECT_GE(empty.canvas.YPos(), 1.5 + 1.65);
}

TEST(PresRenderItems, StandardPictureInTheRightHandBox)
{
    PresentationDocument document;
    document.Options.ItemPicBorder = true;
    document.Options.PrintPricingInfo = false;
    Scene scene(document);
    PresentationItem item;
    item.ItemPicData = pngBytes(600, 300); // 8 by 4 inches, shrunk to 2.5 by 1.25
    scene.renderer->PrintItemStandard(item, false);

    const auto images = scene.items(ItemKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NEAR(images[0].x, 8.5 - 1 - 2.5, 1e-9);
    EXPECT_NEAR(images[0].x2, 8.5 - 1, 1e-9);
    EXPECT_NEAR(images[0].y, 1.5, 1e-9); // top aligned with the text, no banner
    EXPECT_NEAR(images[0].y2, 1.5 + 1.25, 1e-9);
    // Framed around the picture itself.
    const auto frames = scene.items(ItemKind::Rect);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(frames[0].x, images[0].x, 1e-9);
    EXPECT_NEAR(frames[0].y2, images[0].y2, 1e-9);
    // What follows starts below the picture.
    EXPECT_GE(scene.canvas.YPos(), 1.5 + 1.25);
}

TEST(PresRenderItems, EachItemShowsItsOwnPicture)
{
    // Measured and drawn items follow each other: the next item's picture, or its lack of
    // one, is never the previous item's.
    PresentationDocument document;
    document.Options.PrintPricingInfo = false;
    Scene scene(document);
    PresentationItem first;
    first.ItemPicData = pngBytes(600, 300);
    PresentationItem second;
    second.ItemPicData = pngBytes(75, 150);
    for (const PresentationItem &item : { first, first, second, PresentationItem(), first })
        scene.renderer->PrintItemStandard(item, false);
    const auto images = scene.items(ItemKind::Image);
    ASSERT_EQ(images.size(), 4u);
    const double heights[] = { 1.25, 1.25, 2, 1.25 };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(images[i].y2 - images[i].y, heights[i], 1e-9) << i;
    EXPECT_NEAR(images[2].x2 - images[2].x, 1, 1e-9);
}

TEST(PresRenderItems, LargePictureCentredOnThePaperNotTheMargins)
{
    PresentationDocument document;
    document.Options.PrintPricingInfo = false;
    Scene scene(document);
    scene.canvas.SetLeftMargin(2);
    PresentationItem item;
    item.ItemPicData = pngBytes(750, 300); // 10 by 4 inches, fitted to 5 by 2
    scene.renderer->PrintItemLargePicture(item, false);
    const auto images = scene.items(ItemKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NEAR(images[0].x, (8.5 - 5) / 2, 1e-9);
    EXPECT_NEAR(images[0].x2, (8.5 + 5) / 2, 1e-9);
    EXPECT_NEAR(images[0].y2 - images[0].y, 2, 1e-9);
}

TEST(PresRenderItems, SummaryPictureBesideTheTextAndTheGridAtTheMargin)
{
    PresentationDocument document;
    Scene scene(document);
    PresentationItem item = gridItem(2);
    item.ItemPicData = pngBytes(300, 300); // 4 inches, fitted to 1.5
    scene.renderer->PrintItemSummary(item, false);
    const auto images = scene.items(ItemKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NEAR(images[0].x, 8.5 - 1 - 1.5, 1e-9);
    EXPECT_NEAR(images[0].y, 1.5, 1e-9);
    // The grid's first cell starts at the left margin ('L').
    const auto cells = scene.items(ItemKind::Rect);
    ASSERT_FALSE(cells.empty());
    EXPECT_NEAR(cells.front().x, 1, 1e-9);
    EXPECT_GE(scene.canvas.YPos(), 1.5 + 1.5);
}

TEST(PresRenderItems, BannerCellFollowsBorderAndBackground)
{
    PresentationItem item;
    item.ItemNameFld = "Travel Mug";
    {
        // White without border: no lines and no inner margin.
        PresentationDocument document;
        document.BanBackClr = 0xFFFFFF;
        document.Options.ItemBannerBorder = false;
        document.Options.PrintPricingInfo = false;
        Scene scene(document);
        scene.renderer->PrintItemStandard(item, false);
        EXPECT_TRUE(scene.items(ItemKind::Line).empty());
        const auto texts = scene.items(ItemKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Travel Mug");
        EXPECT_NEAR(texts[0].x, 1, 1e-9);
    }
    {
        // Coloured without border: a filled band across the page, text inside its margin.
        PresentationDocument document;
        document.BanBackClr = 0x800000; // navy
        document.Options.ItemBannerBorder = false;
        document.Options.PrintPricingInfo = false;
        Scene scene(document);
        scene.renderer->PrintItemStandard(item, false);
        EXPECT_TRUE(scene.items(ItemKind::Line).empty());
        const auto bands = scene.items(ItemKind::Rect);
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_NEAR(bands[0].x, 1, 1e-9);
        EXPECT_NEAR(bands[0].x2, 7.5, 1e-9);
        EXPECT_EQ(bands[0].fill, QColor(0, 0, 0x80));
        EXPECT_GT(scene.items(ItemKind::Text).at(0).x, 1.05);
    }
    {
        // Bordered: four lines around the band.
        PresentationDocument document;
        document.Options.ItemBannerBorder = true;
        document.Options.PrintPricingInfo = false;
        Scene scene(document);
        scene.renderer->PrintItemSummary(item, false);
        EXPECT_EQ(scene.items(ItemKind::Line).size(), 4u);
    }
}

TEST(PresRenderItems, PriceGridCellsCentredInTheArea)
{
    PresentationDocument document;
    document.PrcGridBackClr = 0xFFFFFF;
    Scene scene(document);
    const PresentationItem item = gridItem(3);
    scene.renderer->PrintPriceGrid(item, 'C', 1, 1);

    EXPECT_EQ(scene.texts(),
              (QStringList { "Qty", "100", "200", "300", "Price", "$9.50", "$8.50", "$7.50" }));
    const auto cells = scene.items(ItemKind::Rect);
    ASSERT_EQ(cells.size(), 8u); // two rows of a label and three columns
    const double left = cells.front().x;
    const double right = cells[3].x2;
    EXPECT_NEAR(left - 1, 7.5 - right, 1e-9);
    // At least a thirteenth of the area per column.
    EXPECT_GE(cells[1].x2 - cells[1].x, 6.5 / 13 - 1e-9);
    // The block is closed: a line under the last row.
    const double bottom = cells.back().y2;
    const auto lines = scene.items(ItemKind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const ReportItem &line) {
        return std::abs(line.y - bottom) < 1e-9 && std::abs(line.y2 - bottom) < 1e-9;
    }));
    EXPECT_EQ(scene.notices, 0);

    // 'L' starts at the area's left edge.
    Scene leftAligned(document);
    leftAligned.renderer->PrintPriceGrid(item, 'L', 1.5, 1);
    EXPECT_NEAR(leftAligned.items(ItemKind::Rect).front().x, 1.5, 1e-9);
}

TEST(PresRenderItems, PriceGridWithoutColumnsDrawsNothing)
{
    PresentationDocument document;
    Scene scene(document);
    PresentationItem item = gridItem(3);
    item.PrintCol.fill(false);
    const double y = scene.canvas.YPos();
    scene.renderer->PrintPriceGrid(item, 'C', 1, 1);
    EXPECT_TRUE(scene.texts().isEmpty());
    EXPECT_DOUBLE_EQ(scene.canvas.YPos(), y); // not even the blank line

    document.Options.PrintPricingInfo = false;
    Scene off(document);
    off.renderer->PrintPriceGrid(gridItem(3), 'C', 1, 1);
    EXPECT_TRUE(off.texts().isEmpty());
}

TEST(PresRenderItems, NarrowTileDropsColumnsFromTheRightWithOneNotice)
{
    PresentationDocument document;
    document.TileProdsPerRow = 4;
    document.PriceFont.size = 8;
    Scene scene(document);
    const PresentationItem item = gridItem(6);
    const PresRenderer::TileGeometry tile = scene.renderer->tileGeometry();
    for (int i = 0; i < 2; ++i)
        scene.renderer->PrintPriceGrid(item, 'C', 1 + tile.X, 1 + tile.R);

    const QStringList texts = scene.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_FALSE(texts.contains("600"));
    EXPECT_TRUE(texts.contains("100"));
    // Columns go from the right: the printed ones are 1..n.
    const qsizetype printed = texts.indexOf("Price") - 1;
    ASSERT_GT(printed, 0);
    ASSERT_LT(printed, 6);
    for (qsizetype c = 0; c < printed; ++c)
        EXPECT_EQ(texts[1 + c], QString::number((c + 1) * 100));
    EXPECT_EQ(scene.notices, 1);
    EXPECT_TRUE(scene.renderer->ColumnsWarned);
}

TEST(PresRenderItems, GridThatCannotFitIsLeftOutAndEnds)
{
    // Not even the label fits the area: the grid is left out with the notice once.
    PresentationDocument document;
    Scene scene(document);
    scene.renderer->PrintPriceGrid(gridItem(6), 'C', 4.2, 4.2);
    scene.renderer->PrintPriceGrid(gridItem(6), 'C', 4.2, 4.2);
    EXPECT_TRUE(scene.texts().isEmpty());
    EXPECT_EQ(scene.notices, 1);
}

TEST(PresRenderItems, GridTallerThanAPagePrintsCutAtItsFoot)
{
    // A 14-point grid of nine rows on a page that holds a few lines, even fresh.
    PresentationDocument document;
    document.PriceFont.size = 14;
    document.Options.PrintTaxRow = true;
    document.Options.PrintTotalRow = true;
    PresRenderOptions options;
    options.IncludeCosts = true;
    options.IncludeProfit = true;
    Scene scene(document, options, 8.5, 3.0);
    scene.renderer->PrintPriceGrid(gridItem(2), 'C', 1, 1);

    const QStringList texts = scene.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), "Qty");
    EXPECT_FALSE(texts.contains("GPM"));
    EXPECT_LE(scene.canvas.PageCount(), 2);
    for (const ReportItem &text : scene.items(ItemKind::Text))
        EXPECT_LE(text.y + text.descent, 3.0 - 1 + 1e-9) << text.text.toStdString();
}

TEST(PresRenderItems, CostRowsStartABoxOfTheirOwn)
{
    PresentationDocument document;
    PresRenderOptions options;
    options.IncludeCosts = true;
    Scene scene(document, options);
    PresentationItem item = gridItem(1);
    item.Cost[0] = "4.00";
    scene.renderer->PrintPriceGrid(item, 'C', 1, 1);
    EXPECT_EQ(scene.texts(), (QStringList { "Qty", "100", "Price", "$9.50", "Cost", "$4.00" }));
    // An empty line between the price row and the cost row.
    const auto cells = scene.items(ItemKind::Rect);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_GT(cells[4].y - cells[3].y2, 0.05);
}
