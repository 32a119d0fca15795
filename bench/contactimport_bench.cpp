// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Importing 1,000 contacts from a CSV file in the address book's own layout against
// tavo-dirserver on loopback: the file read, listed, every row checked and imported through the
// import dialog (the duplicate lookup and the save of each), beside the same 1,000 saves sent
// with SaveClient alone. Their ratio is the import's own cost. Each run imports under new names,
// so no contact is a duplicate and no question is asked, and its clients are removed after it.
// Beside them, the memory a read of a hostile file of the largest size takes: its peak resident
// set above the process's before the read (the file's bytes not counted).
#include "bench/demosession.h"
#include "bench/ratioreporter.h"
#include "bench/residentmemory.h"
#include "bench/temporaryuserfolders.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/records/clientdbutils.h"
#include "client/records/contactimport.h"
#include "client/records/frmaddrbookimport.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int kContacts = 1000;

TCM *cm = nullptr;
QString csvFolder;
int run = 0;

// 1,000 contacts named for the run, so a run finds none of an earlier one's.
QByteArray contactsCsv(int runNumber)
{
    QByteArray csv;
    for (int i = 0; i < kContacts; ++i) {
        const QByteArray n = QByteArray::number(runNumber) + '-' + QByteArray::number(i);
        csv += ",Contact " + n + ",Buyer,\"Company " + n + ", Inc.\",c" + n
            + "@example.com,,,,(555) 010-" + QByteArray::number(i % 10000)
            + ",,,,1 Main St,,Springfield,62701,IL,USA,,,,,,,\"note\r\nline 2\"\r\n";
    }
    return csv;
}

QString writeRun(int runNumber)
{
    const QString path = csvFolder + u"/contacts"_s + QString::number(runNumber) + u".csv"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(contactsCsv(runNumber));
    return path;
}

// The address book's clients before the first run: every run starts from it, so the File As
// names the import reads first are as many in every run, whatever ran before.
QSet<int> bookBefore;

QSet<int> clientIds()
{
    QSet<int> ids;
    if (const auto cards = ListClients(*cm, QString(), 0, false)) {
        for (const ClientCard &card : *cards)
            ids.insert(card.clientId);
    }
    return ids;
}

bool restoreBook()
{
    for (const int id : clientIds()) {
        if (!bookBefore.contains(id) && !DeleteClient(*cm, id))
            return false;
    }
    return true;
}

void ImportThousandCsvContacts(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = writeRun(++run);
        state.ResumeTiming();
        bool cancelled = true;
        ClientFileAsIndex filed(*cm);
        TfrmAddrBookImport dialog(AddressBookSaver(*cm, filed), &cancelled);
        dialog.setSource(ContactSource::ClientCsv);
        if (path.isEmpty() || !dialog.OpenContactFile(path)) {
            state.SkipWithError("the file could not be read");
            return;
        }
        dialog.SelectAllBtnClick();
        dialog.StartBtnClick();
        if (cancelled || dialog.importedCount() != kContacts) {
            state.SkipWithError("the import stopped");
            return;
        }
        state.PauseTiming();
        if (!restoreBook()) {
            state.SkipWithError("the imported clients could not be removed");
            return;
        }
        state.ResumeTiming();
    }
}

void BareThousandSaves(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const ContactFile file = ReadContactFile(ContactSource::ClientCsv, contactsCsv(++run));
        QList<QList<QByteArray>> saves;
        for (const ImportedContact &contact : file.contacts)
            saves.append(ImportSaveValues(contact, false));
        state.ResumeTiming();
        for (const QList<QByteArray> &values : saves) {
            if (!SaveClient(*cm, 0, values)) {
                state.SkipWithError("a save failed");
                return;
            }
        }
        state.PauseTiming();
        if (!restoreBook()) {
            state.SkipWithError("the saved clients could not be removed");
            return;
        }
        state.ResumeTiming();
    }
}

// Files just inside the size limit, built to make a reader keep as much as it can.
QByteArray hostileFile(int kind)
{
    const qsizetype size = ContactFileLimit - 64;
    switch (kind) {
    case 0: { // one card of short entries
        QByteArray text = "BEGIN:VCARD\r\nN:Lee;Ann\r\n";
        while (text.size() < size)
            text += "TEL:1\r\n";
        return text;
    }
    case 1: // one card whose note is a single line
        return "BEGIN:VCARD\nN:Lee;Ann\nNOTE:" + QByteArray(size, 'x') + "\nEND:VCARD\n";
    default: // one CSV record of commas
        return "Lee,Ann Lee" + QByteArray(size, ',') + "\n";
    }
}

void ReadHostileContactFile(benchmark::State &state)
{
    const int kind = int(state.range(0));
    const QByteArray bytes = hostileFile(kind);
    const ContactSource source = kind == 2 ? ContactSource::ClientCsv : ContactSource::VCard;
    long peakKiB = 0;
    for (auto _ : state) {
        // What an earlier row freed is given back first, so it does not hide this row's peak.
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        const long before = ResidentKiB();
        ResetPeakResident();
        const ContactFile file = ReadContactFile(source, bytes);
        benchmark::DoNotOptimize(file.contacts.size());
        peakKiB = PeakResidentKiB() - before;
    }
    state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
    const char *const kinds[]
        = { "vCard of short entries", "vCard of one line", "CSV record of commas" };
    state.SetLabel(kinds[kind]);
}

BENCHMARK(ReadHostileContactFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportThousandCsvContacts)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareThousandSaves)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);
    QTemporaryDir files;
    csvFolder = files.path();

    DemoSession session;
    if (!session.start())
        return 1;
    TCM &tcm = session.tcm;
    cm = &tcm;
    CM = &tcm;
    bookBefore = clientIds();

    RatioReporter reporter;
    reporter.addRatio("ImportThousandCsvContacts/iterations:3/real_time",
                      "BareThousandSaves/iterations:3/real_time",
                      "importing 1,000 CSV contacts / the same 1,000 saves sent alone", "<=1.3");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
