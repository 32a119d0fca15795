// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

struct SessionPictureRequest;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// "Picture Quality Options": asks for the picture quality when the block leaves it open, then
// downloads the picture the block names (FetchCatalogPicture) while showing the transfer's
// progress. Loaded tells the caller whether a picture is ready for the viewer.
//
// The caller's protocol (RunPictureQualityDialog does it): fill the block, create the dialog
// and keep it in frmPicRes, show it modally, read Loaded, free it and empty frmPicRes.
class TfrmPicRes : public QDialog
{
    Q_OBJECT
public:
    // block: the picture to fetch, which the dialog updates (quality, neighbours, file name).
    // With its quality '?' and Settings.HidePicResMsg set, the quality becomes
    // Settings.DefaultPicRes; once the quality is known the dialog loads as soon as it shows.
    TfrmPicRes(QWidget *owner, SessionPictureRequest &block);
    ~TfrmPicRes() override;

    // Sets the progress bar's maximum and position.
    void ShowProgress(qint64 position, qint64 maximum);
    void ShowLoading();

    void StdBtnClick();
    void HighBtnClick();
    void CancelBtnClick();
    void StartLoadTimer();

    QLabel *ResMsg;
    QLabel *LoadingMsg;
    QPushButton *StdBtn;
    QPushButton *HighBtn;
    QPushButton *CancelBtn;
    QCheckBox *DontAskBox;
    QProgressBar *ProgressBar;
    QTimer *StartLoad;
    // True when the picture was fetched.
    bool Loaded = false;

private:
    void choose(char quality);

    SessionPictureRequest &m_block;
};

// The dialog while one exists; the transfer's progress goes to it.
extern TfrmPicRes *frmPicRes;

// Runs the dialog for block as the caller's protocol says; true when the picture file is in
// place.
bool RunPictureQualityDialog(SessionPictureRequest &block);

// Asks whether the picture of block is there (command 1020, exactly 60 bytes, its texts
// terminated), stores the reply's neighbours and available flag in block, and downloads it
// (command 1008) into SessionTempDir as "pictmp.jpg" for an advertisement, "pictmp.tvp"
// otherwise, through a temporary file, so a failed download leaves the earlier file whole.
// True when the file is in place. An unavailable picture, a reply that does not read, or a
// failed download shows the information box of the block's kind, once the dialog (frmPicRes)
// is hidden and the hourglass gone; connection failures have been shown by the connection.
bool FetchCatalogPicture(SessionPictureRequest &block);

// The information box FetchCatalogPicture shows for a picture of kind that is not there.
void ShowPictureUnavailable(char kind);
