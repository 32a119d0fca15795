// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/addetailscodec.h"

#include <QByteArray>
#include <QString>

#include <functional>

class PictureBox;
class QWidget;

// The advertisement pictures: their ids by position, the local picture cache (the "Cache"
// folder of the per-user folder) and the advertisement details.

// The cache folder, with a trailing '/'.
QString PictureCacheFolder();
// The cache file name of picture id: the id in decimal, then ".jpg" when id modulo 10 is 1,
// ".bmp" when it is 2, nothing otherwise.
QString PictureCacheFileName(int id);
// Whether the named file exists in the cache folder.
bool IsPictureCached(const QString &fileName);

// Shows picture id from the cache, fetching it first (command 1048) when it is missing and
// the client is logged in, or mayConnect and the connect succeeds. A cached file is touched
// so the cache pruning keeps it. A file that does not load is deleted and fetched once more.
// True when the picture is shown; the control is hidden when it could not be loaded, and
// left alone when it could not be fetched.
bool LoadCachedPicture(int id, PictureBox *image, bool mayConnect);
// Shows a cached picture without going to the server: id 0 or a picture not in the cache
// hides the control. A clickable picture is enabled with the hand cursor.
void ShowCachedPicture(int id, bool clickable, PictureBox *image);
// The advertisement of position (0 or more: the server names its picture id, command 1023,
// stored in pictureId; negative: pictureId as given) into image. Subtype 7 accounts see no
// advertisements, and without a connection none is shown: the control is hidden, false.
bool LoadAdPicture(int position, PictureBox *image, int &pictureId);

// Opens what advertisement adId leads to (command 1049): its picture pages in the session's
// catalog viewer, else its web link, else a notice. callingForm is the window the viewer
// goes back to.
void ShowAdDetails(int adId, QWidget *callingForm);

// Who shows an advertisement's picture pages: given the ad's details and the calling form.
// The catalog viewer installs itself; until then the pages open a catalog-page tab, which
// says that the feature is not available yet. An empty function restores that.
using AdPagesViewer = std::function<void(const AdDetails &ad, QWidget *callingForm)>;
void SetAdPagesViewer(AdPagesViewer viewer);
