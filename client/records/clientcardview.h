// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/records/clientdbutils.h"

#include <QListWidget>

// The address book's cards, kept in caption order (letter case ignored): each shows its
// caption in bold over its lines, "label:=value" lines as "label: value".
class ClientCardView : public QListWidget
{
    Q_OBJECT
public:
    explicit ClientCardView(QWidget *parent = nullptr);

    void setCards(const QList<ClientCard> &cards);
    int cardCount() const { return count(); }
    ClientCard card(int row) const;
    QList<ClientCard> cards() const;
    // The selected card's row, -1 when none.
    int selectedRow() const;
};
