// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QColorDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace studio {

// The chooser's swatch: the colour tiled over a white and silver checker of 8 x 8 squares, so
// its opacity shows.
class TpgColorSwatch : public QWidget
{
public:
    explicit TpgColorSwatch(QWidget *parent = nullptr);
    void SetColor(uint32_t bgrColor, int opacity);
    // Per channel (background x (255 - opacity) + colour x opacity) div 255; colours 0x00BBGGRR.
    static uint32_t Blend(uint32_t bgrColor, uint32_t bgrBackground, int opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint32_t m_color = 0xFFFFFF;
    int m_opacity = 255;
};

// The colour setting every tool uses: a colour (0x00BBGGRR), an opacity 0..255 and the two
// packed as 0xAARRGGBB; a colour dialog and an eye-dropper button that the owner answers.
class TfrSelectColor : public QWidget
{
public:
    using ColorChooser = std::function<std::optional<uint32_t>(uint32_t bgrColor)>;
    using Event = std::function<void(TfrSelectColor *sender)>;

    explicit TfrSelectColor(QWidget *parent = nullptr);

    QString Title() const;
    void SetTitle(const QString &title);
    uint32_t SelectColor() const { return m_color; }
    void SetSelectColor(uint32_t bgrColor);
    int SelectOpacity() const { return m_opacity; }
    // Clamped to 0..255.
    void SetSelectOpacity(int opacity);
    uint32_t SelectColor32() const;
    void SetSelectColor32(uint32_t argb);
    bool OpacityEnabled() const { return m_opacityEnabled; }
    void SetOpacityEnabled(bool enabled);

    void btnSelectClick();
    void btnPickClick();
    void tbOpacityChange();
    void udOpacityClick(bool up);

    // Raised by the pick button.
    Event OnPickColor;
    // Raised after the user changed the colour or the opacity (dialog, track bar, arrows).
    Event OnUserChange;
    // Asks for a colour starting at the given one; nothing when cancelled. Empty: the chooser's
    // own colour dialog, made on first use.
    ColorChooser ChooseColor;

    QGroupBox *gbTitle = nullptr;
    QFrame *pnlColor = nullptr;
    TpgColorSwatch *pbColor = nullptr;
    QToolButton *btnSelect = nullptr;
    QToolButton *btnPick = nullptr;
    QLabel *lbOpacityTitle = nullptr;
    QLabel *lbOpacity = nullptr;
    QSlider *tbOpacity = nullptr;
    // The up-down: one click is one step.
    QToolButton *udOpacityDown = nullptr;
    QToolButton *udOpacityUp = nullptr;
    QPushButton *Button1 = nullptr;

private:
    void UpdateControls();
    std::optional<uint32_t> RunColorDialog(uint32_t bgrColor);

    uint32_t m_color = 0xFFFFFF;
    int m_opacity = 255;
    bool m_opacityEnabled = true;
    bool m_updating = false;
    QColorDialog *m_colorDialog = nullptr;
};

} // namespace studio
