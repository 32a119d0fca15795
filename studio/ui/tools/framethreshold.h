// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;

namespace studio {

// The colour-distance threshold of the fill and replace tools: 0..ThresholdMax on a track bar
// and a +1/-1 up-down.
class TfrThreshold : public QWidget
{
public:
    explicit TfrThreshold(QWidget *parent = nullptr);

    int Threshold() const { return m_threshold; }
    // Clamped to 0..ThresholdMax.
    void SetThreshold(int value);
    int ThresholdMax() const { return m_thresholdMax; }
    // A negative maximum counts as 0; the threshold is clamped again.
    void SetThresholdMax(int value);

    void tbThresholdChange();
    void udThresholdClick(bool up);

    QGroupBox *gbThreshold = nullptr;
    QLabel *lbValue = nullptr;
    QLabel *lbThreshold = nullptr;
    QSlider *tbThreshold = nullptr;
    QToolButton *udThresholdDown = nullptr;
    QToolButton *udThresholdUp = nullptr;

private:
    void UpdateControls();

    int m_threshold = 5;
    int m_thresholdMax = 100;
    bool m_updating = false;
};

} // namespace studio
