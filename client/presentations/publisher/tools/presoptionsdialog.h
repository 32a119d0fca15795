// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/publisherpreferences.h"

#include <QDialog>

#include <functional>

class Prompts;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class SettingsStore;

// "Presentation Publisher Options": the publisher's preferences about importing, folders,
// pricing and publishing, over PresOptionsValues. One is made for each showing; it loads the
// store when made and writes it on OK only, after the folder check.
//
// Any change of a control counts, clicks as well as keys: closing with changes not saved
// asks first, and a change undone by hand no longer does.
class TfrmPresOptions : public QDialog
{
    Q_OBJECT
public:
    TfrmPresOptions(SettingsStore &store, Prompts &prompts, QWidget *parent = nullptr);
    ~TfrmPresOptions() override;

    // What the controls hold.
    PresOptionsValues values() const;
    // True while the controls hold what was loaded or saved last.
    bool NoChanges() const { return values() == m_saved; }

    // The folder chooser of the Browse buttons (caption, current folder); empty when
    // cancelled. Defaults to the system's folder chooser.
    std::function<QString(const QString &caption, const QString &folder)> chooseFolder;

    void OKBtnClick();
    // Cancel, Escape and the window's close button: asks first when there are changes.
    void reject() override;

private:
    void LoadFromRegistry();
    void setValues(const PresOptionsValues &values);
    void ImportProdPicClick();
    void browse(QLineEdit *edit, const QString &caption);
    QWidget *buildImportTab();
    QWidget *buildPathTab();
    QWidget *buildMiscTab();
    QCheckBox *check(QWidget *parent, const char *name, const QString &text,
                     bool PresOptionsValues::*value);

    SettingsStore &m_store;
    Prompts &m_prompts;
    PresOptionsValues m_saved;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_presFilePath = nullptr;
    QLineEdit *m_templatePath = nullptr;
    QCheckBox *m_importProdPic = nullptr;
    QRadioButton *m_useBlankAsk = nullptr;
    QRadioButton *m_useBlankAlways = nullptr;
    QRadioButton *m_useBlankNever = nullptr;
    // Every check box with the value it shows.
    QList<std::pair<QCheckBox *, bool PresOptionsValues::*>> m_checks;
};
