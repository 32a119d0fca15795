// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/folders.h"
#include "client/base/tabfields.h"
#include "client/catalog/supplierrecord.h"
#include "client/suppliers/supplierartworktab.h"
#include "client/suppliers/suppliercatalogtab.h"
#include "client/suppliers/suppliergeneralinfotab.h"
#include "client/suppliers/suppliermediatab.h"
#include "client/suppliers/supplierpolicycache.h"
#include "client/suppliers/supplierpolicytab.h"
#include "client/suppliers/suppliershowlist.h"
#include "client/viewer/frmcatindex.h"
#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierpolicyrecord.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoWidget>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Drives the supplier tabs, the policy cache, the show list and the file downloads with hand-built
// records, and checks the texts, widget states, signals and message boxes that result. Golden
// records give the usual case, and a test overrides just the fields it is about. Tests that expect
// traffic script the peer's requests and replies first, then connect, act on the widget and end
// with expectPeerDone. File tests also point SessionTempDir at a temporary directory and read back
// from a fake desktop shell which files were opened.
QByteArray record(const QList<std::pair<int, QByteArray>> &fields)
{
    QByteArray text;
    // Pairs are written in list order into one text, so a later pair for the same field number
    // replaces the earlier one. goldenSupplier relies on this for its overrides.
    for (const auto &[n, value] : fields)
        SetTabField(text, n, value);
    return text;
}

// Builds a complete supplier whose number, 2417, is the one the scripted requests expect. A change
// may replace a default or set a field the defaults leave out, such as NoProducts.
QByteArray goldenSupplier(const QList<std::pair<int, QByteArray>> &changes = {})
{
    using namespace SupplierField;
    // Values are raw Latin-1 bytes, so \xe9 is an accented e. Each charge is followed at index + 1
    // by its code letter: 25 and V show as " 25.00 (V)". TradeShows starts with the number of
    // shows, then has six values for each: id, name, date, one value unused here, booth and the
    // visit flag.
    QList<std::pair<int, QByteArray>> fields = {
        { Number, "2417" },
        { LineName, "Caf\xe9 Line" },
        { CatalogYear, "2024" },
        { SampleCharge, "1" },
        { CatalogCharge, "1" },
        { CatalogChargeAmount, "15.00" },
        { GeographicMarket, "USA & Canada" },
        { NaftaProficient, "1" },
        { ElectronicArt, "-1" },
        { ArtMinDpi, "300" },
        { ArtFormats, "EPS\r\nAI" },
        { SmartCompliant, "1" },
        { PmsMatching, "0" },
        { ArtPlatforms, "Mac/PC" },
        { ArtSoftware, "Illustrator" },
        { PmsCharge, "25" },
        { PmsCharge + 1, "V" },
        { CopyChangeCharge, "1234.5" },
        { CopyChangeCharge + 1, "C" },
        { ArtChargeHour, "0" },
        { ArtChargeHour + 1, "V" },
        { ArtChargeJob, "40" },
        { ArtChargeJob + 1, "G" },
        { ProofCharge, "10" },
        { ProofCharge + 1, "A" },
        { SpecSampleCharge, "" },
        { TradeShows, "2~77~Summer Expo~7/14/2025~x~B12~0~78~Fall Fair~9/1/2025~x~C3~1" },
    };
    // The changes must come after the defaults, because the last pair for a field wins in
    // record().
    fields += changes;
    return record(fields);
}

// Every policy field holds its own name, so a field shown in the wrong place shows.
QByteArray goldenPolicies(const QByteArray &number)
{
    // The loop starts at 1 to leave index 0 alone; had it run over the index of Number, the later
    // pair would overwrite the supplier's number. Field 14 holds "p14", for example, which ShipFld
    // shows with a space in front.
    QList<std::pair<int, QByteArray>> fields = { { SupplierPolicyField::Number, number } };
    for (int n = 1; n < SupplierPolicyField::Count; ++n)
        fields.append({ n, "p" + QByteArray::number(n) });
    return record(fields);
}

} // namespace

// Covers the yes/no wording, the optional parts of the catalog and market lines, the policy labels
// and their clearing, texts that look like markup, and the link to the general information page.
TEST(SupplierGeneralInfoTab, ShowsTheChargesMarketAndPoliciesAndClearsThePolicies)
{
    using namespace SupplierField;
    SupplierGeneralInfoTab tab;
    struct Case
    {
        QList<std::pair<int, QByteArray>> changes;
        QString sample, catalog, market;
    };
    // Here "1" reads as Yes and "-1" as No, while an empty value, "0" or "2" leaves the label
    // blank. An empty amount drops the " - $15.00" part but keeps Yes. An empty market reads as
    // Worldwide, and the NAFTA words follow only when that flag is "1".
    const QList<Case> cases = {
        { {}, u" Yes"_s, u" Yes - $15.00"_s, u" USA & Canada; NAFTA Proficient"_s },
        { { { SampleCharge, "-1" }, { CatalogChargeAmount, "" }, { NaftaProficient, "0" } },
          u" No"_s,
          u" Yes"_s,
          u" USA & Canada"_s },
        { { { SampleCharge, "" }, { CatalogCharge, "-1" }, { GeographicMarket, "" } },
          QString(),
          u" No"_s,
          u" Worldwide; NAFTA Proficient"_s },
        { { { SampleCharge, "2" }, { CatalogCharge, "0" } },
          QString(),
          QString(),
          u" USA & Canada; NAFTA Proficient"_s },
    };
    for (const Case &c : cases) {
        // The same tab serves all cases, so a label that kept its text from the case before would
        // fail where a blank is expected.
        tab.showRecord(SupplierRecord(goldenSupplier(c.changes)));
        EXPECT_EQ(tab.SampleChg->text(), c.sample) << c.sample.toStdString();
        EXPECT_EQ(tab.CatChg->text(), c.catalog) << c.catalog.toStdString();
        EXPECT_EQ(tab.GeoMarket->text(), c.market) << c.market.toStdString();
    }

    tab.showPolicies(SupplierPolicyRecord(goldenPolicies("2417")));
    // The number in each expected text is the policy field's index, so swapping two labels or two
    // indexes fails on exactly those rows.
    const QList<std::pair<QLabel *, QString>> policies = {
        { tab.OrderFld, u" p6"_s },    { tab.CancelFld, u" p5"_s },    { tab.CoOpFld, u" p7"_s },
        { tab.ProofFld, u" p9"_s },    { tab.LessMinFld, u" p8"_s },   { tab.OversFld, u" p13"_s },
        { tab.ShipFld, u" p14"_s },    { tab.WarrantyFld, u" p15"_s }, { tab.TermsFld, u" p17"_s },
        { tab.ReturnsFld, u" p16"_s }, { tab.OtherFld, u" p18"_s },
    };
    for (const auto &[field, text] : policies)
        EXPECT_EQ(field->text(), text) << field->objectName().toStdString();
    // An empty record must leave the labels truly empty, without the leading space that a filled
    // label has.
    tab.showPolicies({});
    for (const auto &[field, text] : policies)
        EXPECT_EQ(field->text(), QString()) << field->objectName().toStdString();

    // Texts that look like HTML show as written, also without the programs' label guard.
    const QByteArray hostile = "<img src=x><b>USA</b>";
    // The market goes through showRecord and the order policy through showPolicies, so both ways
    // of filling a label are covered.
    tab.showRecord(SupplierRecord(goldenSupplier({ { GeographicMarket, hostile } })));
    tab.showPolicies(SupplierPolicyRecord(record({ { SupplierPolicyField::Number, "2417" },
                                                   { SupplierPolicyField::OrderChanges, hostile } })));
    // GeoMarket adds words of its own around the value, so the check looks for the raw text inside
    // the label. The PlainText format matters as well: under Qt's default AutoText, the same
    // string could be rendered as markup although text() still returns it unchanged.
    for (const QLabel *field : { tab.GeoMarket, tab.OrderFld }) {
        EXPECT_TRUE(field->text().contains(QString::fromLatin1(hostile)))
            << field->objectName().toStdString();
        EXPECT_EQ(field->textFormat(), Qt::PlainText) << field->objectName().toStdString();
    }

    QSignalSpy opened(&tab, &SupplierGeneralInfoTab::generalInfoPageRequested);
    // The link is activated by emitting the label's signal directly, as no mouse is involved; the
    // tab has to pass it on exactly once.
    Q_EMIT tab.GenInfPgBtn->linkActivated(u"#"_s);
    EXPECT_EQ(opened.count(), 1);
}

TEST(SupplierArtworkTab, ShowsTheArtFieldsChargesAndPolicies)
{
    SupplierArtworkTab tab;
    tab.showRecord(SupplierRecord(goldenSupplier()));
    tab.showPolicies(SupplierPolicyRecord(goldenPolicies("2417")));
    // Labels carry a leading space, the multi-line fields do not. The line break \r\n comes back
    // as \n, and 1234.5 is shown grouped and with two decimals as 1,234.50. A charge of "0" or an
    // empty one shows nothing, not even its code letter, as ArtChgHr with "0" and V proves. The
    // strings are read here, before later calls change the widgets.
    const QList<std::pair<QString, QString>> shown = {
        { tab.ArtCapable->text(), u" No"_s },
        { tab.ArtMinDPI->text(), u" 300"_s },
        { tab.SmartCompliant->text(), u" Yes"_s },
        { tab.PMSMatching->text(), u" No"_s },
        { tab.ArtFormats->toPlainText(), u"EPS\nAI"_s },
        { tab.ArtPlatforms->text(), u" Mac/PC"_s },
        { tab.ArtSoftware->toPlainText(), u"Illustrator"_s },
        { tab.PMSChg->text(), u" 25.00 (V)"_s },
        { tab.CopyChangeChg->text(), u" 1,234.50 (C)"_s },
        { tab.ArtChgHr->text(), QString() },
        { tab.ArtChgJob->text(), u" 40.00 (G)"_s },
        { tab.ProofChg->text(), u" 10.00 (A)"_s },
        { tab.SpecChg->text(), QString() },
        { tab.ArtInfoFld->toPlainText(), u"p1"_s },
        { tab.CopyFld->text(), u" p4"_s },
        { tab.ImpMethFld->text(), u" p10"_s },
        { tab.ImpColorsFld->toPlainText(), u"p11"_s },
        { tab.AddImpFld->text(), u" p12"_s },
    };
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].first, shown[i].second) << "row " << i;

    // Not stated, and no DPI given.
    tab.showRecord(SupplierRecord(goldenSupplier(
        { { SupplierField::ElectronicArt, "" }, { SupplierField::ArtMinDpi, "0" } })));
    // ElectronicArt has three outcomes: "1" is Yes, "-1" is No and an empty value is Maybe, unlike
    // the sample charge on the general tab, where an empty value shows nothing.
    EXPECT_EQ(tab.ArtCapable->text(), u" Maybe"_s);
    EXPECT_EQ(tab.ArtMinDPI->text(), QString());
    tab.showRecord(SupplierRecord(goldenSupplier({ { SupplierField::ElectronicArt, "1" } })));
    EXPECT_EQ(tab.ArtCapable->text(), u" Yes"_s);

    tab.showPolicies({});
    // Both the labels and the multi-line fields have to be emptied, or the policies of the
    // supplier shown before would stay on screen.
    for (const QString &text : { tab.CopyFld->text(), tab.ImpMethFld->text(), tab.AddImpFld->text(),
                                 tab.ArtInfoFld->toPlainText(), tab.ImpColorsFld->toPlainText() })
        EXPECT_EQ(text, QString());
}

class SupplierPolicyTabsTest : public LoggedInPeerTest
{
};

// The script holds one request for 2417 and then one for 2418. If the second call for 2417 asked
// again, the peer would receive 2417 where it expects 2418 and the test would fail.
TEST_F(SupplierPolicyTabsTest, GeneralInfoThenArtworkForOneSupplierAsksOnce)
{
    peer.expectRequest(Command::SupplierPolicies, Int32Bytes(2417))
        .sendReply(WireFrame::textPayload(goldenPolicies("2417")))
        .expectRequest(Command::SupplierPolicies, Int32Bytes(2418))
        .sendReply(WireFrame::textPayload(goldenPolicies("2418")));
    connectToPeer();
    SupplierPolicyCache cache;
    SupplierGeneralInfoTab general;
    SupplierArtworkTab artwork;
    // The helper is given pointers to the cache and both tabs, so it is declared last and
    // therefore destroyed before them.
    SupplierPolicyTabs tabs(&cache, &general, &artwork);

    EXPECT_TRUE(tabs.EnsureSupplierPolicies(2417)); // General Info
    EXPECT_TRUE(tabs.EnsureSupplierPolicies(2417)); // Artwork: asks nothing
    // A single reply has to fill both tabs, although the first call was made for General Info
    // only.
    EXPECT_EQ(general.ShipFld->text(), u" p14"_s);
    EXPECT_EQ(artwork.CopyFld->text(), u" p4"_s);
    // Another supplier: asked for once more.
    EXPECT_TRUE(tabs.EnsureSupplierPolicies(2418));
    peer.expectSilence(100);
    expectPeerDone();
}

class SupplierCatalogTabTest : public LoggedInPeerTest
{
protected:
    // Scripts one index request for supplier 2417 and its reply. Call it once for each load that
    // should reach the peer, in the order of the loads.
    void expectIndex(const QByteArray &reply)
    {
        peer.expectRequest(Command::CatalogIndex, Int32Bytes(2417))
            .sendReply(WireFrame::textPayload(reply));
    }
    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < tab.IndexList->count(); ++row)
            texts << tab.IndexList->item(row)->text();
        return texts;
    }
    // True only when all three buttons are enabled. False means that at least one is disabled, so
    // a test that needs every one of them disabled has to combine them with "or" instead.
    bool buttonsEnabled() const
    {
        return tab.ListProdsBtn->isEnabled() && tab.CatPgBtn->isEnabled()
            && tab.PDFCatBtn->isEnabled();
    }

    SupplierCatalogTab tab;
};

// Entries are separated by tabs, and the empty one between two tabs ends the list. P003 is
// therefore dropped although text follows it, and two rows remain. The first row is selected at
// once, which makes P001 the selected page without a click.
TEST_F(SupplierCatalogTabTest, FillsEntriesUpToTheFirstEmptyAndSelectsTheFirst)
{
    // An old catalog year does not keep the index from loading.
    expectIndex("  1  P001 Pens\t  2  P002 Caf\xe9 mugs\t\t  3  P003 Lost\t");
    connectToPeer();
    tab.LoadCatalogIndex(SupplierRecord(goldenSupplier({ { SupplierField::CatalogYear, "1994" } })),
                         true);
    EXPECT_EQ(entries(), (QStringList { u"  1  P001 Pens"_s, u"  2  P002 Caf\u00e9 mugs"_s }));
    EXPECT_EQ(tab.entryCount(), 2);
    EXPECT_EQ(tab.IndexList->currentRow(), 0);
    EXPECT_EQ(tab.selectedPageName(), QByteArray("P001"));
    // The tab itself is never shown, so isVisible() would be false for every child. isHidden()
    // tells whether the widget was hidden explicitly, which is what the tab decides.
    EXPECT_FALSE(tab.IndexList->isHidden());
    EXPECT_TRUE(tab.CatalogMsg->isHidden());
    EXPECT_FALSE(tab.PrintCatMsg->isHidden());
    EXPECT_TRUE(buttonsEnabled());
    expectPeerDone();
}

// The index is expected twice because an empty answer is not remembered: each load asks again. The
// second pass runs on the same tab without the hint, so the hint from the first pass has to
// disappear.
TEST_F(SupplierCatalogTabTest, AnEmptyCatalogExplainsItselfAndPointsToAllProductsOnlyWhenUsable)
{
    expectIndex("");
    expectIndex("");
    connectToPeer();
    const SupplierRecord supplier(goldenSupplier());
    const QString none = u"This supplier has not provided a catalog."_s;
    for (const bool hint : { true, false }) {
        tab.LoadCatalogIndex(supplier, hint);
        EXPECT_EQ(tab.CatalogMsg->text(),
                  hint ? none + u"  Click \"All Products\" to view the supplier's products."_s
                       : none);
        EXPECT_FALSE(tab.CatalogMsg->isHidden());
        EXPECT_TRUE(tab.IndexList->isHidden());
        EXPECT_EQ(tab.entryCount(), 0);
        EXPECT_TRUE(tab.PrintCatMsg->isHidden());
        // Joined with "or", so a single button left enabled fails the check.
        EXPECT_FALSE(tab.ListProdsBtn->isEnabled() || tab.CatPgBtn->isEnabled()
                     || tab.PDFCatBtn->isEnabled());
    }
    expectPeerDone();
}

// The NoProducts flag in the record is enough to answer, so the script stays empty and any request
// would be unexpected. The hint argument is true here, yet the message does not mention "All
// Products".
TEST_F(SupplierCatalogTabTest, ASupplierWithoutProductsAsksNothing)
{
    connectToPeer();
    tab.LoadCatalogIndex(SupplierRecord(goldenSupplier({ { SupplierField::NoProducts, "1" } })),
                         true);
    EXPECT_EQ(tab.CatalogMsg->text(),
              u"This supplier has informed us that they do not have any products."_s);
    EXPECT_TRUE(tab.IndexList->isHidden());
    EXPECT_EQ(tab.entryCount(), 0);
    EXPECT_FALSE(buttonsEnabled());
    // Whatever had been sent would have arrived by now.
    peer.expectSilence(100);
    expectPeerDone();
}

// The tab hands the supplier number and page name to the listProducts callback and judges by its
// result: true means products were found, false brings up the "No Products Found" box.
TEST_F(SupplierCatalogTabTest, ListsTheProductsOfTheSelectedPageAndSaysWhenThereAreNone)
{
    expectIndex("  1  P001 Pens\t 12  34   Mugs\t");
    connectToPeer();
    tab.LoadCatalogIndex(SupplierRecord(goldenSupplier()), true);
    QList<std::pair<int, QByteArray>> asked;
    // Returns true for P001 only, so the second row takes the path without products.
    tab.listProducts = [&asked](int supplier, const QByteArray &page) {
        asked.append({ supplier, page });
        return page == "P001";
    };
    // Row 0 is already selected by the load, so no row has to be chosen first.
    tab.ListProdsBtnClick();
    EXPECT_TRUE(boxes().isEmpty());
    tab.IndexList->setCurrentRow(1);
    tab.ListProdsBtnClick();
    // In " 12  34   Mugs" characters six to nine are "34" and two spaces, so the callback must
    // receive the trimmed "34".
    EXPECT_EQ(asked, (QList<std::pair<int, QByteArray>> { { 2417, "P001" }, { 2417, "34" } }));
    EXPECT_EQ(boxes(), QStringList { u"information|No Products Found"_s });
    expectPeerDone();
}

TEST(SupplierCatalogPages, PageNamesAreCharactersSixToNineTrimmed)
{
    SupplierCatalogTab tab;
    // The name is cut by position, not by looking for words: "12345  7  Caps" gives "  7 " and so
    // "7", while "     ABCDEFG" stops after four characters at "ABCD". An entry of five characters
    // or fewer has nothing at that position and gives an empty name, and a shorter rest, as in
    // "12345G01", is taken as it is.
    const QList<std::pair<QString, QByteArray>> cases = {
        { u"  12 P034 Pens"_s, "P034" },
        { u"1234 F01  Front cover"_s, "F01" },
        { u"12345  7  Caps"_s, "7" },
        { u"12345"_s, "" },
        { u"abc"_s, "" },
        { u"12345G01"_s, "G01" },
        { u"     ABCDEFG"_s, "ABCD" },
    };
    for (const auto &[entry, page] : cases) {
        tab.IndexList->clear();
        tab.IndexList->addItem(entry);
        tab.IndexList->setCurrentRow(0);
        EXPECT_EQ(tab.selectedPageName(), page) << entry.toStdString();
    }
    // In Qt, clearSelection() removes the selection but leaves the current row in place. An empty
    // result here shows that the page name depends on the selection and not on the current row.
    tab.IndexList->clearSelection();
    EXPECT_EQ(tab.selectedPageName(), QByteArray());

    const QList<std::pair<QByteArray, bool>> withoutProducts = {
        { "B01", true },   { "F01", true }, { "G01", true }, { "I2", true },
        { "P034", false }, { "12", false }, { "", false },   { "b01", false },
    };
    for (const auto &[page, none] : withoutProducts)
        EXPECT_EQ(IsPageWithoutProducts(page), none) << page.constData();
}

TEST(SupplierCatalogPages, TheWheelStepsFiveEntriesAndStopsAtTheEnds)
{
    struct Case
    {
        int row, count;
        bool down;
        int expected;
    };
    // A step adds or subtracts 5 and is then limited to the rows 0 to count - 1. From row 3 of 8
    // down, 3 + 5 = 8 is limited to 7; from row 1, 1 + 5 = 6 needs no limit. A list of one entry
    // stays on row 0.
    const QList<Case> cases = {
        { 3, 8, true, 7 }, // fewer than 5 follow: the last entry
        { 7, 8, false, 2 }, // from the last
        { 5, 8, false, 0 }, // any of the first 6: the first
        { 6, 8, false, 1 }, { 2, 8, true, 7 }, // exactly 5 on is the last
        { 1, 8, true, 6 },  { 0, 1, true, 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CatalogIndexWheelRow(c.row, c.count, c.down), c.expected)
            << c.row << " of " << c.count << (c.down ? " down" : " up");

    SupplierCatalogTab tab;
    for (int i = 0; i < 8; ++i)
        tab.IndexList->addItem(u"entry"_s + QString::number(i));
    tab.IndexList->setCurrentRow(3);
    // wheelStep returns true when it has handled the wheel. Going down from 3 is cut short at 7,
    // so going up again ends at 2 and not back at 3.
    EXPECT_TRUE(tab.wheelStep(true));
    EXPECT_EQ(tab.IndexList->currentRow(), 7);
    EXPECT_TRUE(tab.wheelStep(false));
    EXPECT_EQ(tab.IndexList->currentRow(), 2);
    // Not while a message shows in its place.
    tab.IndexList->hide();
    // With the list hidden the step is refused with false and the current row stays as it was.
    EXPECT_FALSE(tab.wheelStep(true));
    EXPECT_EQ(tab.IndexList->currentRow(), 2);
}

class SupplierFileTest : public LoggedInPeerTest
{
protected:
    // The base set-up runs first. SessionTempDir then points to this test's own directory, where
    // Catalog.pdf and the media files are written. The assertion comes before the assignment, so
    // an unusable directory ends the test before its path is used.
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(session.isValid());
        SessionTempDir = session.path();
    }

    // QTemporaryDir deletes the directory and its contents when the fixture is destroyed, so
    // downloads do not carry over from one test to the next.
    QTemporaryDir session;
    FakeDesktopShell shell;
};

// A catalog from an earlier download is put in place first, and an empty reply stands for the
// failure. The old file has to be gone afterwards, or last year's catalog could be opened as if it
// were the new one.
TEST_F(SupplierFileTest, AFailedPdfCatalogLeavesNoCatalogToOpen)
{
    const QString catalog = session.filePath(u"Catalog.pdf"_s);
    ASSERT_TRUE(WriteFileBytes(catalog, "%PDF-1.4 last year's catalog"));
    peer.expectRequest(Command::SupplierCatalogPdf, EncodeCatalogPdfRequest(2417))
        .sendReply(QByteArray());
    connectToPeer();

    EXPECT_FALSE(DownloadCatalogPdf(2417));
    EXPECT_FALSE(QFile::exists(catalog));
    EXPECT_TRUE(shell.files.isEmpty());
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not create catalog"_s });
    // value(0) gives a default entry when no box was shown, so a missing box fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(prompts.shown.value(0).text, u"The PDF catalog could not be created."_s);
    expectPeerDone();
}

// The bytes on disk are compared with the whole reply, and the desktop must have been asked once
// to open that same file.
TEST_F(SupplierFileTest, ThePdfCatalogOpensOnceItIsWhole)
{
    peer.expectRequest(Command::SupplierCatalogPdf, EncodeCatalogPdfRequest(2417))
        .sendReply(FileReplyBytes("%PDF-1.4 catalog"));
    connectToPeer();

    EXPECT_TRUE(DownloadCatalogPdf(2417));
    const QString catalog = session.filePath(u"Catalog.pdf"_s);
    EXPECT_EQ(ReadFileBytes(catalog), QByteArray("%PDF-1.4 catalog"));
    // An assertion rather than an expectation, because the next lines index the first entry.
    ASSERT_EQ(shell.files.size(), 1);
    EXPECT_EQ(shell.files[0].path, catalog);
    EXPECT_EQ(shell.files[0].action, DesktopShell::FileAction::Open);
    EXPECT_TRUE(boxes().isEmpty());
    expectPeerDone();
}

namespace {

// A second of 8 kHz mono 16-bit silence as a WAV file.
QByteArray smallWav()
{
    const qint32 rate = 8000;
    // 8000 samples of 2 bytes each make 16000 bytes, which is one second.
    const QByteArray samples(rate * 2, '\0');
    QByteArray wav;
    // WAV numbers are little-endian, so the bytes are converted explicitly and the file is the
    // same on any host.
    const auto int32 = [&wav](qint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    const auto int16 = [&wav](qint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav += "RIFF";
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the format
    // chunk and 8 for the data header make 36, and the 16000 sample bytes bring it to 16036.
    int32(36 + qint32(samples.size()));
    wav += "WAVEfmt ";
    // Length of the format chunk's body: the six values that follow take 2 + 2 + 4 + 4 + 2 + 2 =
    // 16 bytes.
    int32(16);
    int16(1); // PCM
    int16(1); // mono
    int32(rate);
    // Bytes per second, 8000 * 2 = 16000. The next two values are the bytes per sample frame and
    // the bits per sample; all three have to agree with the rate and the mono format above.
    int32(rate * 2);
    int16(2);
    int16(16);
    wav += "data";
    int32(qint32(samples.size()));
    return wav + samples;
}

// The id is what the MediaFile request carries, and the type becomes the suffix of the local file,
// as in media.PDF. The two texts appear in Memo1 with an empty line between them.
MediaCard card(const QString &type, qint32 id = 31)
{
    return MediaCard { u"Tour"_s, {}, u"Five minutes"_s, id, type };
}

} // namespace

// The type ends up in a file name, so the kind is checked before anything is requested. Path-like,
// executable and empty types are all refused with the same message, one box for each card.
TEST_F(SupplierFileTest, AMediaFileOfNoOpenableKindIsNeitherFetchedNorOpened)
{
    connectToPeer();
    SupplierMediaTab tab;
    const QStringList hostile = { u"../x"_s, u"desktop"_s, u"sh"_s, u"exe"_s, QString() };
    for (const QString &type : hostile)
        tab.MMListCardClick(card(type));
    EXPECT_TRUE(shell.files.isEmpty());
    // The player is created only when something is to be played, so a null pointer shows that
    // playing was never begun.
    EXPECT_EQ(tab.player, nullptr);
    EXPECT_EQ(boxes().size(), hostile.size());
    for (const FakePrompts::Shown &box : prompts.shown)
        EXPECT_EQ(box.text, u"This kind of file cannot be opened here."_s);
    // Whatever had been sent would have arrived by now.
    peer.expectSilence(100);
    expectPeerDone();
}

// The upper-case type is accepted and keeps its case in the file name, media.PDF. The description
// is filled in even though the document opens outside the tab.
TEST_F(SupplierFileTest, ADocumentOpensInTheDesktopsProgramAndNotInThePlayer)
{
    peer.expectRequest(Command::MediaFile, Int32Bytes(31))
        .sendReply(FileReplyBytes("%PDF-1.4 brochure"));
    connectToPeer();
    SupplierMediaTab tab;
    tab.MMListCardClick(card(u"PDF"_s));
    ASSERT_EQ(shell.files.size(), 1);
    EXPECT_EQ(shell.files[0].path, session.filePath(u"media.PDF"_s));
    EXPECT_EQ(shell.files[0].action, DesktopShell::FileAction::Open);
    EXPECT_EQ(tab.Memo1->toPlainText(), u"Tour\n\nFive minutes"_s);
    EXPECT_EQ(tab.player, nullptr);
    expectPeerDone();
}

// Whether sound can really be played depends on the machine, so either playback or a reported
// failure is accepted. In both cases the desktop must not be asked to open the file.
TEST_F(SupplierFileTest, SoundPlaysInThePlayerOrItsErrorIsShownAndNeverGoesToTheDesktop)
{
    peer.expectRequest(Command::MediaFile, Int32Bytes(40)).sendReply(FileReplyBytes(smallWav()));
    connectToPeer();
    SupplierMediaTab tab;
    QSignalSpy failed(&tab, &SupplierMediaTab::playFailed);
    tab.MMListCardClick(card(u"wav"_s, 40));
    ASSERT_NE(tab.player, nullptr);
    EXPECT_EQ(tab.player->source(), QUrl::fromLocalFile(session.filePath(u"media.wav"_s)));

    // The clip lasts one second and may be over between two polls, so a buffered or finished state
    // counts as played just like a position beyond 0.
    const auto played = [&tab] {
        const QMediaPlayer::MediaStatus status = tab.player->mediaStatus();
        return tab.player->position() > 0 || status == QMediaPlayer::BufferedMedia
            || status == QMediaPlayer::EndOfMedia;
    };
    // Waits at most 15 seconds. qWait keeps the event loop running, without which the player's
    // status changes and errors would not be delivered.
    QDeadlineTimer deadline(15000);
    while (!played() && failed.isEmpty() && !deadline.hasExpired())
        QTest::qWait(20);
    ASSERT_TRUE(played() || !failed.isEmpty()) << "status " << int(tab.player->mediaStatus());
    if (!failed.isEmpty()) {
        // The player's own reason is shown beside the resource's description.
        const QString reason = failed.first().first().toString();
        EXPECT_TRUE(tab.Memo1->toPlainText().startsWith(u"Tour\n\nFive minutes\n"_s));
        EXPECT_TRUE(tab.Memo1->toPlainText().contains(u"could not be played"_s));
        // An empty reason is skipped, because every text contains the empty string and the check
        // would prove nothing.
        if (!reason.isEmpty()) {
            EXPECT_TRUE(tab.Memo1->toPlainText().contains(reason));
        }
    }
    EXPECT_TRUE(shell.files.isEmpty());
    // Closing releases the file by clearing the source but keeps the player object, so the pointer
    // can still be used on the next line.
    tab.closeMedia();
    EXPECT_TRUE(tab.player->source().isEmpty());
    expectPeerDone();
}

// A picture named as a video, claiming frames far beyond any: the player is never given it
// (it would make room for them), and the reason shows as a failed play does.
TEST_F(SupplierFileTest, AVideoClaimingHugeFramesIsNotPlayed)
{
    // The reply is a JPEG although the card says mp4, so the refusal has to come from the content
    // and not from the type.
    peer.expectRequest(Command::MediaFile, Int32Bytes(41))
        .sendReply(FileReplyBytes(HugeClaimJpegBytes(16000, 16000)));
    connectToPeer();
    SupplierMediaTab tab;
    QSignalSpy failed(&tab, &SupplierMediaTab::playFailed);
    tab.MMListCardClick(card(u"mp4"_s, 41));
    // A player may or may not exist at this point; what counts is that it was not given the file
    // as its source.
    EXPECT_TRUE(tab.player == nullptr || tab.player->source().isEmpty());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.first().first().toString().contains(u"16000 x 16000"_s));
    EXPECT_TRUE(tab.Memo1->toPlainText().contains(u"could not be played"_s));
    EXPECT_TRUE(shell.files.isEmpty());
    expectPeerDone();
}

class SupplierShowListTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        // The fixture has a member named connect that keeps the connection, so the Qt function has
        // to be called with its class name.
        connect = QObject::connect(&list, &SupplierShowList::reloadRequested,
                                   [this](int supplier) { reloads << supplier; });
    }

    SupplierShowList list;
    // Gets the supplier number once for each reloadRequested signal, so its length also counts the
    // reloads.
    QList<int> reloads;
    QMetaObject::Connection connect;
};

// Setting the text and check state of a row raises the same itemChanged signal as a user's tick.
// Filling the list must therefore not be taken for ticks, neither the first time nor on a refill.
TEST_F(SupplierShowListTest, FillsTheShowsAndSendsNothing)
{
    connectToPeer();
    list.FillShowList(SupplierRecord(goldenSupplier()));
    ASSERT_EQ(list.topLevelItemCount(), 2);
    const QTreeWidgetItem *second = list.topLevelItem(1);
    // The show's id is kept as data on column 0 and is never displayed; opening a show and marking
    // a visit both depend on it.
    EXPECT_EQ(second->data(0, SupplierShowList::ShowIdRole).toInt(), 78);
    EXPECT_EQ(second->text(1), u"Fall Fair"_s);
    EXPECT_EQ(second->text(2), u"9/1/2025"_s);
    EXPECT_EQ(second->text(3), u"C3"_s);
    // The name shows whole in its hint, however narrow its column.
    EXPECT_TRUE(second->toolTip(1).startsWith(u"Fall Fair\n"_s)) << qPrintable(second->toolTip(1));
    EXPECT_EQ(list.header()->sectionResizeMode(1), QHeaderView::Stretch);
    // The last value of each show sets its box: "1" for Fall Fair is checked, "0" for Summer Expo
    // is not.
    EXPECT_EQ(second->checkState(0), Qt::Checked);
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list.headerItem()->text(0), u"Visit?"_s);
    EXPECT_EQ(list.headerItem()->text(3), u"Booth #"_s);
    // Refilling with another record sends nothing either.
    list.FillShowList(SupplierRecord(goldenSupplier({ { SupplierField::TradeShows, "0" } })));
    EXPECT_EQ(list.topLevelItemCount(), 0);

    QSignalSpy opened(&list, &SupplierShowList::showRequested);
    list.FillShowList(SupplierRecord(goldenSupplier()));
    // The double click lands on column 1, but the signal must carry the id stored on column 0,
    // which is 77 for the first show.
    Q_EMIT list.itemDoubleClicked(list.topLevelItem(0), 1);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().toInt(), 77);
    // Whatever had been sent would have arrived by now.
    peer.expectSilence(100);
    expectPeerDone();
    EXPECT_TRUE(reloads.isEmpty());
}

// In the payload the second value is the new mark, 1 for ticked and 0 for cleared, followed by the
// supplier and the show. The peer accepts the first mark and refuses the second.
TEST_F(SupplierShowListTest, EachTickSendsOneVisitMarkAndReloadsAndARefusalIsShown)
{
    peer.expectRequest(Command::SetShowVisit, WireFrame::textPayload("0\t1\t2417\t77\t"))
        .sendReply(EncodeStatusReply({ true, {} }))
        .expectRequest(Command::SetShowVisit, WireFrame::textPayload("0\t0\t2417\t77\t"))
        .sendReply(EncodeStatusReply({ false, "Show is closed" }));
    connectToPeer();
    list.FillShowList(SupplierRecord(goldenSupplier()));
    QTreeWidgetItem *row = list.topLevelItem(0);

    // The request and its reply are handled before setCheckState returns, so the boxes can be
    // checked straight away.
    row->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(boxes().isEmpty());
    // A change that is no tick (the text) sends nothing.
    row->setText(1, u"Summer Expo 2025"_s);
    row->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not save information"_s });
    EXPECT_EQ(prompts.shown.value(0).text, u"Show is closed"_s);
    // The refused mark asks for a reload as well, so the list can go back to what is stored
    // instead of keeping the tick the user made.
    EXPECT_EQ(reloads, (QList<int> { 2417, 2417 }));
    peer.expectSilence(100);
    expectPeerDone();
}

// Switching the radio buttons turns the video widget into a top-level window and back into a child
// of the tab. No peer or media is needed for this.
TEST(SupplierMediaTab, ThePictureMovesToAWindowOfItsOwnAndBack)
{
    SupplierMediaTab tab;
    EXPECT_TRUE(tab.Embedded->isChecked());
    EXPECT_EQ(tab.FullScreenBtn->text(), u"Full Screen"_s);
    tab.SeparateWindow->setChecked(true);
    EXPECT_TRUE(tab.VideoGrabber->isWindow());
    tab.Embedded->setChecked(true);
    EXPECT_FALSE(tab.VideoGrabber->isWindow());
    // Being no window is not enough: the widget must also be back inside this tab's widget tree.
    EXPECT_TRUE(tab.isAncestorOf(tab.VideoGrabber));
    // Leaving the tab in window mode: the window goes with the tab.
    tab.SeparateWindow->setChecked(true);
    // Nothing is played yet: the buttons have nothing to drive.
    for (const int tag : { 0, 2, 3, 4, 6 })
        tab.MMNavClick(tag);
    // The navigation buttons must do nothing while there is no player, and must not create one
    // either.
    EXPECT_EQ(tab.player, nullptr);
}
