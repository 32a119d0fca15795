// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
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

// The reply for the representative repId: texts in Windows-1252, a tab, line break or zero byte
// in one made a blank.
QByteArray EncodeRepInfo(qint32 repId, const RepInfo &rep);
// Texts the reply does not reach stay empty; an empty reply reads as an empty record.
RepInfo DecodeRepInfo(QByteArrayView reply);
