// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Adding 50 products to a presentation: ImportProduct into 50 items against tavo-dirserver on
// loopback (each the product record, the supplier record and the 1800-pixel picture), beside
// the same 150 requests sent bare through TCM. Their ratio is the import's own cost.
#include "bench/demosession.h"
#include "bench/ratioreporter.h"
#include "bench/temporaryuserfolders.h"
#include "client/base/settings.h"
#include "client/catalog/productrecord.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/presentations/productimport.h"
#include "common/protocol/commands.h"
#include "common/protocol/picturerequest.h"
#include "common/protocol/recordid.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Times the same 50 products in two ways over one logged-in session. main() starts the session,
// points the file-level cm and prompts at its members, and has findProducts() fill the shared
// product list before any benchmark runs. Both benchmarks then walk that list in order, so they
// ask for the same records and pictures. A failed import or an empty reply ends the benchmark with
// an error, because a request cut short would make its side look faster.
constexpr int kProducts = 50;
// The generated suppliers' products are numbered from here; a few have no picture.
constexpr qint32 kFirstGeneratedProduct = 510001;
// The last number is tried too, so at most 2,001 products are looked at.
constexpr qint32 kLastProductTried = kFirstGeneratedProduct + 2000;

// The supplier is kept beside the product so the bare requests can name it without decoding the
// product record inside the timed loop.
struct BenchProduct
{
    qint32 id = 0;
    qint32 supplier = 0;
};

// Both point into the DemoSession local to main() and are valid only while it lives.
TCM *cm = nullptr;
FakePrompts *prompts = nullptr;
std::vector<BenchProduct> products;

// Products whose import asks for all three: a supplier numbered from 50000 and a decorated
// picture.
bool findProducts()
{
    // Walks the numbers upwards and stops at the fiftieth match. Cheap checks on the record come
    // first, so a picture is fetched only for a product that passes them. If the range runs out
    // the result is false, with the shorter list left in products.
    for (qint32 id = kFirstGeneratedProduct; id <= kLastProductTried; ++id) {
        const ProductRecord record(calls::productRecord(*cm, id).value);
        if (record.isEmpty() || record.supplierNumber() < 50000 || record.notPictured())
            continue;
        // The size and the 'L' are those the bare benchmark sends, so a product kept here has a
        // picture for that very request.
        if (calls::productPicture(*cm, { record.supplierNumber(), id, 'L', kImportPictureSize })
                .value.isEmpty())
            continue;
        products.push_back({ id, record.supplierNumber() });
        if (int(products.size()) == kProducts)
            return true;
    }
    return false;
}

void ImportFiftyProducts(benchmark::State &state)
{
    ProductImportSettings settings;
    settings.preferences.BlankPicMode = 'N';
    const PresentationDocument document;
    for (auto _ : state) {
        for (const BenchProduct &product : products) {
            // A new item for each import, so nothing from the previous product carries over.
            PresentationItem item;
            const ProductImportResult result
                = ImportProduct(*cm, product.id, false, true, item, document, settings, *prompts);
            // Comparing the supplier number confirms that the import ended on the supplier whose
            // record the bare side requests.
            if (!result.pictureLoaded || result.shownSupplierNumber != product.supplier) {
                state.SkipWithError("an import failed");
                return;
            }
            benchmark::DoNotOptimize(item);
        }
        // The notices would pile up from one iteration to the next; clearing them is kept out of
        // the measured time.
        state.PauseTiming();
        prompts->shown.clear(); // the net-pricing notices
        state.ResumeTiming();
    }
}

void BareFiftyProductRequests(benchmark::State &state)
{
    for (auto _ : state) {
        for (const BenchProduct &product : products) {
            // Three requests, one after another, for each product: 50 products make the 150 of one
            // iteration.
            const QByteArray record
                = cm->RequestText(Command::ProductRecord, EncodeRecordId(product.id));
            const QByteArray supplier
                = cm->RequestText(Command::SupplierRecord, EncodeRecordId(product.supplier));
            QByteArray picture;
            const bool pictured
                = cm->RequestStream(Command::ProductPicture,
                                    EncodeProductPictureRequest(
                                        { product.supplier, product.id, 'L', kImportPictureSize }),
                                    picture);
            if (record.isEmpty() || supplier.isEmpty() || !pictured || picture.isEmpty()) {
                state.SkipWithError("a request failed");
                return;
            }
            benchmark::DoNotOptimize(picture);
        }
    }
}

BENCHMARK(ImportFiftyProducts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareFiftyProductRequests)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Takes the benchmark's own flags out of argv before QApplication parses what is left.
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    DemoSession session;
    if (!session.start())
        return 1;
    TCM &tcm = session.tcm;
    cm = &tcm;
    prompts = &session.prompts;
    // Needs the started session and cm set above. It must also come before the benchmarks, whose
    // loops would have nothing to do on an empty list.
    if (!findProducts()) {
        std::fprintf(stderr, "fewer than %d pictured products in the sample\n", kProducts);
        return 1;
    }

    RatioReporter reporter;
    // The limit applies to import time over bare time: with 100 ms for the bare requests, the
    // imports may take up to 130 ms.
    reporter.addRatio("ImportFiftyProducts/real_time", "BareFiftyProductRequests/real_time",
                      "adding 50 products: ImportProduct / the same requests bare through TCM",
                      "<=1.3");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
