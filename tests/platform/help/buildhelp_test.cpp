// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The build step of a help file: a help project with a listed file missing, a page named but
// not listed, a topic that links to a page the project does not hold, or a page that names a
// file for the help engine to read fails the build.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs the help build script in a cmake process of its own, once for each row of a table of
// projects. A row's change edits a new copy of the fixture, build returns the success and the
// printed text, and the test compares both with what the row expects. The folder is made anew for
// each row, so one row's damage cannot reach the next. The limit is in milliseconds and covers one
// cmake run: two minutes.
constexpr int kWaitMs = 120000;

struct BuildResult
{
    bool ok = false;
    QString output;
};

// Takes only the files directly in the fixture folder, not those in subfolders. QFile::copy does
// not overwrite, so the target must not hold these names yet.
void copyFixture(const QString &to)
{
    const QDir from(QStringLiteral(HELP_FIXTURE_DIR));
    for (const QString &name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), to + u'/' + name)) << name.toStdString();
}

// Replaces every occurrence. The check that the old text is there matters: if the fixture's
// wording changed, the replacement would do nothing and the row would test an undamaged project.
void replaceIn(const QString &path, const QString &before, const QString &after)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    ASSERT_TRUE(text.contains(before)) << before.toStdString();
    text.replace(before, after);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

BuildResult build(const QString &project, const QString &output)
{
    QProcess cmake;
    // Error messages go to the standard error stream; merged, they are part of what readAll
    // returns, where the test looks for the file's name.
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    // The -D definitions have to stand before -P, or the script would run without them.
    cmake.start(QStringLiteral(CMAKE_PROGRAM),
                { u"-DQHELPGENERATOR="_s + QStringLiteral(QHELPGENERATOR), u"-DPROJECT="_s + project,
                  u"-DOUTPUT="_s + output, u"-P"_s, QStringLiteral(BUILDHELP_SCRIPT) });
    // The wait also fails when cmake could not be started, so that case gives the same text.
    if (!cmake.waitForFinished(kWaitMs))
        return { false, u"cmake did not finish"_s };
    // An exit code means something only after a normal exit; a crash counts as a failed build.
    return { cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0,
             QString::fromLocal8Bit(cmake.readAll()) };
}

TEST(BuildHelp, AFaultInTheProjectFailsTheBuildAndNamesTheFile)
{
    const struct
    {
        const char *name;
        std::function<void(const QString &dir)> change;
        bool builds;
        // Text the output must contain. Where a page or style sheet names something to read, it
        // holds the reason in brackets too, so a failure for another cause does not pass.
        const char *named;
    } cases[] = {
        { "complete", [](const QString &) {}, true, "" },
        { "listed topic missing",
          [](const QString &dir) { ASSERT_TRUE(QFile::remove(dir + u"/beta.html"_s)); }, false,
          "beta.html" },
        { "contents name a page not listed",
          [](const QString &dir) {
              replaceIn(dir + u"/fixture.qhp"_s, u"<file>beta.html</file>"_s, QString());
          },
          false, "beta.html" },
        { "topic links to a page not in the project",
          [](const QString &dir) {
              replaceIn(dir + u"/alpha.html"_s, u"href=\"beta.html\""_s, u"href=\"gamma.html\""_s);
          },
          false, "gamma.html" },
        // The help engine's indexer would read each of these from the disk.
        { "table background",
          [](const QString &dir) {
              replaceIn(dir + u"/beta.html"_s, u"<body>"_s,
                        u"<body><table background=\"/tmp/x.png\"><tr><td>x</td></tr></table>"_s);
          },
          false, "beta.html (a background attribute)" },
        { "style background",
          [](const QString &dir) {
              replaceIn(dir + u"/beta.html"_s, u"<body>"_s,
                        u"<body><p style=\"background-image: URL(file:///tmp/x.png)\">x</p>"_s);
          },
          false, "beta.html (url())" },
        { "style sheet background",
          [](const QString &dir) {
              replaceIn(dir + u"/style.css"_s, u"color: #1f3b66;"_s,
                        u"background: url(x.png);"_s);
          },
          false, "style.css (url())" },
        { "style sheet import",
          [](const QString &dir) {
              replaceIn(dir + u"/style.css"_s, u"h1"_s, u"@import \"/tmp/x.css\";\nh1"_s);
          },
          false, "style.css (@import)" },
        { "style sheet the project does not list",
          [](const QString &dir) {
              replaceIn(dir + u"/alpha.html"_s, u"href=\"style.css\""_s,
                        u"href=\"/tmp/x.css\""_s);
          },
          false, "alpha.html (a link to /tmp/x.css)" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        copyFixture(dir.path());
        c.change(dir.path());
        const QString output = dir.filePath(u"out/fixture.qch"_s);
        // The output gets a folder apart from the project's files, so the count at the end sees
        // only what the build wrote.
        QDir().mkpath(QFileInfo(output).absolutePath());

        const BuildResult result = build(dir.filePath(u"fixture.qhp"_s), output);
        EXPECT_EQ(result.ok, c.builds) << result.output.toStdString();
        // Checked apart from the exit code: a failed build that still leaves a help file is an
        // error too.
        EXPECT_EQ(QFileInfo::exists(output), c.builds);
        EXPECT_TRUE(result.output.contains(QLatin1String(c.named))) << result.output.toStdString();
        // Nothing half-made is left beside the help file.
        EXPECT_EQ(QDir(QFileInfo(output).absolutePath()).entryList(QDir::Files).size(),
                  c.builds ? 1 : 0);
    }
}

} // namespace
