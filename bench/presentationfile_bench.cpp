// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The presentation file's speed: a presentation of 500 items with a 30 KB picture each, saved
// to a file in a temporary folder (the document encoded with the item files it holds, the file
// replaced through QSaveFile) and loaded again (the file read, the document decoded and the
// item files taken out), beside QDataStream writing and reading the very same values, each
// item file as one byte array, to and from a file of its own. The items' own encoding is the
// item file's and is left out of both. The ratio is what our value encoding and the document
// model cost over plain serialisation; the file sizes are reported beside each other.
#include "bench/benchtable.h"
#include "bench/ratioreporter.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/document/presvalue.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kItems = 500;
constexpr int kPictureBytes = 30 * 1024;

PresentationItem MakeItem(int index)
{
    PresentationItem item;
    const QByteArray n = QByteArray::number(index);
    item.ItemNameFld = "Insulated travel mug " + n;
    item.ItemNum = "TM-" + n;
    item.Desc = "Double-wall stainless steel mug with a slide lid; holds 16 oz. and keeps "
                "drinks hot for hours. Hand wash only.";
    item.IncludeInPres = true;
    for (int c = 0; c < 6; ++c) {
        item.Qty[c] = QByteArray::number((c + 1) * 250);
        item.Prc[c] = QByteArray::number(12.5 - c * 0.75, 'f', 2);
        item.CatPrc[c] = QByteArray::number(14.0 - c * 0.75, 'f', 2);
        item.Cost[c] = QByteArray::number(7.0 - c * 0.5, 'f', 2);
        item.PrintCol[c] = true;
    }
    item.PrCode = "CCCCCC";
    item.SetupChg = "55.00";
    item.SetupChgCode = "G";
    item.ColorInfo = "Black, blue, red, silver";
    item.ImprintInfo = "Laser engraved, 2\" x 1.5\"";
    item.Packaging = "Individually boxed, 24 per carton";
    item.ProdID = "55" + n;
    item.TAVOID = "102938";
    item.CoName = "Sample Drinkware Co.";
    item.SuppPhn = "555-0100";
    item.SuppEmail = "orders@drinkware.test";
    item.Notes = "Reorder of last spring's program.";
    // Picture bytes that do not compress, as encoded pictures do not.
    item.ItemPicData.resize(kPictureBytes);
    quint32 state = 2463534242u + quint32(index);
    for (char &byte : item.ItemPicData) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    return item;
}

// Every value of a file, as the value's bytes.
std::vector<QByteArray> Values(QByteArrayView file)
{
    std::vector<QByteArray> values;
    PresValueReader in(file);
    while (!in.atEnd()) {
        const PresValueReader::Raw raw = in.next();
        if (raw.ok)
            values.push_back(raw.bytes.toByteArray());
    }
    return values;
}

struct Fixture
{
    Fixture()
    {
        document.ProjectName = "Spring drinkware program";
        document.ToCo = "Acme Manufacturing";
        document.Intro = "Thank you for the opportunity to present these products.";
        document.HeaderLogoFirstData = QByteArray(8 * 1024, 'L');

        for (int i = 0; i < kItems; ++i)
            itemFiles.append(WriteItemBytes(MakeItem(i)));
        // The same values for QDataStream: the document's, the count and the item files.
        documentValues = Values(WritePresentationBytes(document, false, {}));
        documentValues.pop_back(); // the item count, which the stream writes itself

        ready = dir.isValid();
        path = dir.filePath("bench.tpp");
        streamPath = dir.filePath("bench.qds");
    }

    QTemporaryDir dir;
    bool ready = false;
    QString path;
    QString streamPath;
    PresentationDocument document;
    QList<QByteArray> itemFiles;
    std::vector<QByteArray> documentValues;
};

Fixture &Data()
{
    static Fixture fixture;
    return fixture;
}

bool WriteWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool OursSave(const Fixture &data)
{
    return WriteWhole(data.path, WritePresentationBytes(data.document, false, data.itemFiles));
}

qsizetype OursLoad(const Fixture &data)
{
    const QByteArray bytes = ReadWhole(data.path);
    const PresFileReadResult read = ReadPresentationBytes(bytes);
    qsizetype total = read.document.ProjectName.size();
    for (const QByteArray &itemFile : read.itemFiles)
        total += itemFile.size();
    return total;
}

bool StreamSave(const Fixture &data)
{
    QSaveFile file(data.streamPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    for (const QByteArray &value : data.documentValues)
        out << value;
    out << qint32(data.itemFiles.size());
    for (const QByteArray &itemFile : data.itemFiles)
        out << itemFile;
    return out.status() == QDataStream::Ok && file.commit();
}

qsizetype StreamLoad(const Fixture &data)
{
    QFile file(data.streamPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QDataStream in(&file);
    std::vector<QByteArray> values(data.documentValues.size());
    for (QByteArray &value : values)
        in >> value;
    qint32 count = 0;
    in >> count;
    QList<QByteArray> itemFiles;
    qsizetype total = values.front().size();
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        itemFiles.append(QByteArray());
        in >> itemFiles.back();
        total += itemFiles.back().size();
    }
    return total;
}

void PresentationFileSave(benchmark::State &state)
{
    Fixture &data = Data();
    for (auto _ : state) {
        if (!OursSave(data)) {
            state.SkipWithError("the presentation file could not be written");
            return;
        }
    }
}

void PresentationFileLoad(benchmark::State &state)
{
    Fixture &data = Data();
    if (!OursSave(data)) {
        state.SkipWithError("the presentation file could not be written");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(OursLoad(data));
}

void DataStreamSave(benchmark::State &state)
{
    Fixture &data = Data();
    for (auto _ : state) {
        if (!StreamSave(data)) {
            state.SkipWithError("the QDataStream file could not be written");
            return;
        }
    }
}

void DataStreamLoad(benchmark::State &state)
{
    Fixture &data = Data();
    if (!StreamSave(data)) {
        state.SkipWithError("the QDataStream file could not be written");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(StreamLoad(data));
}

BENCHMARK(PresentationFileSave)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DataStreamSave)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PresentationFileLoad)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DataStreamLoad)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!Data().ready) {
        std::fprintf(stderr, "no temporary folder for the files\n");
        return 1;
    }
    RatioReporter reporter;
    reporter.addRatio("PresentationFileSave/real_time", "DataStreamSave/real_time",
                      "presentation file save, 500 items: ours / QDataStream", "<=1.5");
    reporter.addRatio("PresentationFileLoad/real_time", "DataStreamLoad/real_time",
                      "presentation file load, 500 items: ours / QDataStream", "<=1.5");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();

    const Fixture &data = Data();
    if (OursSave(data) && StreamSave(data)) {
        ReportBenchRow({ "presentation file size, 500 items: ours / QDataStream",
                         double(QFileInfo(data.path).size()),
                         double(QFileInfo(data.streamPath).size()), "bytes", "<=1.1" });
    }
    benchmark::Shutdown();
    return 0;
}
