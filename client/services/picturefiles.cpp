// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/picturefiles.h"

#include "client/base/busycursor.h"
#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/net/productcalls.h"
#include "client/net/tcm.h"
#include "client/services/picturedata.h"
#include "client/services/shellhelpers.h"
#include "client/widgets/picturebox.h"
#include "common/tvpcontainer.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

namespace {

// The quality the pictures we write as JPEG have always had.
constexpr int kJpegQuality = 90;
// Long enough for any product code; far below what file systems allow.
constexpr qsizetype kMaxAttachmentName = 120;

// What one save dialog offers. The first two lists run in parallel: the position of the chosen
// filter picks the extension, so an entry added to one needs its partner at the same place in the
// other.
struct SaveDialog
{
    QStringList filters; // in the order of extensions
    QStringList extensions; // lower case
    QString message;
};

// Asks for a name until its extension is one of the dialog's; empty when cancelled. A name
// without an extension gets the one of the filter the user chose.
QString askPictureName(const SaveDialog &dialog, const QString &suggestedName)
{
    // Upper case, because PictureExtension returns its result that way and contains() compares
    // case-sensitively.
    QStringList accepted;
    for (const QString &ext : dialog.extensions)
        accepted << ext.toUpper();
    // The name may come from the server (a product code): only a plain file name is proposed.
    const QString proposal = suggestedName.isEmpty() ? QString() : SafeAttachmentName(suggestedName);
    // Counts from 1, while the extensions list counts from 0. It lives outside the loop so that a
    // refused name brings the dialog back with the filter the user last chose.
    int filterIndex = 1;
    for (;;) {
        const QString chosen = Prompts::instance().saveFileNameWithFilter(
            QStringLiteral("Save Picture"), proposal, dialog.filters, filterIndex);
        if (chosen.isEmpty())
            return {};
        // The name is completed before it is checked: "photo" under the second filter of
        // SaveImageAs becomes "photo.png" and passes, while "photo.gif" stays as typed, is refused
        // and the question comes again.
        const QString name = SavePictureName(chosen, dialog.extensions, filterIndex - 1);
        if (accepted.contains(PictureExtension(name)))
            return name;
        ShowInfoBox(QStringLiteral("Invalid File Extension"), dialog.message);
    }
}

// Maps an upper-case extension to Qt's format name. Everything unlisted becomes BMP, so a new
// extension in a dialog needs a line here too.
const char *formatOf(const QString &extension)
{
    if (extension == u"JPG")
        return "JPEG";
    if (extension == u"PNG")
        return "PNG";
    if (extension == u"TIF")
        return "TIFF";
    return "BMP";
}

bool savePicture(const QImage &picture, const QString &path)
{
    // The format follows the final name, not the chosen filter: "a.png" typed under the JPEG
    // filter is written as PNG.
    const QString extension = PictureExtension(path);
    return picture.save(path, formatOf(extension), extension == u"JPG" ? kJpegQuality : -1);
}

} // namespace

bool FetchPictureToImage(qint32 supplierId, qint32 productId, char variant, qint32 size,
                         PictureBox *image)
{
    QImage picture;
    // Without a connection nothing is requested. An empty or undecodable reply fails in
    // loadFromData, so both cases end in the same cleared control.
    const bool ok = CM && CM->EnsureConnected()
        && picture.loadFromData(
            calls::productPicture(*CM, { supplierId, productId, variant, size }).value, "JPEG");
    if (ok)
        image->setBitmap(picture);
    else
        image->clear();
    return ok;
}

// Makes the longer side equal to edge and keeps the proportions, cutting fractions. With edge 200,
// 800 x 600 has r = 0.75 and gives 200 x 150; 400 x 800 has r = 2 and gives 100 x 200. Smaller
// pictures are enlarged: 100 x 50 gives 200 x 100.
QSize FittedImageSize(QSize picture, int edge)
{
    // Also keeps a zero width out of the division below.
    if (picture.isEmpty())
        return {};
    const double r = double(picture.height()) / picture.width();
    if (r >= 1)
        return { int(edge / r), edge };
    return { edge, int(r * edge) };
}

void FitImageToSize(PictureBox *image, int edge)
{
    const QSize size = FittedImageSize(image->bitmap().size(), edge);
    // Skipped without a picture, and for one so flat that a side is cut to 0: 1000 x 1 with edge
    // 200 would give 200 x 0.
    if (!size.isEmpty())
        image->setFixedSize(size);
}

bool LoadPictureFile(const QString &path, PictureBox *image)
{
    const std::optional<QImage> picture = ReadWholePictureFile(path);
    // The control keeps its former picture on failure. LoadCachedPicture takes this false as the
    // sign to delete the file.
    if (!picture)
        return false;
    image->setBitmap(*picture);
    return true;
}

bool LoadPictureStream(const QByteArray &stream, PictureBox *image)
{
    // No target size is passed, so the picture is decoded at its own size.
    const std::optional<QImage> picture = DecodeWholePicture(stream);
    if (!picture)
        return false;
    image->setBitmap(*picture);
    return true;
}

bool SaveImageAsPng(const PictureBox *image, const QString &path)
{
    // The format is named explicitly, so the extension of path has no influence. A control without
    // a picture gives false.
    return image->bitmap().save(path, "PNG");
}

bool SaveImageAsBmp(const PictureBox *image, const QString &path)
{
    return image->bitmap().save(path, "BMP");
}

bool SaveImageAs(const PictureBox *image, const QString &suggestedName)
{
    static const SaveDialog dialog {
        { QStringLiteral("JPEG (*.jpg)"), QStringLiteral("Portable Network Graphics (*.png)"),
          QStringLiteral("Bitmaps (*.bmp)") },
        { QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("bmp") },
        QStringLiteral("You need to choose a valid picture extension for your file (either JPG, "
                       "PNG, BMP).")
    };
    const QString name = askPictureName(dialog, suggestedName);
    // Cancelling and a failed write both return false, so the result alone does not tell them
    // apart.
    if (name.isEmpty())
        return false;
    // Created after the dialog has closed, so that it covers only the writing.
    BusyCursor busy;
    return savePicture(image->bitmap(), name);
}

bool SaveImageViewAs(const QImage &picture, const QString &suggestedName)
{
    static const SaveDialog dialog {
        { QStringLiteral("JPEG (*.jpg)"), QStringLiteral("Portable Network Graphics (*.png)"),
          QStringLiteral("TIFF (*.tif)"), QStringLiteral("Bitmaps (*.bmp)") },
        { QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("tif"),
          QStringLiteral("bmp") },
        QStringLiteral("You need to choose a valid picture extension for your file (either JPG, "
                       "PNG, TIF, or BMP).")
    };
    const QString name = askPictureName(dialog, suggestedName);
    if (name.isEmpty())
        return false;
    BusyCursor busy;
    return savePicture(picture, name);
}

QString SavePictureName(const QString &chosen, const QStringList &extensions, int filterIndex)
{
    // Only a dot in fourth place from the end counts as an extension: "scan.tif" stays, but
    // "photo.jpeg" becomes "photo.jpeg.jpg" under the JPEG filter.
    if (chosen.size() >= 4 && chosen.at(chosen.size() - 4) == u'.')
        return chosen;
    // An index outside the list adds just the dot; askPictureName then refuses the name and asks
    // again.
    return chosen + u'.' + extensions.value(filterIndex);
}

QString PictureExtension(const QString &name)
{
    // Five characters are the least for a name, a dot and three letters, so ".jpg" alone has no
    // extension. The dot itself is not checked here; SavePictureName has seen to it before.
    return name.size() < 5 ? QString() : name.right(3).toUpper();
}

// The result is never empty: for an empty name the dot count and the size are both 0, so it takes
// the same fallback as a name of dots.
QString SafeAttachmentName(const QString &name)
{
    QString safe = MakeSafeFileName(name);
    for (QChar &c : safe) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    }
    // Comes after the replacement, so a tab or line break at either end has become '_' and stays,
    // while plain blanks go.
    safe = safe.trimmed();
    if (safe.size() > kMaxAttachmentName) {
        const qsizetype dot = safe.lastIndexOf(u'.');
        // Keeps a short extension when the name is cut: 130 characters ending in ".jpg" become the
        // first 116 plus ".jpg", 120 in all. A tail of more than 10 characters, dot included, or a
        // dot in first place is treated as part of the name.
        const QString suffix = dot > 0 && safe.size() - dot <= 10 ? safe.mid(dot) : QString();
        safe = safe.left(kMaxAttachmentName - suffix.size()) + suffix;
    }
    // Nothing but dots would name this folder or its parent.
    if (safe.count(u'.') == safe.size())
        return QStringLiteral("picture.jpg");
    return safe;
}

bool EmailPictureAsJpeg(const QImage &picture, const QString &subject,
                        const QString &attachmentName)
{
    const QString name = SafeAttachmentName(attachmentName);
    // An empty path means there is no place to write, so both the saving and the removal are
    // skipped.
    const QString path = FreshAttachmentPath(name);
    // A picture that could not be written goes as no file: the mail helper says it is missing.
    if (!path.isEmpty())
        picture.save(path, "JPEG", kJpegQuality);
    // The mail helper attaches a copy, so our file can go at once.
    SendMapiMail(QString(), subject, QString(), 1, path, name);
    if (!path.isEmpty())
        QFile::remove(path);
    return true;
}

bool UnpackTvpStream(QByteArray &stream)
{
    // Works on the caller's own bytes, so a caller that still needs the packed stream must keep a
    // copy.
    return Tvp::unpack(stream);
}
