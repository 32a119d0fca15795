// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/ratingradiogroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

// Makes one radio button per choice and uses its position as its id in the button group. The group
// holds the selection, so reading, setting and finding a button all go through that id.
RatingRadioGroup::RatingRadioGroup(const QString &caption, const QStringList &choices,
                                   QWidget *parent)
    : QGroupBox(caption, parent)
    , m_buttons(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QRadioButton(choices[i], this);
        m_buttons->addButton(button, i);
        row->addWidget(button, 1);
    }
}

int RatingRadioGroup::ItemIndex() const
{
    // checkedId() is -1 when no button is checked.
    return m_buttons->checkedId();
}

void RatingRadioGroup::SetItemIndex(int index)
{
    // No button has an id outside the choices, so -1 or a too large index falls through to the
    // clearing below.
    if (QAbstractButton *chosen = m_buttons->button(index)) {
        chosen->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button; lift the rule to clear it.
    m_buttons->setExclusive(false);
    for (QAbstractButton *b : m_buttons->buttons())
        b->setChecked(false);
    m_buttons->setExclusive(true);
}

QRadioButton *RatingRadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons->button(index));
}
