// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/im/imsampler.h"

#include "dirserver/areas/im/imparties.h"
#include "dirserver/areas/im/imstore.h"
#include "dirserver/sampledata/samplerun.h"

using namespace im;

namespace {

// Monday to Friday, 08:00 to 17:00.
CallGroupSchedule weekdays(const QByteArray &afterHours, const QByteArray &unavailable)
{
    // Times are counted in half hours from midnight: 16 / 2 is 08:00 and 34 / 2 is 17:00. Day 1 is
    // Monday, so the loop ends at Friday and the weekend gets no block.
    CallGroupSchedule s;
    for (int day = 1; day <= 5; ++day)
        s.blocks.append({ day, 16, 34 });
    s.afterHours = afterHours;
    s.unavailable = unavailable;
    return s;
}

// The groups are added first because addPerson needs their ids and refuses a group the account
// does not have. Each add call returns 0 on failure, which ends the chain and makes the result
// false.
bool addContacts(IMStore &store)
{
    const int demo = IMSampler::kDemoAccount;
    const int colleagues = store.addGroup(demo, "Colleagues");
    const int support = store.addGroup(demo, "Support");
    return colleagues != 0 && support != 0 && store.addPerson(demo, colleagues, "demo9", "Chris")
        && store.addPerson(demo, colleagues, "demoalert", "Alex")
        && store.addPerson(demo, support, kHelpDeskLogin, "Help Desk");
}

bool addPrefs(IMStore &store)
{
    // Slot 0 is the welcome text and has no title; the quick messages with their titles start at
    // slot 1.
    StartInfo info;
    info.nickname = IMSampler::kDemoNickname;
    info.messages.texts[0] = "Hello! Thanks for the invitation - how can I help?";
    info.messages.titles[1] = "Greeting";
    info.messages.texts[1] = "Hi, thanks for reaching out!";
    info.messages.titles[2] = "Be right back";
    info.messages.texts[2] = "Please hold on a moment, I will be right back.";
    info.messages.titles[3] = "Pricing";
    info.messages.texts[3] = "Could you send me your best pricing for 500 pieces?";
    return store.savePrefs(IMSampler::kDemoAccount, info);
}

bool addCallGroups(IMStore &store)
{
    using Owner = IMStore::Owner;
    // Id 0 makes saveCallGroup insert a new row. Members are login ids separated by commas.
    const CallGroup orderDesk {
        0, "Order Desk", "demo,demoalert", false,
        EncodeSchedule(weekdays("Our order desk is open Monday to Friday, 8 AM to 5 PM Central.",
                                "Nobody at our order desk can take a call right now.")) };
    // A schedule without blocks counts as always in hours, so this group needs no texts for closed
    // times.
    const CallGroup artDepartment { 0, "Art Department", "demoalert", true,
                                    EncodeSchedule({}) };
    const CallGroup sales {
        0, "Sales", kAcmeSalesLogin, false,
        EncodeSchedule(weekdays("Acme Sales is open Monday to Friday, 8 AM to 5 PM Central.",
                                "Nobody in Acme Sales can take a call right now.")) };
    const CallGroup service { 0, "Customer Service", kAcmeServiceLogin, true,
                              EncodeSchedule({}) };
    return store.saveCallGroup(Owner::Organization, IMSampler::kDemoAccount, orderDesk) != 0
        && store.saveCallGroup(Owner::Organization, IMSampler::kDemoAccount, artDepartment) != 0
        && store.saveCallGroup(Owner::Supplier, SampleRun::kAcmeSupplier, sales) != 0
        && store.saveCallGroup(Owner::Supplier, SampleRun::kAcmeSupplier, service) != 0;
}

} // namespace

bool IMSampler::populate(DirStore &dirStore, SampleRun &)
{
    // The steps run in order and stop at the first that fails. Rows already written are not
    // removed here, so the caller has to look at the result.
    IMStore store(dirStore);
    return addContacts(store) && addPrefs(store) && addCallGroups(store);
}
