// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

// The publications window, a child window of the main window created at start-up and kept
// hidden until the user opens the publications.
class TfrmPubs : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPubs(QWidget *parent = nullptr);
};

extern TfrmPubs *frmPubs;
