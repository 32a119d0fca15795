// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/presdistreportpage.h"

#include "client/presentations/publisher/publish/presoptionboxes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the report page from two radio groups, a set of option boxes and a create button. The
// choices are read from the button groups themselves, so no second copy has to be kept in step. A
// click on a destination and setDestination both end in showState, which derives the format
// group's visibility from the destination. Making the report is left to whoever receives
// createClicked.
PresDistReportPage::PresDistReportPage(QWidget *parent)
    : QWidget(parent)
    , m_destinations(new QButtonGroup(this))
    , m_formats(new QButtonGroup(this))
{
    // Takes the first three captions, ids 0 to 2; the two posting captions are not offered here.
    QGroupBox *destination
        = NewPresRadioGroup("DistRptDestGroup", tr(" Distributor Report Destination "),
                            PresDestinationCaptions().mid(0, 3), m_destinations, this);
    m_formatOptions
        = NewPresRadioGroup("DistRptFormatOptsGroup", tr(" Distributor Report Format Options "),
                            PresFormatCaptions(), m_formats, this);
    m_options
        = new PresOptionBoxes(tr(" Options "),
                              { { "DRPrintIntro", tr("Include Introduction"), false },
                                { "DRPrintClosing", tr("Include Closing"), false },
                                { "DRPrintCosts", tr("Include Costs"), true },
                                { "DRPrintProfit", tr("Include Profit"), true },
                                { "DRPrintSuppInfo", tr("Include Supplier Information"), true },
                                { "DRPrintNotes", tr("Include Notes"), true } },
                              QStringLiteral("DistRpt"), this);
    auto *create = new QPushButton(tr("&Create Distributor Report"), this);
    create->setObjectName(QStringLiteral("Button1"));
    connect(create, &QPushButton::clicked, this, &PresDistReportPage::createClicked);
    // idClicked follows clicks, not setChecked, so setDestination has to call showState itself.
    connect(m_destinations, &QButtonGroup::idClicked, this, [this] { showState(); });

    auto *layout = new QVBoxLayout(this);
    for (QWidget *part :
         { static_cast<QWidget *>(destination), static_cast<QWidget *>(m_formatOptions),
           static_cast<QWidget *>(m_options), static_cast<QWidget *>(create) })
        layout->addWidget(part);
    layout->addStretch();
    // Must come after m_formatOptions is created, because showState uses it.
    setDestination(0);
    setFormat(0);
}

int PresDistReportPage::destination() const
{
    // checkedId is -1 while nothing is checked, which then reads as 0, printing.
    return qMax(0, m_destinations->checkedId());
}

void PresDistReportPage::setDestination(int destination)
{
    // An id without a button, such as 3, leaves the choice as it was.
    if (QAbstractButton *button = m_destinations->button(destination))
        button->setChecked(true);
    showState();
}

int PresDistReportPage::format() const
{
    return qMax(0, m_formats->checkedId());
}

void PresDistReportPage::setFormat(int format)
{
    if (QAbstractButton *button = m_formats->button(format))
        button->setChecked(true);
}

// Hiding the group keeps its checked format, so format() still answers while printing is chosen.
void PresDistReportPage::showState()
{
    // Printing needs no format.
    m_formatOptions->setVisible(destination() != 0);
}
