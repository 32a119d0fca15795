// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/messageboxes.h"
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/presentationnames.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/publish/presoptionboxes.h"
#include "client/presentations/publisher/publish/prespublishnames.h"
#include "client/services/shellhelpers.h"
#include "client/widgets/typinglimit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The link id as a number's text; empty for none ("0", nothing, no number).
QString linkIdText(const QByteArray &stored)
{
    // ok turns false for empty text and for text that is no number. Going through the number also
    // gives one spelling for each id: " 0042 " becomes "42", while "0" and "-5" give an empty
    // string.
    bool ok = false;
    const qlonglong id = stored.trimmed().toLongLong(&ok);
    return ok && id > 0 ? QString::number(id) : QString();
}

} // namespace

// Builds all parts of the page once, for each destination. Afterwards showState only shows, hides
// and enables them from the document's fields, so a new part that depends on the destination or
// the web format needs its line there too.
PresPublishPage::PresPublishPage(PublisherContext &context, QWidget *parent)
    : PresDocumentPage(context, parent)
{
    using D = PresentationDocument;
    auto *destinations = new QButtonGroup(this);
    QGroupBox *destination = NewPresRadioGroup("DestGroup", tr(" Destination "),
                                               PresDestinationCaptions(), destinations, this);
    // Where to publish is kept with the presentation but is no edit of it.
    bindChoice(
        destinations, [](const D &doc) { return doc.DestGroup; },
        [](D &doc, int id) { doc.DestGroup = id; }, false);
    // showState reads DestGroup from the document and not from the buttons, so the new id has to
    // be stored before this runs. Qt calls slots in the order they were connected: keep this
    // connection after bindChoice. Without a document showState would follow a null pointer.
    connect(destinations, &QButtonGroup::idClicked, this, [this] {
        if (m_document)
            showState();
    });

    auto *formats = new QButtonGroup(this);
    m_formatOptions = NewPresRadioGroup("FormatOptsGroup", tr(" Format Options "),
                                        PresFormatCaptions(), formats, this);
    bindChoice(
        formats, [](const D &doc) { return doc.FormatOptsGroup; },
        [](D &doc, int id) { doc.FormatOptsGroup = id; });

    m_emailOptions = new QGroupBox(tr(" Email Options "), this);
    m_emailOptions->setObjectName(QStringLiteral("PublishEmailOptions"));
    auto *emailLayout = new QFormLayout(m_emailOptions);
    m_emailName = new QLineEdit(m_emailOptions);
    m_emailName->setObjectName(QStringLiteral("EmailPublishName"));
    LimitTyping(m_emailName, 50);
    emailLayout->addRow(tr("Attachment File Name:"), m_emailName);

    m_webOptions = new QGroupBox(tr(" Web Publishing Options "), this);
    m_webOptions->setObjectName(QStringLiteral("PublishWebOptions"));
    auto *webLayout = new QVBoxLayout(m_webOptions);
    auto *nameRow = new QFormLayout;
    m_webName = new QLineEdit(m_webOptions);
    m_webName->setObjectName(QStringLiteral("WebPublishName"));
    LimitTyping(m_webName, 50);
    nameRow->addRow(tr("Name:"), m_webName);
    webLayout->addLayout(nameRow);
    auto *webFormats = new QButtonGroup(this);
    // The button ids are the reverse of the flag's numeric value: PDF is 0 and HTML is 1. The two
    // functions given to bindChoice below convert by the same rule, so change all three together.
    for (auto [name, caption, pdf] : { std::tuple("WebFormatPDF", tr("PDF"), true),
                                       std::tuple("WebFormatHTML", tr("HTML"), false) }) {
        auto *button = new QRadioButton(caption, m_webOptions);
        button->setObjectName(QLatin1String(name));
        webFormats->addButton(button, pdf ? 0 : 1);
        webLayout->addWidget(button);
    }
    bindChoice(
        webFormats, [](const D &doc) { return doc.WebFormatPDF ? 0 : 1; },
        [](D &doc, int id) { doc.WebFormatPDF = id == 0; });
    // The two page options depend on WebFormatPDF, so a change of format has to run showState to
    // enable or disable them.
    connect(webFormats, &QButtonGroup::idClicked, this, [this] {
        if (m_document)
            showState();
    });
    m_webPageOptions[0]
        = bindCheck("WebSeparatePages", tr("Separate web page for each presentation page"),
                    &D::WebSeparatePages);
    m_webPageOptions[1]
        = bindCheck("WebPageEndLines", tr("Horizontal lines between pages"), &D::WebPageEndLines);
    QCheckBox *inPagora
        = bindCheck("WebShowInPagora", tr("Show in Pagora frame"), &D::WebShowInPagora);
    // The frame setting changes the link but not which boxes are visible, so refreshing the link
    // is enough.
    connect(inPagora, &QCheckBox::clicked, this, [this] {
        if (m_document)
            showWebLink();
    });
    // Adding the check boxes to this layout makes them children of m_webOptions, so they are
    // hidden and shown together with that group.
    for (QWidget *box :
         { m_webPageOptions[0], m_webPageOptions[1], static_cast<QWidget *>(inPagora) })
        webLayout->addWidget(box);
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(new QLabel(tr("Current Link:"), m_webOptions));
    m_webLink = new QLineEdit(m_webOptions);
    m_webLink->setObjectName(QStringLiteral("WebPresLink"));
    m_webLink->setReadOnly(true);
    m_webLink->setMaxLength(100);
    m_webLink->setStyleSheet(QStringLiteral("background-color: #EAEAEA;"));
    linkRow->addWidget(m_webLink, 1);
    m_viewLink = new QPushButton(tr("&View"), m_webOptions);
    m_viewLink->setObjectName(QStringLiteral("ViewLinkBtn"));
    connect(m_viewLink, &QPushButton::clicked, this, &PresPublishPage::viewLink);
    m_emailLinkButton = new QPushButton(tr("&Email"), m_webOptions);
    m_emailLinkButton->setObjectName(QStringLiteral("EmailLinkBtn"));
    connect(m_emailLinkButton, &QPushButton::clicked, this, &PresPublishPage::emailLink);
    linkRow->addWidget(m_viewLink);
    linkRow->addWidget(m_emailLinkButton);
    webLayout->addLayout(linkRow);

    m_pageRangeBox = new QGroupBox(tr(" Pages to Include "), this);
    m_pageRangeBox->setObjectName(QStringLiteral("PageRangeBox"));
    auto *rangeLayout = new QVBoxLayout(m_pageRangeBox);
    // Not kept with the document: each document starts with all pages.
    m_pageRange = new QLineEdit(m_pageRangeBox);
    m_pageRange->setObjectName(QStringLiteral("PageRange"));
    LimitTyping(m_pageRange, 25);
    // The validator limits the characters and not their order: "1,3,5-12" passes, but so does
    // "12-5", so whoever uses the text has to parse it. The star lets the field stay empty, which
    // stands for all pages.
    m_pageRange->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 ,.\\-]*")), m_pageRange));
    rangeLayout->addWidget(m_pageRange);
    rangeLayout->addWidget(new QLabel(tr("Leave blank for all pages or enter page numbers "
                                         "separated by commas.  For example, 1,3,5-12."),
                                      m_pageRangeBox));

    m_options = new PresOptionBoxes(tr(" Options (not saved with presentation) "),
                                    { { "PubPrintCosts", tr("Include Costs") },
                                      { "PubPrintProfit", tr("Include Profit") },
                                      { "PubPrintPriceCodes", tr("Include Price Codes") },
                                      { "PubPrintSuppInfo", tr("Include Supplier Information") },
                                      { "PubPrintNotes", tr("Include Notes") } },
                                    QString(), this);
    auto *create = new QPushButton(tr("&Create"), this);
    create->setObjectName(QStringLiteral("CreateBtn"));
    connect(create, &QPushButton::clicked, this, &PresPublishPage::createClicked);

    // The list gives the order from top to bottom. Hidden boxes take no room in the layout, and
    // the stretch after them takes the spare height, so the parts left visible stay together at
    // the top.
    auto *layout = new QVBoxLayout(this);
    for (QWidget *part :
         { static_cast<QWidget *>(destination), static_cast<QWidget *>(m_formatOptions),
           static_cast<QWidget *>(m_emailOptions), static_cast<QWidget *>(m_webOptions),
           static_cast<QWidget *>(m_pageRangeBox), static_cast<QWidget *>(m_options),
           static_cast<QWidget *>(create) })
        layout->addWidget(part);
    layout->addStretch();
}

QString PresPublishPage::pageRange() const
{
    return m_pageRange->text();
}

// showState leaves the page range alone, so this call is what brings the field back to blank when
// another document is taken up.
void PresPublishPage::clearPageRange()
{
    m_pageRange->clear();
}

// Both destinations start with the same name. The two fields are not linked afterwards, so an edit
// in one does not reach the other.
void PresPublishPage::setPublishName(const QString &name)
{
    SetTextWhole(m_emailName, name);
    SetTextWhole(m_webName, name);
}

QString PresPublishPage::emailPublishName() const
{
    return m_emailName->text();
}

QString PresPublishPage::webPublishName() const
{
    return m_webName->text();
}

// The link is read back from the read-only field, so View and Email work with the text the user
// sees.
QString PresPublishPage::webLink() const
{
    return m_webLink->text();
}

void PresPublishPage::viewLink()
{
    const QString link = webLink();
    // The button is enabled by the link id and not by the text. The field can still be empty here,
    // when there is an id but WebPresentationLink gave nothing for it.
    if (link.isEmpty())
        return;
    // The address comes from the server: nothing but a web page is opened.
    if (!IsPresWebLink(link)) {
        ShowWarningBox(tr("Could not open link"),
                       tr("The link of the published presentation is not a web address, so it "
                          "was not opened."),
                       this);
        return;
    }
    OpenUrl(link, false);
}

void PresPublishPage::emailLink()
{
    const QString link = webLink();
    if (link.isEmpty())
        return;
    SendMapiMail(QString(), QStringLiteral("Promotional Products"),
                 QStringLiteral("\r\n\n") + link + u'\n', 0, QString(), QString());
}

// Needs a document; the click handlers test for one first. Destination 1 shows the format, page
// range and email boxes, 2 shows the format and page range only, and 3 shows the web box only.
// With another value all four are hidden.
void PresPublishPage::showState()
{
    const int destination = m_document->DestGroup;
    const bool toFile = destination == 1 || destination == 2;
    m_formatOptions->setVisible(toFile);
    m_pageRangeBox->setVisible(toFile);
    m_emailOptions->setVisible(destination == 1);
    m_webOptions->setVisible(destination == 3);
    // These options apply to HTML only. They are disabled and not unchecked, so their stored
    // values are still there when the user goes back from PDF.
    for (QWidget *box : m_webPageOptions)
        box->setEnabled(!m_document->WebFormatPDF);
    showWebLink();
}

// Makes the link anew only when something it depends on has changed, because this runs at each
// showState and WebPresentationLink is handed the server connection.
void PresPublishPage::showWebLink()
{
    const QString id = linkIdText(m_document->WebLinkID);
    const bool inPagora = m_document->WebShowInPagora;
    // The key joins the id and the frame setting: id 42 gives "42", a tab and "P" with the frame,
    // and "42" and a tab without it. The id holds digits only, so two different pairs cannot give
    // the same key.
    const QByteArray madeFor = id.toLatin1() + (inPagora ? "\tP" : "\t");
    if (id.isEmpty())
        m_webLink->clear();
    else if (madeFor != m_linkMadeFor || m_webLink->text().isEmpty())
        m_webLink->setText(WebPresentationLink(m_context.cm, id, inPagora));
    // The key is kept even when the link came back empty. The test for empty text above is what
    // makes the next call ask again in that case.
    m_linkMadeFor = madeFor;
    m_viewLink->setEnabled(!id.isEmpty());
    m_emailLinkButton->setEnabled(!id.isEmpty());
}
