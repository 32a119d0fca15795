// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/frmwelcome.h"

#include "client/mainwindow/frmmain.h"
#include "client/services/shellhelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Word wrap needs a set width to work out its line breaks, and this is the one the message
// paragraphs use. The dialog takes its size from its contents, so a change here also changes the
// width of the whole window.
constexpr int kTextWidth = 470;
// Used both to draw the dot and to centre it on a line of text, so the two always agree.
constexpr int kDotSize = 7;

// The benefit lines leave room for the panel's frame and the dots.
constexpr int kBenefitWidth = kTextWidth - 50;

// Makes a label that is as wide as asked and as tall as its wrapped text needs. The parent owns
// it; the caller only has to put it into a layout.
QLabel *wrappedLabel(const QString &text, QWidget *parent, int width = kTextWidth)
{
    auto *label = new QLabel(text, parent);
    // Without this, QLabel guesses the format and would read text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    return label;
}

QPixmap redDot()
{
    QPixmap dot(kDotSize, kDotSize);
    // A new QPixmap holds undefined pixels. Clearing it to transparent lets the panel's white show
    // around the circle.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(dot.rect());
    return dot;
}

// Builds a two-column grid with one row for each string: the dot in column 0, the wrapped text in
// column 1. The loop runs over the array itself, so a benefit is added or removed by editing the
// strings alone.
QWidget *benefitsPanel(QWidget *parent)
{
    static const char *const benefits[] = {
        "Zidede, continuous information updates with exclusive \"Verified by Supplier\" data "
        "certification",
        "Instantly request catalogs and samples directly from suppliers",
        "Hundreds of different search combinations to search the vast TAVO product database "
        "for the exact product you need",
        "Full-color, high-resolution product and catalog page images",
        "Advanced sorting options by price, profit, proximity, line, and more",
        "Design professional client presentations",
        "Produce impressive virtual samples for your clients using the Mocklane",
    };
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    // A plain QFrame does not paint its Window colour by itself; without this the white set below
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);

    auto *grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(8);
    const QPixmap dot = redDot();
    int row = 0;
    for (const char *text : benefits) {
        auto *bullet = new QLabel(panel);
        bullet->setPixmap(dot);
        // AlignTop keeps the dot beside the first line when the text wraps onto more lines. The
        // top margin then lowers it: with a font height of 17 pixels that is (17 - 7) / 2 = 5.
        bullet->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Lines up the dot with the middle of the text's first line.
        bullet->setContentsMargins(0, (bullet->fontMetrics().height() - kDotSize) / 2, 0, 0);
        grid->addWidget(bullet, row, 0);
        grid->addWidget(wrappedLabel(QString::fromUtf8(text), panel, kBenefitWidth), row, 1);
        ++row;
    }
    // Width left over goes to the texts, so the dots stay close to them.
    grid->setColumnStretch(1, 1);
    return panel;
}

} // namespace

// Stacks the paragraphs, the benefits panel and the button row from top to bottom. The controls
// are children of the dialog and are deleted with it, so the two public button pointers are valid
// only as long as the dialog lives.
TfrmWelcome::TfrmWelcome(QWidget *owner)
    : QDialog(owner)
    , StartBtn(new QPushButton(tr("&OK"), this))
    , TrainingLink(new QPushButton(tr("&Training"), this))
{
    setWindowTitle(tr("Welcome to TAVO-Zidede!"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(FormColor));
    setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(
        tr("Welcome to TAVO-Zidede, the promotional products industry's most powerful and "
           "easy-to-use research system.  You now have instant access to over 800,000 products, "
           "thousands of supplier catalogs, presentation and virtual design capabilities, and "
           "much more!"),
        this));
    layout->addWidget(
        wrappedLabel(tr("Here are just a few of the many benefits of TAVO-Zidede:"), this));
    layout->addWidget(benefitsPanel(this));
    layout->addWidget(wrappedLabel(
        tr("To get started, click on Product Search from the main menu.  From there, you will be "
           "asked for your Login ID and your password.  This information was provided in your "
           "welcome email."),
        this));
    layout->addWidget(wrappedLabel(
        tr("If you have a question about using TAVO-Zidede, click Help | TAVO-Zidede Help from "
           "the menu bar.  Complimentary live, web-based training is also available every day of "
           "the week.  Click the Training button below for more information."),
        this));
    layout->addWidget(wrappedLabel(
        tr("If you have any additional questions or if there is anything else we can do to "
           "assist you, click Contact Us from the main menu.  Thanks for using TAVO-Zidede!  "
           "Enjoy!"),
        this));

    auto *buttons = new QHBoxLayout;
    // The stretch comes first, which pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(TrainingLink);
    buttons->addWidget(StartBtn);
    layout->addLayout(buttons);
    // Holds the dialog at its layout's size hint, so the user cannot resize it and it follows the
    // height of the wrapped texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter presses OK when the dialog opens, not Training.
    StartBtn->setDefault(true);
    connect(StartBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(TrainingLink, &QPushButton::clicked, this, &TfrmWelcome::TrainingLinkClick);
}

// Static, so the address can be had without creating the dialog.
QString TfrmWelcome::TrainingPage()
{
    return QStringLiteral("https://www.tavozidede.com/training");
}

// Neither accepts nor rejects the dialog, so the welcome text stays open after the page has been
// asked for.
void TfrmWelcome::TrainingLinkClick()
{
    OpenUrl(TrainingPage(), false);
}
