// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QCheckBox;

// The publishing choices' captions, in their order (ids from 0).
QStringList PresDestinationCaptions();
QStringList PresFormatCaptions();
// A titled group of radio buttons in group with ids in caption order.
QGroupBox *NewPresRadioGroup(const char *objectName, const QString &title,
                             const QStringList &captions, QButtonGroup *group, QWidget *parent);

// A group of include-option boxes with "» Check all" and "» Uncheck all" links. The boxes
// belong to the window's run, not to the document.
class PresOptionBoxes : public QGroupBox
{
    Q_OBJECT
public:
    struct Option
    {
        const char *objectName;
        QString caption;
        bool checked = false;
    };
    // linkPrefix names the links linkPrefix + "CheckAllPrintOps" and "UncheckAllPrintOps".
    PresOptionBoxes(const QString &title, const QList<Option> &options, const QString &linkPrefix,
                    QWidget *parent = nullptr);

    // The box of that object name; null when there is none.
    QCheckBox *box(const char *objectName) const;
    bool isChecked(const char *objectName) const;
    void setAllChecked(bool checked);

private:
    QList<QCheckBox *> m_boxes;
};
