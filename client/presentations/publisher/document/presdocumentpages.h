// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationgrid.h"
#include "client/presentations/publisher/document/publishercontext.h"

#include <QWidget>

#include <functional>
#include <vector>

struct PresentationDocument;
class PictureBox;
class PresOptionBoxes;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

// The publisher's document-wide pages. Each shows the values of the open document and writes
// every edit straight into it, then says changed() (the window marks the document unsaved).
// Showing a document (setDocument, refresh) writes nothing and says nothing.
//
// A page binds each control to its document value once (the bind* helpers); refresh() shows
// every bound value, and only the user's edits of a control write its value back.
class PresDocumentPage : public QWidget
{
    Q_OBJECT
public:
    PresDocumentPage(PublisherContext &context, QWidget *parent = nullptr);

    // The document the page edits from now on (not owned; it outlives the page's use of it).
    void setDocument(PresentationDocument *document);
    PresentationDocument *document() const { return m_document; }
    // Shows the document's values again after a change made elsewhere (a file read, a Reset).
    virtual void refresh();

Q_SIGNALS:
    void changed();

protected:
    // The page's own display that follows the values (read-only states, visibility); run by
    // refresh() after the bound controls show their values, while m_showing is set.
    virtual void showState() { }

    // A single-line text (Windows-1252 bytes) in a new edit named objectName; limit 0 for none.
    QLineEdit *bindLine(const char *objectName, QByteArray PresentationDocument::*value,
                        int limit = 0);
    // A multi-line text, kept with CR LF line breaks as the file has them.
    QTextEdit *bindText(const char *objectName, QByteArray PresentationDocument::*value);
    QCheckBox *bindCheck(const char *objectName, const QString &caption,
                         bool PresentationDocument::*value);
    QCheckBox *bindOption(const char *objectName, const QString &caption, bool PresOptions::*value);
    // "Left", "Center", "Right" for an alignment index; the text's alignment, when there is
    // one, follows it.
    QComboBox *bindAlignment(const char *objectName, qint32 PresentationDocument::*value,
                             QTextEdit *text = nullptr);
    // "Select...": a picture file as the document's picture; loaded then adjusts the
    // document further. A file that does not load keeps the picture there was, with a warning.
    void selectPicture(QByteArray PresentationDocument::*picture,
                       const std::function<void(PresentationDocument &)> &loaded = {});
    // "Erase": asks the question first.
    void erasePicture(QByteArray PresentationDocument::*picture, const QString &question);
    // A text the program fills or takes from elsewhere: grey on silver and read-only; black
    // on white and editable otherwise.
    static void setTextLocked(QTextEdit *edit, bool locked);
    // A choice among the group's buttons by their ids. A choice that is no edit of the
    // presentation (isEdit false) is kept in the document without saying changed().
    void bindChoice(QButtonGroup *group, std::function<int(const PresentationDocument &)> get,
                    std::function<void(PresentationDocument &, int)> set, bool isEdit = true);
    // Any other control: show puts the document's value into it; a user edit calls edit(),
    // which writes the value (the page then says changed()).
    void bindShow(std::function<void(const PresentationDocument &)> show);
    // Writes through edit when a document is bound and the page is not showing, then says
    // changed(); false when nothing was written.
    bool writeDocument(const std::function<void(PresentationDocument &)> &edit);

    PublisherContext &m_context;
    PresentationDocument *m_document = nullptr;
    // Set while refresh() fills the controls, so their change signals write nothing back.
    bool m_showing = false;

private:
    std::vector<std::function<void(const PresentationDocument &)>> m_shows;
};

// "Introduction": the customer's address block, the tax rate, the introduction text, the
// title, reference number and date with their automatic options, Find Client and Save to
// Address Book.
class PresIntroPage : public PresDocumentPage
{
    Q_OBJECT
public:
    PresIntroPage(PublisherContext &context, QWidget *parent = nullptr);
    // How many items the presentation has (Find Client asks about applying to them).
    void setItemCount(std::function<int()> itemCount) { m_itemCount = std::move(itemCount); }

    // "Find Client...": the address book's picker fills the address block, the tax rate and,
    // when the client has one, the default price adjustment.
    void findClient();
    // "Save to Address Book...": a new address book entry from the address block.
    void saveClient();

Q_SIGNALS:
    // The tax rate changed: the shown item's totals follow.
    void taxRateChanged();
    // The user chose to apply a client's price adjustment to every item already there.
    void applyPriceAdjustmentToItems(const PriceAdjustment &adjustment);

protected:
    void showState() override;
    std::function<int()> m_itemCount;

private:
    void automaticTextClicked(bool PresentationDocument::*flag, bool checked);

    QLineEdit *m_refNum;
    QLineEdit *m_dateText;
};

// "Closing": the signature block and the closing text.
class PresClosingPage : public PresDocumentPage
{
    Q_OBJECT
public:
    PresClosingPage(PublisherContext &context, QWidget *parent = nullptr);

protected:
    void showState() override;

private:
    QWidget *m_imageControls;
    QWidget *m_textControls;
    PictureBox *m_image;
};

// "Header": the first-page and additional-pages headers with their logos.
class PresHeaderPage : public PresDocumentPage
{
    Q_OBJECT
public:
    PresHeaderPage(PublisherContext &context, QWidget *parent = nullptr);

protected:
    void showState() override;

private:
    // One page kind's logo: its picture, its stored PNG bytes.
    struct Logo
    {
        PictureBox *picture = nullptr;
        QByteArray PresentationDocument::*data = nullptr;
    };
    QGroupBox *newHeaderGroup(const QString &title, bool first);
    void useContactInfoClicked(bool checked);

    Logo m_logos[2];
    QTextEdit *m_headerFirst = nullptr;
    QTextEdit *m_headerAddtl = nullptr;
    QComboBox *m_headerAddtlAlign = nullptr;
};

// "Footer": the first-page and additional-pages footers and the footer options.
class PresFooterPage : public PresDocumentPage
{
    Q_OBJECT
public:
    PresFooterPage(PublisherContext &context, QWidget *parent = nullptr);

protected:
    void showState() override;

private:
    QTextEdit *m_footerAddtl;
    QComboBox *m_footerAddtlAlign;
};

// "Options": page setup, fonts and colours, item formatting, miscellaneous, each with Reset.
class PresOptionsPage : public PresDocumentPage
{
    Q_OBJECT
public:
    PresOptionsPage(PublisherContext &context, QWidget *parent = nullptr);

Q_SIGNALS:
    // The currency symbol changed: the shown item's price grid labels follow.
    void currencySymbolChanged();

protected:
    void showState() override;

private:
    QWidget *newPageSetupTab();
    QWidget *newFontsTab();
    QWidget *newItemFormattingTab();
    QWidget *newMiscellaneousTab();
    QPushButton *newResetButton(const char *objectName, int tab, QWidget *parent);
    void addFontRow(class QGridLayout *grid, int row, const QString &caption, const char *name,
                    PresFontRecord PresentationDocument::*font, const char *panel);
    QPushButton *bindColorPanel(const char *objectName,
                                std::function<qint32 &(PresentationDocument &)> color);
    void chooseFont(PresFontRecord PresentationDocument::*font);
    void reset(int tab);

    QSpinBox *m_tileProdsPerRow = nullptr;
};

// "Notes": the internal notes.
class PresNotesPage : public PresDocumentPage
{
    Q_OBJECT
public:
    PresNotesPage(PublisherContext &context, QWidget *parent = nullptr);
};

// "Publish": the destination and its options (format, attachment name, web publishing, pages
// to include), the include options of this run and Create. The web settings and the link id
// are the document's; the names, pages and include options are not.
class PresPublishPage : public PresDocumentPage
{
    Q_OBJECT
public:
    PresPublishPage(PublisherContext &context, QWidget *parent = nullptr);

    // The pages to include as typed; not kept with the document, so a document read starts
    // with all pages.
    QString pageRange() const;
    void clearPageRange();
    // The attachment's and the web pages' names, both set from the document's file name.
    void setPublishName(const QString &name);
    QString emailPublishName() const;
    QString webPublishName() const;
    // PubPrintCosts, PubPrintProfit, PubPrintPriceCodes, PubPrintSuppInfo, PubPrintNotes.
    PresOptionBoxes *options() const { return m_options; }
    // The address of the document's web presentation; empty when it has none.
    QString webLink() const;
    // "View": opens the link, only an http or https address. "Email": a mail with the link.
    void viewLink();
    void emailLink();

Q_SIGNALS:
    void createClicked();

protected:
    void showState() override;

private:
    void showWebLink();

    QGroupBox *m_formatOptions;
    QGroupBox *m_emailOptions;
    QGroupBox *m_webOptions;
    QGroupBox *m_pageRangeBox;
    QLineEdit *m_pageRange;
    QLineEdit *m_emailName;
    QLineEdit *m_webName;
    QWidget *m_webPageOptions[2];
    QLineEdit *m_webLink;
    QPushButton *m_viewLink;
    QPushButton *m_emailLinkButton;
    PresOptionBoxes *m_options;
    // The link id and frame the shown link was made for: it is asked of the server once.
    QByteArray m_linkMadeFor;
};
