// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioproject.h"

#include "studio/content/convert/tpgpictureconvert.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/ui/tools/saveimageoptions.h"
#include "studio/view/editor/tpgsceneeditor.h"

#include <QRect>

namespace studio {

QString PictureDialogFilter() { return {}; }
QString ProjectDialogFilter() { return {}; }
QString QtFilterOf(const QString &windowsFilter) { return windowsFilter; }
bool IsSvgFileName(const QString &fileName) { return fileName.endsWith(QStringLiteral(".svg")); }
std::unique_ptr<TpgScene> ReadProjectFile(const QString &) { return std::make_unique<TpgScene>(); }
void WriteProjectFile(TpgScene &, const QString &) { }
QString PictureToLoad(const QString &fileName, const QString &, const TpgGhostscriptSettings &,
                      const std::function<void(const QString &)> &)
{
    return fileName;
}
bool LoadProductImage(TpgSceneEditor &, TpgScene &, const QString &) { return false; }
void RenderAndSaveImage(TpgSceneEditor &, const SaveImageOptions &, const QString &) { }
QString WithImageSuffix(const QString &fileName, uint8_t) { return fileName; }
QRect PrintedPictureRect(const QSize &, const QRect &) { return {}; }
void PrintScene(TpgSceneEditor &, QPrinter &, const QDate &) { }
bool EmailScene(TpgSceneEditor &, const QString &, DesktopShell &) { return false; }

} // namespace studio
