// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presoptionsdialog.h"

#include "client/base/folders.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempsettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The settings section in which the tests seed values and look for what the dialog wrote.
const QString kSection = u"PresPublisher"_s;

// Each test gets its own data folder, settings store and scripted prompts. open() builds a dialog
// on them, control() finds its widgets by object name, and the store is then read to see what was
// written. As the store outlives each dialog, a dialog opened later in the same test starts from
// whatever an earlier one saved.
class PresOptionsDialogTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The test stops here if no temporary folder could be made, before the data location is
        // pointed at it.
        ASSERT_TRUE(m_data.isValid());
        SetDataLocationOverride(m_data.path());
    }
    void TearDown() override
    {
        // The dialog goes while the override still holds. The override must then be lifted, or
        // later tests would be left with a folder that is deleted along with this fixture.
        dialog.reset();
        SetDataLocationOverride(std::nullopt);
    }

    // Replaces the dialog of an earlier call, so references and controls taken from that one must
    // not be used afterwards.
    TfrmPresOptions &open()
    {
        dialog = std::make_unique<TfrmPresOptions>(temp.store(), prompts);
        dialog->show();
        return *dialog;
    }
    // Searches the dialog opened last. A name that is not found, or belongs to another widget
    // type, is reported by name and gives null; the report alone does not end the test.
    template<typename T> T *control(const char *name)
    {
        T *found = dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The fallback text tells a value that was never written from one written empty.
    QString stored(const QString &name)
    {
        return temp.store().readString(kSection, name, u"<none>"_s);
    }

    QTemporaryDir m_data;
    TempSettings temp;
    FakePrompts prompts;
    // Declared last and so destroyed first, before the store and the prompts it was given.
    std::unique_ptr<TfrmPresOptions> dialog;
};

TEST_F(PresOptionsDialogTest, FirstStartShowsTheDefaultsAndOkWritesThemAll)
{
    TfrmPresOptions &d = open();
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentWidget()->objectName(), u"ImportTab"_s);
    EXPECT_EQ(control<QLineEdit>("PresFilePath")->text(), DefaultPresFilePath());
    EXPECT_EQ(control<QLineEdit>("TemplatePath")->text(), DefaultTemplatePath());
    EXPECT_EQ(control<QLineEdit>("PresFilePath")->maxLength(), 200);
    EXPECT_TRUE(control<QRadioButton>("UseBlankAsk")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("UseBlankAlways")->isChecked());
    for (const char *on : { "ImportProdName", "ImportProdPic", "TOLPriceAdjust",
                            "AdvancedPriceViewBox", "PrintAllColsDefault", "SpellCheckOnPublish" })
        EXPECT_TRUE(control<QCheckBox>(on)->isChecked()) << on;
    for (const char *off : { "UseRealItemNums", "ReverseGrid", "HidePresPubDoneMsg" })
        EXPECT_FALSE(control<QCheckBox>(off)->isChecked()) << off;
    // Only the two paths are named; the rest of the expected values are the struct's own defaults,
    // so this compares the shown choices with those too.
    EXPECT_EQ(d.values(), (PresOptionsValues { DefaultPresFilePath(), DefaultTemplatePath() }));
    EXPECT_TRUE(d.NoChanges());

    // Neither default folder exists yet: both are offered and made.
    prompts.questionAnswers << true << true;
    // The two answers queued above are used up in turn, one for each folder.
    control<QPushButton>("OKBtn")->click();

    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(QFileInfo(DefaultTemplatePath()).isDir());
    // Read into a fresh object, so the comparison covers writing and loading together and not just
    // the dialog's memory.
    PresOptionsValues reread;
    reread.LoadFromRegistry(temp.store());
    EXPECT_EQ(reread, d.values());
    // Tests for existence, since reading would hand back a default and hide a value that was never
    // written. Some names differ from their controls: ReverseGrid is stored as ReversePriceGrid,
    // and AdvancedPriceViewBox as AdvancedPriceView.
    for (const char *name : { "PresFilePath", "TemplatePath", "ImportProdName", "ImportItemNum",
                              "ImportDesc", "ImportPricing", "ImportPriceIncludes",
                              "ImportCharges", "ImportColors", "ImportImprint", "ImportPackaging",
                              "ImportProdTime", "ImportProdPic", "UseBlankPic", "UseBlankPicAsk",
                              "UseBlankPicNever", "UseRealItemNums", "ReversePriceGrid",
                              "TOLPriceAdjust", "AdvancedPriceView", "PrintAllColsDefault",
                              "SpellCheckOnPublish", "HidePresPubDoneMsg" })
        EXPECT_TRUE(temp.store().valueExists(kSection, QLatin1String(name))) << name;
    // The three blank-picture buttons are stored as separate values: the chosen one as 1, the
    // others as 0.
    EXPECT_EQ(stored(u"UseBlankPicAsk"_s), u"1"_s);
    EXPECT_EQ(stored(u"UseBlankPic"_s), u"0"_s);
}

// Every change counts, clicks as well as keys; a change undone by hand asks nothing.
TEST_F(PresOptionsDialogTest, CancelAsksAfterAnyChange)
{
    // A change is a function taking the fixture, because the controls it works on do not exist
    // until the loop has opened a dialog.
    struct Case
    {
        const char *name;
        std::function<void(PresOptionsDialogTest &)> change;
        bool asks;
    };
    const Case cases[] = {
        { "nothing", [](PresOptionsDialogTest &) {}, false },
        { "typed in a path",
          [](PresOptionsDialogTest &t) {
              QTest::keyClicks(t.control<QLineEdit>("PresFilePath"), u"x"_s);
          },
          true },
        { "clicked a check box",
          [](PresOptionsDialogTest &t) { t.control<QCheckBox>("ReverseGrid")->click(); }, true },
        { "clicked a blank-picture choice",
          [](PresOptionsDialogTest &t) { t.control<QRadioButton>("UseBlankNever")->click(); },
          true },
        { "Set to Default over another path",
          [](PresOptionsDialogTest &t) {
              // The path leaves its default and returns to it, so nothing differs in the end.
              // Cancel must therefore compare values rather than note that something was touched.
              t.control<QLineEdit>("TemplatePath")->setText(u"/elsewhere"_s);
              t.control<QPushButton>("DefTemplateBtn")->click();
          },
          false },
        { "clicked twice",
          [](PresOptionsDialogTest &t) {
              t.control<QCheckBox>("ImportDesc")->click();
              t.control<QCheckBox>("ImportDesc")->click();
          },
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each change is tried with both answers: refusing to discard keeps the dialog open,
        // agreeing closes it. Where no question is due, both rounds must close it silently.
        for (const bool discard : { false, true }) {
            SCOPED_TRACE(discard);
            // The prompts are shared by all rounds; an answer left over from a case that asked
            // nothing would otherwise go to the next question.
            prompts.shown.clear();
            prompts.questionAnswers.clear();
            prompts.questionAnswers << discard;
            TfrmPresOptions &d = open();
            c.change(*this);

            control<QPushButton>("CancelBtn")->click();

            if (c.asks) {
                ASSERT_EQ(prompts.shown.size(), 1);
                EXPECT_EQ(prompts.shown[0].caption, u"Changes Not Saved"_s);
                EXPECT_EQ(prompts.shown[0].text,
                          u"Your changes have not been saved.  Are you sure you want to discard "
                          "them?"_s);
                // No is the preselected answer, so confirming without reading keeps the changes.
                EXPECT_EQ(prompts.questionDefaults.value(0), Prompts::Answer::No);
                EXPECT_EQ(d.isVisible(), !discard);
            } else {
                EXPECT_TRUE(prompts.shown.isEmpty());
                EXPECT_FALSE(d.isVisible());
            }
            prompts.questionDefaults.clear();
            // Cancel writes nothing, whichever answer was given. OK writes this value even when it
            // is unchanged, so its absence is a fair sign.
            EXPECT_FALSE(temp.store().valueExists(kSection, u"ReversePriceGrid"_s));
        }
    }
}

TEST_F(PresOptionsDialogTest, ProductPictureEnablesTheBlankChoicesWhichKeepTheirValue)
{
    // Stored before the dialog opens: "always" is chosen while product pictures are off, so the
    // button must start checked and disabled at once.
    temp.store().writeBool(kSection, u"UseBlankPic"_s, true);
    temp.store().writeBool(kSection, u"ImportProdPic"_s, false);
    open();
    auto *always = control<QRadioButton>("UseBlankAlways");
    EXPECT_TRUE(always->isChecked());
    EXPECT_FALSE(always->isEnabled());
    // Turning pictures on enables the choices and turning them off disables them again, without
    // moving the selection in either direction.
    control<QCheckBox>("ImportProdPic")->click();
    EXPECT_TRUE(always->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("UseBlankNever")->isEnabled());
    control<QCheckBox>("ImportProdPic")->click();
    EXPECT_FALSE(control<QRadioButton>("UseBlankAsk")->isEnabled());
    EXPECT_TRUE(always->isChecked());
}

TEST_F(PresOptionsDialogTest, BrowseAndDefaultsFillThePaths)
{
    TfrmPresOptions &d = open();
    QStringList captions;
    QString answer = u"/chosen/folder"_s;
    // Takes the place of the folder chooser. It refers to the two locals above, so changing the
    // answer later changes what the next browse returns, and it must not be called once the test
    // body has ended.
    d.chooseFolder = [&](const QString &caption, const QString &) {
        captions << caption;
        return answer;
    };
    control<QPushButton>("PresFileBrowse")->click();
    EXPECT_EQ(control<QLineEdit>("PresFilePath")->text(), answer);
    // An empty answer stands for a chooser that was cancelled; the path already in the field must
    // stay.
    answer.clear();
    control<QPushButton>("TemplateBrowse")->click();
    EXPECT_EQ(control<QLineEdit>("TemplatePath")->text(), DefaultTemplatePath());
    EXPECT_EQ(captions, (QStringList { u"Choose a presentation file path:"_s,
                                       u"Choose a presentation template path:"_s }));
    // Pressed while the field still holds the chosen folder, so the default has something to
    // replace.
    control<QPushButton>("DefaultPresBtn")->click();
    EXPECT_EQ(control<QLineEdit>("PresFilePath")->text(), DefaultPresFilePath());
}

TEST_F(PresOptionsDialogTest, AFolderDeclinedOrNotMadeKeepsTheDialogOpenAndWritesNothing)
{
    QTemporaryDir folders;
    // A plain file where a parent folder would be needed: nothing can be created beneath it, so
    // making the folder fails even after a yes.
    QFile blocker(folders.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No gives one prompt, the question. Yes gives two, the question and then the message that the
    // folder could not be made.
    for (const bool answer : { false, true }) {
        SCOPED_TRACE(answer);
        prompts.shown.clear();
        prompts.questionAnswers.clear();
        prompts.questionAnswers << answer;
        TfrmPresOptions &d = open();
        control<QLineEdit>("PresFilePath")->setText(blocker.fileName() + u"/sub"_s);
        // This folder exists, so it raises no question and the prompt counts belong to the other
        // path alone.
        control<QLineEdit>("TemplatePath")->setText(folders.path());
        // A second, valid change, which would show in the store if the dialog saved part of its
        // values before the folders were settled.
        control<QCheckBox>("ReverseGrid")->click();

        control<QPushButton>("OKBtn")->click();

        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.NoChanges());
        EXPECT_EQ(prompts.shown.size(), answer ? 2 : 1);
        EXPECT_FALSE(temp.store().valueExists(kSection, u"ReversePriceGrid"_s));
        EXPECT_FALSE(temp.store().valueExists(kSection, u"PresFilePath"_s));
    }
}

} // namespace
