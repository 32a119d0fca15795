// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QString>

// A multi-line representative's record (command 1094; field numbers in RepInfoField): the
// representative's id, then the texts below, each followed by a tab.
struct RepInfo
{
    QString company;
    QString name;
    QString street;
    QString city;
    QString state;
    QString zip;
    QString country;
    QString phone;
    QString fax;
    QString email;
    QString web;
    QString territory;

    bool operator==(const RepInfo &) const = default;
};

// Texts the reply does not reach stay empty; an empty reply reads as an empty record.
RepInfo DecodeRepInfo(QByteArrayView reply);
