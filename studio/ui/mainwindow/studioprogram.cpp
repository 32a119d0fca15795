// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioprogram.h"

#include "platform/inerttext.h"
#include "platform/prompts.h"
#include "platform/widgetprompts.h"
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/ui/mainwindow/formmain.h"
#include "studio/ui/mainwindow/studiofolders.h"

#include <exception>

namespace studio {

namespace {

// Qt's boxes; the studio asks nothing of the other kinds.
class StudioPrompts : public WidgetPrompts
{
public:
    // Both overrides answer without showing anything: the first returns a default result, and the
    // password check fails without calling its checker.
    HideableResult hideableMessage(const QString &, const QString &, bool) override { return {}; }
    bool passwordCheck(const std::function<bool(const QString &)> &) override { return false; }
};

} // namespace

TpgStudioApplication::TpgStudioApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(kStudioTitle));
    setApplicationDisplayName(QString::fromLatin1(kStudioTitle));
}

bool TpgStudioApplication::notify(QObject *receiver, QEvent *event)
{
    // Exceptions must not travel through Qt's event loop, so they stop here, one event at a time.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowStudioError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowStudioError(QStringLiteral("Unknown error"));
    }
    // After a failure the event is reported as not handled.
    return false;
}

void ShowStudioError(const QString &text)
{
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    Prompts::instance().message(Prompts::Icon::Warning, QString::fromLatin1(kStudioTitle), text);
    showing = false;
}

void PrepareStudioApplication(QApplication &app)
{
    InertText::install(app);
}

int RunStudioProgram(int argc, char **argv)
{
    TpgStudioApplication app(argc, argv);
    PrepareStudioApplication(app);
    // Installed before the window exists, because ShowStudioError needs a Prompts instance as soon
    // as events are delivered.
    StudioPrompts prompts;
    Prompts::setInstance(&prompts);
    RegisterModelClasses();
    RegisterRasterFormats();

    TfrmMain::Options options;
    // Drops the program's own name: started with one picture, the list holds just that picture's
    // path.
    options.Arguments = app.arguments().mid(1);
    options.DataFolder = StudioDataFolder();
    options.HandOverFolder = ClientHandOverFolder();
    // Declared outside the window's block so that it outlives the window; it is filled after the
    // event loop ends and finished once the window is destroyed.
    TpgHandBack handBack;
    int result = 0;
    {
        TfrmMain window(options);
        window.show();
        result = app.exec();
        handBack = window.HandBack();
    }
    // The client reads "no change" only once the studio is gone.
    handBack.FinishAtExit();
    // The prompts object is local to this function, so the global pointer is cleared before it
    // goes out of scope.
    Prompts::setInstance(nullptr);
    return result;
}

} // namespace studio
