// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/externaltool.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

// Runs outside programs synchronously and hands their output to tests. ToolOutput looks the
// program up first, so a missing one gives nullopt while a failed run gives an empty text. RunTool
// does the work with bounded waits, and PdfPageCount parses the text it gets through ToolOutput.
bool HasTool(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

ToolRun RunTool(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    run.started = process.waitForStarted(10000);
    if (!run.started)
        return run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    // After a crash the exit code means nothing, so -1 stands in for it and keeps ok() false.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

std::optional<QString> ToolOutput(const QString &program, const QStringList &arguments,
                                  int timeoutMs)
{
    if (!HasTool(program))
        return std::nullopt;
    const ToolRun run = RunTool(program, arguments, timeoutMs);
    return run.ok() ? QString::fromUtf8(run.out) : QString();
}

int PdfPageCount(const QString &pdfFile)
{
    // A missing pdfinfo and a failed run both become an empty text, which cannot match below and
    // ends as -1.
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), { pdfFile }).value_or(QString());
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral(R"(^Pages:\s+(\d+)\s*$)"),
                             QRegularExpression::MultilineOption)
              .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
