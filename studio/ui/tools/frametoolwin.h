// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QPixmap>
#include <QWidget>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace studio {

// The strip behind a tool window's title: the workspace colour and, when given, one image of
// the owner's image list at (1, 1).
class TpgTitleStrip : public QWidget
{
public:
    explicit TpgTitleStrip(QWidget *parent = nullptr);
    void SetImage(const QPixmap &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
};

// The base of the studio's tool windows: a titled strip on top (white on dark red) and the
// window's own controls below it, in Body().
class TfrToolWin : public QWidget
{
public:
    explicit TfrToolWin(QWidget *parent = nullptr);

    QString Title() const;
    void SetTitle(const QString &title);
    // The main window's image list; not owned. ImageIndex -1 shows none.
    const std::vector<QPixmap> *Images() const { return m_images; }
    void SetImages(const std::vector<QPixmap> *images);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);

    TpgTitleStrip *pnlTop = nullptr;
    QLabel *lbTitle = nullptr;

protected:
    // The layout the derived windows add their controls to.
    QVBoxLayout *Body() const { return m_body; }

private:
    void pbTitlePaint();

    const std::vector<QPixmap> *m_images = nullptr;
    int m_imageIndex = -1;
    QVBoxLayout *m_body = nullptr;
};

} // namespace studio
