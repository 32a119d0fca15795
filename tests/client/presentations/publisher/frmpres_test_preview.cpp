// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's preview offscreen: built when its node is chosen, closed when another
// is, laid out on letter paper without a printer, and the only page that takes the wheel.
#include "frmpres_testfixture.h"

#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/publish/prespreviewpage.h"
#include "client/presentations/publisher/publish/prespreviewpaper.h"
#include "client/presentations/publisher/publish/prespreviewview.h"
#include "client/print/reportprogress.h"
#include "client/widgets/delayedprogress.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QWheelEvent>

namespace {

// Drives the publisher window by changing the current node of its navigation tree, then checks
// what the preview page holds. Some tests replace the window's previewRender with a lambda that
// draws on the canvas it is handed, which puts page count, abort and timing under their control;
// the others run the window's own rendering. The rendering runs inside the choose call, so the
// checks after it need no waiting. Each test begins with startShown, because the visibility and
// paint checks mean something only in a shown window.
class PublisherPreviewTest : public PublisherWindowTest
{
protected:
    TfrmPres &startShown()
    {
        TfrmPres &w = start();
        // No printer: the preview is laid out all the same.
        w.previewPaperSize
            = [](bool landscape) { return PreviewPaperSize(landscape, QPrinterInfo()); };
        w.resize(1000, 760);
        w.show();
        QApplication::processEvents();
        return w;
    }
    // Qt signals no change when the node is already current, so a test that wants a second
    // rendering has to choose another node in between.
    void choose(TfrmPres &w, int root) { w.nav()->setCurrentItem(w.nav()->topLevelItem(root)); }
    static void wheelDown(QWidget *target)
    {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // An angle delta of -120 is one notch towards the user, which scrolls down. sendEvent
        // delivers it before returning, so a scroll bar can be read straight after.
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(PublisherPreviewTest, ChoosingThePreviewRendersAndAnotherNodeClosesIt)
{
    TfrmPres &w = startShown();
    ASSERT_TRUE(w.documentOpen());
    EXPECT_FALSE(w.previewLoaded());

    choose(w, TfrmPres::PreviewNode);
    EXPECT_EQ(w.pages()->currentWidget(), w.previewPage());
    ASSERT_TRUE(w.previewLoaded());
    EXPECT_TRUE(w.nav()->isEnabled());
    EXPECT_EQ(w.previewPage()->findChild<QLabel *>(QStringLiteral("PageCnt"))->text(),
              QStringLiteral("Page 1 of 1"));
    // This refers into the preview's own document, which leaving the node empties, so the second
    // visit below takes a new reference.
    const report::ReportPage &page = w.previewPage()->document().pages.front();
    EXPECT_EQ(QSizeF(page.width, page.height), QSizeF(8.5, 11));

    choose(w, TfrmPres::NotesNode);
    EXPECT_FALSE(w.previewLoaded());
    EXPECT_EQ(w.previewPage()->pageCount(), 0);

    // Each visit renders afresh, in the document's orientation now.
    w.document().Options.Landscape = true;
    choose(w, TfrmPres::PreviewNode);
    ASSERT_TRUE(w.previewLoaded());
    const report::ReportPage &wide = w.previewPage()->document().pages.front();
    EXPECT_EQ(QSizeF(wide.width, wide.height), QSizeF(11, 8.5));

    // An item chosen closes it too; so does closing the document.
    w.AddItemClick();
    EXPECT_FALSE(w.previewLoaded());
    choose(w, TfrmPres::PreviewNode);
    ASSERT_TRUE(w.previewLoaded());
    // The edits above changed the document; marked as saved, it gives the close no unsaved changes
    // to deal with.
    w.SetSaved(true);
    w.MenuCloseClick();
    EXPECT_FALSE(w.previewLoaded());
}

TEST_F(PublisherPreviewTest, TheRenderingsPagesAreShownAndAnAbortedOneShowsNothing)
{
    TfrmPres &w = startShown();
    bool previewing = false;
    bool abort = false;
    // The lambda captures by reference: previewing is read once choose returns, and setting abort
    // later changes what the same lambda does on the second visit.
    w.previewRender = [&](report::ReportCanvas &canvas, TdmPrint &, PresRenderInput &input) {
        previewing = input.previewing && !input.options.DistributorReport;
        canvas.PrintXY(1, 1, QStringLiteral("first"));
        // Two page breaks after the first page make three pages; the last two count although
        // nothing is printed on them.
        canvas.NewPage();
        canvas.NewPage();
        if (abort)
            canvas.Abort();
        return PresRenderResult { input.options, "December 15, 2026" };
    };

    choose(w, TfrmPres::PreviewNode);
    EXPECT_TRUE(previewing);
    ASSERT_TRUE(w.previewLoaded());
    EXPECT_EQ(w.previewPage()->pageCount(), 3);
    EXPECT_EQ(w.previewPage()->findChild<QLabel *>(QStringLiteral("PageCnt"))->text(),
              QStringLiteral("Page 1 of 3"));
    // The date that follows today, as the rendering left it, shows on the introduction.
    EXPECT_EQ(w.document().DateText, "December 15, 2026");
    EXPECT_EQ(w.introPage()->findChild<QLineEdit *>(QStringLiteral("DateText"))->text(),
              QStringLiteral("December 15, 2026"));
    // Taking over the rendering's date must not mark the document as changed.
    EXPECT_TRUE(w.docSaved());

    choose(w, TfrmPres::NotesNode);
    abort = true;
    choose(w, TfrmPres::PreviewNode);
    EXPECT_FALSE(w.previewLoaded());
    // Pages were already laid out before the abort, so the box has to be hidden again and not
    // merely left unfilled.
    EXPECT_FALSE(w.previewPage()->scrollBox()->isVisible());
    EXPECT_TRUE(w.previewPage()->toolBar()->isEnabled());
    EXPECT_TRUE(w.nav()->isEnabled());
}

// A long preview shows "Report Status" over the publisher; its Cancel ends the rendering at the
// next page and the preview shows nothing, with the window usable again.
TEST_F(PublisherPreviewTest, CancelInTheStatusWindowStopsThePreview)
{
    TfrmPres &w = startShown();
    const auto savedDelay = DelayedProgress::showAfter;
    // With no delay the status window is up from the first page on. The setting is static and
    // outlives this test, so the old value is put back after the rendering.
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    int pages = 0;
    w.previewRender = [&](report::ReportCanvas &canvas, TdmPrint &, PresRenderInput &input) {
        // The limit of 100 ends the loop even if Cancel has no effect, and a missing status window
        // breaks out early; either way the count checked below is then wrong.
        for (; pages < 100 && !canvas.Aborted(); ++pages) {
            auto *status = w.findChild<QProgressDialog *>();
            if (!status || !status->isVisible())
                break;
            if (pages == 4)
                status->findChild<QPushButton *>()->click();
            canvas.PrintXY(1, 1, QStringLiteral("page"));
            canvas.NewPage();
        }
        return PresRenderResult { input.options, {} };
    };
    choose(w, TfrmPres::PreviewNode);
    DelayedProgress::showAfter = savedDelay;

    // Pages 0 to 3 pass normally. At 4 the click comes first, but that round still prints and
    // breaks the page, raising the count to 5 before Aborted() stops the loop.
    EXPECT_EQ(pages, 5);
    EXPECT_FALSE(w.previewLoaded());
    EXPECT_FALSE(w.previewPage()->scrollBox()->isVisible()) << "the first page shown meanwhile";
    // The status window must be gone altogether by now, not just hidden.
    EXPECT_EQ(w.findChild<QProgressDialog *>(), nullptr);
    EXPECT_TRUE(w.nav()->isEnabled());
}

// The first page shows, painted, as soon as it is laid out, while the rest of the
// presentation is still being rendered; the whole document follows.
TEST_F(PublisherPreviewTest, TheFirstPageShowsBeforeTheRestIsRendered)
{
    TfrmPres &w = startShown();
    struct PaintCounter : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The comparison adds 1 for a paint event and 0 for others; returning false lets the
            // view handle the event as usual.
            paints += event->type() == QEvent::Paint;
            return false;
        }
        int paints = 0;
    } painted;
    w.previewPage()->view()->installEventFilter(&painted);
    bool shownWhileRendering = false;
    int paintsWhileRendering = 0;
    QString firstPageWhileRendering;
    w.previewRender = [&](report::ReportCanvas &canvas, TdmPrint &, PresRenderInput &input) {
        canvas.PrintXY(1, 1, QStringLiteral("first"));
        canvas.NewPage();
        // These three values are taken between the first page break and the second page's text, so
        // the first page must be shown and painted within NewPage itself.
        shownWhileRendering = w.previewPage()->scrollBox()->isVisible();
        paintsWhileRendering = painted.paints;
        firstPageWhileRendering = report::DumpDocument(w.previewPage()->document());
        canvas.PrintXY(1, 1, QStringLiteral("second"));
        return PresRenderResult { input.options, {} };
    };

    choose(w, TfrmPres::PreviewNode);

    EXPECT_TRUE(shownWhileRendering);
    EXPECT_GT(paintsWhileRendering, 0);
    EXPECT_TRUE(firstPageWhileRendering.contains(QStringLiteral("\"first\"")))
        << qPrintable(firstPageWhileRendering);
    EXPECT_FALSE(firstPageWhileRendering.contains(QStringLiteral("second")));
    ASSERT_TRUE(w.previewLoaded());
    // The second page has no page break after it, yet it still counts once the rendering returns.
    EXPECT_EQ(w.previewPage()->pageCount(), 2);
    EXPECT_EQ(w.previewPage()->currentPage(), 1);
}

TEST_F(PublisherPreviewTest, OnlyThePreviewPageTakesTheWheel)
{
    TfrmPres &w = startShown();
    choose(w, TfrmPres::PreviewNode);
    ASSERT_TRUE(w.previewLoaded());
    // The preview is opened and left first, so wheel handling that stayed behind from it would
    // show up as notes that do not scroll.
    choose(w, TfrmPres::NotesNode);
    QApplication::processEvents();

    auto *notes = w.findChild<QTextEdit *>(QStringLiteral("PresNotes"));
    ASSERT_NE(notes, nullptr);
    QString longText;
    for (int n = 0; n < 200; ++n)
        longText += QStringLiteral("Line %1\n").arg(n);
    notes->setPlainText(longText);
    QApplication::processEvents();
    QScrollBar *bar = notes->verticalScrollBar();
    // Without a scroll range the bar could not move, and the check below would say nothing about
    // the wheel.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);

    // A scroll area receives its wheel events through the viewport, so that is the target.
    wheelDown(notes->viewport());
    EXPECT_GT(bar->value(), 0) << "the text scrolls by its own wheel";
}

} // namespace
