// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/prdsrchsuppliers.h"

#include "client/base/messageboxes.h"
#include "client/base/texthelpers.h"
#include "client/search/criteria/searchformstate.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/form/picklistrules.h"
#include "client/search/form/prdsrchpicklist.h"
#include "client/services/persidutils.h"
#include "client/session/searchlookups.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

// Turns what the user types or picks into entries of the supplier list. The index of the checked
// radio is the lookup type, with LineName when none is checked. AddSuppBtnClick and
// AddSupplierToList both copy the shown entries, let addSupplierTo look the text up and append to
// that copy, and add its last element to the widget only on Added. The widget is thus the one
// store of the entries, and the copy is thrown away.
int PrdSrchSuppliers::SupplierLookupType() const
{
    const QList<QRadioButton *> radios = m_form.supplierTypeRadios();
    for (int type = 0; type < radios.size(); ++type)
        if (radios[type]->isChecked())
            return type;
    return SupplierLookup::LineName;
}

// A type without a radio is ignored and the checked one stays.
void PrdSrchSuppliers::SetSupplierLookupType(int type)
{
    const QList<QRadioButton *> radios = m_form.supplierTypeRadios();
    if (type >= 0 && type < radios.size())
        radios[type]->setChecked(true);
}

void PrdSrchSuppliers::AddSuppBtnClick()
{
    QLineEdit *field = m_form.AddSuppFld;
    // The type is decided from the typed text, before a picked word replaces it below.
    const int type = SupplierAddLookupType(SupplierLookupType(), field->text());
    // The earlier value is saved and put back, not simply set to 1, because a caller may have
    // switched tracking off itself.
    const quint8 track = m_form.TrackChanges;
    m_form.TrackChanges = 0;
    const QString picked = m_form.m_pickList->selectedPickWord();
    // A picked word replaces typed text but never fills an empty field.
    if (!field->text().isEmpty() && !picked.isEmpty())
        field->setText(
            m_form.CurrentKind == PickListKind::PersonalIds ? picked : UnescapeAmpersands(picked));
    const QString text = SupplierAddText(field->text());
    field->setText(text);
    m_form.TrackChanges = track;
    if (text.isEmpty())
        return;
    QStringList list = entries();
    const SupplierAddOutcome added = addSupplierTo(list, type, text);
    if (added == SupplierAddOutcome::Added)
        m_form.SuppListFld->addItem(list.last());
    // A lookup that could not reach the server keeps the text for another try.
    if (added != SupplierAddOutcome::LookupFailed) {
        m_form.TrackChanges = 0;
        field->clear();
        m_form.TrackChanges = track;
    }
    field->setFocus();
}

// False means the list is unchanged; addSupplierTo has already told the user if no supplier was
// found.
bool PrdSrchSuppliers::AddSupplierToList(int type, const QString &text)
{
    QStringList list = entries();
    if (addSupplierTo(list, type, text) != SupplierAddOutcome::Added)
        return false;
    m_form.SuppListFld->addItem(list.last());
    return true;
}

SupplierAddOutcome PrdSrchSuppliers::addSupplierTo(QStringList &list, int type, const QString &text)
{
    const SupplierAddOutcome added = AddLookedUpSupplier(
        list, type, text, [](int type, const QString &text) -> std::optional<int> {
            // Personal ids are looked up in the local database, the other types on the server. 0
            // stands for no match, and toInt also gives 0 for a record that holds no number.
            if (type == SupplierLookup::PersonalId) {
                QString found;
                if (FindPersonalIdRecord(kFindByPersonalId, text, &found, true))
                    return found.trimmed().toInt();
                return 0;
            }
            // The connect attempt or the request has said what went wrong; "not found"
            // would send the user looking for a mistake in what was typed.
            return LookUpSupplierWithProducts(SupplierLookupCode(type), text);
        });
    if (added == SupplierAddOutcome::NotFound)
        ShowInfoBox(QStringLiteral("Supplier not found"),
                    QStringLiteral("No supplier can be found with the criteria that you entered.  "
                                   "Please make sure you are entering the correct information."),
                    &m_form);
    return added;
}

QStringList PrdSrchSuppliers::entries() const
{
    QStringList list;
    for (int i = 0; i < m_form.SuppListFld->count(); ++i)
        list << m_form.SuppListFld->item(i)->text();
    return list;
}
