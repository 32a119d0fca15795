// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/projectcenter/projectitemeditor.h"
#include "client/services/designstudiohandoff.h"

class PictureBox;
class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Project Center Art File": an art file's name, notes and picture. The stored file is the
// user's picture byte for byte, in its own format and extension, kept in a working copy while
// the editor is open; it can be replaced by a file from the computer, saved locally, or handed
// to the design studio (nothing comes back from there). A file that does not decode as a
// picture is never shown or stored: the editor says so and stays without a picture.
class TfrmProjectCtrPic : public ProjectItemEditor
{
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 100;
    static constexpr int MaxNotesLength = 2000;
    static constexpr int PictureSize = 169;

    // itemKey 0: a new art file in folderId, whose path as the server writes it is folderPath.
    TfrmProjectCtrPic(QWidget *owner, qint32 itemKey, qint32 folderId,
                      const QString &folderPath = {});

    // Fills the name and notes from the server and the picture from a working copy.
    void LoadArtFile();
    void BrowseBtnClick();
    void SaveLocallyBtnClick();
    void OpenInKMDBtnClick();
    bool SaveArtFile();

    // The save chooser's filter for a working copy's extension (without its dot): the
    // extension's own files first, then all files.
    static QString SaveLocallyFilter(const QString &extension);
    // The chosen name with ".extension" appended unless it already ends so (in any case).
    static QString SaveLocallyTarget(const QString &chosen, const QString &extension);

    // Starts the design studio; empty: LaunchDesignStudioIfBuilt.
    StudioLauncher LaunchStudio;

    QLineEdit *PicName;
    QPlainTextEdit *Memo;
    PictureBox *Pic;
    QPushButton *BrowseBtn;
    QPushButton *SaveLocallyBtn;
    QPushButton *OpenInKMDBtn;

protected:
    void load() override { LoadArtFile(); }
    bool save() override { return SaveArtFile(); }

private:
    void showPicture(const QImage &picture);
};
