// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QKeyEvent;
class QWidget;
class TfrmPrdSrch;

// The criteria fields of the product search form: the word list each one draws from and the
// keys it takes (kept on the field), entering one (its pick list, or none), the keys typed
// into it (searchfieldkeys.h decides) and the memos held to their lengths. The form's event
// filter and handlers call it; it works on the form's controls and state members.
class PrdSrchFields
{
public:
    explicit PrdSrchFields(TfrmPrdSrch &form)
        : m_form(form)
    { }

    // Marks the fields, puts the form's event filter on them, the pick list and the criteria
    // labels, and connects their changes; after the controls exist.
    void connectFields();
    // The focus entered a field: the pick list of its kind, or none for a plain field.
    void fieldEntered(QWidget *field);
    // A field without a word list was entered: the pick list is emptied and hidden.
    void EntItemNumEnter(int kind);
    bool hasKeyFilter(const QWidget *field) const;
    // A key typed into a field that has a key filter; true when it is used up.
    bool filterFieldKey(QWidget *field, QKeyEvent *key);

private:
    TfrmPrdSrch &m_form;
};
