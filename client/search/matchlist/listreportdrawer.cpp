// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listreportdrawer.h"

#include "client/base/accounttype.h"
#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/catalog/pricetable.h"
#include "client/catalog/productpictures.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierrecord.h"
#include "client/print/dmprint.h"
#include "client/print/reportoptions.h"
#include "client/search/matchlist/listactionhooks.h"
#include "client/search/matchlist/listrecords.h"
#include "client/services/persidutils.h"
#include "client/services/picturefiles.h"
#include "client/session/displayhelpers.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/widgets/picturereader.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"
#include "platform/report/reportcanvas.h"

#include <QCoreApplication>
#include <QImage>

namespace {

// Draws the list report product by product, fetching each product's records into the tab before
// its block reads them. draw() fixes the page measures and the field options first, because the
// block methods place everything by m_unit and m_x2 and test the option flags. It then walks the
// display positions, opens pages as the plan allows and picks the brief, extended or detail form.
// The blocks write from left to right on the canvas's current line and end a line only where they
// ask for a line feed, so the order of their calls is the layout.
constexpr double kBodyPoints = 8;
constexpr double kValueOffset = 0.75;
constexpr int kBriefDescriptionLength = 100;
constexpr qint32 kThumbnailRequestSize = 300;
constexpr double kThumbnailPixelsPerInch = 75;
constexpr double kThumbnailMax = 0.6;

} // namespace

// The canvas, print object and tab are held by reference and must outlive the drawer; the plan is
// copied. Settings are not read until draw().
ListReportDrawer::ListReportDrawer(TdmPrint &print, report::ReportCanvas &canvas,
                                   SessionRec &tab, int slot, const ListReportPlan &plan)
    : m_print(print)
    , m_canvas(canvas)
    , m_tab(tab)
    , m_slot(slot)
    , m_plan(plan)
{ }

// Built anew from ProductText at each call, so after a fetch it describes the new product without
// anything having to be reset.
ProductRecord ListReportDrawer::product() const
{
    return ProductRecord(m_tab.ProductText);
}

SupplierRecord ListReportDrawer::supplier() const
{
    return SupplierRecord(m_tab.SupplierText);
}

// Supplier and specials lists show the catalog page where product lists show the supplier.
bool ListReportDrawer::supplierListed() const
{
    return m_tab.ResultKind == 'S' || m_tab.ResultKind == 'C';
}

void ListReportDrawer::draw()
{
    m_canvas.SetTitle(QStringLiteral("TAVO Zidede Product List"));
    if (!m_print.CheckPageSize(m_canvas, TdmPrint::kPortraitReportArea)) {
        m_canvas.Abort();
        return;
    }
    m_print.SetMargins(m_canvas);
    // With 7.5 of printable width the unit is 0.9375 and the text column m_x2 starts at about
    // 0.656, leaving room for the bracketed position at x 0.
    m_unit = (m_canvas.PageWidth() - m_canvas.LeftMargin() - m_canvas.RightMargin()) / 8;
    m_x2 = 0.7 * m_unit;

    // The options are copied once, so the part flags stay the same for the whole report although
    // events are processed between products. The raw bits are kept too, since the detail page
    // takes them as they are.
    m_ops = Settings.PrintListOps;
    m_contact = (m_ops & ReportField::SuppContact) == 0;
    m_nets = (m_ops & ReportField::Nets) == 0;
    m_priceCode = (m_ops & ReportField::PriceCodes) == 0;
    m_itemNum = (m_ops & ReportField::ItemNum) == 0;
    m_basic = (m_ops & ReportField::SuppBasic) == 0;

    // Counts the products drawn, while p counts display positions; the two part ways once untagged
    // products are skipped.
    int printed = 0;
    for (int p = 1; p <= m_tab.ShownCount; ++p) {
        // Pending events run after each product, and may have changed the list.
        const ProductListEntry *entry = ProductAt(m_tab, p);
        if (!entry)
            break;
        if (m_plan.range == 'S' && !entry->Tagged)
            continue;
        // Tested before the fetch, so a full first page costs no request for a product that would
        // not be drawn.
        if (m_plan.range == 'F' && printed == m_plan.products)
            break;
        // The entry is not used after this call; the next round looks it up afresh.
        if (!FetchListRecords(m_tab, entry->ProductId))
            return;

        if (m_plan.type == 'D') {
            // The first detail page uses the page that is already open; only later ones need a new
            // one.
            if (printed > 0)
                m_print.NewPage(m_canvas);
            // Without the detail window the page stays empty; RunListReport does not start
            // such a report.
            if (neighbourServices().buildProductDetailReport)
                neighbourServices().buildProductDetailReport(m_canvas, m_slot, p, m_ops);
            ++printed;
        } else {
            // A page starts at each multiple of perPage: with 4 per page, at 0, 4 and 8 products
            // drawn. The second test holds the number of headers to the planned page count, even
            // when more products turn out to be tagged than were counted.
            if (printed % m_plan.perPage == 0 && printed < m_plan.products) {
                if (printed > 0) {
                    m_print.PrintFooter(m_canvas);
                    m_print.NewPage(m_canvas);
                }
                startPage();
            }
            ++printed;
            // Shows the position in the list, not the running count, so a report of tagged
            // products may go from [3] to [7].
            m_print.PrintText(m_canvas, u'[' + QString::number(p) + u']', { .x = 0 });
            if (m_plan.type == 'E')
                extendedBlock();
            else
                briefBlock();
        }
        // Lets the windows repaint during a long report. Mouse and keyboard input is held back, so
        // the user cannot act on the list in the middle of this call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // A detail page has its own footer.
    if (m_plan.type != 'D')
        m_print.PrintFooter(m_canvas);
}

// Uses up one page number per call, so it must run exactly once for each page opened by draw().
void ListReportDrawer::startPage()
{
    m_print.PrintHeader(m_canvas,
                        { .title = QStringLiteral("Product Match List"),
                          .subtitle = Win1252Codec::toUnicode(m_tab.SearchDescription),
                          .pageNumber = QString::number(m_pageNumber++),
                          .pageCount = QString::number(m_plan.pages),
                          .customHeader = true });
    // Set after the header, so the blocks start at the body size whatever size the header used.
    m_print.SetFontSize(m_canvas, kBodyPoints);
}

// Fills two lines. The first holds the supplier number or catalog pages, the name and the marks;
// the second holds the source, the description and the verified note. Two line feeds at the end
// then leave a blank line before the next product.
void ListReportDrawer::briefBlock()
{
    if (m_basic) {
        QString where = product().supplierNumberText();
        if (supplierListed()) {
            where = product().catalogPages();
        }
        m_print.PrintText(m_canvas, where, { .x = m_x2 });
    }
    const QString name
        = m_itemNum ? product().itemNumber() + u' ' + product().name() : product().name();
    m_print.PrintText(m_canvas, name, { .x = m_x2 + m_unit });

    QString marks;
    if (product().isNew())
        marks = QStringLiteral("N");
    // Gives "N", "S" or "N,S"; the comma is added only when the new mark is already there.
    if (product().specialAvailable())
        marks += marks.isEmpty() ? QStringLiteral("S") : QStringLiteral(",S");
    m_print.PrintText(m_canvas, marks, { .x = at(7.5), .newLines = 1 });

    // Lists of suppliers or specials already have their catalog pages on the line above, so
    // nothing is put here for them. Otherwise the page number wins over the company name, and that
    // over the line name. Names are cut to 5 characters to stay clear of the description column.
    if (m_basic && !supplierListed()) {
        QString source;
        if (Settings.ShowPageNum)
            source = QStringLiteral("PG ") + product().catalogPage();
        else if (Settings.ShowCoName)
            source = supplier().companyName().left(5);
        else
            source = supplier().lineName().left(5);
        m_print.PrintText(m_canvas, source, { .x = m_x2 });
    }
    const QString description = product().description();
    QString shown = TruncateAtComma(description, kBriefDescriptionLength);
    // Decided by the full length, not by what the truncation left: 100 characters get no dots, 101
    // do.
    if (description.size() > kBriefDescriptionLength)
        shown += QStringLiteral("...");
    m_print.PrintText(m_canvas, shown, { .x = m_x2 + m_unit });
    if (product().verified() && m_basic)
        m_print.PrintText(m_canvas, QStringLiteral("Verified"), { .x = at(7.5) });
    m_print.NewLines(m_canvas, 2);
}

void ListReportDrawer::extendedBlock()
{
    // The name stands out at 9 points in bold; size and weight are both set back before the rest,
    // which would otherwise inherit them.
    m_print.SetFontSize(m_canvas, kBodyPoints + 1);
    m_canvas.SetBold(true);
    m_print.PrintText(m_canvas, product().name(), { .x = m_x2 });
    m_print.SetFontSize(m_canvas, kBodyPoints);
    m_canvas.SetBold(false);
    if (product().isNew())
        m_print.PrintText(m_canvas, QStringLiteral("New"), { .x = at(7.5) });
    m_print.NewLines(m_canvas, 1);

    // Comes after the line feed because the picture is placed at the canvas's current position,
    // which is now below the name.
    thumbnail();

    if (m_itemNum) {
        m_print.PrintLabelValue(m_canvas, { .label = QStringLiteral("Item #:"),
                                            .x = m_x2,
                                            .valueOffset = kValueOffset,
                                            .value = product().itemNumber() });
    }
    m_print.PrintText(m_canvas, QStringLiteral("TPC: ") + product().tpc(), { .x = at(2.6) });
    m_print.PrintText(m_canvas, QStringLiteral("Category: ") + product().category().left(30),
                      { .x = at(4.5) });
    if (product().specialAvailable())
        m_print.PrintText(m_canvas, QStringLiteral("Special"), { .x = at(7.5) });
    m_print.NewLines(m_canvas, 1);
    // Adds no line feed, so the description that follows begins on the same line.
    if (product().verified() && m_basic)
        m_print.PrintText(m_canvas, QStringLiteral("Verified"), { .x = at(7.5) });

    m_print.PrintLabelMemo(m_canvas, { .label = QStringLiteral("Description:"),
                                       .x = m_x2,
                                       .memoOffset = kValueOffset,
                                       .text = product().description(),
                                       .rightIndent = 0.5 * m_unit,
                                       .kind = 1 });
    // These two parts and the net rows are the ones ListReportPerPage makes room for. A part added
    // to the block has to be counted there as well, or the pages overflow.
    if (m_basic)
        supplierLines();
    if (m_contact)
        contactLines();
    PrintPriceTable(m_print, m_canvas, product(), m_tab.SupplierText,
                    { .x = m_x2,
                      .unit = m_unit,
                      .codes = m_priceCode,
                      .nets = m_nets,
                      .subtype7 = IsSubtype7() });
}

// Needs a request of its own for each product. A connection that fails here only costs the
// picture; the block goes on without it.
void ListReportDrawer::thumbnail()
{
    // A fresh picture per product: one that does not come, is refused or does not decode
    // draws nothing.
    if (!listhooks::EnsureConnected())
        return;
    const QImage picture
        = ReadPicture(listhooks::ProductPicture({ product().supplierNumber(), product().id(), 'L',
                                                  kThumbnailRequestSize })
                          .value,
                      PictureReader::Thumbnail, {}, "JPEG");
    if (picture.isNull())
        return;
    double width = picture.width() / kThumbnailPixelsPerInch;
    double height = picture.height() / kThumbnailPixelsPerInch;
    TdmPrint::FitSize(width, height, { .maxWidth = kThumbnailMax, .maxHeight = kThumbnailMax });
    // The corner is taken from the canvas and not from m_x2, so whatever moves the position before
    // this call moves the picture too.
    const double x = m_canvas.XPos();
    const double y = m_canvas.YPos();
    m_print.PrintBitmap32(m_canvas, picture, { .x1 = x, .y1 = y, .x2 = x + width, .y2 = y + height });
}

// Prints the name on one line, then catalog, supplier number and personal ID side by side on the
// next, which the last of them ends.
void ListReportDrawer::supplierLines()
{
    if (Settings.ShowCoName) {
        m_print.PrintLabelValue(m_canvas, { .label = QStringLiteral("Supplier:"),
                                            .x = m_x2,
                                            .valueOffset = kValueOffset,
                                            .value = supplier().companyName().left(125),
                                            .newLines = 1 });
    } else {
        m_print.PrintLabelValue(m_canvas, { .label = QStringLiteral("Line Name:"),
                                            .x = m_x2,
                                            .valueOffset = kValueOffset,
                                            .value = supplier().lineName().left(125),
                                            .newLines = 1 });
    }
    // A year of "2024" and pages "12" read "2024, pg 12".
    const QString catalog
        = product().catalogYearAsWritten() + QStringLiteral(", pg ") + product().catalogPages();
    m_print.PrintLabelValue(m_canvas, { .label = QStringLiteral("Catalog:"),
                                        .x = m_x2,
                                        .valueOffset = kValueOffset,
                                        .value = catalog });
    m_print.PrintText(m_canvas, QStringLiteral("TAVO# ") + product().supplierNumberText(),
                      { .x = at(3) });
    m_print.PrintLabelValue(m_canvas, { .label = QStringLiteral("Pers ID:"),
                                        .x = at(4.5),
                                        .valueOffset = kValueOffset,
                                        .value = PersonalIdForSupplier(supplier().numberText()),
                                        .newLines = 1 });
}

// Makes three rows of two pairs. The left pair passes 0 line feeds and the right one 1, so each
// left call must be followed by its right partner.
void ListReportDrawer::contactLines()
{
    const auto pair = [this](const QString &label, const QString &value, double x, int newLines) {
        m_print.PrintLabelValue(m_canvas, { .label = label,
                                            .x = x,
                                            .valueOffset = kValueOffset,
                                            .value = value,
                                            .newLines = newLines });
    };
    // The owner stands in when the record names no contact.
    const QString contact = supplier().text(SupplierField::Contact).isEmpty() ? supplier().text(SupplierField::Owner)
                                                                  : supplier().text(SupplierField::Contact);
    pair(QStringLiteral("Location:"),
         supplier().text(SupplierField::MailCity) + QStringLiteral(", ") + supplier().text(SupplierField::MailState)
             + QStringLiteral("  ") + supplier().text(SupplierField::MailZip),
         m_x2, 0);
    pair(QStringLiteral("Email:"), supplier().text(SupplierField::Email).toLower(), at(4.5), 1);
    pair(QStringLiteral("Contact:"), contact, m_x2, 0);
    pair(QStringLiteral("Web:"), supplier().text(SupplierField::Web).toLower(), at(4.5), 1);
    // Both numbers are passed as raw record bytes, and PickPhoneNumber settles which text is
    // printed.
    pair(QStringLiteral("Phone:"),
         PickPhoneNumber(supplier().raw(SupplierField::Phone),
                         supplier().raw(SupplierField::TollFreePhone)),
         m_x2, 0);
    pair(QStringLiteral("Fax:"),
         PickPhoneNumber(supplier().raw(SupplierField::Fax),
                         supplier().raw(SupplierField::TollFreeFax)),
         at(4.5), 1);
}
