// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/viewer/frmpicres.h"

#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/session/sessionpicturerequest.h"
#include "client/base/busycursor.h"
#include "client/net/productcalls.h"
#include "common/protocol/picturerequest.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <limits>

// Gets one picture over the CM connection for the block its caller filled, in a small modal window
// that asks for the quality only while that is still open. A button click or the one-shot timer
// leads to FetchCatalogPicture, which first asks about the picture and then downloads it. The
// block is shared by reference, so quality, neighbours and file name land in the caller's own
// struct. The free functions reach the open window through frmPicRes, and they test it first, so a
// fetch also runs with no window.
TfrmPicRes *frmPicRes = nullptr;

namespace {

// Builds the question for calls::pictureInfo. The download file name stays out: fetchPicture sets
// it from the kind, after the reply.
PictureRecord recordOf(const SessionPictureRequest &block)
{
    PictureRecord record;
    record.supplierId = block.supplierId;
    record.catalogYear = block.catalogYear;
    record.pageName = PictureBlockText(block.pageName);
    record.quality = block.quality;
    record.kind = block.kind;
    record.adPictureName = PictureBlockText(block.adPictureName);
    record.available = quint8(block.available);
    record.previousPage = PictureBlockText(block.previousPage);
    record.nextPage = PictureBlockText(block.nextPage);
    return record;
}

} // namespace

// The dialog keeps a reference to block, which must outlive it. The flags ask for a title bar
// without a close button; Escape still rejects a QDialog and leaves Loaded at its initial false.
TfrmPicRes::TfrmPicRes(QWidget *owner, SessionPictureRequest &block)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_block(block)
{
    setWindowTitle(QStringLiteral("Picture Quality Options"));
    setModal(true);
    ResMsg = new QLabel(QStringLiteral(
        "Please choose a picture quality setting.  Low will transfer faster, but the image "
        "quality is not as good.  High quality provides the best quality, ideal for "
        "presentations.  If you are unsure, choose High."));
    ResMsg->setWordWrap(true);
    LoadingMsg = new QLabel(QStringLiteral("Loading Picture...  Please wait..."));
    LoadingMsg->hide();
    StdBtn = new QPushButton(QStringLiteral("&Low"));
    HighBtn = new QPushButton(QStringLiteral("&High"));
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"));
    DontAskBox = new QCheckBox(
        QStringLiteral("Don't ask this again (always use the resolution I choose now)"));
    ProgressBar = new QProgressBar;
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->hide();
    StartLoad = new QTimer(this);
    StartLoad->setInterval(1);
    StartLoad->setSingleShot(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(StdBtn);
    buttons->addWidget(HighBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ResMsg);
    layout->addWidget(LoadingMsg);
    layout->addWidget(ProgressBar);
    layout->addWidget(DontAskBox);
    layout->addLayout(buttons);
    setFixedWidth(420);

    connect(StdBtn, &QPushButton::clicked, this, &TfrmPicRes::StdBtnClick);
    connect(HighBtn, &QPushButton::clicked, this, &TfrmPicRes::HighBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmPicRes::CancelBtnClick);
    connect(StartLoad, &QTimer::timeout, this, &TfrmPicRes::StartLoadTimer);

    // Only '?' takes the stored answer: with DefaultPicRes 'S' the load starts unasked, while a
    // block that came with 'H' keeps it. A stored value other than 'S' or 'H' still leads to the
    // question.
    if (m_block.quality == '?' && Settings.HidePicResMsg)
        m_block.quality = Settings.DefaultPicRes;
    if (m_block.quality == 'S' || m_block.quality == 'H') {
        ShowLoading();
        // The load waits for the timer because RunPictureQualityDialog sets frmPicRes only after
        // this constructor; a fetch made here would find no window for its progress.
        StartLoad->start();
    }
}

TfrmPicRes::~TfrmPicRes()
{
    if (frmPicRes == this)
        frmPicRes = nullptr;
}

void TfrmPicRes::ShowProgress(qint64 position, qint64 maximum)
{
    // The bar counts in int: large transfers are scaled down.
    int shift = 0;
    // For a maximum of 5,000,000,000 the shift ends at 2, giving 1,250,000,000; a position of
    // 2,500,000,000 becomes 625,000,000, still half of the bar.
    while ((maximum >> shift) > std::numeric_limits<int>::max())
        ++shift;
    // The maximum goes first, since QProgressBar ignores a value outside its current range. A
    // maximum of 0 makes the range 0 to 0, which Qt shows as a busy bar.
    ProgressBar->setMaximum(int(maximum >> shift));
    ProgressBar->setValue(int(std::clamp<qint64>(position, 0, maximum) >> shift));
}

void TfrmPicRes::ShowLoading()
{
    setWindowTitle(QStringLiteral("Loading Picture..."));
    ResMsg->hide();
    StdBtn->hide();
    HighBtn->hide();
    CancelBtn->hide();
    DontAskBox->hide();
    LoadingMsg->show();
    ProgressBar->show();
}

void TfrmPicRes::StdBtnClick()
{
    choose('S');
}

void TfrmPicRes::HighBtnClick()
{
    choose('H');
}

void TfrmPicRes::choose(char quality)
{
    // Must be in the block before the fetch, as recordOf sends it.
    m_block.quality = quality;
    ShowLoading();
    Loaded = FetchCatalogPicture(m_block);
    // The choice is kept whether or not the load succeeded. ShowLoading has hidden the box by now,
    // which does not change its tick.
    if (DontAskBox->isChecked()) {
        Settings.HidePicResMsg = true;
        Settings.DefaultPicRes = quality;
    }
    done(Loaded ? Accepted : Rejected);
}

void TfrmPicRes::CancelBtnClick()
{
    Loaded = false;
    reject();
}

void TfrmPicRes::StartLoadTimer()
{
    StartLoad->stop();
    // The constructor made sure the block has its quality, so unlike choose this leaves Settings
    // alone.
    Loaded = FetchCatalogPicture(m_block);
    done(Loaded ? Accepted : Rejected);
}

bool RunPictureQualityDialog(SessionPictureRequest &block)
{
    TfrmPicRes dialog(nullptr, block);
    // Set before exec(), whose event loop delivers the timer and the clicks that start the load.
    frmPicRes = &dialog;
    dialog.exec();
    frmPicRes = nullptr;
    return dialog.Loaded;
}

void ShowPictureUnavailable(char kind)
{
    switch (kind) {
    case 'A':
        ShowInfoBox(QStringLiteral("Advertisement Information Unavailable"),
                    QStringLiteral("The advertisement information for this banner ad could not "
                                   "be located right now.  Please try again later."));
        break;
    case 'G':
        ShowInfoBox(QStringLiteral("General Information Unavailable"),
                    QStringLiteral("This supplier does not have a general information catalog "
                                   "page."));
        break;
    case 'S':
        ShowInfoBox(QStringLiteral("Special Unavailable"),
                    QStringLiteral("The special sheet for this special count not be located.  "
                                   "Please try again later."));
        break;
    // Any kind without a case of its own gets the catalog page wording.
    default:
        ShowInfoBox(QStringLiteral("Catalog Page Unavailable"),
                    QStringLiteral("The specified catalog page is not available."));
        break;
    }
}

namespace {

// Missing makes FetchCatalogPicture show the box for the kind; Failed ends the load without one.
enum class PictureFetch { Loaded, Missing, Failed };

// The two requests under the hourglass, with the transfer's progress in the dialog.
PictureFetch fetchPicture(SessionPictureRequest &block)
{
    BusyCursor busy;
    // repaint() draws at once, so the window is up to date before the connect and the requests
    // hold up the event loop.
    if (frmPicRes)
        frmPicRes->repaint();
    if (!CM || !CM->EnsureConnected())
        return PictureFetch::Failed;

    // Progress goes to the dialog only for these two requests: the connect is done, so its
    // own window is not open.
    const QMetaObject::Connection progress = QObject::connect(
        CM, &TCM::transferProgress, CM, [](char, qint64 position, qint64 maximum) {
            if (frmPicRes)
                frmPicRes->ShowProgress(position, maximum);
        });
    // Runs on every return below; a connection left behind would report progress again during the
    // next fetch.
    const auto done = qScopeGuard([&] { QObject::disconnect(progress); });

    // A reply of any other length than the record's is a failed request, as a lost
    // connection is: no box of this window.
    const ServerCall<calls::PictureInfo> answer = calls::pictureInfo(*CM, recordOf(block));
    if (answer.failed())
        return PictureFetch::Failed;
    // A record with a text running past its width is taken for no answer, and nothing of it
    // reaches the block.
    const std::optional<PictureRecord> &info = answer.value.record;
    if (!info)
        return PictureFetch::Missing;
    // Stored before the availability test, so a picture that is not available still updates the
    // block's neighbours.
    block.available = char(info->available);
    SetPictureBlockText(block.previousPage, info->previousPage);
    SetPictureBlockText(block.nextPage, info->nextPage);
    if (!block.available)
        return PictureFetch::Missing;
    SetPictureBlockText(block.downloadFileName, block.kind == 'A' ? QByteArray("pictmp.jpg")
                                                        : QByteArray("pictmp.tvp"));
    // A download without an answer counts as Missing and brings up the box, while a failed first
    // request does not.
    if (!calls::pictureDownload(*CM, answer.value, SessionTempDir,
                                QString::fromLatin1(PictureBlockText(block.downloadFileName)))
             .answered())
        return PictureFetch::Missing;
    return PictureFetch::Loaded;
}

} // namespace

bool FetchCatalogPicture(SessionPictureRequest &block)
{
    // By the time this returns, the hourglass and the progress connection are gone, so neither
    // lasts into the box.
    const PictureFetch fetched = fetchPicture(block);
    if (fetched == PictureFetch::Missing) {
        // The load is over: its "Please wait..." window goes before the box, which would
        // otherwise stand over a window still saying the picture is coming. The dialog is
        // closed by its caller right after.
        if (frmPicRes)
            frmPicRes->hide();
        ShowPictureUnavailable(block.kind);
    }
    return fetched == PictureFetch::Loaded;
}
