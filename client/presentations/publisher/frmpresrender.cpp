// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What the publisher window hands the renderer: its document, its items from their files and
// the rendering's questions as the publisher's boxes.
#include "client/presentations/publisher/frmpres.h"

#include "client/presentations/document/presentationfile.h"
#include "client/presentations/pressupplierrefresh.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/render/presrenderer.h"
#include "platform/prompts.h"

// Builds what the renderer works from and takes the date text back afterwards. Whichever way
// renderInput gets its supplier data, the shown item is written first, because items are read from
// their files and edits still on the page would be missed. One pass collects supplier data from
// the included items, and the input's item callback applies it to each item the renderer asks for.
// The callbacks hold this window, so the input must not be used after the window is gone.
std::shared_ptr<const PresSupplierRefresh>
TfrmPres::refreshSupplierBlocks(const PresRenderOptions &options)
{
    // The items are read from their files: the shown one goes there first.
    writeShownItem();
    auto suppliers = std::make_shared<PresSupplierRefresh>(m_context.cm);
    // With the option off the caller still gets an object, not null, so renderInput can apply it
    // without a test.
    if (!options.IncludeSupplierInfo)
        return suppliers;
    for (int index = 0; index < itemCount(); ++index) {
        const ItemReadResult read = m_items.files().ReadItemFile(
            itemId(index), 0, m_document, m_context.preferences.PrintAllColsDefault);
        if (read.item.IncludeInPres)
            suppliers->collect(read.item);
    }
    return suppliers;
}

// Pass the result of an earlier refreshSupplierBlocks call to save a second pass over the item
// files; null makes this method run that pass itself.
PresRenderInput TfrmPres::renderInput(const PresRenderOptions &options, bool previewing,
                                      std::shared_ptr<const PresSupplierRefresh> suppliers)
{
    // The renderer reads every item from its file: the shown one goes there first.
    if (suppliers)
        writeShownItem();
    else
        suppliers = refreshSupplierBlocks(options);
    // Margins that hold no positive number print with the defaults, and the fields show them.
    ValidateMargins(m_document);
    m_optionsPage->refresh();
    PresRenderInput input;
    // Assigned after ValidateMargins, so the renderer gets the corrected margins.
    input.document = m_document;
    input.itemCount = itemCount();
    // Runs when the renderer asks, not here: itemId and m_document are looked up at that moment,
    // so items must not be moved or removed while the input is in use. The captured pointer keeps
    // the supplier data alive as long as the callback.
    input.item = [this, suppliers](int index) {
        ItemReadResult read = m_items.files().ReadItemFile(
            itemId(index), 0, m_document, m_context.preferences.PrintAllColsDefault);
        suppliers->apply(read.item);
        // A member of a local is not moved by a plain return, so without the move the whole item
        // would be copied.
        return std::move(read.item);
    };
    input.options = options;
    input.previewing = previewing;
    input.today = m_context.today();
    input.fileName = m_docFileName;

    Prompts &prompts = *m_context.prompts;
    // The captured reference leads to the Prompts object itself, not to a local, so it stays valid
    // after this method returns.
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
        // Cancel and any reply not named above end here, so an unexpected reply never counts as
        // consent.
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
    input.questions.footerTooLong = [this, &prompts] {
        prompts.message(Prompts::Icon::Warning, QStringLiteral("Footer Too Long"),
                        QStringLiteral("Your footer is too long.  The maximum height for a footer "
                                       "is 4\".  The bottom of the footer will not print."),
                        this);
    };
    input.questions.columnsDropped = [this, &prompts] {
        prompts.message(Prompts::Icon::Information, QStringLiteral("Some columns will not print"),
                        QStringLiteral("Some of the price columns in the presentation will not "
                                       "print because there is not enough space.  To show all "
                                       "columns, you should reduce the number of products per "
                                       "row for the tile view and/or change the font size of "
                                       "the price grid.  You can also select which columns "
                                       "print by using the checkboxes at the top of the price "
                                       "grid."),
                        this);
    };
    return input;
}

void TfrmPres::takeRenderResult(const PresRenderResult &result)
{
    // A date that follows today is refreshed by every rendering, the preview's too.
    if (result.dateText != m_document.DateText) {
        // An unchanged text skips both steps, so the intro page is not refreshed without need.
        m_document.DateText = result.dateText;
        m_introPage->refresh();
    }
}
