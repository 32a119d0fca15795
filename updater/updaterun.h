// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class Prompts;
class QWidget;

// One run of the update manager, without a screen: waits for the client to go, backs up the
// program files it replaces, unpacks single-file archives, installs what the client downloaded
// into the update folder, logs every step and starts the client again. Everything it waits on,
// shows or starts comes in through Options, so tests run it in temporary folders with short
// waits.
class UpdateRun
{
public:
    struct Options
    {
        // Folders end with '/'.
        QString programFolder;
        QString updateFolder;
        QString logFolder;

        // Whether the client still runs; probed, never taken.
        std::function<bool()> clientRunning;
        int waitStepMs = 1000;
        int waitLimitMs = 20000;
        int settleMs = 3000;
        int copyAttempts = 10;
        int retryMs = 2000;

        QByteArray publicKeyHex;
        QSize screenSize;

        // Null: the installed Prompts service. owner: the window the boxes belong to.
        Prompts *prompts = nullptr;
        QWidget *owner = nullptr;

        // Shows the current step; the window repaints at once.
        std::function<void(const QString &)> status;
        // Sleeps the time while the window stays painted.
        std::function<void(int ms)> wait;
        // Replaces target with source; false with the reason in *error.
        std::function<bool(const QString &source, const QString &target, bool program,
                           QString *error)>
            installFile;
        // Starts a program without waiting; false with the reason in *failure.
        std::function<bool(const QString &program, const QStringList &arguments, QString *failure)>
            startProgram;
    };

    // Empty functions and an empty key take the real ones (the lock probe, an event-processing
    // wait, ReplaceFile, StartProgram, the built-in key).
    explicit UpdateRun(Options options);

    // The whole run; true when every file was installed and the client was started again.
    bool run();
    // The wait for the client, the installation and the restart; true when every file was
    // installed.
    bool UpdateProgramFiles();

    // 960 by 720 is enough, although the message names 1024 by 768.
    static bool ScreenLargeEnough(QSize size);
    // Deletes every file directly in the folder; subfolders stay. False for an empty path or a
    // folder that cannot be listed.
    static bool EmptyFolder(const QString &path);
    // Programs (installed executable): names ending ".exe" and the client, design studio and
    // update manager, with or without ".exe", in any letter case.
    static bool IsProgramFileName(const QString &name);
    // Writes a copy of source beside target and renames it over target, so a failed copy never
    // leaves half a file. The copy keeps the source's modification time. A program keeps (or
    // gets) its executable bits; any other file has none.
    static bool ReplaceFile(const QString &source, const QString &target, bool program,
                            QString *error);

private:
    bool installOne(const QString &name);
    // Logs the failure and shows "Unable to Update"; false.
    bool failed() const;
    bool signatureVerifies(const QString &source, const QString &signature) const;
    void log(const QString &text) const;
    void setStatus(const QString &text) const;
    void warn(const QString &caption, const QString &text) const;
    Prompts &prompts() const;

    Options m_options;
    // The sizes the update list gave, by local file name (from the client's manifest).
    QHash<QString, qint64> m_listedSizes;
};
