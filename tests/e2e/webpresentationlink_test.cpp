// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presentationnames.h"

#include "common/serviceinfo.h"
#include "tests/e2e/clientserverfixture.h"

using namespace Qt::StringLiterals;

namespace {

class WebPresentationLinkE2e : public LoggedInFixture
{
};

// "demo" has a presentation site of its own, "demo7" none.
TEST_F(WebPresentationLinkE2e, OwnSiteOrThePublicAddress)
{
    // The stand-in serves the site itself, on a loopback port of its own.
    const QString link = WebPresentationLink(u"4711"_s, true);
    EXPECT_TRUE(link.startsWith(u"http://127.0.0.1:"_s)) << qPrintable(link);
    EXPECT_TRUE(link.endsWith(u"/onlpres/4711"_s)) << qPrintable(link);
    EXPECT_EQ(WebPresentationLink(u"4711"_s, false), PublicWebPresentationAddress() + u"4711"_s);
    EXPECT_TRUE(control("stats").contains(" 1067=1")) << "asked once, for the Pagora frame";

    tcm.CloseSocket();
    Settings.LoginID = u"demo7"_s;
    Settings.LoggedIn = false;
    EXPECT_EQ(WebPresentationLink(u"4711"_s, true), PublicWebPresentationAddress() + u"4711"_s);
    EXPECT_TRUE(tcm.IsConnected(true)) << "the link connects first";
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(control("stats").contains(" 1067=2"));
}

} // namespace
