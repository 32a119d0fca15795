// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/publisher/presdocumentpages.h"
#include "client/widgets/typinglimit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A titled group of radio buttons with ids in caption order.
QGroupBox *newRadioGroup(const char *objectName, const QString &title, const QStringList &captions,
                         QButtonGroup *buttons, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(objectName));
    auto *layout = new QVBoxLayout(group);
    // The loop index becomes the button's id, and that id is what the choice bindings write into
    // the document. Inserting or reordering captions therefore changes the meaning of values
    // already stored; a new caption belongs at the end.
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), group);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

} // namespace

PresPublishPage::PresPublishPage(PublisherContext &context, QWidget *parent)
    : PresDocumentPage(context, parent)
{
    using D = PresentationDocument;
    // The ids run from 0 for the printer through 1 for email, 2 for a file and 3 for the website
    // to 4 for the last entry. showState() compares against these numbers, so the caption list and
    // its tests must change together.
    auto *destinations = new QButtonGroup(this);
    QGroupBox *destination
        = newRadioGroup("DestGroup", tr(" Destination "),
                        { tr("Print to your printer"), tr("Email as an attachment"),
                          tr("Save as a file on your computer"), tr("Post to website"),
                          tr("Post to Pagora Pro Presentation") },
                        destinations, this);
    bindChoice(
        destinations, [](const D &doc) { return doc.DestGroup; },
        [](D &doc, int id) { doc.DestGroup = id; });
    // showState() reads the choice from the document and not from the clicked button, so this
    // connection is made after the binding that stores DestGroup. idClicked comes from the user's
    // clicks, not from setChecked(); the guard covers a click while the page has no document.
    connect(destinations, &QButtonGroup::idClicked, this, [this] {
        if (m_document)
            showState();
    });

    auto *formats = new QButtonGroup(this);
    m_formatOptions
        = newRadioGroup("FormatOptsGroup", tr(" Format Options "),
                        { tr("PDF Document (recommended)"), tr("Word Document"), tr("JPEG Image"),
                          tr("Excel File (no images)"), tr("Text File (no images)") },
                        formats, this);
    bindChoice(
        formats, [](const D &doc) { return doc.FormatOptsGroup; },
        [](D &doc, int id) { doc.FormatOptsGroup = id; });

    m_emailOptions = new QGroupBox(tr(" Email Options "), this);
    m_emailOptions->setObjectName(QStringLiteral("PublishEmailOptions"));

    m_webOptions = new QGroupBox(tr(" Web Publishing Options "), this);
    m_webOptions->setObjectName(QStringLiteral("PublishWebOptions"));
    auto *webLayout = new QVBoxLayout(m_webOptions);
    auto *webFormats = new QButtonGroup(this);
    // Both buttons carry their own object names, which newRadioGroup() does not give, so this pair
    // is built by hand inside the web options box.
    for (auto [name, caption, pdf] : { std::tuple("WebFormatPDF", tr("PDF"), true),
                                       std::tuple("WebFormatHTML", tr("HTML"), false) }) {
        auto *button = new QRadioButton(caption, m_webOptions);
        button->setObjectName(QLatin1String(name));
        webFormats->addButton(button, pdf ? 0 : 1);
        webLayout->addWidget(button);
    }
    // The document keeps a bool where the button group works with ids, so the pair of functions
    // translates: true selects id 0 (PDF), false id 1 (HTML), and a click on id 1 stores false.
    bindChoice(
        webFormats, [](const D &doc) { return doc.WebFormatPDF ? 0 : 1; },
        [](D &doc, int id) { doc.WebFormatPDF = id == 0; });
    webLayout->addWidget(bindCheck("WebSeparatePages",
                                   tr("Separate web page for each presentation page"),
                                   &D::WebSeparatePages));
    webLayout->addWidget(
        bindCheck("WebPageEndLines", tr("Horizontal lines between pages"), &D::WebPageEndLines));
    webLayout->addWidget(
        bindCheck("WebShowInPagora", tr("Show in Pagora frame"), &D::WebShowInPagora));

    m_pageRangeBox = new QGroupBox(tr(" Pages to Include "), this);
    m_pageRangeBox->setObjectName(QStringLiteral("PageRangeBox"));
    auto *rangeLayout = new QVBoxLayout(m_pageRangeBox);
    // Not kept with the document: each document starts with all pages.
    m_pageRange = new QLineEdit(m_pageRangeBox);
    m_pageRange->setObjectName(QStringLiteral("PageRange"));
    LimitTyping(m_pageRange, 25);
    rangeLayout->addWidget(m_pageRange);
    rangeLayout->addWidget(new QLabel(tr("Leave blank for all pages or enter page numbers "
                                         "separated by commas.  For example, 1,3,5-12."),
                                      m_pageRangeBox));

    // Groups hidden by showState() take no room in a Qt box layout, so the visible ones close up,
    // and the stretch after them keeps them at the top of the page.
    auto *layout = new QVBoxLayout(this);
    for (QGroupBox *group :
         { destination, m_formatOptions, m_emailOptions, m_webOptions, m_pageRangeBox })
        layout->addWidget(group);
    layout->addStretch();
}

// Returns the text just as typed, neither parsed nor checked; an empty string stands for all
// pages.
QString PresPublishPage::pageRange() const
{
    return m_pageRange->text();
}

// Needs a document, since m_document is read without a test; the click handler above checks it
// before calling. Only visibility changes here, so choices in a hidden group stay in the document
// and reappear with the group.
void PresPublishPage::showState()
{
    const int destination = m_document->DestGroup;
    // Email (1) and file (2) both produce a document file, so they share the format and page range
    // groups. Destination 1 shows format, range and email options, 2 shows format and range, 3
    // shows the web options alone, and 0 or 4 hides all four groups.
    const bool toFile = destination == 1 || destination == 2;
    m_formatOptions->setVisible(toFile);
    m_pageRangeBox->setVisible(toFile);
    m_emailOptions->setVisible(destination == 1);
    m_webOptions->setVisible(destination == 3);
}
