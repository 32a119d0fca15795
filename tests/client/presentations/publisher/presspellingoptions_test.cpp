// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presspellingoptions.h"

#include "platform/spelling/spellingsettings.h"
#include "tests/support/tempsettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using spelling::SpellingOptionField;
using spelling::SpellingOptions;

namespace {

// Runs `act` on the options dialog once it is shown modally.
void WhenShown(std::function<void(PresSpellingOptionsDialog &)> act)
{
    // The timer is on the heap because this function returns before the dialog exists. The timer
    // first fires inside the dialog's own event loop, so arm it before the call that opens the
    // dialog, which blocks until it is closed.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *dialog = qobject_cast<PresSpellingOptionsDialog *>(
                    QApplication::activeModalWidget())) {
            // Stopped before act runs, so an event loop started by act cannot trigger it a second
            // time. deleteLater keeps the timer and the captured act alive until this slot has
            // returned.
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start();
}

TEST(PresSpellingOptionsDialog, EachBoxShowsAndSetsItsOptionAlone)
{
    const SpellingOptions defaults;
    for (const SpellingOptionField &field : spelling::SpellingOptionFields()) {
        PresSpellingOptionsDialog dialog(defaults);
        QCheckBox *box = dialog.optionBox(field.name);
        ASSERT_NE(box, nullptr) << field.name;
        EXPECT_EQ(box->isChecked(), defaults.*field.member) << field.name;
        box->click();
        const SpellingOptions chosen = dialog.options();
        // The clicked option is recognised by address, which relies on SpellingOptionFields()
        // handing out the same objects on each call.
        for (const SpellingOptionField &other : spelling::SpellingOptionFields())
            EXPECT_EQ(chosen.*other.member,
                      &other == &field ? !(defaults.*other.member) : defaults.*other.member)
                    << field.name << " clicked, " << other.name << " read";
    }
    EXPECT_EQ(PresSpellingOptionsDialog(defaults).optionBox("NoSuchOption"), nullptr);
}

TEST(PresSpellingOptionsDialog, OkSavesTheChoiceAndCancelLeavesTheStore)
{
    TempSettings temp;
    WhenShown([](PresSpellingOptionsDialog &dialog) {
        dialog.optionBox("IgnoreUpperCase")->click();
        dialog.optionBox("ReportRepeatedWords")->click();
        dialog.accept();
    });
    const auto saved = EditSpellingOptions(nullptr, temp.store());
    ASSERT_TRUE(saved);
    // One click each gives opposite results because the two options start from opposite defaults,
    // off here and on for ReportRepeatedWords.
    EXPECT_TRUE(saved->IgnoreUpperCase);
    EXPECT_FALSE(saved->ReportRepeatedWords);
    const SpellingOptions reread = spelling::LoadSpellingOptions(temp.reopen());
    EXPECT_TRUE(reread.IgnoreUpperCase);
    EXPECT_FALSE(reread.ReportRepeatedWords);

    WhenShown([](PresSpellingOptionsDialog &dialog) {
        EXPECT_TRUE(dialog.optionBox("IgnoreUpperCase")->isChecked()); // shows what is kept
        dialog.optionBox("IgnoreUpperCase")->click();
        dialog.reject();
    });
    // The box was switched off before the reject, so an empty result and a store still holding
    // true show that the click was dropped.
    EXPECT_FALSE(EditSpellingOptions(nullptr, temp.store()));
    EXPECT_TRUE(spelling::LoadSpellingOptions(temp.reopen()).IgnoreUpperCase);
}

} // namespace
