// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/formsaveimage.h"

#include "studio/ui/tools/frameselectcolor.h"
#include "toolshot.h"

#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// Checks that the save-image dialog and its options record stay in step in both directions.
// SetOptions fills the controls, clicks and slider moves change them, and GetOptions reads the
// outcome back. The chosen format limits which bitmap types are enabled and may replace the
// current type. The fixture starts each of its tests from the default options in a shown dialog;
// the other tests look at the constant tables and at a dialog that was given no options.
class SaveImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.SetOptions(DefaultSaveImageOptions);
        // Qt reports a child as visible only while its window is shown, so the visibility checks
        // depend on this.
        dialog.show();
    }

    TfrmSaveImage dialog;
};

} // namespace

TEST(SaveImageOptions, DefaultsAndFormatTables)
{
    EXPECT_EQ(DefaultSaveImageOptions.Format, sifPNG);
    EXPECT_EQ(DefaultSaveImageOptions.Background, 0xFFFFFFFFu);
    EXPECT_EQ(DefaultSaveImageOptions.BitmapType, sbtRGB);
    EXPECT_EQ(DefaultSaveImageOptions.Quality, 95);
    // The tables are indexed by format value, so their entries must stay in the order of those
    // constants.
    EXPECT_STREQ(SaveImageFilters[sifJPEG], "JPEG (*.jpg)|*.jpg");
    EXPECT_STREQ(SaveImageExtensions[sifBMP], ".bmp");
    EXPECT_STREQ(SaveImageMimeTypes[sifJPEG], "image/jpg");
    EXPECT_STREQ(SaveImageMimeTypes[sifGIF], "image/gif");
}

TEST(TfrmSaveImage, StartsWithATransparentBlackBackground)
{
    // A dialog of its own is needed here, because the fixture would already have replaced the
    // initial state with the defaults.
    TfrmSaveImage dialog;
    EXPECT_EQ(dialog.scBackground->SelectColor32(), 0x00000000u);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Image Options"));
    EXPECT_TRUE(dialog.RadioButton3->isChecked());
    EXPECT_FALSE(dialog.RadioButton2->isEnabled());
}

TEST_F(SaveImage, DefaultsShowPngRgbOpaqueWhiteAndNoQuality)
{
    EXPECT_TRUE(dialog.rbPNG->isChecked());
    EXPECT_TRUE(dialog.rbRGB->isChecked());
    // SelectColor leaves out the opacity, which is read separately; SelectColor32 carries it in
    // the top byte.
    EXPECT_EQ(dialog.scBackground->SelectColor(), 0xFFFFFFu);
    EXPECT_EQ(dialog.scBackground->SelectOpacity(), 255);
    EXPECT_FALSE(dialog.tbJpgQuality->isVisible());
    EXPECT_FALSE(dialog.lbQualTitle->isVisible());
    SaveToolShot(dialog, QStringLiteral("saveimage"));

    // The quality controls appear with JPEG and already hold the default of 95, even though they
    // were hidden until now.
    dialog.rbJPG->click();
    EXPECT_TRUE(dialog.tbJpgQuality->isVisible());
    EXPECT_EQ(dialog.lbJpgQuality->text(), QStringLiteral("95"));
    EXPECT_EQ(dialog.tbJpgQuality->value(), 95);
    EXPECT_EQ(dialog.GetOptions().Format, sifJPEG);
}

TEST_F(SaveImage, FormatsKeepTheBitmapTypesTheirWritersCanHonour)
{
    struct Step
    {
        QRadioButton *click;
        uint8_t format;
        uint8_t type;
        bool argbEnabled;
        bool rgbEnabled;
    };
    // JPEG has no alpha; GIF keeps transparency only with ARGB; PNG and BMP take anything.
    const Step steps[] = {
        { dialog.rbARGBPlain, sifPNG, sbtARGBPlain, true, true },
        { dialog.rbJPG, sifJPEG, sbtRGB, false, true },
        { dialog.rbPNG, sifPNG, sbtRGB, true, true },
        { dialog.rbGIF, sifGIF, sbtARGBPlain, true, false },
        { dialog.rbARGBPre, sifGIF, sbtARGBPremultiplied, true, false },
        { dialog.rbBMP, sifBMP, sbtARGBPremultiplied, true, true },
        { dialog.rbRGB, sifBMP, sbtRGB, true, true },
    };
    // The steps share one dialog, so each starts from the state the last one left. JPEG turns
    // plain ARGB into RGB, and going back to PNG does not restore it. GIF then turns RGB into
    // plain ARGB, and BMP keeps the premultiplied type chosen under GIF.
    for (const Step &s : steps) {
        s.click->click();
        const SaveImageOptions options = dialog.GetOptions();
        const QString name = s.click->text();
        EXPECT_EQ(options.Format, s.format) << name.toStdString();
        EXPECT_EQ(options.BitmapType, s.type) << name.toStdString();
        EXPECT_EQ(dialog.rbARGBPlain->isEnabled(), s.argbEnabled) << name.toStdString();
        EXPECT_EQ(dialog.rbARGBPre->isEnabled(), s.argbEnabled) << name.toStdString();
        EXPECT_EQ(dialog.rbRGB->isEnabled(), s.rgbEnabled) << name.toStdString();
        // The array is indexed by bitmap type, so the buttons have to stand in the order of the
        // type constants.
        QRadioButton *const typeButtons[] = { dialog.rbARGBPlain, dialog.rbARGBPre, dialog.rbRGB };
        EXPECT_TRUE(typeButtons[s.type]->isChecked()) << name.toStdString();
    }
}

TEST_F(SaveImage, SetOptionsShowsEveryField)
{
    // Plain ARGB is asked for together with JPEG, which cannot hold it, so RGB is shown and
    // returned. The half-transparent background is kept as given.
    dialog.SetOptions({ sifJPEG, 0x80336699, sbtARGBPlain, 40 });
    EXPECT_TRUE(dialog.rbJPG->isChecked());
    EXPECT_TRUE(dialog.rbRGB->isChecked());
    EXPECT_EQ(dialog.tbJpgQuality->value(), 40);
    EXPECT_EQ(dialog.scBackground->SelectColor32(), 0x80336699u);
    const SaveImageOptions options = dialog.GetOptions();
    EXPECT_EQ(options.BitmapType, sbtRGB);
    EXPECT_EQ(options.Quality, 40);

    // Moving the slider must update both the returned options and the label.
    dialog.tbJpgQuality->setValue(70);
    EXPECT_EQ(dialog.GetOptions().Quality, 70);
    EXPECT_EQ(dialog.lbJpgQuality->text(), QStringLiteral("70"));

    // Values no control can show fall back to ones it can.
    dialog.SetOptions({ 9, 0xFFFFFFFF, 7, 250 });
    // Format 9 becomes PNG, type 7 becomes RGB, and quality 250 is cut to 100.
    const SaveImageOptions fixed = dialog.GetOptions();
    EXPECT_EQ(fixed.Format, sifPNG);
    EXPECT_EQ(fixed.BitmapType, sbtRGB);
    EXPECT_EQ(fixed.Quality, 100);
}

TEST_F(SaveImage, BackgroundTakesTheChoosersOpacityAndKeepsItThroughOtherChoices)
{
    // Only the top byte changes: opaque white 0xFFFFFFFF becomes 0x00FFFFFF, so the colour
    // survives at zero opacity.
    dialog.scBackground->tbOpacity->setValue(0);
    EXPECT_EQ(dialog.GetOptions().Background, 0x00FFFFFFu);

    // A later format or quality change must not put back the background given at the start.
    dialog.SetOptions(DefaultSaveImageOptions);
    // SetOptions has just made the background opaque again, so the zero checked at the end can
    // only come from this change.
    dialog.scBackground->tbOpacity->setValue(0);
    dialog.rbJPG->click();
    dialog.tbJpgQuality->setValue(50);
    dialog.rbGIF->click();
    EXPECT_EQ(dialog.scBackground->SelectOpacity(), 0);
    // The shift leaves just the opacity byte, so this check says nothing about the colour.
    EXPECT_EQ(dialog.GetOptions().Background >> 24, 0u);
}
