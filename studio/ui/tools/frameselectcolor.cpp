// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/frameselectcolor.h"

#include "studio/model/raster/tpgmap.h"
#include "studio/ui/tools/eyedropperimage.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace studio {

namespace {

// Implements a colour and opacity chooser together with the checkered swatch that displays the
// result. The chooser holds the colour as 0x00BBGGRR and converts to QColor only for Qt's palette,
// painting and dialog. Each setter stores a changed value and calls UpdateControls, which pushes
// the state into all the controls and the swatch. User actions go through the same setters and
// then raise OnUserChange, while a setter called from code raises nothing, so an owner can load
// values without getting an event back.
QColor FromBgr(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The reverse of FromBgr; alpha is dropped. Red 255, green 128, blue 0 gives 255 | 128 << 8 =
// 0x0080FF.
uint32_t ToBgr(const QColor &color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

} // namespace

TpgColorSwatch::TpgColorSwatch(QWidget *parent)
    : QWidget(parent)
{ }

void TpgColorSwatch::SetColor(uint32_t bgrColor, int opacity)
{
    m_color = bgrColor;
    m_opacity = opacity;
    update();
}

uint32_t TpgColorSwatch::Blend(uint32_t bgrColor, uint32_t bgrBackground, int opacity)
{
    uint32_t result = 0;
    // With an opacity of 0..255 each channel's sum is at most 255 x 255, so the quotient fits in 8
    // bits and cannot spill into the next channel. Black at opacity 128 over white gives 255 x 127
    // / 255 = 127; over silver (192) it gives 95, the fraction being cut off.
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (bgrColor >> shift) & 0xFF;
        const uint32_t b = (bgrBackground >> shift) & 0xFF;
        result |= ((b * uint32_t(255 - opacity) + c * uint32_t(opacity)) / 255) << shift;
    }
    return result;
}

void TpgColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor overWhite = FromBgr(Blend(m_color, 0xFFFFFF, m_opacity));
    const QColor overSilver = FromBgr(Blend(m_color, 0xC0C0C0, m_opacity));
    // Rounded up so that a partial square still covers the right and bottom edges: a width of 40
    // gives 5 columns, 41 gives 6. Whatever reaches past the widget is clipped.
    const int columns = (width() + 7) / 8;
    const int rows = (height() + 7) / 8;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            painter.fillRect(c * 8, r * 8, 8, 8, (c + r) % 2 == 0 ? overWhite : overSilver);
    }
}

TfrSelectColor::TfrSelectColor(QWidget *parent)
    : QWidget(parent)
{
    resize(120, 79);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gbTitle = new QGroupBox(QStringLiteral("Selected Color:"), this);
    outer->addWidget(gbTitle);

    auto *grid = new QGridLayout(gbTitle);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);

    pnlColor = new QFrame(gbTitle);
    pnlColor->setFrameShape(QFrame::Panel);
    pnlColor->setFrameShadow(QFrame::Sunken);
    pnlColor->setLineWidth(1);
    auto *swatchLayout = new QHBoxLayout(pnlColor);
    swatchLayout->setContentsMargins(1, 1, 1, 1);
    pbColor = new TpgColorSwatch(pnlColor);
    pbColor->setMinimumSize(40, 22);
    swatchLayout->addWidget(pbColor);
    grid->addWidget(pnlColor, 0, 0, 1, 2);

    btnSelect = new QToolButton(gbTitle);
    btnSelect->setText(QStringLiteral("..."));
    btnSelect->setToolTip(QStringLiteral("Select color"));
    grid->addWidget(btnSelect, 0, 2);
    btnPick = new QToolButton(gbTitle);
    btnPick->setIcon(EyeDropperImage());
    btnPick->setToolTip(QStringLiteral("Pick color from image"));
    grid->addWidget(btnPick, 0, 3);

    lbOpacityTitle = new QLabel(QStringLiteral("Opacity:"), gbTitle);
    grid->addWidget(lbOpacityTitle, 1, 0);
    lbOpacity = new QLabel(gbTitle);
    grid->addWidget(lbOpacity, 1, 1);
    udOpacityDown = new QToolButton(gbTitle);
    udOpacityDown->setArrowType(Qt::LeftArrow);
    grid->addWidget(udOpacityDown, 1, 2);
    udOpacityUp = new QToolButton(gbTitle);
    udOpacityUp->setArrowType(Qt::RightArrow);
    grid->addWidget(udOpacityUp, 1, 3);
    tbOpacity = new QSlider(Qt::Horizontal, gbTitle);
    // The same range that SetSelectOpacity clamps to; a narrower one would make the slider cut off
    // the value UpdateControls gives it.
    tbOpacity->setRange(0, 255);
    tbOpacity->setPageStep(16);
    tbOpacity->setTickInterval(32);
    tbOpacity->setTickPosition(QSlider::TicksBelow);
    grid->addWidget(tbOpacity, 2, 0, 1, 4);

    Button1 = new QPushButton(QStringLiteral("Button1"), gbTitle);
    Button1->hide();

    QObject::connect(btnSelect, &QToolButton::clicked, this, [this] { btnSelectClick(); });
    QObject::connect(btnPick, &QToolButton::clicked, this, [this] { btnPickClick(); });
    QObject::connect(tbOpacity, &QSlider::valueChanged, this, [this] { tbOpacityChange(); });
    QObject::connect(udOpacityUp, &QToolButton::clicked, this, [this] { udOpacityClick(true); });
    QObject::connect(udOpacityDown, &QToolButton::clicked, this, [this] { udOpacityClick(false); });
    // Gives the slider, the label and the swatch the default colour and opacity; they have not
    // been given them before this.
    UpdateControls();
}

QString TfrSelectColor::Title() const
{
    return gbTitle->title();
}

void TfrSelectColor::SetTitle(const QString &title)
{
    gbTitle->setTitle(title);
}

void TfrSelectColor::SetSelectColor(uint32_t bgrColor)
{
    // The top byte is dropped before the comparison, so m_color keeps to 24 bits and a value
    // differing only there counts as unchanged: 0xFF0000FF becomes 0x0000FF.
    bgrColor &= 0xFFFFFF;
    if (bgrColor == m_color)
        return;
    m_color = bgrColor;
    UpdateControls();
}

void TfrSelectColor::SetSelectOpacity(int opacity)
{
    // Clamped before the comparison, so the up arrow at 255 asks for 256, gets 255 and ends here
    // without a refresh.
    opacity = std::clamp(opacity, 0, 255);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    UpdateControls();
}

uint32_t TfrSelectColor::SelectColor32() const
{
    return ColorToARGB(m_color, uint8_t(m_opacity));
}

void TfrSelectColor::SetSelectColor32(uint32_t argb)
{
    uint8_t opacity = 0;
    uint32_t bgr = 0;
    SplitARGB(argb, opacity, bgr);
    if (bgr == m_color && opacity == m_opacity)
        return;
    // Both parts are stored before the single refresh, so the swatch and the controls never show
    // the new colour with the old opacity.
    m_color = bgr;
    m_opacity = opacity;
    UpdateControls();
}

void TfrSelectColor::SetOpacityEnabled(bool enabled)
{
    if (enabled == m_opacityEnabled)
        return;
    // Affects the display only: m_opacity keeps its value and still goes into SelectColor32 while
    // its controls are hidden.
    m_opacityEnabled = enabled;
    UpdateControls();
}

void TfrSelectColor::UpdateControls()
{
    // setValue below emits valueChanged at once, which calls tbOpacityChange. The flag makes that
    // handler return; without it, a value set from code would be reported as a user change.
    m_updating = true;
    QPalette palette = pnlColor->palette();
    palette.setColor(QPalette::Window, FromBgr(m_color));
    pnlColor->setPalette(palette);
    // setVisible(true) on a hidden parent would show a top-level window; only clear the flag.
    for (QWidget *control :
         { static_cast<QWidget *>(lbOpacityTitle), static_cast<QWidget *>(lbOpacity),
           static_cast<QWidget *>(tbOpacity), static_cast<QWidget *>(udOpacityDown),
           static_cast<QWidget *>(udOpacityUp) })
        control->setHidden(!m_opacityEnabled);
    tbOpacity->setValue(m_opacity);
    lbOpacity->setText(QString::number(m_opacity));
    pbColor->SetColor(m_color, m_opacity);
    m_updating = false;
}

void TfrSelectColor::btnSelectClick()
{
    const std::optional<uint32_t> chosen
        = ChooseColor ? ChooseColor(m_color) : RunColorDialog(m_color);
    if (!chosen)
        return;
    // OnUserChange follows each confirmed choice, even when the colour is the same as before. A
    // cancelled choice returns earlier and changes nothing.
    SetSelectColor(*chosen);
    if (OnUserChange)
        OnUserChange(this);
}

std::optional<uint32_t> TfrSelectColor::RunColorDialog(uint32_t bgrColor)
{
    // The dialog is kept for later calls and, as a child of this widget, is deleted with it. The
    // starting colour is set again on each call because the dialog retains its last one.
    if (!m_colorDialog)
        m_colorDialog = new QColorDialog(this);
    m_colorDialog->setCurrentColor(FromBgr(bgrColor));
    if (m_colorDialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return ToBgr(m_colorDialog->selectedColor());
}

void TfrSelectColor::btnPickClick()
{
    // Nothing changes here. The owner is told that a pick was requested and can later supply the
    // colour through a setter.
    if (OnPickColor)
        OnPickColor(this);
}

void TfrSelectColor::tbOpacityChange()
{
    if (m_updating)
        return;
    SetSelectOpacity(tbOpacity->value());
    if (OnUserChange)
        OnUserChange(this);
}

void TfrSelectColor::udOpacityClick(bool up)
{
    if (m_updating)
        return;
    // A step past either end is clamped by the setter, but OnUserChange is still raised.
    SetSelectOpacity(m_opacity + (up ? 1 : -1));
    if (OnUserChange)
        OnUserChange(this);
}

} // namespace studio
