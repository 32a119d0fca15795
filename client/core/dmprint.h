// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

// The print service through which windows print, export and e-mail their reports. Created at
// start-up after the main window and kept until exit.
class TdmPrint : public QObject
{
    Q_OBJECT
public:
    explicit TdmPrint(QObject *parent = nullptr);
};

extern TdmPrint *dmPrint;
