// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Tile rows over pages: a row of tiles is printed whole on one page, and a row that does not
// fit moves to the next page whole, whatever the header, footer and introduction take.
#include "tests/client/presentations/render/presrendertestfixture.h"

#include <QBuffer>
#include <QImage>

#include <string>
#include <map>
#include <set>

namespace {

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A catalog product as the publisher imports it: picture, number, name, description, colours,
// imprint, four price columns, charges, packaging, and a last paragraph naming the tile.
PresentationItem product(const QString &name)
{
    PresentationItem item;
    item.IncludeInPres = true;
    item.ItemPicData = png(300, 300);
    item.ItemNum = "MUG-" + name.left(1).toLatin1();
    item.ItemNameFld = name.toLatin1() + " Ceramic Mug";
    item.Desc = "Classic 11 oz. ceramic mug with a C-handle, dishwasher and microwave safe, glossy finish inside and out, a favourite for offices and trade shows. Classic 11 oz. ceramic mug with a C-handle, dishwasher and microwave safe, "
                "glossy finish inside and out, a favourite for offices and trade shows.";
    item.ColorInfo = "White, Black, Red, Royal Blue, Forest Green";
    item.ImprintInfo = "Screen print, one side, 3 x 2 inches";
    item.PrintCol.fill(true);
    item.Qty = { "72", "144", "288", "576" };
    item.Prc = { "4.99", "4.59", "4.29", "3.99" };
    item.SetupChg = "55.00";
    item.AddClrChg = "55.00";
    item.Packaging = "Bulk, 36 per carton, 22 lbs.";
    item.Additional = "End of " + name.toLatin1();
    return item;
}

class PresRenderTilePages : public PresRenderTest
{
protected:
    void SetUp() override
    {
        PresentationDocument &doc = document();
        doc.Layout = PresLayout::Tile;
        doc.TileProdsPerRow = 3;
        doc.DateText = "May 4, 2026";
        doc.ToName = "Lena Fischer";
        doc.ToCo = "Northside Realty";
        doc.ToAddr1 = "77 Nicollet Mall";
        doc.ToCity = "Minneapolis";
        doc.ToState = "MN";
        doc.ToZip = "55401";
        doc.ProjectName = "Open house giveaways";
        input.previewing = true;
        input.options.IncludeClosing = false;
        for (const char *name : { "Alpha", "Bravo", "Charlie", "Delta" })
            items << product(QLatin1String(name));
    }

    // The contact block beside the logo with a line under it, on every page.
    void addHeader()
    {
        PresentationDocument &doc = document();
        doc.HeaderFirst = "Promo House Inc.\r\n12 Elm Street\r\nBoston, MA 02108\r\n"
                          "Phone: (617) 555-0101\r\nFax: (617) 555-0102";
        doc.HeaderLogoFirstData = png(900, 750);
        doc.LogoNextToFirst = true;
        doc.HeaderLineFirst = true;
        doc.HeadSameAsFirst = true;
    }
    void addFooter()
    {
        PresentationDocument &doc = document();
        doc.FooterFirst = "Prices valid for 30 days.  Shipping not included.\r\n"
                          "Promo House Inc. - your partner in promotional products";
        doc.FootSameAsFirst = true;
        doc.FooterLine = true;
        doc.IncludePgInFoot = true;
    }
    void addIntroduction()
    {
        document().Intro
            = "Dear Lena,\r\n\r\nThank you for the opportunity to present these products for your "
              "open house.  Each of them can carry your logo and will be ready within two weeks "
              "of your approval of the proof.\r\n\r\nPlease call me with any questions.";
        input.options.IncludeIntroduction = true;
    }

        // Renders on a page of its own and tells on which pages (from 1) each tile's texts
    // stand, by tile name, and where each tile's name stands (page and baseline).
    struct Placement
    {
        int pageCount = 0;
        std::map<std::string, std::set<int>> pages;
        std::map<std::string, std::pair<int, double>> names;
    };
    Placement renderTiles()
    {
        report::RecordingDevice out;
        report::ReportCanvas canvas(out);
        input.itemCount = int(items.size());
        input.item = [this](int index) { return items.at(index); };
        canvas.BeginDoc(8.5, 11);
        RenderPresentation(canvas, print, input);
        canvas.EndDoc();
        Placement placement;
        placement.pageCount = int(out.document().pages.size());
        for (int number = 1; number <= placement.pageCount; ++number) {
            for (const report::ReportItem &item : out.document().pages[size_t(number - 1)].items) {
                if (item.kind != report::ItemKind::Text)
                    continue;
                for (const char *name : { "Alpha", "Bravo", "Charlie", "Delta" }) {
                    if (!item.text.contains(QLatin1String(name)))
                        continue;
                    placement.pages[name].insert(number);
                    if (item.text.endsWith(QLatin1String("Mug")))
                        placement.names[name] = { number, item.y };
                }
            }
        }
        return placement;
    }
};

// The publisher's case: four tiles three to a row, with a header (contact block beside a logo,
// a line under them), a footer and an introduction, each on or off. The tiles are a little
// taller than a page's body under that header and footer. A row is printed whole where it
// fits and moves to the next page whole where it does not; a row taller than a page body
// keeps its tiles side by side on each page it takes.
TEST_F(PresRenderTilePages, ARowStaysTogetherOnItsPages)
{
    using Pages = std::set<int>;
    struct Case
    {
        bool header, footer, introduction;
        int pageCount;
        Pages firstRow, secondRow;
    };
    const Case cases[] = {
        { false, false, false, 2, { 1 }, { 2 } },
        { true, false, false, 5, { 2, 3 }, { 4, 5 } },
        { false, true, false, 2, { 1 }, { 2 } },
        { true, true, false, 5, { 2, 3 }, { 4, 5 } },
        { false, false, true, 3, { 2 }, { 3 } },
        { true, false, true, 5, { 2, 3 }, { 4, 5 } },
        { false, true, true, 3, { 2 }, { 3 } },
        { true, true, true, 5, { 2, 3 }, { 4, 5 } },
    };
    for (const Case &c : cases) {
        input = PresRenderInput();
        items.clear();
        SetUp();
        if (c.header)
            addHeader();
        if (c.footer)
            addFooter();
        input.options.IncludeIntroduction = c.introduction;
        if (c.introduction)
            addIntroduction();
        const Placement placed = renderTiles();
        const std::string name = std::string(c.header ? "header " : "") + (c.footer ? "footer " : "")
            + (c.introduction ? "introduction" : "");
        EXPECT_EQ(placed.pageCount, c.pageCount) << name;
        for (const char *tile : { "Alpha", "Bravo", "Charlie" })
            EXPECT_EQ(placed.pages.at(tile), c.firstRow) << name << ": " << tile;
        EXPECT_EQ(placed.pages.at("Delta"), c.secondRow) << name;
        // The row's tiles start side by side on one line.
        EXPECT_EQ(placed.names.at("Bravo"), placed.names.at("Alpha")) << name;
        EXPECT_EQ(placed.names.at("Charlie"), placed.names.at("Alpha")) << name;
    }
}

} // namespace
