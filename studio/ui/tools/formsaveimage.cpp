// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/formsaveimage.h"

#include "studio/model/raster/tpgmap.h"
#include "studio/ui/tools/frameselectcolor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace studio {

// Lets the user choose how an image is saved, and keeps the choice in member fields that the
// controls mirror. SetOptions fills the fields and UpdateControls pushes them into the controls,
// correcting combinations that do not go together. A user's change runs the other way: its handler
// reads the control into a field and calls UpdateControls again. Call SetOptions before showing
// the dialog, since construction alone checks no format or bitmap type button. GetOptions returns
// the result.
TfrmSaveImage::TfrmSaveImage(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Save Image Options"));
    resize(388, 275);
    auto *grid = new QGridLayout(this);

    gbFormat = new QGroupBox(QStringLiteral("Image Format"), this);
    auto *formats = new QVBoxLayout(gbFormat);
    auto *formatGroup = new QButtonGroup(gbFormat);
    rbJPG = new QRadioButton(QStringLiteral("JPEG"), gbFormat);
    rbPNG = new QRadioButton(QStringLiteral("PNG"), gbFormat);
    rbGIF = new QRadioButton(QStringLiteral("GIF"), gbFormat);
    rbBMP = new QRadioButton(QStringLiteral("Windows BMP"), gbFormat);
    for (QRadioButton *button : { rbJPG, rbPNG, rbGIF, rbBMP }) {
        formats->addWidget(button);
        formatGroup->addButton(button);
        // Changing the choice toggles two buttons, one off and one on; acting only on the one
        // switched on gives one call per change.
        QObject::connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rbImageFormatClick();
        });
    }
    auto *quality = new QHBoxLayout;
    lbQualTitle = new QLabel(QStringLiteral("Quality:"), gbFormat);
    lbJpgQuality = new QLabel(gbFormat);
    quality->addWidget(lbQualTitle);
    quality->addWidget(lbJpgQuality);
    formats->addLayout(quality);
    tbJpgQuality = new QSlider(Qt::Horizontal, gbFormat);
    tbJpgQuality->setRange(0, 100);
    tbJpgQuality->setTickInterval(10);
    tbJpgQuality->setTickPosition(QSlider::TicksBelow);
    formats->addWidget(tbJpgQuality);
    QObject::connect(tbJpgQuality, &QSlider::valueChanged, this, [this] { tbJpgQualityChange(); });
    grid->addWidget(gbFormat, 0, 0, 2, 1);

    gbBitmapType = new QGroupBox(QStringLiteral("Bitmap Type"), this);
    auto *types = new QVBoxLayout(gbBitmapType);
    auto *typeGroup = new QButtonGroup(gbBitmapType);
    rbARGBPlain = new QRadioButton(QStringLiteral("ARGB (transparent/plain color)"), gbBitmapType);
    rbARGBPre = new QRadioButton(QStringLiteral("ARGB (transparent/premultiplied)"), gbBitmapType);
    rbRGB = new QRadioButton(QStringLiteral("RGB"), gbBitmapType);
    for (QRadioButton *button : { rbARGBPlain, rbARGBPre, rbRGB }) {
        types->addWidget(button);
        typeGroup->addButton(button);
        QObject::connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rbBitmapFormatClick();
        });
    }
    grid->addWidget(gbBitmapType, 0, 1);

    scBackground = new TfrSelectColor(this);
    scBackground->SetTitle(QStringLiteral("Background Color:"));
    grid->addWidget(scBackground, 1, 1);

    gbSaveTo = new QGroupBox(QStringLiteral("Save To"), this);
    auto *destinations = new QVBoxLayout(gbSaveTo);
    SaveToPres = new QRadioButton(QStringLiteral("Currently open presentation"), gbSaveTo);
    RadioButton2 = new QRadioButton(QStringLiteral("Project Center"), gbSaveTo);
    RadioButton2->setEnabled(false);
    RadioButton3 = new QRadioButton(QStringLiteral("My Computer"), gbSaveTo);
    // The destination is not among the values GetOptions returns; it can only be read from these
    // buttons.
    RadioButton3->setChecked(true);
    destinations->addWidget(SaveToPres);
    destinations->addWidget(RadioButton2);
    destinations->addWidget(RadioButton3);
    grid->addWidget(gbSaveTo, 2, 0);

    auto *buttons = new QHBoxLayout;
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 1, Qt::AlignBottom);
    QObject::connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Comes after the controls are built, because it writes to scBackground.
    FormCreate();
}

void TfrmSaveImage::FormCreate()
{
    scBackground->SetSelectColor(0);
    scBackground->SetSelectOpacity(0);
}

void TfrmSaveImage::SetOptions(const SaveImageOptions &options)
{
    // A format outside the table would check no button and pick no writer; PNG is the default.
    m_format = options.Format < kSaveImageFormatCount ? options.Format : uint8_t(sifPNG);
    m_background = options.Background;
    // Checked because the value is used as an index into a three-entry button table in
    // UpdateControls.
    m_bitmapType = options.BitmapType <= sbtRGB ? options.BitmapType : uint8_t(sbtRGB);
    // A quality of 140 becomes 100 and -5 becomes 0, which matches the slider's range.
    m_quality = std::clamp(options.Quality, 0, 100);
    UpdateControls();
}

// Format, type and quality are kept current by their handlers. No handler is connected to the
// background chooser, so its colour is fetched here.
SaveImageOptions TfrmSaveImage::GetOptions()
{
    m_background = scBackground->SelectColor32();
    return { m_format, m_background, m_bitmapType, m_quality };
}

// Brings the controls in line with the fields, and changes the bitmap type field where the format
// does not allow it.
void TfrmSaveImage::UpdateControls()
{
    // Setting the buttons and the slider emits the same signals as a user's click. Without this
    // flag the handlers would run in the middle of the update and overwrite m_background with the
    // chooser's old colour before it is set below.
    m_updating = true;
    // Indexed by the format's number, so the order must follow those values and not the order on
    // screen, where PNG and GIF come before BMP.
    QRadioButton *const formatButtons[] = { rbJPG, rbBMP, rbPNG, rbGIF };
    QRadioButton *const typeButtons[] = { rbARGBPlain, rbARGBPre, rbRGB };
    formatButtons[m_format]->setChecked(true);
    typeButtons[m_bitmapType]->setChecked(true);

    const bool jpeg = m_format == sifJPEG;
    for (QWidget *control :
         { static_cast<QWidget *>(lbQualTitle), static_cast<QWidget *>(lbJpgQuality),
           static_cast<QWidget *>(tbJpgQuality) })
        control->setHidden(!jpeg);
    if (jpeg) {
        // The earlier type is not remembered: going from PNG with ARGB to JPEG and back to PNG
        // leaves RGB chosen.
        m_bitmapType = sbtRGB;
        rbRGB->setChecked(true);
        lbJpgQuality->setText(QString::number(m_quality));
        tbJpgQuality->setValue(m_quality);
    }
    rbARGBPlain->setEnabled(!jpeg);
    rbARGBPre->setEnabled(!jpeg);
    rbRGB->setEnabled(m_format != sifGIF);
    // GIF has its RGB button disabled, so RGB moves to plain ARGB. Going from JPEG to GIF passes
    // through here, because JPEG has left the type at RGB.
    if (m_format == sifGIF && m_bitmapType == sbtRGB) {
        m_bitmapType = sbtARGBPlain;
        rbARGBPlain->setChecked(true);
    }

    uint8_t opacity = 0;
    uint32_t color = 0;
    // The packed value is taken apart because the chooser takes colour and opacity separately.
    SplitARGB(m_background, opacity, color);
    scBackground->SetSelectColor(color);
    scBackground->SetSelectOpacity(opacity);
    // Cleared last, once no more control changes follow.
    m_updating = false;
}

void TfrmSaveImage::rbImageFormatClick()
{
    // Skips signals that come from UpdateControls itself.
    if (m_updating)
        return;
    // The background chooser is the user's too: keep what they set there.
    m_background = scBackground->SelectColor32();
    if (rbBMP->isChecked())
        m_format = sifBMP;
    else if (rbPNG->isChecked())
        m_format = sifPNG;
    else if (rbGIF->isChecked())
        m_format = sifGIF;
    else
        m_format = sifJPEG;
    UpdateControls();
}

void TfrmSaveImage::rbBitmapFormatClick()
{
    if (m_updating)
        return;
    // UpdateControls writes m_background back into the chooser, so a colour picked since the last
    // update would be lost without this.
    m_background = scBackground->SelectColor32();
    if (rbARGBPlain->isChecked())
        m_bitmapType = sbtARGBPlain;
    else if (rbARGBPre->isChecked())
        m_bitmapType = sbtARGBPremultiplied;
    else
        m_bitmapType = sbtRGB;
    UpdateControls();
}

void TfrmSaveImage::tbJpgQualityChange()
{
    if (m_updating)
        return;
    m_background = scBackground->SelectColor32();
    m_quality = tbJpgQuality->value();
    // Refreshes the number beside the slider. Setting the slider to the value it already has emits
    // no further signal.
    UpdateControls();
}

} // namespace studio
