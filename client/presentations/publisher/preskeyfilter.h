// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

class QWidget;

// The publisher's key filters: in every single-line text Enter moves on to the next control;
// the page range also refuses the characters it cannot hold. The number fields take every
// key and keep the numbers' rule (KeepDecimal), which judges the whole text when it is left.
enum class PresKeyFilter {
    // Any character.
    Field,
    // A whole number (the additional colour count).
    Number,
    // A number of 0 or more (the tax rate and the margins).
    Margin,
    // Digits, blank, ",", "-" and "." (the page range).
    PageRange,
};

// Whether a typed character reaches a field under the filter. Control characters (backspace,
// the editing shortcuts) always do.
bool KeyCharPasses(PresKeyFilter filter, QChar c);

// Puts the filters on the fields below root: the number, margin and page-range filters (and
// the numbers' rule) on the fields of those names, Enter-moves-on on every other single-line
// text.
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
