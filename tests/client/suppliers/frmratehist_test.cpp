// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmratehist.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

using namespace Qt::StringLiterals;

namespace {

// Runs the rating history dialog against a scripted peer. A test queues tab-separated replies,
// connects, creates the form for number 4711 and then reads its series, axis and labels. The load
// starts when the form is shown or through a direct LoadHistory call. A full reply holds the
// count, that many values, the start date and the stop date.
const QString kNotEnough
    = u"There is not yet enough data for a historical trend chart for this supplier."_s;

class RateHistTest : public LoggedInPeerTest
{
protected:
    void expectHistory(const QByteArray &reply)
    {
        peer.expectRequest(Command::RatingHistory, Int32Bytes(4711))
            .sendReply(WireFrame::textPayload(reply));
    }
    static QList<QPointF> points(const TfrmRateHist &form) { return form.RatingsSeries->points(); }
    static QValueAxis *xAxis(const TfrmRateHist &form)
    {
        // value(0) yields null when the chart has no horizontal axis, and the cast passes that
        // null on, so a caller must check the result or know that a chart was drawn.
        return qobject_cast<QValueAxis *>(
            form.RatingsChart->chart()->axes(Qt::Horizontal).value(0));
    }
};

TEST_F(RateHistTest, CaptionAndControls)
{
    TfrmRateHist form(nullptr, 4711);
    EXPECT_EQ(form.windowTitle(), u"Rating History Trend for TAVO #4711"_s);
    EXPECT_EQ(form.Msg->text(), u"Loading Rating History...  Please wait."_s);
    EXPECT_EQ(form.CloseBtn->text(), u"&Close"_s);
    QStringList grades;
    for (const QLabel *label : form.findChildren<QLabel *>(u"Grade"_s))
        grades << label->text();
    EXPECT_EQ(grades, (QStringList { u"A+"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"F"_s }));
}

// The chart draws the trailing averages from point 0 to point n - 1 with the dates below, shown
// as the server wrote them (also what looks like HTML, without the programs' label guard).
TEST_F(RateHistTest, DrawsTheAveragesWhenShown)
{
    // Each point is the mean of at most the last four values. Point 1 is (80 + 60) / 2 = 70, and
    // point 4 no longer includes the 80: (60 + 40 + 20 + 0) / 4 = 30.
    expectHistory("5\t80\t60\t40\t20\t0\tJan 2025\t<b>Dec</b> 2026<img src=x>\t");
    connectToPeer();
    TfrmRateHist form(nullptr, 4711);
    form.show();
    // The hidden message is the sign that the history has arrived, so the points may be read only
    // after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Msg->isHidden(); }, 5000));
    EXPECT_EQ(points(form),
              (QList<QPointF> { { 0, 80 }, { 1, 70 }, { 2, 60 }, { 3, 50 }, { 4, 30 } }));
    ASSERT_NE(xAxis(form), nullptr);
    EXPECT_EQ(xAxis(form)->min(), 0);
    EXPECT_EQ(xAxis(form)->max(), 4);
    EXPECT_EQ(form.StartDateLbl->text(), u"Jan 2025"_s);
    EXPECT_EQ(form.StopDateLbl->text(), u"<b>Dec</b> 2026<img src=x>"_s);
    EXPECT_EQ(form.StartDateLbl->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.StopDateLbl->textFormat(), Qt::PlainText);
    expectPeerDone();
    form.hide();
}

TEST_F(RateHistTest, FewerThanTwoPointsSayThereIsNotEnoughData)
{
    // Averages lose their fraction: 10 and 21 give 15.5, which is drawn as 15. A lone point stays
    // in the series although the message is shown.
    const struct
    {
        QByteArray reply;
        QList<QPointF> points;
        QString message;
        // Compared only in cases without a message; -1 merely fills the others.
        double xMax;
    } cases[] = {
        { "2\t10\t21\tMar 2026\tApr 2026\t", { { 0, 10 }, { 1, 15 } }, {}, 1 },
        { "1\t70\tMar 2026\tMar 2026\t", { { 0, 70 } }, kNotEnough, -1 },
        { "", {}, kNotEnough, -1 },
        { "x\t1\t2\t", {}, kNotEnough, -1 },
        // A count past the values present draws only what is there.
        { "9\t50\t", { { 0, 50 } }, kNotEnough, -1 },
    };
    // The replies are queued in the order in which the loop below loads them, one request for each
    // form.
    for (const auto &c : cases)
        expectHistory(c.reply);
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        TfrmRateHist form(nullptr, 4711);
        form.LoadHistory();
        EXPECT_EQ(points(form), c.points);
        EXPECT_EQ(form.Msg->isHidden(), c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(form.Msg->text(), c.message);
            // Holds for the one-point reply too, although that reply carries dates.
            EXPECT_TRUE(form.StartDateLbl->text().isEmpty());
        } else {
            EXPECT_EQ(xAxis(form)->min(), 0);
            EXPECT_EQ(xAxis(form)->max(), c.xMax);
            EXPECT_EQ(form.StartDateLbl->text(), u"Mar 2026"_s);
        }
    }
    expectPeerDone();
}

TEST_F(RateHistTest, WithoutAConnectionItSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    TfrmRateHist form(nullptr, 4711);
    form.LoadHistory();
    EXPECT_EQ(form.Msg->text(),
              u"Could not load the ratings history due to failure to connect to server."_s);
    EXPECT_TRUE(points(form).isEmpty());
}

} // namespace
