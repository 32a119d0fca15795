// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

class PresOptionBoxes;
class QButtonGroup;
class QGroupBox;

// "Distributor Report": the report for the user's own office, with costs, profit and
// supplier information. Its choices last for the window's run; none is kept with the
// document.
class PresDistReportPage : public QWidget
{
    Q_OBJECT
public:
    explicit PresDistReportPage(QWidget *parent = nullptr);

    // 0 print, 1 e-mail attachment, 2 file.
    int destination() const;
    void setDestination(int destination);
    // 0 PDF, 1 DOC, 2 JPEG, 3 XLS, 4 TXT.
    int format() const;
    void setFormat(int format);
    PresOptionBoxes *options() const { return m_options; }

Q_SIGNALS:
    // "Create Distributor Report".
    void createClicked();

private:
    void showState();

    QButtonGroup *m_destinations;
    QButtonGroup *m_formats;
    QGroupBox *m_formatOptions;
    PresOptionBoxes *m_options;
};
