// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/systemdesktopshell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The shell as a user who may not read the file, whatever rights the tests run with.
class NoReadRightsShell : public SystemDesktopShell
{
protected:
    // Answers no for any file, so the AccessDenied path can be reached even where the file system
    // itself would allow reading.
    bool isReadable(const QFileInfo &) const override { return false; }
};

// Puts stand-ins for the desktop's tools on PATH. Each records its arguments, NUL-separated,
// in <name>.args and then creates <name>.done, using shell built-ins only.
class SystemDesktopShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tools.isValid());
        ASSERT_TRUE(files.isValid());
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools.path()));
    }
    void TearDown() override { qputenv("PATH", m_savedPath); }

    void addTool(const QString &name)
    {
        const QString base = tools.filePath(name);
        QFile script(base);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The .args file is emptied before the loop, so a run without arguments leaves an empty
        // file rather than none. The .done file comes last because toolArguments() takes its
        // presence as proof that .args is complete. The paths stand in single quotes, so they must
        // not contain one.
        script.write("#!/bin/sh\n: > '" + QFile::encodeName(base) + ".args'\n"
                     "for a in \"$@\"; do printf '%s\\0' \"$a\" >> '" + QFile::encodeName(base)
                     + ".args'; done\n: > '" + QFile::encodeName(base) + ".done'\n");
        // Closing writes out the buffered script, and Linux refuses to execute a file that is
        // still open for writing.
        script.close();
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments the tool was started with, once it has run.
    QStringList toolArguments(const QString &name)
    {
        const QString base = tools.filePath(name);
        // A started tool may still be running when the shell's call returns, so this polls for up
        // to ten seconds. The "<not run>" entry keeps a tool that never ran distinct from one that
        // ran with no arguments, which gives an empty list.
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(base + QStringLiteral(".done")); },
                             10000)) {
            return {QStringLiteral("<not run>")};
        }
        QFile file(base + QStringLiteral(".args"));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not run>")};
        // Each argument ends in a NUL, so "a\0b\0" splits into "a", "b" and an empty tail. An
        // empty file gives just the empty tail, and dropping it leaves an empty list.
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
        arguments.removeLast(); // after the last NUL
        return arguments;
    }

    // Creates an empty file, closed when the QFile goes out of scope. EXPECT_TRUE is used because
    // a failing ASSERT_TRUE returns no value and so only compiles in void functions.
    QString makeFile(const QString &name)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Separate from the files directory, so that nothing made by makeFile() is on PATH.
    QTemporaryDir tools;
    QTemporaryDir files;
    // Built before SetUp() changes PATH, and kept while tests add tools, so the tests depend on
    // tools being looked up at the time of the call.
    SystemDesktopShell shell;

private:
    QByteArray m_savedPath;
};

} // namespace

TEST_F(SystemDesktopShellTest, ComposesMailWithXdgEmailArgumentList)
{
    addTool(QStringLiteral("xdg-email"));
    const QString attachment = makeFile(QStringLiteral("Order.pdf"));
    // Quotes, blanks and shell syntax reach xdg-email untouched: no shell in between. Line
    // ends go as plain LF, whatever the body held (xdg-email makes them CR LF).
    EXPECT_EQ(shell.composeMail(QStringLiteral("rep@x.com"),
                                QStringLiteral("A \"quoted\" $(subject)"),
                                QStringLiteral("\r\n\nhttp://x.com/a b\r\rend\n"), {attachment}),
              DesktopShell::MailResult::Started);
    // In the body, "\r\n" counts as one line end and the "\n" after it as a second, while each
    // lone "\r" becomes its own "\n". The recipient comes last, after the options.
    EXPECT_EQ(toolArguments(QStringLiteral("xdg-email")),
              QStringList({QStringLiteral("--subject"), QStringLiteral("A \"quoted\" $(subject)"),
                           QStringLiteral("--body"), QStringLiteral("\n\nhttp://x.com/a b\n\nend\n"),
                           QStringLiteral("--attach"), attachment, QStringLiteral("rep@x.com")}));
}

TEST_F(SystemDesktopShellTest, LeavesOutEmptyMailParts)
{
    addTool(QStringLiteral("xdg-email"));
    EXPECT_EQ(shell.composeMail(QString(), QString(), QString(), {}),
              DesktopShell::MailResult::Started);
    // An empty part drops its option as well, rather than passing an empty value after it.
    EXPECT_EQ(toolArguments(QStringLiteral("xdg-email")), QStringList());
}

TEST_F(SystemDesktopShellTest, ReportsMissingXdgEmail)
{
    EXPECT_EQ(shell.composeMail(QStringLiteral("rep@x.com"), QStringLiteral("S"), QString(), {}),
              DesktopShell::MailResult::ToolMissing);
}

TEST_F(SystemDesktopShellTest, PrintsThroughLpWithTheAbsolutePath)
{
    // A bare name with a leading dash could be taken for an option; the absolute path starts with
    // a slash.
    const QString file = makeFile(QStringLiteral("-report.pdf"));
    EXPECT_EQ(shell.openFile(file, DesktopShell::FileAction::Print),
              DesktopShell::FileResult::NoHandler);

    addTool(QStringLiteral("lp"));
    EXPECT_EQ(shell.openFile(file, DesktopShell::FileAction::Print),
              DesktopShell::FileResult::Done);
    EXPECT_EQ(toolArguments(QStringLiteral("lp")), QStringList{QFileInfo(file).absoluteFilePath()});
}

TEST_F(SystemDesktopShellTest, RefusesMissingFiles)
{
    // With lp in place, NotFound cannot be due to a missing tool, and a print job started by
    // mistake would leave its marker.
    addTool(QStringLiteral("lp"));
    for (const auto action : {DesktopShell::FileAction::Open, DesktopShell::FileAction::Print}) {
        EXPECT_EQ(shell.openFile(files.filePath(QStringLiteral("none.pdf")), action),
                  DesktopShell::FileResult::NotFound);
        EXPECT_EQ(shell.openFile(QString(), action), DesktopShell::FileResult::NotFound);
    }
    EXPECT_FALSE(QFileInfo::exists(tools.filePath(QStringLiteral("lp.done"))));
}

TEST_F(SystemDesktopShellTest, RefusesUnreadableFiles)
{
    addTool(QStringLiteral("lp"));
    const QString locked = makeFile(QStringLiteral("locked.pdf"));
    QFile::setPermissions(locked, QFile::WriteOwner);
    // Root reads any file: there a shell without the right to read it stands in.
    NoReadRightsShell noReadRights;
    // Both branches are lvalues, so the reference binds to the chosen object itself and the
    // override stays in effect.
    SystemDesktopShell &refusing = QFileInfo(locked).isReadable() ? noReadRights : shell;
    EXPECT_EQ(refusing.openFile(locked, DesktopShell::FileAction::Open),
              DesktopShell::FileResult::AccessDenied);
    EXPECT_EQ(refusing.openFile(locked, DesktopShell::FileAction::Print),
              DesktopShell::FileResult::AccessDenied);
    EXPECT_FALSE(QFileInfo::exists(tools.filePath(QStringLiteral("lp.done"))));
}

TEST_F(SystemDesktopShellTest, AsksXdgMimeForTheFilesTypeAndItsProgram)
{
    const QString file = makeFile(QStringLiteral("-Catalog.pdf"));
    const QString absolute = QFileInfo(file).absoluteFilePath();
    // No xdg-mime: the desktop cannot tell.
    EXPECT_EQ(shell.openHandler(file), DesktopShell::Handler::Unknown);

    struct Case
    {
        // Pasted into the script as a single-quoted printf format, so it must hold no quote or
        // percent sign.
        const char *typeAnswer; // what "query filetype" writes
        int typeExit;
        const char *programAnswer; // what "query default" writes
        int programExit;
        DesktopShell::Handler expected;
    };
    // Missing needs both queries to exit with 0, a usable type and an empty program answer. A
    // failed query, or a type answer without a slash, leaves the result Unknown.
    const Case cases[] = {
        { "application/pdf\n", 0, "org.gnome.Evince.desktop\n", 0, DesktopShell::Handler::Present },
        { "application/pdf\n", 0, "", 0, DesktopShell::Handler::Missing },
        { "", 5, "", 0, DesktopShell::Handler::Unknown },
        { "not a type\n", 0, "", 0, DesktopShell::Handler::Unknown },
        { "application/pdf\n", 0, "", 4, DesktopShell::Handler::Unknown },
    };
    const QString base = tools.filePath(QStringLiteral("xdg-mime"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typeAnswer) + "|" + c.programAnswer);
        // The script only appends, so arguments from the previous case would otherwise be counted
        // again.
        QFile::remove(base + QStringLiteral(".args"));
        QFile script(base);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The second argument selects the answer: "query filetype <path>" takes the first branch
        // and "query default <type>" the second. There is no .done marker here, as openHandler()
        // needs the script's output and exit code before it can answer.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '"
                     + QFile::encodeName(base)
                     + ".args'; done\n"
                       "case \"$2\" in\n"
                       "filetype) printf '"
                     + QByteArray(c.typeAnswer) + "'; exit " + QByteArray::number(c.typeExit)
                     + " ;;\n"
                       "default) printf '"
                     + QByteArray(c.programAnswer) + "'; exit " + QByteArray::number(c.programExit)
                     + " ;;\n"
                       "esac\nexit 1\n");
        script.close();
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        EXPECT_EQ(shell.openHandler(file), c.expected);
        QStringList expectedArguments { QStringLiteral("query"), QStringLiteral("filetype"),
                                        absolute };
        // The second query is expected only after a usable type, and with the type's trailing
        // newline removed. For "not a type" the record therefore ends after the first three
        // arguments.
        if (c.typeExit == 0 && QByteArray(c.typeAnswer).contains('/'))
            expectedArguments << QStringLiteral("query") << QStringLiteral("default")
                              << QStringLiteral("application/pdf");
        QFile arguments(base + QStringLiteral(".args"));
        ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
        QStringList recorded = QString::fromUtf8(arguments.readAll()).split(QChar(0));
        recorded.removeLast();
        EXPECT_EQ(recorded, expectedArguments);
    }

    // A file that is not there is not asked about.
    QFile::remove(base + QStringLiteral(".args"));
    // With the old record gone, an .args file could only come from a new call of the script.
    EXPECT_EQ(shell.openHandler(files.filePath(QStringLiteral("none.pdf"))),
              DesktopShell::Handler::Unknown);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".args")));
}
