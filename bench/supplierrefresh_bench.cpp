// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher's supplier-block refresh over 150 suppliers whose records carry 2 MB of notes
// each, answered on loopback by a scripted server: the client's resident memory while the run
// holds its answers, beside its memory before the run. The blocks print ten short fields, so a
// run should hold next to nothing of the records. Then over 150 whose records carry 1.6 MB in
// five printed fields: what the run holds beside what the printout shows of those fields, the
// most a block keeps of each. Freed memory is handed back to the system before each reading,
// so only what is held counts.
#include "bench/benchtable.h"
#include "bench/residentmemory.h"
#include "client/base/settings.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/document/presutils.h"
#include "client/presentations/presitemsupplier.h"
#include "client/presentations/pressupplierrefresh.h"
#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"
#include "platform/freedmemory.h"
#include "tests/client/catalog/samplerecords.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/scriptedpeer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSuppliers = 150;
constexpr qsizetype kNotesBytes = 2 * 1024 * 1024;
// A hostile server's 1.6 MB in five printed fields a record.
constexpr int kPrintedFields = 5;
constexpr qsizetype kPrintedFieldBytes = 1600 * 1024 / kPrintedFields;

long trimmedResidentKiB()
{
    ReturnFreedMemory();
    return ResidentKiB();
}

// What a row compares the run with.
enum class Against {
    Before, // the client's resident memory after the run / before it
    PrintedParts, // the memory the run added / what the printout shows of the printed fields
};

// One refresh of kSuppliers suppliers, every one answered with the record in frame, on a
// connection of its own. Also prints the peak of the run, answers in flight included.
bool measureRefresh(const char *measure, Against against, const QByteArray &frame, int firstNumber)
{
    FakeConnectUi connectUi;
    ScriptedPeer peer;
    TCM cm;
    cm.setReadTimeoutMs(30000);
    cm.setConnectUi(&connectUi);
    peer.setStepTimeoutMs(30000);

    // A first answer read and dropped, so the connection's own buffers are part of "before".
    const int warmUp = firstNumber + kSuppliers;
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(warmUp)).send(frame);
    for (int i = 0; i < kSuppliers; ++i)
        peer.expectRequest(Command::SupplierRecord, EncodeRecordId(firstNumber + i)).send(frame);

    if (!cm.ConnectToHost(u"127.0.0.1"_s, peer.port(), 5000)) {
        std::fprintf(stderr, "supplierrefresh_bench: %s\n", qPrintable(cm.LastSocketError()));
        ReportMissingRow(measure);
        return false;
    }
    cm.StartListening();
    if (calls::supplierRecord(cm, warmUp).failed()) {
        std::fprintf(stderr, "supplierrefresh_bench: the first answer did not come\n");
        ReportMissingRow(measure);
        return false;
    }
    const long beforeKiB = trimmedResidentKiB();
    ResetPeakResident();

    PresSupplierRefresh refresh(&cm);
    for (int i = 0; i < kSuppliers; ++i) {
        PresentationItem item;
        item.AutoUpdateSuppInfo = true;
        item.TAVOID = QByteArray::number(firstNumber + i);
        refresh.collect(item);
    }
    const long peakKiB = PeakResidentKiB();
    const long afterKiB = trimmedResidentKiB();
    const bool complete = peer.waitIdle(30000) && peer.failures().isEmpty()
        && refresh.askedCount() == kSuppliers && beforeKiB > 0 && afterKiB > 0;
    if (!complete) {
        std::fprintf(stderr, "supplierrefresh_bench: the run did not complete: %s\n",
                     qPrintable(peer.failures().join(u"; "_s)));
        ReportMissingRow(measure);
        return false;
    }
    std::printf("%s: peak %.1f MiB, before %.1f MiB\n", measure, peakKiB / 1024.0,
                beforeKiB / 1024.0);
    if (against == Against::Before) {
        ReportBenchRow({ measure, afterKiB / 1024.0, beforeKiB / 1024.0, "MiB", "<=1.2" });
    } else {
        const double printedMiB
            = double(kSuppliers) * kPrintedFields * kMaxLaidOutChars / (1024.0 * 1024.0);
        ReportBenchRow({ measure, (afterKiB - beforeKiB) / 1024.0, printedMiB, "MiB", "<=1.2" });
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    FakePrompts prompts;
    Settings.LoggedIn = true;

    // One frame, shared by every step of the script: the server holds one record, not 150.
    // The block prints none of the notes.
    const QByteArray notes = WireFrame::encodeReply(WireFrame::textPayload(
        WireRecord(SupplierField::Count,
                   { { SupplierField::CompanyName, u"Acme Promotions"_s },
                     { SupplierField::MailCity, u"Dayton"_s },
                     { SupplierField::OrderNotes, QString(kNotesBytes, u'n') } })));
    // The bulk in printed fields: the block keeps what the printout shows of each.
    const QString printed(kPrintedFieldBytes, u'p');
    const QByteArray hostile = WireFrame::encodeReply(
        WireFrame::textPayload(WireRecord(SupplierField::Count,
                                          { { SupplierField::CompanyName, printed },
                                            { SupplierField::LineName, printed },
                                            { SupplierField::MailCity, printed },
                                            { SupplierField::Email, printed },
                                            { SupplierField::Web, printed } })));

    const bool measured
        = measureRefresh("resident memory, supplier refresh of 150 records of 2 MB / before the "
                         "refresh",
                         Against::Before, notes, kFirstSupplierNumber)
        & measureRefresh("memory held, supplier refresh of 150 records of 1.6 MB in printed "
                         "fields / what the printout shows of them",
                         Against::PrintedParts, hostile, kFirstSupplierNumber + 2 * kSuppliers);
    benchmark::Shutdown();
    return measured ? 0 : 1;
}
