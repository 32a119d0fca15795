// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/publisher/presmodule.h"
#include "client/session/clientmodule.h"
#include "platform/settingsstore.h"
#include "tests/client/support/fakecommandbinder.h"

#include <memory>

// A publisher fixture with the publisher plugged in as the program does it, for each test: its
// module installed with its commands bound to binder, and the program's preference for the
// user's template folder set to the fixture's. The binder is the process's when installBinder.
//
//   class PublisherModuleTest : public WithPresentationsModule<PublisherWindowTest> {};
//   binder.run(MainCommand::Presentation);
template<typename Fixture, bool installBinder = false>
class WithPresentationsModule : public Fixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());
        modules.push_back(std::make_unique<PresentationsModule>());
        InstallModules(modules);
        BindModuleCommands(modules, binder);
        SettingsStore().writeString(QStringLiteral("PresPublisher"), QStringLiteral("TemplatePath"),
                                    this->context.preferences.TemplatePath);
    }
    void TearDown() override
    {
        UninstallModules(modules);
        Fixture::TearDown();
    }

    FakeCommandBinder binder { installBinder };
    ClientModuleList modules;
};
