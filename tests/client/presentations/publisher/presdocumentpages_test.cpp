// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The document pages offscreen: showing a document writes nothing, each control edits its own
// value and says changed(), and the commands of the pages with scripted prompts.
#include "client/presentations/publisher/document/presdocumentpages.h"

#include "client/base/settings.h"
#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/publisher/document/presaddressblock.h"
#include "client/presentations/publisher/document/presfontchoice.h"
#include "client/session/neighbourservices.h"
#include "common/win1252codec.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/fakeprompts.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Encodes a small picture of one colour in memory. Callers pass different colours, so two pictures
// swapped between the signature and the logos differ in their bytes.
QByteArray PngBytes(QColor color)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every value of the document away from its default, texts with characters beyond ASCII and
// line breaks as the file keeps them.
PresentationDocument FullDocument()
{
    PresentationDocument d;
    // Colours keep red in the low byte and blue in the high one, so 0x010203 is red 3, green 2,
    // blue 1. The height is worked out from the same number as the size beside it, so the two
    // agree.
    d.TextFont = { "Verdana", 0x010203, FontHeightForSize(11), 1, 11, PresFontRecord::Bold };
    d.BanFont = { "Tahoma", 0x040506, FontHeightForSize(12), 0, 12, PresFontRecord::Italic };
    d.PriceFont = { "Georgia", 0x070809, FontHeightForSize(9), 0, 9, 0 };
    d.SigFont
        = { "Courier New", 0x0A0B0C, FontHeightForSize(14), 2, 14, PresFontRecord::Underline };
    // 0x80 is the euro sign in Windows-1252. Read as Latin-1 it would be a control character, so
    // this byte shows whether the right code page is used.
    d.ProjectName = "Spring \x80 catalog";
    d.RefNum = "R-100";
    d.DateText = "May 1, 2024";
    d.ToCo = "Caf\xe9 Co";
    d.ToName = "Jane Doe";
    d.ToAddr1 = "1 Main St";
    d.ToAddr2 = "Suite 2";
    d.ToCity = "Dayton";
    d.ToState = "OH";
    d.ToZip = "45402";
    d.ToPhone = "555-0100";
    d.ToFax = "555-0101";
    d.ToEmail = "jane@acme";
    d.TaxRate = "7.25";
    // 0xA0 is a no-break space, which a text widget can easily turn into a plain space on the way
    // back. The CR LF pairs are the stored form of line breaks.
    d.Intro = "Dear Jane,\r\n\r\nHere are the items\xa0we discussed.";
    d.DefPriceAdjustType = "1";
    d.DefPriceAdjustPercent = "10";
    d.DefPriceAdjustFixed = "0.50";
    d.DefPriceAdjustCols = "123";
    d.DefQtyAdjustInfo = "1\t250\t0\t0\t";
    d.Closing = "Thank you\r\nfor your time.";
    d.Salutation = "Cheers,";
    d.SigText = "Jane";
    d.PrintedName = "John Smith";
    d.SignTitle = "Sales";
    d.SigKind = PresSigKind::Text;
    d.SigImageData = PngBytes(Qt::blue);
    d.HeaderLogoFirstData = PngBytes(Qt::red);
    d.HeaderLogoAlignFirst = 2;
    d.LogoNextToFirst = true;
    d.HeaderFirst = "Acme\r\nPromotions";
    d.HeaderFirstAlign = 1;
    d.HeaderLogoAddtlData = PngBytes(Qt::green);
    d.HeaderLogoAlignAddtl = 1;
    d.LogoNextToAddtl = true;
    d.HeaderAddtl = "Acme";
    d.HeaderAddtlAlign = 2;
    d.HeaderLineFirst = true;
    d.HeaderLineAddtl = true;
    d.FooterFirst = "Page footer";
    d.FooterFirstAlign = 2;
    d.FooterAddtl = "Other footer";
    d.FooterAddtlAlign = 1;
    d.IncludeFileName = true;
    d.IncludeRefInFoot = true;
    d.IncludePgInFoot = true;
    d.FooterLine = true;
    // The six margins all differ, so a control tied to the wrong margin shows a wrong number.
    d.LeftMarg = "0.75";
    d.RightMarg = "0.8";
    d.TopMarg = "1.25";
    d.BottomMarg = "1.5";
    d.HeaderMarg = "0.3";
    d.FooterMarg = "0.4";
    d.Layout = PresLayout::Tile;
    d.TileProdsPerRow = 4;
    d.BanBackClr = 0x112233;
    d.PrcGridBackClr = 0x445566;
    d.Options.EachItemOnNewPage = true;
    d.Options.Landscape = true;
    d.Options.ItemBannerBorder = false;
    d.Options.CoverPage = true;
    d.Options.PrintCatPrcRow = true;
    d.Options.PrintIntroBox = false;
    d.CurrencySymbol = "EUR";
    d.CatPriceRowLabel = "Catalog";
    d.ShowPriceRowLabel = "Yours";
    d.DiscountRowLabel = "Saved";
    d.TotalRowLabel = "Sum";
    d.PresNotes = "Call back\r\non Monday";
    d.DestGroup = 3;
    d.FormatOptsGroup = 2;
    d.WebLinkID = "77";
    d.WebShowInPagora = true;
    d.WebFormatPDF = false;
    d.WebSeparatePages = false;
    d.WebPageEndLines = false;
    // HeadSameAsFirst, FootSameAsFirst, UseContactInfoAsHeader, RefUseDateBox and UpdateDate are
    // not set above and stay off. Turned on they make text fields read-only, and the tests that
    // type into all the fields of this document would no longer reach them.
    return d;
}

// Seven pages edit one shared document, doc, through the pointer given in SetUp. Tests fill it
// with show(), work the controls as a user would, then compare the whole document with an expected
// copy, so a write to a wrong value is caught as well as a missing one. The pages tell of edits by
// changed(), which is counted in changes.
class PresDocumentPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The services are shared by all tests in the process. Starting from empty hooks lets a
        // test rely on the address book being absent until it sets one.
        neighbourServices() = NeighbourServices {};
        // A fixed day makes the texts filled from today's date predictable: "20240305" and "March
        // 5, 2024".
        context.today = [] { return QDate(2024, 3, 5); };
        // The order matters: intro(), options() and publish() cast the entries 0, 4 and 6 without
        // a check. A page added before one of them shifts these indexes.
        pages = { new PresIntroPage(context),   new PresClosingPage(context),
                  new PresHeaderPage(context),  new PresFooterPage(context),
                  new PresOptionsPage(context), new PresNotesPage(context),
                  new PresPublishPage(context) };
        for (PresDocumentPage *page : pages) {
            owned.emplace_back(page);
            // Connected before the page gets its document, so a changed() sent merely by setting
            // the document would be counted too and fail the tests that expect 0.
            QObject::connect(page, &PresDocumentPage::changed, [this] { ++changes; });
            page->setDocument(&doc);
        }
    }
    // Hooks set by a test capture its local variables by reference. Dropping them here keeps a
    // later test from calling into variables that are gone.
    void TearDown() override { neighbourServices() = NeighbourServices {}; }

    // The one control of that name on any page.
    template<typename T> T *control(const char *name) const
    {
        // The search goes through the pages in order and takes the first control with that object
        // name and type. T matters as well as the name: asking for a QLineEdit passes over a combo
        // box of the same name.
        for (PresDocumentPage *page : pages) {
            if (T *found = page->findChild<T *>(QLatin1String(name)))
                return found;
        }
        // An ASSERT macro cannot be used in a function that returns a value. ADD_FAILURE records
        // the name that was not found and lets the function return.
        ADD_FAILURE() << "no control " << name;
        return nullptr;
    }
    void show(const PresentationDocument &shown)
    {
        // Assigned in place, because the pages keep the address of doc and not a copy. They do not
        // see the new values until refresh() is called on them.
        doc = shown;
        for (PresDocumentPage *page : pages)
            page->refresh();
    }
    PresIntroPage *intro() const { return static_cast<PresIntroPage *>(pages[0]); }
    PresOptionsPage *options() const { return static_cast<PresOptionsPage *>(pages[4]); }
    PresPublishPage *publish() const { return static_cast<PresPublishPage *>(pages[6]); }

    FakePrompts prompts;
    PublisherContext context;
    PresentationDocument doc;
    std::vector<PresDocumentPage *> pages;
    // The pages have no parent widget, so these pointers own them and pages merely lists them.
    // Members are destroyed in reverse order of declaration, so the pages go before the document,
    // context and prompts declared above.
    std::vector<std::unique_ptr<PresDocumentPage>> owned;
    int changes = 0;
};

using D = PresentationDocument;

// The single-line texts, by control.
const std::pair<const char *, QByteArray D::*> kLineFields[] = {
    { "ToName", &D::ToName },
    { "ToCo", &D::ToCo },
    { "ToAddr1", &D::ToAddr1 },
    { "ToAddr2", &D::ToAddr2 },
    { "ToCity", &D::ToCity },
    { "ToState", &D::ToState },
    { "ToZip", &D::ToZip },
    { "ToPhone", &D::ToPhone },
    { "ToFax", &D::ToFax },
    { "ToEmail", &D::ToEmail },
    { "TaxRate", &D::TaxRate },
    { "ProjectName", &D::ProjectName },
    { "RefNum", &D::RefNum },
    { "DateText", &D::DateText },
    { "SigText", &D::SigText },
    { "PrintedName", &D::PrintedName },
    { "SignTitle", &D::SignTitle },
    { "LeftMarg", &D::LeftMarg },
    { "TopMarg", &D::TopMarg },
    { "RightMarg", &D::RightMarg },
    { "BottomMarg", &D::BottomMarg },
    { "HeaderMarg", &D::HeaderMarg },
    { "FooterMarg", &D::FooterMarg },
    { "CurrencySymbol", &D::CurrencySymbol },
    { "CatPriceRowLabel", &D::CatPriceRowLabel },
    { "ShowPriceRowLabel", &D::ShowPriceRowLabel },
    { "DiscountRowLabel", &D::DiscountRowLabel },
    { "TotalRowLabel", &D::TotalRowLabel },
};

// Kept apart from the single-line texts because line breaks differ between widget and document:
// one paragraph break in the editor is CR LF in the stored bytes.
const std::pair<const char *, QByteArray D::*> kTextFields[] = {
    { "Intro", &D::Intro },
    { "Closing", &D::Closing },
    { "HeaderFirst", &D::HeaderFirst },
    { "HeaderAddtl", &D::HeaderAddtl },
    { "FooterFirst", &D::FooterFirst },
    { "FooterAddtl", &D::FooterAddtl },
    { "PresNotes", &D::PresNotes },
};

// These boxes change their own flag and nothing else, which is what the tests over this table
// compare. UseContactInfoAsHeader, RefUseDateBox and UpdateDate are not listed: checking them also
// rewrites a text, so they have tests of their own.
const std::pair<const char *, bool D::*> kDocumentChecks[] = {
    { "LogoNextToFirst", &D::LogoNextToFirst },   { "LogoNextToAddtl", &D::LogoNextToAddtl },
    { "HeaderLineFirst", &D::HeaderLineFirst },   { "HeaderLineAddtl", &D::HeaderLineAddtl },
    { "HeadSameAsFirst", &D::HeadSameAsFirst },   { "FootSameAsFirst", &D::FootSameAsFirst },
    { "IncludeFileName", &D::IncludeFileName },   { "IncludeRefInFoot", &D::IncludeRefInFoot },
    { "IncludePgInFoot", &D::IncludePgInFoot },   { "FooterLine", &D::FooterLine },
    { "WebSeparatePages", &D::WebSeparatePages }, { "WebPageEndLines", &D::WebPageEndLines },
    { "WebShowInPagora", &D::WebShowInPagora },
};

// The members belong to PresOptions and are reached through the document's Options, so they need a
// table of another type than the flags of the document itself.
const std::pair<const char *, bool PresOptions::*> kOptionChecks[] = {
    { "IncludeChargesInTotal_Default", &PresOptions::IncludeChargesInTotal_Default },
    { "EachItemOnNewPage", &PresOptions::EachItemOnNewPage },
    { "KeepItemOnSamePage", &PresOptions::KeepItemOnSamePage },
    { "ItemBannerBorder", &PresOptions::ItemBannerBorder },
    { "ItemPicBorder", &PresOptions::ItemPicBorder },
    { "PrintPricingInfo", &PresOptions::PrintPricingInfo },
    { "PrintDescriptions", &PresOptions::PrintDescriptions },
    { "PrintCatPrcRow", &PresOptions::PrintCatPrcRow },
    { "PrintUnlessSameAsPrice", &PresOptions::PrintUnlessSameAsPrice },
    { "PrintDiscountRow", &PresOptions::PrintDiscountRow },
    { "PrintUnlessNoDiscount", &PresOptions::PrintUnlessNoDiscount },
    { "PrintTotalRow", &PresOptions::PrintTotalRow },
    { "PrintTaxRow", &PresOptions::PrintTaxRow },
    { "PrintColorInfo", &PresOptions::PrintColorInfo },
    { "PrintImprintInfo", &PresOptions::PrintImprintInfo },
    { "PrintPackageInfo", &PresOptions::PrintPackageInfo },
    { "PrintAdditionalInfo", &PresOptions::PrintAdditionalInfo },
    { "CoverPage", &PresOptions::CoverPage },
    { "ClosingOnFirstPg", &PresOptions::ClosingOnFirstPg },
    { "PrintClosingBox", &PresOptions::PrintClosingBox },
    { "PrintIntroBox", &PresOptions::PrintIntroBox },
};

// The stored number is the index in the combo box, as the tests compare the two directly. For the
// header text 1 is centred and 2 is right-aligned.
const std::pair<const char *, qint32 D::*> kAlignments[] = {
    { "HeaderLogoAlignFirst", &D::HeaderLogoAlignFirst },
    { "HeaderLogoAlignAddtl", &D::HeaderLogoAlignAddtl },
    { "HeaderFirstAlign", &D::HeaderFirstAlign },
    { "HeaderAddtlAlign", &D::HeaderAddtlAlign },
    { "FooterFirstAlign", &D::FooterFirstAlign },
    { "FooterAddtlAlign", &D::FooterAddtlAlign },
};

} // namespace

// Filling controls from code can set off the same signals as typing. If a page took these for
// edits, opening a presentation would mark it unsaved or rewrite its texts, so both the document
// and the count of changes are checked after each show().
TEST_F(PresDocumentPagesTest, ShowingADocumentWritesNothingAndShowsEveryValue)
{
    const PresentationDocument full = FullDocument();
    show(full);

    EXPECT_EQ(doc, full);
    EXPECT_EQ(changes, 0);
    for (const auto &[name, member] : kLineFields)
        EXPECT_EQ(control<QLineEdit>(name)->text(), Win1252Codec::toUnicode(full.*member)) << name;
    for (const auto &[name, member] : kTextFields) {
        // Both sides are brought to "\n": the stored CR LF here, and the widget's paragraph
        // separator below. toRawText() is used because toPlainText() would turn the no-break space
        // in Intro into a plain space and the comparison would fail.
        QString shown = Win1252Codec::toUnicode(full.*member);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(control<QTextEdit>(name)->document()->toRawText().replace(
                      QChar::ParagraphSeparator, u'\n'),
                  shown)
            << name;
    }
    for (const auto &[name, member] : kDocumentChecks)
        EXPECT_EQ(control<QCheckBox>(name)->isChecked(), full.*member) << name;
    for (const auto &[name, member] : kOptionChecks)
        EXPECT_EQ(control<QCheckBox>(name)->isChecked(), full.Options.*member) << name;
    for (const auto &[name, member] : kAlignments)
        EXPECT_EQ(control<QComboBox>(name)->currentIndex(), full.*member) << name;
    EXPECT_EQ(control<QComboBox>("Salutation")->currentText(), "Cheers,");
    EXPECT_TRUE(control<QRadioButton>("SigOptText")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("LayoutStyle0")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Landscape")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("WebFormatHTML")->isChecked());
    // The number of products per row can be edited only in the tile layout, which is the one
    // behind LayoutStyle0.
    EXPECT_EQ(control<QSpinBox>("TileProdsPerRow")->value(), 4);
    EXPECT_TRUE(control<QSpinBox>("TileProdsPerRow")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("BanFontName")->text(), "Tahoma");
    EXPECT_EQ(control<QLineEdit>("SigFontSize")->text(), "14");
    EXPECT_EQ(control<QLineEdit>("FontName")->text(), "Verdana");
    // isHidden() asks whether the widget itself was hidden. isVisible() would be false for all of
    // them, since the pages are never put on screen.
    EXPECT_FALSE(control<QWidget>("HeaderLogoFirst")->isHidden());
    for (const char *automatic : { "UseContactInfoAsHeader", "RefUseDateBox", "UpdateDate" })
        EXPECT_FALSE(control<QCheckBox>(automatic)->isChecked()) << automatic;
    // With the automatic options on, the stored texts must still be shown as they are: RefNum
    // stays "R-100" although today's date would give "20240305". The date is filled in when the
    // box is clicked, not when a document is shown.
    PresentationDocument automatic = full;
    automatic.UseContactInfoAsHeader = automatic.RefUseDateBox = automatic.UpdateDate = true;
    show(automatic);
    EXPECT_EQ(doc, automatic);
    for (const char *name : { "UseContactInfoAsHeader", "RefUseDateBox", "UpdateDate" })
        EXPECT_TRUE(control<QCheckBox>(name)->isChecked()) << name;
    EXPECT_TRUE(control<QLineEdit>("RefNum")->isReadOnly());
    EXPECT_TRUE(control<QTextEdit>("HeaderFirst")->isReadOnly());
    EXPECT_EQ(control<QLineEdit>("RefNum")->text(), "R-100") << "showing does not refresh it";

    // The same page shows another document just as quietly.
    show(PresentationDocument {});
    // Going from a full document to a new one shows that values left from the previous one are
    // cleared: the logo is hidden again and the tile number is disabled.
    EXPECT_EQ(doc, PresentationDocument {});
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(control<QWidget>("HeaderLogoFirst")->isHidden());
    EXPECT_FALSE(control<QSpinBox>("TileProdsPerRow")->isEnabled());
}

// The copy taken in each round already holds the edits of earlier rounds, so the expected document
// differs from it by just the one member under test.
TEST_F(PresDocumentPagesTest, EachSingleLineTextWritesItsOwnValue)
{
    show(FullDocument());
    for (const auto &[name, member] : kLineFields) {
        const PresentationDocument before = doc;
        const int changesBefore = changes;
        QLineEdit *edit = control<QLineEdit>(name);
        edit->setFocus();
        // With the old text selected, the first key replaces it and the second adds to it. The
        // value goes from the old text to "9" and then "9x", which makes the two changes counted
        // below.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("9x"));
        PresentationDocument expected = before;
        expected.*member = "9x";
        EXPECT_EQ(doc, expected) << name;
        EXPECT_EQ(changes, changesBefore + 2) << name << ": one change per key";
    }
    // What the user types is kept as Windows-1252 bytes.
    QLineEdit *company = control<QLineEdit>("ToCo");
    // setText() does not send textEdited(), which Qt keeps for edits by the user. It is sent by
    // hand so that the page takes the text over.
    company->setText(QStringLiteral("Zo\u00eb \u20ac"));
    Q_EMIT company->textEdited(company->text());
    // The letter with diaeresis is byte 0xEB, and the euro sign is 0x80.
    EXPECT_EQ(doc.ToCo, "Zo\xeb \x80");
}

TEST_F(PresDocumentPagesTest, EachMultiLineTextWritesItsOwnValueWithLineBreaksAsStored)
{
    show(FullDocument());
    for (const auto &[name, member] : kTextFields) {
        const PresentationDocument before = doc;
        QTextEdit *edit = control<QTextEdit>(name);
        // The cursor is a separate object, so moving it has no effect on the editor until it is
        // set back with setTextCursor(). Without that step the new text would land where the
        // editor's own cursor stands.
        QTextCursor cursor(edit->document());
        cursor.movePosition(QTextCursor::End);
        edit->setTextCursor(cursor);
        QTest::keyClick(edit, Qt::Key_Return);
        edit->insertPlainText(QStringLiteral("\u20acx"));
        PresentationDocument expected = before;
        // Return arrives as CR LF and the euro sign as the byte 0x80, added after the old bytes.
        // The unchanged front part shows that a round trip through the editor loses nothing, not
        // even the no-break space of Intro.
        expected.*member = before.*member + "\r\n\x80x";
        EXPECT_EQ(doc, expected) << name;
    }
    // An editor may report one action in several steps, so no exact count is asked for here.
    EXPECT_GT(changes, 0);
}

// Every text of the presentation keeps to what its file carries, however it arrives, and the
// file gets what the field shows.
TEST_F(PresDocumentPagesTest, TextsKeepToWhatTheFileCarries)
{
    show(FullDocument());
    for (const auto &[name, member] : kLineFields) {
        QLineEdit *edit = control<QLineEdit>(name);
        ExpectWin1252Field(edit);
        // The r with caron and the snowman have no place in Windows-1252, while the a with acute
        // does. The field must drop what cannot be stored at the time of pasting.
        QGuiApplication::clipboard()->setText(QStringLiteral("Dvo\u0159\u00e1k \u2603"));
        edit->paste();
        EXPECT_EQ(doc.*member, Win1252Codec::fromUnicode(edit->text())) << name;
        // A lossy conversion puts '?' for a character it cannot carry. Finding none shows that
        // such characters were kept out of the field and not spoilt on the way into the document.
        EXPECT_FALSE((doc.*member).contains('?')) << name;
    }
    for (const auto &[name, member] : kTextFields) {
        QTextEdit *edit = control<QTextEdit>(name);
        if (edit->isReadOnly())
            continue; // locked to the first page's text
        ExpectWin1252Field(edit);
        // The snowman goes, but the space before it stays, and the line break is stored as CR LF:
        // "Zo\xeb ", then CR LF, then 0x80 for the euro sign.
        QGuiApplication::clipboard()->setText(QStringLiteral("Zo\u00eb \u2603\n\u20ac"));
        edit->paste();
        EXPECT_EQ(doc.*member, "Zo\xeb \r\n\x80") << name;
    }
    QLineEdit *salutation = control<QComboBox>("Salutation")->lineEdit();
    ExpectWin1252Field(salutation);
    TypeText(salutation, QStringLiteral("Gr\u00fc\u00dfe \u2603"));
    // The literal is split because 'e' is a hex digit: written in one piece, "\xdfe" would be read
    // as a single escape. The trailing space is the one typed before the snowman.
    EXPECT_EQ(doc.Salutation, "Gr\xfc\xdf" "e ");
}

// Clicks go through the same signals as a user's. Comparing whole documents also catches a box
// that is wired to a second flag.
TEST_F(PresDocumentPagesTest, EachBoxChoiceAndAlignmentWritesItsOwnValue)
{
    show(FullDocument());
    for (const auto &[name, member] : kDocumentChecks) {
        PresentationDocument expected = doc;
        expected.*member = !(doc.*member);
        control<QCheckBox>(name)->click();
        EXPECT_EQ(doc, expected) << name;
    }
    for (const auto &[name, member] : kOptionChecks) {
        PresentationDocument expected = doc;
        expected.Options.*member = !(doc.Options.*member);
        control<QCheckBox>(name)->click();
        EXPECT_EQ(doc, expected) << name;
    }
    for (const auto &[name, member] : kAlignments) {
        PresentationDocument expected = doc;
        expected.*member = 0;
        QComboBox *box = control<QComboBox>(name);
        // setCurrentIndex() does not send activated(), which Qt sends for a choice by the user, so
        // it follows by hand. Index 0 is a real change for all six, as the full document has them
        // at 1 or 2.
        box->setCurrentIndex(0);
        Q_EMIT box->activated(0);
        EXPECT_EQ(doc, expected) << name;
    }

    // Each of the five clicks below picks a button other than the one the full document has
    // chosen. Such a click also switches off another button in its group, and the count of 5 shows
    // that this is not reported as a second change.
    const int before = changes;
    control<QRadioButton>("SigOptImage")->click();
    control<QRadioButton>("LayoutStyle3")->click();
    control<QRadioButton>("Portrait")->click();
    control<QRadioButton>("WebFormatPDF")->click();
    // These buttons are found by their position in the group, and the position is also the stored
    // number: the fifth button gives 4.
    publish()
        ->findChild<QGroupBox *>(QStringLiteral("FormatOptsGroup"))
        ->findChildren<QRadioButton *>()
        .at(4)
        ->click();
    EXPECT_EQ(doc.SigKind, PresSigKind::Image);
    EXPECT_EQ(doc.Layout, PresLayout::Summary);
    EXPECT_FALSE(doc.Options.Landscape);
    EXPECT_TRUE(doc.WebFormatPDF);
    EXPECT_EQ(doc.FormatOptsGroup, 4);
    EXPECT_EQ(changes, before + 5);
    EXPECT_FALSE(control<QSpinBox>("TileProdsPerRow")->isEnabled());

    // Leaving the tile layout disabled the number but kept its value of 4, so one step down gives
    // 3.
    control<QRadioButton>("LayoutStyle0")->click();
    EXPECT_TRUE(control<QSpinBox>("TileProdsPerRow")->isEnabled());
    control<QSpinBox>("TileProdsPerRow")->stepDown();
    EXPECT_EQ(doc.TileProdsPerRow, 3);

    QComboBox *salutation = control<QComboBox>("Salutation");
    // Unlike the alignment boxes, this combo box is editable and the page follows its text, so
    // choosing an entry is enough and activated() need not be sent.
    salutation->setCurrentIndex(2);
    EXPECT_EQ(doc.Salutation, "Sincerely,");
}

TEST_F(PresDocumentPagesTest, AHeaderOrFooterTextFollowsItsAlignment)
{
    show(FullDocument());
    QTextEdit *header = control<QTextEdit>("HeaderFirst");
    // The text has two lines, so it fills two blocks of the editor. Looking at the last one shows
    // that the alignment reached beyond the first block.
    EXPECT_EQ(header->document()->lastBlock().blockFormat().alignment(), Qt::AlignHCenter);
    QComboBox *align = control<QComboBox>("HeaderFirstAlign");
    align->setCurrentIndex(2);
    Q_EMIT align->activated(2);
    // Alignment is a property of each block and not of the editor, so every block has to be looked
    // at after the change.
    for (QTextBlock block = header->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(doc.HeaderFirstAlign, 2);
    // The alignment is kept as its own number in the document. Realigning the editor must not come
    // back as an edit of the stored text.
    EXPECT_EQ(doc.HeaderFirst, FullDocument().HeaderFirst) << "aligning does not touch the text";
}

// Besides changed(), these two values have signals of their own. They must be sent when the value
// is edited or reset, but not when a document is merely shown.
TEST_F(PresDocumentPagesTest, TheTaxRateAndCurrencySymbolSayWhenTheyChange)
{
    QSignalSpy tax(intro(), &PresIntroPage::taxRateChanged);
    QSignalSpy currency(options(), &PresOptionsPage::currencySymbolChanged);
    QTest::keyClicks(control<QLineEdit>("TaxRate"), QStringLiteral("5"));
    QTest::keyClicks(control<QLineEdit>("CurrencySymbol"), QStringLiteral("x"));
    EXPECT_EQ(tax.count(), 1);
    EXPECT_EQ(currency.count(), 1);
    EXPECT_EQ(doc.TaxRate, "5");
    // A new document starts with "$", so typing x after it gives "$x".
    EXPECT_EQ(doc.CurrencySymbol, "$x");

    show(FullDocument());
    EXPECT_EQ(tax.count(), 1) << "showing says nothing";
    EXPECT_EQ(currency.count(), 1);
    // The full document has "EUR", so the reset back to "$" really changes the symbol, and the
    // signal is sent a second time.
    control<QPushButton>("Reset3Btn")->click();
    EXPECT_EQ(currency.count(), 2) << "Reset put back the dollar";
}

// Each of the two boxes fills its own field alone. A click changes both the flag and the text but
// counts as one change.
TEST_F(PresDocumentPagesTest, TodaysDateFillsTheReferenceAndDateAsGreyReadOnlyTexts)
{
    doc.RefNum = "typed";
    doc.DateText = "someday";
    show(doc);
    QLineEdit *ref = control<QLineEdit>("RefNum");
    QLineEdit *date = control<QLineEdit>("DateText");

    control<QCheckBox>("RefUseDateBox")->click();
    EXPECT_EQ(doc.RefNum, "20240305");
    EXPECT_EQ(ref->text(), "20240305");
    EXPECT_TRUE(ref->isReadOnly());
    EXPECT_EQ(ref->palette().color(QPalette::Text), QColor(Qt::gray));
    // The other box is still off, so the date keeps its typed text and stays editable.
    EXPECT_EQ(doc.DateText, "someday");
    EXPECT_FALSE(date->isReadOnly());

    control<QCheckBox>("UpdateDate")->click();
    EXPECT_EQ(doc.DateText, "March 5, 2024");
    EXPECT_TRUE(date->isReadOnly());
    EXPECT_EQ(changes, 2);

    // Unchecking gives the field back for typing, with the date left in it as a starting text. The
    // typed "typed" from before is not stored anywhere and is lost.
    control<QCheckBox>("RefUseDateBox")->click();
    EXPECT_FALSE(doc.RefUseDateBox);
    EXPECT_EQ(doc.RefNum, "20240305") << "unchecking keeps the text";
    EXPECT_FALSE(ref->isReadOnly());
    EXPECT_EQ(ref->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(changes, 3);
}

TEST_F(PresDocumentPagesTest, ContactInformationReplacesTheFirstHeaderUntilUnchecked)
{
    userrec user;
    user.CompanyName = QStringLiteral("Acme");
    user.Phone = QStringLiteral("555-0100");
    // Set after the pages were made, so the pages have to read the user from the context at the
    // time of the click.
    context.user = &user;
    doc.HeaderFirst = "typed before";
    show(doc);
    QTextEdit *header = control<QTextEdit>("HeaderFirst");

    control<QCheckBox>("UseContactInfoAsHeader")->click();
    EXPECT_EQ(doc.HeaderFirst, ContactInfoHeaderText(user));
    // Empty fields keep their place in the layout. Without an address the second line is blank,
    // and without city, state and zip the third line is what joins them: a comma, a space, and the
    // space before the zip.
    EXPECT_EQ(header->toPlainText(), QStringLiteral("Acme\n\n,  \nPhone: 555-0100\nFax: "));
    EXPECT_TRUE(header->isReadOnly());
    EXPECT_EQ(header->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(changes, 1);

    control<QCheckBox>("UseContactInfoAsHeader")->click();
    EXPECT_FALSE(doc.UseContactInfoAsHeader);
    EXPECT_EQ(doc.HeaderFirst.left(4), "Acme") << "the typed text does not come back";
    EXPECT_FALSE(header->isReadOnly());
}

// The additional pages' text and its alignment are locked together, since neither has a use while
// the first page's are taken. Unchecking one option must free its own pair again. Three clicks
// make three changes.
TEST_F(PresDocumentPagesTest, SameAsFirstPageLocksTheAdditionalTextAndItsAlignment)
{
    control<QCheckBox>("HeadSameAsFirst")->click();
    control<QCheckBox>("FootSameAsFirst")->click();
    EXPECT_TRUE(doc.HeadSameAsFirst);
    EXPECT_TRUE(doc.FootSameAsFirst);
    EXPECT_TRUE(control<QTextEdit>("HeaderAddtl")->isReadOnly());
    EXPECT_FALSE(control<QComboBox>("HeaderAddtlAlign")->isEnabled());
    EXPECT_TRUE(control<QTextEdit>("FooterAddtl")->isReadOnly());
    EXPECT_FALSE(control<QComboBox>("FooterAddtlAlign")->isEnabled());

    control<QCheckBox>("HeadSameAsFirst")->click();
    EXPECT_FALSE(control<QTextEdit>("HeaderAddtl")->isReadOnly());
    EXPECT_TRUE(control<QComboBox>("HeaderAddtlAlign")->isEnabled());
    EXPECT_EQ(changes, 3);
}

TEST_F(PresDocumentPagesTest, ALogoThatDoesNotLoadWarnsAndKeepsThePreviousOne)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("logo.png"));
    QImage(20, 10, QImage::Format_RGB32).save(good, "PNG");
    // The name ends like a picture's but the content is plain text, so the failure must come from
    // reading the file and not from its extension.
    const QString bad = dir.filePath(QStringLiteral("logo.jpg"));
    {
        // The inner scope closes the file, so its content is on disk before the page tries to load
        // it.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }

    prompts.fileNames << good;
    control<QPushButton>("LoadHeaderBtn")->click();
    const QByteArray loaded = doc.HeaderLogoFirstData;
    // The document is to hold the bytes of a PNG file, recognised by the start of its signature.
    // ASSERT is used because the decoding below needs usable data.
    ASSERT_TRUE(loaded.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(loaded).size(), QSize(20, 10));
    EXPECT_FALSE(control<QWidget>("HeaderLogoFirst")->isHidden());
    EXPECT_TRUE(doc.HeaderLogoAddtlData.isEmpty());
    EXPECT_EQ(changes, 1);

    // Two ways to fail, a file that is no picture and one that does not exist, must end alike: a
    // warning, and the logo loaded before still in the document and on the page.
    for (const QString &file : { bad, dir.filePath(QStringLiteral("missing.png")) }) {
        prompts.fileNames << file;
        control<QPushButton>("LoadHeaderBtn")->click();
        EXPECT_EQ(doc.HeaderLogoFirstData, loaded) << file.toStdString();
        ASSERT_FALSE(prompts.shown.isEmpty());
        EXPECT_EQ(prompts.shown.last().kind, "warning");
        EXPECT_EQ(prompts.shown.last().caption, "Could not open picture");
        EXPECT_TRUE(prompts.shown.last().text.startsWith(
            QStringLiteral("The picture you selected could not be opened.")));
    }
    EXPECT_FALSE(control<QWidget>("HeaderLogoFirst")->isHidden());

    // Cancelling the file dialog does nothing at all.
    const int before = changes;
    // No file name is scripted for this click, which stands for a cancelled dialog. The button of
    // the other header is used, whose logo is still empty, so a picture set by mistake would show.
    control<QPushButton>("LoadHeaderAddtlBtn")->click();
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(doc.HeaderLogoAddtlData.isEmpty());
}

TEST_F(PresDocumentPagesTest, ErasingALogoAsksFirst)
{
    show(FullDocument());
    // The answers are used in order: the first click is refused and must change nothing, the
    // second is confirmed.
    prompts.questionAnswers << false << true;
    control<QPushButton>("EraseHeadLogoAddtl")->click();
    EXPECT_EQ(doc.HeaderLogoAddtlData, FullDocument().HeaderLogoAddtlData);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(prompts.shown.last().caption, "Are you sure?");
    EXPECT_EQ(prompts.shown.last().text,
              "Are you sure you want to erase your header logo picture?");

    control<QPushButton>("EraseHeadLogoAddtl")->click();
    EXPECT_TRUE(doc.HeaderLogoAddtlData.isEmpty());
    // Both headers hold a logo of their own, so erasing the additional one must leave the first
    // page's bytes untouched.
    EXPECT_EQ(doc.HeaderLogoFirstData, FullDocument().HeaderLogoFirstData);
    EXPECT_TRUE(control<QWidget>("HeaderLogoAddtl")->isHidden());
    EXPECT_EQ(changes, 1);
}

TEST_F(PresDocumentPagesTest, TheSignatureKindShowsItsControlsAndAPictureChoosesImage)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("sig.bmp"));
    QImage(30, 10, QImage::Format_RGB32).save(good, "BMP");
    // The page hides the panel around the controls and not the controls themselves, so the state
    // to look at is the parent's. A new document has neither kind chosen, and both panels start
    // hidden.
    QWidget *image = control<QWidget>("SigImage")->parentWidget();
    QWidget *text = control<QLineEdit>("SigText")->parentWidget();
    EXPECT_TRUE(image->isHidden());
    EXPECT_TRUE(text->isHidden());

    control<QRadioButton>("SigOptText")->click();
    EXPECT_TRUE(image->isHidden());
    EXPECT_FALSE(text->isHidden());

    prompts.fileNames << good;
    // Text is the chosen kind at this point. Loading a picture switches the kind to Image by
    // itself, without a click on the radio button, and the panels follow.
    control<QPushButton>("SigImageSelectBtn")->click();
    EXPECT_EQ(doc.SigKind, PresSigKind::Image);
    // The file chosen is a BMP, but the document gets it converted to PNG.
    EXPECT_TRUE(doc.SigImageData.startsWith("\x89PNG"));
    EXPECT_FALSE(image->isHidden());
    EXPECT_TRUE(text->isHidden());
}

TEST_F(PresDocumentPagesTest, ACancelledColourStillCountsAsAChangeACancelledFontDoesNot)
{
    show(FullDocument());
    std::optional<QColor> answer;
    QList<QColor> initials;
    // The hooks capture the local variables by reference, so assigning answer later changes what
    // the next dialog returns. An empty optional stands for Cancel. The colours and fonts handed
    // to the dialogs are kept to check what they open with.
    context.chooseColor = [&](const QColor &initial, QWidget *) {
        initials << initial;
        return answer;
    };
    std::optional<QFont> fontAnswer;
    QList<QFont> initialFonts;
    context.chooseFont = [&](const QFont &initial, QWidget *) {
        initialFonts << initial;
        return fontAnswer;
    };

    // The colour button reports a change even when the colour stays as it was, while the font
    // button below stays silent on a cancel. Both leave the document equal to the full one.
    control<QPushButton>("BanBackClr")->click();
    EXPECT_EQ(doc, FullDocument());
    EXPECT_EQ(changes, 1);
    control<QPushButton>("BanFontBtn")->click();
    EXPECT_EQ(doc, FullDocument());
    EXPECT_EQ(changes, 1);
    // The stored 0x112233 has its blue in the high byte, so the dialog opens with red 0x33, green
    // 0x22, blue 0x11.
    EXPECT_EQ(initials, QList<QColor> { QColor(0x33, 0x22, 0x11) });
    EXPECT_EQ(initialFonts, QList<QFont> { PresFontToQFont(FullDocument().BanFont) });

    answer = QColor(0x11, 0x22, 0x33);
    control<QPushButton>("BanBackClr")->click();
    // The bytes are turned round on the way back as well: red 0x11, green 0x22, blue 0x33 are
    // stored as 0x332211.
    EXPECT_EQ(doc.BanBackClr, 0x332211);
    EXPECT_EQ(changes, 2);

    fontAnswer = QFont(QStringLiteral("Impact"), 13);
    control<QPushButton>("BanFontBtn")->click();
    EXPECT_EQ(doc.BanFont.name, "Impact");
    EXPECT_EQ(doc.BanFont.size, 13);
    // Choosing a font replaces name and size but not the colour, which has a button of its own.
    EXPECT_EQ(doc.BanFont.color, FullDocument().BanFont.color) << "the panel keeps its colour";
    EXPECT_EQ(control<QLineEdit>("BanFontName")->text(), "Impact");
    EXPECT_EQ(control<QLineEdit>("BanFontSize")->text(), "13");
    EXPECT_EQ(changes, 3);

    // A font's panel holds that font's colour.
    answer = QColor(0, 0, 0xFF);
    control<QPushButton>("SigForeClr")->click();
    // The colour comes from the signature's font, 0x0A0B0C, and not from the banner edited before:
    // red 0x0C, green 0x0B, blue 0x0A. The pure blue chosen is then stored as 0xFF0000.
    EXPECT_EQ(initials.last(), QColor(0x0C, 0x0B, 0x0A));
    EXPECT_EQ(doc.SigFont.color, 0xFF0000);
    EXPECT_EQ(doc.SigFont.name, FullDocument().SigFont.name);
}

// A font whose name the presentation file cannot carry is refused with a word, as a cancel
// would leave it: its name kept as '?'s would name no font. One with a name the file carries
// is taken as its name is spelt.
TEST_F(PresDocumentPagesTest, AFontWhoseNameTheFileCannotCarryIsRefusedWithAWord)
{
    show(FullDocument());
    std::optional<QFont> fontAnswer;
    context.chooseFont = [&](const QFont &, QWidget *) { return fontAnswer; };

    // The first name has three letters outside Windows-1252. The second has just one, as its a
    // with acute can be carried, and a single such letter is enough for a refusal.
    for (const QString &family : { QStringLiteral("\u6587\u6cc9\u9a7f Micro Hei"),
                                   QStringLiteral("Dvo\u0159\u00e1k Sans") }) {
        SCOPED_TRACE(family.toStdString());
        prompts.shown.clear();
        fontAnswer = QFont(family, 12);
        control<QPushButton>("BanFontBtn")->click();
        EXPECT_EQ(doc, FullDocument());
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(control<QLineEdit>("BanFontName")->text(),
                  Win1252Codec::toUnicode(FullDocument().BanFont.name));
        // Exactly one message per refusal. It must name the family, so that the user can tell
        // which font was meant.
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Font not changed"));
        EXPECT_TRUE(prompts.shown.at(0).text.contains(family));
    }

    prompts.shown.clear();
    fontAnswer = QFont(QStringLiteral("Z\u00fcrich Caf\u00e9"), 12);
    control<QPushButton>("BanFontBtn")->click();
    // Both accented letters are in Windows-1252, so they become the bytes 0xFC and 0xE9 and no
    // message is shown.
    EXPECT_EQ(doc.BanFont.name, "Z\xfcrich Caf\xe9");
    EXPECT_EQ(control<QLineEdit>("BanFontName")->text(), QStringLiteral("Z\u00fcrich Caf\u00e9"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(PresDocumentPagesTest, EveryResetSetsItsTabAndMarksTheDocumentUnsaved)
{
    // Each button is paired with a check of the values it has to set. The full document, shown
    // before each round, holds other values for nearly all of them, so a reset that does nothing
    // fails.
    const std::pair<const char *, std::function<void(const D &)>> resets[] = {
        { "Reset1Btn",
          [](const D &d) {
              EXPECT_EQ(d.LeftMarg, "1.0");
              EXPECT_EQ(d.FooterMarg, "0.5");
              EXPECT_EQ(d.Layout, PresLayout::Standard);
              EXPECT_EQ(d.TileProdsPerRow, 3);
              EXPECT_FALSE(d.Options.Landscape);
          } },
        { "Reset2Btn",
          [](const D &d) {
              EXPECT_EQ(d.TextFont.name, "Arial");
              EXPECT_EQ(d.PriceFont.size, 8);
              // Pure blue, as the high byte of a stored colour is blue.
              EXPECT_EQ(d.BanBackClr, 0xFF0000);
              for (const PresFontRecord *f : { &d.TextFont, &d.BanFont, &d.PriceFont, &d.SigFont })
                  EXPECT_TRUE(f->style & PresFontRecord::Bold);
          } },
        { "Reset3Btn",
          [](const D &d) {
              EXPECT_EQ(d.CurrencySymbol, "$");
              EXPECT_EQ(d.TotalRowLabel, "Total");
              EXPECT_FALSE(d.Options.PrintCatPrcRow);
              EXPECT_TRUE(d.Options.ItemBannerBorder);
          } },
        { "Reset4Btn",
          [](const D &d) {
              EXPECT_FALSE(d.Options.CoverPage);
              EXPECT_TRUE(d.Options.PrintIntroBox);
          } },
    };
    for (const auto &[name, check] : resets) {
        show(FullDocument());
        // Set back in each round, so that the counts 1 and 2 below belong to this button alone.
        changes = 0;
        control<QPushButton>(name)->click();
        check(doc);
        EXPECT_EQ(changes, 1) << name;
        // A second Reset changes no value and still marks the document unsaved.
        const PresentationDocument once = doc;
        // The page reports the click itself and does not compare the values before and after, so
        // this click counts although the document stays the same.
        control<QPushButton>(name)->click();
        EXPECT_EQ(doc, once) << name;
        EXPECT_EQ(changes, 2) << name;
    }
    show(FullDocument());
    // The reset of the fonts must reach the controls as well as the document and must leave the
    // other tab alone: the left margin stays at "0.75" until its own button sets it to "1.0".
    control<QPushButton>("Reset2Btn")->click();
    EXPECT_EQ(control<QLineEdit>("FontName")->text(), "Arial");
    EXPECT_EQ(control<QLineEdit>("PriceFontSize")->text(), "8");
    EXPECT_EQ(control<QLineEdit>("LeftMarg")->text(), "0.75");
    control<QPushButton>("Reset1Btn")->click();
    EXPECT_EQ(control<QLineEdit>("LeftMarg")->text(), "1.0");
    EXPECT_TRUE(control<QRadioButton>("LayoutStyle1")->isChecked());
}

// Which groups can be seen depends on the destination alone. The index of a button is the number
// stored in DestGroup and also the row of the table.
TEST_F(PresDocumentPagesTest, TheDestinationShowsItsGroups)
{
    const struct
    {
        const char *caption;
        bool format, email, web, range;
    } table[] = {
        { "Print to your printer", false, false, false, false },
        { "Email as an attachment", true, true, false, true },
        { "Save as a file on your computer", true, false, false, true },
        { "Post to website", false, false, true, false },
        { "Post to Pagora Pro Presentation", false, false, false, false },
    };
    const QList<QRadioButton *> buttons
        = control<QGroupBox>("DestGroup")->findChildren<QRadioButton *>();
    // ASSERT stops the test here, because the loop below takes the buttons and table rows by
    // index.
    ASSERT_EQ(buttons.size(), 5);
    show(FullDocument()); // destination 3
    // The full document starts at 3, and clicking a button that is already chosen would change
    // nothing. So 3 comes last, after the others have moved the choice away.
    for (int i : { 1, 2, 0, 4, 3 }) {
        buttons.at(i)->click();
        EXPECT_EQ(buttons.at(i)->text(), table[i].caption);
        EXPECT_EQ(doc.DestGroup, i);
        EXPECT_EQ(!control<QGroupBox>("FormatOptsGroup")->isHidden(), table[i].format) << i;
        EXPECT_EQ(!control<QGroupBox>("PublishEmailOptions")->isHidden(), table[i].email) << i;
        EXPECT_EQ(!control<QGroupBox>("PublishWebOptions")->isHidden(), table[i].web) << i;
        EXPECT_EQ(!control<QGroupBox>("PageRangeBox")->isHidden(), table[i].range) << i;
    }
    EXPECT_EQ(changes, 0) << "where to publish is kept, but is no edit of the presentation";

    // The page range belongs to one act of publishing. It is read from the page by pageRange() and
    // has no member in the document that a saved file could carry.
    QTest::keyClicks(control<QLineEdit>("PageRange"), QStringLiteral("1,3-5"));
    EXPECT_EQ(publish()->pageRange(), "1,3-5");
    EXPECT_EQ(changes, 0) << "the page range is not the document's";
}

// SetUp left the address book hooks empty, so neither button has anything to call. Both must leave
// the document alone and say so, instead of calling an empty function.
TEST_F(PresDocumentPagesTest, FindClientWithoutTheAddressBookSaysItIsNotAvailableYet)
{
    show(FullDocument());
    control<QPushButton>("LoadClientBtn")->click();
    control<QPushButton>("SaveClientBtn")->click();
    EXPECT_EQ(doc, FullDocument());
    EXPECT_EQ(changes, 0);
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.first().kind, "information");
    EXPECT_TRUE(prompts.shown.first().text.contains(QStringLiteral("not available yet")));
}

TEST_F(PresDocumentPagesTest, FindClientAsksAboutTheItemsOnlyForAnAdjustmentWithItems)
{
    QList<QByteArray> fields(35);
    fields[4] = "Jane Doe";
    fields[34] = "8";
    // Taken before the adjustment fields are filled in, so it differs from the adjusted record
    // only in fields 29 to 33. Field 32, the fixed amount, stays empty in both and is read as 0 at
    // the end.
    const QByteArray plain = fields.join('\t');
    fields[29] = "Catalog prices less 10%";
    fields[30] = "1";
    fields[31] = "10";
    fields[33] = "123456";
    const QByteArray adjusted = fields.join('\t');

    QByteArray picked;
    // The hook reads picked at the time of the call, so each row of the table can set its own
    // record. An empty record means that no client was chosen.
    neighbourServices().pickClient = [&](QWidget *) { return ClientRecord(picked); };
    int items = 0;
    // The page does not know the items itself and asks through this function, which returns the
    // current value of items at each click.
    intro()->setItemCount([&] { return items; });
    QSignalSpy applied(intro(), &PresIntroPage::applyPriceAdjustmentToItems);
    QSignalSpy tax(intro(), &PresIntroPage::taxRateChanged);

    const struct
    {
        QByteArray record;
        int items;
        bool asked;
        bool answer;
    } table[] = {
        { QByteArray(), 3, false, true }, // nothing picked
        { plain, 3, false, true },        { adjusted, 0, false, true },
        { adjusted, 2, true, false },     { adjusted, 2, true, true },
    };
    for (const auto &row : table) {
        show(PresentationDocument {});
        changes = 0;
        prompts.shown.clear();
        applied.clear();
        tax.clear();
        picked = row.record;
        items = row.items;
        prompts.questionAnswers << row.answer;
        control<QPushButton>("LoadClientBtn")->click();
        // An answer that was not asked for is still in the list. Left there, it would be taken by
        // the question of a later row.
        prompts.questionAnswers.clear();

        const bool any = !row.record.isEmpty();
        EXPECT_EQ(doc.ToName, any ? "Jane Doe" : "");
        EXPECT_EQ(control<QLineEdit>("ToName")->text(), any ? "Jane Doe" : "");
        EXPECT_EQ(changes, any ? 1 : 0);
        EXPECT_EQ(tax.count(), any ? 1 : 0);
        // The adjustment becomes the document's default even with no items or when the question is
        // refused. The answer decides only about the items already there.
        EXPECT_EQ(doc.DefPriceAdjustType, row.record == adjusted ? "1" : "");
        EXPECT_EQ(prompts.shown.size(), row.asked ? 1 : 0);
        if (row.asked) {
            EXPECT_EQ(prompts.shown.first().caption, "Apply price adjustments?");
        }
        // The page does not change any items itself: a Yes sends the adjustment out once, and a No
        // or no question sends nothing.
        ASSERT_EQ(applied.count(), row.asked && row.answer ? 1 : 0);
        if (applied.count()) {
            const auto adjustment = applied.first().first().value<PriceAdjustment>();
            EXPECT_EQ(adjustment.kind, 1);
            EXPECT_DOUBLE_EQ(adjustment.percent, 10);
            EXPECT_DOUBLE_EQ(adjustment.fixed, 0);
            EXPECT_EQ(adjustment.columns, "123456");
        }
    }
}

TEST_F(PresDocumentPagesTest, SaveToAddressBookAsksThenHandsOverTheBlock)
{
    show(FullDocument());
    std::vector<ClientAddress> created;
    // Takes the place of the address book and keeps a copy of each address handed over, so the
    // test can look at it after the click.
    neighbourServices().createClientFromAddress
        = [&](QWidget *, const ClientAddress &address) { created.push_back(address); };
    // The first click is refused, so nothing may be created. The second is confirmed and must
    // create exactly one entry.
    prompts.questionAnswers << false << true;
    control<QPushButton>("SaveClientBtn")->click();
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(prompts.shown.first().caption, "Continue creating new record?");
    EXPECT_TRUE(
        prompts.shown.first().text.endsWith(QStringLiteral("\r\n\nWould you like to continue?")));

    control<QPushButton>("SaveClientBtn")->click();
    ASSERT_EQ(created.size(), 1u);
    // The texts are handed over in their stored bytes, here 0xE9 for the accented letter. The type
    // "1" becomes a number, while the fixed amount stays the text "0.50".
    EXPECT_EQ(created.front().company, "Caf\xe9 Co");
    EXPECT_EQ(created.front().adjustType, 1);
    EXPECT_EQ(created.front().adjustFixed, "0.50");
    EXPECT_EQ(doc, FullDocument()) << "nothing is written back";
    EXPECT_EQ(changes, 0);
}
