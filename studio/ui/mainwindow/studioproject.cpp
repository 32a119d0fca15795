// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioproject.h"

#include "platform/desktopshell.h"
#include "studio/content/convert/tpgpictureconvert.h"
#include "studio/content/raster/tpgimagecopies.h"
#include "studio/content/svg/tpgsvgimporter.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/file/tpgbinarystorage.h"
#include "studio/model/geometry/tpgcolorformat.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/ui/mainwindow/studioflatten.h"
#include "studio/ui/tools/saveimageoptions.h"
#include "studio/view/editor/tpgsceneeditor.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QRect>
#include <QSaveFile>
#include <QSize>
#include <QStringList>

namespace studio {

namespace {

// Brings pictures and projects into a scene and takes the scene out again as a project, an image
// file, a printed page or a mail attachment. On the way in, PictureToLoad yields a file, converted
// first if its format needs it, and ReadProductImage builds a scene around such a picture, while
// ReadProjectFile restores a whole scene. On the way out, saving, printing and mailing all render
// through the editor's RenderToBitmap. Failures are mostly thrown as TpgError; ReadProductImage
// instead answers an unreadable or empty picture with null. The two filter constants alternate
// description and patterns, separated by bars, as QtFilterOf expects.
constexpr char kPictureFilter[] = "Image files (*.jpg,*.jpeg,*.eps,*.psd,*.png,*.gif,*.tif,*.bmp)|"
                                  "*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.psd;*.tif;*.eps";
constexpr char kProjectFilter[] = "Project files (*.kmd)|*.kmd";

TpgColorFormat FormatOfBitmapType(uint8_t bitmapType)
{
    switch (bitmapType) {
    case sbtARGBPremultiplied:
        return cfRGBA8Premultiplied;
    case sbtRGB:
        return cfRGB8;
    // Any other value, known or not, is rendered with straight alpha.
    default:
        return cfRGBA8;
    }
}

} // namespace

// Turns description and pattern pairs into Qt's form: "Project files (*.kmd)|*.kmd" becomes
// "Project files (*.kmd)", and several pairs are joined by two semicolons. Semicolons between
// patterns become spaces.
QString QtFilterOf(const QString &windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs; a last part without a partner is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Qt takes the patterns from the last parentheses: a list in the description
        // ("Image files (*.jpg,*.png)") would only be shown twice.
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            // A description that is nothing but a parenthesised text is kept, since cutting it
            // would leave no description.
            if (open > 0)
                description = description.left(open).trimmed();
        }
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            pattern = pattern.trimmed();
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString PictureDialogFilter()
{
    return QtFilterOf(QString::fromLatin1(kPictureFilter));
}

QString ProjectDialogFilter()
{
    return QtFilterOf(QString::fromLatin1(kProjectFilter));
}

bool IsSvgFileName(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".svg"), Qt::CaseSensitive);
}

bool IsProjectFileName(const QString &fileName)
{
    return fileName.endsWith(QStringLiteral(".kmd"), Qt::CaseInsensitive);
}

// The name alone decides the reader: whatever IsSvgFileName does not accept is read as a binary
// project. Errors thrown by either reader pass to the caller, and the half-filled scene is freed
// on the way.
std::unique_ptr<TpgScene> ReadProjectFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TpgError("Could not read file");
    auto scene = std::make_unique<TpgScene>();
    if (IsSvgFileName(fileName)) {
        TpgSvgImporter importer;
        // The importer's messages are dropped; only exceptions tell the caller of a failed import.
        importer.OnMessage = [](const std::string &) {};
        importer.Import(file, *scene);
    } else {
        TpgBinaryStorage storage(scene.get(), &file);
        scene->LoadFromStorage(&storage);
    }
    return scene;
}

void WriteProjectFile(TpgScene &scene, const QString &fileName)
{
    // A write that fails half-way is discarded by QSaveFile: the old project survives.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw TpgError("Could not write file");
    {
        // The inner block ends the storage's life before the commit, so it cannot touch the file
        // afterwards.
        TpgBinaryStorage storage(&scene, &file);
        scene.SaveToStorage(&storage);
    }
    // Only here does the new content take the place of the old file. An earlier write error also
    // makes the commit fail.
    if (!file.commit())
        throw TpgError("Could not write file");
}

// The result records whether the file is a converted one or the user's own, through Converted or
// Original. Only the EPS conversion uses report; both conversions follow progress.
TpgPictureFile PictureToLoad(const QString &fileName, const QString &tempFolder,
                             const TpgGhostscriptSettings &ghostscript,
                             const std::function<void(const QString &message)> &report,
                             const TpgProgress &progress)
{
    switch (PictureConversionFor(fileName)) {
    case TpgPictureConversion::Bitmap:
        return TpgPictureFile::Converted(
            ConvertPictureToBmp(fileName, tempFolder, nullptr, progress));
    case TpgPictureConversion::Eps:
        return TpgPictureFile::Converted(
            ConvertEpsWithGhostscript(fileName, tempFolder, ghostscript, report, progress));
    case TpgPictureConversion::None:
        break;
    }
    return TpgPictureFile::Original(fileName);
}

std::unique_ptr<TpgScene> ReadProductImage(const QString &fileName)
{
    auto scene = std::make_unique<TpgScene>();
    TpgViewPort *root = scene->RootViewPort();
    auto *view = static_cast<TpgImageView *>(
        TpgElement::CreateWithParent(TpgImageView::StaticClass, root));
    try {
        // Only TpgError is turned into a null result; other exceptions reach the caller.
        view->LoadFromFile(fileName);
    } catch (const TpgError &) {
        return nullptr;
    }
    TpgBitmap *photo = view->GetBitmap();
    if (!photo || photo->IsEmpty())
        return nullptr;
    // View and root both take the photo's pixel size, so an 800 x 600 photo gives an 800 x 600
    // scene.
    SetPixelSize(view, photo->Width(), photo->Height());
    view->GetEditorOptions()->SetOptions(view, eoBackground);
    SetPixelSize(root, photo->Width(), photo->Height());
    // The photo becomes a picture of the scene's own, so the retouching tools can change it
    // and the project keeps it when the file is gone. With nothing but the photo in the scene,
    // rendering it into a new picture at one pixel per pixel would only copy it: the decoded
    // picture itself is made plain ARGB and marked as changed, which embeds it.
    ConvertColorFormat(photo, cfRGBA8);
    photo->SetModified(true);
    return scene;
}

void RenderAndSaveImage(TpgSceneEditor &editor, const SaveImageOptions &options,
                        const QString &fileName)
{
    // The format is used below as an index into the MIME type table, so it has to be checked
    // first.
    if (options.Format >= kSaveImageFormatCount)
        throw TpgError("Unsupported Raster Format");
    TpgBitmap bitmap;
    // Set before rendering, because the picture is drawn in the bitmap's own format.
    bitmap.SetColorFormat(FormatOfBitmapType(options.BitmapType));
    editor.RenderToBitmap(bitmap, options.Background);
    // The writers take straight alpha only and refuse a premultiplied picture.
    if (SameColorFormat(bitmap.ColorFormat(), cfRGBA8Premultiplied))
        ConvertColorFormat(&bitmap, cfRGBA8);
    SaveBitmapToFile(fileName, bitmap, SaveImageMimeTypes[options.Format], options.Quality);
}

// Replaces what follows the last dot of the file name, or appends when there is none. In
// "/a.b/photo" the dot lies before the name and is left alone, while "/a.b/photo.png" is cut to
// "/a.b/photo" before the extension is added. An unknown format returns the name unchanged.
QString WithImageSuffix(const QString &fileName, uint8_t format)
{
    if (format >= kSaveImageFormatCount)
        return fileName;
    const qsizetype nameStart = fileName.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= nameStart ? fileName.left(dot) : fileName;
    return base + QLatin1String(SaveImageExtensions[format]);
}

// Centres the picture with its longer side at half the page's matching side; small pictures are
// enlarged as well. A 400 x 300 picture on a 1000 x 1400 page at the origin becomes 500 wide and
// 300 * 500 / 400 = 375 high, placed at left 250 and top 512. A square picture is fitted by width.
QRect PrintedPictureRect(const QSize &picture, const QRect &page)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    int64_t width = 0;
    int64_t height = 0;
    if (picture.height() > picture.width()) {
        height = page.height() / 2;
        // Multiplied in 64 bits before dividing, which keeps the precision and cannot overflow
        // int.
        width = int64_t(picture.width()) * height / picture.height();
    } else {
        width = page.width() / 2;
        height = int64_t(picture.height()) * width / picture.width();
    }
    const int64_t left = page.left() + (page.width() - width) / 2;
    const int64_t top = page.top() + (page.height() - height) / 2;
    return QRect(int(left), int(top), int(width), int(height));
}

void PrintScene(TpgSceneEditor &editor, QPrinter &printer, const QDate &date)
{
    TpgBitmap bitmap;
    bitmap.SetColorFormat(cfRGB8);
    // Rendered on opaque white into a format without alpha, so transparent areas print as white.
    editor.RenderToBitmap(bitmap, 0xFFFFFFFF);
    QImage picture;
    ColorMapToBitmap(bitmap, picture);

    printer.setDocName(QStringLiteral("TAVO KMD Virtual Sample"));
    QPainter painter;
    if (!painter.begin(&printer))
        throw TpgError("Could not write file");
    const QRect page(0, 0, printer.width(), printer.height());
    painter.drawImage(PrintedPictureRect(picture.size(), page), picture);

    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    painter.setFont(font);
    // Taken from the painter after the font is set, so that the measures fit both the footer's
    // font and the printer's resolution.
    const QFontMetrics metrics = painter.fontMetrics();
    // The date is indented by the width of seven capital Zs and starts two line heights above the
    // page's bottom.
    const int x = metrics.horizontalAdvance(QStringLiteral("ZZZZZZZ"));
    const int top = page.height() - 2 * metrics.height();
    // The footer's place is its top; drawText takes the baseline.
    painter.drawText(x, top + metrics.ascent(), QLocale().toString(date, QLocale::ShortFormat));
    painter.end();
}

// True means that the mail program was started, not that a mail was sent. The picture stays in
// tempFolder on return, and a failure to render or save it is thrown rather than returned as
// false.
bool EmailScene(TpgSceneEditor &editor, const QString &tempFolder, DesktopShell &shell)
{
    // PNG content under a PNG name: mail programs take the attachment's type from its name.
    const QString path = QDir(tempFolder).filePath(QStringLiteral("virtualsample.png"));
    if (QFileInfo::exists(path))
        QFile::remove(path);
    RenderAndSaveImage(editor, DefaultSaveImageOptions, path);
    return shell.composeMail(QString(), QStringLiteral("Virtual Sample"), QString(), { path })
        == DesktopShell::MailResult::Started;
}

} // namespace studio
