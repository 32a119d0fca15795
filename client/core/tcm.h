// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

// The communications module: the one owner of the connection to the directory server.
// Created first at start-up and kept until exit; the connection itself comes with its
// requests.
class TCM : public QObject
{
    Q_OBJECT
public:
    explicit TCM(QObject *parent = nullptr);
};

// The process's communications module.
extern TCM *CM;
