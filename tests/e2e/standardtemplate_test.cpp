// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The standard presentation template: the client fetches the stand-in's template, written at
// build time by the client's own writer, and opens it as a new untitled document.
#include "clientserverfixture.h"

#include "client/net/sessioncalls.h"
#include "client/presentations/presentationfileio.h"
#include "common/protocol/sessioncodec.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Drives one fetch call to both of its outcomes. In the first case the template lands in a folder
// under the data directory, and the reader then turns that file into a document whose fields are
// compared one by one. In the second the server is started on an empty samples folder, so the same
// call has to come back refused with no file left behind. Both cases end by checking that no
// message box appeared.
class StandardTemplateE2e : public LoggedInFixture
{
protected:
    QString folder() const { return dataDir() + u"/templates"_s; }
    QString templatePath() const
    {
        return folder() + u'/' + QLatin1String(kStandardTemplateFile);
    }
};

TEST_F(StandardTemplateE2e, FetchedTemplateOpensAsANewDocumentWithoutItems)
{
    // The target folder has to exist before the fetch; mkpath also returns true when it is already
    // there.
    ASSERT_TRUE(QDir().mkpath(folder()));

    const ServerCall<bool> fetched = calls::standardTemplate(tcm, folder());

    ASSERT_TRUE(fetched.answered());
    const std::optional<OpenedPresentation> opened
        = ReadPresentationFile(templatePath(), dataDir() + u"/autosave.tpp"_s,
                               QDate(2026, 5, 4), prompts);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(opened->isTemplate);
    EXPECT_TRUE(opened->fileName.isEmpty()) << "a template opens untitled";
    EXPECT_TRUE(opened->itemFiles.isEmpty());
    const PresentationDocument &d = opened->document;
    // The formatting the Reset buttons restore.
    EXPECT_EQ(d.TextFont.name, "Arial");
    EXPECT_EQ(d.TextFont.size, 10);
    EXPECT_EQ(d.BanFont.color, 0xFFFFFF);
    EXPECT_EQ(d.BanBackClr, 0xFF0000);
    EXPECT_EQ(d.PriceFont.size, 8);
    EXPECT_EQ(d.PriceFont.color, 0x800000);
    EXPECT_EQ(d.PrcGridBackClr, 0xC0C0C0);
    EXPECT_EQ(d.LeftMarg, "1.0");
    EXPECT_EQ(d.ShowPriceRowLabel, "Price");
    EXPECT_EQ(boxes(), QStringList());
}

// A stand-in whose samples folder has no template.
class MissingTemplateE2e : public ClientServerFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in a called function only returns from that function, so the wrapper
        // is what stops this SetUp as well.
        ASSERT_NO_FATAL_FAILURE(ClientServerFixture::SetUp());
        ASSERT_TRUE(m_samples.isValid());
        // The temporary folder is a member, so it exists before SetUp runs and lasts until the
        // fixture is destroyed, after the server was pointed at it.
        ASSERT_NO_FATAL_FAILURE(startServer({ u"--samples-dir"_s, m_samples.path() }));
        ASSERT_TRUE(tcm.EnsureConnected());
    }

private:
    QTemporaryDir m_samples;
};

TEST_F(MissingTemplateE2e, IsRefusedAndWritesNothing)
{
    const ServerCall<bool> fetched = calls::standardTemplate(tcm, dataDir());

    EXPECT_TRUE(fetched.refused());
    EXPECT_FALSE(QFileInfo::exists(dataDir() + u'/' + QLatin1String(kStandardTemplateFile)));
    // A refusal is an ordinary reply: the connection stays up.
    EXPECT_TRUE(tcm.IsConnected(true));
    EXPECT_EQ(boxes(), QStringList());
}

} // namespace
