// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace studio {

// The version stamped into the program file at path, its four numbers put in place of the
// pattern's four "%d" (in order: major, minor, release, build; "%%" is a percent sign); empty
// when the file carries no stamp.
QString GetFileVersionText(const QString &path, const QString &pattern);

// The About box: program name, the maker's notices and the version of the program file.
class TAboutBox : public QDialog
{
public:
    // Empty programPath: the running program's file.
    explicit TAboutBox(QWidget *parent = nullptr, const QString &programPath = QString());

    void FormCreate();
    void OKButtonClick();

    QLabel *ProgramIcon = nullptr;
    QLabel *Version = nullptr;
    QLabel *VersionLbl = nullptr;
    QPushButton *OKButton = nullptr;

private:
    QString m_programPath;
};

} // namespace studio
