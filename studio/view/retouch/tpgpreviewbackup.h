// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/raster/tpgmap.h"

namespace studio {

// The photo as it was before a pending preview (colour replacement, flood fill), so repeated
// previews start from the same picture and Cancel can undo them.
//
// The backup belongs to one photo and one preview: whoever holds it commits or drops it at
// every tool switch, insert, other pixel edit and picture load, and Cancel restores only a
// backup that is still valid and was taken of this photo at its present size and format. So a
// stale backup never undoes later edits, and one photo's pixels never land in another.
//
//   backup.Preview(photo);      // restores the previous preview's start, or takes it
//   ReplaceColorInMap(photo, source, target, threshold * 3);
//   ...
//   backup.Commit();            // Accept, tool switch
//   backup.Cancel(photo);       // Cancel
class TpgPreviewBackup
{
public:
    // Before a preview: restores the photo from a valid backup of it, else backs it up.
    // Nothing for a null photo.
    void Preview(TpgBitmap *photo);
    // The preview stays; the backup is no longer valid.
    void Commit();
    // Forgets the backup without touching any photo (e.g. the photo is about to be freed).
    void Drop();
    // Restores the photo (pixels and its modified flag) when the backup is valid and of this
    // photo; the backup is no longer valid either way. True when it restored.
    bool Cancel(TpgBitmap *photo);
    bool Valid() const { return m_valid; }

private:
    bool isOf(const TpgBitmap *photo) const;
    void restore(TpgBitmap &photo) const;

    TpgBitmap m_copy;
    bool m_modified = false;
    // Only compared, never followed: the photo may be gone by now.
    const TpgBitmap *m_photo = nullptr;
    bool m_valid = false;
};

} // namespace studio
