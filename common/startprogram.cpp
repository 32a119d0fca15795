// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/startprogram.h"

#include <QProcess>

// Runs a program with its standard streams on the null device, either blocking without a time
// limit until it ends or leaving it detached. The result tells only whether it started, never its
// exit code.
bool StartProgram(const QString &program, const QStringList &arguments, bool wait,
                  QString *failureText)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    bool started = false;
    if (wait) {
        process.start();
        started = process.waitForStarted(-1);
        if (started)
            process.waitForFinished(-1);
    } else {
        // Detached, because destroying a QProcess kills a child it still runs.
        started = process.startDetached();
    }
    if (!started && failureText) {
        *failureText = QStringLiteral("I could not start ")
            + QStringList(QStringList { program } + arguments).join(u' ') + u'.';
    }
    return started;
}
