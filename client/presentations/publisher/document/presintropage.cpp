// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/publisher/document/presaddressblock.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/session/neighbourservices.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A field the program fills by itself is grey and read-only; the user's own is black.
void setAutomatic(QLineEdit *edit, bool automatic)
{
    edit->setReadOnly(automatic);
    // The widget's palette can't be changed in place: a copy is altered and set back.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, automatic ? QColor(Qt::gray) : QColor(Qt::black));
    edit->setPalette(palette);
}

} // namespace

// Builds the recipient, introduction and general groups. Plain fields are bound directly to the
// document, while the two automatic-text boxes and the client buttons have handlers of their own,
// because they change several things at once.
PresIntroPage::PresIntroPage(PublisherContext &context, QWidget *parent)
    : PresDocumentPage(context, parent)
{
    auto *to = new QGroupBox(tr(" To "), this);
    // Made without a parent, since it becomes part of toLayout below. Giving it the group box
    // would make it the box's own layout, and a widget takes only one.
    auto *toForm = new QFormLayout;
    // This table and toCaptions are matched by position: entry 6, ToZip, gets the seventh caption,
    // "Zip:". A field added to one has to be added at the same place in the other, and the loop's
    // count of 10 raised.
    const std::pair<const char *, QByteArray PresentationDocument::*> toFields[] = {
        { "ToName", &PresentationDocument::ToName },
        { "ToCo", &PresentationDocument::ToCo },
        { "ToAddr1", &PresentationDocument::ToAddr1 },
        { "ToAddr2", &PresentationDocument::ToAddr2 },
        { "ToCity", &PresentationDocument::ToCity },
        { "ToState", &PresentationDocument::ToState },
        { "ToZip", &PresentationDocument::ToZip },
        { "ToPhone", &PresentationDocument::ToPhone },
        { "ToFax", &PresentationDocument::ToFax },
        { "ToEmail", &PresentationDocument::ToEmail },
    };
    const QString toCaptions[]
        = { tr("Name:"),  tr("Company:"), tr("Address 1:"), tr("Address 2:"), tr("City:"),
            tr("State:"), tr("Zip:"),     tr("Phone:"),     tr("Fax:"),       tr("Email:") };
    for (int i = 0; i < 10; ++i)
        toForm->addRow(toCaptions[i], bindLine(toFields[i].first, toFields[i].second));
    QLineEdit *taxRate = bindLine("TaxRate", &PresentationDocument::TaxRate, 6);
    // textEdited is sent for the user's typing but not for setText, so a rate filled in by the
    // program has to be announced separately, as findClient does.
    connect(taxRate, &QLineEdit::textEdited, this, &PresIntroPage::taxRateChanged);
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(taxRate);
    taxRow->addWidget(new QLabel(QStringLiteral("%"), to));
    taxRow->addStretch();
    toForm->addRow(tr("Tax Rate:"), taxRow);
    auto *loadClient = new QPushButton(tr("Find Client..."), to);
    loadClient->setObjectName(QStringLiteral("LoadClientBtn"));
    auto *saveClient = new QPushButton(tr("Save to Address Book..."), to);
    saveClient->setObjectName(QStringLiteral("SaveClientBtn"));
    connect(loadClient, &QPushButton::clicked, this, &PresIntroPage::findClient);
    connect(saveClient, &QPushButton::clicked, this, &PresIntroPage::saveClient);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(loadClient);
    buttons->addWidget(saveClient);
    buttons->addStretch();
    auto *toLayout = new QVBoxLayout(to);
    toLayout->addLayout(toForm);
    toLayout->addLayout(buttons);

    auto *intro = new QGroupBox(tr(" Introduction "), this);
    (new QVBoxLayout(intro))->addWidget(bindText("Intro", &PresentationDocument::Intro));

    auto *general = new QGroupBox(tr(" General "), this);
    auto *generalForm = new QFormLayout(general);
    generalForm->addRow(tr("Title:"),
                        bindLine("ProjectName", &PresentationDocument::ProjectName, 100));
    // This field and the date field are kept as members so that showState can switch them between
    // automatic and typed.
    m_refNum = bindLine("RefNum", &PresentationDocument::RefNum, 100);
    generalForm->addRow(tr("Reference #:"), m_refNum);
    m_dateText = bindLine("DateText", &PresentationDocument::DateText, 100);
    generalForm->addRow(tr("Date:"), m_dateText);
    // Each entry carries the flag it controls, so one handler serves both boxes. Only the showing
    // is bound: a click also has to bring the dependent text up to date, which
    // automaticTextClicked does.
    for (auto [name, caption, flag] :
         { std::tuple("UpdateDate", tr("Update date automatically"),
                      &PresentationDocument::UpdateDate),
           std::tuple("RefUseDateBox", tr("Use today's date as the reference #"),
                      &PresentationDocument::RefUseDateBox) }) {
        auto *box = new QCheckBox(caption, general);
        box->setObjectName(QLatin1String(name));
        bindShow([box, flag](const PresentationDocument &doc) { box->setChecked(doc.*flag); });
        connect(box, &QCheckBox::clicked, this,
                [this, flag](bool checked) { automaticTextClicked(flag, checked); });
        generalForm->addRow(QString(), box);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(to);
    // The stretch factor gives spare height to the introduction, the group with the free text.
    layout->addWidget(intro, 1);
    layout->addWidget(general);
}

// Takes the read-only state from the document's flags, so it needs a bound document.
void PresIntroPage::showState()
{
    setAutomatic(m_refNum, m_document->RefUseDateBox);
    setAutomatic(m_dateText, m_document->UpdateDate);
}

// Stores one of the two flags through the member pointer and updates the automatic texts in the
// same write.
void PresIntroPage::automaticTextClicked(bool PresentationDocument::*flag, bool checked)
{
    const bool written = writeDocument([&](PresentationDocument &doc) {
        // The flag has to be set first, so that the refresh of the texts works on a document that
        // already holds the new choice.
        doc.*flag = checked;
        RefreshAutomaticTexts(doc, m_context.today());
    });
    if (written)
        refresh();
}

// Fills the recipient from a client record, tells listeners if the tax rate changed, and then
// offers to apply the client's price adjustments to items already present.
void PresIntroPage::findClient()
{
    if (!m_document)
        return;
    const ClientRecord record = PickClient(this);
    // An empty record means that no client was taken, and the document stays untouched.
    if (record.isEmpty())
        return;
    // A copy of the old rate, since the record may overwrite it. Comparing afterwards keeps the
    // signal from being sent when the rate stayed the same, for instance "8.25" before and after.
    const QByteArray taxRate = m_document->TaxRate;
    // The result leaves the lambda through this variable, and stays false if the lambda is not
    // run.
    bool hasAdjustment = false;
    writeDocument(
        [&](PresentationDocument &doc) { hasAdjustment = FillFromClientRecord(doc, record); });
    refresh();
    if (m_document->TaxRate != taxRate)
        Q_EMIT taxRateChanged();
    // The question concerns existing items only, so it is skipped for a count of 0, and also when
    // no item counter has been set.
    if (!hasAdjustment || !m_itemCount || m_itemCount() < 1)
        return;
    const bool apply = Prompts::instance().question(
        tr("Apply price adjustments?"),
        tr("This client has custom price adjustments specified.  The price adjustments will be "
           "automatically applied to new items added to this presentation.  Would you also like "
           "to apply the client's price adjustments to the items that are already in the "
           "presentation?"),
        this);
    // The adjustment is read from the document after the client was filled in, so it is the new
    // client's.
    if (apply)
        Q_EMIT applyPriceAdjustmentToItems(DefaultPriceAdjustment(*m_document));
}

// Makes a new address book entry from the recipient fields once the user agrees. The presentation
// itself is only read, so nothing is written to it or refreshed.
void PresIntroPage::saveClient()
{
    if (!m_document)
        return;
    const bool proceed = Prompts::instance().question(
        tr("Continue creating new record?"),
        tr("You are about to create a new entry in your client address book with the client "
           "information from this presentation.  If you would like to edit a current client's "
           "information instead of creating a new entry, please open the Client Address Book "
           "from the toolbar at the top of the screen.")
            + QStringLiteral("\r\n\n") + tr("Would you like to continue?"),
        this);
    if (proceed)
        CreateClientFromAddress(this, ClientAddressOf(*m_document));
}
