// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationgrid.h"
#include "client/presentations/publisher/publishercontext.h"

#include <QWidget>

#include <functional>

struct PresentationDocument;

// The publisher's document-wide pages. Each shows the values of the open document and writes
// every edit straight into it, then says changed() (the window marks the document unsaved).
// Showing a document (setDocument, refresh) writes nothing and says nothing.
class PresDocumentPage : public QWidget
{
    Q_OBJECT
public:
    PresDocumentPage(PublisherContext &context, QWidget *parent = nullptr);

    // The document the page edits from now on (not owned; it outlives the page's use of it).
    void setDocument(PresentationDocument *document);
    PresentationDocument *document() const { return m_document; }
    // Shows the document's values again after a change made elsewhere (a file read, a Reset).
    virtual void refresh() { }

Q_SIGNALS:
    void changed();

protected:
    PublisherContext &m_context;
    PresentationDocument *m_document = nullptr;
    // Set while refresh() fills the controls, so their change signals write nothing back.
    bool m_showing = false;
};

// "Introduction": the customer's address block, the tax rate, the introduction text, the
// title, reference number and date with their automatic options, Find Client and Save to
// Address Book.
class PresIntroPage : public PresDocumentPage
{
    Q_OBJECT
public:
    using PresDocumentPage::PresDocumentPage;
    // How many items the presentation has (Find Client asks about applying to them).
    void setItemCount(std::function<int()> itemCount) { m_itemCount = std::move(itemCount); }

Q_SIGNALS:
    // The tax rate changed: the shown item's totals follow.
    void taxRateChanged();
    // The user chose to apply a client's price adjustment to every item already there.
    void applyPriceAdjustmentToItems(const PriceAdjustment &adjustment);

protected:
    std::function<int()> m_itemCount;
};

// "Closing": the signature block and the closing text.
class PresClosingPage : public PresDocumentPage
{
    Q_OBJECT
public:
    using PresDocumentPage::PresDocumentPage;
};

// "Header": the first-page and additional-pages headers with their logos.
class PresHeaderPage : public PresDocumentPage
{
    Q_OBJECT
public:
    using PresDocumentPage::PresDocumentPage;
};

// "Footer": the first-page and additional-pages footers and the footer options.
class PresFooterPage : public PresDocumentPage
{
    Q_OBJECT
public:
    using PresDocumentPage::PresDocumentPage;
};

// "Options": page setup, fonts and colours, item formatting, miscellaneous, each with Reset.
class PresOptionsPage : public PresDocumentPage
{
    Q_OBJECT
public:
    using PresDocumentPage::PresDocumentPage;

Q_SIGNALS:
    // The currency symbol changed: the shown item's price grid labels follow.
    void currencySymbolChanged();
};

// "Notes": the internal notes.
class PresNotesPage : public PresDocumentPage
{
    Q_OBJECT
public:
    using PresDocumentPage::PresDocumentPage;
};

// "Publish": the destination choice and the groups it shows; publishing itself comes later.
class PresPublishPage : public PresDocumentPage
{
    Q_OBJECT
public:
    using PresDocumentPage::PresDocumentPage;
};
