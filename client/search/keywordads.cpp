// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/keywordads.h"

#include <QWidget>

KeywordAdBoxes::KeywordAdBoxes(QWidget *window, QPoint origin, int slot)
    : QObject(window), m_window(window), m_origin(origin), m_slot(slot)
{
}

int KeywordAdBoxes::BoxesThatFit(int bottom)
{
    return bottom / (BoxSize.height() + Gap);
}

// Stand-ins until the ads are built.
void KeywordAdBoxes::Load(int) { }
void KeywordAdBoxes::HideAll() { }
void KeywordAdBoxes::HideOverflow(int) { }
