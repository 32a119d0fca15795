// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QImage>
#include <QWidget>

class PictureBox;
class QToolButton;
struct PresentationItem;

// The item's picture on the Main tab with its tool buttons: import from a file, the design
// studio, copy, paste, erase and rotate. The item's ItemPicData holds the picture's bytes;
// a picture the user brings in is kept as PNG. A picture is decoded with the size cap of a
// page picture. One that does not load changes nothing: the item keeps the picture and bytes
// it had, and the user is told.
class PresItemPicture : public QWidget
{
    Q_OBJECT
public:
    explicit PresItemPicture(QWidget *parent = nullptr);

    // Shows the item's picture; bytes that do not decode show none (and stay in the item).
    void setItem(PresentationItem *item);
    // While deferred, an item's picture is not decoded until showDeferredPicture: a run that
    // shows every item in turn (the spell check) decodes only those it stops at. After the
    // deferral a pending picture shows by showDeferredPicture or when the control next shows.
    void deferPictures(bool on);
    void showDeferredPicture();
    bool hasPicture() const;
    // The picture shown, whole (it shows no larger than its box); null for none.
    QImage picture() const;

    // The button handlers.
    void ImportPicBtnClick();
    void PastePicBtnClick();
    void CopyPicBtnClick();
    void ErasePicClick();
    void RotatePicBtnClick();
    // Loads a picture file as the item's picture; false, after the warning, when it does not
    // load (the item then keeps what it had).
    bool SetItemPictureFromFile(const QString &path);

Q_SIGNALS:
    // The user changed the item's picture.
    void changed();
    // The picture is to go to the design studio and back.
    void studioRequested();
    // The picture shown changed (null for none): the thumbnails follow.
    void pictureChanged(const QImage &picture);

private:
    // Makes picture the item's (as PNG) and shows it; false, after the warning, for a null
    // one or one larger than a page picture may be.
    bool takePicture(const QImage &picture);
    void showPicture(const QImage &picture);
    void decodePicture();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PresentationItem *m_item = nullptr;
    bool m_deferred = false;
    bool m_pending = false; // the item's picture is not decoded yet
    PictureBox *ItemPic = nullptr;
    QToolButton *ImportPicBtn = nullptr;
    QToolButton *MocklanePic = nullptr;
    QToolButton *CopyPicBtn = nullptr;
    QToolButton *PastePicBtn = nullptr;
    QToolButton *ErasePic = nullptr;
    QToolButton *RotatePicBtn = nullptr;
};
