// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/projectcenter/projectcenterpickers.h"

#include "client/net/tcm.h"
#include "client/projectcenter/frmprojectcenter.h"
#include "client/services/projectcenterfiles.h"

#include <memory>

namespace projectcenter {

bool SaveItem(ProjectItemType itemType, int count, const QByteArray &items, const QString &file,
              int folder, qint32 &itemKey)
{
    // The dialog needs both ChooseFolder and a key of 0. With ChooseFolder and key 57 the item is
    // uploaded without a dialog, as it is with a chosen folder and key 0.
    if (folder != ProjectFolder::ChooseFolder || itemKey != 0)
        return UploadProjectCenterItem(folder, itemType, count, items, file, itemKey);
    if (!CM || !CM->EnsureConnected())
        return false;
    // The picker is made without an owner widget, so the unique_ptr is what deletes it on return.
    const std::unique_ptr<TfrmProjectCenter> form(
        TfrmProjectCenter::CreateSavePicker(nullptr, itemType, count, items, file, itemKey));
    form->ShowModal();
    itemKey = form->ItemKey;
    return itemKey > 0;
}

bool PickItems(ProjectCenterMode mode, QByteArray &keys)
{
    if (mode != ProjectCenterMode::OpenProducts && mode != ProjectCenterMode::OpenPresentation
        && mode != ProjectCenterMode::OpenSearch)
        return false;
    if (!CM || !CM->EnsureConnected())
        return false;
    const std::unique_ptr<TfrmProjectCenter> form(
        TfrmProjectCenter::CreateOpenPicker(nullptr, mode));
    form->ShowModal();
    // keys is overwritten even when the dialog closes with nothing chosen, while the two early
    // returns above leave the caller's bytes untouched.
    keys = form->Result;
    return !keys.isEmpty();
}

} // namespace projectcenter
