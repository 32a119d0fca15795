// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgpreviewbackup.h"

#include <cstring>

namespace studio {

// Keeps one copy of a photo's pixels and modified flag, so repeated previews start from the same
// state. Preview restores a matching copy or takes a new one, Cancel restores it once, and Commit
// and Drop end its validity.
void TpgPreviewBackup::Preview(TpgBitmap *photo)
{
    if (!photo)
        return;
    if (isOf(photo)) {
        restore(*photo);
        return;
    }
    // Invalid until copy, flag and pointer all belong to the new photo.
    m_valid = false;
    m_copy.Assign(*photo);
    m_modified = photo->Modified();
    m_photo = photo;
    m_valid = true;
}

void TpgPreviewBackup::Commit()
{
    m_valid = false;
}

void TpgPreviewBackup::Drop()
{
    m_valid = false;
    m_photo = nullptr;
    // The copy of a large photo is not kept beyond its use.
    m_copy.SetSize(0, 0);
}

bool TpgPreviewBackup::Cancel(TpgBitmap *photo)
{
    const bool restores = isOf(photo);
    if (restores)
        restore(*photo);
    m_valid = false;
    return restores;
}

bool TpgPreviewBackup::isOf(const TpgBitmap *photo) const
{
    return m_valid && photo && photo == m_photo && photo->Width() == m_copy.Width()
        && photo->Height() == m_copy.Height()
        && SameColorFormat(photo->ColorFormat(), m_copy.ColorFormat());
}

void TpgPreviewBackup::restore(TpgBitmap &photo) const
{
    // Both callers check isOf first, so size and format match here.
    std::memcpy(photo.Bits(), m_copy.Bits(), size_t(m_copy.ByteSize()));
    photo.SetModified(m_modified);
}

} // namespace studio
