// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Outside programs that read what our code wrote (pdfinfo, pdftotext, soffice, xmllint).
// A test whose reader is not installed skips instead of failing:
//
//   const auto text = ToolOutput("pdftotext", {file, "-"});
//   if (!text) GTEST_SKIP() << "pdftotext is not installed";
struct ToolRun
{
    bool started = false;
    bool finished = false; // within the time-out
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool ok() const { return started && finished && exitCode == 0; }
};

bool HasTool(const QString &program);
ToolRun RunTool(const QString &program, const QStringList &arguments, int timeoutMs = 60000);
// The standard output of a run that succeeded; an empty text for a failed run; nullopt when
// the program is not installed.
std::optional<QString> ToolOutput(const QString &program, const QStringList &arguments,
                                  int timeoutMs = 30000);
// The page count that pdfinfo reports, -1 when it cannot tell.
int PdfPageCount(const QString &pdfFile);
