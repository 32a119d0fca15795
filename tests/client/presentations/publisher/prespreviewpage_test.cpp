// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/prespreviewpage.h"

#include "client/presentations/publisher/publish/prespreviewpaper.h"
#include "client/presentations/publisher/publish/prespreviewview.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Pages drawn on a recording canvas, as the renderer draws them: each page's number as text.
report::ReportDocument Pages(int count, double width = 8.5, double height = 11)
{
    // The document is complete once EndDoc has run, so it is taken from the device after that.
    report::RecordingDevice device;
    report::ReportCanvas canvas(device);
    canvas.BeginDoc(width, height);
    for (int n = 1; n <= count; ++n) {
        // BeginDoc has already opened the first page, so three pages need just two calls of
        // NewPage.
        if (n > 1)
            canvas.NewPage();
        canvas.PrintXY(1, 1, QStringLiteral("Page %1").arg(n));
    }
    canvas.EndDoc();
    return device.document();
}

// Holds a page of fixed size that is really shown, because visibility, scroll ranges and the
// fitting zooms all depend on a finished layout. Tests load a document with show() and then act
// through buttons, the wheel or the page's own methods.
class PreviewPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page.resize(800, 600);
        page.show();
        QApplication::processEvents();
    }

    // Lets pending layout events run, so that scroll ranges and sizes are settled before a test
    // reads them.
    void show(report::ReportDocument document)
    {
        page.showDocument(std::move(document));
        QApplication::processEvents();
    }
    template<typename T> T *child(const char *name) const
    {
        return page.findChild<T *>(QLatin1String(name));
    }
    QString pageCnt() const { return child<QLabel>("PageCnt")->text(); }
    bool enabled(const char *button) const { return child<QToolButton>(button)->isEnabled(); }
    QScrollBar *vertical() const { return page.scrollBox()->verticalScrollBar(); }
    QScrollBar *horizontal() const { return page.scrollBox()->horizontalScrollBar(); }
    // Sends a wheel turn to the middle of the scroll area. 120 is one notch of a common wheel,
    // positive away from the user; the pixel delta stays empty, so the page has to go by the
    // angle.
    void wheel(int delta)
    {
        QWidget *viewport = page.scrollBox()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
    // Return is what commits the text, and the focus is set first as it would be for a user
    // typing.
    void typeZoom(const QString &text)
    {
        auto *edit = child<QComboBox>("ZoomEdit");
        edit->setFocus();
        edit->setEditText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Declared before the page, which is built with it and must be destroyed first.
    FakePrompts prompts;
    PresPreviewPage page { prompts };
};

TEST(PreviewZoomTest, TypedZoomIsAWholePercentWithinLimitsOrAFitByName)
{
    // Two odd values, unlike each other and unlike the limits, so a result shows which fit was
    // picked.
    const double pageWidth = 93.5, wholePage = 61.25;
    // A result of 0 means refused and cannot be mistaken for a zoom, as the lowest one is 25. The
    // text "0" is a valid number and is raised to 25, while "75.5" is refused for its fraction.
    // The long row of nines is too big for an integer, yet it still has to end at 200 and not be
    // refused. The names of the fits ignore case but need their space.
    const struct
    {
        const char *text;
        double zoom;
    } cases[] = {
        { "300", 200 },
        { "300%", 200 },
        { "99999999999999999999999", 200 },
        { "10", 25 },
        { "0", 25 },
        { "75", 75 },
        { " 75% ", 75 },
        { "75.5", 0 },
        { "-5", 0 },
        { "%", 0 },
        { "big", 0 },
        { "page width", pageWidth },
        { "PAGE WIDTH", pageWidth },
        { "Page Width", pageWidth },
        { "whole PAGE", wholePage },
        { "pagewidth", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedZoom(QString::fromLatin1(c.text), pageWidth, wholePage), c.zoom) << c.text;
}

TEST(PreviewPaperTest, WithoutAPrinterTheDocumentsOrientationOnLetter)
{
    // The flag stands for landscape: it swaps the two sides of the Letter sheet.
    EXPECT_EQ(PreviewPaperSize(false, QPrinterInfo()), QSizeF(8.5, 11));
    EXPECT_EQ(PreviewPaperSize(true, QPrinterInfo()), QSizeF(11, 8.5));
}

TEST_F(PreviewPageTest, PagesForwardAndBackWithTheCountAndButtons)
{
    // The text shown until a first document is handed over.
    EXPECT_EQ(pageCnt(), QStringLiteral("Loading..."));
    show(Pages(3));
    ASSERT_TRUE(page.loaded());
    EXPECT_TRUE(page.scrollBox()->isVisible());
    EXPECT_EQ(pageCnt(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(enabled("PrevBtn"));
    EXPECT_TRUE(enabled("NextBtn"));

    QTest::mouseClick(child<QToolButton>("NextBtn"), Qt::LeftButton);
    EXPECT_EQ(pageCnt(), QStringLiteral("Page 2 of 3"));
    EXPECT_TRUE(enabled("PrevBtn"));
    // From page 2 the first call reaches page 3 and the second finds nowhere to go.
    page.NextBtnClick();
    page.NextBtnClick(); // past the last page: nothing more
    EXPECT_EQ(pageCnt(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(enabled("NextBtn"));
    EXPECT_EQ(page.view()->pageRect().isEmpty(), false);

    page.PrevBtnClick();
    EXPECT_EQ(page.currentPage(), 2);

    // A new rendering starts again at its first page.
    show(Pages(2));
    // The earlier document was left on its page 2, so the 1 here comes from a reset.
    EXPECT_EQ(pageCnt(), QStringLiteral("Page 1 of 2"));
    page.closeDocument();
    EXPECT_FALSE(page.loaded());
    EXPECT_FALSE(page.scrollBox()->isVisible());
    // With no document open, the call must change nothing; the count stays 0.
    page.NextBtnClick();
    EXPECT_EQ(page.pageCount(), 0);
}

TEST_F(PreviewPageTest, ZoomStepsStopAtTheLimitsAndShowInBoxAndBar)
{
    show(Pages(1));
    EXPECT_EQ(page.zoom(), PresPreviewPage::kStartZoom);
    page.ZoomInBtnClick();
    // The zoom, the box and the slider are checked together, as a step must update all three.
    EXPECT_EQ(page.zoom(), 80);
    EXPECT_EQ(child<QComboBox>("ZoomEdit")->currentText(), QStringLiteral("80%"));
    EXPECT_EQ(child<QSlider>("ZoomBar")->value(), 80);

    // 195 is too near the top for a whole step, so the step is cut to end at 200 exactly; 31 is
    // likewise cut to 25 further down. At a limit, the button leading beyond it is disabled.
    page.setZoom(195);
    page.ZoomInBtnClick();
    EXPECT_EQ(page.zoom(), 200);
    EXPECT_FALSE(enabled("ZoomInBtn"));
    page.ZoomInBtnClick();
    EXPECT_EQ(page.zoom(), 200);

    page.setZoom(31);
    page.ZoomOutBtnClick();
    EXPECT_EQ(page.zoom(), 25);
    EXPECT_FALSE(enabled("ZoomOutBtn"));
    EXPECT_TRUE(enabled("ZoomInBtn"));

    // Here the slider is the source, so the change has to travel from it to the page and on to the
    // box. At 150% a page of 8.5 inches on a 96 dpi view would be 8.5 * 96 * 1.5 = 1224 pixels
    // wide.
    child<QSlider>("ZoomBar")->setValue(150);
    EXPECT_EQ(page.zoom(), 150);
    EXPECT_EQ(child<QComboBox>("ZoomEdit")->currentText(), QStringLiteral("150%"));
    // The drawn page follows the zoom.
    EXPECT_NEAR(page.view()->pageRect().width(), 8.5 * page.view()->dpiX() * 1.5, 0.01);
}

TEST_F(PreviewPageTest, TypedZoomTakesEnterAndRefusesWhatIsNoMeasurement)
{
    show(Pages(1));
    // Above the limit, so it is lowered to 200 without a message, and the box is rewritten to what
    // was applied.
    typeZoom(QStringLiteral("300"));
    EXPECT_EQ(page.zoom(), 200);
    EXPECT_EQ(child<QComboBox>("ZoomEdit")->currentText(), QStringLiteral("200%"));

    // Refused with one message; the zoom stays, and the box goes back to it instead of keeping the
    // rejected text.
    typeZoom(QStringLiteral("75.5"));
    EXPECT_EQ(page.zoom(), 200);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Invalid measurement"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("That is not a valid measurement."));
    EXPECT_EQ(child<QComboBox>("ZoomEdit")->currentText(), QStringLiteral("200%"));

    // Empty text is neither a zoom nor a mistake: nothing changes, and the count of messages stays
    // at one.
    typeZoom(QString());
    EXPECT_EQ(page.zoom(), 200);
    EXPECT_EQ(prompts.shown.size(), 1u);

    // The fit may be a fraction of a percent, unlike typed numbers, so it is compared with a
    // tolerance.
    typeZoom(QStringLiteral("page WIDTH"));
    EXPECT_NEAR(page.zoom(), page.pageWidthZoom(), 0.001);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(PreviewPageTest, PageWidthFillsTheAreasWidthAndWholePageShowsItAll)
{
    // Both orientations are tried, so that a fit mixing up width and height would fail in at least
    // one of them.
    for (const QSizeF paper : { QSizeF(8.5, 11), QSizeF(11, 8.5) }) {
        show(Pages(1, paper.width(), paper.height()));
        // The room there would be without scroll bars, which is the right measure for a whole page
        // since it needs none. The page width is compared with the actual viewport instead, where
        // a vertical bar may take up space.
        const QSize area = page.scrollBox()->maximumViewportSize();
        // The part of the view around the page. It is added to the page's size as it is, not
        // scaled by the zoom.
        const QSize chrome = page.view()->chrome();

        page.setZoom(page.pageWidthZoom());
        // A scroll bar may come or go with the new zoom, so the layout must settle before the
        // viewport's width is read.
        QApplication::processEvents();
        EXPECT_NEAR(page.view()->pageRect().width() + chrome.width(),
                    page.scrollBox()->viewport()->width(), 1)
            << paper.width();
        EXPECT_EQ(horizontal()->maximum(), 0) << paper.width();

        page.setZoom(page.wholePageZoom());
        const QRectF shown = page.view()->pageRect();
        // Half a pixel is allowed for rounding. Fitting inside is not enough, as a tiny page would
        // do so too; the larger of the two ratios must therefore come to about 1.
        EXPECT_LE(shown.width() + chrome.width(), area.width() + 0.5);
        EXPECT_LE(shown.height() + chrome.height(), area.height() + 0.5);
        // The page meets the area's edges on one side.
        EXPECT_NEAR(std::max((shown.width() + chrome.width()) / area.width(),
                             (shown.height() + chrome.height()) / area.height()),
                    1, 0.01)
            << paper.width();
        QApplication::processEvents();
        EXPECT_EQ(vertical()->maximum(), 0) << "a whole page needs no scrolling";
    }
}

TEST_F(PreviewPageTest, WheelScrollsAndTurnsThePageAtEitherEnd)
{
    show(Pages(2));
    page.setZoom(200);
    QApplication::processEvents();
    // The page must be more than two steps taller than the area, or a single notch could already
    // reach the bottom and the next checks would mean nothing.
    ASSERT_GT(vertical()->maximum(), 2 * PresPreviewPage::kWheelStep);

    wheel(120); // away from the user on the first page's top: nothing more
    EXPECT_EQ(page.currentPage(), 1);
    EXPECT_EQ(vertical()->value(), 0);
    // One notch towards the user moves down by one step and stays on the page, since the bottom is
    // not reached.
    wheel(-120);
    EXPECT_EQ(vertical()->value(), PresPreviewPage::kWheelStep);

    // Moved to the bottom by hand, because the page turns on a notch that finds no room left, not
    // on the one that arrives there.
    vertical()->setValue(vertical()->maximum());
    wheel(-120); // the bottom reached: the next page from its top
    EXPECT_EQ(page.currentPage(), 2);
    EXPECT_EQ(vertical()->value(), 0);

    wheel(120); // the second page's top: the first page at its bottom
    EXPECT_EQ(page.currentPage(), 1);
    EXPECT_EQ(vertical()->value(), vertical()->maximum());

    // Back to page 2 by the button, then to its bottom, to try the end of the document.
    page.NextBtnClick();
    vertical()->setValue(vertical()->maximum());
    wheel(-120); // the last page's bottom: nothing more
    EXPECT_EQ(page.currentPage(), 2);
    EXPECT_EQ(vertical()->value(), vertical()->maximum());
}

TEST_F(PreviewPageTest, DragMovesThePageWithTheHandClosedMeanwhile)
{
    show(Pages(1));
    page.setZoom(200);
    QApplication::processEvents();
    QWidget *view = page.view();
    // Starts away from the corner, so the drag has room to scroll and a wrong direction would
    // show.
    vertical()->setValue(100);
    horizontal()->setValue(100);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);

    // Another button does not drag.
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(300, 300));
    QTest::mouseMove(view, QPoint(250, 250));
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(250, 250));
    EXPECT_EQ(vertical()->value(), 100);

    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    // Built by hand so that it carries the left button as held: a move has no button of its own,
    // and the held ones are passed separately.
    QMouseEvent move(QEvent::MouseMove, QPointF(260, 250), view->mapToGlobal(QPointF(260, 250)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    // The hand went from 300,300 to 260,250, which is 40 to the left and 50 up. The page follows
    // it, so the scroll values grow by the same amounts: 100 + 40 = 140 and 100 + 50 = 150.
    EXPECT_EQ(horizontal()->value(), 140);
    EXPECT_EQ(vertical()->value(), 150);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(260, 250));
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(PreviewPageTest, RulersAddTheirBandsAroundThePage)
{
    show(Pages(1));
    const QSize without = page.view()->size();
    QTest::mouseClick(child<QToolButton>("ShowRuler"), Qt::LeftButton);
    EXPECT_TRUE(page.view()->rulers());
    // One band's thickness is added to the width and one to the height; the page itself keeps its
    // size.
    EXPECT_EQ(page.view()->size(),
              without + QSize(PresPreviewView::kRulerSize, PresPreviewView::kRulerSize));
    // The same handler switches the rulers off again, and the size must return exactly.
    page.ShowRulerClick();
    EXPECT_EQ(page.view()->size(), without);
}

// A header logo shows whole at every zoom, its bottom rows too, where print shows it: the
// page's drawing sits at the page's place in the view, rulers or not.
TEST(PreviewViewTest, DrawsTheLogoWholeWhereThePageHasIt)
{
    report::RecordingDevice device;
    report::ReportCanvas canvas(device);
    canvas.BeginDoc(8.5, 11);
    // The picture is twice as wide as high, and so is its place on the page: from 1.0 to 3.0
    // inches across and from 0.6 to 1.6 down. One solid colour makes any sampled point easy to
    // judge.
    QImage logo(600, 300, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    canvas.StretchDraw(1.0, 0.6, 3.0, 1.6, logo);
    canvas.EndDoc();
    // The views below are given the address of this page, so it has to outlast them.
    const report::ReportPage &sheet = device.document().pages.front();

    // Each zoom is tried with and without rulers, as both move the place where the page begins
    // inside the view.
    for (const double zoom : { 70.0, 100.0, 25.0, 150.0 }) {
        for (const bool rulers : { false, true }) {
            PresPreviewView view;
            view.setPage(&sheet);
            view.setZoom(zoom);
            view.setRulers(rulers);
            // Draws the view into a picture without showing it on screen.
            const QImage shot = view.grab().toImage();
            const QRectF page = view.pageRect();
            // Inches on the page, then a few pixels in (positive) or out (negative).
            const auto at = [&](double x, double y, int dx, int dy) {
                return shot.pixelColor(
                    int(std::floor(page.left() + x * view.dpiX() * zoom / 100)) + dx,
                    int(std::floor(page.top() + y * view.dpiY() * zoom / 100)) + dy);
            };
            const std::string name = std::to_string(int(zoom)) + (rulers ? "% rulers" : "%");
            // Just inside each corner of the logo, and just under its bottom.
            EXPECT_EQ(at(1.0, 0.6, 3, 3), QColor(Qt::blue)) << name;
            EXPECT_EQ(at(3.0, 0.6, -3, 3), QColor(Qt::blue)) << name;
            EXPECT_EQ(at(3.0, 1.6, -3, -3), QColor(Qt::blue)) << name;
            EXPECT_EQ(at(1.0, 1.6, 3, -3), QColor(Qt::blue)) << name;
            // Three pixels below the bottom edge the paper must be white again, so a logo drawn
            // too low or too large fails here even if its corners are blue.
            EXPECT_EQ(at(2.0, 1.6, 0, 3), QColor(Qt::white)) << name;
        }
    }
}

} // namespace
