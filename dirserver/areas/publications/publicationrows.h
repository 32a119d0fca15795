// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One product of a publication's sample table.
struct PublicationItemRow
{
    QString itemNumber;
    QString name;
    double price = 0; // from, in U.S. dollars
};

// One publication of the list of command 1096, with what its page shows.
struct PublicationRow
{
    int publicationId = 0; // its place in the list
    QString group;
    QString name;
    QString slug; // its pages' names: lower-case letters, digits and '-'
    QString orderCaption; // empty: no order link, no order page
    bool emailLink = false;
    bool contactLink = false;
    QStringList paragraphs;
    QList<PublicationItemRow> items;
};
