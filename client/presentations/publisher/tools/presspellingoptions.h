// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/spelling/spellchecker.h"

#include <QDialog>
#include <QList>

#include <optional>

class QCheckBox;
class SettingsStore;

// "Spelling Options...": one check box per spelling option, in the order and with the labels
// the options declare; OK keeps the boxes' states, Cancel drops them.
class PresSpellingOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PresSpellingOptionsDialog(const spelling::SpellingOptions &options,
                                       QWidget *owner = nullptr);

    spelling::SpellingOptions options() const;
    // The box of the option stored under `name` ("IgnoreUpperCase"...); null for another name.
    QCheckBox *optionBox(const char *name) const;

private:
    QList<QCheckBox *> m_boxes; // in the order of spelling::SpellingOptionFields()
};

// Shows the dialog over the options kept in `store`; on OK saves them there and returns them,
// nullopt when cancelled.
std::optional<spelling::SpellingOptions> EditSpellingOptions(QWidget *owner, SettingsStore &store);
