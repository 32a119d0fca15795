// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The project file's speed: a scene of 10,000 shapes with a handful of values each, saved and
// loaded through TpgBinaryStorage in memory, beside QDataStream writing and reading the very
// same values (their ratio is what the model walk, the element and property objects and the
// compact coding cost over plain serialisation).
#include "bench/ratioreporter.h"
#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/file/tpgbinarystorage.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/scene/tpgcircle.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgpolyline.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgviewport.h"

#include <QBuffer>
#include <QDataStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace studio;

namespace {

constexpr int kShapes = 10000;

// The cast is unchecked, so the caller must name the class that the property with this id really
// has; a wrong pairing is undefined behaviour and shows no error here.
template<class P> P *Prop(TpgElement *element, int32_t id)
{
    return static_cast<P *>(element->GetProp(id));
}

void SetLength(TpgElement *element, int32_t id, double value, uint8_t unit = luNone)
{
    auto *length = Prop<TpgLengthProp>(element, id);
    length->SetValue(element, value);
    length->SetUnit(element, unit);
}

// Mixed shapes under one view port, four to six own values each.
void BuildScene(TpgStoredContainer &scene)
{
    TpgElement *root = scene.CreateElement(TpgViewPort::StaticClass);
    SetLength(root, TpgPropId::ViewPortWidth, 1600);
    SetLength(root, TpgPropId::ViewPortHeight, 1200);
    for (int i = 0; i < kShapes; ++i) {
        // The multipliers scatter the shapes over the 1600 by 1200 view port, the same way on each
        // run. For i = 100, 3700 % 1600 gives x = 500.5 and 9100 % 1200 gives y = 700.25. The
        // products stay far below the int limit at 10,000 shapes.
        const double x = (i * 37) % 1600 + 0.5;
        const double y = (i * 91) % 1200 + 0.25;
        TpgElement *shape = nullptr;
        // The six kinds take turns. As 10,000 is 6 * 1666 + 4, the first four kinds get 1,667
        // shapes and the last two 1,666.
        switch (i % 6) {
        case 0:
            shape = TpgElement::CreateWithParent(TpgRectangle::StaticClass, root);
            SetLength(shape, TpgPropId::RectangleX, x);
            SetLength(shape, TpgPropId::RectangleY, y);
            SetLength(shape, TpgPropId::RectangleWidth, 40 + i % 50);
            SetLength(shape, TpgPropId::RectangleHeight, 30, luMm);
            break;
        case 1:
            shape = TpgElement::CreateWithParent(TpgCircle::StaticClass, root);
            SetLength(shape, TpgPropId::CircleCx, x);
            SetLength(shape, TpgPropId::CircleCy, y);
            SetLength(shape, TpgPropId::CircleR, 12.5);
            break;
        case 2:
            shape = TpgElement::CreateWithParent(TpgEllipse::StaticClass, root);
            SetLength(shape, TpgPropId::EllipseCx, x);
            SetLength(shape, TpgPropId::EllipseCy, y);
            SetLength(shape, TpgPropId::EllipseRx, 20);
            SetLength(shape, TpgPropId::EllipseRy, 0.1, luIn);
            break;
        case 3:
            shape = TpgElement::CreateWithParent(TpgLine::StaticClass, root);
            SetLength(shape, TpgPropId::LineX1, x);
            SetLength(shape, TpgPropId::LineY1, y);
            SetLength(shape, TpgPropId::LineX2, x + 100);
            SetLength(shape, TpgPropId::LineY2, y - 3.75);
            break;
        case 4:
            shape = TpgElement::CreateWithParent(TpgPolyLine::StaticClass, root);
            // A flat list of x and y in turn, making three points: (x, y), (x + 10, y) and (x +
            // 10, y + 10.5).
            for (double value : { x, y, x + 10, y, x + 10, y + 10.5 })
                Prop<TpgFloatListProp>(shape, TpgPropId::Points)->Add(shape, value);
            break;
        default: {
            shape = TpgElement::CreateWithParent(TpgPathShape::StaticClass, root);
            auto path = std::make_unique<TpgCommandPath>();
            const double values[] = { x, y, 30, 0, 30, 30, 0, 30 };
            path->AddCommand(2);
            path->AddValues(values, 2);
            // The first pair belongs to the command just added; the loop below steps through the
            // rest, with k = 0, 1, 2 starting at index 2, 4 and 6 and so giving (30, 0), (30, 30)
            // and (0, 30).
            for (int k = 0; k < 3; ++k) {
                path->AddCommand(5);
                path->AddValues(values + 2 + 2 * k, 2);
            }
            path->AddCommand(1);
            // The path is filled before this call because ownership is handed over here; the local
            // pointer must not be used afterwards.
            Prop<TpgPathProp>(shape, TpgPropId::Path)->SetPath(shape, std::move(path));
            break;
        }
        }
        // Six is even, so the parity of i follows the shape kind: rectangles, ellipses and
        // polylines get a fill, circles, lines and paths a stroke. The product wraps as a 32-bit
        // unsigned number and the shift leaves 24 bits, so the top byte stays 0xFF; i = 1 gives
        // 0xFF9E3779.
        Prop<TpgPaintProp>(shape, i % 2 ? TpgPropId::Stroke : TpgPropId::Fill)
            ->SetColor(shape, 0xFF000000u | uint32_t(i * 2654435761u >> 8));
        // A tenth of the shapes, 1,000 in all, also carry a rotation about their own x and y. The
        // angle is a multiple of ten below 360: i = 370 turns by 10, and i = 0 stores a rotation
        // by 0.
        if (i % 10 == 0) {
            auto affine = std::make_unique<TpgAffineTransform>();
            affine->Rotate(i % 360, x, y);
            Prop<TpgTransformProp>(shape, TpgPropId::Transform)
                ->SetTransform(shape, std::move(affine));
        }
    }
}

QByteArray Save(TpgStoredContainer &scene, QByteArray &bytes)
{
    QBuffer buffer(&bytes);
    // ReadWrite does not truncate a QBuffer, so a reused array is overwritten from its start and
    // keeps its length. Callers here pass an empty array or one last filled from the same scene.
    buffer.open(QIODevice::ReadWrite);
    TpgBinaryStorage storage(&scene, &buffer);
    scene.SaveToStorage(&storage);
    // The returned QByteArray shares its data with the argument, so no bytes are copied here.
    return bytes;
}

void Load(TpgStoredContainer &scene, const QByteArray &bytes)
{
    QBuffer buffer;
    // The data has to be set before opening, since QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TpgBinaryStorage storage(&scene, &buffer);
    scene.LoadFromStorage(&storage);
}

// The values a save hands to its storage, in order, so QDataStream can write and read the
// very same ones.
struct Token
{
    // The kind decides which field counts: i for Marker and Int, f for Float, s for String. The
    // others keep a zero or empty value.
    enum Kind : uint8_t { Marker, Int, Float, String } kind;
    int32_t i = 0;
    double f = 0;
    std::string s;
};

// Stands in for a real storage during a save and keeps the calls as tokens instead of encoding
// them, which is why the base class gets a null device.
class RecordingStorage : public TpgStorage
{
public:
    explicit RecordingStorage(TpgStoredContainer *scene)
        : TpgStorage(scene, nullptr)
    { }
    std::vector<Token> tokens;

    void WriteMarker(TpgStorageMarker marker) override
    {
        tokens.push_back({ Token::Marker, int32_t(marker), 0, {} });
    }
    void WriteElementHeader(int32_t classId, int32_t elementId) override
    {
        // A header becomes two plain Int tokens, class id first, so the QDataStream side needs no
        // header kind of its own.
        WriteInt(classId);
        WriteInt(elementId);
    }
    void WritePropHeader(int32_t propId) override { WriteInt(propId); }
    // Booleans are recorded as Int 0 or 1 and therefore take four bytes in the QDataStream output.
    void WriteBool(bool value) override { WriteInt(value); }
    void WriteInt(int32_t value) override { tokens.push_back({ Token::Int, value, 0, {} }); }
    void WriteFloat(double value) override { tokens.push_back({ Token::Float, 0, value, {} }); }
    void WriteString(const std::string &text) override
    {
        tokens.push_back({ Token::String, 0, 0, text });
    }

    // This class cannot be loaded from: asking for a marker throws, while the other reads give
    // zero, false or empty results and leave header arguments untouched.
    TpgStorageMarker ReadMarker() override { throw std::logic_error("write only"); }
    void UnreadMarker() override { }
    void ReadElementHeader(int32_t &, int32_t &) override { }
    void ReadPropHeader(int32_t &) override { }
    bool ReadBool() override { return false; }
    int32_t ReadInt() override { return 0; }
    double ReadFloat() override { return 0; }
    std::string ReadString() override { return {}; }
};

void WriteTokens(const std::vector<Token> &tokens, QByteArray &bytes)
{
    // Starting from empty makes the array hold exactly one pass, whatever it held before.
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    for (const Token &token : tokens) {
        // No kind is written to the stream. A marker takes one byte, an Int four, a Float eight,
        // and a string a four-byte length plus its bytes, so "abc" takes seven.
        switch (token.kind) {
        case Token::Marker:
            out << quint8(token.i);
            break;
        case Token::Int:
            out << qint32(token.i);
            break;
        case Token::Float:
            out << token.f;
            break;
        case Token::String:
            // fromRawData wraps the string without copying it; that holds because the token
            // outlives this statement.
            out << QByteArray::fromRawData(token.s.data(), qsizetype(token.s.size()));
            break;
        }
    }
}

// Reads by the recorded kinds into values of the same types; the sum keeps the reads alive.
double ReadTokens(const std::vector<Token> &tokens, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    double sum = 0;
    // The bytes carry no type information, so the tokens must be the same list, in the same order,
    // that WriteTokens was given; otherwise the reads fall out of step.
    for (const Token &token : tokens) {
        switch (token.kind) {
        case Token::Marker: {
            quint8 marker = 0;
            in >> marker;
            sum += marker;
            break;
        }
        case Token::Int: {
            qint32 value = 0;
            in >> value;
            sum += value;
            break;
        }
        case Token::Float: {
            double value = 0;
            in >> value;
            sum += value;
            break;
        }
        case Token::String: {
            QByteArray text;
            in >> text;
            sum += double(text.size());
            break;
        }
        }
    }
    return sum;
}

// Prepares what the benchmarks share. The order matters: classes are registered before the scene
// is built, the scene is complete before it is saved and recorded, and the tokens are in place
// before they are written as the stream.
struct Fixture
{
    Fixture()
    {
        RegisterModelClasses();
        BuildScene(scene);
        Save(scene, file);
        RecordingStorage recorder(&scene);
        scene.SaveToStorage(&recorder);
        tokens = std::move(recorder.tokens);
        WriteTokens(tokens, stream);
    }
    TpgStoredContainer scene;
    QByteArray file;
    std::vector<Token> tokens;
    QByteArray stream;
};

Fixture &Data()
{
    // Built once, on the first call. The benchmarks call this before their timing loops, so the
    // set-up is not measured, and they must leave the shared data unchanged for those that follow.
    static Fixture fixture;
    return fixture;
}

void KmdSave(benchmark::State &state)
{
    Fixture &data = Data();
    // Declared outside the loop so that later iterations write into an array that already has its
    // full size.
    QByteArray bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(Save(data.scene, bytes).size());
    state.SetBytesProcessed(state.iterations() * data.file.size());
}

void KmdLoad(benchmark::State &state)
{
    Fixture &data = Data();
    // Declared after the call to Data(), so the model classes are registered by then. The same
    // scene is loaded again on each pass, so from the second one on the time includes whatever the
    // load does with the elements already there.
    TpgStoredContainer scene;
    for (auto _ : state) {
        Load(scene, data.file);
        benchmark::DoNotOptimize(scene.Elements().Count());
    }
    state.SetBytesProcessed(state.iterations() * data.file.size());
}

void KmdSaveLoad(benchmark::State &state)
{
    Fixture &data = Data();
    QByteArray bytes;
    TpgStoredContainer scene;
    for (auto _ : state) {
        Load(scene, Save(data.scene, bytes));
        benchmark::DoNotOptimize(scene.Elements().Count());
    }
    // The factor 2 counts the file once for the save and once for the load.
    state.SetBytesProcessed(state.iterations() * 2 * data.file.size());
}

void DataStreamSaveLoad(benchmark::State &state)
{
    Fixture &data = Data();
    QByteArray bytes;
    for (auto _ : state) {
        WriteTokens(data.tokens, bytes);
        benchmark::DoNotOptimize(ReadTokens(data.tokens, bytes));
    }
    // Uses the stream's own size, which need not equal the project file's, so compare the two
    // sides by time and not by bytes per second.
    state.SetBytesProcessed(state.iterations() * 2 * data.stream.size());
}

BENCHMARK(KmdSave)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KmdLoad)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KmdSaveLoad)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DataStreamSaveLoad)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // These names must match the registered runs exactly; UseRealTime is what adds the
    // "/real_time" ending.
    reporter.addRatio("KmdSaveLoad/real_time", "DataStreamSaveLoad/real_time",
                      "project file save and load: ours / QDataStream", "<=1.5");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    // If a filter kept the benchmarks from running, Data() builds the fixture here, so the sizes
    // are still printed. The casts fit qsizetype to %lld on any platform.
    std::printf("project file %lld bytes, QDataStream %lld bytes, %d shapes\n",
                static_cast<long long>(Data().file.size()),
                static_cast<long long>(Data().stream.size()), kShapes);
    benchmark::Shutdown();
    return 0;
}
