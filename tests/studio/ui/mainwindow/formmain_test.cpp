// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/formmain.h"

#include "common/studiohandover.h"
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/ui/mainwindow/studioflatten.h"
#include "studio/ui/mainwindow/studioproject.h"
#include "studio/ui/sceneview/tpgrulerwindow.h"
#include "studio/ui/tools/formsaveimage.h"
#include "studio/ui/tools/framefloodfill.h"
#include "studio/ui/tools/framereplacecolor.h"
#include "studio/ui/tools/frameselectcolor.h"
#include "studio/ui/tools/frameshapeinfo.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "tests/support/fakeprompts.h"

#include "platform/widgetprompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace studio;
using namespace Qt::StringLiterals;

namespace {

// Drives a real TfrmMain through its command line, its actions and close requests, then checks the
// scene, the files on disk and the boxes it showed. Every test has its own temporary folder,
// holding the sample picture, the hand-over folder and the data folder. Answers are queued in a
// FakePrompts before the action that asks for them, and what was shown is read from its list
// afterwards. Where a test creates a FakePrompts of its own, that one receives the boxes while it
// lives. The later tests watch for load windows too, and one puts a real message box on the screen
// and answers it with key presses.
class StudioWindow : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, so the model classes and picture formats are
    // known before SetUp or a test body builds a window.
    static void SetUpTestSuite()
    {
        RegisterModelClasses();
        RegisterRasterFormats();
    }

    // Creates the hand-over folder but not the data folder: StartsEmptyAndClosesWithoutQuestions
    // relies on the window making that one itself.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("handover"));
        // The trailing slash matters, as tests append a bare file name to this path, for example
        // "holiday.png".
        m_handOver = m_dir.filePath(QStringLiteral("handover")) + u'/';
        m_picture = m_dir.filePath(QStringLiteral("mug.png"));
        writePicture(m_picture, 120, 80);
    }

    // A photo with a light left half and a dark right half.
    static void writePicture(const QString &path, int width, int height)
    {
        // The light half is 0xFFE6E6DC as ARGB, the very value the replace colour edit picks as
        // its source. The halves meet at width / 2, so a 120 pixel wide picture changes at x = 60,
        // which the lasso outlines in the tests straddle.
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, x < width / 2 ? qRgb(230, 230, 220) : qRgb(30, 40, 90));
        // A failed ASSERT leaves only this helper, not the calling test; the test is marked as
        // failed but runs on without the picture.
        ASSERT_TRUE(image.save(path));
    }

    // A red square on a white background, for the transparency question.
    static void writeLogo(const QString &path)
    {
        // The square covers pixels 10 to 29 both ways, so the corner (0, 0) is background. The
        // keyboard test reads the alpha there to learn whether the white was cut out.
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x)
                image.setPixel(x, y, qRgb(200, 20, 40));
        ASSERT_TRUE(image.save(path));
    }

    // The constructor handles the arguments, so a picture or project named there is already open,
    // and any box about it already shown, when this returns. Windows of one test share the data
    // and hand-over folders, which is how a later window can open what an earlier one left.
    std::unique_ptr<TfrmMain> makeWindow(const QStringList &arguments = {})
    {
        TfrmMain::Options options;
        options.Arguments = arguments;
        options.DataFolder = m_dir.filePath(QStringLiteral("data"));
        options.HandOverFolder = m_handOver;
        auto window = std::make_unique<TfrmMain>(options);
        // A fixed size keeps the layout the same from run to run. OpensWholeOnTheScreen builds its
        // window by hand because this call would replace the size under test.
        window->resize(1000, 700);
        return window;
    }

    // Sends the window a close request; true when it closed.
    static bool requestClose(TfrmMain &window)
    {
        // A new event starts out accepted, so false means the window refused it. sendEvent returns
        // only after the handler has run, with its questions asked and its files written. The
        // window object stays alive, so a test can still look at its hand-back state.
        QCloseEvent event;
        QCoreApplication::sendEvent(&window, &event);
        return event.isAccepted();
    }

    // Counts direct children only, and the photo is one of them: an opened picture with one
    // rectangle gives 2.
    static int rootChildCount(TfrmMain &window)
    {
        return window.Scene()->RootViewPort()->ChildCount();
    }

    // Stands in for the mouse gesture of a drawing tool: one point for a text, two opposite
    // corners for a rectangle or ellipse, the corners in turn for a polygon or lasso.
    static TpgCommandInfo points(std::initializer_list<QPointF> list)
    {
        TpgCommandInfo info;
        for (const QPointF &point : list)
            info.AddPoint(point);
        return info;
    }

    // Deletes the folder with everything in it when the fixture goes, so no test sees files of
    // another.
    QTemporaryDir m_dir;
    QString m_handOver;
    QString m_picture;
    // As a member it exists before any window of the test and outlives them all, as the windows
    // are locals of the test bodies. It therefore also catches boxes shown from the window's
    // constructor.
    FakePrompts m_prompts;
};

TEST_F(StudioWindow, StartsEmptyAndClosesWithoutQuestions)
{
    auto window = makeWindow();
    // With no arguments the page has its default size of 400 by 300, no photo and nothing to save.
    TpgViewPort *root = window->Scene()->RootViewPort();
    EXPECT_DOUBLE_EQ(root->GetWidth()->GetValue(), 400);
    EXPECT_DOUBLE_EQ(root->GetHeight()->GetValue(), 300);
    EXPECT_FALSE(window->Modified());
    EXPECT_FALSE(window->SaveToolBtn->isEnabled());
    EXPECT_FALSE(window->HandBack().Pending());
    EXPECT_TRUE(window->HelpText().startsWith(QStringLiteral("Welcome to the TAVO Mocklane.")));
    // SetUp made none of these folders, so finding them proves that starting the window creates
    // them.
    for (const char *folder : { "My Virtual Samples", "My Logos", "Temp" })
        EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("data/") + QLatin1String(folder))).exists())
            << folder;
    EXPECT_TRUE(requestClose(*window));
    // Covers start and close together, as the list is not cleared in between.
    EXPECT_TRUE(m_prompts.shown.isEmpty());
}

// Its first size and place keep the whole frame on the screen (the offscreen one is smaller
// than the size the studio opens with).
TEST_F(StudioWindow, OpensWholeOnTheScreen)
{
    TfrmMain::Options options;
    options.DataFolder = m_dir.filePath(QStringLiteral("data"));
    options.HandOverFolder = m_handOver;
    TfrmMain window(options);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The available area leaves out task bars and docks, and the frame geometry includes the title
    // bar, so a window that only fits without its frame fails.
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << window.frameGeometry().x() << ',' << window.frameGeometry().y() << ' '
        << window.frameGeometry().width() << 'x' << window.frameGeometry().height();
}

// Which inputs the studio deletes after opening them: only the client's own hand-over files.
TEST_F(StudioWindow, CommandLineDeletesOnlyHandOverFiles)
{
    // Input and Result built from the same number belong together, here the pair for 4711.
    const QString handOverInput = HandOverFilesIn(m_handOver, 4711).Input;
    const QString ownInHandOver = m_handOver + QStringLiteral("holiday.png");
    const QString result = HandOverFilesIn(m_handOver, 4711).Result;
    // The input is deleted only if it bears a hand-over name and does not open a round trip. A
    // round trip is exactly that input plus its result path; with a third argument the same input
    // counts as one-way again, so it is deleted and nothing is handed back.
    struct Case
    {
        const char *name;
        QString input;
        QStringList rest;
        bool inputRemains;
        bool handBack;
    } cases[] = {
        { "the user's own picture", m_picture, {}, true, false },
        { "a picture of the user's in the hand-over folder", ownInHandOver, {}, true, false },
        { "the client's one-way hand-over", handOverInput, {}, false, false },
        { "a round trip", handOverInput, { result }, true, true },
        { "more arguments than a round trip", handOverInput, { result, QStringLiteral("x") },
          false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew each round, because the one-way cases delete it. The user's own picture is
        // overwritten as well, from 120 by 80 to 60 by 40, so the width check below holds for
        // every case.
        writePicture(c.input, 60, 40);
        auto window = makeWindow(QStringList { c.input } + c.rest);
        EXPECT_EQ(QFileInfo::exists(c.input), c.inputRemains);
        EXPECT_EQ(window->HandBack().Pending(), c.handBack);
        // The photo must be there even where its file is already deleted: the pixels are held in
        // memory by then.
        TpgBitmap *photo = window->Editor()->PhotoBitmap();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->Width(), 60);
        // A picture opened from the command line counts as unsaved work, unlike a project, which
        // opens unmodified.
        EXPECT_TRUE(window->Modified());
        QFile::remove(c.input);
    }
}

TEST_F(StudioWindow, MissingInputStillEntersHandBack)
{
    // Neither file exists. Hand-back follows from the two paths alone, so the result is still owed
    // when the input could not be opened, and no box tells of the missing picture.
    const QString result = HandOverFilesIn(m_handOver, 5).Result;
    auto window = makeWindow({ HandOverFilesIn(m_handOver, 5).Input, result });
    EXPECT_TRUE(window->HandBack().Pending());
    EXPECT_EQ(window->Editor()->PhotoBitmap(), nullptr);
    EXPECT_TRUE(m_prompts.shown.isEmpty());
}

// A project on the command line opens as Open Project opens it, never as a picture: the scene,
// the name Save writes to and the chooser's folder are as after File > Open, and nothing is
// deleted. One that cannot be read says why, as Open does, and the studio starts empty.
TEST_F(StudioWindow, CommandLineOpensAProjectAsOpenProjectDoes)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("designs")));
    const QString designs = m_dir.filePath(QStringLiteral("designs"));
    const QString project = designs + QStringLiteral("/mug.kmd");
    // The suffix in capitals checks that a project is recognised whatever the case of its name.
    const QString capitals = designs + QStringLiteral("/MUG COPY.KMD");
    {
        // The design is made by a window that is gone before the others start: the picture plus
        // one rectangle, hence the two children expected below.
        auto window = makeWindow({ m_picture });
        window->EditorCommandDone(icRectangle, points({ { 5, 5 }, { 40, 30 } }));
        ASSERT_TRUE(window->SaveProject(project));
        ASSERT_TRUE(QFile::copy(project, capitals));
    }
    const QString broken = designs + QStringLiteral("/broken.kmd");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data need not end at a zero: four escaped bytes, the seven
    // letters and the literal's closing zero make 12.
    file.write(QByteArray("\x80\x04\x01\x02garbage", 12));
    file.close();

    // What File > Open makes of the design.
    auto opened = makeWindow();
    // The chooser takes this name when the action asks for a file. The resulting window is the
    // yardstick for child count and samples folder in the cases below.
    m_prompts.fileNames.enqueue(project);
    opened->acLoadProject->trigger();
    ASSERT_EQ(opened->ProjectFileName(), project);
    const int children = rootChildCount(*opened);
    ASSERT_EQ(children, 2);
    // The chooser itself was recorded, and would spoil the checks for an empty list.
    m_prompts.shown.clear();

    const QString result = HandOverFilesIn(m_handOver, 8).Result;
    const struct
    {
        const char *name;
        QStringList arguments;
        bool read;
        bool handBack;
    } cases[] = {
        { "a project", { project }, true, false },
        { "a project named in capitals", { capitals }, true, false },
        { "a project and a result path", { project, result }, true, true },
        { "a project that cannot be read", { broken }, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.shown.clear();
        auto window = makeWindow(c.arguments);
        // The project stays on disk in every case, also with a result path behind it and also when
        // it cannot be read.
        EXPECT_TRUE(QFile::exists(c.arguments.first()));
        EXPECT_EQ(window->HandBack().Pending(), c.handBack);
        EXPECT_FALSE(window->Modified());
        // This text belongs to pictures; seeing it would mean that the project had been handed to
        // the picture loader, even if it opened properly afterwards.
        for (const FakePrompts::Shown &box : std::as_const(m_prompts.shown))
            EXPECT_FALSE(box.text.startsWith(u"The image could not be loaded"_s));
        // An unreadable project gives exactly one warning and leaves an empty, unnamed window; the
        // checks further down need a loaded scene.
        if (!c.read) {
            ASSERT_EQ(m_prompts.shown.size(), 1);
            EXPECT_EQ(m_prompts.shown.first().kind, u"warning"_s);
            EXPECT_EQ(rootChildCount(*window), 0);
            EXPECT_EQ(window->Editor()->PhotoBitmap(), nullptr);
            EXPECT_TRUE(window->ProjectFileName().isEmpty());
            continue;
        }
        EXPECT_TRUE(m_prompts.shown.isEmpty());
        EXPECT_EQ(rootChildCount(*window), children);
        TpgBitmap *photo = window->Editor()->PhotoBitmap();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->Width(), 120);
        EXPECT_EQ(photo->Height(), 80);
        // The name must be the path as given, capitals included, since Save writes to it.
        EXPECT_EQ(window->ProjectFileName(), c.arguments.first());
        EXPECT_EQ(window->Folders().Samples, opened->Folders().Samples);
    }
}

// Every kind of edit marks the project as changed, so nothing is dropped unasked.
TEST_F(StudioWindow, EveryEditSetsTheModifiedFlag)
{
    const QString logo = m_dir.filePath(QStringLiteral("logo.png"));
    writePicture(logo, 30, 30);
    const QString project = m_dir.filePath(QStringLiteral("saved.kmd"));

    // Each edit gets a fresh window with the photo open and the project just saved. A new kind of
    // edit belongs in this table.
    struct Case
    {
        const char *name;
        std::function<void(TfrmMain &)> edit;
    } cases[] = {
        { "text", [](TfrmMain &w) { w.EditorCommandDone(icText, points({ { 10, 10 } })); } },
        { "rectangle",
          [](TfrmMain &w) { w.EditorCommandDone(icRectangle, points({ { 5, 5 }, { 40, 30 } })); } },
        { "ellipse",
          [](TfrmMain &w) { w.EditorCommandDone(icEllipse, points({ { 5, 5 }, { 40, 30 } })); } },
        { "line",
          [](TfrmMain &w) { w.EditorCommandDone(icLine, points({ { 5, 5 }, { 40, 30 } })); } },
        { "polygon",
          [](TfrmMain &w) {
              w.ShapeCommands().AddPolygon();
              w.EditorCommandDone(icPolygon, points({ { 5, 5 }, { 40, 5 }, { 20, 30 } }));
          } },
        { "logo",
          [&logo](TfrmMain &w) {
              // This FakePrompts lives only for the one edit, so its queued answers cannot leak
              // into another case. The false answer keeps the logo's background.
              FakePrompts prompts;
              prompts.fileNames.enqueue(logo);
              prompts.questionAnswers.enqueue(false);
              w.acAddBitmapExecute();
          } },
        { "lasso",
          [](TfrmMain &w) {
              // Polygon and lasso both finish with icPolygon. The tool chosen beforehand decides
              // whether the outline becomes a shape or cuts into the picture, so this call must
              // come first.
              w.ShapeCommands().UseLassoEraser();
              w.EditorCommandDone(icPolygon, points({ { 50, 20 }, { 70, 20 }, { 70, 60 }, { 50, 60 } }));
          } },
        { "replace colour preview",
          [](TfrmMain &w) {
              w.PixelTools().UseReplaceColor();
              // The source is the photo's light half, (230, 230, 220), so the preview has pixels
              // to change.
              w.PixelTools().ReplaceColorFrame->frSourceColor->SetSelectColor32(0xFFE6E6DC);
              w.PixelTools().ReplaceColorFrame->frTargetColor->SetSelectColor32(0xFFFF0000);
              w.PixelTools().PreviewReplaceColor();
          } },
        { "flood fill",
          [](TfrmMain &w) {
              w.PixelTools().UseFloodFill();
              w.PixelTools().StartFloodFillPick();
              // The tool expects a click in window pixels, whereas (10, 10) is a document point on
              // the light half. Converting it keeps the click on target whatever the zoom or
              // scroll position.
              const QPointF device = w.Editor()->DocToDevice(QPointF(10, 10));
              TpgMouseInfo mouse;
              mouse.Left = true;
              mouse.X = int(device.x());
              mouse.Y = int(device.y());
              w.PixelTools().FloodFillAtClick(mouse);
          } },
        { "a property set while nothing is selected",
          [](TfrmMain &w) {
              // The size is set on the model directly, with no window command involved, so the
              // flag can only come from the scene reporting its change.
              TpgViewPort *root = w.Scene()->RootViewPort();
              root->GetWidth()->SetValue(root, 500);
          } },
        { "flatten all", [](TfrmMain &w) { w.acFlattenShapesExecute(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = makeWindow({ m_picture });
        // The flood fill edit maps a document point to the window, so the window is shown and its
        // pending events are handled before any edit runs.
        window->show();
        QCoreApplication::processEvents();
        // The opened picture has already set the flag. Without this save the check after the edit
        // would pass even if the edit reported nothing.
        ASSERT_TRUE(window->SaveProject(project));
        ASSERT_FALSE(window->Modified());
        // RunGuarded returns false when the edit throws, so an edit that fails halfway is not
        // taken for one that worked.
        ASSERT_TRUE(window->RunGuarded([&] { c.edit(*window); }));
        EXPECT_TRUE(window->Modified());
        EXPECT_TRUE(window->SaveToolBtn->isEnabled());
        window->hide();
    }
}

TEST_F(StudioWindow, YesToSaveGoesOnOnlyWhenTheProjectWasWritten)
{
    auto window = makeWindow({ m_picture });
    // Yes, then the Save As chooser is cancelled: New must not clear the picture.
    m_prompts.replies.enqueue(Prompts::Reply::Yes);
    // No file name is queued, which makes the chooser behave as cancelled. New has to stop there,
    // as nothing was written.
    window->acNewProjectExecute();
    EXPECT_NE(window->Editor()->PhotoBitmap(), nullptr);
    EXPECT_TRUE(window->Modified());

    // Yes, and the file cannot be written (its folder is missing).
    m_prompts.replies.enqueue(Prompts::Reply::Yes);
    m_prompts.fileNames.enqueue(m_dir.filePath(QStringLiteral("missing/folder/p.kmd")));
    // The failed write must also stop the close, and the flag stays set so that the next attempt
    // asks again.
    EXPECT_FALSE(requestClose(*window));
    EXPECT_TRUE(window->Modified());

    // No: the work is dropped as asked.
    m_prompts.replies.enqueue(Prompts::Reply::No);
    window->acNewProjectExecute();
    EXPECT_EQ(window->Editor()->PhotoBitmap(), nullptr);
    EXPECT_FALSE(window->Modified());
}

TEST_F(StudioWindow, FailedOpenKeepsSceneNameAndFlag)
{
    auto window = makeWindow({ m_picture });
    const QString project = m_dir.filePath(QStringLiteral("good.kmd"));
    // Saving first and drawing afterwards gives the window both a project name and unsaved
    // changes, so the test can see whether the failed open touches either.
    ASSERT_TRUE(window->SaveProject(project));
    window->EditorCommandDone(icRectangle, points({ { 5, 5 }, { 40, 30 } }));
    ASSERT_TRUE(window->Modified());
    // Kept as a pointer: after the failure the window must hold the very same scene object, not an
    // equal one loaded again.
    TpgScene *scene = window->Scene();
    const int children = rootChildCount(*window);

    const QString broken = m_dir.filePath(QStringLiteral("broken.kmd"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x80\x04\x01\x02garbage", 12));
    file.close();

    // OpenProject throws on the unreadable file; RunGuarded catches that, shows the warning and
    // returns false.
    EXPECT_FALSE(window->RunGuarded([&] { window->OpenProject(broken); }));
    EXPECT_EQ(window->Scene(), scene);
    EXPECT_EQ(rootChildCount(*window), children);
    EXPECT_EQ(window->ProjectFileName(), project);
    EXPECT_TRUE(window->Modified());
    ASSERT_FALSE(m_prompts.shown.isEmpty());
    EXPECT_EQ(m_prompts.shown.last().kind, QStringLiteral("warning"));
}

TEST_F(StudioWindow, ReopenedProjectShowsTheSameScene)
{
    const QString project = m_dir.filePath(QStringLiteral("sample.kmd"));
    int children = 0;
    {
        auto window = makeWindow({ m_picture });
        window->EditorCommandDone(icText, points({ { 10, 10 } }));
        // The corners are given from bottom right to top left, as a user may drag them.
        window->EditorCommandDone(icRectangle, points({ { 40, 30 }, { 5, 5 } }));
        children = rootChildCount(*window);
        ASSERT_TRUE(window->SaveProject(project));
    }
    // With the picture gone, the photo in the reopened project can only come from the project file
    // itself.
    QFile::remove(m_picture);
    auto window = makeWindow();
    window->OpenProject(project);
    EXPECT_EQ(rootChildCount(*window), children);
    EXPECT_EQ(window->ProjectFileName(), project);
    EXPECT_FALSE(window->Modified());
    TpgBitmap *photo = window->Editor()->PhotoBitmap();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Width(), 120);
    EXPECT_EQ(photo->Height(), 80);
}

// A logo kept as a file reference is read again when the reopened project is drawn; that
// read is no edit, so closing asks nothing (and neither after saving, which drops its bytes).
TEST_F(StudioWindow, UntouchedReopenedProjectStaysUnmodifiedWhenDrawn)
{
    const QString logo = m_dir.filePath(QStringLiteral("logo.png"));
    writePicture(logo, 30, 30);
    const QString project = m_dir.filePath(QStringLiteral("logo.kmd"));
    {
        auto window = makeWindow({ m_picture });
        m_prompts.fileNames.enqueue(logo);
        m_prompts.questionAnswers.enqueue(false); // no transparency: the logo stays its file
        window->acAddBitmapExecute();
        ASSERT_TRUE(window->SaveProject(project));
    }
    auto window = makeWindow();
    window->show();
    window->OpenProject(project);
    // The first round draws the project as opened. The save at its end drops the logo's bytes, so
    // the second round has to read the file once more while drawing and must again leave the flag
    // alone.
    for (const char *when : { "opened", "saved" }) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(window->Modified());
        // grab paints the whole window into a picture at once, which forces the logo to be read
        // without waiting for a paint event.
        window->grab();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->Modified());
        EXPECT_FALSE(window->SaveToolBtn->isEnabled());
        ASSERT_TRUE(window->SaveProject(project));
    }
    // The list still holds the chooser and the question from adding the logo; only the close is of
    // interest now.
    m_prompts.shown.clear();
    EXPECT_TRUE(requestClose(*window));
    EXPECT_TRUE(m_prompts.shown.isEmpty());
}

TEST_F(StudioWindow, ImportedDrawingIsNeverOverwrittenBySave)
{
    const QString svg = m_dir.filePath(QStringLiteral("drawing.svg"));
    const QByteArray drawing = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='80'>"
                               "<rect x='10' y='10' width='50' height='30' fill='red'/></svg>";
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(drawing);
    file.close();

    auto window = makeWindow();
    window->OpenProject(svg);
    // An imported drawing leaves the project without a name, and that is what makes Save ask for
    // one instead of writing over the SVG.
    EXPECT_TRUE(window->ProjectFileName().isEmpty());
    // Given without a suffix on purpose: Save adds it, so "drawing" becomes "drawing.kmd".
    const QString project = m_dir.filePath(QStringLiteral("drawing"));
    m_prompts.fileNames.enqueue(project);
    window->acSaveProjectExecute();
    ASSERT_FALSE(m_prompts.shown.isEmpty());
    EXPECT_EQ(m_prompts.shown.last().kind, QStringLiteral("save"));
    EXPECT_EQ(window->ProjectFileName(), project + QStringLiteral(".kmd"));
    QFile again(svg);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), drawing);
}

TEST_F(StudioWindow, SaveImageFixesTheSuffixBeforeAskingToReplace)
{
    auto window = makeWindow({ m_picture });
    const QString existing = m_dir.filePath(QStringLiteral("sample.jpg"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    // Replaces running the dialog: it picks JPG as a user would and returns as if OK had been
    // pressed, so nothing waits for input.
    window->ExecSaveImageDialog = [](TfrmSaveImage &dialog) {
        dialog.rbJPG->click();
        return int(QDialog::Accepted);
    };
    // The chooser returns "sample.png" while JPG is picked, so the file to write is "sample.jpg",
    // which exists. The question must name that file; asking about the PNG name would overwrite
    // the JPG without a word.
    m_prompts.fileNames.enqueue(m_dir.filePath(QStringLiteral("sample.png")));
    m_prompts.questionAnswers.enqueue(false);
    window->acSaveImageExecute();
    ASSERT_FALSE(m_prompts.shown.isEmpty());
    EXPECT_EQ(m_prompts.shown.last().kind, QStringLiteral("question"));
    EXPECT_TRUE(m_prompts.shown.last().text.contains(existing));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    // After No there must be no file under the uncorrected name either.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("sample.png"))));

    m_prompts.fileNames.enqueue(m_dir.filePath(QStringLiteral("sample.png")));
    m_prompts.questionAnswers.enqueue(true);
    window->acSaveImageExecute();
    // Format and size are read from the file itself, so the old text under a .jpg name would fail
    // here.
    EXPECT_EQ(QImageReader(existing).format(), QByteArray("jpeg"));
    EXPECT_EQ(QImage(existing).size(), QSize(120, 80));
}

TEST_F(StudioWindow, HandBackAtCloseAndFromTheSaveDialog)
{
    const QString input = HandOverFilesIn(m_handOver, 77).Input;
    const QString result = HandOverFilesIn(m_handOver, 77).Result;
    // Written once for all three windows below, since a round trip leaves its input in place.
    writePicture(input, 60, 40);

    {
        // Yes at close: the PNG is there when the window has closed.
        auto window = makeWindow({ input, result });
        m_prompts.questionAnswers.enqueue(true);
        EXPECT_TRUE(requestClose(*window));
        EXPECT_FALSE(window->HandBack().Pending());
        EXPECT_EQ(QImage(result).size(), QSize(60, 40));
        EXPECT_TRUE(QFileInfo::exists(input));
    }
    // Without this the check after No would find the result of the first window.
    QFile::remove(result);
    {
        // No: nothing yet; the empty file comes at the end of the process.
        auto window = makeWindow({ input, result });
        m_prompts.questionAnswers.enqueue(false);
        EXPECT_TRUE(requestClose(*window));
        EXPECT_FALSE(QFileInfo::exists(result));
        EXPECT_TRUE(window->HandBack().Declined());
    }
    {
        // Saved to the presentation from the dialog: the close asks the project question only.
        auto window = makeWindow({ input, result });
        // While a hand-back is pending the dialog offers the presentation as target and has it
        // ticked. The script leaves that as it is, and no file name is queued because the result
        // path is already known.
        window->ExecSaveImageDialog = [](TfrmSaveImage &dialog) {
            EXPECT_TRUE(dialog.SaveToPres->isEnabled());
            EXPECT_TRUE(dialog.SaveToPres->isChecked());
            return int(QDialog::Accepted);
        };
        window->acSaveImageExecute();
        EXPECT_FALSE(window->HandBack().Pending());
        EXPECT_EQ(QImage(result).size(), QSize(60, 40));
        m_prompts.replies.enqueue(Prompts::Reply::No);
        // Exactly one more box may appear at close. A second one would mean that the hand-back
        // question came again although the result was already delivered.
        const int before = m_prompts.shown.size();
        EXPECT_TRUE(requestClose(*window));
        ASSERT_EQ(m_prompts.shown.size(), before + 1);
        EXPECT_EQ(m_prompts.shown.last().text,
                  QStringLiteral("Do you want to save this project before continuing?"));
    }
}

TEST_F(StudioWindow, FailedHandBackKeepsTheWindowOpen)
{
    const QString input = HandOverFilesIn(m_handOver, 78).Input;
    writePicture(input, 60, 40);
    // The result's folder does not exist, so writing the PNG fails after the user said Yes.
    auto window = makeWindow({ input, m_dir.filePath(QStringLiteral("no/such/kmd_out_78.png")) });
    m_prompts.questionAnswers.enqueue(true);
    EXPECT_FALSE(requestClose(*window));
    // Still pending, so the result remains owed and the next close can offer it again.
    EXPECT_TRUE(window->HandBack().Pending());
    EXPECT_EQ(m_prompts.shown.last().kind, QStringLiteral("warning"));
}

TEST_F(StudioWindow, FlattenSelectedKeepsTheUnselectedShapeAbove)
{
    auto window = makeWindow({ m_picture });
    TpgSceneEditor &editor = *window->Editor();
    // Draws one shape and returns its id. The selection is cleared first because the new shape
    // ends up selected, and an older one still selected could be returned in its place.
    const auto insert = [&](int code, QPointF a, QPointF b) {
        editor.ClearSelection();
        window->EditorCommandDone(code, points({ a, b }));
        return FirstSelectedElement(editor);
    };
    const int32_t first = insert(icRectangle, { 5, 5 }, { 20, 20 });
    const int32_t second = insert(icRectangle, { 30, 5 }, { 50, 20 });
    const int32_t third = insert(icEllipse, { 60, 40 }, { 90, 70 });
    // An id of 0 would mean that nothing was selected after drawing.
    ASSERT_TRUE(first && second && third);
    editor.ClearSelection();
    editor.Select(first);
    editor.Select(second);
    window->acFlattenSelectionExecute();

    TpgViewPort *root = window->Scene()->RootViewPort();
    // Four children become two: the photo and both rectangles merge into one image at the bottom,
    // although the photo was not selected, and the ellipse keeps its id and its place above.
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(&root->GetChild(0)->Class(), &TpgImageView::StaticClass);
    EXPECT_EQ(root->GetChild(1)->Id(), third);
}

// A virtual sample from start to end: logo, text, lasso, project and picture saved, the
// project opened again showing the same picture.
TEST_F(StudioWindow, AVirtualSampleSurvivesSaveAndReopen)
{
    const QString logo = m_dir.filePath(QStringLiteral("logo.png"));
    writeLogo(logo);

    auto window = makeWindow({ m_picture });
    window->show();
    QCoreApplication::processEvents();
    m_prompts.fileNames.enqueue(logo);
    m_prompts.questionAnswers.enqueue(true); // transparent background
    window->acAddBitmapExecute();
    window->Editor()->ClearSelection();
    window->ShapeCommands().AddText();
    window->EditorCommandDone(icText, points({ { 70, 20 } }));
    window->Editor()->ClearSelection();
    window->ShapeCommands().UseLassoEraser();
    window->EditorCommandDone(icPolygon, points({ { 55, 50 }, { 75, 50 }, { 75, 70 }, { 55, 70 } }));
    // Photo, logo and text. The lasso adds no child, as it cuts into what is there.
    ASSERT_EQ(rootChildCount(*window), 3);

    const QString project = m_dir.filePath(QStringLiteral("sample.kmd"));
    m_prompts.fileNames.enqueue(project);
    window->acSaveProjectAsExecute();
    // Must hold before New further down, which would otherwise ask about saving, with no answer
    // queued.
    ASSERT_FALSE(window->Modified());
    const QString png = m_dir.filePath(QStringLiteral("sample.png"));
    window->ExecSaveImageDialog = [](TfrmSaveImage &dialog) {
        dialog.rbPNG->click();
        return int(QDialog::Accepted);
    };
    m_prompts.fileNames.enqueue(png);
    window->acSaveImageExecute();
    // Loaded into memory now for comparison with the picture saved from the reopened project.
    const QImage saved(png);
    ASSERT_EQ(saved.size(), QSize(120, 80));

    // Empties the window first, so whatever is found after loading comes from the project file.
    window->acNewProjectExecute();
    ASSERT_EQ(window->Editor()->PhotoBitmap(), nullptr);
    m_prompts.fileNames.enqueue(project);
    window->acLoadProjectExecute();
    EXPECT_EQ(rootChildCount(*window), 3);
    const QString again = m_dir.filePath(QStringLiteral("again.png"));
    m_prompts.fileNames.enqueue(again);
    window->acSaveImageExecute();
    // Both go through the same format, so the comparison is about colours and not about how each
    // PNG happened to be stored.
    EXPECT_EQ(QImage(again).convertToFormat(QImage::Format_RGB32),
              saved.convertToFormat(QImage::Format_RGB32));
}

TEST_F(StudioWindow, ErrorDisplayEndsTheActionNotTheProgram)
{
    auto window = makeWindow();
    // The exception's text becomes the box, and the false result lets the caller stop.
    EXPECT_FALSE(window->RunGuarded([] { throw TpgError("Could not read file"); }));
    ASSERT_EQ(m_prompts.shown.size(), 1);
    EXPECT_EQ(m_prompts.shown.first().text, QStringLiteral("Could not read file"));
    EXPECT_TRUE(window->RunGuarded([] {}));
}

// The progress windows of loads still in being: shown, or waiting for their timer to show.
int loadWindows()
{
    int count = 0;
    // The list includes hidden top-level windows, which is how a progress dialog still waiting to
    // show is counted.
    for (QWidget *window : QApplication::topLevelWidgets())
        count += qobject_cast<QProgressDialog *>(window) != nullptr;
    return count;
}

// Whatever a load has to tell, and whatever is asked after it, comes once its window is gone:
// a box under the window that shows on its own timer could not be answered.
TEST_F(StudioWindow, EveryBoxAfterALoadComesOnceItsWindowIsGone)
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
    const QString eps = m_dir.filePath(QStringLiteral("drawing.eps"));
    // Both files hold the same EPS header. Under a .png name it cannot be decoded; under .eps it
    // is sent on to Ghostscript.
    for (const QString &path : { broken, eps }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n");
    }
    const QString logo = m_dir.filePath(QStringLiteral("logo.png"));
    writePicture(logo, 30, 30);
    const struct
    {
        const char *what;
        bool logo;
        QString file;
        QString box; // the text the box begins with
    } cases[] = {
        { "logo asks about its background", true, logo, u"Would you like"_s },
        { "undecodable logo", true, broken, u"The image could not be loaded."_s },
        { "logo drawing without Ghostscript", true, eps, u"Unable to run "_s },
        { "undecodable picture", false, broken, u"The image could not be loaded."_s },
        { "picture drawing without Ghostscript", false, eps, u"Unable to run "_s },
    };
    TfrmMain::Options options;
    options.DataFolder = m_dir.filePath(QStringLiteral("data"));
    options.HandOverFolder = m_handOver;
    // Names a program that is not there, so the test behaves the same on machines with Ghostscript
    // installed.
    options.Ghostscript.program = m_dir.filePath(QStringLiteral("no-ghostscript"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TfrmMain window(options);
        window.show();
        FakePrompts prompts;
        QList<int> windowsAtBox;
        // Runs at the moment each box is shown and notes how many load windows exist then. The
        // file chooser is left out because it comes before the load.
        prompts.whenShown = [&](const FakePrompts::Shown &entry) {
            if (entry.kind != u"open")
                windowsAtBox << loadWindows();
        };
        prompts.fileNames.enqueue(c.file);
        if (c.logo)
            window.acAddBitmapExecute();
        else
            window.acLoadImageExecute();
        // The chooser, then the boxes (an undecodable logo is asked about first).
        ASSERT_GE(prompts.shown.size(), 2);
        EXPECT_TRUE(prompts.shown.last().text.startsWith(c.box))
            << prompts.shown.last().text.toStdString();
        // One zero for each entry but the chooser. A logo that is asked about and then fails gives
        // three entries, so the list must be 0, 0.
        EXPECT_EQ(windowsAtBox, QList<int>(prompts.shown.size() - 1, 0));
    }
}

// Load Image of a picture that fails, once the changed project was not to be saved: the project
// stays as it was (its photo, its shapes, its changes still unsaved) and the Help Center does
// not say an image was loaded, whether the file fails in its reading, its decoding or its
// conversion.
TEST_F(StudioWindow, AFailedLoadImageKeepsTheProject)
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
    const QString tiff = m_dir.filePath(QStringLiteral("broken.tif"));
    const QString eps = m_dir.filePath(QStringLiteral("drawing.eps"));
    for (const QString &path : { broken, tiff, eps }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n");
    }
    // A folder with a picture's suffix: it exists, so a mere check for existence would let it
    // through, but it cannot be read as a file.
    const QString folder = m_dir.filePath(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct
    {
        const char *what;
        QString file;
        const char *kind; // of the box that tells why
        QString box; // the text it begins with
    } cases[] = {
        { "gone since it was chosen", m_dir.filePath(QStringLiteral("gone.jpg")), "information",
          u"The image could not be loaded."_s },
        { "a folder, not a file", folder, "information", u"The image could not be loaded."_s },
        { "undecodable", broken, "information", u"The image could not be loaded."_s },
        { "undecodable TIFF", tiff, "warning", QString() }, // the TIFF reader's own text
        { "drawing without Ghostscript", eps, "information", u"Unable to run "_s },
    };
    TfrmMain::Options options;
    options.Arguments = QStringList { m_picture };
    options.DataFolder = m_dir.filePath(QStringLiteral("data"));
    options.HandOverFolder = m_handOver;
    options.Ghostscript.program = m_dir.filePath(QStringLiteral("no-ghostscript"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TfrmMain window(options);
        // The rectangle on top of the photo gives the project something to lose, and makes two
        // children.
        window.EditorCommandDone(icRectangle, points({ { 5, 5 }, { 20, 20 } }));
        ASSERT_TRUE(window.Modified());
        // Scene, photo and help text are noted before the attempt. The pointers must be the same
        // afterwards, so replacing the scene first and restoring it later would not pass.
        const TpgScene *scene = window.Scene();
        const TpgBitmap *photo = window.Editor()->PhotoBitmap();
        ASSERT_NE(photo, nullptr);
        const QString help = window.HelpText();

        FakePrompts prompts;
        prompts.replies.enqueue(Prompts::Reply::No); // not saved
        prompts.fileNames.enqueue(c.file);
        window.acLoadImage->trigger();

        ASSERT_GE(prompts.shown.size(), 3); // the question, the chooser, why it failed
        EXPECT_EQ(prompts.shown.first().text,
                  u"Do you want to save this project before continuing?"_s);
        EXPECT_EQ(prompts.shown.last().kind, QLatin1StringView(c.kind));
        EXPECT_TRUE(prompts.shown.last().text.startsWith(c.box))
            << prompts.shown.last().text.toStdString();
        EXPECT_EQ(window.Scene(), scene);
        EXPECT_EQ(rootChildCount(window), 2);
        EXPECT_EQ(window.Editor()->PhotoBitmap(), photo);
        EXPECT_EQ(photo->Width(), 120);
        EXPECT_EQ(photo->Height(), 80);
        EXPECT_TRUE(window.Modified());
        EXPECT_EQ(window.HelpText(), help);
        EXPECT_FALSE(window.HelpText().contains(u"has been loaded"_s));
    }
}

// The platform's own boxes, shown over the window.
class ShownBoxes : public WidgetPrompts
{
public:
    // Only question() is used from this class, so these two just return a neutral result.
    HideableResult hideableMessage(const QString &, const QString &, bool) override { return {}; }
    bool passwordCheck(const std::function<bool(const QString &)> &) override { return false; }
};

// Files are chosen by script; the question is the real box, left to the keyboard.
class RealQuestion : public FakePrompts
{
public:
    bool question(const QString &caption, const QString &text, QWidget *owner,
                  Answer defaultAnswer) override
    {
        // Noted before the box opens, as the next line returns only once the box has been
        // answered.
        WindowsAtBox << loadWindows();
        return ShownBoxes().question(caption, text, owner, defaultAnswer);
    }

    // The load windows left as each question was asked.
    QList<int> WindowsAtBox;
};

// The logo's question is the window in front when asked: Alt+N or Enter at the keyboard answers
// it, and the answer decides the logo's background.
TEST_F(StudioWindow, TheLogoQuestionIsAnsweredFromTheKeyboard)
{
    const QString logo = m_dir.filePath(QStringLiteral("logo.png"));
    writeLogo(logo);

    // Alt+N presses No by its shortcut. Enter takes the default button, which has to be Yes, since
    // the background is then expected to be transparent.
    const struct
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool transparent;
    } cases[] = {
        { "Alt+N", Qt::Key_N, Qt::AltModifier, false },
        { "Enter", Qt::Key_Return, Qt::NoModifier, true },
    };
    // One window serves both rounds, so logos pile up and the child count is compared with the one
    // before each round.
    auto window = makeWindow({ m_picture });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RealQuestion prompts;
        prompts.fileNames.enqueue(logo);
        bool pressed = false;
        bool inFront = false;
        QDeadlineTimer deadline(30'000);
        QTimer user;
        // acAddBitmapExecute does not return while the box is open, but the box runs an event loop
        // of its own. This timer fires inside that loop and plays the user.
        QObject::connect(&user, &QTimer::timeout, [&] {
            QMessageBox *box = nullptr;
            for (QWidget *shown : QApplication::topLevelWidgets())
                if (auto *candidate = qobject_cast<QMessageBox *>(shown))
                    box = candidate->isVisible() ? candidate : box;
            if (!box)
                return;
            // Keys go to the window in front; a box never in front is given up at last.
            if (!pressed && box->isActiveWindow()) {
                // Looked up before the key is sent, because the key closes the box. pressed is
                // also set first, so that a later tick sends no second key.
                inFront = QApplication::activeModalWidget() == box;
                pressed = true;
                QTest::keyClick(box, c.key, c.modifiers);
            } else if (deadline.hasExpired()) {
                // Closing the box after 30 seconds lets the test fail on the pressed check instead
                // of hanging.
                box->done(QMessageBox::Cancel);
            }
        });
        user.start(10);
        const int children = rootChildCount(*window);
        window->acAddBitmapExecute();
        user.stop();
        // A single entry of 0: one question was asked, and no load window was left at that moment.
        EXPECT_EQ(prompts.WindowsAtBox, QList<int> { 0 });
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(inFront);
        ASSERT_EQ(rootChildCount(*window), children + 1);
        // New elements go to the end of the list, so the last child is the logo just added.
        auto *added = dynamic_cast<TpgImageView *>(
            window->Scene()->RootViewPort()->GetChild(rootChildCount(*window) - 1));
        ASSERT_NE(added, nullptr);
        ASSERT_NE(added->GetBitmap(), nullptr);
        // The logo's corner is white background: alpha 0 there means it was cut out, any other
        // value that it was kept.
        EXPECT_EQ(qAlpha(added->GetBitmap()->GetPixel(0, 0)) == 0, c.transparent);
        window->Editor()->ClearSelection();
    }
}

} // namespace

namespace {

// A look at the window with a photo, a text and a selected rectangle: set
// TAVO_STUDIO_WINDOW_SHOT to a PNG path.
TEST_F(StudioWindow, Screenshot)
{
    // Without the variable the test is skipped, so normal runs write no picture.
    const QByteArray path = qgetenv("TAVO_STUDIO_WINDOW_SHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "TAVO_STUDIO_WINDOW_SHOT not set";
    const QString photo = m_dir.filePath(QStringLiteral("photo.png"));
    QImage image(900, 640, QImage::Format_RGB32);
    // A gentle slope that stays within 0 to 255: the top left pixel is (200, 210, 225) and the
    // bottom right one, at x = 899 and y = 639, is (121, 147, 151) after integer division.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(200 - y / 8, 210 - y / 10, 225 - x / 12));
    ASSERT_TRUE(image.save(photo));
    auto window = makeWindow({ photo });
    window->resize(1100, 760);
    window->show();
    QTest::qWait(50);
    window->EditorCommandDone(icText, points({ { 120, 90 } }));
    window->Editor()->ClearSelection();
    // Drawn last and not deselected, so the picture shows its selection marks. The corners run
    // from bottom right to top left.
    window->EditorCommandDone(icRectangle, points({ { 500, 400 }, { 300, 250 } }));
    QTest::qWait(50);
    window->grab().save(QString::fromLocal8Bit(path));
}

} // namespace
