// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The windows that save into the Project Center and open from it, against the stand-in
// through the Project Center module's services.
#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/net/projectcentercalls.h"
#include "client/projectcenter/projectcentermodule.h"
#include "client/search/criteria/searchrun.h"
#include "client/search/matchlist/listactions.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"

#include <QTemporaryDir>

namespace {

class ProjectCenterCallersE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_session.isValid());
        SessionTempDir = m_session.path();
        module.install();
    }
    void TearDown() override
    {
        neighbourServices() = {};
        LoggedInFixture::TearDown();
    }

    // The names of the clipboard's items, in the server's order.
    QList<QByteArray> clipboard()
    {
        const ServerCall<ProjectItemList> listed
            = calls::projectItems(tcm, { ProjectFolder::ProductClipboard, {} });
        EXPECT_TRUE(listed.answered());
        QList<QByteArray> names;
        for (const ProjectItemRow &row : listed.value.items)
            names.append(row.extra);
        return names;
    }

    ProjectCenterModule module;

private:
    QTemporaryDir m_session;
};

TEST_F(ProjectCenterCallersE2e, AddToPresentationPutsTheTaggedProductsOnTheClipboard)
{
    SessionRec &tab = Sessions[1];
    tab = SessionRec {};
    tab.InUse = true;
    tab.SessionType = stProductSearch;
    ClearSearchCriteria(tab.Criteria);
    SetCriteriaText(tab.Criteria.Keywords, "mug");
    ASSERT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
    ASSERT_GE(tab.ResultCount, 2);
    for (int i = 1; i <= 2; ++i)
        tab.Results[i].Tagged = 1;
    tab.TagCount = 2;
    const QList<QByteArray> before = clipboard();

    Settings.HideAddToPresMsg = false;
    prompts.hideableAnswers.enqueue({ false, false });
    AddTaggedToPresentation(nullptr, 1);

    QList<QByteArray> added = clipboard();
    for (const QByteArray &name : before)
        added.removeOne(name);
    // Product items keep the product number as their extra.
    EXPECT_EQ(added.size(), 2);
    for (const QByteArray &number : added)
        EXPECT_GT(number.toInt(), 0) << number.constData();
    EXPECT_EQ(boxes(), QStringList { "hideable|Saved for Presentation Publisher" });
}

} // namespace
