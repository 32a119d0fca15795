// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdevice.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>

class QPainter;

namespace report {

class ReportItemPainter;

// One picture per page at the given resolution, white background, antialiased.
class ImageDevice : public ReportDevice
{
public:
    explicit ImageDevice(int dpi = 96);
    ~ImageDevice() override;

    void beginPage(double width, double height) override;
    void addItem(const ReportItem &item) override;
    void endPage() override;

    const QList<QImage> &images() const { return m_images; }

private:
    int m_dpi;
    QList<QImage> m_images;
    QImage m_page;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<ReportItemPainter> m_items;
};

// The pages (from 1; empty for all) as JPEG files of quality 90 at 96 dpi, named after
// fileName with the number of each written picture, from 1, before the extension:
// "out/base.jpg" gives "out/base1.jpg", "out/base2.jpg", ... Each file is written under a
// temporary name and renamed; written lists the files made, also when a later one fails.
bool WriteJpegPages(const ReportDocument &document, const QString &fileName,
                    const QList<int> &pages, QStringList *written, QString *error);

} // namespace report
