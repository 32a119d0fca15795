// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/prdlstcell.h"

#include "client/search/matchlist/listcelltext.h"
#include "client/search/matchlist/listgeometry.h"
#include "client/services/picturefiles.h"
#include "client/session/displayhelpers.h"
#include "client/widgets/picturebox.h"
#include "client/widgets/picturereader.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Where the parts sit in the template panel of each view.
struct CellLayout
{
    // Positions are relative to the cell's top left corner. The order of the members matters,
    // because layoutOf fills them by position.
    QPoint num, tag, pref, flags;
    int flagSize;
    QRect name, id, line, keys, price, minQty, net, profit, prodTime, picMsg;
};

CellLayout layoutOf(int view)
{
    switch (view) {
    case lvLargeTile:
        return { { 4, 4 }, { 36, 4 }, { 70, 4 }, { 90, 4 }, 16, QRect(6, 24, 157, 130) };
    case lvMediumTile:
        // The eight empty rectangles hold the places from id to prodTime, parts the constructor
        // does not create in this view, so that the last one lands in picMsg.
        return { { 4, 4 }, { 30, 4 }, { 46, 4 }, { 62, 4 }, 14, QRect(2, 116, 120, 42),
                 {}, {}, {}, {}, {}, {}, {}, {}, QRect(4, 52, 116, 30) };
    case lvSmallTile:
        return { { 4, 4 }, { 30, 4 }, { 46, 4 }, { 62, 4 }, 14, QRect(4, 22, 116, 80) };
    case lvSideBySide:
        // The values follow the order of the struct, not of the screen: minQty at 292 comes after
        // price at 312 here but stands above it in the cell.
        return { { 4, 4 },
                 { 50, 4 },
                 { 70, 4 },
                 { 94, 4 },
                 16,
                 QRect(4, 176, 178, 48),
                 QRect(4, 424, 178, 16),
                 QRect(4, 400, 178, 16),
                 QRect(4, 228, 178, 60),
                 QRect(4, 312, 178, 16),
                 QRect(4, 292, 178, 16),
                 QRect(4, 332, 178, 16),
                 QRect(4, 352, 178, 16),
                 QRect(4, 376, 178, 16),
                 QRect(28, 90, 129, 30) };
    default:
        // The list view is the fallback for other view values too. The members left out at the end
        // stay empty.
        return { { 22, 4 },  { 4, 22 },  { 600, 24 }, { 600, 4 }, 16, QRect(120, 4, 330, 16),
                 QRect(56, 4, 60, 16), QRect(56, 24, 60, 16), QRect(120, 24, 330, 34),
                 QRect(460, 4, 130, 16) };
    }
}

// The flag icons: a letter on a coloured disc.
QPixmap flagPixmap(char letter, int size)
{
    QColor colour;
    switch (letter) {
    case 'S':
        colour = QColor(0xd3, 0x2f, 0x2f);
        break;
    case 'N':
        colour = QColor(0x38, 0x8e, 0x3c);
        break;
    case 'P':
        colour = QColor(0xf5, 0x7c, 0x00);
        break;
    default:
        colour = QColor(0x19, 0x76, 0xd2);
        break;
    }
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Inset by half a pixel so that the smoothed edge is not cut off at the border of the pixmap.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    QFont font = painter.font();
    font.setBold(true);
    // Two thirds of the icon in whole pixels: 10 for size 16, 9 for size 14. The lower bound is
    // there because a font needs a pixel size above 0.
    font.setPixelSize(qMax(1, size * 2 / 3));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString(QChar::fromLatin1(letter)));
    return picture;
}

// A preferred product: a gold star with the preference's tens digit (icon tens + 4).
QPixmap preferredPixmap(int icon, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xb0, 0x80, 0x00));
    painter.setBrush(QColor(0xff, 0xc1, 0x07));
    // The shape is a square with rounded corners, their radius a quarter of the size: 4 at 16
    // pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 4.0, size / 4.0);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qMax(1, size * 2 / 3));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Icon 5 shows 1, icon 6 shows 2.
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::number(icon - 4));
    return picture;
}

} // namespace

// Builds the parts of one view once; fill() and setPicture() then change their contents for each
// product. Parts the view lacks are not created, which is why those methods test the pointers
// first. The parts are children of the cell and are deleted with it.
PrdLstCell::PrdLstCell(int view, int index, QWidget *parent)
    : QFrame(parent), m_view(view), m_index(index)
{
    const CellLayout l = layoutOf(view);
    const ListViewTemplate &t = ListTemplate(view);
    setObjectName(QStringLiteral("LstPanel%1").arg(index));
    setProperty("Tag", index);
    setFrameShape(QFrame::Box);
    // Without this the palette's window colour set by setPanelColor would not be painted.
    setAutoFillBackground(true);
    setMouseTracking(true);
    resize(t.panel);
    setPanelColor(0xFFFFFF);
    // The cell filters its own events as well as those of its parts, so clicks and moves are
    // handled in one place.
    installEventFilter(this);

    // Each flag is one pixel further than its width from the last: at size 16 the offsets are 0,
    // 17, 34 and 51. A hidden flag keeps its place. The size must agree with the one flag() picks
    // for the view.
    const int f = l.flagSize;
    Special = flag("LstSpecImg", 'S', l.flags, QStringLiteral("There is a special available"));
    New = flag("LstNewImg", 'N', l.flags + QPoint(f + 1, 0),
               view == lvMediumTile ? QStringLiteral("This is a new product")
                                    : QStringLiteral("This is a new item"));
    Popular = flag("LstPopImg", 'P', l.flags + QPoint(2 * (f + 1), 0),
                   QStringLiteral("This is a popular item"));
    Verified = flag("LstVerifiedImg", 'V', l.flags + QPoint(3 * (f + 1), 0),
                    QStringLiteral("Verified"));

    Thumb = new PictureBox(this);
    Thumb->setObjectName(QStringLiteral("LstPicImg%1").arg(index));
    Thumb->setProperty("Tag", index);
    Thumb->setGeometry(t.picture);
    Thumb->setToolTip(QStringLiteral("Click here to see this product"));
    Thumb->setMouseTracking(true);
    Thumb->setCursor(Qt::PointingHandCursor);
    Thumb->installEventFilter(this);
    // Stays hidden until setPicture() has something to show.
    Thumb->hide();

    // Has no letter and so no picture yet; fill() supplies the preferred or the group icon.
    PrefGroup = flag("LstPrefGrpImg", 0, l.pref, QStringLiteral("Preference group"));
    Num = label("LstNum", QRect(l.num, QSize(view == lvSideBySide ? 40 : 26, 16)));
    PrName = label("LstPrName", l.name, true);
    PrName->setToolTip(QStringLiteral("Click here to see this product"));
    PrName->setWordWrap(view != lvList);
    PrName->setAlignment(view == lvList ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignLeft | Qt::AlignTop);
    PrName->setCursor(Qt::PointingHandCursor);
    if (view == lvList || view == lvSideBySide) {
        ID = label("LstID", l.id);
        Line = label("LstLineName", l.line);
        Keys = label("LstKeys", l.keys, view == lvSideBySide);
        Keys->setWordWrap(true);
        Keys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Price = label("LstPrice", l.price);
    }
    // These views have a text for a missing picture; the large and small tiles show the product
    // name instead.
    if (view == lvMediumTile || view == lvSideBySide) {
        PicMsg = label("LstPicMsg", l.picMsg);
        PicMsg->setWordWrap(true);
        PicMsg->setAlignment(Qt::AlignCenter);
        PicMsg->hide();
    }
    if (view == lvSideBySide) {
        Net = label("LstNet", l.net);
        Profit = label("LstProfit", l.profit);
        MinQty = label("LstMinQty", l.minQty);
        ProdTime = label("LstProdTime", l.prodTime);
    }
    Tag = new QCheckBox(this);
    Tag->setObjectName(QStringLiteral("LstTag%1").arg(index));
    Tag->setProperty("Tag", index);
    Tag->setToolTip(QStringLiteral("Tag this item"));
    Tag->move(l.tag);
    Tag->resize(Tag->sizeHint().expandedTo(QSize(16, 16)));
    Tag->setMouseTracking(true);
    Tag->installEventFilter(this);
    // The clicked signal comes from a user's click and not from setChecked, so fill() and
    // setTagged() can set the box without reporting a tag. Shift is read at the moment of the
    // click.
    connect(Tag, &QCheckBox::clicked, this, [this] {
        Q_EMIT tagClicked(m_index, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
}

// Makes a text part whose name ends in the cell's index, such as LstNum3. With hovers set, moves
// over it are reported through otherHovered.
QLabel *PrdLstCell::label(const char *name, const QRect &rect, bool hovers)
{
    auto *part = new QLabel(this);
    part->setObjectName(QString::fromLatin1(name) + QString::number(m_index));
    part->setProperty("Tag", m_index);
    // Product text may contain characters that look like markup; it is shown as written.
    part->setTextFormat(Qt::PlainText);
    part->setGeometry(rect);
    // Without tracking, moves arrive only while a mouse button is held down, and hovering would go
    // unnoticed.
    part->setMouseTracking(true);
    part->setProperty("hidesZoom", hovers);
    part->installEventFilter(this);
    return part;
}

QLabel *PrdLstCell::flag(const char *name, char letter, const QPoint &at, const QString &hint)
{
    // Repeats the sizes of layoutOf: 14 for the medium and small tiles, 16 for the others.
    const int size = m_view == lvMediumTile || m_view == lvSmallTile ? 14 : 16;
    QLabel *part = label(name, QRect(at, QSize(size, size)));
    if (letter)
        part->setPixmap(flagPixmap(letter, size));
    part->setScaledContents(true);
    part->setToolTip(hint);
    part->hide();
    return part;
}

void PrdLstCell::setPanelColor(QRgb color)
{
    QPalette p = palette();
    // QColor ignores the alpha byte of the value, so 0xFFFFFF is an opaque white.
    p.setColor(QPalette::Window, QColor(color));
    setPalette(p);
}

// Sets everything but the picture, which setPicture() brings separately. The colour and the tag
// are set either way, so nothing of them is left from the product shown before.
void PrdLstCell::fill(const ListCellContent &c)
{
    Num->setText(c.number);
    PrName->setText(c.name);
    Special->setVisible(c.special);
    New->setVisible(c.isNew);
    Popular->setVisible(c.popular);
    Verified->setVisible(c.verified);
    PrefGroup->setVisible(c.preference.visible);
    // A preference of the product itself wins over its group. With neither, the old icon stays in
    // the label and only the visibility set above decides whether it is seen.
    if (c.preference.preferredIcon > 0) {
        PrefGroup->setPixmap(preferredPixmap(c.preference.preferredIcon, PrefGroup->width()));
        PrefGroup->setToolTip(QStringLiteral("Preferred product"));
    } else if (c.preference.group > 0) {
        ShowPrefGroupIcon(PrefGroup, c.preference.group, false);
    }
    if (ID)
        ID->setText(c.id);
    if (Line) {
        Line->setText(c.line);
        Line->setToolTip(c.lineHint);
    }
    if (Keys)
        Keys->setText(c.keywords);
    if (Price)
        Price->setText(c.price);
    // The four parts are created together for the side by side view, so one test covers them all.
    if (MinQty) {
        MinQty->setText(c.minQuantity);
        Net->setText(c.net);
        Profit->setText(c.profit);
        ProdTime->setText(c.productionTime);
    }
    if (PicMsg) {
        PicMsg->setText(c.pictureMessage);
        PicMsg->setToolTip(c.hint);
    }
    setEnabled(c.enabled);
    setPanelColor(c.viewed ? ViewedColor : 0xFFFFFF);
    Tag->setChecked(c.tagged);
}

bool PrdLstCell::setPicture(const QByteArray &jpeg, const QString &hint)
{
    const ListViewTemplate &t = ListTemplate(m_view);
    PictureReader reader(jpeg, PictureReader::Thumbnail);
    // The size comes from what the data claims before decoding, so that the picture can be read
    // directly at the size shown.
    const QSize fitted = FittedImageSize(reader.claimedSize(), t.picture.height());
    // The cell keeps the picture at the size it shows it. A picture that is refused or does
    // not decode shows nothing: never the picture of the product the cell showed before.
    const QImage image = reader.read(fitted);
    const bool shown = !image.isNull();
    if (shown) {
        Thumb->setBitmap(image);
        // Centres the picture in its area: one 90 wide in an area of 120 starts 15 from the left.
        // An odd remainder is rounded down.
        Thumb->setGeometry(t.picture.left() + (t.picture.width() - fitted.width()) / 2,
                           t.picture.top() + (t.picture.height() - fitted.height()) / 2,
                           fitted.width(), fitted.height());
        // The list view keeps the hint given in the constructor.
        if (m_view != lvList)
            Thumb->setToolTip(hint);
    } else {
        Thumb->clear();
    }
    Thumb->setVisible(shown);
    const bool nameStandsIn = m_view == lvLargeTile || m_view == lvSmallTile;
    // The name takes the picture's place in these tiles, so exactly one of the two is set visible.
    if (nameStandsIn) {
        PrName->setVisible(!shown);
        if (!shown)
            PrName->setToolTip(hint);
    }
    if (PicMsg)
        PicMsg->setVisible(!shown);
    return shown;
}

// Only turns the colour on; false changes nothing, and the white returns with the next fill() of
// an unviewed product.
void PrdLstCell::setViewed(bool viewed)
{
    if (viewed)
        setPanelColor(ViewedColor);
}

void PrdLstCell::setTagged(bool tagged)
{
    Tag->setChecked(tagged);
}

// Does nothing in views without these parts. fill() changes only their text, so the choice lasts
// from one product to the next.
void PrdLstCell::setNetColumnsVisible(bool visible)
{
    if (Net) {
        Net->setVisible(visible);
        Profit->setVisible(visible);
    }
}

bool PrdLstCell::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The tag box is left out because it reports through its own signal; a click on it must
        // not open the product too.
        if (watched != Tag && mouse->button() == Qt::LeftButton && isEnabled())
            Q_EMIT clicked(m_index);
        break;
    }
    case QEvent::MouseMove:
        if (watched == Thumb)
            Q_EMIT pictureHovered(m_index);
        else if (watched == this || watched == Tag || watched->property("hidesZoom").toBool())
            Q_EMIT otherHovered();
        break;
    default:
        break;
    }
    // The event is passed on after the signals, so the widgets still handle it themselves; the tag
    // box needs this to toggle.
    return QFrame::eventFilter(watched, event);
}

