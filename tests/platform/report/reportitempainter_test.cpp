// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/imagedevice.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "platform/report/reportitempainter.h"
#include "tests/platform/report/canvastestreport.h"

#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace report;

namespace {

const ReportFont kFont { QStringLiteral("Liberation Sans"), 10 };

// Keeps what a painter hands its engine instead of drawing it: the lines in device pixels,
// the texts, and how often the pen, font and transform changed between drawings.
class CountingEngine : public QPaintEngine
{
public:
    CountingEngine()
        : QPaintEngine(AllFeatures)
    { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        penChanges += bool(state.state() & DirtyPen);
        fontChanges += bool(state.state() & DirtyFont);
        transformChanges += bool(state.state() & DirtyTransform);
        if (state.state() & DirtyTransform)
            transform = state.transform();
    }
    void drawLines(const QLineF *drawn, int count) override
    {
        ++lineCalls;
        for (int i = 0; i < count; ++i)
            lines.push_back(transform.map(drawn[i]));
    }
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        texts.push_back(item.text());
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }

    QTransform transform;
    std::vector<QLineF> lines;
    QStringList texts;
    int lineCalls = 0;
    int penChanges = 0;
    int fontChanges = 0;
    int transformChanges = 0;
};

// A Letter page at the layout resolution that draws on a CountingEngine.
class CountingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 10200;
        case PdmHeight:
            return 13200;
        case PdmWidthMM:
            return 216;
        case PdmHeightMM:
            return 279;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(kReportLayoutDpi);
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 32;
        }
    }

    mutable CountingEngine engine;
};

// Three rows of three boxed cells: every cell draws all four of its borders, so inner borders
// are drawn by both cells beside them and the rows' bottoms are the next rows' tops.
ReportDocument boxedTable()
{
    RecordingDevice recording;
    ReportCanvas canvas(recording);
    canvas.SetFont(kFont);
    canvas.BeginDoc(6, 2);
    canvas.SetLeftMargin(1);
    canvas.SetTopMargin(1);
    for (int i = 0; i < 3; ++i)
        canvas.SetTab({ NAN, Justify::Left, 1.5, 0.05, 1 | 2 | 4 | 8, 0 });
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            canvas.PrintTab(QStringLiteral("r%1c%2").arg(row).arg(column));
        canvas.NewLine();
    }
    canvas.FinishTabBox(1);
    canvas.EndDoc();
    return recording.document();
}

// Items stacked where order shows: red text over a black rule, a filled box over a rule,
// translucent lines crossing, black text crossed by a black line, a picture; and rules in
// pieces that overlap, lie inside others, meet end to end or leave a small gap, across and
// down.
ReportDocument overlaps()
{
    RecordingDevice recording;
    ReportCanvas canvas(recording);
    canvas.SetFont(kFont);
    canvas.BeginDoc(3, 2);
    canvas.SetPenWidth(3);
    canvas.MoveTo(0.2, 0.3);
    canvas.LineTo(2.8, 0.3);
    canvas.SetFontColor(Qt::red);
    canvas.PrintXY(0.3, 0.35, QStringLiteral("RED OVER THE RULE"));
    canvas.MoveTo(0.2, 0.6);
    canvas.LineTo(2.8, 0.6);
    canvas.SetPenWidth(0);
    canvas.Rectangle(1, 0.5, 2, 0.7, QColor(0, 128, 0));
    canvas.SetPenWidth(4);
    canvas.SetPenColor(QColor(0, 0, 255, 128));
    canvas.MoveTo(0.2, 0.9);
    canvas.LineTo(2.8, 1.1);
    canvas.MoveTo(0.2, 1.1);
    canvas.LineTo(2.8, 0.9);
    canvas.SetFontColor(Qt::black);
    canvas.SetPenColor(Qt::black);
    canvas.SetPenWidth(1);
    canvas.PrintXY(0.3, 1.5, QStringLiteral("Crossed out"));
    canvas.MoveTo(0.2, 1.45);
    canvas.LineTo(1.5, 1.45);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    canvas.StretchDraw(2, 1.3, 2.5, 1.8, picture);
    for (const auto &[from, to] : { std::pair(0.2, 0.8), std::pair(0.3, 0.5), std::pair(0.6, 1.0),
                                    std::pair(1.0, 1.3), std::pair(1.35, 1.6) }) {
        canvas.MoveTo(from, 1.75);
        canvas.LineTo(to, 1.75);
        canvas.MoveTo(2.8, from);
        canvas.LineTo(2.8, to);
    }
    canvas.EndDoc();
    return recording.document();
}

QPen outlinePen(const ReportItem &item)
{
    QPen pen(item.color, item.penWidth * kReportLayoutDpi / 72);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Every item drawn on its own with all its state set and put back after: the picture the items
// make when nothing is shared, held back or joined.
void paintOneByOne(QPainter &painter, const ReportPage &page, int dpi)
{
    painter.setTransform(QTransform::fromScale(dpi / kReportLayoutDpi, dpi / kReportLayoutDpi));
    for (const ReportItem &item : page.items) {
        painter.save();
        const QPointF from(item.x * kReportLayoutDpi, item.y * kReportLayoutDpi);
        const QPointF to(item.x2 * kReportLayoutDpi, item.y2 * kReportLayoutDpi);
        switch (item.kind) {
        case ItemKind::Text: {
            QFont font = ReportQFont(item.font);
            font.setPixelSize(qRound(item.font.pointSize * kReportLayoutDpi / 72));
            painter.setFont(font);
            painter.setPen(item.color);
            painter.drawText(from, item.text);
            break;
        }
        case ItemKind::Line:
            if (item.penWidth > 0) {
                painter.setPen(outlinePen(item));
                painter.drawLine(from, to);
            }
            break;
        case ItemKind::Rect:
            painter.setPen(item.penWidth > 0 ? outlinePen(item) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(QRectF(from, to).normalized());
            break;
        case ItemKind::Image:
            painter.drawImage(QRectF(from, to).normalized(), item.image);
            break;
        }
        painter.restore();
    }
}

QImage blankPage(const ReportPage &page, int dpi)
{
    QImage image(qRound(page.width * dpi), qRound(page.height * dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage oneByOne(const ReportPage &page, int dpi, QPainter::RenderHints hints)
{
    QImage image = blankPage(page, dpi);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    paintOneByOne(painter, page, dpi);
    return image;
}

QImage batched(const ReportPage &page, int dpi, QPainter::RenderHints hints)
{
    QImage image = blankPage(page, dpi);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    ReportItemPainter items(painter, dpi, dpi);
    for (const ReportItem &item : page.items)
        items.paint(item);
    items.flush();
    return image;
}

int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({ largest, std::abs(qRed(p[x]) - qRed(q[x])),
                                 std::abs(qGreen(p[x]) - qGreen(q[x])),
                                 std::abs(qBlue(p[x]) - qBlue(q[x])) });
        }
    }
    return largest;
}

TEST(ReportItemPainterTest, SharedBordersAreDrawnOnceAsWholeLines)
{
    const ReportDocument document = boxedTable();
    const ReportPage &page = document.pages.front();
    const auto recordedLines
        = std::count_if(page.items.begin(), page.items.end(),
                        [](const ReportItem &item) { return item.kind == ItemKind::Line; });
    EXPECT_EQ(recordedLines, 3 * 6 + 3 + 3 * 3); // per row 6 sides and 3 bottoms; 3 tops

    CountingDevice device;
    {
        QPainter painter(&device);
        ReportItemPainter items(painter, kReportLayoutDpi, kReportLayoutDpi);
        for (const ReportItem &item : page.items)
            items.paint(item);
        items.flush();
    }
    const CountingEngine &engine = device.engine;

    // The table's four rules across and four down, each from end to end, in one call.
    std::vector<double> rows;
    std::vector<double> columns;
    for (const QLineF &line : engine.lines) {
        if (line.y1() == line.y2()) {
            EXPECT_DOUBLE_EQ(std::min(line.x1(), line.x2()), 1200);
            EXPECT_DOUBLE_EQ(std::max(line.x1(), line.x2()), 1200 + 3 * 1.5 * 1200);
            rows.push_back(line.y1());
        } else {
            ASSERT_EQ(line.x1(), line.x2());
            columns.push_back(line.x1());
        }
    }
    EXPECT_EQ(rows.size(), 4u);
    ASSERT_EQ(columns.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(columns[size_t(i)], 1200 + i * 1.5 * 1200);
    for (const QLineF &line : engine.lines) {
        if (line.x1() == line.x2()) {
            EXPECT_NEAR(std::min(line.y1(), line.y2()), *std::min_element(rows.begin(), rows.end()),
                        1e-6);
            EXPECT_NEAR(std::max(line.y1(), line.y2()), *std::max_element(rows.begin(), rows.end()),
                        1e-6);
        }
    }
    EXPECT_EQ(engine.lineCalls, 1);

    // One pen serves lines and text of one colour; font and scale are set once, if at all.
    EXPECT_EQ(engine.texts.size(), 9);
    EXPECT_EQ(engine.texts.front(), QStringLiteral("r0c0"));
    EXPECT_EQ(engine.penChanges, 1);
    EXPECT_EQ(engine.fontChanges, 1);
    EXPECT_EQ(engine.transformChanges, 0);
}

// Without antialiasing, drawing in batches and joined gives the very pixels of drawing each
// item on its own. With it, edge pixels where pieces overlapped were painted twice: at
// coverage a that darkens them by a(1 - a) of the full range more, at most a quarter.
TEST(ReportItemPainterTest, BatchingKeepsThePicture)
{
    const ReportDocument table = CanvasTestDocument();
    const ReportDocument stacked = overlaps();
    const ReportDocument borders = boxedTable();
    struct Case
    {
        const char *name;
        const ReportPage &page;
    };
    const Case cases[] = { { "first page", table.pages.front() },
                           { "second page", table.pages.back() },
                           { "overlaps", stacked.pages.front() },
                           { "boxed table", borders.pages.front() } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int dpi : { 96, 300 }) {
            SCOPED_TRACE(dpi);
            const QImage plain = oneByOne(c.page, dpi, {});
            EXPECT_EQ(batched(c.page, dpi, {}), plain);
            const QPainter::RenderHints smooth
                = QPainter::Antialiasing | QPainter::TextAntialiasing;
            EXPECT_LE(largestChannelDifference(batched(c.page, dpi, smooth),
                                               oneByOne(c.page, dpi, smooth)),
                      65);
        }
    }
}

// Each page's picture ends with the lines still held back: the table's closing rule shows.
TEST(ReportItemPainterTest, PagePicturesIncludeTheLastHeldLines)
{
    const ReportDocument document = CanvasTestDocument();
    ImageDevice device(96);
    ReplayDocument(document, device);
    ASSERT_EQ(device.images().size(), qsizetype(document.pages.size()));
    const QPainter::RenderHints hints
        = QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    for (size_t i = 0; i < document.pages.size(); ++i)
        EXPECT_EQ(device.images()[qsizetype(i)], batched(document.pages[i], 96, hints)) << i;
}

} // namespace
