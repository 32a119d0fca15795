// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/presdocumentpages.h"

// Keeps the context and the open document for a page; setDocument changes the document and has it
// shown through the virtual refresh().
PresDocumentPage::PresDocumentPage(PublisherContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
}

void PresDocumentPage::setDocument(PresentationDocument *document)
{
    // Stored before refresh(), which takes no argument and finds the document through this
    // pointer.
    m_document = document;
    refresh();
}
