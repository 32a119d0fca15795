// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/criteria/remembersearch.h"

#include "client/search/criteria/criteriadescription.h"
#include "client/search/criteria/defaultsearch.h"
#include "client/search/criteria/criterialine.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/criteria/searchhistorylist.h"
#include "client/session/sessions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Takes the place of the tab strip and the history list: instead of showing anything it logs what
// RememberSearch hands to its hooks, so a test can check both the values passed and how often each
// hook ran.
struct Recorder
{
    QStringList captions;
    QList<QByteArray> history;
    int refills = 0;

    // The lambdas capture this, so the Recorder must outlive the hooks and must not be moved or
    // copied away while they are in use. Both tests keep it as a local for the whole call.
    RememberSearchHooks hooks()
    {
        RememberSearchHooks h;
        h.setTabCaption = [this](const QString &caption) { captions.append(caption); };
        // Answers true for each line it gets, so these tests cover just the path where the history
        // accepts the line.
        h.addToSearchHistory = [this](const QByteArray &line) {
            history.append(line);
            return true;
        };
        h.fillHistoryList = [this] { ++refills; };
        return h;
    }
};

// The description of the form, "Mugs, red", serves twice: as the tab's caption and as the text
// passed into the criteria line.
TEST(SearchCriteriaRemember, NamesTheTabAndKeepsTheLine)
{
    SearchFormState state;
    state.EntCat = QStringLiteral("Mugs");
    state.EntKey = QStringLiteral("red");
    SessionRec tab;
    Recorder recorder;
    EXPECT_TRUE(RememberSearch(state, tab, recorder.hooks()));
    EXPECT_EQ(recorder.captions, QStringList({ QStringLiteral("Mugs, red") }));
    EXPECT_EQ(tab.CriteriaLine, BuildCriteriaLine(state, QStringLiteral("Mugs, red")));
    // The history must get the same bytes that the tab keeps, exactly once, and the list is
    // refilled once for them.
    EXPECT_EQ(recorder.history, QList<QByteArray>({ tab.CriteriaLine }));
    EXPECT_EQ(recorder.refills, 1);
}

TEST(SearchCriteriaRemember, AnEmptyFormEmptiesTheLineOnly)
{
    SessionRec tab;
    // Starts from a line left by an earlier search; with an empty one the test could not tell
    // clearing from doing nothing.
    tab.CriteriaLine = "previous\t";
    Recorder recorder;
    EXPECT_FALSE(RememberSearch(SearchFormState(), tab, recorder.hooks()));
    EXPECT_TRUE(tab.CriteriaLine.isEmpty());
    EXPECT_TRUE(recorder.captions.isEmpty());
    EXPECT_TRUE(recorder.history.isEmpty());
    EXPECT_EQ(recorder.refills, 0);
}

TEST(SearchCriteriaHistoryList, ItemsAndEntries)
{
    // The text before the first tab of a line becomes its item. The last line has nothing there,
    // yet it still yields an (empty) item, which keeps item numbers and line numbers in step.
    const QList<QByteArray> lines = { "Mugs, red\t12\tMugs\t", "Pens\t7\t", "\t" };
    EXPECT_EQ(HistoryListItems(lines),
              QStringList({ QStringLiteral("-- Select Previous Search --"),
                            QStringLiteral("Mugs, red"), QStringLiteral("Pens"), QString() }));
    EXPECT_EQ(HistoryListItems({}),
              QStringList({ QStringLiteral("-- Select Previous Search --") }));

    EXPECT_EQ(HistoryEntryLine(lines, 1), lines.at(0));
    EXPECT_EQ(HistoryEntryLine(lines, 3), lines.at(2));
    EXPECT_FALSE(HistoryEntryLine(lines, 0));
    EXPECT_FALSE(HistoryEntryLine(lines, 4));
}

TEST(SearchCriteriaHistoryList, ReadsTheHistoryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x_SrchHistory.dat"));
    // A history file that does not exist yet reads as an empty history.
    EXPECT_TRUE(ReadSearchHistoryLines(path).isEmpty());

    SearchFormState newest;
    // The accented letter shows that text outside ASCII survives the way from form to line, to
    // file and back to the list item.
    newest.EntCat = QString::fromUtf8("Caf\u00e9 Mugs");
    SearchFormState older;
    older.EntKey = QStringLiteral("pen");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuildCriteriaLine(newest, CriteriaDescription(newest)) + "\r\n");
    file.write(BuildCriteriaLine(older, CriteriaDescription(older)) + "\r\n");
    // Closing flushes the buffered writes; reading the path before that could find a short or
    // empty file.
    file.close();

    const QList<QByteArray> lines = ReadSearchHistoryLines(path);
    EXPECT_EQ(HistoryListItems(lines),
              QStringList({ QStringLiteral("-- Select Previous Search --"),
                            QString::fromUtf8("Caf\u00e9 Mugs"), QStringLiteral("pen") }));
    SearchFormState applied;
    // Item 2 is the second line written, the older search. Dereferencing is sound because the
    // comparison above already expects two lines behind the prompt.
    ApplyCriteriaLine(applied, *HistoryEntryLine(lines, 2), {});
    // Compares the whole form, so a field that the line wrongly filled would fail the test just as
    // a lost one would.
    EXPECT_TRUE(applied == older);
}

TEST(SearchCriteriaDefault, UnusualFieldsAreThoseSeldomMeantAsADefault)
{
    EXPECT_FALSE(HasUnusualDefaultCriteria(SearchFormState {}));
    using Field = QString SearchFormState::*;
    // Member pointers let one loop body try each field. The state is created anew in every round,
    // so a field set earlier cannot be the cause of the result.
    for (const Field field :
         { &SearchFormState::EntCat, &SearchFormState::EntKey, &SearchFormState::EntKeyAll,
           &SearchFormState::EntKeyAny, &SearchFormState::EntKeyPhrase,
           &SearchFormState::EntKeyExclude, &SearchFormState::EntItemNum,
           &SearchFormState::EntItemName, &SearchFormState::EntTPC, &SearchFormState::EntThm,
           &SearchFormState::EntClr, &SearchFormState::EntLowP, &SearchFormState::EntHiP }) {
        SearchFormState state;
        state.*field = QStringLiteral("1");
        EXPECT_TRUE(HasUnusualDefaultCriteria(state));
    }
    // The usual defaults: a quantity, a region, suppliers, options.
    SearchFormState usual;
    usual.EntQty = QStringLiteral("500");
    usual.EntRegion = QStringLiteral("WEST");
    usual.SuppListFld = { QStringLiteral("60123 (Acme)") };
    usual.OtherOptions[2] = true;
    EXPECT_FALSE(HasUnusualDefaultCriteria(usual));
}

TEST(SearchCriteriaDefault, SavedReadBackRemovedAndFailed)
{
    // The directory and its files go when the test ends, so each run starts without a saved
    // default.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x_DefaultSearch.dat"));
    EXPECT_FALSE(ReadDefaultSearchLine(path));

    SearchFormState state;
    state.EntQty = QStringLiteral("250");
    state.SupplierLookupType = SupplierLookup::Company;
    ASSERT_EQ(SaveDefaultSearchFile(path, state), DefaultSearchSave::Saved);
    const QByteArray line = BuildCriteriaLine(state, CriteriaDescription(state));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the criteria line and one CR LF; reading the default back gives the line
    // without that ending.
    EXPECT_EQ(file.readAll(), line + "\r\n");
    // Closed before the next save, which has to delete this same file; some platforms refuse to
    // delete a file that is still open.
    file.close();
    EXPECT_EQ(ReadDefaultSearchLine(path), line);

    // Only the Company lookup made the line worth keeping: a cleared form keeps no file.
    EXPECT_EQ(SaveDefaultSearchFile(path, SearchFormState {}), DefaultSearchSave::Removed);
    EXPECT_FALSE(QFile::exists(path));

    // The folder "missing" was never created and opening a file for writing does not create
    // folders, so the save has to report Failed.
    const QString nowhere = dir.filePath(QStringLiteral("missing/x_DefaultSearch.dat"));
    EXPECT_EQ(SaveDefaultSearchFile(nowhere, state), DefaultSearchSave::Failed);

    // The same QFile creates the file again, since the cleared form removed it above.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A good line stands second on purpose: the reader looks at the first line and must not skip
    // ahead to a later one.
    file.write("\r\n" + line + "\r\n");
    file.close();
    EXPECT_FALSE(ReadDefaultSearchLine(path)) << "an empty first line is no default";
}

} // namespace
