// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The windows that save into the Project Center and open from it, against the stand-in
// through the Project Center module's services.
#include "projectcenterwindowfixture.h"

#include "client/base/folders.h"
#include "client/net/projectcentercalls.h"
#include "client/projectcenter/projectcentermodule.h"
#include "client/search/criteria/searchrun.h"
#include "client/search/matchlist/listactions.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "client/session/sessionpicturerequest.h"
#include "client/session/sessions.h"
#include "client/viewer/catalogpictures.h"
#include "client/viewer/frmpic.h"
#include "client/widgets/pictureview.h"

#include <QTemporaryDir>

namespace {

class ProjectCenterCallersE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function. Without this check
        // the module would be installed although the login had failed.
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
        // The clipboard is asked for by its fixed folder id, so no folder listing is needed first.
        // What is collected is each row's extra, which for a product is its number.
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
    // Slot 1 is filled by hand, as no tab is opened here. The same number goes to
    // AddTaggedToPresentation below, so the two must stay in step.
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
    // The two rows were tagged directly, without the code that keeps the count, so the count is
    // set to match. Results are numbered from 1, so these are the first two hits.
    tab.TagCount = 2;
    const QList<QByteArray> before = clipboard();

    Settings.HideAddToPresMsg = false;
    // The answer has to be queued before the call that shows the box. The setting above keeps the
    // box from being suppressed, and the last check expects it.
    prompts.hideableAnswers.enqueue({ false, false });
    AddTaggedToPresentation(nullptr, 1);

    // One occurrence is taken away for each earlier name, so a product that was already on the
    // clipboard still counts when it is added again: with 500001 before and 500001, 500001, 500004
    // after, two are left.
    QList<QByteArray> added = clipboard();
    for (const QByteArray &name : before)
        added.removeOne(name);
    // Product items keep the product number as their extra.
    EXPECT_EQ(added.size(), 2);
    for (const QByteArray &number : added)
        EXPECT_GT(number.toInt(), 0) << number.constData();
    EXPECT_EQ(boxes(), QStringList { "hideable|Saved for Presentation Publisher" });
}

// Adds the module and the catalog viewer to the window fixture, so that a page can be saved from
// one window and opened from the other.
class ProjectCenterRoundTripE2e : public ProjectCenterWindowE2e
{
protected:
    void SetUp() override
    {
        ProjectCenterWindowE2e::SetUp();
        if (HasFatalFailure())
            return;
        module.install();
        RegisterCatalogViewer();
    }
    void TearDown() override
    {
        UnregisterCatalogViewer();
        neighbourServices() = {};
        CloseAllSessions();
        // Forms handed to deleteLater are destroyed only when their event is delivered. Delivering
        // it here ends them while the base fixture's objects still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProjectCenterWindowE2e::TearDown();
    }

    ProjectCenterModule module;
};

// A page saved from the catalog viewer into a folder the user picks comes back from there in a
// catalog-page tab of its own, showing the same page.
TEST_F(ProjectCenterRoundTripE2e, ACatalogPageSavedFromTheViewerOpensAgainFromItsFolder)
{
    Settings.HidePicResMsg = true;
    Settings.DefaultPicRes = 'S';
    ASSERT_TRUE(OpenSessionTab(stCatalogPage, {}));
    // The page just opened is the last tab. Its slot is kept, because the reopened page must turn
    // up in a different one.
    const int slot = tabs.tabs.last().slot;
    SetSessionPictureRequest(Sessions[slot].Picture, 'C', 50001, 0, "", "", "3", "", "", '?');
    ASSERT_TRUE(OpenCatalogPicture(slot, nullptr, QStringLiteral("ACME"), true));
    auto *page = qobject_cast<TfrmPic *>(Sessions[slot].PicForm.data());
    ASSERT_NE(page, nullptr);
    const QString title = page->windowTitle();
    const QSize size = page->Pic->picture().size();

    // The dialog is modal and SaveToPCClick does not return until it closes, so its handling has
    // to be arranged beforehand.
    driveDialog([](TfrmProjectCenter &w) {
        selectFolder(w, "Spring Promotion");
        w.SaveBtnClick();
    });
    page->SaveToPCClick();
    const qint32 spring = folderNamed(tcm, "Spring Promotion");
    // The dialog's suggested name was left as it was, so the item is looked up under the viewer's
    // window title.
    ASSERT_GT(itemNamed(tcm, spring, title.toLatin1()), 0) << title.toStdString();

    const auto w = browse();
    selectFolder(*w, "Spring Promotion");
    selectRows(*w, { title });
    w->FileListDblClick();
    const int reopened = tabs.tabs.last().slot;
    // Were the first tab still the last one, the checks below would compare the page with itself
    // and pass.
    ASSERT_NE(reopened, slot);
    EXPECT_EQ(Sessions[reopened].SessionType, stCatalogPage);
    auto *again = qobject_cast<TfrmPic *>(Sessions[reopened].PicForm.data());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->windowTitle(), title);
    EXPECT_EQ(again->Pic->picture().size(), size);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
}

} // namespace
