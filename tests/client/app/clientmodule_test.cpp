// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The subsystems' modules as the program lists them: each fills the services it declares and
// no other, answers the main-window commands it declares, builds the tabs of the kinds it
// declares, and takes all of it back when uninstalled.
#include "client/app/clientmodules.h"

#include "client/session/clientmodule.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

constexpr int kServiceCount = int(NeighbourService::ProductPreferenceChanged) + 1;

class ClientModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CM = nullptr;
        neighbourServices() = NeighbourServices {};
        SetSessionTabStrip(&strip);
        RegisterHomeSession();
        SetPlaceholderFactory([this](const QString &feature) -> QWidget * {
            placeholders << feature;
            return nullptr;
        });
    }
    void TearDown() override
    {
        CloseAllSessions();
        QCoreApplication::processEvents();
        UninstallModules(modules);
        modules.clear();
        SetSessionTabStrip(nullptr);
        ResetSessionHooks();
        SetPlaceholderFactory(nullptr);
        neighbourServices() = NeighbourServices {};
    }
    QList<NeighbourService> offered() const
    {
        QList<NeighbourService> services;
        for (int i = 0; i < kServiceCount; ++i) {
            if (OffersService(NeighbourService(i)))
                services << NeighbourService(i);
        }
        return services;
    }
    static QList<NeighbourService> sorted(QList<NeighbourService> services)
    {
        std::sort(services.begin(), services.end());
        return services;
    }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    FakeTabStrip strip;
    QStringList placeholders;
    ClientModuleList modules;
};

TEST_F(ClientModuleTest, EachModuleFillsTheServicesItDeclaresAndNoOther)
{
    QList<NeighbourService> declaredByAll;
    for (std::unique_ptr<ClientModule> &module : ClientModules::subsystems()) {
        ClientModuleList one;
        one.push_back(std::move(module));
        const ClientModule &m = *one.back();
        InstallModules(one);
        EXPECT_EQ(offered(), sorted(m.services())) << typeid(m).name();
        UninstallModules(one);
        EXPECT_TRUE(offered().isEmpty()) << typeid(m).name();
        declaredByAll << m.services();
    }
    // Every service is offered, and by one module only: a service nobody provides leaves its
    // callers silently doing nothing.
    for (int i = 0; i < kServiceCount; ++i)
        EXPECT_EQ(declaredByAll.count(NeighbourService(i)), 1) << "service " << i;
}

TEST_F(ClientModuleTest, UninstallingEmptiesTheDeclaredServicesAndTabKinds)
{
    modules = ClientModules::subsystems();
    InstallModules(modules);
    EXPECT_FALSE(offered().isEmpty());
    UninstallModules(modules);
    EXPECT_TRUE(offered().isEmpty());
    for (const std::unique_ptr<ClientModule> &module : modules) {
        for (int kind : module->tabKinds()) {
            placeholders.clear();
            ASSERT_TRUE(OpenSessionTab(kind, {})) << kind;
            EXPECT_EQ(placeholders.size(), 1) << kind;
            // One tab at a time: the kinds outnumber the session slots.
            CloseAllSessions();
        }
    }
}

TEST_F(ClientModuleTest, EveryDeclaredTabKindIsBuiltByItsModule)
{
    // Without a server some tabs show nothing; those that show their window bind its commands.
    const QHash<int, MainCommand> bindsWhenShown {
        { stSpecials, MainCommand::Back },
        { stSupplierInfo, MainCommand::Print },
        { stSupplierSearch, MainCommand::PageHelp },
        { stTradeshows, MainCommand::PageHelp },
        { stProjectCenter, MainCommand::PageHelp },
    };
    modules = ClientModules::subsystems();
    InstallModules(modules);
    QList<int> kinds;
    for (const std::unique_ptr<ClientModule> &module : modules)
        kinds << module->tabKinds();
    EXPECT_EQ(kinds.size(), QSet<int>(kinds.begin(), kinds.end()).size());
    for (int kind : std::as_const(kinds)) {
        placeholders.clear();
        OpenSessionTab(kind, QByteArrayLiteral("1"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(placeholders.isEmpty()) << kind;
        if (bindsWhenShown.contains(kind)) {
            ASSERT_NE(strip.active, nullptr) << kind;
            EXPECT_EQ(strip.commands.boundTo(bindsWhenShown[kind]), strip.active.data()) << kind;
        }
        CloseAllSessions();
        QCoreApplication::processEvents();
    }
    // A kind left without its build hook shows the placeholder.
    SetSessionBuildHook(stOrderTracking, nullptr);
    ASSERT_TRUE(OpenSessionTab(stOrderTracking, {}));
    EXPECT_EQ(placeholders.size(), 1);
}

TEST_F(ClientModuleTest, EachModuleAnswersTheMainWindowCommandsItDeclares)
{
    for (const std::unique_ptr<ClientModule> &module : ClientModules::subsystems()) {
        FakeCommandBinder binder;
        module->bindCommands(binder);
        QList<MainCommand> answered = binder.commands.keys();
        QList<MainCommand> declared = module->commands();
        std::sort(answered.begin(), answered.end());
        std::sort(declared.begin(), declared.end());
        EXPECT_EQ(answered, declared) << typeid(*module).name();
    }
}

} // namespace
