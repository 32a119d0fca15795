// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/memotext.h"
#include "common/protocol/clientrecord.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCM;
struct ClientAddress;

// The client editor: one client's record, loaded when the window is first shown (client id
// above 0) or prefilled by the caller, saved with the user's values of fields 3 to 34. The
// caller's cancelled flag is true until a save is attempted and true again when the user
// declines to save on closing, unless a save whose reply was lost may have filed the client.
class TfrmClientEdit : public QDialog
{
    Q_OBJECT
public:
    TfrmClientEdit(TCM &cm, int clientId, bool *cancelled, QWidget *owner = nullptr);
    // A new client prefilled with an address block and its price adjustment.
    static TfrmClientEdit *CreateFromAddress(TCM &cm, QWidget *owner, const ClientAddress &address,
                                             bool *cancelled);
    ~TfrmClientEdit() override;

    bool SaveRecord();
    void RefreshFileAsChoices();

    int clientId() const { return m_clientId; }
    bool isUnchanged() const { return m_unchanged; }
    QLineEdit *edit(int field) const { return m_edits.value(field); }

    QComboBox *FileAs = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QCheckBox *Private = nullptr;
    QLineEdit *PresPricingTxt = nullptr;
    QPushButton *PriceAdjustBtn = nullptr;
    QPushButton *ClearPresPriceBtn = nullptr;
    QPushButton *SaveBtn = nullptr;
    QPushButton *PrintBtn = nullptr;
    QPushButton *ExportBtn = nullptr;

    void reject() override;
    // The first showing loads the client first: the wait for the server lets events through,
    // which must not meet a window half shown (the window system would keep its first size).
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void fill();
    void fieldChanged();
    void editPriceAdjust();
    void clearPriceAdjust();
    bool mayClose();
    bool findMaybeSaved();
    // "Client not saved", naming the client and why.
    void tellNotSaved(const QByteArray &fileAs, const QString &why);
    QString value(int field) const;
    void setValue(int field, const QString &text);
    QList<QByteArray> saveValues() const;
    // The client as the controls hold it, for the one-client report.
    ClientRecord shownRecord() const;

    TCM &m_cm;
    int m_clientId = 0;
    bool *m_cancelled = nullptr;
    ClientRecord m_record;
    bool m_unchanged = true;
    bool m_shown = false;
    bool m_filling = false;
    // A new client's save went out and its reply was lost: the values it sent and the user's
    // own clients filed under its File As before it, until a look-up in the book settles
    // whether the server added it. Clients that were there before, or that hold other values,
    // are others of the same name.
    struct MaybeSaved
    {
        QList<QByteArray> values;
        QSet<int> filedBefore;
    };
    std::optional<MaybeSaved> m_maybeSaved;
    // Some save may have reached the book, so the caller's list is out of date.
    bool m_maybeFiled = false;
    QHash<int, QLineEdit *> m_edits;
    StoredMemo m_memo;
    // The price adjustment's type, percent, fixed amount and columns (fields 30 to 33).
    QString m_adjust[4];
};
