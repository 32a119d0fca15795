// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher's supplier-block refresh over 150 suppliers whose records carry 2 MB of notes
// each, answered on loopback by a scripted server: the client's resident memory while the run
// holds its answers, beside its memory before the run. The blocks print ten short fields, so a
// run should hold next to nothing of the records. Freed memory is handed back to the system
// before each reading, so only what is held counts.
#include "bench/benchtable.h"
#include "bench/residentmemory.h"
#include "client/base/settings.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/presentations/document/presentationitem.h"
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

long trimmedResidentKiB()
{
    ReturnFreedMemory();
    return ResidentKiB();
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    const char *const measure
        = "resident memory, supplier refresh of 150 records of 2 MB / before the refresh";

    FakePrompts prompts;
    FakeConnectUi connectUi;
    ScriptedPeer peer;
    TCM cm;
    cm.setReadTimeoutMs(30000);
    cm.setConnectUi(&connectUi);
    peer.setStepTimeoutMs(30000);

    // One frame, shared by every step of the script: the server holds one record, not 150.
    const QByteArray frame = WireFrame::encodeReply(WireFrame::textPayload(
        WireRecord(SupplierField::Count,
                   { { SupplierField::CompanyName, u"Acme Promotions"_s },
                     { SupplierField::MailCity, u"Dayton"_s },
                     { SupplierField::OrderNotes, QString(kNotesBytes, u'n') } })));
    // A first answer read and dropped, so the connection's own buffers are part of "before".
    const int warmUp = kFirstSupplierNumber + kSuppliers;
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(warmUp)).send(frame);
    for (int i = 0; i < kSuppliers; ++i)
        peer.expectRequest(Command::SupplierRecord, EncodeRecordId(kFirstSupplierNumber + i))
            .send(frame);

    Settings.LoggedIn = true;
    if (!cm.ConnectToHost(u"127.0.0.1"_s, peer.port(), 5000)) {
        std::fprintf(stderr, "supplierrefresh_bench: %s\n", qPrintable(cm.LastSocketError()));
        ReportMissingRow(measure);
        return 1;
    }
    cm.StartListening();
    if (calls::supplierRecord(cm, warmUp).failed()) {
        std::fprintf(stderr, "supplierrefresh_bench: the first answer did not come\n");
        ReportMissingRow(measure);
        return 1;
    }
    const long beforeKiB = trimmedResidentKiB();

    PresSupplierRefresh refresh(&cm);
    for (int i = 0; i < kSuppliers; ++i) {
        PresentationItem item;
        item.AutoUpdateSuppInfo = true;
        item.TAVOID = QByteArray::number(kFirstSupplierNumber + i);
        refresh.collect(item);
    }
    const long afterKiB = trimmedResidentKiB();
    const bool complete = peer.waitIdle(30000) && peer.failures().isEmpty()
        && refresh.askedCount() == kSuppliers && beforeKiB > 0 && afterKiB > 0;
    if (!complete) {
        std::fprintf(stderr, "supplierrefresh_bench: the run did not complete: %s\n",
                     qPrintable(peer.failures().join(u"; "_s)));
        ReportMissingRow(measure);
        return 1;
    }
    ReportBenchRow({ measure, afterKiB / 1024.0, beforeKiB / 1024.0, "MiB", "<=1.2" });
    benchmark::Shutdown();
    return 0;
}
