// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/presoptionboxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Supplies the parts the publishing choices are put together from: caption lists, a builder for
// radio groups and a group of check boxes. A caption's position in its list becomes its radio
// button's id, so the order of the list gives the id its meaning. Check boxes are found again by
// object name, and both links below them run through setAllChecked.
QStringList PresDestinationCaptions()
{
    return { QObject::tr("Print to your printer"), QObject::tr("Email as an attachment"),
             QObject::tr("Save as a file on your computer"), QObject::tr("Post to website"),
             QObject::tr("Post to Pagora Pro Presentation") };
}

// PresDistReportPage gives these the ids 0 to 4; a caption inserted in the middle would shift the
// ids after it.
QStringList PresFormatCaptions()
{
    return { QObject::tr("PDF Document (recommended)"), QObject::tr("Word Document"),
             QObject::tr("JPEG Image"), QObject::tr("Excel File (no images)"),
             QObject::tr("Text File (no images)") };
}

QGroupBox *NewPresRadioGroup(const char *objectName, const QString &title,
                             const QStringList &captions, QButtonGroup *group, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(objectName));
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), box);
        // The id is given explicitly, since QButtonGroup would otherwise hand out negative ones.
        // No button is checked here; the caller picks the first choice.
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

PresOptionBoxes::PresOptionBoxes(const QString &title, const QList<Option> &options,
                                 const QString &linkPrefix, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *layout = new QVBoxLayout(this);
    for (const Option &option : options) {
        auto *box = new QCheckBox(option.caption, this);
        box->setObjectName(QLatin1String(option.objectName));
        box->setChecked(option.checked);
        m_boxes << box;
        layout->addWidget(box);
    }
    auto *links = new QHBoxLayout;
    for (const auto &[name, caption, checked] :
         { std::tuple(QStringLiteral("CheckAllPrintOps"), tr("» Check all"), true),
           std::tuple(QStringLiteral("UncheckAllPrintOps"), tr("» Uncheck all"), false) }) {
        auto *link = new QPushButton(caption, this);
        // The prefix "DistRpt" gives "DistRptCheckAllPrintOps", which keeps the links of several
        // groups apart.
        link->setObjectName(linkPrefix + name);
        link->setFlat(true);
        // An auto-default button in a dialog can be pressed by Enter, which would change all the
        // boxes at once.
        link->setAutoDefault(false);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: navy; text-align: left;"));
        // The flag is copied into the lambda, as the loop's binding is gone by the time of a
        // click.
        connect(link, &QPushButton::clicked, this,
                [this, check = checked] { setAllChecked(check); });
        links->addWidget(link);
    }
    links->addStretch();
    layout->addLayout(links);
}

QCheckBox *PresOptionBoxes::box(const char *objectName) const
{
    for (QCheckBox *box : m_boxes) {
        if (box->objectName() == QLatin1String(objectName))
            return box;
    }
    return nullptr;
}

bool PresOptionBoxes::isChecked(const char *objectName) const
{
    const QCheckBox *found = box(objectName);
    // An unknown name reads as unchecked.
    return found && found->isChecked();
}

void PresOptionBoxes::setAllChecked(bool checked)
{
    for (QCheckBox *box : m_boxes)
        box->setChecked(checked);
}
