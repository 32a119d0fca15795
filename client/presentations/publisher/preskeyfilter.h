// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

class QWidget;

// The publisher's key filters: in every single-line text Enter moves on to the next control;
// numeric fields also refuse the characters they cannot hold.
enum class PresKeyFilter {
    // Any character.
    Field,
    // Digits only (the additional colour count).
    Number,
    // Digits and "." (the tax rate and the margins), at most one "." in the field.
    Margin,
    // Digits, blank, ",", "-" and "." (the page range).
    PageRange,
};

// Whether a typed character reaches a field under the filter. Control characters (backspace,
// the editing shortcuts) always do.
bool KeyCharPasses(PresKeyFilter filter, QChar c);

// Puts the filters on the fields below root: the number, margin and page-range filters on the
// fields of those names, Enter-moves-on on every other single-line text.
void InstallPresKeyFilters(QWidget *root);

// The event filter behind InstallPresKeyFilters, one per filter kind.
class PresKeyFilterObject : public QObject
{
public:
    PresKeyFilterObject(PresKeyFilter filter, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PresKeyFilter m_filter;
};
