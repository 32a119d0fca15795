// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/im/imparties.h"

#include <QTimeZone>

#include <iterator>

namespace {

// Answers which built-in parties exist, how they are coloured and whether a call group is open.
// Desk targets resolve through the party table by login id, and the time from CentralTime is in
// the form InHours expects. Nothing here changes after start-up, so the functions share only
// constant tables.
const PlayedParty kPlayedParties[] = {
    { kHelpDeskLogin, "TAVO Help Desk", "TAVO Zidede",
      "Thank you for contacting the TAVO Help Desk. A support specialist will be with you "
      "shortly." },
    { kLiveAssistLogin, "TAVO Live Research Assistance", "TAVO Zidede",
      "Thank you for contacting TAVO Live Research Assistance. A research specialist will help "
      "you find the right products shortly." },
    { kAcmeSalesLogin, "Acme Sales", "Acme Sample Promotions",
      "Thanks for calling Acme Sales! Our team will get back to you with pricing shortly." },
    { kAcmeServiceLogin, "Acme Customer Service", "Acme Sample Promotions",
      "Acme Customer Service here. We have your message and will look into it right away." },
};

// Blue, red, green, purple, teal, maroon, navy, olive.
const int kColours[] = { 0xFF0000, 0x0000FF, 0x008000, 0x800080,
                         0x808000, 0x000080, 0x800000, 0x008080 };

} // namespace

// The pointer refers to the static table, so callers must not delete it; null means no entry
// matches.
const PlayedParty *FindPlayedParty(const QByteArray &loginId)
{
    for (const PlayedParty &p : kPlayedParties) {
        if (SameLogin(loginId, p.loginId))
            return &p;
    }
    return nullptr;
}

const PlayedParty *FindDesk(const QByteArray &target)
{
    // Targets match exactly, case included, unlike login ids.
    if (target == kHelpDeskTarget)
        return FindPlayedParty(kHelpDeskLogin);
    if (target == kLiveAssistTarget)
        return FindPlayedParty(kLiveAssistLogin);
    return nullptr;
}

bool SameLogin(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int PartyColour(int n)
{
    // Negative numbers take the first colour and larger ones wrap: with eight colours, 9 gives
    // index 1.
    return kColours[qMax(0, n) % int(std::size(kColours))];
}

QDateTime CentralTime(const std::optional<QDateTime> &scheduleClock)
{
    // Returned without conversion, so a supplied clock must already read Central time.
    if (scheduleClock)
        return *scheduleClock;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QTimeZone central("America/Chicago");
    if (central.isValid())
        return now.toTimeZone(central);
    // Without a time-zone database: Central standard time.
    return now.toOffsetFromUtc(-6 * 3600);
}

bool InHours(const im::CallGroupSchedule &schedule, const QDateTime &centralTime)
{
    // A schedule without blocks is always open.
    if (schedule.blocks.isEmpty())
        return true;
    const int day = centralTime.date().dayOfWeek();
    const QTime time = centralTime.time();
    // Half-hour slots run from 0 to 47: 9:45 gives 2 * 9 + 1 = 19.
    const int slot = 2 * time.hour() + (time.minute() >= 30 ? 1 : 0);
    for (const im::ScheduleBlock &b : schedule.blocks) {
        // The end is exclusive, so a block from 18 to 20 covers 9:00 up to 10:00. Days count from
        // Monday as 1, and a block cannot span midnight.
        if (b.day == day && b.begin <= slot && slot < b.end)
            return true;
    }
    return false;
}
