// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The demo opens the sample photo beside the program and Add Logo offers the sample logo: both
// must reach the build's bin/samples and open in the studio as the user's pictures do.
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgviewport.h"

#include <QFileInfo>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

using namespace studio;

namespace {

struct Sample
{
    const char *file;
    int width;
    int height;
    // A point on the subject and one on the background, with the background's colour when
    // it must be exact (a logo's white is what it is cut from), else 0.
    QPoint subject;
    QPoint background;
    uint32_t exactBackground;
};

void PrintTo(const Sample &sample, std::ostream *out)
{
    *out << sample.file;
}

class DemoSamples : public ::testing::TestWithParam<Sample>
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }
    void SetUp() override
    {
        ClearRasterFormats();
        RegisterRasterFormats();
    }
    void TearDown() override { ClearRasterFormats(); }
};

int Brightness(uint32_t argb)
{
    return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF);
}

TEST_P(DemoSamples, OpenBesideTheProgramAsTheStudioReadsPictures)
{
    const Sample &sample = GetParam();
    const QString path = QStringLiteral(TAVO_STUDIO_SAMPLES "/") + QString::fromLatin1(sample.file);
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();

    TpgScene scene;
    auto *view = static_cast<TpgImageView *>(
        TpgElement::CreateWithParent(TpgImageView::StaticClass, scene.RootViewPort()));
    view->LoadFromFile(path);
    const TpgBitmap *picture = view->GetBitmap();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), sample.width);
    ASSERT_EQ(picture->Height(), sample.height);

    const uint32_t subject = picture->GetPixel(sample.subject.x(), sample.subject.y());
    const uint32_t background = picture->GetPixel(sample.background.x(), sample.background.y());
    EXPECT_EQ(subject >> 24, 0xFFu);
    EXPECT_EQ(background >> 24, 0xFFu);
    // Pictures, not blank or garbled pages: subject and background clearly differ.
    EXPECT_GT(std::abs(Brightness(subject) - Brightness(background)), 60)
        << std::hex << subject << " " << background;
    if (sample.exactBackground) {
        EXPECT_EQ(background, sample.exactBackground) << std::hex << background;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoSamples,
    ::testing::Values(
        // The mug's lit face against the table top.
        Sample { "sample-mug.jpg", 1000, 800, { 450, 420 }, { 100, 700 }, 0 },
        // The sun against the white the logo stands on.
        Sample { "sample-logo.png", 300, 300, { 150, 100 }, { 3, 3 }, 0xFFFFFFFFu }),
    [](const ::testing::TestParamInfo<Sample> &info) {
        return info.index == 0 ? std::string("Photo") : std::string("Logo");
    });

} // namespace
