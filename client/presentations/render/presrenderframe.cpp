// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

#include "client/presentations/render/prescolors.h"
#include "client/print/dmprint.h"
#include "client/services/picturedata.h"
#include "client/widgets/picturereader.h"
#include "common/win1252codec.h"
#include "platform/report/reportcanvas.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Logos and the signature image are sized as printed at this resolution.
constexpr double kFramePictureDpi = 300;
constexpr double kLogoMaxHeight = 3;
constexpr double kSignatureMaxSide = 3;
constexpr double kLogoTextGap = 0.25;
constexpr double kHeaderOffset = 0.1;
constexpr double kFooterMaxHeight = 4;
constexpr double kFooterInfoPoints = 7;
constexpr double kCoverTitlePoints = 17;
constexpr double kCoverToPoints = 14;
constexpr double kCoverTextPoints = 10;
// Slack for comparing sums of line heights, so that rounding does not drop a line that exactly
// fits.
constexpr double kEpsilon = 1e-9;
constexpr size_t kFramePicturesKept = 4;

QString text(const QByteArray &value)
{
    return Win1252Codec::toUnicode(value);
}

// The canvas justification code of a Left / Center / Right choice (0 centre, 1 left, 2 right).
int justificationCode(int alignIndex)
{
    // PrintWrappedText takes the numeric code, so header text goes through here; the footer prints
    // its lines with the MemoJustify value directly.
    switch (TdmPrint::MemoJustify(alignIndex)) {
    case report::Justify::Center:
        return 0;
    case report::Justify::Right:
        return 2;
    case report::Justify::Left:
        break;
    }
    return 1;
}

bool blank(const QByteArray &value)
{
    return value.trimmed().isEmpty();
}

} // namespace

// A picture of the frame with its printed size; an empty picture when the bytes do not decode.
struct PresRenderer::FramePicture
{
    // The bytes and both limits form the lookup key in framePicture, so the same picture under
    // other limits is a separate entry.
    QByteArray data;
    double maxWidth = 0;
    double maxHeight = 0;
    QImage image;
    double width = 0;
    double height = 0;
};

// The reference points into m_framePictures and ends its life when a later call drops that entry,
// so callers copy the result before going on.
const PresRenderer::FramePicture &PresRenderer::framePicture(const QByteArray &data,
                                                             double maxWidth, double maxHeight)
{
    for (const std::shared_ptr<const FramePicture> &kept : m_framePictures) {
        if (kept->maxWidth == maxWidth && kept->maxHeight == maxHeight && kept->data == data)
            return *kept;
    }
    auto picture = std::make_shared<FramePicture>();
    picture->data = data;
    picture->maxWidth = maxWidth;
    picture->maxHeight = maxHeight;
    // A run draws at most both header logos and the signature; a frame that changes its
    // pictures part way (none does today) only decodes again.
    if (m_framePictures.size() >= kFramePicturesKept)
        m_framePictures.erase(m_framePictures.begin());
    // Stored before decoding, so empty data and pictures that fail to decode are remembered as
    // well and are not tried again on each page.
    m_framePictures.push_back(picture);
    if (data.isEmpty())
        return *picture;

    // The printed size from the header, and the pixels decoded at that size: a photo taken
    // as a logo is shrunk while it decodes instead of decoded whole on every page.
    const QSize claimed = PictureReader(data, PictureReader::Page).claimedSize();
    QSize shown;
    if (!claimed.isEmpty()) {
        // Pixels become inches here: 1200 by 600 pixels start as 4 by 2 inches, which FitSize then
        // checks against the limits.
        picture->width = claimed.width() / kFramePictureDpi;
        picture->height = claimed.height() / kFramePictureDpi;
        TdmPrint::FitSize(picture->width, picture->height,
                          { .maxWidth = maxWidth, .maxHeight = maxHeight });
        // The fitted inches go back to pixels for the decoder. The lower bound of 1 keeps a very
        // thin picture from rounding to no pixels: 0.001 inch is 0.3 pixel, which would round to
        // 0.
        shown = QSize(std::max(1, int(std::lround(picture->width * kFramePictureDpi))),
                      std::max(1, int(std::lround(picture->height * kFramePictureDpi))));
    }
    picture->image = DecodeWholePicture(data, shown).value_or(QImage());
    // A picture that does not decode takes no room: its zero height feeds the header's layout and
    // signatureLinesNeeded.
    if (picture->image.isNull()) {
        picture->width = 0;
        picture->height = 0;
    } else if (claimed.isEmpty()) {
        // The header gave no size, so the decoded pixels are measured instead.
        picture->width = picture->image.width() / kFramePictureDpi;
        picture->height = picture->image.height() / kFramePictureDpi;
        TdmPrint::FitSize(picture->width, picture->height,
                          { .maxWidth = maxWidth, .maxHeight = maxHeight });
    }
    return *picture;
}

bool PresRenderer::usesFirstPageSet(bool sameAsFirst) const
{
    const int page = m_canvas->CurrentPage();
    // A cover takes page 1, so the first page of the body is page 2 and also gets the first-page
    // set. With a cover, page 3 is the first to use the additional set, unless sameAsFirst is on.
    return page == 1 || (page == 2 && document().Options.CoverPage) || sameAsFirst;
}

void PresRenderer::PrintPageHeader()
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    // While the flag is set, mayBreakPage keeps PrintWrappedText from starting a page, so a long
    // header text runs on downwards. The guard puts the old value back on leaving.
    const bool wasInFrame = std::exchange(m_inFrame, true);
    const auto restore = qScopeGuard([&] { m_inFrame = wasInFrame; });

    // The font must be set before WidestLine and LineHeight are asked, since both the centring and
    // the spacing below rest on them.
    setTextFont();
    c.SetYPos(doc.HeaderMarg.toDouble() + kHeaderOffset);
    const double y0 = c.YPos();
    const double span = c.PageWidth() - c.LeftMargin() - c.RightMargin();

    const bool first = usesFirstPageSet(doc.HeadSameAsFirst);
    const int logoAlign = first ? doc.HeaderLogoAlignFirst : doc.HeaderLogoAlignAddtl;
    const int textAlign = first ? doc.HeaderFirstAlign : doc.HeaderAddtlAlign;
    const QString header = text(first ? doc.HeaderFirst : doc.HeaderAddtl);
    const FramePicture logo = framePicture(
        first ? doc.HeaderLogoFirstData : doc.HeaderLogoAddtlData, span, kLogoMaxHeight);
    const bool hasLogo = !logo.image.isNull();
    const bool hasText = !header.isEmpty();
    const bool nextTo = hasLogo && hasText && logoAlign == textAlign
        && (first ? doc.LogoNextToFirst : doc.LogoNextToAddtl);
    const double textWidth = m_print.WidestLine(c, header);
    const double w = logo.width;
    const double h = logo.height;
    // Logo and text are centred as one block. A 2 inch logo and 3 inches of text make 5.25 with
    // the gap; in a span of 7.5 the block starts 1.125 inches from the left margin.
    const double blockWidth = nextTo ? w + textWidth + kLogoTextGap : w;
    const double centredLeft = c.LeftMargin() + (span - blockWidth) / 2;

    if (hasLogo) {
        double x = centredLeft;
        if (logoAlign == 0)
            x = c.LeftMargin();
        else if (logoAlign == 2)
            x = c.PageWidth() - c.RightMargin() - w;
        const double y = c.YPos();
        m_print.PrintBitmap32(c, logo.image, { .x1 = x, .y1 = y, .x2 = x + w, .y2 = y + h });
        c.NewLine();
    }
    if (hasText) {
        const int justification = justificationCode(textAlign);
        double leftIndent = 0;
        double rightIndent = 0;
        if (nextTo && justification == 1) {
            leftIndent = w + kLogoTextGap;
        } else if (nextTo && justification == 2) {
            rightIndent = w + kLogoTextGap;
        } else if (nextTo) {
            const double start = centredLeft + w + kLogoTextGap;
            // The indents leave exactly the text's width beside the logo. In the example above the
            // left indent is 1.125 + 2 + 0.25 = 3.375 and the right one 7.5 - 6.375 = 1.125.
            leftIndent = start - c.LeftMargin();
            rightIndent = c.PageWidth() - c.RightMargin() - (start + textWidth);
        } else if (textAlign == logoAlign) {
            // Text on the logo's side but not next to it goes below the logo. With different
            // alignments it stays level with the logo, on its own side.
            c.SetYPos(c.YPos() + 2 * c.LineHeight() + h);
        }
        PrintWrappedText(header, justification, leftIndent, rightIndent);
    }
    // Short text beside a tall logo ends above the logo's lower edge; the rule and the body must
    // start below both.
    if (!(c.YPos() > y0 + h))
        c.SetYPos(y0 + h + c.LineHeight());
    const bool rule = first ? doc.HeaderLineFirst : doc.HeaderLineAddtl;
    if (rule && (hasLogo || hasText))
        m_print.PrintRule(c, 1);

    c.NewLine();
    // The body starts at the top margin or below the header, whichever is lower on the page. A
    // header reaching down to 1.4 inches with home at 1.0 puts BodyTop one line under 1.4.
    const double y2 = c.YPos();
    goHome();
    if (c.YPos() < y2) {
        c.SetYPos(y2);
        c.NewLine();
    }
    // The break rules, the closing block and tiles drawn aside all compare with or start from this
    // value, so it has to be set anew for each page.
    BodyTop = c.YPos();
}

// On entry top is the lower limit of the footer text; on return it has moved up by the text's
// height, and PrintPageFooter places the rule and the bottom margin by it.
void PresRenderer::printFooterText(const QString &footer, int alignIndex, double &top)
{
    report::ReportCanvas &c = canvas();
    const double left = c.LeftMargin();
    const double right = c.PageWidth() - c.RightMargin();
    const QStringList lines = left < right ? c.MemoLines(footer, left, right) : QStringList();
    double h = lines.size() * c.LineHeight();
    if (h > kFooterMaxHeight + kEpsilon) {
        if (!FooterWarned && m_input.questions.footerTooLong)
            m_input.questions.footerTooLong();
        // Set even when no question is connected; run() clears it, so the warning comes at most
        // once in a rendering.
        FooterWarned = true;
        // Only the reserved height is capped. The lines are all still tried, down to the page's
        // edge.
        h = kFooterMaxHeight;
    }
    top -= h;
    c.SetYPos(top + c.LineHeight());
    // What runs past the page's edge is not printed.
    const report::Justify justify = TdmPrint::MemoJustify(alignIndex);
    for (const QString &line : lines) {
        if (c.YPos() + c.Descent() > c.PageHeight() + kEpsilon)
            break;
        c.PrintMemo(line, left, right, justify);
    }
}

void PresRenderer::PrintPageFooter()
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    const bool wasInFrame = std::exchange(m_inFrame, true);
    const auto restore = qScopeGuard([&] { m_inFrame = wasInFrame; });

    // Uses the line height of the font current on entry, before the smaller footer font is set.
    // Both run() and StartNewPage set the text font first.
    double top = c.PageHeight() - doc.FooterMarg.toDouble() - 2 * c.LineHeight();
    setTextFont();
    c.SetFontSize(std::max(1, doc.TextFont.size - 1));

    const bool first = usesFirstPageSet(doc.FootSameAsFirst);
    const QString footer = text(first ? doc.FooterFirst : doc.FooterAddtl);
    if (!footer.isEmpty())
        printFooterText(footer, first ? doc.FooterFirstAlign : doc.FooterAddtlAlign, top);
    else
        c.SetYPos(top + c.LineHeight());

    c.SetFont({ .family = QStringLiteral("Arial"), .pointSize = kFooterInfoPoints });
    c.SetYPos(c.YPos() + c.LineHeight());
    const double lineY = c.YPos();
    // Under an over-long footer text this line falls off the page too.
    const bool onPage = lineY + c.Descent() <= c.PageHeight() + kEpsilon;
    if (onPage && doc.IncludeFileName && !m_input.fileName.isEmpty())
        c.PrintLeft(QFileInfo(m_input.fileName).fileName(), c.LeftMargin());
    if (onPage && doc.IncludePgInFoot) {
        const QString page = QStringLiteral("Page ") + QString::number(c.CurrentPage());
        c.PrintLeft(page, c.LeftMargin() + m_print.CenterX(c, page));
    }
    if (onPage && doc.IncludeRefInFoot && !doc.RefNum.isEmpty()) {
        const QString ref = QStringLiteral("Ref: ") + text(doc.RefNum);
        c.PrintLeft(ref, c.LeftMargin() + m_print.RightAlignX(c, ref));
    }
    if (doc.FooterLine) {
        // The rule belongs above the footer text, which is already printed, so the position goes
        // up for it and then back to the info line.
        c.SetYPos(top);
        m_print.PrintRule(c, 0);
        c.SetYPos(lineY);
    }

    // Starts again from the document's margin, so a page with a shorter footer regains the room.
    // On an 11 inch page with a margin of 1 and top at 9.5, the margin grows to 1.5 and the body
    // ends above the footer.
    c.SetBottomMargin(doc.BottomMarg.toDouble());
    if (c.PageHeight() - c.BottomMargin() > top)
        c.SetBottomMargin(c.PageHeight() - top);
}

void PresRenderer::PrintCoverPage()
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    // The cover gets a header but no footer. The StartNewPage at the end draws the frame of page
    // 2, which is why run() does not draw one itself after a cover.
    PrintPageHeader();
    m_print.NewLines(c, 8);
    setTextFont();
    c.SetBold(true);
    c.SetFontSize(kCoverTitlePoints);
    const auto centred = [this](const QString &line) { PrintWrappedText(line, 0, 0, 0); };
    centred(doc.ProjectName.isEmpty() ? QStringLiteral("Presentation") : text(doc.ProjectName));
    m_print.NewLines(c, 3);

    // Fields holding only spaces count as empty here. A state or zip code alone does not bring up
    // the block.
    if (!blank(doc.ToName) || !blank(doc.ToCo) || !blank(doc.ToAddr1) || !blank(doc.ToAddr2)
        || !blank(doc.ToCity)) {
        c.SetFontSize(kCoverToPoints);
        centred(QStringLiteral("Presented To:"));
        c.SetFontSize(kCoverTextPoints);
        c.NewLine();
        for (const QByteArray *line : { &doc.ToName, &doc.ToCo, &doc.ToAddr1, &doc.ToAddr2 }) {
            if (!blank(*line))
                centred(text(*line));
        }
        QString city = text(doc.ToCity.trimmed());
        if (!blank(doc.ToState))
            city += QStringLiteral(", ") + text(doc.ToState.trimmed());
        if (!blank(doc.ToZip))
            city += u' ' + text(doc.ToZip.trimmed());
        if (!city.isEmpty())
            centred(city);
        m_print.NewLines(c, 6);
    }
    c.SetFontSize(kCoverTextPoints);
    centred(text(doc.DateText));
    c.SetBold(false);
    StartNewPage();
}

// Counts the lines PrintClosingBlock must find free to keep the signature together; it has to
// follow what that method prints.
int PresRenderer::signatureLinesNeeded(double imageHeight) const
{
    const PresentationDocument &doc = document();
    int lines = doc.Salutation.isEmpty() ? 0 : 1;
    switch (doc.SigKind) {
    case PresSigKind::Space:
        lines += 2;
        break;
    case PresSigKind::Image: {
        const double lineHeight = m_canvas->LineHeight();
        // A 1.5 inch image at 0.2 inch a line, with a salutation, needs floor(7.5 + 2 + 1) = 10
        // lines. A line height of 0 would divide by zero, so it falls back to a fixed count.
        lines = lineHeight > 0 ? int(std::floor(imageHeight / lineHeight + 2 + lines)) : lines + 2;
        break;
    }
    case PresSigKind::Text:
        lines += doc.SigText.isEmpty() ? 0 : 1;
        break;
    case PresSigKind::None:
        break;
    }
    lines += doc.PrintedName.isEmpty() ? 0 : 1;
    lines += doc.SignTitle.isEmpty() ? 0 : 1;
    return lines;
}

void PresRenderer::PrintClosingBlock()
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    if (!m_options.IncludeClosing)
        return;
    const bool anything = !doc.Closing.isEmpty() || !doc.Salutation.isEmpty()
        || !doc.SigText.isEmpty() || !doc.PrintedName.isEmpty() || !doc.SignTitle.isEmpty();
    // Its own page after the items, unless the last item's break has just begun one.
    if ((doc.Options.EachItemOnNewPage || m_lastItemPageBreak) && !doc.Options.ClosingOnFirstPg
        && !m_options.DistributorReport && anything && c.YPos() > BodyTop)
        StartNewPage();

    setTextFont();
    printParagraphs(text(doc.Closing));
    // The distributor report ends with the closing text and carries no signature.
    if (m_options.DistributorReport)
        return;

    const FramePicture signature = doc.SigKind == PresSigKind::Image
        ? framePicture(doc.SigImageData, kSignatureMaxSide, kSignatureMaxSide)
        : FramePicture();
    const int needed = signatureLinesNeeded(signature.height);
    // With nothing to sign, neither the blank line nor a new page is wanted.
    if (needed > 0) {
        c.NewLine();
        if (c.LinesLeft() < needed)
            StartNewPage();
    }
    // Type 3 moves down only when there is text, so an empty salutation takes no line, just as
    // signatureLinesNeeded counts it.
    PrintTextLine(text(doc.Salutation), 3, 0);
    switch (doc.SigKind) {
    case PresSigKind::Space:
        m_print.NewLines(c, 2);
        break;
    case PresSigKind::Image:
        if (!signature.image.isNull()) {
            const double y = c.YPos() - c.LineHeight() / 2;
            m_print.PrintBitmap32(c, signature.image,
                                  { .x1 = c.LeftMargin(),
                                    .y1 = y,
                                    .x2 = c.LeftMargin() + signature.width,
                                    .y2 = y + signature.height });
            // The image does not move the current line itself; without this the printed name would
            // land on top of it.
            c.SetYPos(y + signature.height);
            c.NewLine();
        }
        break;
    case PresSigKind::Text:
        setDocumentFont(doc.SigFont);
        PrintTextLine(text(doc.SigText), 3, 0);
        break;
    case PresSigKind::None:
        break;
    }
    // Undoes the signature's own font, so that name and title print in the document's text font.
    setTextFont();
    PrintTextLine(text(doc.PrintedName), 3, 0);
    PrintTextLine(text(doc.SignTitle), 3, 0);
}
