// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/settings.h"
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/publisher/document/presaddressblock.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/document/prespicturefile.h"
#include "client/widgets/picturebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Builds two header groups, for the first page and for additional pages, with one function that
// picks the fields and object names by a flag. Text, alignment and line settings go through the
// base class's bindings, while the logos are drawn by showState from picture data in the document.
// showState also locks the texts that are filled from elsewhere, either the user's contact
// information or the first page's header. This size serves both the logo widget and the picture
// prepared for it, so the two stay matched.
constexpr QSize kLogoBox { 240, 80 };

} // namespace

PresHeaderPage::PresHeaderPage(PublisherContext &context, QWidget *parent)
    : PresDocumentPage(context, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(newHeaderGroup(tr(" Header (first page) "), true));
    layout->addWidget(newHeaderGroup(tr(" Header  (additional pages) "), false));
}

// The two groups differ in their top check box, in which widgets are remembered for showState, and
// in the hint under the first logo. Everything else is chosen by the first flag.
QGroupBox *PresHeaderPage::newHeaderGroup(const QString &title, bool first)
{
    using D = PresentationDocument;
    auto *group = new QGroupBox(title, this);
    auto *grid = new QGridLayout(group);
    const int index = first ? 0 : 1;
    // A reference, so that the picture and data pointer set below land in the member array that
    // showState walks.
    Logo &logo = m_logos[index];
    // This is a pointer to a member and not to the bytes, so it holds for whichever document is
    // bound when it is used.
    logo.data = first ? &D::HeaderLogoFirstData : &D::HeaderLogoAddtlData;
    logo.picture = new PictureBox(group);
    logo.picture->setObjectName(first ? QStringLiteral("HeaderLogoFirst")
                                      : QStringLiteral("HeaderLogoAddtl"));
    logo.picture->setProportional(true);
    logo.picture->setFixedSize(kLogoBox);
    auto *select = new QPushButton(tr("Select..."), group);
    select->setObjectName(first ? QStringLiteral("LoadHeaderBtn")
                                : QStringLiteral("LoadHeaderAddtlBtn"));
    auto *erase = new QPushButton(tr("Erase"), group);
    erase->setObjectName(first ? QStringLiteral("EraseHeadLogo")
                               : QStringLiteral("EraseHeadLogoAddtl"));
    // The lambdas copy the member pointer, since the logo reference ends with this function.
    const auto data = logo.data;
    connect(select, &QPushButton::clicked, this, [this, data] { selectPicture(data); });
    connect(erase, &QPushButton::clicked, this, [this, data] {
        erasePicture(data, tr("Are you sure you want to erase your header logo picture?"));
    });
    QComboBox *logoAlign
        = bindAlignment(first ? "HeaderLogoAlignFirst" : "HeaderLogoAlignAddtl",
                        first ? &D::HeaderLogoAlignFirst : &D::HeaderLogoAlignAddtl);

    // The text editor is made before its alignment box, which is handed the editor.
    QTextEdit *text = bindText(first ? "HeaderFirst" : "HeaderAddtl",
                               first ? &D::HeaderFirst : &D::HeaderAddtl);
    QComboBox *textAlign = bindAlignment(first ? "HeaderFirstAlign" : "HeaderAddtlAlign",
                                         first ? &D::HeaderFirstAlign : &D::HeaderAddtlAlign, text);
    QCheckBox *line
        = bindCheck(first ? "HeaderLineFirst" : "HeaderLineAddtl", tr("Print line below header"),
                    first ? &D::HeaderLineFirst : &D::HeaderLineAddtl);
    QCheckBox *nextTo = bindCheck(first ? "LogoNextToFirst" : "LogoNextToAddtl",
                                  tr("Print logo next to header text"),
                                  first ? &D::LogoNextToFirst : &D::LogoNextToAddtl);

    // The row counter moves on only where a line of the grid is finished. With the check box in
    // row 0, the text spans rows 1 to 3 beside its alignment, line and logo position controls. The
    // logo then spans rows 4 and 5 beside its buttons, and the first page's hint falls in row 6.
    int row = 0;
    if (first) {
        m_headerFirst = text;
        auto *contact = new QCheckBox(tr("Use my contact information"), group);
        contact->setObjectName(QStringLiteral("UseContactInfoAsHeader"));
        // Only the showing is bound here, because a click has to do more than store the flag:
        // useContactInfoClicked also replaces the header text.
        bindShow([contact](const D &doc) { contact->setChecked(doc.UseContactInfoAsHeader); });
        connect(contact, &QCheckBox::clicked, this, &PresHeaderPage::useContactInfoClicked);
        grid->addWidget(contact, row++, 1);
    } else {
        m_headerAddtl = text;
        m_headerAddtlAlign = textAlign;
        QCheckBox *same
            = bindCheck("HeadSameAsFirst", tr("Same as first page"), &D::HeadSameAsFirst);
        // Applies the lock at once when the box is clicked; showState needs a document, hence the
        // check.
        connect(same, &QCheckBox::clicked, this, [this] {
            if (m_document)
                showState();
        });
        grid->addWidget(same, row++, 1);
    }
    grid->addWidget(new QLabel(tr("Text:"), group), row, 0);
    grid->addWidget(text, row, 1, 3, 1);
    grid->addWidget(textAlign, row++, 2);
    grid->addWidget(line, row++, 2);
    grid->addWidget(nextTo, row++, 2);
    grid->addWidget(new QLabel(tr("Logo:"), group), row, 0);
    grid->addWidget(logo.picture, row, 1, 2, 1);
    grid->addWidget(select, row, 2);
    grid->addWidget(logoAlign, row++, 3);
    grid->addWidget(erase, row++, 2);
    if (first)
        grid->addWidget(
            new QLabel(tr("(JPG, PNG, GIF or BMP.  Determine size at 300 dpi.)"), group), row, 1, 1,
            3);
    return group;
}

// Locks the controls whose content comes from elsewhere and redraws both logos. It expects a bound
// document and both groups already built.
void PresHeaderPage::showState()
{
    setTextLocked(m_headerFirst, m_document->UseContactInfoAsHeader);
    setTextLocked(m_headerAddtl, m_document->HeadSameAsFirst);
    m_headerAddtlAlign->setEnabled(!m_document->HeadSameAsFirst);
    for (const Logo &logo : m_logos) {
        // The data member is read through the stored pointer, so one loop serves both logos.
        const QImage picture = ShownPresPicture(m_document->*logo.data, kLogoBox);
        logo.picture->setBitmap(picture);
        // With no picture to show, the image is null and the box is hidden instead of standing
        // empty.
        logo.picture->setVisible(!picture.isNull());
    }
}

void PresHeaderPage::useContactInfoClicked(bool checked)
{
    // The typed header is overwritten and not brought back by unchecking.
    const bool written = writeDocument([&](PresentationDocument &doc) {
        // The flag and the text are written in one step, so the document does not hold the flag
        // with the old header. With no user in the context, the text is made from an empty user
        // record.
        doc.UseContactInfoAsHeader = checked;
        if (checked)
            doc.HeaderFirst = ContactInfoHeaderText(m_context.user ? *m_context.user : userrec {});
    });
    // The text was changed in the document and not in its editor, so the page has to be shown
    // again.
    if (written)
        refresh();
}
