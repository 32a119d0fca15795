// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliermediatab.h"

#include "client/base/messageboxes.h"
#include "client/services/shellhelpers.h"
#include "client/suppliers/mediafiletype.h"
#include "client/suppliers/mediaframeclaims.h"
#include "client/suppliers/suppinfoutils.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

// Lays out a supplier's media cards beside a memo and a player, and opens a clicked card according
// to its kind. A click runs through MMListCardClick(), which lets go of the current file,
// downloads the new one, and gives it either to the desktop or to the player. The player exists
// only after mediaPlayer() has first run, so code that can run earlier checks it for null. Slider
// and player drive each other, and the buttons for beginning and end work through the slider. One
// video widget moves between the tab and a window of its own, which also decides who deletes it.
SupplierMediaTab::SupplierMediaTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    MMList = new MediaCardList;
    MMList->setObjectName(QStringLiteral("MMList"));
    layout->addWidget(MMList, 1);

    auto *side = new QVBoxLayout;
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    side->addWidget(Memo1);

    // The fixed place in the tab for the video widget; EmbeddedClick() takes the widget out of
    // this frame's layout and puts it back.
    m_videoFrame = new QWidget;
    auto *frameLayout = new QVBoxLayout(m_videoFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    VideoGrabber = new QVideoWidget;
    VideoGrabber->setObjectName(QStringLiteral("VideoGrabber"));
    VideoGrabber->setMinimumSize(240, 180);
    frameLayout->addWidget(VideoGrabber);
    side->addWidget(m_videoFrame, 1);

    VideoTrackBar = new QSlider(Qt::Horizontal);
    VideoTrackBar->setObjectName(QStringLiteral("VideoTrackBar"));
    // Empty until durationChanged supplies the length, so before the first file the slider cannot
    // leave 0.
    VideoTrackBar->setRange(0, 0);
    side->addWidget(VideoTrackBar);

    auto *nav = new QHBoxLayout;
    const QList<std::pair<int, QString>> navs
        = { { NavBeginning, QStringLiteral("Go to beginning") },
            { NavPause, QStringLiteral("Pause") },
            { NavPlay, QStringLiteral("Play") },
            { NavStop, QStringLiteral("Stop") },
            { NavEnd, QStringLiteral("Go to end") } };
    // Matched to navs by index, so both lists must keep the same order. The tags are not indexes:
    // Play is at index 2 but has tag 3.
    const QList<QStyle::StandardPixmap> icons
        = { QStyle::SP_MediaSkipBackward, QStyle::SP_MediaPause, QStyle::SP_MediaPlay,
            QStyle::SP_MediaStop, QStyle::SP_MediaSkipForward };
    for (int i = 0; i < navs.size(); ++i) {
        auto *button = new QToolButton;
        button->setIcon(style()->standardIcon(icons[i]));
        button->setToolTip(navs[i].second);
        button->setProperty("Tag", navs[i].first);
        // Copied so that the lambda holds its own value; the click handler uses this copy and not
        // the "Tag" property.
        const int tag = navs[i].first;
        connect(button, &QToolButton::clicked, this, [this, tag] { MMNavClick(tag); });
        navButtons << button;
        nav->addWidget(button);
    }
    nav->addStretch();
    side->addLayout(nav);

    auto *modes = new QHBoxLayout;
    Embedded = new QRadioButton(QStringLiteral("Embedded"));
    Embedded->setObjectName(QStringLiteral("Embedded"));
    Embedded->setChecked(true);
    SeparateWindow = new QRadioButton(QStringLiteral("Window"));
    SeparateWindow->setObjectName(QStringLiteral("SeparateWindow"));
    FullScreenBtn = new QPushButton(QStringLiteral("Full Screen"));
    FullScreenBtn->setObjectName(QStringLiteral("FullScreenBtn"));
    FullScreenHint = new QLabel(QStringLiteral("(press ESC to exit)"));
    modes->addWidget(Embedded);
    modes->addWidget(SeparateWindow);
    modes->addWidget(FullScreenBtn);
    modes->addWidget(FullScreenHint);
    modes->addStretch();
    side->addLayout(modes);
    layout->addLayout(side, 1);

    connect(MMList, &MediaCardList::cardClicked, this, &SupplierMediaTab::MMListCardClick);
    // One connection serves both radio buttons: they exclude each other as siblings, so choosing
    // "Window" also toggles Embedded. It is made after setChecked(true), so building the tab does
    // not trigger it.
    connect(Embedded, &QRadioButton::toggled, this, &SupplierMediaTab::EmbeddedClick);
    connect(FullScreenBtn, &QPushButton::clicked, this, &SupplierMediaTab::FullScreenBtnClick);
    // Every slider change made by the user or by MMNavClick() seeks the player. Positions reported
    // by the player itself arrive with the slider's signals blocked and do not come through here.
    connect(VideoTrackBar, &QSlider::valueChanged, this, [this](int value) {
        if (player)
            player->setPosition(value);
    });
}

// The one place that creates the player, with its outputs and signals; later calls return the same
// object.
QMediaPlayer *SupplierMediaTab::mediaPlayer()
{
    if (player)
        return player;
    // Made on the first file played: the media backend loads only for a window that plays.
    player = new QMediaPlayer(this);
    audioOutput = new QAudioOutput(this);
    player->setAudioOutput(audioOutput);
    player->setVideoOutput(VideoGrabber);
    // The slider counts in milliseconds, as the player does; an int holds about 24 days of them.
    connect(player, &QMediaPlayer::durationChanged, this,
            [this](qint64 duration) { VideoTrackBar->setRange(0, int(duration)); });
    connect(player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // Without the block each position report would come back through valueChanged as a
        // setPosition() call, and playback would keep seeking to where it already is.
        const QSignalBlocker block(VideoTrackBar);
        VideoTrackBar->setValue(int(position));
    });
    connect(player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &reason) { playerError(reason); });
    return player;
}

// The player is a child, so it is destroyed after this body has run, while a separate video window
// is deleted inside it. The output must therefore be detached before that delete, or the player
// would outlive the widget it draws into.
SupplierMediaTab::~SupplierMediaTab()
{
    closeMedia();
    // The picture goes before the player that draws into it.
    if (player)
        player->setVideoOutput(nullptr);
    // A separate player window has no parent to take it along.
    if (VideoGrabber->isWindow())
        delete VideoGrabber;
}

bool SupplierMediaTab::load(int supplierNumber)
{
    return LoadMediaList(MMList, supplierNumber);
}

void SupplierMediaTab::closeMedia()
{
    if (player) {
        player->stop();
        // An empty source makes the player release the file; stop() alone would keep it as the
        // source.
        player->setSource(QUrl());
    }
    // Outside the player check, because the full screen button works even before a player exists.
    if (VideoGrabber->isFullScreen())
        VideoGrabber->setFullScreen(false);
}

// The order matters: the kind is judged before any download, the old file is released before it
// can be overwritten, and the memo is filled before the file is opened.
void SupplierMediaTab::MMListCardClick(const MediaCard &card)
{
    const MediaKind kind = MediaFileKind(card.fileType);
    if (kind == MediaKind::Refused || kind == MediaKind::Other) {
        // A program or script named by the server is never run, and nothing is fetched.
        ShowInfoBox(card.title, QStringLiteral("This kind of file cannot be opened here."), this);
        return;
    }
    // The player lets go of the file before a download replaces it.
    if (player && !player->source().isEmpty())
        closeMedia();
    QString path;
    // After a failed download the memo keeps its earlier text, though a file that was playing has
    // already been closed.
    if (!DownloadMediaFile(card.mediaId, card.fileType, &path))
        return;
    // Set before the switch because playerError() appends its message below this text.
    Memo1->setPlainText(card.title + QStringLiteral("\n\n") + card.description);
    switch (kind) {
    case MediaKind::Document:
    case MediaKind::Picture:
        // The comparison ignores case, so "PDF" and "pdf" both pass an empty verb, while "jpg"
        // passes "open".
        ShellOpenFile(path,
                      card.fileType.compare(u"pdf", Qt::CaseInsensitive) == 0
                          ? QString()
                          : QStringLiteral("open"));
        break;
    case MediaKind::Audio:
    case MediaKind::Video:
        // The player would make room for any frame the file claims.
        if (const QString refused = RefusedMediaReason(path); !refused.isEmpty()) {
            // Stops before mediaPlayer(), so a refused file never reaches the player and does not
            // cause one to be created.
            playerError(refused);
            break;
        }
        // Must come before the direct use of player below, since this call creates it for the
        // first file.
        mediaPlayer()->setSource(QUrl::fromLocalFile(path));
        // Puts the video widget where the radio buttons say, and ends full screen, before playback
        // starts.
        EmbeddedClick();
        player->play();
        break;
    // Already turned away at the top; listed so that the switch names these kinds too.
    case MediaKind::Refused:
    case MediaKind::Other:
        break;
    }
}

// Takes both the player's own errors and files refused before playing. The memo gets a full
// sentence, the signal the bare reason, which may be empty.
void SupplierMediaTab::playerError(const QString &reason)
{
    const QString text = reason.isEmpty()
        ? QStringLiteral("The file could not be played.")
        : QStringLiteral("The file could not be played: ") + reason;
    Memo1->appendPlainText(u'\n' + text);
    Q_EMIT playFailed(reason);
}

// Compares the chosen mode with where the widget is now and acts only on a difference, so it can
// be called again for each file played.
void SupplierMediaTab::EmbeddedClick()
{
    // Full screen has to end first: a full-screen widget is a top-level window, so isWindow()
    // would be true even for an embedded one.
    if (VideoGrabber->isFullScreen())
        VideoGrabber->setFullScreen(false);
    if (Embedded->isChecked()) {
        if (VideoGrabber->isWindow()) {
            // Adding it to the layout makes the frame its parent again. Changing the parent or the
            // window flag hides a widget, hence the show() that follows.
            m_videoFrame->layout()->addWidget(VideoGrabber);
            VideoGrabber->setWindowFlag(Qt::Window, false);
            VideoGrabber->show();
        }
    } else if (!VideoGrabber->isWindow()) {
        m_videoFrame->layout()->removeWidget(VideoGrabber);
        // From here on no parent owns the widget; the destructor deletes it if it is still a
        // window then.
        VideoGrabber->setParent(nullptr);
        VideoGrabber->setWindowTitle(QStringLiteral("Media Resources"));
        VideoGrabber->resize(480, 360);
        VideoGrabber->show();
    }
}

void SupplierMediaTab::FullScreenBtnClick()
{
    // The player leaves full screen on Esc by itself.
    VideoGrabber->setFullScreen(true);
}

void SupplierMediaTab::MMNavClick(int tag)
{
    switch (tag) {
    case NavBeginning:
        // Seeks through the slider's valueChanged handler, to one millisecond in. With the empty
        // range before the first file the value is clamped to 0 and nothing happens.
        VideoTrackBar->setValue(1);
        break;
    case NavPause:
        if (player)
            player->pause();
        break;
    case NavPlay:
        if (player)
            player->play();
        break;
    case NavStop:
        if (player)
            player->stop();
        break;
    case NavEnd:
        // The maximum is the duration last reported: a clip of 90 seconds goes to 90000.
        VideoTrackBar->setValue(VideoTrackBar->maximum());
        break;
    default:
        break;
    }
}
