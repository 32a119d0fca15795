// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/suppliercalls.h"
#include "client/suppliers/frmratehist.h"

#include "client/net/tcm.h"
#include "client/suppliers/supplierrating.h"
#include "common/protocol/ratingcodec.h"
#include "common/win1252codec.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace Qt::Literals::StringLiterals;

// Draws the rating trend of one supplier in a modal dialog. ShowRatingHistory runs a dialog that
// lives on the stack, and its first show event queues LoadHistory, which asks the server, averages
// the raw values and hands the points to the line series. The message label starts with the
// loading text; it is hidden once a line is drawn and otherwise tells why there is none. The
// global pointer names the dialog while it runs and has to be reset before the dialog goes out of
// scope.
TfrmRateHist *frmRateHist = nullptr;

namespace {

// The grade scale beside the chart: a colour bar from green (A+) to red (F) with the grades
// at equal steps from top to bottom.
QWidget *gradeScale(QWidget *parent, QWidget **bar)
{
    // The returned widget holds the bar and the labels together for the grid; the bar alone also
    // goes back through the out parameter, which is how RatingBar gets its value.
    auto *scale = new QWidget(parent);
    auto *row = new QHBoxLayout(scale);
    row->setContentsMargins(0, 0, 0, 0);
    *bar = new QWidget(scale);
    (*bar)->setObjectName(u"RatingBar"_s);
    (*bar)->setFixedWidth(14);
    (*bar)->setStyleSheet(u"#RatingBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                          "stop:0 #00a000, stop:0.5 #e0e000, stop:1 #d00000); }"_s);
    (*bar)->setAttribute(Qt::WA_StyledBackground);
    auto *labels = new QVBoxLayout;
    for (const QString &grade : { u"A+"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"F"_s }) {
        auto *label = new QLabel(grade, scale);
        label->setObjectName(u"Grade"_s);
        // The same stretch for every label divides the height evenly, whatever the chart's height
        // is.
        labels->addWidget(label, 1, Qt::AlignVCenter);
    }
    row->addWidget(*bar);
    row->addLayout(labels);
    return scale;
}

} // namespace

TfrmRateHist::TfrmRateHist(QWidget *owner, int supplierId)
    : QDialog(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , FSupplierId(supplierId)
    , Msg(new QLabel(u"Loading Rating History...  Please wait."_s, this))
    , RatingsChart(new QChartView(this))
    , RatingsSeries(new QLineSeries)
    , StartDateLbl(new QLabel(this))
    , StopDateLbl(new QLabel(this))
    , RatingBar(nullptr)
    , CloseBtn(new QPushButton(u"&Close"_s, this))
{
    setWindowTitle(u"Rating History Trend for TAVO #"_s + QString::number(supplierId));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Msg->setAlignment(Qt::AlignCenter);
    Msg->setWordWrap(true);
    Msg->setStyleSheet(u"color: blue; font-weight: bold;"_s);

    QChart *chart = RatingsChart->chart();
    chart->legend()->hide();
    // The series was created without a parent; the chart takes ownership of it here.
    chart->addSeries(RatingsSeries);
    auto *x = new QValueAxis(chart);
    auto *y = new QValueAxis(chart);
    // The dates below the chart say where it starts and stops; the scale beside reads it.
    x->setLabelsVisible(false);
    y->setLabelsVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // An axis can be attached to a series only after both have been added to the chart, so these
    // calls stay below addSeries and addAxis.
    RatingsSeries->attachAxis(x);
    RatingsSeries->attachAxis(y);
    RatingsChart->setRenderHint(QPainter::Antialiasing);
    RatingsChart->setMinimumSize(420, 260);

    StopDateLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *grid = new QGridLayout;
    grid->addWidget(RatingsChart, 0, 0, 1, 2);
    grid->addWidget(gradeScale(this, &RatingBar), 0, 2);
    grid->addWidget(StartDateLbl, 1, 0);
    grid->addWidget(StopDateLbl, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Msg);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    // The dialog keeps to the layout's size hint, so it shrinks by itself when Msg is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &TfrmRateHist::CloseBtnClick);
}

TfrmRateHist::~TfrmRateHist()
{
    // Clears the pointer only while it still names this dialog, so another instance's entry
    // survives.
    if (frmRateHist == this)
        frmRateHist = nullptr;
}

void TfrmRateHist::LoadHistory()
{
    // Showing the dialog asks no second time.
    m_loadStarted = true;
    if (!CM || !CM->EnsureConnected()) {
        Msg->setText(u"Could not load the ratings history due to failure to connect to server."_s);
        return;
    }
    const RatingHistory history = calls::ratingHistory(*CM, FSupplierId).value;
    const QList<int> points = TrailingAverages(history.values);
    QList<QPointF> drawn;
    // The horizontal position is the index of the point, not a date: three averages are drawn at
    // 0, 1 and 2, on an axis from 0 to 2.
    for (qsizetype i = 0; i < points.size(); ++i)
        drawn << QPointF(double(i), double(points[i]));
    RatingsSeries->replace(drawn);
    // A single point would give no line and an axis from 0 to 0. From here on the list is known
    // not to be empty, which dereferencing low and high below depends on.
    if (points.size() < 2) {
        Msg->setText(
            u"There is not yet enough data for a historical trend chart for this supplier."_s);
        return;
    }
    QChart *chart = RatingsChart->chart();
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    // The grade scale beside the chart runs from F (0) to A+ (100), so the line stands level
    // with the grades; a value outside that widens the range rather than leaving the chart.
    chart->axes(Qt::Horizontal).value(0)->setRange(0, double(points.size() - 1));
    // Averages between 40 and 85 leave the range at 0 to 100; a highest value of 110 stretches it
    // to 0 to 110.
    chart->axes(Qt::Vertical).value(0)->setRange(std::min(0.0, double(*low)),
                                                 std::max(100.0, double(*high)));
    // The dates are server text; as plain text they are never read as markup.
    StartDateLbl->setTextFormat(Qt::PlainText);
    StartDateLbl->setText(Win1252Codec::toUnicode(history.startDate));
    StopDateLbl->setTextFormat(Qt::PlainText);
    StopDateLbl->setText(Win1252Codec::toUnicode(history.stopDate));
    Msg->hide();
}

void TfrmRateHist::CloseBtnClick()
{
    reject();
}

void TfrmRateHist::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    // The zero timer lets the show event finish before the server call starts. The flag is set
    // first, so another show event in between queues no second load.
    QTimer::singleShot(0, this, &TfrmRateHist::LoadHistory);
}

void ShowRatingHistory(int supplierId)
{
    TfrmRateHist dialog(nullptr, supplierId);
    frmRateHist = &dialog;
    dialog.exec();
    frmRateHist = nullptr;
}
