// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/picturecache.h"

#include "client/base/accounttype.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/tabfields.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/services/picturefiles.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/dostime.h"
#include "common/win1252codec.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// Returns a reference, so the same function serves to read the viewer and to install one. The
// object is built at the first call, whichever caller comes first.
AdPagesViewer &adPagesViewer()
{
    static AdPagesViewer viewer;
    return viewer;
}

// Fetches picture id into the cache when the client is (or may get) logged in.
bool downloadCachedPicture(int id, bool mayConnect)
{
    if (!CM)
        return false;
    // A connect is tried only when there is no connection yet and the caller allows it.
    if (!CM->IsConnected(true) && !(mayConnect && CM->EnsureConnected()))
        return false;
    return calls::pictureFile(*CM, id, PictureCacheFolder(), PictureCacheFileName(id)).answered();
}

} // namespace

QString PictureCacheFolder()
{
    return GetAppDataDir() + QStringLiteral("Cache/");
}

QString PictureCacheFileName(int id)
{
    QString name = QString::number(id);
    // For example 4711 gives "4711.jpg", 4712 "4712.bmp" and 4710 just "4710".
    switch (id % 10) {
    case 1:
        name += QStringLiteral(".jpg");
        break;
    case 2:
        name += QStringLiteral(".bmp");
        break;
    default:
        break;
    }
    return name;
}

bool IsPictureCached(const QString &fileName)
{
    return !fileName.isEmpty() && QFileInfo(PictureCacheFolder() + fileName).isFile();
}

bool LoadCachedPicture(int id, PictureBox *image, bool mayConnect)
{
    const QString path = PictureCacheFolder() + PictureCacheFileName(id);
    // Two passes allow one repair: a damaged cached file fails to load in the first and is
    // deleted, so the second finds nothing and downloads it. With an empty cache both passes may
    // download.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A pipe or folder in the cache is never opened (a pipe would block for ever): it goes
        // like a damaged file.
        const QFileInfo entry(path);
        if (entry.exists() && !entry.isFile())
            QFile::remove(path);
        // Asks the file system again instead of entry, because the removal above may just have
        // changed the answer.
        if (QFileInfo::exists(path)) {
            // Used now: the cache pruning goes by age.
            SetFileTimes(path, QDateTime::currentDateTimeUtc());
        } else if (!downloadCachedPicture(id, mayConnect)) {
            // Leaves the control as it is; a caller that wants it hidden does that itself, as
            // ShowCachedPicture does.
            return false;
        }
        if (LoadPictureFile(path, image)) {
            image->show();
            return true;
        }
        // A damaged file is fetched once more.
        QFile::remove(path);
    }
    image->hide();
    return false;
}

void ShowCachedPicture(int id, bool clickable, PictureBox *image)
{
    // The hide is needed here because LoadCachedPicture does not touch the control when the
    // picture cannot be fetched.
    if (id == 0 || !LoadCachedPicture(id, image, false))
        image->hide();
    // Set for a hidden picture too, so the state and cursor are right whenever the control is
    // shown later.
    image->setEnabled(clickable);
    if (clickable)
        image->setCursor(Qt::PointingHandCursor);
    else
        image->unsetCursor();
}

bool LoadAdPicture(int position, PictureBox *image, int &pictureId)
{
    // The account is tested first, so a subtype 7 account never causes a connect.
    if (IsSubtype7() || !CM || !CM->EnsureConnected()) {
        image->hide();
        return false;
    }
    // Written before the picture is loaded, so the caller holds the new id even when the load
    // below fails.
    if (position >= 0)
        pictureId = calls::adPictureId(*CM, position).value;
    return LoadCachedPicture(pictureId, image, true);
}

void ShowAdDetails(int adId, QWidget *callingForm)
{
    if (!CM || !CM->EnsureConnected())
        return;
    const std::optional<AdDetails> info = calls::adDetails(*CM, adId).value;
    if (!info) {
        ShowInfoBox(QStringLiteral("Ad Information Not Available"),
                    QStringLiteral("The ad information could not be retrieved right now."));
        return;
    }
    // Pages win over a web link: an ad that has both opens only its pages.
    if (!info->firstPage.isEmpty()) {
        // An empty function tests false, which leads to the catalog-page tab; its caption is set
        // only when the tab did open.
        if (adPagesViewer())
            adPagesViewer()(*info, callingForm);
        else if (OpenSessionTab(stCatalogPage, {}))
            SetTabCaption(QStringLiteral("Advertisement"));
        return;
    }
    if (!info->webLink.isEmpty()) {
        OpenUrl(Win1252Codec::toUnicode(info->webLink), true);
        return;
    }
    ShowInfoBox(QStringLiteral("No Additional Ad Information"),
                QStringLiteral("There is not any additional information for this ad at this "
                               "time.  Please contact the advertiser directly for more "
                               "information."));
}

void SetAdPagesViewer(AdPagesViewer viewer)
{
    // Replaces the viewer installed before; later calls of ShowAdDetails use the new one.
    adPagesViewer() = std::move(viewer);
}
