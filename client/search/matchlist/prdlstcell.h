// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QFrame>

class PictureBox;
class QCheckBox;
class QLabel;
struct ListCellContent;

// One cell of the match list in one view: the panel with the parts that view shows, made
// once per view and page size and reused for every page. Parts a view lacks stay null. Each
// part is named after its role followed by the cell index ("LstPrName3"), and the cell
// reports clicks, tag clicks and mouse moves with its index.
class PrdLstCell : public QFrame
{
    Q_OBJECT
public:
    PrdLstCell(int view, int index, QWidget *parent);

    int index() const { return m_index; }
    int view() const { return m_view; }

    // The texts, flags and marks; the picture is set apart.
    void fill(const ListCellContent &content);
    // Decodes the thumbnail into the picture part, fitted into the view's square and centred
    // on its place, and keeps it no larger than that square; false (the picture part emptied
    // and hidden) when there are no bytes, they claim more than PictureReader::Thumbnail or
    // they do not decode. Then the picture message shows, and in the large and small tiles
    // the name stands for the picture.
    bool setPicture(const QByteArray &jpeg, const QString &hint);
    void setViewed(bool viewed);
    void setTagged(bool tagged);
    void setNetColumnsVisible(bool visible);
    void setPanelColor(QRgb color);

    QWidget *Panel() { return this; }
    QLabel *Special = nullptr, *New = nullptr, *Popular = nullptr, *Verified = nullptr;
    PictureBox *Thumb = nullptr;
    QLabel *PrefGroup = nullptr, *Num = nullptr, *ID = nullptr, *PrName = nullptr,
           *Line = nullptr, *Keys = nullptr, *Price = nullptr, *Net = nullptr, *Profit = nullptr,
           *MinQty = nullptr, *ProdTime = nullptr, *PicMsg = nullptr;
    QCheckBox *Tag = nullptr;

    static constexpr QRgb ViewedColor = 0xEAEAEA;
    static constexpr QRgb OpeningColor = 0x808080;

Q_SIGNALS:
    // A click on any part but the tag box.
    void clicked(int index);
    // The tag box was clicked (it has checked or unchecked itself).
    void tagClicked(int index, bool shift);
    // The mouse moved over the picture, or over a part that hides the enlarged picture.
    void pictureHovered(int index);
    void otherHovered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label(const char *name, const QRect &rect, bool hovers = false);
    QLabel *flag(const char *name, char letter, const QPoint &at, const QString &hint);

    int m_view;
    int m_index;
};
