// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The supplier preference-group list against the stand-in server: the question, the request
// (command 1080), the PDF in the session folder and its opening on the desktop.
#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/print/dmprint.h"
#include "client/print/prefgroupsreport.h"
#include "tests/support/externaltool.h"
#include "tests/support/fakedesktopshell.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class PrefGroupsReportE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoggedInFixture::SetUp());
        ASSERT_TRUE(m_session.isValid());
        // The base fixture's guard puts both back.
        SessionTempDir = m_session.path();
        dmPrint = &print;
        Settings.FontName = u"Liberation Sans"_s;
        Settings.LeftMargin = Settings.RightMargin = 0.5;
        Settings.TopMargin = Settings.BottomMargin = 0.5;
    }

    // Runs the command with the question answered Yes.
    void run()
    {
        prompts.shown.clear();
        prompts.questionAnswers.enqueue(true);
        RunPrefGroupsReport();
    }

    TdmPrint print;
    FakeDesktopShell shell;

private:
    QTemporaryDir m_session;
};

TEST_F(PrefGroupsReportE2e, DemoGetsItsGroupsAsAnOpenedPdf)
{
    run();
    EXPECT_EQ(boxes(), QStringList { u"question|Generate Report?"_s });
    const QString file = SessionTempDir + u"/SuppReport.pdf"_s;
    EXPECT_EQ(PrefGroupsReportFile(), file);
    ASSERT_TRUE(QFileInfo(file).size() > 0);
    ASSERT_EQ(shell.files.size(), 1);
    EXPECT_EQ(shell.files[0].path, file);
    EXPECT_EQ(shell.files[0].action, DesktopShell::FileAction::Open);

    const std::optional<QString> output = ToolOutput(u"pdftotext"_s, { file, u"-"_s });
    if (!output)
        GTEST_SKIP() << "pdftotext is not installed";
    const QString &text = *output;
    EXPECT_TRUE(text.contains(u"Supplier List"_s)) << qPrintable(text);
    for (const QString &group : { u"Group 1"_s, u"Group 2"_s, u"Group 3"_s })
        EXPECT_TRUE(text.contains(group)) << qPrintable(group);
    EXPECT_FALSE(text.contains(u"Group 4"_s));
    // The report names itself in the file.
    EXPECT_TRUE(ToolOutput(u"pdfinfo"_s, { file })
                    .value_or(QString())
                    .contains(u"TAVO Zidede Supplier Preference Group List"_s));
}

TEST_F(PrefGroupsReportE2e, NoAnswerAndNoGroupsMakeNoReport)
{
    // No: nothing is asked of the server.
    prompts.questionAnswers.enqueue(false);
    RunPrefGroupsReport();
    EXPECT_FALSE(control("stats").contains(" 1080="));

    tcm.CloseSocket();
    Settings.LoginID = u"demo2"_s;
    Settings.LoggedIn = false;
    run();
    EXPECT_TRUE(tcm.IsConnected(true)) << "the command connects first";
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].kind, u"information"_s);
    EXPECT_EQ(prompts.shown[1].caption, u"Nothing to print"_s);
    EXPECT_EQ(prompts.shown[1].text, u"There are no suppliers in preference groups right now."_s);
    EXPECT_TRUE(shell.files.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(PrefGroupsReportFile()));
}

// A reply that failed (TCM tells why) or that holds no records writes and opens nothing.
TEST_F(PrefGroupsReportE2e, BrokenReplyMakesNoReport)
{
    for (const char *fault : { "short", "reset", "malformed" }) {
        SCOPED_TRACE(fault);
        if (!tcm.IsConnected(true)) {
            ASSERT_TRUE(tcm.EnsureConnected());
        }
        ASSERT_EQ(control("next-reply 1080 " + QByteArray(fault)), "OK");
        run();
        EXPECT_EQ(prompts.shown.value(0).caption, u"Generate Report?"_s);
        for (const FakePrompts::Shown &box : std::as_const(prompts.shown))
            EXPECT_NE(box.caption, u"Nothing to print"_s);
        EXPECT_TRUE(shell.files.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(PrefGroupsReportFile()));
    }
}

} // namespace
