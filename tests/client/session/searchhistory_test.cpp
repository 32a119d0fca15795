// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchhistory.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/pipewatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Just enough of a tab strip for SetTabCaption: one current session tab.
class CaptionStrip : public SessionTabStrip
{
public:
    // The index passed to setSessionTabCaption is ignored and the last text is kept, so a test
    // sees what caption was set but not on which tab.
    int addSessionTab(const QString &, int, int) override { return 1; }
    void removeSessionTab(int) override { }
    int sessionTabCount() const override { return 2; }
    int sessionTabSlot(int index) const override { return index; }
    int currentSessionTab() const override { return 1; }
    void setCurrentSessionTab(int) override { }
    void setSessionTabCaption(int, const QString &text) override { caption = text; }
    void setSessionTabImage(int, int) override { }
    void ShowMdiChild(QWidget *) override { }
    QWidget *activeSessionWindow() const override { return nullptr; }
    QWidget *homePage() override { return nullptr; }

    QString caption;
};

// Gives each test its own data folder in a temporary directory and a known login, and puts both
// globals back afterwards. The directory itself goes when the fixture is destroyed, after
// TearDown.
class SearchHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedLogin = Settings.LoginID;
        Settings.LoginID = QStringLiteral("ACME:j.smith");
        // Must come before dataFolder() is used, since that path is built from GetAppDataDir().
        SetDataLocationOverride(m_dir.path());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
    }
    void TearDown() override
    {
        SetDataLocationOverride(std::nullopt);
        Settings.LoginID = m_savedLogin;
    }

    QString dataFolder() const { return GetAppDataDir() + QStringLiteral("Data"); }

    // The marker keeps a file that can't be opened apart from one that is empty.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Returns void because ASSERT_TRUE needs it; a failed open ends only this helper, not the
    // calling test. The file is closed on return, so the bytes are on disk before the code under
    // test reads them.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Counts down, so the highest number comes first, as in a history with the newest entry on
    // top. lines(30, 7) gives 24 entries.
    static QByteArray lines(int from, int to)
    {
        QByteArray text;
        for (int i = from; i >= to; --i)
            text += "search " + QByteArray::number(i) + "\t\r\n";
        return text;
    }

    FakePrompts prompts;

private:
    QTemporaryDir m_dir;
    QString m_savedLogin;
};

TEST_F(SearchHistory, FileNamesFollowTheLoginKey)
{
    // The part up to the first colon is dropped, then everything but letters and digits: "a:b:c"
    // leaves "b:c" and then "bc". A login with nothing left still gets the underscore.
    const QList<std::pair<QString, QString>> cases = {
        { QStringLiteral("ACME:j.smith"), QStringLiteral("jsmith_") },
        { QStringLiteral("a:b:c"), QStringLiteral("bc_") },
        { QStringLiteral("Ann-Lee 2"), QStringLiteral("AnnLee2_") },
        { QStringLiteral("..:--"), QStringLiteral("_") },
        { QString(), QStringLiteral("_") },
    };
    const QString folder = GetAppDataDir() + QStringLiteral("Data/");
    for (const auto &[login, prefix] : cases) {
        Settings.LoginID = login;
        EXPECT_EQ(SearchHistoryFileName(), folder + prefix + QStringLiteral("SrchHistory.dat"));
        EXPECT_EQ(DefaultSearchFileName(), folder + prefix + QStringLiteral("SrchDefault.dat"));
        EXPECT_EQ(SupplierSearchHistoryFileName(),
                  folder + prefix + QStringLiteral("SuppSrchHistory.dat"));
    }
}

TEST_F(SearchHistory, NewestFirstWithoutDuplicatesAndAtMost25Lines)
{
    const QString path = SearchHistoryFileName();

    // No file exists yet, which counts as an empty history and not as an error.
    EXPECT_TRUE(AddToSearchHistory("first\t"));
    EXPECT_EQ(fileBytes(path), "first\t\r\n");

    // A line already third moves to the top; the length stays.
    writeFile(path, lines(5, 1));
    EXPECT_TRUE(AddToSearchHistory("search 3\t"));
    EXPECT_EQ(fileBytes(path),
              "search 3\t\r\nsearch 5\t\r\nsearch 4\t\r\nsearch 2\t\r\nsearch 1\t\r\n");

    // A 26th distinct line drops the oldest.
    writeFile(path, lines(25, 1));
    EXPECT_TRUE(AddToSearchHistory("search 26\t"));
    EXPECT_EQ(fileBytes(path), lines(26, 2));

    // Every copy goes, and an over-long file is cut back to 25 lines.
    writeFile(path, "x\r\n" + lines(30, 1) + "x");
    // The file holds "x" twice, the second time without a line end. Both go, and the new "x" plus
    // entries 30 to 7 make 25 lines.
    EXPECT_TRUE(AddToSearchHistory("x"));
    EXPECT_EQ(fileBytes(path), "x\r\n" + lines(30, 7));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SearchHistory, ReadsEveryLineEnd)
{
    const QString path = SearchHistoryFileName();
    // Mixes LF, CR and CRLF, and leaves the last line without an end; the rewritten file uses CRLF
    // throughout.
    writeFile(path, "a\nb\rc\r\n\r\nd");
    EXPECT_TRUE(AddToSearchHistory("c"));
    // The empty line is an entry like any other.
    EXPECT_EQ(fileBytes(path), "c\r\na\r\nb\r\n\r\nd\r\n");

    // A line break inside the new entry would make two entries of it.
    EXPECT_TRUE(AddToSearchHistory("e\r\nf"));
    EXPECT_TRUE(fileBytes(path).startsWith("e f\r\nc\r\n"));
}

TEST_F(SearchHistory, SupplierHistoryAndCaption)
{
    CaptionStrip strip;
    // The strip lives on this test's stack, so the global pointer has to be cleared before the
    // test ends.
    SetSessionTabStrip(&strip);
    writeFile(SupplierSearchHistoryFileName(), "2\tGadgets\r\n1\tAcme\r\n");

    // The entry is the number and the name joined by a tab, which matches the second line and
    // moves it to the top.
    EXPECT_TRUE(AddToSupplierSearchHistory(1, QStringLiteral("Acme")));
    SetSessionTabStrip(nullptr);

    EXPECT_EQ(strip.caption, QStringLiteral("Acme"));
    EXPECT_EQ(fileBytes(SupplierSearchHistoryFileName()), "1\tAcme\r\n2\tGadgets\r\n");
}

TEST_F(SearchHistory, UnwritableHistoryIsReported)
{
    // Without its folder the file can't be created, and adding an entry does not make the folder
    // again.
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    const QString expected
        = QStringLiteral("Your search history could not be saved.  Please check with your "
                         "administrator to make sure that you have proper permissions to write "
                         "to %1.");

    // A failed save shows the same warning for both histories, but only the supplier call returns
    // false.
    EXPECT_TRUE(AddToSearchHistory("line\t"));
    EXPECT_FALSE(AddToSupplierSearchHistory(1, QStringLiteral("Acme")));

    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("warning"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Could not save search history"));
    EXPECT_EQ(prompts.shown[0].text,
              expected.arg(QDir::toNativeSeparators(SearchHistoryFileName())));
    EXPECT_EQ(prompts.shown[1].text,
              expected.arg(QDir::toNativeSeparators(SupplierSearchHistoryFileName())));
}

TEST_F(SearchHistory, UnreadableHistoryIsLeftAlone)
{
    // A folder where the file should be can be neither read nor replaced.
    ASSERT_TRUE(QDir().mkpath(SearchHistoryFileName()));
    ASSERT_TRUE(QDir().mkpath(SupplierSearchHistoryFileName()));

    // Here the search call returns false as well: the old history could not be read, unlike the
    // failed save above, where it returns true. The different caption below tells the two cases
    // apart.
    EXPECT_FALSE(AddToSearchHistory("line\t"));
    EXPECT_FALSE(AddToSupplierSearchHistory(1, QStringLiteral("Acme")));

    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(prompts.shown[0].text.contains(QDir::toNativeSeparators(SearchHistoryFileName())));
    EXPECT_NE(prompts.shown[0].caption, QStringLiteral("Could not save search history"));
    EXPECT_TRUE(QFileInfo(SearchHistoryFileName()).isDir());
}

TEST_F(SearchHistory, APipeInPlaceOfTheHistoryIsNeverOpened)
{
    PipeWatch pipe(SearchHistoryFileName());
    ASSERT_TRUE(pipe.made());

    EXPECT_FALSE(AddToSearchHistory("line\t"));
    EXPECT_FALSE(pipe.released());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.contains(QDir::toNativeSeparators(SearchHistoryFileName())));
    // The pipe must not have been replaced by a regular file either.
    EXPECT_FALSE(QFileInfo(SearchHistoryFileName()).isFile());
}

TEST_F(SearchHistory, OnlyTheLinesAHistoryKeepsAreRead)
{
    const QString path = SearchHistoryFileName();
    writeFile(path, lines(30, 1));
    // Sparse: a terabyte of zero bytes after the lines, taking no disk.
    ASSERT_TRUE(QFile::resize(path, qint64(1) << 40));

    // The new entry and the first 24 old ones, 30 to 7, fill the 25 lines, so reading can stop
    // long before the zero bytes.
    EXPECT_TRUE(AddToSearchHistory("search 31\t"));
    // fileBytes() reads the whole file, which is practical only because the addition has rewritten
    // it to 25 short lines.
    EXPECT_EQ(fileBytes(path), lines(31, 7));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

} // namespace
