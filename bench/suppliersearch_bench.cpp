// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The supplier search over the --scale 100 directory (over 50,000 suppliers), from a keystroke
// in the search text to the 20 rows in the window's list, beside a plain Qt program doing the
// same in the same run. The client's side is the "Supplier Search" window itself on Qt's
// offscreen platform, logged in as "demo9" through the client's connection to the server
// library on a thread of its own; its throttle's clock is moved past the interval by hand, so
// the 750 ms wait is not measured. Before each keystroke
// (untimed) the list shows the rows of another text, painted, so the keystroke brings 20 new
// rows, and the timed part ends when they are painted. The plain program is a line edit and a
// tree, the request through the bare client, the rows put in and painted: the floor of a
// keystroke with a round trip and a paint. In the console only: the same request through the
// bare client, and the stand-in's search index's query on the same database file without the
// socket (no window, no connection: a floor no keystroke can reach, so it makes no row). Also
// the directory's supplier count, printed.
//
// The sample database is kept in the build folder (TAVO_BENCH_CACHE_DIR); see sampledatabase.h.
#include "bench/ratioreporter.h"
#include "bench/servedsample.h"
#include "bench/temporaryuserfolders.h"
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/session/searchhistory.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmsuppsrch.h"
#include "common/protocol/commands.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/win1252codec.h"
#include "dirserver/app/areas.h"
#include "dirserver/areas/suppliers/suppliersearchindex.h"
#include "dirserver/store/dirstore.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int kScale = 100;
constexpr int kLeastSuppliers = 50000;
// A company name typed up to its last letter, which the timed keystroke adds: some hundred
// suppliers share the name at this scale, so the 20 rows are a full window.
constexpr int kKey = SupplierSearchKey::Company;
const QString kTypedBefore = u"Summit Promo"_s;
constexpr Qt::Key kLastKey = Qt::Key_T;
const QString kLastLetter = u"t"_s;
// What the list shows before the keystroke: rows far from the typed name's.
const QString kOtherText = u"A"_s;

// The served sample's bare client is logged in as "demo", which the server would refuse to a
// second connection as logged in already: the window reads as the other sample account with
// groups, ratings and notes of its own.
const QString kLoginId = u"demo9"_s;

using Rows = QList<SupplierSearchRow>;

struct Fixture
{
    Fixture()
        : served(QStringLiteral(TAVO_BENCH_CACHE_DIR), kScale)
    {
        if (!served.client()) {
            failure = served.failure();
            return;
        }
        if (!store.open(served.databasePath(), dirServerSchemas(), &failure))
            return;
        QSqlQuery count = store.prepare(u"SELECT count(*) FROM suppliers"_s);
        if (!DirStore::exec(count) || !count.next()) {
            failure = u"cannot count the suppliers"_s;
            return;
        }
        suppliers = count.value(0).toInt();
        if (suppliers < kLeastSuppliers) {
            failure = u"the sample lists %1 suppliers, fewer than %2: a database cached before"
                      " the listed suppliers? Remove %3"_s.arg(suppliers)
                          .arg(kLeastSuppliers)
                          .arg(QStringLiteral(TAVO_BENCH_CACHE_DIR));
            return;
        }
        const std::optional<AccountRecord> reader = store.accountByLogin(kLoginId);
        if (!reader) {
            failure = u"no account "_s + kLoginId;
            return;
        }
        companyId = reader->companyId;
        if (!connectClient() || !openWindow())
            return;

        // Both paths must show the same 20 rows before either is timed.
        if (!untype() || !typeLastLetter()) {
            failure = u"the window did not fill its 20 rows"_s;
            return;
        }
        const QString typed = window->Typer->text();
        if (typed.compare(kTypedBefore + kLastLetter, Qt::CaseInsensitive) != 0) {
            failure = u"the keystroke did not reach the search text: "_s + typed;
            return;
        }
        request = { kKey, Win1252Codec::fromUnicode(typed.toUpper()), 0, TfrmSuppSrch::kWindowRows,
                    window->BuildFilter() };
        Rows direct;
        const QList<SupplierSearchIndex::Row> found
            = SupplierSearchIndex(store).rows(request, companyId);
        for (const SupplierSearchIndex::Row &row : found)
            direct.append({ row.supplierId, Win1252Codec::fromUnicode(row.display) });
        if (direct.size() != TfrmSuppSrch::kWindowRows || direct != shownRows()) {
            failure = u"the window and the stand-in's query show different rows"_s;
            return;
        }
        firstRow = direct.first().supplierNumber;
        openPlainWindow();
        if (!untype() || shownRows().first().supplierNumber == firstRow) {
            failure = u"the rows shown before the keystroke are the typed name's"_s;
            return;
        }
        ready = true;
    }

    ~Fixture()
    {
        window.reset();
        tcm.CloseSocket();
        CM = nullptr;
        SetDefaultServerHostOverride({});
        SetDataLocationOverride(std::nullopt);
        SetExeDirOverride({});
    }

    // The client's own connection, logged in with a saved password.
    bool connectClient()
    {
        QDir().mkpath(folders.filePath(u"exe"_s));
        QDir().mkpath(folders.filePath(u"data"_s));
        SetExeDirOverride(folders.filePath(u"exe"_s));
        SetDataLocationOverride(folders.filePath(u"data"_s));
        Settings = userrec();
        Settings.ServerName = u"127.0.0.1:"_s + QString::number(served.port());
        Settings.LoginID = kLoginId;
        Settings.SavePassword = true;
        SetPassword(Settings, u"demo123"_s);
        SetDefaultServerHostOverride(Settings.ServerName);
        CM = &tcm;
        tcm.setConnectUi(&ui);
        if (!tcm.EnsureConnected()) {
            failure = u"the client could not log in: "_s + prompts.shown.value(0).text;
            return false;
        }
        return true;
    }

    // The window as a new tab shows it, searching by company name, with all but the last
    // letter typed.
    bool openWindow()
    {
        // The program makes the user's Data folder at start-up.
        QDir().mkpath(QFileInfo(SupplierSearchHistoryFileName()).path());
        window = std::make_unique<TfrmSuppSrch>(CurSession, nullptr, [this] { return now; });
        window->resize(900, 700);
        window->PrepareNewSearch();
        window->show();
        QApplication::processEvents();
        window->SrchByItems[kKey]->setChecked(true);
        window->SrchByClick();
        if (window->CurrentKey() != kKey) {
            failure = u"the window does not search by company name"_s;
            return false;
        }
        return true;
    }

    // Back to the text before the last letter, as no keystroke: nothing is armed. The list
    // shows the rows of another text, painted. True when it shows 20 rows.
    bool untype()
    {
        {
            const QSignalBlocker quiet(window->Typer);
            window->Typer->setText(kTypedBefore);
        }
        const bool shown = window->RunSearch(kKey, kOtherText)
            && window->List->topLevelItemCount() == TfrmSuppSrch::kWindowRows;
        QApplication::processEvents();
        return shown;
    }

    // The last letter typed, and the throttle's interval passed: the search runs as the
    // window's timer would run it, and the window paints what changed. True when the list
    // holds its 20 rows.
    bool typeLastLetter()
    {
        QKeyEvent press(QEvent::KeyPress, kLastKey, Qt::NoModifier, kLastLetter);
        QKeyEvent release(QEvent::KeyRelease, kLastKey, Qt::NoModifier, kLastLetter);
        QApplication::sendEvent(window->Typer, &press);
        QApplication::sendEvent(window->Typer, &release);
        now += TypingThrottle::kIntervalMs;
        window->ChangeTimerTimer();
        QApplication::processEvents();
        return window->List->topLevelItemCount() == TfrmSuppSrch::kWindowRows;
    }

    Rows shownRows() const
    {
        Rows rows;
        for (int i = 0; i < window->List->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = window->List->topLevelItem(i);
            rows.append(
                { item->data(0, Qt::UserRole).toInt(), Win1252Codec::fromUnicode(item->text(0)) });
        }
        return rows;
    }

    // The plain window: a line edit and a tree, as a Qt program would show the rows.
    void openPlainWindow()
    {
        plain = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(plain.get());
        plainTyper = new QLineEdit(plain.get());
        plainList = new QTreeWidget(plain.get());
        plainList->setColumnCount(1);
        plainList->setRootIsDecorated(false);
        layout->addWidget(plainTyper);
        layout->addWidget(plainList, 1);
        plain->resize(400, 700);
        plain->show();
        QApplication::processEvents();
    }

    // The rows of a request through the bare client into the plain tree, the first current.
    bool showPlainRows(const SupplierSearchRequest &asked)
    {
        const std::optional<Rows> rows = DecodeSupplierSearchReply(
            served.client()->request(Command::SupplierSearch, EncodeSupplierSearchRequest(asked)));
        if (!rows || rows->size() != TfrmSuppSrch::kWindowRows)
            return false;
        plainList->clear();
        for (const SupplierSearchRow &row : *rows) {
            auto *item = new QTreeWidgetItem(QStringList { Win1252Codec::toUnicode(row.display) });
            item->setData(0, Qt::UserRole, row.supplierNumber);
            plainList->addTopLevelItem(item);
        }
        plainList->setCurrentItem(plainList->topLevelItem(0));
        return true;
    }

    ServedSample served;
    DirStore store;
    QTemporaryDir folders;
    FakeConnectUi ui;
    FakePrompts prompts; // a failure reports instead of waiting for a click
    TCM tcm;
    std::unique_ptr<TfrmSuppSrch> window;
    std::unique_ptr<QWidget> plain;
    QLineEdit *plainTyper = nullptr;
    QTreeWidget *plainList = nullptr;
    qint64 now = 0;
    int companyId = 0;
    int suppliers = 0;
    SupplierSearchRequest request;
    qint32 firstRow = 0;
    bool ready = false;
    QString failure;
};

std::unique_ptr<Fixture> fixture;

void KeystrokeToRows(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        if (!f->untype()) {
            state.SkipWithError("the other text's rows did not come");
            return;
        }
        state.ResumeTiming();
        if (!f->typeLastLetter()
            || f->window->List->topLevelItem(0)->data(0, Qt::UserRole).toInt() != f->firstRow) {
            state.SkipWithError("the window's rows changed");
            return;
        }
    }
}

// Between the two, in the console only: the same request through the served sample's bare
// client, so the loopback round trip and the handler are told apart from the window's part.
void RequestOverLoopback(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    const QByteArray payload = EncodeSupplierSearchRequest(f->request);
    for (auto _ : state) {
        const std::optional<Rows> rows = DecodeSupplierSearchReply(
            f->served.client()->request(Command::SupplierSearch, payload));
        if (!rows || rows->size() != TfrmSuppSrch::kWindowRows) {
            state.SkipWithError("the reply changed");
            return;
        }
    }
}

// The same keystroke in a plain Qt window: the letter typed into a line edit, the request
// through the bare client over loopback, the 20 rows put into a tree and painted.
void PlainKeystroke(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    SupplierSearchRequest other = f->request;
    other.anchor = Win1252Codec::fromUnicode(kOtherText);
    for (auto _ : state) {
        state.PauseTiming();
        f->plainTyper->setText(kTypedBefore);
        if (!f->showPlainRows(other)) {
            state.SkipWithError("the other text's rows did not come");
            return;
        }
        QApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, kLastKey, Qt::NoModifier, kLastLetter);
        QKeyEvent release(QEvent::KeyRelease, kLastKey, Qt::NoModifier, kLastLetter);
        QApplication::sendEvent(f->plainTyper, &press);
        QApplication::sendEvent(f->plainTyper, &release);
        SupplierSearchRequest typed = f->request;
        typed.anchor = Win1252Codec::fromUnicode(f->plainTyper->text().toUpper());
        const bool shown = f->showPlainRows(typed);
        QApplication::processEvents();
        if (!shown
            || f->plainList->topLevelItem(0)->data(0, Qt::UserRole).toInt() != f->firstRow) {
            state.SkipWithError("the plain window's rows changed");
            return;
        }
    }
}

void StandInQuery(benchmark::State &state)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    const SupplierSearchIndex index(f->store);
    for (auto _ : state)
        benchmark::DoNotOptimize(index.rows(f->request, f->companyId));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    RatioReporter reporter;
    for (const TimedBenchmark &b : { TimedBenchmark { "KeystrokeToRows", KeystrokeToRows },
                                     TimedBenchmark { "RequestOverLoopback", RequestOverLoopback },
                                     TimedBenchmark { "PlainKeystroke", PlainKeystroke },
                                     TimedBenchmark { "StandInQuery", StandInQuery } })
        benchmark::RegisterBenchmark(b.name.c_str(), b.run)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    reporter.addRatio("KeystrokeToRows/real_time", "PlainKeystroke/real_time",
                      "supplier search at --scale 100: keystroke to 20 new rows painted /"
                      " the same in a plain Qt line edit and tree",
                      "<=1");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    if (fixture && fixture->ready)
        std::printf("supplier search at --scale 100: %d suppliers in the directory\n",
                    fixture->suppliers);
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
