// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/publisher/document/presdocumentpages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QTextEdit>
#include <QVBoxLayout>

// Builds the footer controls and ties them to the document's fields through member pointers, so
// the base class's binding helpers do the loading and storing. What is left to this page is one
// dependency: the text and alignment for additional pages are the user's to edit only while they
// differ from the first page. showState applies that rule from the document's flag, and needs a
// bound document to do so.
PresFooterPage::PresFooterPage(PublisherContext &context, QWidget *parent)
    : PresDocumentPage(context, parent)
{
    using D = PresentationDocument;
    auto *first = new QGroupBox(tr(" Footer (first page) "), this);
    auto *firstGrid = new QGridLayout(first);
    QTextEdit *footerFirst = bindText("FooterFirst", &D::FooterFirst);
    firstGrid->addWidget(footerFirst, 0, 0);
    firstGrid->addWidget(bindAlignment("FooterFirstAlign", &D::FooterFirstAlign, footerFirst), 0, 1,
                         Qt::AlignTop);

    auto *addtl = new QGroupBox(tr(" Footer (additional pages) "), this);
    auto *addtlGrid = new QGridLayout(addtl);
    QCheckBox *same = bindCheck("FootSameAsFirst", tr("Same as first page"), &D::FootSameAsFirst);
    // showState reads the flag from the document and not from the box, so this is connected after
    // bindCheck has set up the box. Qt runs slots in the order they were connected.
    connect(same, &QCheckBox::clicked, this, [this] {
        // With no document bound, showState would dereference a null pointer.
        if (m_document)
            showState();
    });
    // The text and its alignment are kept as members because showState has to reach them later.
    m_footerAddtl = bindText("FooterAddtl", &D::FooterAddtl);
    m_footerAddtlAlign = bindAlignment("FooterAddtlAlign", &D::FooterAddtlAlign, m_footerAddtl);
    addtlGrid->addWidget(same, 0, 0);
    addtlGrid->addWidget(m_footerAddtl, 1, 0);
    addtlGrid->addWidget(m_footerAddtlAlign, 1, 1, Qt::AlignTop);

    auto *options = new QGroupBox(tr(" Footer Options "), this);
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(
        bindCheck("IncludeFileName", tr("Include file name in footer"), &D::IncludeFileName));
    optionsLayout->addWidget(bindCheck("IncludeRefInFoot", tr("Include reference number in footer"),
                                       &D::IncludeRefInFoot));
    optionsLayout->addWidget(
        bindCheck("IncludePgInFoot", tr("Include page number in footer"), &D::IncludePgInFoot));
    optionsLayout->addWidget(
        bindCheck("FooterLine", tr("Print line above footer"), &D::FooterLine));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(addtl);
    layout->addWidget(options);
}

void PresFooterPage::showState()
{
    setTextLocked(m_footerAddtl, m_document->FootSameAsFirst);
    m_footerAddtlAlign->setEnabled(!m_document->FootSameAsFirst);
}
