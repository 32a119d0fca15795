// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

namespace studio {

// A picture file to load: the chosen file itself, or one a conversion made in the studio's
// temporary folder, which is removed when this goes, whether the picture loaded, failed or
// was cancelled. A converted picture may be as large as the decoded picture, so none is left
// behind.
class TpgPictureFile
{
public:
    TpgPictureFile() = default;
    static TpgPictureFile Original(const QString &path);
    // Nothing is owned for an empty path.
    static TpgPictureFile Converted(const QString &path);
    ~TpgPictureFile();

    TpgPictureFile(TpgPictureFile &&other) noexcept;
    TpgPictureFile &operator=(TpgPictureFile &&other) noexcept;
    TpgPictureFile(const TpgPictureFile &) = delete;
    TpgPictureFile &operator=(const TpgPictureFile &) = delete;

    // Empty when there is nothing to load.
    const QString &Path() const { return m_path; }

private:
    void removeOwned();

    QString m_path;
    bool m_owned = false;
};

} // namespace studio
