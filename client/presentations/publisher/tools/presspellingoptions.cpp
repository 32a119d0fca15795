// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presspellingoptions.h"

#include "platform/settingsstore.h"
#include "platform/spelling/spellingsettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <cstring>

using spelling::SpellingOptionField;
using spelling::SpellingOptions;

PresSpellingOptionsDialog::PresSpellingOptionsDialog(const SpellingOptions &options,
                                                     QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(tr("Spelling Options"));
    auto *layout = new QVBoxLayout(this);
    for (const SpellingOptionField &field : spelling::SpellingOptionFields()) {
        auto *box = new QCheckBox(tr(field.label), this);
        box->setObjectName(QString::fromLatin1(field.name));
        box->setChecked(options.*field.member);
        layout->addWidget(box);
        m_boxes << box;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

SpellingOptions PresSpellingOptionsDialog::options() const
{
    SpellingOptions options;
    const QList<SpellingOptionField> &fields = spelling::SpellingOptionFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        options.*fields[i].member = m_boxes[i]->isChecked();
    return options;
}

QCheckBox *PresSpellingOptionsDialog::optionBox(const char *name) const
{
    const QList<SpellingOptionField> &fields = spelling::SpellingOptionFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (std::strcmp(fields[i].name, name) == 0)
            return m_boxes[i];
    return nullptr;
}

std::optional<SpellingOptions> EditSpellingOptions(QWidget *owner, SettingsStore &store)
{
    PresSpellingOptionsDialog dialog(spelling::LoadSpellingOptions(store), owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const SpellingOptions options = dialog.options();
    spelling::SaveSpellingOptions(store, options);
    return options;
}
