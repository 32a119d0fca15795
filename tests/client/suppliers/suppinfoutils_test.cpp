// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppinfoutils.h"

#include "client/base/settings.h"
#include "client/base/tabfields.h"
#include "client/catalog/supplierrecord.h"
#include "client/suppliers/mediafiletype.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Checks the small helpers behind the supplier window: filling an id list view, wording a charge,
// placing a grade on a bar, showing a rating, naming preference groups, sorting media types and
// opening web links. Most tests walk a table of inputs and expected results, printing the input
// when a row fails. Results are read back from real widgets that are never shown, so visibility is
// asked relative to a parent. Fixtures that write to the global Settings hold a guard object, and
// links go to a fake desktop shell that records them.
QStringList rowsOf(const QTreeWidget &view)
{
    QStringList rows;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = view.topLevelItem(i);
        rows << item->data(0, IdListRole).toString() + u'|' + item->text(0) + u'|' + item->text(1);
    }
    return rows;
}

TEST(FillIdListView, FillsRowsUpToTheFirstIdBelowOneAndClearsForAnEmptyList)
{
    QTreeWidget view;
    view.setColumnCount(2);
    // The list is read in triples of id, name and contact. Here 12 makes a row, the id 0 ends the
    // reading, and the valid triple 15 after it is never reached, so one row is expected from
    // three triples.
    EXPECT_TRUE(FillIdListView("12~Acme Reps~Ann Lee~0~Gone~Nobody~15~Late Reps~Lou", &view));
    EXPECT_EQ(rowsOf(view), QStringList { u"12|Acme Reps|Ann Lee"_s });

    // The byte E9 must come out as the single character U+00E9, so the list is not taken as UTF-8.
    // The row for 12 is still in the view at this point, so the exact match also proves that a
    // refill replaces old rows. An id of -3 ends the list just as 0 does.
    EXPECT_TRUE(FillIdListView("7~Caf\xe9 Reps~Bo~-3~x~y", &view));
    EXPECT_EQ(rowsOf(view), QStringList { u"7|Caf\u00e9 Reps|Bo"_s });

    EXPECT_TRUE(FillIdListView("", &view));
    EXPECT_EQ(view.topLevelItemCount(), 0);

    for (const QByteArray &list : { QByteArray("x~Acme~Ann"), QByteArray("~Acme~Ann") }) {
        // Each bad list needs a filled view to start from, otherwise an empty view afterwards
        // would prove nothing. An id that is not a number, or is missing, stops the list at its
        // first triple and still returns true.
        FillIdListView("12~Acme~Ann", &view);
        EXPECT_TRUE(FillIdListView(list, &view));
        EXPECT_EQ(view.topLevelItemCount(), 0) << list.constData();
    }
}

class ChargeText : public ::testing::Test
{
protected:
    ClientGlobalsGuard globals;
};

TEST_F(ChargeText, FormatsTheAmountWithItsCodeAndNothingForNoCharge)
{
    // Every expected text starts with a space, so it can follow other text directly. Thousands are
    // grouped, at least two decimals are shown and a third is kept: 1234.5 gives 1,234.50 and
    // 12.125 stays. A missing code leaves empty brackets, while zero, negative, blank and
    // non-numeric amounts, nan included, give no text.
    const QList<std::tuple<QByteArray, QByteArray, QString>> cases = {
        { "25", "V", u" 25.00 (V)"_s },
        { "1234.5", "C", u" 1,234.50 (C)"_s },
        { "12.125", "K", u" 12.125 (K)"_s },
        { "1234567", "", u" 1,234,567.00 ()"_s },
        { "0", "V", QString() },
        { "", "V", QString() },
        { "abc", "V", QString() },
        { "-5", "V", QString() },
        { "nan", "V", QString() },
    };
    // Charges are shown as the supplier states them, whatever the user's price adjustment.
    Settings.CatPriceType = 2;
    // With 10 percent set for both prices, an amount of 25 must still read 25.00.
    Settings.CatPercent = 10;
    Settings.NetPriceType = 1;
    Settings.NetPercent = 10;
    for (const auto &[amount, code, expected] : cases) {
        // A new record for each case keeps the fields of the case before from leaking in, which
        // matters for the rows with an empty amount or code.
        QByteArray record;
        SetTabField(record, 127, amount);
        SetTabField(record, 128, code);
        EXPECT_EQ(FormatChargeText(record, 127, 128), expected) << amount.constData();
    }
    // A record that ends before the pair.
    EXPECT_EQ(FormatChargeText("2417\t", 127, 128), QString());
}

TEST(GradeToBarPosition, PlacesEachGradeAndNothingElse)
{
    // The match is exact and case-sensitive: "a+" and " A" have no position, and neither does
    // "B+", though "A+" has its own at 96. Whatever is unknown falls to 0, the left end of the
    // bar.
    const QList<std::pair<QString, int>> cases = {
        { u"A+"_s, 96 }, { u"A"_s, 80 },  { u"B"_s, 60 }, { u"C"_s, 40 },  { u"D"_s, 20 },
        { u"a+"_s, 0 },  { u"B+"_s, 0 },  { u"E"_s, 0 },  { u" A"_s, 0 },  { QString(), 0 },
    };
    for (const auto &[grade, position] : cases)
        EXPECT_EQ(GradeToBarPosition(grade), position) << grade.toStdString();
}

TEST(ShowRatingLabels, ShowsTheRatingFromTwoReportsOnAndExplainsBelow)
{
    QLabel value, count;
    ShowRatingLabels(&value, &count, u"B"_s, 2);
    EXPECT_EQ(value.text(), u"B"_s);
    EXPECT_EQ(value.toolTip(), u"Average rating"_s);
    EXPECT_EQ(count.text(), u"2"_s);
    EXPECT_EQ(count.toolTip(), u"Number of reports"_s);

    // The labels still hold "B" and "2" from the call above, so empty texts here prove that old
    // values are wiped. One report is just under the limit of two, and a negative count is treated
    // like none.
    for (const int reports : { 1, 0, -4 }) {
        ShowRatingLabels(&value, &count, u"A"_s, reports);
        for (const QLabel *label : { &value, &count }) {
            EXPECT_EQ(label->text(), QString()) << reports;
            EXPECT_EQ(label->toolTip(),
                      u"The rating will be shown once there are at least 2 reports"_s)
                << reports;
        }
    }
}

class PrefGroupCombo : public ::testing::Test
{
protected:
    QStringList itemsOf(const QComboBox &combo)
    {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }

    ClientGlobalsGuard globals;
    // Declared before the icon and the combo because both take its address as their parent. It
    // also owns them, so the fixture deletes neither.
    QWidget tab;
    QLabel *icon = new QLabel(&tab);
    QComboBox *combo = new QComboBox(&tab);
};

TEST_F(PrefGroupCombo, NamesTheLabelledGroupsAndSelectsTheGroup)
{
    // Labels are indexed from 0 while groups count from 1, so "Best" at index 0 belongs to group 1
    // and "Local" at index 2 to group 3.
    Settings.PrefGroupLabel = { u"Best"_s, QString(), u"Local"_s, QString(), QString() };
    // The six items must be there before the call, which rewrites their texts in place and adds
    // none. Index 0 is "None", so a group number is also its index in the combo.
    combo->addItems({ u"None"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s });

    FillPrefGroupCombo(3, icon, combo);
    EXPECT_EQ(itemsOf(*combo),
              (QStringList { u"None"_s, u"1 - Best"_s, u"2"_s, u"3 - Local"_s, u"4"_s, u"5"_s }));
    EXPECT_EQ(combo->currentText(), u"3 - Local"_s);
    // The tab is never shown, so isVisible would be false in any case. isVisibleTo tells whether
    // the icon would appear if the tab did.
    EXPECT_TRUE(icon->isVisibleTo(&tab));
    EXPECT_EQ(icon->toolTip(), u"Local"_s);

    // A label removed since shows the number again; no group hides the icon.
    Settings.PrefGroupLabel[0].clear();
    FillPrefGroupCombo(0, icon, combo);
    EXPECT_EQ(combo->itemText(1), u"1"_s);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(icon->isVisibleTo(&tab));
}

TEST_F(PrefGroupCombo, AGroupOutsideTheFiveShowsAsNone)
{
    combo->addItems({ u"None"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s });
    // The last index is 5, so 6 is the first number past the end. Such a group must neither add an
    // item nor leave the combo without a selection.
    for (const int group : { 6, -1, 1000 }) {
        FillPrefGroupCombo(group, icon, combo);
        EXPECT_EQ(combo->count(), 6) << group;
        EXPECT_EQ(combo->currentIndex(), 0) << group;
        EXPECT_FALSE(icon->isVisibleTo(&tab)) << group;
    }
}

TEST(MediaFileKind, OnlyShortWordsMakeANameAndOnlyReadableKindsAreOpened)
{
    const QList<std::pair<QString, MediaKind>> cases = {
        { u"pdf"_s, MediaKind::Document },   { u"PDF"_s, MediaKind::Document },
        { u"docx"_s, MediaKind::Document },  { u"xls"_s, MediaKind::Document },
        { u"pptx"_s, MediaKind::Document },  { u"txt"_s, MediaKind::Document },
        { u"jpg"_s, MediaKind::Picture },    { u"JPEG"_s, MediaKind::Picture },
        { u"png"_s, MediaKind::Picture },    { u"gif"_s, MediaKind::Picture },
        { u"mp3"_s, MediaKind::Audio },      { u"wav"_s, MediaKind::Audio },
        { u"mp4"_s, MediaKind::Video },      { u"WebM"_s, MediaKind::Video },
        { u"avi"_s, MediaKind::Video },      { u"mpg"_s, MediaKind::Video },
        // Acceptable names, but programs, scripts and launchers: never opened.
        { u"sh"_s, MediaKind::Other },       { u"desktop"_s, MediaKind::Other },
        { u"exe"_s, MediaKind::Other },      { u"bat"_s, MediaKind::Other },
        { u"js"_s, MediaKind::Other },       { u"py"_s, MediaKind::Other },
        { u"html"_s, MediaKind::Other },     { u"12345678"_s, MediaKind::Other },
        // No name is made from these.
        { u"../x"_s, MediaKind::Refused },   { QString(), MediaKind::Refused },
        { u"a/b"_s, MediaKind::Refused },    { u"toolongtype"_s, MediaKind::Refused },
        { u"pdf "_s, MediaKind::Refused },   { u".pdf"_s, MediaKind::Refused },
        { u"p\u00e9f"_s, MediaKind::Refused }, { u"pdf\u0000"_s, MediaKind::Refused },
        { u"tar.gz"_s, MediaKind::Refused }, { u"a\\b"_s, MediaKind::Refused },
    };
    // Two questions are checked on each type. A type of kind Other is still acceptable as part of
    // a file name, as "exe" is, while a Refused one fails both. Length counts too: the eight
    // characters of "12345678" pass and the eleven of "toolongtype" do not.
    for (const auto &[type, kind] : cases) {
        EXPECT_EQ(MediaFileKind(type), kind) << type.toStdString();
        EXPECT_EQ(IsAcceptableMediaType(type), kind != MediaKind::Refused) << type.toStdString();
    }
}

TEST(WebAddress, OnlyHttpAndHttpsLinksOpenAndSchemelessOnesAreHttp)
{
    const QList<std::pair<QString, QString>> cases = {
        // address, the link the browser gets (empty: refused)
        { u"www.acmereps.com"_s, u"http://www.acmereps.com"_s },
        { u"acmereps.com:8080/team"_s, u"http://acmereps.com:8080/team"_s },
        { u"HTTPS://acmereps.com/a?b=c"_s, u"https://acmereps.com/a?b=c"_s },
        { u"http://acmereps.com"_s, u"http://acmereps.com"_s },
        { u"javascript:alert(document.cookie)"_s, QString() },
        { u"JavaScript:void(0)"_s, QString() },
        { u"file:///etc/passwd"_s, QString() },
        { u"data:text/html;base64,PHNjcmlwdD4="_s, QString() },
        { u"mailto:rep@acmereps.com"_s, QString() },
        { u"ftp://acmereps.com/a.zip"_s, QString() },
        { u"smb://server/share"_s, QString() },
        { u"//acmereps.com"_s, QString() },
        { u"http://"_s, QString() },
        { u"www.acme\nreps.com"_s, QString() },
        { QString(), QString() },
    };
    for (const auto &[address, opened] : cases) {
        // A new shell for every address, so its list of urls holds what this one address opened
        // and nothing from earlier cases.
        FakeDesktopShell shell;
        EXPECT_EQ(IsWebAddress(address), !opened.isEmpty()) << address.toStdString();
        EXPECT_EQ(OpenWebAddress(address), !opened.isEmpty()) << address.toStdString();
        if (opened.isEmpty()) {
            EXPECT_TRUE(shell.urls.isEmpty()) << address.toStdString();
            continue;
        }
        // Through the maker's redirect, which carries the completed link.
        ASSERT_EQ(shell.urls.size(), 1) << address.toStdString();
        const QUrlQuery query(shell.urls.at(0));
        // The link travels percent-encoded inside another address, so it is fully decoded before
        // the comparison. A link with its own query, such as "a?b=c", has to arrive whole.
        // Comparing as QUrl leaves the spelling of the scheme's case out of it.
        EXPECT_EQ(QUrl(query.queryItemValue(u"Link"_s, QUrl::FullyDecoded)), QUrl(opened))
            << address.toStdString();
    }
}

} // namespace
