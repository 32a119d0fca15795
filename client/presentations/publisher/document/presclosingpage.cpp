// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/win1252validator.h"
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/document/prespicturefile.h"
#include "client/widgets/picturebox.h"
#include "common/win1252codec.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Builds the page where the user edits the closing text and the signature block, and keeps its
// display in step with the chosen signature kind. The constructor creates the controls and binds
// them to document values through the base class, which fills them on refresh and writes user
// edits back. Image and text controls sit in containers of their own, so showState can show or
// hide each set as a whole. It runs after every refresh and again after a click on a signature
// kind.
constexpr QSize kSignatureBox { 240, 80 };

} // namespace

PresClosingPage::PresClosingPage(PublisherContext &context, QWidget *parent)
    : PresDocumentPage(context, parent)
{
    auto *signature = new QGroupBox(tr(" Signature "), this);
    auto *form = new QFormLayout(signature);

    auto *salutation = new QComboBox(signature);
    salutation->setObjectName(QStringLiteral("Salutation"));
    salutation->setEditable(true);
    KeepWin1252(salutation->lineEdit());
    salutation->addItems(
        { tr("Best regards,"), tr("Warm regards,"), tr("Sincerely,"), tr("Thank you,") });
    bindShow([salutation](const PresentationDocument &doc) {
        // Dropping the list selection first lets a salutation that is not in the list show as free
        // text. Both calls can emit editTextChanged, which writes nothing because m_showing is set
        // while a refresh runs.
        salutation->setCurrentIndex(-1);
        salutation->setEditText(Win1252Codec::toUnicode(doc.Salutation));
    });
    // This signal covers typing as well as picking an entry from the list, so one handler writes
    // both.
    connect(salutation, &QComboBox::editTextChanged, this, [this](const QString &text) {
        writeDocument(
            [&](PresentationDocument &doc) { doc.Salutation = Win1252Codec::fromUnicode(text); });
    });
    form->addRow(tr("Salutation:"), salutation);

    auto *kinds = new QButtonGroup(this);
    auto *kindRow = new QHBoxLayout;
    for (auto [name, caption, kind] :
         { std::tuple("SigOptNone", tr("No signature"), PresSigKind::None),
           std::tuple("SigOptSpace", tr("Space for real signature"), PresSigKind::Space),
           std::tuple("SigOptImage", tr("Image"), PresSigKind::Image),
           std::tuple("SigOptText", tr("Text"), PresSigKind::Text) }) {
        auto *button = new QRadioButton(caption, signature);
        button->setObjectName(QLatin1String(name));
        // The enum value serves as the button id, which lets the binding below cast between the
        // two without a lookup table.
        kinds->addButton(button, int(kind));
        kindRow->addWidget(button);
    }
    bindChoice(
        kinds, [](const PresentationDocument &doc) { return int(doc.SigKind); },
        [](PresentationDocument &doc, int id) { doc.SigKind = PresSigKind(id); });
    // After the write: the picture or text controls follow the choice.
    connect(kinds, &QButtonGroup::idClicked, this, [this] {
        // showState reads m_document without a check of its own, and a button can be clicked
        // before the page has a document.
        if (m_document)
            showState();
    });
    form->addRow(tr("Signature:"), kindRow);

    m_imageControls = new QWidget(signature);
    m_image = new PictureBox(m_imageControls);
    m_image->setObjectName(QStringLiteral("SigImage"));
    m_image->setProportional(true);
    m_image->setFixedSize(kSignatureBox);
    auto *select = new QPushButton(tr("Select..."), m_imageControls);
    select->setObjectName(QStringLiteral("SigImageSelectBtn"));
    auto *erase = new QPushButton(tr("Erase"), m_imageControls);
    erase->setObjectName(QStringLiteral("SigImageEraseBtn"));
    connect(select, &QPushButton::clicked, this, [this] {
        // The callback runs only when a picture has loaded, so a cancelled or failed choice leaves
        // the signature kind as it was. selectPicture refreshes afterwards, which updates the
        // radio buttons and the visible controls.
        selectPicture(&PresentationDocument::SigImageData,
                      [](PresentationDocument &doc) { doc.SigKind = PresSigKind::Image; });
    });
    connect(erase, &QPushButton::clicked, this, [this] {
        // Erasing clears the bytes but not SigKind, so the image controls stay visible and another
        // picture can be selected at once.
        erasePicture(&PresentationDocument::SigImageData,
                     tr("Are you sure you want to erase your signature image?"));
    });
    auto *imageLayout = new QGridLayout(m_imageControls);
    imageLayout->addWidget(new QLabel(tr("Image:"), m_imageControls), 0, 0);
    // The picture spans two rows so that Select and Erase can stack beside it.
    imageLayout->addWidget(m_image, 0, 1, 2, 1);
    imageLayout->addWidget(select, 0, 2);
    imageLayout->addWidget(erase, 1, 2);
    imageLayout->addWidget(new QLabel(tr("Note:  Signature images should be in JPG, PNG, GIF, "
                                         "or BMP format.  Use 300 dpi to determine size."),
                                      m_imageControls),
                           2, 0, 1, 3);
    form->addRow(m_imageControls);

    m_textControls = new QWidget(signature);
    auto *textLayout = new QFormLayout(m_textControls);
    // bindLine creates the edit as a child of the page. Adding it to this layout makes it a child
    // of m_textControls, so it is hidden together with that container.
    textLayout->addRow(tr("Text:"), bindLine("SigText", &PresentationDocument::SigText));
    textLayout->addRow(new QLabel(
        tr("Note:  The signature text font can be set in the formatting area."), m_textControls));
    form->addRow(m_textControls);

    form->addRow(tr("Printed Name:"), bindLine("PrintedName", &PresentationDocument::PrintedName));
    form->addRow(tr("Title:"), bindLine("SignTitle", &PresentationDocument::SignTitle));

    auto *closing = new QGroupBox(tr(" Closing "), this);
    (new QVBoxLayout(closing))->addWidget(bindText("Closing", &PresentationDocument::Closing));

    auto *layout = new QVBoxLayout(this);
    // The closing text has the only stretch factor, so it takes the spare height while the
    // signature group keeps to what it needs.
    layout->addWidget(closing, 1);
    layout->addWidget(signature);
}

// Needs a document: refresh() and the click handler both check for one before calling this.
void PresClosingPage::showState()
{
    m_imageControls->setVisible(m_document->SigKind == PresSigKind::Image);
    m_textControls->setVisible(m_document->SigKind == PresSigKind::Text);
    const QImage picture = ShownPresPicture(m_document->SigImageData, kSignatureBox);
    m_image->setBitmap(picture);
    // With no picture to show, the box itself is hidden, while the buttons beside it stay usable.
    m_image->setVisible(!picture.isNull());
}
