// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A framed row of choices of which at most one is selected, by index: -1 selects none, which
// a plain exclusive button group cannot go back to once the user has chosen.
class RatingRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RatingRadioGroup(const QString &caption, const QStringList &choices, QWidget *parent);

    // The selected choice; -1 when none is.
    int ItemIndex() const;
    // Selects the choice; any index outside the choices selects none.
    void SetItemIndex(int index);
    QRadioButton *button(int index) const;

private:
    QButtonGroup *m_buttons;
};
