// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/client/presentations/render/presrendertestfixture.h"

#include "client/widgets/picturereader.h"

#include <QBuffer>
#include <QImage>

using PresRenderFrame = PresRenderTest;

namespace {

QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray jpegOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

QByteArray linesOf(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\r\n" : "") + QByteArray("footer line ") + QByteArray::number(i);
    return text;
}

} // namespace

// A left-aligned logo with left-aligned text: beside it 0.25 inch to its right on its first
// line when "Print logo next to header text" is checked, otherwise 2 lines + its height below.
TEST_F(PresRenderFrame, HeaderLogoAndText)
{
    struct Case
    {
        bool nextTo;
        std::string dump;
    };
    const Case cases[] = {
        { true, R"golden(image 1.00 0.60 3.00 1.60 600x300
text 3.25 0.76 w=1.10 "Arial" 10 "Acme Promotions"
text 1.00 2.08 w=0.52 "Arial" 10 "Ann Lee"
)golden" },
        { false, R"golden(image 1.00 0.60 3.00 1.60 600x300
text 1.00 2.08 w=1.10 "Arial" 10 "Acme Promotions"
text 1.00 2.56 w=0.52 "Arial" 10 "Ann Lee"
)golden" },
    };
    for (const Case &c : cases) {
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        PresRenderInput run = input;
        run.document.HeaderLogoFirstData = pngOf(600, 300); // 2 by 1 inches
        run.document.HeaderFirst = "Acme Promotions";
        run.document.LogoNextToFirst = c.nextTo;
        run.document.ToName = "Ann Lee";
        canvas.BeginDoc(8.5, 11);
        RenderPresentation(canvas, print, run);
        canvas.EndDoc();
        EXPECT_EQ(report::DumpDocument(device.document()).section(u'\n', 1).toStdString(), c.dump)
            << c.nextTo;
    }
}

// Without a logo, a text whose alignment equals the (unused) logo alignment still starts two
// lines lower, and pushes the body below the top margin.
TEST_F(PresRenderFrame, HeaderWithoutLogo)
{
    document().HeaderFirst = "Acme";
    document().ToName = "Ann Lee";
    render();
    EXPECT_NEAR(yOf(1, "Acme"), 0.92, 0.005);
    EXPECT_NEAR(yOf(1, "Ann Lee"), 1.40, 0.005);

    report::RecordingDevice other;
    report::ReportCanvas otherCanvas(other);
    input.document.HeaderLogoAlignFirst = 2;
    otherCanvas.BeginDoc(8.5, 11);
    RenderPresentation(otherCanvas, print, input);
    otherCanvas.EndDoc();
    EXPECT_NEAR(other.document().pages.at(0).items.at(0).y, 0.60, 0.005);
}

TEST_F(PresRenderFrame, LogoShrinksToTheMarginsAndThreeInches)
{
    struct Case
    {
        int width, height;
        double inchesWide, inchesHigh;
    };
    for (const Case c : { Case { 3000, 300, 6.5, 0.65 }, Case { 300, 1500, 0.6, 3.0 },
                          Case { 150, 150, 0.5, 0.5 } }) {
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        PresRenderInput run = input;
        run.document.HeaderLogoFirstData = pngOf(c.width, c.height);
        canvas.BeginDoc(8.5, 11);
        RenderPresentation(canvas, print, run);
        canvas.EndDoc();
        const report::ReportItem &logo = device.document().pages.at(0).items.at(0);
        ASSERT_EQ(logo.kind, report::ItemKind::Image);
        EXPECT_NEAR(logo.x2 - logo.x, c.inchesWide, 1e-6) << c.width;
        EXPECT_NEAR(logo.y2 - logo.y, c.inchesHigh, 1e-6) << c.width;
    }
}

// Logos and the signature are decoded once for the whole rendering, however many pages
// carry them, and no larger than they print at 300 dots per inch.
TEST_F(PresRenderFrame, FramePicturesDecodeOnceAtTheirPrintedSize)
{
    PresentationDocument &doc = document();
    doc.HeaderLogoFirstData = jpegOf(3000, 1500); // 10 by 5 inches: prints 6 by 3
    doc.HeaderLogoAddtlData = pngOf(2400, 600); // 8 by 2 inches: prints 6.5 by 1.625
    doc.SigImageData = jpegOf(1800, 1800); // 6 inches square: prints 3
    doc.SigKind = PresSigKind::Image;
    doc.Salutation = "Sincerely,";
    doc.Options.EachItemOnNewPage = true;
    items = { includedItem(), includedItem(), includedItem(), includedItem() };

    const int before = PictureReader::decodes();
    render();
    EXPECT_EQ(PictureReader::decodes() - before, 3);
    ASSERT_GE(pageCount(), 4);
    QList<QSize> drawn;
    for (const report::ReportPage &page : device.document().pages) {
        for (const report::ReportItem &item : page.items) {
            if (item.kind == report::ItemKind::Image)
                drawn << item.image.size();
        }
    }
    QList<QSize> expected { QSize(1800, 900) };
    for (int n = 2; n <= pageCount(); ++n)
        expected << QSize(1950, 487); // the width decides; the height follows, rounded down
    expected << QSize(900, 900);
    EXPECT_EQ(drawn, expected);
}

TEST_F(PresRenderFrame, PictureThatDoesNotDecodeLeavesItsPlaceEmpty)
{
    document().HeaderLogoFirstData = "not a picture";
    document().HeaderFirst = "Acme";
    document().ToName = "Ann Lee";
    render();
    EXPECT_EQ(pageTexts(1), (QStringList { "Acme", "Ann Lee" }));
    EXPECT_NEAR(yOf(1, "Acme"), 0.92, 0.005);
    EXPECT_NEAR(yOf(1, "Ann Lee"), 1.40, 0.005);
}

TEST_F(PresRenderFrame, CoverPageGolden)
{
    PresentationDocument &doc = document();
    doc.Options.CoverPage = true;
    doc.HeaderFirst = "First head";
    doc.HeaderFirstAlign = 1;
    doc.FooterFirst = "First foot";
    doc.IncludePgInFoot = true;
    doc.ProjectName = "Caps";
    doc.ToName = "Ann Lee";
    doc.ToCity = " Dayton ";
    doc.ToState = "OH";
    doc.DateText = "May 4, 2026";
    render();
    ASSERT_EQ(pageCount(), 2);
    // A header, no footer and no page number; everything bold and centred.
    EXPECT_EQ(pageDump(1), R"golden(text 3.94 0.60 w=0.62 "Arial" 10 "First head"
text 3.96 2.41 w=0.58 "Arial" 17 B "Caps"
text 3.61 3.49 w=1.28 "Arial" 14 B "Presented To:"
text 3.98 3.87 w=0.55 "Arial" 10 B "Ann Lee"
text 3.87 4.03 w=0.76 "Arial" 10 B "Dayton, OH"
text 3.86 5.15 w=0.77 "Arial" 10 B "May 4, 2026"
)golden");
    EXPECT_EQ(pageTexts(2),
              (QStringList { "First foot", "Page 2", "First head", "May 4, 2026", "Ann Lee",
                             " Dayton , OH", "Re: Caps" }));
}

TEST_F(PresRenderFrame, CoverPageWithoutNameOrAddress)
{
    document().Options.CoverPage = true;
    document().ToName = "   ";
    document().ToZip = "45402"; // not one of the fields that decide
    render();
    EXPECT_EQ(pageTexts(1), QStringList { "Presentation" });
}

// Page 1 (and page 2 after a cover) carry the first-page header and footer, later pages the
// others; "Same as first page" keeps the first set for its part.
TEST_F(PresRenderFrame, PageSets)
{
    struct Case
    {
        const char *name;
        bool cover, headSame, footSame;
        QList<QStringList> pages;
    };
    const QStringList coverPage { "First head", "Presentation" };
    const Case cases[] = {
        { "cover",
          true,
          false,
          false,
          { coverPage, { "First foot", "First head" }, { "Other foot", "Other head" } } },
        { "no cover",
          false,
          false,
          false,
          { { "First foot", "First head" }, { "Other foot", "Other head" } } },
        { "header same as first",
          false,
          true,
          false,
          { { "First foot", "First head" }, { "Other foot", "First head" } } },
        { "footer same as first",
          false,
          false,
          true,
          { { "First foot", "First head" }, { "First foot", "Other head" } } },
    };
    for (const Case &c : cases) {
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        PresRenderInput run = input;
        PresentationDocument &doc = run.document;
        doc.HeaderFirst = "First head";
        doc.HeaderAddtl = "Other head";
        doc.FooterFirst = "First foot";
        doc.FooterAddtl = "Other foot";
        doc.Options.CoverPage = c.cover;
        doc.HeadSameAsFirst = c.headSame;
        doc.FootSameAsFirst = c.footSame;
        doc.Options.EachItemOnNewPage = true;
        run.itemCount = 1;
        run.item = [](int) { return includedItem(); };
        canvas.BeginDoc(8.5, 11);
        RenderPresentation(canvas, print, run);
        canvas.EndDoc();
        QList<QStringList> pages;
        for (const report::ReportPage &page : device.document().pages) {
            QStringList texts;
            for (const report::ReportItem &item : page.items)
                texts << item.text;
            pages << texts;
        }
        EXPECT_EQ(pages, c.pages) << c.name;
    }
}

// A footer 5 inches high is cut to 4 inches of room and warned about once in the rendering,
// not once per page; the body stays above it.
TEST_F(PresRenderFrame, FiveInchFooterWarnsOnceOverThreePages)
{
    PresentationDocument &doc = document();
    doc.FooterFirst = doc.FooterAddtl = linesOf(35); // 35 lines of 9 points: 5.06 inches
    doc.IncludePgInFoot = true;
    doc.FooterLine = true;
    doc.Layout = PresLayout::LargePicture;
    QByteArray intro;
    for (int i = 0; i < 25; ++i)
        intro += "intro " + QByteArray::number(i) + "\r\n";
    doc.Intro = intro;
    items = { includedItem(), includedItem() };
    render();
    ASSERT_EQ(pageCount(), 3);
    EXPECT_EQ(footerWarnings, 1);
    // 11 - 0.5 - two 10-point lines - 4 inches.
    const double footerTop = 6.18;
    for (int number = 1; number <= 3; ++number) {
        EXPECT_NEAR(yOf(number, "footer line 1"), footerTop + 0.144, 0.005) << number;
        EXPECT_EQ(yOf(number, "footer line 34"), -1) << number; // below the page's edge
        EXPECT_EQ(yOf(number, "Page " + QString::number(number)), -1) << number;
        for (const report::ReportItem &item : page(number).items) {
            EXPECT_LE(item.y, 11.0) << number;
            if (item.text.startsWith("intro")) {
                EXPECT_LT(item.y, footerTop) << number;
            }
        }
    }
    EXPECT_EQ(pageTexts(1).filter("intro").size(), 25);

    // 27 lines (3.9 inches) fit.
    report::RecordingDevice shorter;
    report::ReportCanvas shorterCanvas(shorter);
    input.document.FooterFirst = input.document.FooterAddtl = linesOf(27);
    footerWarnings = 0;
    shorterCanvas.BeginDoc(8.5, 11);
    RenderPresentation(shorterCanvas, print, input);
    shorterCanvas.EndDoc();
    EXPECT_EQ(footerWarnings, 0);
}

TEST_F(PresRenderFrame, FooterInformationLine)
{
    PresentationDocument &doc = document();
    doc.FooterFirst = "Thank you for your business";
    doc.FooterFirstAlign = 2;
    doc.FooterLine = true;
    doc.IncludePgInFoot = true;
    doc.IncludeRefInFoot = true;
    doc.IncludeFileName = true;
    doc.RefNum = "R-7";
    input.fileName = "/home/ann/Presentations/Spring.tpp";
    render();
    EXPECT_EQ(pageDump(1), R"golden(text 5.93 10.18 w=1.57 "Arial" 9 "Thank you for your business"
text 1.00 10.44 w=0.44 "Arial" 7 "Spring.tpp"
text 4.10 10.44 w=0.31 "Arial" 7 "Page 1"
text 7.14 10.44 w=0.36 "Arial" 7 "Ref: R-7"
line 1.00 10.04 7.50 10.04 pen=0.75
)golden");

    // An unsaved presentation has no file name to show.
    report::RecordingDevice unsaved;
    report::ReportCanvas unsavedCanvas(unsaved);
    input.fileName.clear();
    unsavedCanvas.BeginDoc(8.5, 11);
    RenderPresentation(unsavedCanvas, print, input);
    unsavedCanvas.EndDoc();
    for (const report::ReportItem &item : unsaved.document().pages.at(0).items)
        EXPECT_NE(item.text, "Spring.tpp");
}

// The signature block starts a page when it needs more lines than are left: salutation 1,
// real signature space 2, text 1, image its height in lines + 2, name 1.
TEST_F(PresRenderFrame, SignatureLinesNeeded)
{
    struct Case
    {
        PresSigKind kind;
        int pages;
    };
    QByteArray intro;
    for (int i = 0; i < 49; ++i) // leaves 3 lines for the signature block
        intro += "x\r\n";
    for (const Case c : { Case { PresSigKind::None, 1 }, Case { PresSigKind::Text, 1 },
                          Case { PresSigKind::Space, 2 }, Case { PresSigKind::Image, 2 } }) {
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        PresRenderInput run = input;
        PresentationDocument &doc = run.document;
        doc.Intro = intro;
        doc.Salutation = "Best regards,";
        doc.SigText = "Bo";
        doc.SigImageData = pngOf(150, 150);
        doc.PrintedName = "Bo Smith";
        doc.SigKind = c.kind;
        canvas.BeginDoc(8.5, 11);
        RenderPresentation(canvas, print, run);
        canvas.EndDoc();
        EXPECT_EQ(int(device.document().pages.size()), c.pages) << int(c.kind);
        EXPECT_EQ(device.document().pages.back().items.back().text, "Bo Smith") << int(c.kind);
    }
}

TEST_F(PresRenderFrame, SignatureKinds)
{
    struct Case
    {
        PresSigKind kind;
        std::string dump;
    };
    const Case cases[] = {
        { PresSigKind::Space, R"golden(text 1.00 1.45 w=0.50 "Arial" 10 "Thanks."
text 1.00 1.77 w=0.83 "Arial" 10 "Best regards,"
text 1.00 2.25 w=0.56 "Arial" 10 "Bo Smith"
text 1.00 2.41 w=0.41 "Arial" 10 "Owner"
)golden" },
        { PresSigKind::Text, R"golden(text 1.00 1.45 w=0.50 "Arial" 10 "Thanks."
text 1.00 1.77 w=0.83 "Arial" 10 "Best regards,"
text 1.00 1.93 w=0.24 "Arial" 14 I color=#0000ff "Bo"
text 1.00 2.15 w=0.56 "Arial" 10 "Bo Smith"
text 1.00 2.31 w=0.41 "Arial" 10 "Owner"
)golden" },
        // Half a line up from the salutation's next line, 0.5 inch at 300 dots an inch.
        { PresSigKind::Image, R"golden(text 1.00 1.45 w=0.50 "Arial" 10 "Thanks."
text 1.00 1.77 w=0.83 "Arial" 10 "Best regards,"
image 1.00 1.85 1.50 2.35 150x150
text 1.00 2.51 w=0.56 "Arial" 10 "Bo Smith"
text 1.00 2.67 w=0.41 "Arial" 10 "Owner"
)golden" },
    };
    for (const Case &c : cases) {
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        PresRenderInput run = input;
        PresentationDocument &doc = run.document;
        doc.Closing = "Thanks.";
        doc.Salutation = "Best regards,";
        doc.SigText = "Bo";
        doc.SigFont.size = 14;
        doc.SigFont.style = PresFontRecord::Italic;
        doc.SigFont.color = 0xFF0000; // blue as 0x00BBGGRR
        doc.SigImageData = pngOf(150, 150);
        doc.PrintedName = "Bo Smith";
        doc.SignTitle = "Owner";
        doc.SigKind = c.kind;
        canvas.BeginDoc(8.5, 11);
        RenderPresentation(canvas, print, run);
        canvas.EndDoc();
        EXPECT_EQ(report::DumpDocument(device.document()).section(u'\n', 1).toStdString(), c.dump)
            << int(c.kind);
    }
}

TEST_F(PresRenderFrame, DistributorReportClosesWithoutSignature)
{
    PresentationDocument &doc = document();
    doc.Closing = "Thanks.";
    doc.Salutation = "Best regards,";
    doc.SigKind = PresSigKind::Space;
    doc.PrintedName = "Bo Smith";
    input.options.DistributorReport = true;
    render();
    EXPECT_EQ(pageTexts(1), QStringList { "Thanks." });
}

// "Each item on a new page" gives the closing a page of its own, but an empty closing never
// starts one, nor does a closing left out of the rendering.
TEST_F(PresRenderFrame, ClosingPageOfItsOwn)
{
    struct Case
    {
        QByteArray closing;
        bool included;
        int pages;
    };
    for (const Case &c :
         { Case { "Thanks.", true, 2 }, Case { "", true, 1 }, Case { "Thanks.", false, 1 } }) {
        report::RecordingDevice device;
        report::ReportCanvas canvas(device);
        PresRenderInput run = input;
        run.document.ToName = "Ann Lee";
        run.document.Closing = c.closing;
        run.document.Options.EachItemOnNewPage = true;
        run.options.IncludeClosing = c.included;
        canvas.BeginDoc(8.5, 11);
        RenderPresentation(canvas, print, run);
        canvas.EndDoc();
        EXPECT_EQ(int(device.document().pages.size()), c.pages) << c.closing.constData();
    }
}

// A header taller than the page is drawn without page breaks of its own, so the rendering
// ends: the body's lines each find no room and go on to the next page.
TEST_F(PresRenderFrame, HeaderTallerThanThePageStillEnds)
{
    document().HeaderFirst = document().HeaderAddtl = linesOf(100);
    document().ToName = "Ann Lee";
    document().ToCo = "Acme";
    render();
    EXPECT_EQ(pageCount(), 3);
    EXPECT_FALSE(pageTexts(1).contains("Ann Lee"));
    EXPECT_TRUE(pageTexts(2).contains("Ann Lee"));
    EXPECT_TRUE(pageTexts(3).contains("Acme"));
}
