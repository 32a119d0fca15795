// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/net/imhooks.h"
#include "client/search/criteria/criteriadescription.h"
#include "client/search/criteria/criterialine.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/form/picklistrules.h"
#include "client/search/form/searchformhooks.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/criteria/supplierentries.h"
#include "client/services/persidutils.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchhistory.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <iterator>
#include <sys/resource.h>
#include <vector>

namespace {

// Wraps a tab-separated text as the payload of a lookup frame; used for the expected requests and
// for the scripted replies alike.
QByteArray lookup(const char *payload)
{
    return WireFrame::textPayload(payload);
}

// A missing file and an empty one both give empty bytes. Where the difference matters the tests
// ask QFile::exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file; the folder must exist already. ASSERT_TRUE needs a function returning
// void, and on failure it leaves this helper only, not the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Sends the key press straight to the field. sendEvent returns after the handlers have run, so the
// caller can check the result at once.
void pressEnter(QWidget *field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(field, &press);
}

// The texts of the supplier list from top to bottom, so that a test can compare content and order
// in one step.
QStringList entries(const TfrmPrdSrch &form)
{
    QStringList list;
    for (int i = 0; i < form.SuppListFld->count(); ++i)
        list << form.SuppListFld->item(i)->text();
    return list;
}

// The search form with the history files and the personal-ID file of a login in a folder of
// its own.
class SearchFormFiles : public LoggedInPeerTest
{
protected:
    // The order matters: the data folder is redirected to the temporary directory before any path
    // is built with GetAppDataDir, and the Data folder is created before a test writes files into
    // it.
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        Settings.LoginID = QStringLiteral("ACME:j.smith");
        SetDataLocationOverride(m_dir.path());
        ASSERT_TRUE(QDir().mkpath(GetAppDataDir() + QStringLiteral("Data")));
        Settings.PersonalIDPath = GetAppDataDir() + QStringLiteral("Data/personal.dat");
    }
    // Undoes the process-wide settings, so that a hook or folder of one test does not reach the
    // next. The base class is torn down last, the reverse of SetUp.
    void TearDown() override
    {
        searchFormHooks() = SearchFormHooks {};
        neighbourServices().pickFromProjectCenter = nullptr;
        SetDataLocationOverride(std::nullopt);
        LoggedInPeerTest::TearDown();
    }

    // Deleted with its content when the fixture is destroyed, which is after TearDown has ended
    // the redirection.
    QTemporaryDir m_dir;
};

using SearchFormSuppliers = SearchFormFiles;
using SearchFormDefaults = SearchFormFiles;

// Message boxes are compared as their kind, a bar and their text.
const QString kNotFound = QStringLiteral("information|Supplier not found");

TEST(SupplierEntries, LookupTypeTextAndCode)
{
    using namespace SupplierLookup;
    // A whole number from 50000 to 69999 typed with a name type counts as a TAVO number. The rows
    // test both edges: 50000 and 69999 are in, 49999 and 70000 are out. One letter, as in
    // "60123a", keeps the checked type, and so do the types that have identifiers of their own,
    // Upic and PersonalId.
    const struct
    {
        int checked;
        const char *typed;
        int type;
    } types[] = {
        { LineName, "60123", TavoNumber }, { Company, "50000", TavoNumber },
        { Company, "69999", TavoNumber },  { LineName, "70000", LineName },
        { LineName, "49999", LineName },   { LineName, "60123a", LineName },
        { Upic, "60123", Upic },           { PersonalId, "60123", PersonalId },
        { LineName, "Acme", LineName },
    };
    for (const auto &c : types)
        EXPECT_EQ(SupplierAddLookupType(c.checked, QString::fromLatin1(c.typed)), c.type)
            << c.checked << " " << c.typed;

    // Outer blanks are trimmed, and tab and bar are dropped inside the text without leaving a gap.
    EXPECT_EQ(SupplierAddText(QStringLiteral("  Ac\tme|Co ")), QStringLiteral("AcmeCo"));

    // The code sent to the server is not the number of the type. The last two values, -1 and 7,
    // show the fallback to code 2, the one for a line name.
    const int codes[]
        = { SupplierLookupCode(LineName), SupplierLookupCode(Company), SupplierLookupCode(Upic),
            SupplierLookupCode(Ppai),     SupplierLookupCode(Pppc),    SupplierLookupCode(-1),
            SupplierLookupCode(7) };
    EXPECT_EQ(std::vector<int>(std::begin(codes), std::end(codes)),
              (std::vector<int> { 2, 1, 4, 5, 6, 2, 2 }));
}

TEST(SupplierEntries, OutcomeOfOneLookup)
{
    QStringList asked;
    const auto answer = [&asked](std::optional<int> number) {
        return [&asked, number](int type, const QString &text) {
            asked << QString::number(type) + u':' + text;
            return number;
        };
    };
    QStringList list;
    EXPECT_EQ(
        AddLookedUpSupplier(list, SupplierLookup::Company, QStringLiteral("Acme"), answer(60123)),
        SupplierAddOutcome::Added);
    EXPECT_EQ(AddLookedUpSupplier(list, SupplierLookup::Upic, QStringLiteral("ZZ"), answer(0)),
              SupplierAddOutcome::NotFound);
    EXPECT_EQ(
        AddLookedUpSupplier(list, SupplierLookup::Ppai, QStringLiteral("X1"), answer(std::nullopt)),
        SupplierAddOutcome::LookupFailed);
    // The lookup is handed the type, not the server's code: Upic arrives here as 3, although
    // SupplierLookupCode turns it into 4.
    EXPECT_EQ(
        asked,
        QStringList({ QStringLiteral("1:Acme"), QStringLiteral("3:ZZ"), QStringLiteral("4:X1") }));

    // A TAVO number is taken as typed; a number 0 is no supplier.
    asked.clear();
    // The lookup would answer 1, so an entry of 61005 together with an empty question list shows
    // that it was not consulted.
    EXPECT_EQ(
        AddLookedUpSupplier(list, SupplierLookup::TavoNumber, QStringLiteral(" 61005 "), answer(1)),
        SupplierAddOutcome::Added);
    EXPECT_EQ(
        AddLookedUpSupplier(list, SupplierLookup::TavoNumber, QStringLiteral("abc"), answer(1)),
        SupplierAddOutcome::NotFound);
    EXPECT_TRUE(asked.isEmpty());
    // A supplier that was looked up carries the searched text in brackets; a typed TAVO number
    // stands alone. The lookups without a supplier left nothing in the list.
    EXPECT_EQ(list, QStringList({ QStringLiteral("60123 (Acme)"), QStringLiteral("61005") }));

    // A full list asks nothing.
    QStringList full;
    // Fills the list exactly to its limit, so that the next supplier is the first one too many.
    for (int i = 0; i < kMaxSupplierEntries; ++i)
        full << QString::number(50000 + i);
    EXPECT_EQ(
        AddLookedUpSupplier(full, SupplierLookup::Company, QStringLiteral("Acme"), answer(60123)),
        SupplierAddOutcome::ListFull);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(full.size(), kMaxSupplierEntries);
}

TEST_F(SearchFormSuppliers, EnterAddsTheSupplierByTheCheckedLookupType)
{
    // The case "zz9" below is resolved from this record in the local file; the peer has no request
    // scripted for it.
    ASSERT_EQ(WritePersonalIdRecord(QStringLiteral("61005"), QStringLiteral("zz9")), 38);
    // What is typed under which lookup type, then the entries and the message boxes that must
    // follow.
    struct Case
    {
        int type;
        const char *typed;
        QStringList entries; // empty: not found
        QStringList boxes;
    };
    const QString noProducts = QStringLiteral("information|Supplier does not have products");
    const Case cases[] = {
        // A supplier number typed with a name type is a TAVO number: no server question.
        { SupplierLookup::LineName, "60123", { "60123" }, {} },
        { SupplierLookup::Company, " 69999 ", { "69999" }, {} },
        { SupplierLookup::LineName, "Acme", { "61000 (Acme)" }, {} },
        { SupplierLookup::Company, "Acme Co|\tInc", { "61001 (Acme CoInc)" }, {} },
        { SupplierLookup::TavoNumber, "55555", { "55555" }, {} },
        { SupplierLookup::TavoNumber, "abc", {}, { kNotFound } },
        { SupplierLookup::Upic, "ACME", { "61002 (UPIC: ACME)" }, {} },
        // The supplier without products is still added, after the notice.
        { SupplierLookup::Ppai, "12345", { "61003 (PPAI: 12345)" }, { noProducts } },
        { SupplierLookup::Pppc, "777", {}, { noProducts, kNotFound } },
        { SupplierLookup::PersonalId, "zz9", { "61005 (Pers ID: zz9)" }, {} },
        { SupplierLookup::PersonalId, "nobody", {}, { kNotFound } },
    };
    // The requests stand in the order of the cases that need the server. Each carries the type's
    // code and the cleaned text: "Acme Co|\tInc" goes out as "Acme CoInc". A reply holds the
    // supplier number and whether it has products. So 61003 with 0 is added after a notice, while
    // 0 with 0 brings the notice and then "not found".
    peer.expectRequest(Command::SupplierLookup, lookup("2\tAcme\t"))
        .sendReply(lookup("61000\t1\t"))
        .expectRequest(Command::SupplierLookup, lookup("1\tAcme CoInc\t"))
        .sendReply(lookup("61001\t1\t"))
        .expectRequest(Command::SupplierLookup, lookup("4\tACME\t"))
        .sendReply(lookup("61002\t1\t"))
        .expectRequest(Command::SupplierLookup, lookup("5\t12345\t"))
        .sendReply(lookup("61003\t0\t"))
        .expectRequest(Command::SupplierLookup, lookup("6\t777\t"))
        .sendReply(lookup("0\t0\t"))
        .expectSilence(200);
    connectToPeer();
    TfrmPrdSrch form(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // One form serves the whole table, so the list and the recorded boxes are emptied before
        // each case.
        form.SuppListFld->clear();
        prompts.shown.clear();
        form.SetSupplierLookupType(c.type);
        // Reads the type back, so that a wrong radio button is reported here and not as a puzzling
        // lookup further down.
        EXPECT_EQ(form.SupplierLookupType(), c.type);
        form.AddSuppFld->setText(QString::fromLatin1(c.typed));
        pressEnter(form.AddSuppFld);
        EXPECT_EQ(entries(form), c.entries);
        EXPECT_EQ(boxes(), c.boxes);
        // Found or not, the field is emptied for the next supplier.
        EXPECT_TRUE(form.AddSuppFld->text().isEmpty());
    }
    expectPeerDone();
}

TEST_F(SearchFormSuppliers, APersonalIdChosenFromItsPickListIsAddedAsTheListShowsIt)
{
    // Written in lower case and as the first of the two records. The pick list shows it in upper
    // case and after "AB1", so both the case and the order come from the list.
    ASSERT_EQ(WritePersonalIdRecord(QStringLiteral("61005"), QStringLiteral("zz9")), 38);
    ASSERT_EQ(WritePersonalIdRecord(QStringLiteral("61006"), QStringLiteral("AB1")), 38);
    TfrmPrdSrch form(0);
    form.SetSupplierLookupType(SupplierLookup::PersonalId);
    ASSERT_TRUE(form.FillPickList(PickListKind::PersonalIds, QString()));
    ASSERT_EQ(form.pickWords(), (QStringList { "AB1", "ZZ9" }));
    // Typing moves the list to the first ID that begins with the text; Enter takes it.
    form.AddSuppFld->setText(QStringLiteral("z"));
    pressEnter(form.AddSuppFld);
    // The entry reads "ZZ9", the list's form. In the test above, where no pick list was filled,
    // the same ID was added as typed, "zz9".
    EXPECT_EQ(entries(form), QStringList { "61005 (Pers ID: ZZ9)" });
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(SearchFormSuppliers, TabsOfTheLookedUpTextNeverReachThePayload)
{
    // The payload separates its fields by tabs. Sent unchanged, "Ac\tme" would read as two fields,
    // so the tab has to go before the request is built.
    peer.expectRequest(Command::SupplierLookup, lookup("1\tAcme\t")).sendReply(lookup("61000\t1\t"));
    connectToPeer();
    TfrmPrdSrch form(0);
    EXPECT_TRUE(form.AddSupplierToList(SupplierLookup::Company, QStringLiteral("Ac\tme")));
    expectPeerDone();
    EXPECT_EQ(entries(form), QStringList { "61000 (Acme)" });
}

TEST_F(SearchFormSuppliers, AFailedLookupIsNoSupplierNotFoundAndKeepsTheText)
{
    // The peer takes the request and closes the connection without an answer: the lookup failed,
    // which is different from an answer that names no supplier.
    peer.expectRequest(Command::SupplierLookup, lookup("2\tAcme\t")).close();
    connectToPeer();
    TfrmPrdSrch form(0);
    form.AddSuppFld->setText(QStringLiteral("Acme"));
    form.AddSuppBtn->click();
    expectPeerDone();
    EXPECT_TRUE(entries(form).isEmpty());
    // Only these two notices are excluded. A failed connection may report itself in a box of its
    // own, so the list of boxes is not required to be empty.
    EXPECT_FALSE(boxes().contains(kNotFound));
    EXPECT_FALSE(boxes().contains(QStringLiteral("information|Supplier does not have products")));
    // The text stays so that the user can try again; a search that ends in "not found" empties the
    // field.
    EXPECT_EQ(form.AddSuppFld->text(), QStringLiteral("Acme"));

    // No connection to be had: the same.
    refuseConnect();
    // Drops the boxes of the first failure, so that the check below sees the second one alone.
    prompts.shown.clear();
    EXPECT_FALSE(form.AddSupplierToList(SupplierLookup::Upic, QStringLiteral("ACME")));
    EXPECT_FALSE(boxes().contains(kNotFound));
}

TEST_F(SearchFormSuppliers, TheListTakesDuplicatesUpToFiftyAndThenNothingSilently)
{
    TfrmPrdSrch form(0);
    form.SetSupplierLookupType(SupplierLookup::TavoNumber);
    // The same number twice: duplicates are not filtered out.
    for (int i = 0; i < 2; ++i) {
        form.AddSuppFld->setText(QStringLiteral("50001"));
        form.AddSuppBtnClick();
    }
    EXPECT_EQ(entries(form), (QStringList { "50001", "50001" }));
    // Starts at 2 because two entries are there already, and so ends exactly at the limit.
    for (int i = 2; i < kMaxSupplierEntries; ++i)
        EXPECT_TRUE(form.AddSupplierToList(SupplierLookup::TavoNumber, QString::number(50000 + i)));
    ASSERT_EQ(form.SuppListFld->count(), kMaxSupplierEntries);

    form.AddSuppFld->setText(QStringLiteral("60000"));
    form.AddSuppBtnClick();
    // With the list full, the new supplier is dropped without a message, yet the field is emptied
    // as after a successful add.
    EXPECT_EQ(form.SuppListFld->count(), kMaxSupplierEntries);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(form.AddSuppFld->text().isEmpty());
}

TEST_F(SearchFormSuppliers, SuppliersOfAnOldLineAreLookedUpAsTheyLoad)
{
    // Fields 15 (line name) and 21 (TAVO number) of the old layout.
    QList<QByteArray> fields(63);
    // The old layout is filled by index, and the fields not set stay empty.
    fields[0] = "old";
    fields[15] = "Acme";
    fields[21] = "55555";
    const QByteArray line = fields.join('\t') + '\t';
    // One request is enough for two suppliers: the line name has to be looked up, while the TAVO
    // number is taken as it is.
    peer.expectRequest(Command::SupplierLookup, lookup("2\tAcme\t")).sendReply(lookup("61000\t1\t"));
    connectToPeer();
    TfrmPrdSrch form(0);
    form.LoadCriteriaLine(line);
    expectPeerDone();
    // The line name comes before the TAVO number, and the loaded entry has the same form as one
    // added by hand.
    EXPECT_EQ(entries(form), (QStringList { "61000 (Acme)", "55555" }));
}

TEST_F(SearchFormDefaults, SaveAsDefaultAsksOnceOrTwiceAndTheNextNewSearchLoadsIt)
{
    const QString question = QStringLiteral("question|Save as default search criteria?");
    const QString saved = QStringLiteral("information|Default Search Criteria Saved");
    // The keyword decides how many questions come; answers holds one reply for each, in order.
    struct Case
    {
        const char *name;
        const char *keyword;
        QList<bool> answers;
        QStringList boxes;
        bool written;
    };
    // Without a keyword one question is enough. With one, the same question comes twice, and a
    // "no" to either leaves no file and shows no confirmation.
    const Case cases[] = {
        { "suppliers only", "", { true }, { question, saved }, true },
        { "a keyword", "mug", { true, true }, { question, question, saved }, true },
        { "no at first", "mug", { false }, { question }, false },
        { "no at second", "mug", { true, false }, { question, question }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before, so that its existence later says something about
        // this case.
        QFile::remove(DefaultSearchFileName());
        prompts.shown.clear();
        prompts.questionDefaults.clear();
        prompts.questionAnswers.append(c.answers);
        TfrmPrdSrch form(0);
        form.EntKey->setPlainText(QString::fromLatin1(c.keyword));
        form.SetSupplierLookupType(SupplierLookup::Company);
        form.SuppListFld->addItem(QStringLiteral("61000 (Acme)"));
        form.SaveAsDefaultClick();
        EXPECT_EQ(boxes(), c.boxes);
        // Each question has "No" preselected, so pressing Enter by habit does not overwrite the
        // default.
        EXPECT_EQ(prompts.questionDefaults,
                  QList<Prompts::Answer>(c.answers.size(), Prompts::Answer::No));
        EXPECT_EQ(QFile::exists(DefaultSearchFileName()), c.written);
        if (!c.written)
            continue;
        const QByteArray bytes = fileBytes(DefaultSearchFileName());
        const SearchFormState state = form.readState();
        // The file is a single criteria line, built from the form's state and its description and
        // closed with CR LF.
        EXPECT_EQ(bytes, BuildCriteriaLine(state, CriteriaDescription(state)) + "\r\n");

        TfrmPrdSrch next(0);
        // A value the saved search does not contain. If ClearCriteria or the load left it behind,
        // the comparison of the two forms below would fail.
        next.EntCat->setText(QStringLiteral("Pens"));
        next.ClearCriteria();
        next.LoadDefaultSearch();
        EXPECT_EQ(next.EntKey->toPlainText(), QString::fromLatin1(c.keyword));
        EXPECT_EQ(next.SupplierLookupType(), SupplierLookup::Company);
        EXPECT_EQ(entries(next), QStringList { "61000 (Acme)" });
        // Both lines are built with an empty description, so the comparison is about the search
        // fields alone.
        EXPECT_EQ(BuildCriteriaLine(next.readState(), QString()),
                  BuildCriteriaLine(form.readState(), QString()));
    }
}

TEST_F(SearchFormDefaults, SavingAClearedFormErasesTheDefault)
{
    // A saved default with a keyword, built in a lambda that is called on the spot. Loading it
    // first proves that there is something to erase.
    writeFile(DefaultSearchFileName(), BuildCriteriaLine([] {
        SearchFormState state;
        state.EntKey = QStringLiteral("mug");
        return state;
    }(), QStringLiteral("mug")) + "\r\n");
    TfrmPrdSrch form(0);
    form.LoadDefaultSearch();
    ASSERT_EQ(form.EntKey->toPlainText(), QStringLiteral("mug"));
    form.ClearCriteria();
    // One answer is queued, because the cleared form has no keyword that would bring the second
    // question.
    prompts.questionAnswers << true;
    form.SaveAsDefaultClick();
    EXPECT_FALSE(QFile::exists(DefaultSearchFileName()));
    // Erasing the default ends with the same message as saving one.
    EXPECT_EQ(boxes().last(), QStringLiteral("information|Default Search Criteria Saved"));

    // The next new search starts empty; an empty file is no default either.
    TfrmPrdSrch next(0);
    next.LoadDefaultSearch();
    // Compared with a freshly constructed state, so a leftover in any compared field shows up, not
    // just the keyword.
    EXPECT_EQ(next.readState(), SearchFormState {});
    writeFile(DefaultSearchFileName(), {});
    next.LoadDefaultSearch();
    EXPECT_EQ(next.readState(), SearchFormState {});
}

TEST_F(SearchFormDefaults, ASaveThatFailsHalfWayKeepsThePreviousDefault)
{
    // These 14 bytes fit well under the limit of 64 set below, so the old file itself can exist
    // while the new content cannot be written in full.
    const QByteArray previous = "mine\t0\t\tmug\t\r\n";
    writeFile(DefaultSearchFileName(), previous);
    TfrmPrdSrch form(0);
    form.EntKey->setPlainText(QStringLiteral("a keyword long enough to pass the file size limit"));

    // Writes past 64 bytes fail (as on a full disk) while the save runs.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and that is what the save has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit and leaves the hard one as it was, so the process may raise it again
    // afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later. The limit holds for the whole process, so nothing but
    // the save should write to files before it is lifted.
    const bool written = form.SaveDefaultSearch();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    // The old default must be intact byte for byte, not cut off or partly replaced.
    EXPECT_EQ(fileBytes(DefaultSearchFileName()), previous);
    // Asserted before the first box is read; its text must end with the path of the file and a
    // full stop.
    ASSERT_EQ(boxes(), QStringList { "warning|Could not save default search criteria" });
    EXPECT_TRUE(prompts.shown[0].text.endsWith(
        QDir::toNativeSeparators(DefaultSearchFileName()) + u'.'));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(GetAppDataDir() + QStringLiteral("Data")).entryList(QDir::Files),
              QStringList { QFileInfo(DefaultSearchFileName()).fileName() });
}

TEST_F(SearchFormDefaults, RecentAndSavedSearchesApplyTheirLines)
{
    SearchFormState pens;
    pens.EntKey = QStringLiteral("pens");
    SearchFormState mugs;
    mugs.EntKey = QStringLiteral("mugs");
    mugs.EntLowP = QStringLiteral("2");
    // Two history lines in a known order, "pens" before "mugs".
    writeFile(SearchHistoryFileName(), BuildCriteriaLine(pens, QStringLiteral("pens")) + "\r\n"
                                           + BuildCriteriaLine(mugs, QStringLiteral("mugs"))
                                           + "\r\n");
    TfrmPrdSrch form(0);
    form.FillHistoryList();
    // Two searches and the placeholder at index 0, so a line of the file has its own number,
    // counted from 1, as its index.
    ASSERT_EQ(form.SrchHistList->count(), 3);
    form.EntCat->setText(QStringLiteral("Bags"));
    // The placeholder changes nothing.
    form.SrchHistListChange(0);
    EXPECT_EQ(form.EntCat->text(), QStringLiteral("Bags"));
    form.SrchHistListChange(2);
    // The whole state is compared, so the "Bags" typed before must have been replaced as well.
    EXPECT_EQ(form.readState(), mugs);

    // A saved search comes from the Project Center with '~' for its tabs.
    std::optional<QByteArray> picked = BuildCriteriaLine(pens, QStringLiteral("pens"))
                                           .replace('\t', '~')
        + "\tsecond key\t";
    // Takes the place of the Project Center's dialog. It holds picked by reference, so emptying
    // picked later turns the next call into a cancelled choice. The text after the first tab is a
    // second key, which must not end up in the criteria.
    neighbourServices().pickFromProjectCenter = [&picked](ProjectCenterMode mode, QByteArray &keys) {
        EXPECT_EQ(mode, ProjectCenterMode::OpenSearch);
        if (!picked)
            return false;
        keys = *picked;
        return true;
    };
    form.LoadSrchBtn->click();
    EXPECT_EQ(form.readState(), pens);
    // From here on the picker returns false, and loading must leave the form as it is, "Bags"
    // included.
    picked.reset();
    form.EntCat->setText(QStringLiteral("Bags"));
    form.LoadSrchBtnClick();
    EXPECT_EQ(form.EntCat->text(), QStringLiteral("Bags"));
}

TEST_F(SearchFormDefaults, BackAsksTheCloseQuestionAndTheFormStays)
{
    TfrmPrdSrch form(0);
    form.show();
    form.BackBtnClick();
    // The request to close is noted in Closing while the form stays on screen.
    EXPECT_EQ(form.Closing, 1);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(SearchFormDefaults, ThePickListShowsTwentyRowsAfterAResize)
{
    TfrmPrdSrch form(0);
    form.show();
    // Thirty rows are more than the twenty that should show, so the height of the list is put to
    // the test and not its content.
    for (int i = 0; i < 30; ++i)
        form.KeyList->addItem(QStringLiteral("W%1").arg(i));
    // A style whose rows are taller than the font's lines.
    for (int i = 0; i < form.KeyList->count(); ++i)
        form.KeyList->item(i)->setSizeHint(QSize(100, form.KeyList->fontMetrics().lineSpacing() + 6));
    form.resize(form.width() + 10, form.height() + 10);
    // Lets the resize event arrive. The list is not fitted at once: Resizing stays 1 until the
    // timer has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Resizing, 1);
    // Shortens the wait for the timer.
    form.ResizeTimer->setInterval(1);
    QElapsedTimer clock;
    clock.start();
    // Ends as soon as the form is done, and after a second at the latest, so a timer that does not
    // fire fails the test and does not hang it.
    while (form.Resizing && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(form.Resizing, 0);
    const int row = form.KeyList->sizeHintForRow(0);
    // Room for twenty full rows but not for a twenty-first. The range leaves space for rounding
    // and margins.
    EXPECT_GE(form.KeyList->viewport()->height(), 20 * row);
    EXPECT_LT(form.KeyList->viewport()->height(), 21 * row);
}

TEST_F(SearchFormDefaults, ResearchAssistanceCallsTheDesk)
{
    connectToPeer();
    QStringList calls;
    // Records the target and whether messages are to be shown, in one text per call, so that the
    // comparison below also counts the calls.
    SetIMCallHandler([&calls](const QString &target, bool showMessages) {
        calls << target + (showMessages ? QStringLiteral("|shown") : QString());
        return 1;
    });
    TfrmPrdSrch form(0);
    form.ResearchAssistClick();
    // The handler refers to the local list, so it is removed before the test ends.
    SetIMCallHandler(nullptr);
    EXPECT_EQ(calls, QStringList { "#TAVOLiveAssist|shown" });
}

} // namespace
