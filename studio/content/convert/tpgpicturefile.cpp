// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgpicturefile.h"

#include <QFile>

#include <utility>

namespace studio {

// Ties a path to the duty of deleting its file: Converted sets m_owned, a move hands it on, and
// removeOwned acts on it at destruction or reassignment.
TpgPictureFile TpgPictureFile::Original(const QString &path)
{
    TpgPictureFile file;
    file.m_path = path;
    return file;
}

TpgPictureFile TpgPictureFile::Converted(const QString &path)
{
    TpgPictureFile file;
    file.m_path = path;
    file.m_owned = !path.isEmpty();
    return file;
}

TpgPictureFile::~TpgPictureFile()
{
    removeOwned();
}

// The source is left empty and unowning, so its destructor cannot delete the file this object now
// holds.
TpgPictureFile::TpgPictureFile(TpgPictureFile &&other) noexcept
    : m_path(std::exchange(other.m_path, QString()))
    , m_owned(std::exchange(other.m_owned, false))
{ }

TpgPictureFile &TpgPictureFile::operator=(TpgPictureFile &&other) noexcept
{
    // Without this check, self-assignment would delete the very file being kept.
    if (this != &other) {
        // Must run before m_path is overwritten, while it still names the old file.
        removeOwned();
        m_path = std::exchange(other.m_path, QString());
        m_owned = std::exchange(other.m_owned, false);
    }
    return *this;
}

void TpgPictureFile::removeOwned()
{
    if (m_owned)
        QFile::remove(m_path);
    m_owned = false;
}

} // namespace studio
