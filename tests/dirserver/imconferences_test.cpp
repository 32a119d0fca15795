// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/im/imconferences.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace im;

namespace {

// Conferences of demo and demo9, with every event each is sent. The bound is one byte a
// second: the first push of a second spends it, and a new conference has its own.
class IMConferencesBound : public ::testing::Test
{
protected:
    int twoPartyConference()
    {
        const int id = conferences.create(demo);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(conferences.join(id, demo, "Dana").flag);
        EXPECT_TRUE(conferences.invite(id, demo, demo9, true).done);
        EXPECT_TRUE(conferences.join(id, demo9, "Chris").flag);
        sent.clear();
        return id;
    }

    int sentTo(const QByteArray &login, IMEvent event) const
    {
        int n = 0;
        for (const auto &[to, e] : sent)
            n += to.loginId == login && e.event == event;
        return n;
    }

    static inline const IMConferences::Session demo { 1, "demo" };
    static inline const IMConferences::Session demo9 { 2, "demo9" };
    QList<std::pair<IMConferences::Session, IMMessage>> sent;
    IMConferences conferences { [this](const IMConferences::Session &to, const IMMessage &e) {
                                   sent.append({ to, e });
                               },
                                1 };
};

// Not only messages: typing notices and shared searches go to every member too, so they are
// refused past the conference's bound, what is refused reaching nobody, and once a message has
// spent the bound they are refused as well. A stall of the machine between two sends may bring
// a new second, so each check is tried again, in a new conference, until it could tell.
TEST_F(IMConferencesBound, TypingNoticesAndSharedSearchesCountLikeMessages)
{
    using Send = std::function<IMConferences::Outcome(IMConferences &, int)>;
    const struct
    {
        const char *kind;
        Send send;
        IMEvent event;
    } kinds[] = {
        { "typing notice", [](IMConferences &c, int id) { return c.typing(id, demo, true); },
          IMEvent::Typing },
        { "shared search",
          [](IMConferences &c, int id) { return c.shareSearch(id, demo, "mugs|ceramic||"); },
          IMEvent::SearchShared },
    };
    constexpr int kTries = 3;
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        IMConferences::Outcome second;
        for (int n = 0; n < kTries && second.message.isEmpty(); ++n) {
            const int id = twoPartyConference();
            ASSERT_TRUE(k.send(conferences, id).done);
            second = k.send(conferences, id);
            if (second.done)
                continue;
            EXPECT_EQ(sentTo("demo9", k.event), 1) << "a refused one was sent";
            EXPECT_EQ(sentTo("demo", k.event), 0) << "the sender is sent its own";
        }
        EXPECT_EQ(second.message, QByteArray(IMConferences::kTooFast));

        IMConferences::Outcome afterMessage;
        for (int n = 0; n < kTries && afterMessage.message.isEmpty(); ++n) {
            const int id = twoPartyConference();
            ASSERT_TRUE(conferences.message(id, demo9, "hello").done);
            afterMessage = k.send(conferences, id);
            if (!afterMessage.done) {
                EXPECT_EQ(sentTo("demo9", k.event), 0);
            }
        }
        EXPECT_EQ(afterMessage.message, QByteArray(IMConferences::kTooFast));
    }
}

} // namespace
