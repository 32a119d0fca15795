// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presitempicture.h"

#include "client/presentations/publisher/document/prespicturefile.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/presentations/document/presentationitem.h"
#include "client/services/picturedata.h"
#include "client/session/neighbourservices.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/picturereader.h"
#include "client/widgets/toolimages.h"
#include "platform/prompts.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Shows one item's picture in a square box under a row of tool buttons, and lets the user import,
// paste, copy, erase and rotate it. The picture is kept as encoded bytes in the item, while the
// box holds only what is on screen. Setting an item marks its picture as pending, and it is
// decoded at once or, while pictures are deferred, when asked for later. Import, paste and rotate
// all go through takePicture, which checks and stores the new picture before it emits changed().
// Showing a picture emits only pictureChanged(), so displaying an item does not count as an edit.
constexpr int kPictureEdge = 200;

// Both sides and the total pixel count must fit, and a picture exactly at a limit passes. The
// product is taken in 64 bits because 50000 x 50000 is 2,500,000,000, more than a 32-bit int can
// hold.
bool withinPageBounds(const QImage &picture)
{
    constexpr PictureBounds bounds = PictureReader::Page;
    return picture.width() <= bounds.maxSide && picture.height() <= bounds.maxSide
        && qint64(picture.width()) * picture.height() <= bounds.maxPixels;
}

QToolButton *newButton(QWidget *parent, const QString &name, const QString &text,
                       const QString &hint, ToolImages::Glyph glyph = ToolImages::Glyph::None)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    // Without a glyph the button keeps its default style and shows its text.
    if (glyph != ToolImages::Glyph::None) {
        button->setIcon(ToolImages::icon(glyph));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return button;
}

} // namespace

PresItemPicture::PresItemPicture(QWidget *parent)
    : QWidget(parent)
    , ItemPic(new PictureBox(this))
    , ImportPicBtn(newButton(this, u"ImportPicBtn"_s, u"Import"_s, u"Import picture from file"_s))
    , MocklanePic(newButton(this, u"MocklanePic"_s, u"Edit"_s, u"Mocklane"_s,
                            ToolImages::Glyph::Mocklane))
    , CopyPicBtn(newButton(this, u"CopyPicBtn"_s, u"Copy"_s, u"Copy picture to Windows clipboard"_s,
                           ToolImages::Glyph::Copy))
    , PastePicBtn(newButton(this, u"PastePicBtn"_s, u"Paste"_s,
                            u"Paste picture from the Windows clipboard"_s,
                            ToolImages::Glyph::Paste))
    , ErasePic(newButton(this, u"ErasePic"_s, u"Erase"_s, u"Erase picture"_s))
    , RotatePicBtn(newButton(this, u"RotatePicBtn"_s, u"Rotate"_s, u"Rotate picture"_s))
{
    ItemPic->setObjectName(u"ItemPic"_s);
    MocklanePic->setStatusTip(u"Start the Mocklane to edit this picture"_s);
    ItemPic->setProportional(true);
    ItemPic->setFixedSize(kPictureEdge, kPictureEdge);
    ItemPic->hide();

    auto *tools = new QHBoxLayout;
    for (QToolButton *button :
         { ImportPicBtn, MocklanePic, CopyPicBtn, PastePicBtn, ErasePic, RotatePicBtn })
        tools->addWidget(button);
    tools->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(ItemPic);
    layout->addStretch();

    connect(ImportPicBtn, &QToolButton::clicked, this, &PresItemPicture::ImportPicBtnClick);
    connect(MocklanePic, &QToolButton::clicked, this, [this] {
        if (hasPicture())
            Q_EMIT studioRequested();
    });
    connect(CopyPicBtn, &QToolButton::clicked, this, &PresItemPicture::CopyPicBtnClick);
    connect(PastePicBtn, &QToolButton::clicked, this, &PresItemPicture::PastePicBtnClick);
    connect(ErasePic, &QToolButton::clicked, this, &PresItemPicture::ErasePicClick);
    connect(RotatePicBtn, &QToolButton::clicked, this, &PresItemPicture::RotatePicBtnClick);
    // Starts in the empty state, with the buttons disabled and the box cleared. It runs last
    // because it uses the buttons and the box.
    setItem(nullptr);
}

// Accepts null, which disables the buttons and empties the box. While deferred, the box is cleared
// so that the previous item's picture does not stay beside the new item.
void PresItemPicture::setItem(PresentationItem *item)
{
    m_item = item;
    for (QToolButton *button :
         { ImportPicBtn, MocklanePic, CopyPicBtn, PastePicBtn, ErasePic, RotatePicBtn })
        button->setEnabled(item);
    m_pending = true;
    if (m_deferred)
        showPicture(QImage());
    else
        decodePicture();
}

// Only sets the flag. Turning it off decodes nothing by itself: a pending picture waits for
// showDeferredPicture() or the next show event.
void PresItemPicture::deferPictures(bool on)
{
    m_deferred = on;
}

void PresItemPicture::showDeferredPicture()
{
    if (m_pending)
        decodePicture();
}

void PresItemPicture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_deferred)
        showDeferredPicture();
}

void PresItemPicture::decodePicture()
{
    // Cleared before decoding, so bytes that fail to decode are not tried again on each show.
    m_pending = false;
    // Shown no larger than its box: a photo decodes many times faster at that size. Copy,
    // rotate and the studio take the whole picture.
    std::optional<QImage> picture;
    if (m_item && !m_item->ItemPicData.isEmpty()) {
        // The box size is in logical pixels, so it is scaled to device pixels and rounded up: at a
        // ratio of 1.25 the edge is 250.
        const int edge = int(std::ceil(kPictureEdge * devicePixelRatioF()));
        picture = DecodeWholePicture(m_item->ItemPicData, QSize(edge, edge));
    }
    showPicture(picture.value_or(QImage()));
}

// Asks isHidden() rather than isVisible(), so the answer stays true when only a parent, such as an
// unselected tab, is hidden.
bool PresItemPicture::hasPicture() const
{
    return !ItemPic->isHidden() && !ItemPic->isEmpty();
}

QImage PresItemPicture::picture() const
{
    if (!hasPicture())
        return {};
    // The box holds the picture at its own size; the item's bytes hold the whole one.
    if (m_item && !m_item->ItemPicData.isEmpty()) {
        if (const std::optional<QImage> whole = DecodeWholePicture(m_item->ItemPicData))
            return *whole;
    }
    // Reached when the item's bytes are empty or do not decode; the box's own copy is then the
    // best there is.
    return ItemPic->bitmap();
}

void PresItemPicture::showPicture(const QImage &picture)
{
    if (picture.isNull())
        ItemPic->clear();
    else
        ItemPic->setBitmap(picture);
    ItemPic->setVisible(!picture.isNull());
    Q_EMIT pictureChanged(picture);
}

// The caller must make sure an item is set. A null, oversized or unencodable picture is reported
// to the user and returns false, with the item and the box left as they were.
bool PresItemPicture::takePicture(const QImage &picture)
{
    QByteArray png;
    if (!picture.isNull() && withinPageBounds(picture))
        png = PictureToPngBytes(picture);
    if (png.isEmpty()) {
        WarnPictureNotOpened(this);
        return false;
    }
    // The bytes are stored before either signal goes out, so a listener that reads the item finds
    // the new picture.
    m_item->ItemPicData = png;
    m_pending = false;
    showPicture(picture);
    Q_EMIT changed();
    return true;
}

void PresItemPicture::ImportPicBtnClick()
{
    if (!m_item)
        return;
    const QString path
        = Prompts::instance().openFileName(u"Import Picture"_s, QString(), kPresPictureFilter, this);
    // An empty path means the dialog was cancelled; passing it on would bring up the warning for
    // an unreadable picture.
    if (!path.isEmpty())
        SetItemPictureFromFile(path);
}

bool PresItemPicture::SetItemPictureFromFile(const QString &path)
{
    if (!m_item)
        return false;
    // A failed read becomes a null image, so takePicture gives the warning and the false result.
    return takePicture(ReadWholePictureFile(path).value_or(QImage()));
}

void PresItemPicture::PastePicBtnClick()
{
    if (!m_item)
        return;
    if (hasPicture()
        && !Prompts::instance().question(
            u"Are you sure?"_s,
            u"Pasting a picture from the Windows clipboard will erase the current picture.  "
            "Are you sure you want to continue?"_s,
            this))
        return;
    // A clipboard without an image gives a null one, which takePicture refuses, so the current
    // picture survives.
    takePicture(QGuiApplication::clipboard()->image());
}

void PresItemPicture::CopyPicBtnClick()
{
    if (!hasPicture())
        return;
    QGuiApplication::clipboard()->setImage(picture());
    ShowHideableMessage(u"Picture Clipped"_s,
                        u"The picture has been copied to the clipboard!  To paste this image into "
                        "another Windows program, open the other program and choose Edit | "
                        "Paste."_s,
                        Settings.HideClipMsg, false);
}

void PresItemPicture::ErasePicClick()
{
    // With no picture the question is not asked. A picture in the box also implies an item, since
    // setItem(nullptr) empties it.
    if (!hasPicture()
        || !Prompts::instance().question(u"Erase picture?"_s,
                                         u"Are you sure you want to erase this picture?"_s, this,
                                         Prompts::Answer::No))
        return;
    m_item->ItemPicData.clear();
    m_pending = false;
    showPicture(QImage());
    Q_EMIT changed();
}

void PresItemPicture::RotatePicBtnClick()
{
    // This check also covers the item takePicture needs, because the box is empty when no item is
    // set.
    if (!hasPicture())
        return;
    // A quarter turn clockwise: y runs down, so +90 degrees turns right.
    takePicture(picture().transformed(QTransform().rotate(90)));
}
