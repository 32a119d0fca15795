// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/ui/tools/saveimageoptions.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace studio {

class TfrSelectColor;

// "Save Image Options": format, bitmap type, background and JPEG quality, and where to save.
// The controls keep the combinations the writers can honour: JPEG has no alpha, GIF needs it.
class TfrmSaveImage : public QDialog
{
public:
    explicit TfrmSaveImage(QWidget *parent = nullptr);

    void SetOptions(const SaveImageOptions &options);
    SaveImageOptions GetOptions();

    void FormCreate();
    void rbImageFormatClick();
    void rbBitmapFormatClick();
    void tbJpgQualityChange();

    QGroupBox *gbFormat = nullptr;
    QRadioButton *rbJPG = nullptr;
    QRadioButton *rbPNG = nullptr;
    QRadioButton *rbGIF = nullptr;
    QRadioButton *rbBMP = nullptr;
    QLabel *lbQualTitle = nullptr;
    QLabel *lbJpgQuality = nullptr;
    QSlider *tbJpgQuality = nullptr;
    QGroupBox *gbBitmapType = nullptr;
    QRadioButton *rbARGBPlain = nullptr;
    QRadioButton *rbARGBPre = nullptr;
    QRadioButton *rbRGB = nullptr;
    TfrSelectColor *scBackground = nullptr;
    QGroupBox *gbSaveTo = nullptr;
    QRadioButton *SaveToPres = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void UpdateControls();

    uint8_t m_format = sifPNG;
    uint32_t m_background = 0;
    uint8_t m_bitmapType = sbtRGB;
    int32_t m_quality = 95;
    bool m_updating = false;
};

} // namespace studio
