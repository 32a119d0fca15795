// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/render/presrenderer.h"

#include "client/print/dmprint.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// Renders a presentation on the recording device (Arial 10 text, 1-inch margins, letter
// paper unless told) and keeps what the questions were asked:
//
//   document().ToName = "Ann Lee";
//   items = { includedItem() };
//   render();
//   EXPECT_EQ(pageTexts(1), ...);
class PresRenderTest : public ::testing::Test
{
protected:
    PresentationDocument &document() { return input.document; }

    static PresentationItem includedItem(bool pageBreakAfter = false)
    {
        PresentationItem item;
        item.IncludeInPres = true;
        item.ItemPageBreak = pageBreakAfter;
        return item;
    }

    PresRenderResult render(double pageWidth = 8.5, double pageHeight = 11)
    {
        input.itemCount = int(items.size());
        input.item = [this](int index) {
            ++itemsRead;
            return items.at(index);
        };
        input.questions.privateInformation = [this](const QString &text) {
            asked << text;
            return answer;
        };
        input.questions.footerTooLong = [this] { ++footerWarnings; };
        input.questions.colourWarning = [this] { ++colourWarnings; };
        canvas.BeginDoc(pageWidth, pageHeight);
        const PresRenderResult result = RenderPresentation(canvas, print, input);
        canvas.EndDoc();
        return result;
    }

    int pageCount() const { return int(device.document().pages.size()); }

    const report::ReportPage &page(int number) const
    {
        return device.document().pages.at(size_t(number - 1));
    }

    QStringList pageTexts(int number) const
    {
        QStringList texts;
        for (const report::ReportItem &item : page(number).items) {
            if (item.kind == report::ItemKind::Text)
                texts << item.text;
        }
        return texts;
    }

    // The page as report::DumpDocument writes it, without its "page" line.
    std::string pageDump(int number) const
    {
        report::ReportDocument one;
        one.pages.push_back(page(number));
        return report::DumpDocument(one).section(u'\n', 1).toStdString();
    }

    // The y of the first text of the page that reads text; -1 when none does.
    double yOf(int number, const QString &text) const
    {
        for (const report::ReportItem &item : page(number).items) {
            if (item.kind == report::ItemKind::Text && item.text == text)
                return item.y;
        }
        return -1;
    }

    PresRenderInput input;
    QList<PresentationItem> items;
    PresRenderQuestions::Answer answer = PresRenderQuestions::Answer::Yes;
    QStringList asked;
    int footerWarnings = 0;
    int colourWarnings = 0;
    int itemsRead = 0;

    report::RecordingDevice device;
    report::ReportCanvas canvas { device };
    TdmPrint print;
};
