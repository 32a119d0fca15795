// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/tools/framethreshold.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace studio {

// Keeps a whole-number threshold and shows it on a label, a slider and two arrow buttons. The
// slider and the arrows both end in SetThreshold, which clamps the value and calls UpdateControls
// to bring all of them into line. Changing the maximum takes the same path. No signal or callback
// is raised, so an owner reads Threshold() when it needs the value.
TfrThreshold::TfrThreshold(QWidget *parent)
    : QWidget(parent)
{
    resize(113, 52);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gbThreshold = new QGroupBox(QStringLiteral("Threshold"), this);
    outer->addWidget(gbThreshold);
    auto *grid = new QGridLayout(gbThreshold);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    lbValue = new QLabel(QStringLiteral("Value:"), gbThreshold);
    grid->addWidget(lbValue, 0, 0);
    lbThreshold = new QLabel(gbThreshold);
    grid->addWidget(lbThreshold, 0, 1);
    udThresholdDown = new QToolButton(gbThreshold);
    udThresholdDown->setArrowType(Qt::LeftArrow);
    grid->addWidget(udThresholdDown, 0, 2);
    udThresholdUp = new QToolButton(gbThreshold);
    udThresholdUp->setArrowType(Qt::RightArrow);
    grid->addWidget(udThresholdUp, 0, 3);
    tbThreshold = new QSlider(Qt::Horizontal, gbThreshold);
    grid->addWidget(tbThreshold, 1, 0, 1, 4);

    QObject::connect(tbThreshold, &QSlider::valueChanged, this, [this] { tbThresholdChange(); });
    QObject::connect(udThresholdUp, &QToolButton::clicked, this,
                     [this] { udThresholdClick(true); });
    QObject::connect(udThresholdDown, &QToolButton::clicked, this,
                     [this] { udThresholdClick(false); });
    UpdateControls();
}

void TfrThreshold::SetThreshold(int value)
{
    // std::clamp requires an upper bound no lower than 0; SetThresholdMax guarantees it by raising
    // negative maxima to 0.
    m_threshold = std::clamp(value, 0, m_thresholdMax);
    UpdateControls();
}

void TfrThreshold::SetThresholdMax(int value)
{
    m_thresholdMax = std::max(value, 0);
    // Keeps the threshold inside the new range, or the track bar would silently disagree.
    SetThreshold(m_threshold);
}

void TfrThreshold::UpdateControls()
{
    // Lowering the maximum can move the slider by itself: from 80 with a new maximum of 50 it
    // drops to 50 and emits valueChanged. The flag keeps that, and the setValue below, from
    // re-entering SetThreshold.
    m_updating = true;
    lbThreshold->setText(QString::number(m_threshold));
    // Set before the value, because the slider limits setValue to its current maximum.
    tbThreshold->setMaximum(m_thresholdMax);
    tbThreshold->setValue(m_threshold);
    m_updating = false;
}

void TfrThreshold::tbThresholdChange()
{
    if (!m_updating)
        SetThreshold(tbThreshold->value());
}

void TfrThreshold::udThresholdClick(bool up)
{
    // The setter absorbs a step past the end: 100 + 1 stays 100 under the default maximum.
    if (!m_updating)
        SetThreshold(m_threshold + (up ? 1 : -1));
}

} // namespace studio
