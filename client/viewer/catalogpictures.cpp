// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/catalogpictures.h"

#include "client/base/tabfields.h"
#include "client/services/picturecache.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/base/busycursor.h"
#include "client/viewer/frmpic.h"
#include "client/viewer/frmpicres.h"
#include "common/win1252codec.h"

#include <algorithm>
#include <cstring>

namespace {

bool showInViewer(int slot, QWidget *backForm, const QString &nameText, bool showGotoPanel,
                  const AdDetails *ad)
{
    BusyCursor busy;
    SessionRec &rec = Sessions[slot];
    auto *viewer = qobject_cast<TfrmPic *>(rec.PicForm.data());
    if (!viewer) {
        viewer = new TfrmPic(slot);
        rec.PicForm = viewer;
    }
    if (ad)
        viewer->SetAdInfo(*ad);
    if (viewer->ShowPicture(backForm, nameText, showGotoPanel)) {
        if (SessionTabs())
            SessionTabs()->ShowMdiChild(viewer);
        return true;
    }
    rec.PicForm = nullptr;
    viewer->hide();
    viewer->deleteLater();
    return false;
}

} // namespace

bool OpenCatalogPicture(int slot, QWidget *backForm, const QString &nameText, bool showGotoPanel)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return false;
    if (!RunPictureQualityDialog(Sessions[slot].Picture))
        return false;
    return showInViewer(slot, backForm, nameText, showGotoPanel, nullptr);
}

void ShowAdPagesInViewer(const AdDetails &ad, QWidget *callingForm)
{
    Q_UNUSED(callingForm);
    // The pages are fetched into a block of their own, so a viewer already showing a page in
    // the calling tab keeps its block; the tab opens only for a picture that is there.
    SessionPictureRequest block;
    SetSessionPictureRequest(block, 'A', 0, 0, {}, {}, "1", {},
                             ad.secondPage.isEmpty() ? QByteArrayView() : QByteArrayView("2"), 'H');
    std::memcpy(block.adPictureName, ad.firstPage.constData(),
                std::min<std::size_t>(ad.firstPage.size(), sizeof block.adPictureName - 1));
    if (!RunPictureQualityDialog(block))
        return;
    if (!OpenSessionTab(stCatalogPage, {}))
        return;
    const int slot = CurSession;
    SetTabCaption(QStringLiteral("Advertisement"));
    Sessions[slot].Picture = block;
    // The tab has no window of its own behind the viewer: there is nothing to go back to.
    if (!showInViewer(slot, nullptr, QString(), false, &ad))
        CloseCurrentTabOf(slot);
}

namespace {

char firstLetter(const QByteArray &field)
{
    return field.isEmpty() ? '\0' : field.front();
}

bool openCatalogPageTab(int slot)
{
    // The argument is a saved page's description: name text, kind, supplier, year, page name,
    // quality and expiry as tab fields; its picture was fetched as "pictmp.jpg" already.
    SessionRec &rec = Sessions[slot];
    const QByteArray &a = rec.Argument;
    SetSessionPictureRequest(rec.Picture, firstLetter(GetTabField(a, 1)), GetTabFieldInt(a, 2), 0,
                             GetTabField(a, 3), GetTabField(a, 6), GetTabField(a, 4), {}, {},
                             firstLetter(GetTabField(a, 5)));
    SetPictureBlockText(rec.Picture.downloadFileName, "pictmp.jpg");
    return showInViewer(slot, nullptr, Win1252Codec::toUnicode(GetTabField(a, 0)), false, nullptr);
}

} // namespace

void RegisterCatalogViewer()
{
    // A catalog-page tab shows its viewer; a tab opened with a page's description makes it
    // from there, and one without (the viewer is made by whoever opened the tab) shows nothing
    // until then.
    SetSessionBuildHook(stCatalogPage, [](int slot) {
        if (!Sessions[slot].PicForm && !Sessions[slot].Argument.isEmpty()) {
            if (!openCatalogPageTab(slot))
                CloseCurrentTabOf(slot);
            return;
        }
        if (Sessions[slot].PicForm && SessionTabs())
            SessionTabs()->ShowMdiChild(Sessions[slot].PicForm);
    });
    SetAdPagesViewer(ShowAdPagesInViewer);
}

void UnregisterCatalogViewer()
{
    SetSessionBuildHook(stCatalogPage, nullptr);
    SetAdPagesViewer(nullptr);
}
