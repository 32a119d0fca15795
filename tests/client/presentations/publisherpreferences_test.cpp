// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisherpreferences.h"

#include "client/base/featurepassword.h"
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"PresPublisher"_s;

// Gives each test its own data folder and settings store, so the default paths can be predicted
// and nothing stored by one test reaches the next.
class PublisherPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked first because an invalid temporary directory has no usable path to build the
        // override from.
        ASSERT_TRUE(m_data.isValid());
        SetDataLocationOverride(m_data.path());
    }
    // The override outlives the fixture object unless it is cleared, and would then point at a
    // folder that m_data has removed.
    void TearDown() override { SetDataLocationOverride(std::nullopt); }

    QString appData() const { return m_data.path() + u"/TAVO/TAVO-Zidede/"_s; }
    SettingsStore &store() { return temp.store(); }
    void write(const QString &name, const QString &value)
    {
        store().writeString(kSection, name, value);
    }
    // The fallback text marks an absent entry, so a test can tell "never written" from a stored
    // "0" or an empty string.
    QString stored(const QString &name) { return store().readString(kSection, name, u"<none>"_s); }

    // The check-point with nothing protected; counts the quiet questions for net prices.
    FeatureCheck passing()
    {
        // The lambda captures this for the counter, so the returned check must not be used after
        // the fixture is gone.
        return [this](int bit, bool quiet) {
            if (bit == FeatureBit::NetPrices && quiet)
                ++netPriceChecks;
            return true;
        };
    }

    QTemporaryDir m_data;
    TempSettings temp;
    FakePrompts prompts;
    int netPriceChecks = 0;
};

TEST_F(PublisherPreferencesTest, EmptySectionGivesTheDefaults)
{
    const PublisherPreferences p = LoadPreferences(store(), passing());

    PublisherPreferences expected;
    expected.PresFilePath = appData() + u"My Presentations/"_s;
    expected.TemplatePath = appData() + u"My Presentations/Templates/"_s;
    EXPECT_EQ(p, expected);
    EXPECT_EQ(DefaultPresFilePath(), expected.PresFilePath);
    EXPECT_EQ(DefaultTemplatePath(), expected.TemplatePath);
    // Spelled out: the defaults are the publisher's, not whatever the struct starts with.
    EXPECT_TRUE(p.ImportProdName && p.ImportItemNum && p.ImportDesc && p.ImportPricing
                && p.ImportPriceIncludes && p.ImportCharges && p.ImportColors && p.ImportImprint
                && p.ImportPackaging && p.ImportProdTime && p.ImportProdPic);
    EXPECT_EQ(p.BlankPicMode, 'A');
    EXPECT_FALSE(p.UseRealItemNums);
    EXPECT_FALSE(p.ReversePriceGrid);
    EXPECT_TRUE(p.TOLPriceAdjust);
    EXPECT_TRUE(p.AdvancedPriceView);
    EXPECT_TRUE(p.PrintAllColsDefault);
    EXPECT_TRUE(p.SpellCheckOnPublish);
    EXPECT_FALSE(p.HidePresPubDoneMsg);
    // The advanced view is on by default, so loading has to ask once whether net prices may be
    // shown, and it asks quietly.
    EXPECT_EQ(netPriceChecks, 1);
    EXPECT_TRUE(prompts.shown.isEmpty());

    PresOptionsValues dialog;
    // Both values differ from the defaults, so they would survive in dialog if loading skipped
    // entries that are absent from the store.
    dialog.UseBlank = 'Y';
    dialog.ReverseGrid = true;
    dialog.LoadFromRegistry(store());
    // Apart from the two folders, a freshly constructed value set already equals what loading an
    // empty section gives.
    PresOptionsValues dialogExpected;
    dialogExpected.PresFilePath = expected.PresFilePath;
    dialogExpected.TemplatePath = expected.TemplatePath;
    EXPECT_EQ(dialog, dialogExpected) << "loading replaces what the values held before";
}

TEST_F(PublisherPreferencesTest, StoredValuesAreRead)
{
    // These flags are on when absent, so only a stored "0" proves that the entry is read. The
    // three written below are off when absent and therefore get non-zero numbers.
    const char *const flags[]
        = { "ImportProdName",      "ImportItemNum",       "ImportDesc",         "ImportPricing",
            "ImportPriceIncludes", "ImportCharges",       "ImportColors",       "ImportImprint",
            "ImportPackaging",     "ImportProdTime",      "ImportProdPic",      "TOLPriceAdjust",
            "AdvancedPriceView",   "PrintAllColsDefault", "SpellCheckOnPublish" };
    for (const char *name : flags)
        write(QLatin1String(name), u"0"_s);
    // Any number other than 0 is on.
    write(u"UseRealItemNums"_s, u"1"_s);
    write(u"ReversePriceGrid"_s, u"2"_s);
    write(u"HidePresPubDoneMsg"_s, u"-1"_s);

    const PublisherPreferences p = LoadPreferences(store(), passing());
    EXPECT_FALSE(p.ImportProdName || p.ImportItemNum || p.ImportDesc || p.ImportPricing
                 || p.ImportPriceIncludes || p.ImportCharges || p.ImportColors || p.ImportImprint
                 || p.ImportPackaging || p.ImportProdTime || p.ImportProdPic);
    EXPECT_FALSE(p.TOLPriceAdjust);
    EXPECT_FALSE(p.AdvancedPriceView);
    EXPECT_EQ(netPriceChecks, 0) << "a view that is off needs no check-point";
    EXPECT_FALSE(p.PrintAllColsDefault);
    EXPECT_FALSE(p.SpellCheckOnPublish);
    EXPECT_TRUE(p.UseRealItemNums);
    EXPECT_TRUE(p.ReversePriceGrid);
    EXPECT_TRUE(p.HidePresPubDoneMsg);
}

// The publisher and the dialog fold the three stored flags the same way; UseBlankPicNever
// never decides.
TEST_F(PublisherPreferencesTest, BlankPicModeFromTheTwoFlags)
{
    struct Case
    {
        const char *always; // nullptr: absent
        const char *ask;
        const char *never;
        char expected;
    };
    // UseBlankPic decides first: on gives 'Y' whatever the others say. Otherwise UseBlankPicAsk
    // gives 'A' when it is on or absent, and 'N' when it is 0. So with only UseBlankPicNever set
    // to 1 the result is still 'A', because the ask flag is absent.
    const Case cases[] = {
        { nullptr, nullptr, nullptr, 'A' },
        { "1", nullptr, nullptr, 'Y' },
        { "1", "1", "0", 'Y' },
        { "1", "0", "1", 'Y' },
        { "0", "1", "0", 'A' },
        { "0", "1", "1", 'A' },
        { nullptr, nullptr, "1", 'A' },
        { "0", "0", "0", 'N' },
        { "0", "0", "1", 'N' },
        { nullptr, "0", nullptr, 'N' },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.always ? c.always : "-") << (c.ask ? c.ask : "-")
                                        << (c.never ? c.never : "-"));
        // A nullptr in a row means the entry is absent, so flags written for the previous row have
        // to go first.
        store().eraseSection(kSection);
        if (c.always)
            write(u"UseBlankPic"_s, QLatin1String(c.always));
        if (c.ask)
            write(u"UseBlankPicAsk"_s, QLatin1String(c.ask));
        if (c.never)
            write(u"UseBlankPicNever"_s, QLatin1String(c.never));
        EXPECT_EQ(LoadPreferences(store(), passing()).BlankPicMode, c.expected);
        PresOptionsValues dialog;
        dialog.LoadFromRegistry(store());
        EXPECT_EQ(dialog.UseBlank, c.expected);
    }
}

TEST_F(PublisherPreferencesTest, FoldersEndWithASeparator)
{
    struct Case
    {
        QString stored;
        QString expected;
    };
    // fromNativeSeparators turns backslashes into slashes on Windows only, so the expected text is
    // computed with the same call and holds on each platform. The last row shows that an existing
    // separator is not doubled.
    const Case cases[] = {
        { u"D:\\Quotes"_s, QDir::fromNativeSeparators(u"D:\\Quotes"_s) + u'/' },
        { u"/srv/quotes"_s, u"/srv/quotes/"_s },
        { u"/srv/quotes/"_s, u"/srv/quotes/"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        write(u"PresFilePath"_s, c.stored);
        // The added T makes the template folder differ from the presentation folder, so mixing up
        // the two entries would be noticed: "/srv/quotes" becomes "/srv/quotesT" and is read as
        // "/srv/quotesT/".
        write(u"TemplatePath"_s, c.stored + u"T"_s);
        const PublisherPreferences p = LoadPreferences(store(), passing());
        EXPECT_EQ(p.PresFilePath, c.expected);
        EXPECT_TRUE(p.TemplatePath.endsWith(u"T/"_s)) << p.TemplatePath.toStdString();
        // The dialog shows the text as stored.
        PresOptionsValues dialog;
        dialog.LoadFromRegistry(store());
        EXPECT_EQ(dialog.PresFilePath, c.stored);
    }
}

// The real check-point, asked quietly: the advanced view stays only where costs may be shown,
// and the password is never asked for.
TEST_F(PublisherPreferencesTest, AdvancedPriceViewPassesTheCheckPoint)
{
    struct Case
    {
        const char *name;
        int protectedBits;
        int unlocked;
        bool withPassword;
        bool expected;
    };
    // The view is lost only when the net price bit is protected, a password exists and the bit is
    // not yet unlocked. Protection of another feature has no effect, and without a password
    // protection does not apply.
    const Case cases[] = {
        { "nothing protected", 0, 0, true, true },
        { "another feature protected", FeatureBit::SupplierInfo, 0, true, true },
        { "costs protected, not yet unlocked", FeatureBit::NetPrices, 0, true, false },
        { "costs protected and unlocked", FeatureBit::NetPrices, FeatureBit::NetPrices, true,
          true },
        { "no password at all", FeatureBit::NetPrices, 0, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        userrec settings;
        settings.PasswordFor = c.protectedBits;
        settings.UnlockedFeatures = c.unlocked;
        if (c.withPassword)
            settings.PasswordHash = u"stored-hash"_s; // quiet checks never verify it
        const FeatureCheck check = [&](int bit, bool quiet) {
            return RequireFeaturePassword(settings, prompts, bit, quiet);
        };
        // The store has no AdvancedPriceView entry here, so the view starts as on and the check
        // alone can turn it off.
        EXPECT_EQ(LoadPreferences(store(), check).AdvancedPriceView, c.expected);
        // A quiet question must not unlock anything as a side effect.
        EXPECT_EQ(settings.UnlockedFeatures, c.unlocked);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(PublisherPreferencesTest, SaveHideDoneMessageWritesTheFlagAlone)
{
    PublisherPreferences p;
    p.HidePresPubDoneMsg = true;
    // A second changed field that must not reach the store: saving the message flag may not write
    // the other preferences along with it.
    p.ReversePriceGrid = true;
    SaveHideDoneMessage(store(), p);
    EXPECT_EQ(stored(u"HidePresPubDoneMsg"_s), u"1"_s);
    EXPECT_EQ(stored(u"ReversePriceGrid"_s), u"<none>"_s);
    // Switching the flag off stores an explicit "0" and does not remove the entry.
    p.HidePresPubDoneMsg = false;
    SaveHideDoneMessage(store(), p);
    EXPECT_EQ(stored(u"HidePresPubDoneMsg"_s), u"0"_s);
}

// Values that mostly differ from the defaults, so a field forgotten in saving or loading shows up
// as a difference. The remaining import flags keep their defaults, and the blank picture choice
// comes from the caller.
PresOptionsValues nonDefaultValues(char useBlank)
{
    PresOptionsValues v;
    v.PresFilePath = u"/srv/shared/quotes"_s;
    v.TemplatePath = u"/srv/shared/templates/"_s;
    v.ImportItemNum = false;
    v.ImportCharges = false;
    v.ImportProdPic = false;
    v.UseBlank = useBlank;
    v.UseRealItemNums = true;
    v.ReverseGrid = true;
    v.TOLPriceAdjust = false;
    v.AdvancedPriceViewBox = false;
    v.PrintAllColsDefault = false;
    v.HidePresPubDoneMsg = true;
    v.SpellCheckOnPublish = false;
    return v;
}

TEST_F(PublisherPreferencesTest, DialogValuesRoundTripWithOneBlankPicFlag)
{
    struct Case
    {
        char chosen;
        char readBack;
        const char *always, *ask, *never;
    };
    const Case cases[] = {
        { 'Y', 'Y', "1", "0", "0" },
        { 'A', 'A', "0", "1", "0" },
        { 'N', 'N', "0", "0", "1" },
        { 'x', 'A', "0", "1", "0" }, // not a choice of the dialog: Ask
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        // Stale contradicting flags are overwritten, whatever their letter case.
        store().writeString(kSection, u"usebLankPic"_s, u"1"_s);
        // Both contradicting flags are on before the save. If the stale UseBlankPic stayed at 1,
        // the 'N' row would load as 'Y', since that flag decides first.
        store().writeString(kSection, u"UseBlankPicNever"_s, u"1"_s);
        PresOptionsValues saved = nonDefaultValues(c.chosen);
        // The padding has to be trimmed by the save, because the stored text is compared below
        // without it.
        saved.PresFilePath = u"  /srv/shared/quotes \t"_s;
        saved.SaveToRegistry(store());
        SettingsStore &reopened = temp.reopen();

        EXPECT_EQ(reopened.readString(kSection, u"UseBlankPic"_s, {}), QLatin1String(c.always));
        EXPECT_EQ(reopened.readString(kSection, u"UseBlankPicAsk"_s, {}), QLatin1String(c.ask));
        EXPECT_EQ(reopened.readString(kSection, u"UseBlankPicNever"_s, {}), QLatin1String(c.never));
        EXPECT_EQ(reopened.readString(kSection, u"ReversePriceGrid"_s, {}), u"1"_s);
        EXPECT_EQ(reopened.readString(kSection, u"AdvancedPriceView"_s, {}), u"0"_s);
        EXPECT_EQ(reopened.readString(kSection, u"PresFilePath"_s, {}), u"/srv/shared/quotes"_s);

        PresOptionsValues loaded;
        loaded.LoadFromRegistry(reopened);
        // Built from readBack and not from chosen, so the 'x' row expects 'A'. The presentation
        // path in it has no padding, which matches the trimmed entry.
        PresOptionsValues expected = nonDefaultValues(c.readBack);
        EXPECT_EQ(loaded, expected);

        // The publisher reads what the dialog wrote.
        const PublisherPreferences p = LoadPreferences(reopened, passing());
        // The dialog stored this path without a final separator and the publisher adds it on
        // loading. The template path already ends with one and stays as it is.
        EXPECT_EQ(p.PresFilePath, u"/srv/shared/quotes/"_s);
        EXPECT_EQ(p.TemplatePath, u"/srv/shared/templates/"_s);
        EXPECT_EQ(p.BlankPicMode, c.readBack);
        EXPECT_FALSE(p.ImportItemNum);
        EXPECT_TRUE(p.ImportDesc);
        EXPECT_TRUE(p.UseRealItemNums && p.ReversePriceGrid && p.HidePresPubDoneMsg);
        // passing() grants net prices, so the advanced view is off here only because the dialog
        // stored "0".
        EXPECT_FALSE(p.TOLPriceAdjust || p.AdvancedPriceView || p.PrintAllColsDefault
                     || p.SpellCheckOnPublish);
    }
}

// Adds real folders on disk for the save that checks both paths, asks about missing ones and
// creates them on a yes.
class PresOptionsFolderTest : public PublisherPreferencesTest
{
protected:
    PresOptionsValues valuesWith(const QString &presPath, const QString &templatePath)
    {
        PresOptionsValues v;
        v.PresFilePath = presPath;
        v.TemplatePath = templatePath;
        // Serves as a marker for the whole save: it is not the default, so ReversePriceGrid is "1"
        // after a save and absent when nothing was written.
        v.ReverseGrid = true;
        return v;
    }
    // Builds the exact wording expected, including the double spaces after the full stops. The
    // path has to be passed already trimmed, as the prompt shows it.
    static QString question(const QString &kind, const QString &path)
    {
        return u"The "_s + kind + u" path ("_s + path
            + u") does not exist.  If you continue, the path will be created for you.  Would you "
              "like to continue?"_s;
    }

    QTemporaryDir folders;
};

TEST_F(PresOptionsFolderTest, ExistingFoldersAreSavedWithoutAQuestion)
{
    // Surrounding spaces and a final slash do not make an existing folder count as missing.
    const PresOptionsValues v = valuesWith(folders.path(), u" "_s + folders.path() + u"/ "_s);
    EXPECT_TRUE(v.SaveWithFolderCheck(store(), prompts));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(stored(u"ReversePriceGrid"_s), u"1"_s);
}

TEST_F(PresOptionsFolderTest, NoToAMissingFolderWritesNothing)
{
    const QString missing = folders.filePath(u"new/quotes"_s);
    struct Case
    {
        const char *name;
        QString presPath;
        QString templatePath;
        QList<bool> answers;
        QStringList questions;
        bool presCreated;
    };
    // The presentation path is asked about first, and a no ends the save. In the last row the
    // first yes creates "new/quotes" and the no to its subfolder "t" stops the save, but the
    // folder already made stays.
    const Case cases[] = {
        { "presentation path declined",
          u" "_s + missing + u" "_s,
          folders.path(),
          { false },
          { question(u"presentation"_s, missing) },
          false },
        { "template path declined",
          folders.path(),
          missing + u"/t"_s,
          { false },
          { question(u"template"_s, missing + u"/t"_s) },
          false },
        { "presentation created, template declined",
          missing,
          missing + u"/t"_s,
          { true, false },
          { question(u"presentation"_s, missing), question(u"template"_s, missing + u"/t"_s) },
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs the folder to be missing again, whatever an earlier row has created.
        QDir(folders.filePath(u"new"_s)).removeRecursively();
        // The fake collects prompts over the whole test, so without clearing, the lists would
        // still hold the questions of earlier rows.
        prompts.shown.clear();
        prompts.questionDefaults.clear();
        for (bool answer : c.answers)
            prompts.questionAnswers.enqueue(answer);

        EXPECT_FALSE(valuesWith(c.presPath, c.templatePath).SaveWithFolderCheck(store(), prompts));
        QStringList asked;
        for (const FakePrompts::Shown &shown : prompts.shown) {
            EXPECT_EQ(shown.kind, u"question"_s);
            EXPECT_EQ(shown.caption, u"Path does not exist"_s);
            asked << shown.text;
        }
        EXPECT_EQ(asked, c.questions);
        // Each question must offer No as its default, so that no folder is created by merely
        // confirming the prompt.
        EXPECT_EQ(prompts.questionDefaults,
                  QList<Prompts::Answer>(c.answers.size(), Prompts::Answer::No));
        EXPECT_EQ(QFileInfo(missing).isDir(), c.presCreated);
        // Neither entry may exist, even in the row where the presentation folder was made: both
        // folders must be settled before the first write.
        EXPECT_FALSE(store().valueExists(kSection, u"ReversePriceGrid"_s));
        EXPECT_FALSE(store().valueExists(kSection, u"PresFilePath"_s));
    }
}

TEST_F(PresOptionsFolderTest, YesCreatesEveryMissingParent)
{
    const QString pres = folders.filePath(u"a/b/c"_s);
    // Lies below the presentation folder, so the first yes creates a, b and c, and the second has
    // only Templates left to create. It is still asked about separately.
    const QString templates = folders.filePath(u"a/b/c/Templates"_s);
    prompts.questionAnswers << true << true;
    EXPECT_TRUE(valuesWith(pres, templates).SaveWithFolderCheck(store(), prompts));
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(QFileInfo(templates).isDir());
    EXPECT_EQ(stored(u"PresFilePath"_s), pres);
    EXPECT_EQ(stored(u"TemplatePath"_s), templates);
}

// A folder that cannot be made is told, and nothing is saved: the dialog stays open.
TEST_F(PresOptionsFolderTest, AFolderThatCannotBeMadeIsToldAndNothingIsSaved)
{
    // A plain file in the place of a parent folder makes creating the subfolder fail.
    QFile blocker(folders.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = blocker.fileName() + u"/sub"_s;
    prompts.questionAnswers << true;
    EXPECT_FALSE(valuesWith(impossible, folders.path()).SaveWithFolderCheck(store(), prompts));
    // The yes to the question is followed by the warning. This is an ASSERT because the next lines
    // index the second entry.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].kind, u"warning"_s);
    EXPECT_EQ(prompts.shown[1].caption, u"Path could not be created"_s);
    EXPECT_TRUE(prompts.shown[1].text.contains(impossible));
    EXPECT_FALSE(store().valueExists(kSection, u"PresFilePath"_s));
    EXPECT_FALSE(store().valueExists(kSection, u"ReversePriceGrid"_s));
}

TEST_F(PublisherPreferencesTest, PreferencesCommandReloadsWhateverTheCheckPointSays)
{
    for (const bool passes : { false, true }) {
        SCOPED_TRACE(passes);
        store().eraseSection(kSection);
        PublisherPreferences current;
        // The section was just erased, so this choice can reach the store only if the command
        // saves it from current.
        current.HidePresPubDoneMsg = true; // chosen at a publication, not yet stored
        QList<int> asked;
        const FeatureCheck check = [&](int bit, bool quiet) {
            if (!quiet)
                asked << bit;
            // Quiet questions are granted and not recorded, so the net price check made while
            // loading affects neither the list nor the outcome; passes decides only the question
            // put to the user.
            return quiet || passes;
        };
        bool shown = false;
        // The callback takes the place of the dialog. It runs between saving the message flag and
        // reloading, and is skipped when the check refuses.
        const PublisherPreferences after = PresOptionsExecute(store(), current, check, [&] {
            shown = true;
            // The dialog loads the choice made at the publication...
            PresOptionsValues dialog;
            dialog.LoadFromRegistry(store());
            EXPECT_TRUE(dialog.HidePresPubDoneMsg);
            // ...and the publisher takes up what it saved.
            dialog.ReverseGrid = true;
            dialog.SaveToRegistry(store());
        });
        EXPECT_EQ(asked, QList<int> { FeatureBit::OptionsAccountInfo });
        EXPECT_EQ(shown, passes);
        // When refused, nothing wrote ReversePriceGrid and it reloads as off; when passed, the
        // value saved in the callback is picked up.
        EXPECT_EQ(after.ReversePriceGrid, passes);
        EXPECT_TRUE(after.HidePresPubDoneMsg) << "kept also when the dialog was refused";
        EXPECT_EQ(stored(u"HidePresPubDoneMsg"_s), u"1"_s);
        // current was never given a folder, so the default path shows that the preferences were
        // loaded again in both rounds.
        EXPECT_EQ(after.PresFilePath, DefaultPresFilePath());
    }
}

} // namespace
