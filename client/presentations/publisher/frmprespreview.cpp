// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The preview: the presentation rendered into recorded pages and handed to the preview page.
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/publish/prespreviewpage.h"
#include "client/presentations/publisher/publish/prespreviewpaper.h"
#include "client/print/dmprint.h"
#include "platform/report/reportcanvas.h"

#include <QApplication>
#include <QPrinterInfo>

#include <optional>

// Fills the preview page from the current document. BuildPreview shows a loading state, gathers
// options and paper size, and lets RecordReport drive the renderer, passing on the first page
// early and the full document at the end. If a document is still being opened, the request is held
// and repeated afterwards. The tree is disabled and the busy cursor set for the run because events
// are processed during it; both are undone at the end, after success or failure.
void TfrmPres::BuildPreview()
{
    // Shown once the open has ended, when the document is still open then.
    if (holdWhileOpening(QStringLiteral("preview"), [this] {
            if (!m_documentOpen)
                return;
            QTreeWidgetItem *preview = m_nav->topLevelItem(PreviewNode);
            // Selecting a node that is already current raises no change signal in Qt, so the
            // preview is built directly then; otherwise the selection leads here through
            // NavChange.
            if (m_nav->currentItem() == preview)
                BuildPreview();
            else
                m_nav->setCurrentItem(preview);
        })) {
        m_previewPage->showLoading();
        return;
    }
    m_previewPage->showLoading();
    m_nav->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const bool landscape = m_document.Options.Landscape;
    const QSizeF paper = previewPaperSize
        ? previewPaperSize(landscape)
        : PreviewPaperSize(landscape, QPrinterInfo::defaultPrinter());
    PresRenderInput input = renderInput(ReadRenderOptions(false), true);
    std::optional<TdmPrint> ownPrint;
    // Without a shared print object a local one is created, and it lives until this method
    // returns, which covers the whole recording.
    TdmPrint &print = dmPrint ? *dmPrint : ownPrint.emplace();
    PresRenderResult rendered;
    // The first page shows as soon as it is laid out, while the rest is rendered.
    const auto firstPage = [this](const report::ReportPage &page, int number) {
        if (number != 1)
            return;
        m_previewPage->showFirstPage(page);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    std::optional<report::ReportDocument> pages = RecordReport(
        [&](report::ReportCanvas &canvas) {
            rendered = previewRender ? previewRender(canvas, print, input)
                                     : RenderPresentation(canvas, print, input);
        },
        paper.width(), paper.height(), this, true, firstPage);
    // An empty result means no report was recorded, so the render result is dropped and the page
    // shows nothing.
    if (pages)
        takeRenderResult(rendered);
    if (pages)
        m_previewPage->showDocument(std::move(*pages));
    else
        m_previewPage->showNothing();

    m_nav->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfrmPres::ClosePreview()
{
    m_previewPage->closeDocument();
}

bool TfrmPres::previewLoaded() const
{
    return m_previewPage->loaded();
}
