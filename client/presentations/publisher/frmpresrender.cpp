// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What the publisher window hands the renderer: its document, its items from their files and
// the rendering's questions as the publisher's boxes.
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/render/presrenderer.h"
#include "platform/prompts.h"

PresRenderInput TfrmPres::renderInput(const PresRenderOptions &options, bool previewing)
{
    // The renderer reads every item from its file: the shown one goes there first.
    writeShownItem();
    PresRenderInput input;
    input.document = m_document;
    input.itemCount = itemCount();
    input.item = [this](int index) {
        ItemReadResult read = m_itemFiles.ReadItemFile(itemId(index), 0, m_document,
                                                       m_context.preferences.PrintAllColsDefault);
        return std::move(read.item);
    };
    input.options = options;
    input.previewing = previewing;
    input.today = m_context.today();
    input.fileName = m_docFileName;

    Prompts &prompts = *m_context.prompts;
    input.questions.privateInformation = [this, &prompts](const QString &text) {
        switch (prompts.questionWithCancel(QStringLiteral("Include Private Information"), text,
                                           this)) {
        case Prompts::Reply::Yes:
            return PresRenderQuestions::Answer::Yes;
        case Prompts::Reply::No:
            return PresRenderQuestions::Answer::No;
        case Prompts::Reply::Cancel:
            break;
        }
        return PresRenderQuestions::Answer::Cancel;
    };
    input.questions.colourWarning = [this, &prompts] {
        prompts.message(Prompts::Icon::Warning, QStringLiteral("Format Problem"),
                        QStringLiteral("Some of your text will not be displayed because you have "
                                       "selected a foreground color that is the same as a "
                                       "background color for an area.  Please visit the "
                                       "Formatting area to correct the problem."),
                        this);
    };
    return input;
}
