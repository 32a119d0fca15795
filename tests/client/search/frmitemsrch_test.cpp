// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/frmitemsrch.h"

#include "client/search/form/itemsearch.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchcriteria.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the item search dialog, which edits three texts through pointers to its caller's strings.
// A search hands them back trimmed and in upper case, while closing the dialog in another way
// empties them, so the caller can tell from the texts whether there is something to search for.
// The fixture keeps the strings and the dialog together, and each test opens the dialog, works its
// fields and buttons and reads the strings. The last test runs the whole loop of
// SearchSupplierItems with a replaced search function.
struct Texts
{
    QString itemNumber;
    QString itemName;
    QString keywords;
};

class FrmItemSrchTest : public ::testing::Test
{
protected:
    // Each call replaces the dialog of the call before, so a pointer returned earlier must not be
    // used after the next one.
    TfrmItemSrch *open(QWidget *owner = nullptr)
    {
        m_form = std::make_unique<TfrmItemSrch>(&texts.itemNumber, &texts.itemName, &texts.keywords,
                                                owner);
        m_form->show();
        return m_form.get();
    }

    // Declared before the dialog and therefore destroyed after it, because the dialog holds
    // pointers to these strings.
    Texts texts;

private:
    std::unique_ptr<TfrmItemSrch> m_form;
};

TEST_F(FrmItemSrchTest, ShowsTheCallersTextsWithTheFocusOnTheItemNumber)
{
    texts = { QStringLiteral("A-1"), QString(), QStringLiteral("PEN") };
    TfrmItemSrch *form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Item Search"));
    EXPECT_EQ(form->Label1->text(),
              QStringLiteral("Fill in one or more of the following blanks and click \"Search\" "
                             "to locate an item in this supplier's catalog."));
    EXPECT_EQ(form->ItemNumLabel->text(), QStringLiteral("Item # or TPC:"));
    EXPECT_EQ(form->ItemNumLabel->toolTip(),
              QStringLiteral("Specific item number or TAVO Product Code"));
    EXPECT_EQ(form->ItemNum->maxLength(), 30);
    EXPECT_EQ(form->ItemName->maxLength(), 50);
    EXPECT_EQ(form->Keywords->maxLength(), 100);
    EXPECT_EQ(form->CancelBtn->text(), QStringLiteral("&Close"));
    EXPECT_EQ(form->ItemNum->text(), QStringLiteral("A-1"));
    EXPECT_EQ(form->ItemName->text(), QString());
    EXPECT_EQ(form->Keywords->text(), QStringLiteral("PEN"));
    // Asks the form for its own focus child, which does not depend on the window being the active
    // one on the desktop.
    EXPECT_EQ(form->focusWidget(), form->ItemNum);
    EXPECT_TRUE(form->SrchBtn->isEnabled());
    EXPECT_TRUE(form->ClearBtn->isEnabled());
}

TEST_F(FrmItemSrchTest, SearchAndClearAreEnabledWhileAnyFieldHoldsText)
{
    TfrmItemSrch *form = open();
    EXPECT_FALSE(form->SrchBtn->isEnabled());
    EXPECT_FALSE(form->ClearBtn->isEnabled());
    for (QLineEdit *edit : { form->ItemNum, form->ItemName, form->Keywords }) {
        // A single space is enough to enable both buttons, although a search would trim it away.
        edit->setText(QStringLiteral(" "));
        EXPECT_TRUE(form->SrchBtn->isEnabled()) << edit->objectName().toStdString();
        EXPECT_TRUE(form->ClearBtn->isEnabled());
        edit->clear();
        EXPECT_FALSE(form->SrchBtn->isEnabled());
    }
    form->ItemName->setText(QStringLiteral("mug"));
    form->Keywords->setText(QStringLiteral("red"));
    // Clear empties the fields and returns the focus to the item number, but the dialog stays
    // open.
    form->ClearBtn->click();
    EXPECT_EQ(form->ItemName->text(), QString());
    EXPECT_EQ(form->Keywords->text(), QString());
    EXPECT_FALSE(form->SrchBtn->isEnabled());
    EXPECT_FALSE(form->ClearBtn->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->ItemNum);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FrmItemSrchTest, SearchHandsBackTheTextsTrimmedAndUpperCased)
{
    TfrmItemSrch *form = open();
    form->ItemNum->setText(QStringLiteral("  a-1"));
    form->ItemName->setText(QStringLiteral(" abc "));
    // Only the ends are trimmed; the spaces between the words stay.
    form->Keywords->setText(QStringLiteral("mug and cup "));
    form->SrchBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(texts.itemNumber, QStringLiteral("A-1"));
    EXPECT_EQ(texts.itemName, QStringLiteral("ABC"));
    EXPECT_EQ(texts.keywords, QStringLiteral("MUG AND CUP"));
}

TEST_F(FrmItemSrchTest, EnterInAnyFieldSearches)
{
    for (int n = 0; n < 3; ++n) {
        // Emptied for each round, so the text found in one field cannot come from the round
        // before.
        texts = {};
        TfrmItemSrch *form = open();
        QLineEdit *edit
            = QList<QLineEdit *> { form->ItemNum, form->ItemName, form->Keywords }.at(n);
        QTest::keyClicks(edit, QStringLiteral(" pen "));
        // The last field gets the keypad's Enter and the others Return, so both keys are covered.
        QTest::keyClick(edit, n == 2 ? Qt::Key_Enter : Qt::Key_Return);
        EXPECT_FALSE(form->isVisible()) << n;
        EXPECT_EQ(form->result(), QDialog::Accepted);
        const QStringList got { texts.itemNumber, texts.itemName, texts.keywords };
        EXPECT_EQ(got.at(n), QStringLiteral("PEN")) << n;
        // The joined texts equal "PEN" only when the two other fields came back empty.
        EXPECT_EQ(got.join(QString()), QStringLiteral("PEN")) << n;
    }
}

// Enter searches even with the search button disabled; the caller gets nothing to search
// for, as from a cancel.
TEST_F(FrmItemSrchTest, EnterInAnEmptyDialogClosesItAsASearch)
{
    TfrmItemSrch *form = open();
    ASSERT_FALSE(form->SrchBtn->isEnabled());
    QTest::keyClick(form->ItemName, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    // The result is Accepted even though nothing was entered, so it does not by itself mean that
    // there is something to search for.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(texts.itemNumber, QString());
    EXPECT_EQ(texts.itemName, QString());
    EXPECT_EQ(texts.keywords, QString());
}

TEST_F(FrmItemSrchTest, EveryOtherCloseEmptiesTheTexts)
{
    for (const char *how : { "close button", "esc", "window" }) {
        // The texts start filled and one field is edited as well, so neither the old nor the typed
        // text may survive the close.
        texts = { QStringLiteral("A-1"), QStringLiteral("ABC"), QStringLiteral("PEN") };
        TfrmItemSrch *form = open();
        form->Keywords->setText(QStringLiteral("cup"));
        if (QByteArray(how) == "close button")
            form->CancelBtn->click();
        else if (QByteArray(how) == "esc")
            QTest::keyClick(form->ItemNum, Qt::Key_Escape);
        else
            form->close();
        EXPECT_FALSE(form->isVisible()) << how;
        EXPECT_EQ(texts.itemNumber, QString()) << how;
        EXPECT_EQ(texts.itemName, QString()) << how;
        EXPECT_EQ(texts.keywords, QString()) << how;
    }
}

TEST(SearchSupplierItemsTest, RunsTheProgramsSearchOnWhatTheDialogReturns)
{
    FakePrompts prompts;
    QList<SearchCriteria> runs;
    // Stands in for the real search and records each set of criteria. It answers false on the
    // first run and true on the second, which makes the first search a miss and the second a hit.
    neighbourServices().runSupplierSearch = [&runs](int slot, const SearchCriteria &criteria) {
        EXPECT_EQ(slot, 4);
        runs.append(criteria);
        return runs.size() == 2;
    };
    // First the user searches for ' mug ' and misses; the dialog comes back with "MUG",
    // to which he adds a keyword.
    QList<QString> shownNames;
    // Queued before the call, because SearchSupplierItems keeps control while its dialog is open.
    // The dialog is created inside that call, so it is looked up as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TfrmItemSrch *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shownNames << form->ItemName->text();
        form->ItemName->setText(QStringLiteral(" mug "));
        form->SrchBtn->click();
        // Queued after the click that ends the first dialog, so it runs in the event loop of the
        // second one, after the first search has missed.
        QTimer::singleShot(0, [&] {
            auto *again = qobject_cast<TfrmItemSrch *>(QApplication::activeModalWidget());
            ASSERT_NE(again, nullptr);
            shownNames << again->ItemName->text();
            again->Keywords->setText(QStringLiteral("blue"));
            again->SrchBtn->click();
        });
    });
    EXPECT_TRUE(SearchSupplierItems(nullptr, 4, 5012));
    // The function refers to the local list of runs, so it is removed before that list goes out of
    // scope.
    neighbourServices().runSupplierSearch = nullptr;

    EXPECT_EQ(shownNames, (QList<QString> { QString(), QStringLiteral("MUG") }));
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(1).SupplierId, 5012);
    // The name was typed only in the first dialog, so finding it here shows that it was carried
    // into the second search.
    EXPECT_EQ(CriteriaText(runs.at(1).ItemName), QByteArray("MUG"));
    EXPECT_EQ(CriteriaText(runs.at(1).Keywords), QByteArray("BLUE"));
    // Only the miss is reported; the successful second search adds no message.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("No Matches Found"));
}

} // namespace
