// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/suppliers/mediacardlist.h"

#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class QVideoWidget;

// "Media Resources": a supplier's media cards and the player that shows its sound and video.
// Shared by the supplier information window and the product detail window:
//
//   tab->load(record.number());  // each time the page is activated
//   tab->closeMedia();           // when the window closes
//
// A clicked resource opens by its kind (MediaFileKind): documents and pictures in the
// desktop's programs, sound and video in the player; nothing else is ever opened, and a file
// the player cannot play is reported, not handed to the desktop. A file that claims frames
// larger than the player is ever given (RefusedMediaReason) is reported without playing it.
class SupplierMediaTab : public QWidget
{
    Q_OBJECT
public:
    // The nav buttons' Tag values.
    enum NavTag { NavBeginning = 0, NavPause = 2, NavPlay = 3, NavStop = 4, NavEnd = 6 };

    explicit SupplierMediaTab(QWidget *parent = nullptr);
    ~SupplierMediaTab() override;

    // Refills the cards with the supplier's media resources.
    bool load(int supplierNumber);
    // Stops the player and lets go of its file.
    void closeMedia();

    void MMListCardClick(const MediaCard &card);
    void EmbeddedClick();
    void FullScreenBtnClick();
    void MMNavClick(int tag);

    MediaCardList *MMList;
    QPlainTextEdit *Memo1;
    QVideoWidget *VideoGrabber;
    // The player and its sound output, made when the first file is played (null before).
    QMediaPlayer *player = nullptr;
    QAudioOutput *audioOutput = nullptr;
    QRadioButton *Embedded;
    QRadioButton *SeparateWindow;
    QPushButton *FullScreenBtn;
    QLabel *FullScreenHint;
    QSlider *VideoTrackBar;
    QList<QToolButton *> navButtons; // Tag in the property "Tag"

Q_SIGNALS:
    // The file was not played: the player could not play it (reason is the player's own), or
    // it claims frames larger than the player is given.
    void playFailed(const QString &reason);

private:
    QMediaPlayer *mediaPlayer();
    void playerError(const QString &reason);

    QWidget *m_videoFrame;
};
