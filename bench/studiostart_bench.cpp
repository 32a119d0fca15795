// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// tavodesign's start on a 12-megapixel photo, as the client starts it with a picture, to the
// first paint of the scene view that shows the photo; beside it a minimal Qt program that loads
// the same file into a QLabel (scaled to its 1000 x 750 window, as the studio fits the photo to
// its view) to the label's first paint. Each start is a process of its own (this program again,
// with --studio or --label), so neither inherits the other's memory, caches or fonts. A start is
// timed as the user waits for it: from the moment the driver starts the process (before the
// dynamic loader maps and relocates the libraries) to the end of the first paint, on the
// system's monotonic clock, which parent and child share; each reports its peak resident memory
// (VmHWM) at that paint. The windows go to the display the environment names (scripts/bench
// brings up Xvfb where there is none).
#include "bench/benchtable.h"
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/ui/mainwindow/formmain.h"
#include "studio/ui/mainwindow/studioprogram.h"
#include "studio/ui/sceneview/tpgrulerwindow.h"
#include "studio/ui/sceneview/tpgscrollboxview.h"
#include "tests/support/fakeprompts.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QSize kPhoto(4000, 3000);
constexpr int kChildTimeoutMs = 60000;

// Nanoseconds on the monotonic clock, the same in every process of the machine.
int64_t MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The process's peak resident set ("VmHWM" of /proc/self/status) in KiB; -1 where there is
// none. The peak, not the current figure: decoding a photo allocates and frees large buffers
// before the first paint.
long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

// ---- The two programs measured -------------------------------------------------------------

// Records the end of the first paint of target once ready() holds. An event filter would see
// the paint before it is done, so the application's own delivery is wrapped instead.
template<class Application> class FirstPaintWatch : public Application
{
public:
    // startNs: when the driver started this process, on MonotonicNs().
    FirstPaintWatch(int &argc, char **argv, int64_t startNs)
        : Application(argc, argv)
        , m_startNs(startNs)
    { }

    QWidget *target = nullptr;
    std::function<bool()> ready = [] { return true; };
    double ms = -1;
    long peakKiB = -1;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool targetPaint = receiver == target && event->type() == QEvent::Paint;
        const bool result = Application::notify(receiver, event);
        if (targetPaint && ms < 0 && ready()) {
            ms = double(MonotonicNs() - m_startNs) / 1e6;
            peakKiB = PeakResidentKiB();
            QCoreApplication::exit(0);
        }
        return result;
    }

private:
    int64_t m_startNs;
};

// Runs the event loop until the first paint or the time-out; prints the figures for the driver.
template<class Application> int ReportFirstPaint(FirstPaintWatch<Application> &app)
{
    QTimer::singleShot(kChildTimeoutMs, [] {
        std::fprintf(stderr, "no first paint within %d s\n", kChildTimeoutMs / 1000);
        QCoreApplication::exit(2);
    });
    const int result = app.exec();
    if (result != 0 || app.ms < 0)
        return result != 0 ? result : 2;
    std::printf("first paint %.3f ms, peak resident %ld KiB\n", app.ms, app.peakKiB);
    return 0;
}

int RunStudio(int argc, char **argv, int64_t startNs, const QString &picture)
{
    using namespace studio;
    FirstPaintWatch<TpgStudioApplication> app(argc, argv, startNs);
    // A message box would wait for a click that never comes: messages are recorded instead.
    FakePrompts prompts;
    RegisterModelClasses();
    RegisterRasterFormats();

    // Folders of this start only, so a user's own studio folder is not touched; the photo lies
    // outside the hand-over folder, so the studio leaves it for the next start.
    QTemporaryDir data;
    QTemporaryDir handOver;
    if (!data.isValid() || !handOver.isValid()) {
        std::fprintf(stderr, "could not make the studio's folders\n");
        return 1;
    }
    TfrmMain::Options options;
    options.Arguments = { picture };
    options.DataFolder = data.path();
    options.HandOverFolder = handOver.path() + u'/';
    TfrmMain window(options);
    if (!window.RulerWindow() || !window.RulerWindow()->SceneView()) {
        std::fprintf(stderr, "the studio's window has no scene view\n");
        return 1;
    }
    app.target = window.RulerWindow()->SceneView()->viewport();
    // The photo is in the scene once the root view port has its size. A message at start
    // means it will not come: the start ends there rather than at the time-out.
    app.ready = [&window, &prompts] {
        if (!prompts.shown.isEmpty()) {
            QCoreApplication::exit(3);
            return false;
        }
        TpgViewPort *root = window.Scene() ? window.Scene()->RootViewPort() : nullptr;
        return root && std::lround(root->GetWidth()->GetValue()) == kPhoto.width()
            && std::lround(root->GetHeight()->GetValue()) == kPhoto.height();
    };
    window.show();
    const int result = ReportFirstPaint(app);
    for (const FakePrompts::Shown &shown : prompts.shown)
        std::fprintf(stderr, "the studio showed: %s\n", qPrintable(shown.text));
    return result;
}

int RunLabel(int argc, char **argv, int64_t startNs, const QString &picture)
{
    FirstPaintWatch<QApplication> app(argc, argv, startNs);
    QLabel label;
    const QPixmap pixmap(picture);
    if (pixmap.isNull()) {
        std::fprintf(stderr, "QPixmap could not read %s\n", qPrintable(picture));
        return 1;
    }
    label.setPixmap(pixmap);
    label.setScaledContents(true);
    label.resize(1000, 750);
    app.target = &label;
    label.show();
    return ReportFirstPaint(app);
}

// ---- The driver ----------------------------------------------------------------------------

// A photo-like 4000 x 3000 JPEG: sky, hills, a product-like object with highlights, and grain,
// so the decoder and the scaling meet real-looking content rather than flat fills.
bool WritePhoto(const QString &fileName)
{
    QImage image(kPhoto, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 1800);
    sky.setColorAt(0, QColor(90, 140, 200));
    sky.setColorAt(1, QColor(210, 225, 235));
    p.fillRect(0, 0, 4000, 1800, sky);
    QLinearGradient ground(0, 1800, 0, 3000);
    ground.setColorAt(0, QColor(110, 140, 80));
    ground.setColorAt(1, QColor(60, 80, 40));
    p.fillRect(0, 1800, 4000, 1200, ground);
    p.setPen(Qt::NoPen);
    QRandomGenerator shapes(11);
    for (int i = 0; i < 12; ++i) {
        QPainterPath hill;
        const double base = 1700 + 60 * i;
        hill.moveTo(0, 3000);
        for (int x = 0; x <= 4000; x += 200)
            hill.lineTo(x, base - 120 * std::sin(x / (400.0 + 70 * i) + i));
        hill.lineTo(4000, 3000);
        p.setBrush(QColor(60 + 8 * i, 100 + 5 * i, 50, 120));
        p.drawPath(hill);
    }
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor(int(shapes.bounded(256)), int(shapes.bounded(256)),
                          int(shapes.bounded(256)), 140));
        p.drawEllipse(QPointF(shapes.bounded(4000.0), shapes.bounded(3000.0)),
                      40 + shapes.bounded(200.0), 40 + shapes.bounded(200.0));
    }
    QLinearGradient body(1500, 0, 2500, 0);
    body.setColorAt(0, QColor(170, 172, 180));
    body.setColorAt(0.3, QColor(255, 255, 255));
    body.setColorAt(1, QColor(140, 142, 150));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1500, 900, 1000, 1300), 60, 60);
    p.end();

    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(9)) - 4;
            const QRgb c = row[x];
            row[x] = qRgb(qBound(0, qRed(c) + grain, 255), qBound(0, qGreen(c) + grain, 255),
                          qBound(0, qBlue(c) + grain, 255));
        }
    }
    return image.save(fileName, "JPEG", 90);
}

struct Start
{
    const char *mode;
    std::vector<double> ms;
    std::vector<double> peakMiB;
};

Start studioStart { "--studio", {}, {} };
Start labelStart { "--label", {}, {} };
QString photoFile;

// Starts the program once in start's mode and records its figures; the reason on failure.
bool StartOnce(Start *start, QByteArray &why)
{
    static const QRegularExpression figures(
        u"^first paint ([0-9.]+) ms, peak resident (\\d+) KiB"_s,
        QRegularExpression::MultilineOption);
    // Settings and data folders of this start only: every start finds the same empty ones, and
    // the user's own stay untouched. The font cache stays the user's, as at any start.
    QTemporaryDir home;
    if (!home.isValid()) {
        why = "could not make the per-user folders";
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    QProcess process;
    process.setProcessEnvironment(environment);
    const QString program = QCoreApplication::applicationFilePath();
    const QString mode = QString::fromLatin1(start->mode);
    process.start(program, { mode, photoFile, QString::number(MonotonicNs()) });
    const bool finished = process.waitForStarted(kChildTimeoutMs)
        && process.waitForFinished(kChildTimeoutMs + 10000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    const QRegularExpressionMatch match
        = figures.match(QString::fromLatin1(process.readAllStandardOutput()));
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || !match.hasMatch()) {
        // Qt's own warnings come first; the program's reason is its last line.
        why = process.readAllStandardError().trimmed().split('\n').last();
        if (why.isEmpty())
            why = QByteArray(start->mode) + ": the program did not report its first paint";
        return false;
    }
    start->ms.push_back(match.captured(1).toDouble());
    start->peakMiB.push_back(match.captured(2).toDouble() / 1024.0);
    return true;
}

// Each iteration starts both programs, in turns first, so a change in the shared machine's load
// falls on both alike. The iteration's time is the studio's.
void StartPairs(benchmark::State &state)
{
    int turn = 0;
    for (auto _ : state) {
        Start *order[2] = { &studioStart, &labelStart };
        if (turn++ % 2)
            std::swap(order[0], order[1]);
        QByteArray why;
        if (!StartOnce(order[0], why) || !StartOnce(order[1], why)) {
            state.SkipWithError(why.constData());
            break;
        }
        state.SetIterationTime(studioStart.ms.back() / 1e3);
    }
    if (!studioStart.ms.empty() && !labelStart.ms.empty()) {
        state.counters["label_ms"] = Median(labelStart.ms);
        state.counters["studio_MiB"] = Median(studioStart.peakMiB);
        state.counters["label_MiB"] = Median(labelStart.peakMiB);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--studio") == 0)
        return RunStudio(argc, argv, std::atoll(argv[3]), QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--label") == 0)
        return RunLabel(argc, argv, std::atoll(argv[3]), QString::fromLocal8Bit(argv[2]));

    constexpr const char *kStartRow = "tavodesign on a 12 MP photo / QLabel program, process "
                                      "start (before the libraries load) to first paint";
    constexpr const char *kMemoryRow
        = "peak resident memory at first paint, tavodesign / QLabel program";
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    photoFile = folder.filePath(u"photo-12mp.jpg"_s);
    if (!folder.isValid() || !WritePhoto(photoFile)) {
        std::fprintf(stderr, "studiostart_bench: could not write the 12-megapixel photo\n");
        return 1;
    }
    benchmark::RegisterBenchmark("StudioAndLabelStart", StartPairs)
        ->Iterations(7)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    const bool measured = !studioStart.ms.empty() && !labelStart.ms.empty();
    if (measured) {
        ReportBenchRow({ kStartRow, Median(studioStart.ms), Median(labelStart.ms), "ms", "<=1.5" });
        ReportBenchRow({ kMemoryRow, Median(studioStart.peakMiB), Median(labelStart.peakMiB), "MiB",
                         "<=1.5" });
    } else {
        std::fprintf(stderr, "studiostart_bench: a start was not measured\n");
        ReportMissingRow(kStartRow);
        ReportMissingRow(kMemoryRow);
    }
    benchmark::Shutdown();
    return measured ? 0 : 1;
}
