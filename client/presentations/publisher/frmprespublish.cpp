// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Publishing: the include options, Create for every destination, the web publication and
// the Pagora post.
#include "client/presentations/publisher/frmpres.h"

#include "client/base/featurepassword.h"
#include "client/base/messageboxes.h"
#include "client/presentations/presentationnames.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/publish/presdistreportpage.h"
#include "client/presentations/publisher/publish/presfolderzip.h"
#include "client/presentations/publisher/publish/presoptionboxes.h"
#include "client/presentations/publisher/publish/prespublishnames.h"
#include "common/serviceinfo.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Turns the open document into printed, mailed, exported or web output. CreateBtnClick serves both
// create buttons: it reads the options, wraps rendering in a draw callback and passes that to the
// chosen destination, so the print service decides when pages are drawn. The Pagora route instead
// sends a saved copy of the document. Both server routes prepare their data in a temporary folder,
// check the connection, then tell a lost reply from a refusal, because a lost reply may hide a
// publication that succeeded.
const QString kPrivateBoxes[]
    = { QStringLiteral("PubPrintCosts"), QStringLiteral("PubPrintProfit"),
        QStringLiteral("PubPrintPriceCodes"), QStringLiteral("PubPrintSuppInfo"),
        QStringLiteral("PubPrintNotes") };

} // namespace

void TfrmPres::connectPublishPages()
{
    // The server calls are held in a replaceable member, and the publishing methods test
    // ensureConnected before using it.
    publishCalls = ServerPublishCalls(m_context.cm);
    connect(m_publishPage, &PresPublishPage::createClicked, this,
            [this] { CreateBtnClick(false); });
    connect(m_distReportPage, &PresDistReportPage::createClicked, this,
            [this] { CreateBtnClick(true); });
}

// Both pages name their boxes alike apart from a prefix, so "Costs" is looked up as "DRPrintCosts"
// for the distributor report and "PubPrintCosts" otherwise. Adding an option means adding a box
// under each prefix that reads it.
PresRenderOptions TfrmPres::ReadRenderOptions(bool distributorReport)
{
    const PresOptionBoxes &boxes
        = distributorReport ? *m_distReportPage->options() : *m_publishPage->options();
    const char *const prefix = distributorReport ? "DRPrint" : "PubPrint";
    const auto checked = [&](const char *name) {
        return boxes.isChecked(QByteArray(QByteArray(prefix) + name).constData());
    };
    // Each protected option asks on its own, as the user may give the password at the second.
    const auto allowed = [this](bool wanted, int featureBit) {
        // The order matters: the feature check runs only for a ticked box, so nobody is asked for
        // a password over an option they did not want. Where no check is set, the box alone
        // decides.
        return wanted && (!m_context.featureCheck || m_context.featureCheck(featureBit, false));
    };
    PresRenderOptions options;
    options.DistributorReport = distributorReport;
    options.IncludeCosts = allowed(checked("Costs"), FeatureBit::NetPrices);
    options.IncludeProfit = allowed(checked("Profit"), FeatureBit::NetPrices);
    // The distributor report always carries price codes, so no box is read for them.
    options.IncludePriceCodes = distributorReport || checked("PriceCodes");
    options.IncludeSupplierInfo = allowed(checked("SuppInfo"), FeatureBit::SupplierInfo);
    options.IncludeNotes = checked("Notes");
    // For the customer's presentation these two choices are stored in the document itself; only
    // the distributor report takes them from boxes on its page.
    options.IncludeIntroduction
        = distributorReport ? checked("Intro") : m_document.Options.PrintIntroBox;
    options.IncludeClosing
        = distributorReport ? checked("Closing") : m_document.Options.PrintClosingBox;
    return options;
}

// Wraps the private-information question so that a No also unticks the private boxes on the
// publish page. The next run then starts without them instead of asking about the same options
// again.
PresRenderInput TfrmPres::publishRenderInput(const PresRenderOptions &options,
                                             std::shared_ptr<const PresSupplierRefresh> suppliers)
{
    PresRenderInput input = renderInput(options, false, std::move(suppliers));
    // The original question is moved out first because the next statement replaces the member it
    // lived in; the new callback keeps its own copy.
    auto ask = std::move(input.questions.privateInformation);
    input.questions.privateInformation = [this, ask](const QString &text) {
        // With no question set, the answer counts as Yes and the boxes stay as they are.
        const PresRenderQuestions::Answer answer
            = ask ? ask(text) : PresRenderQuestions::Answer::Yes;
        if (answer == PresRenderQuestions::Answer::No) {
            for (const QString &name : kPrivateBoxes) {
                if (QCheckBox *box = m_publishPage->options()->box(name.toLatin1().constData()))
                    box->setChecked(false);
            }
        }
        return answer;
    };
    return input;
}

// Suppliers are refreshed once, here, and not while drawing. The returned callback holds the
// options by value and shares the refresh result, so it stays usable after this method returns and
// repeated draws use the same data. It does use the window and dmPrint when it runs, so both must
// still exist then.
TReportPrintEvent TfrmPres::publishRenderEvent(const PresRenderOptions &options)
{
    std::shared_ptr<const PresSupplierRefresh> suppliers = refreshSupplierBlocks(options);
    return [this, options, suppliers](report::ReportCanvas &canvas) {
        PresRenderInput input = publishRenderInput(options, suppliers);
        takeRenderResult(RenderPresentation(canvas, *dmPrint, input));
    };
}

void TfrmPres::publishWarning(const QString &caption, const QString &text)
{
    m_context.prompts->message(Prompts::Icon::Warning, caption, text, this);
}

void TfrmPres::CreateBtnClick(bool distributorReport)
{
    if (holdWhileOpening(distributorReport ? QStringLiteral("create the distributor report")
                                           : QStringLiteral("create"),
                         [this, distributorReport] { CreateBtnClick(distributorReport); }))
        return;
    // The destinations below and the draw callback dereference dmPrint without testing it again.
    if (!dmPrint)
        return;
    // The distributor report is always portrait.
    const bool landscape = m_document.Options.Landscape && !distributorReport;
    // The print service takes 1 for landscape and 0 for portrait. A landscape document sent as a
    // distributor report therefore gives 0.
    const int orientation = landscape ? 1 : 0;
    const int destination
        = distributorReport ? m_distReportPage->destination() : m_document.DestGroup;
    const int format = distributorReport ? m_distReportPage->format() : m_document.FormatOptsGroup;
    const QString pages = distributorReport ? QString() : m_publishPage->pageRange();
    // The distributor report holds costs, profit and supplier data: it is never addressed to
    // the customer; the user picks the recipient in the mail program.
    const QString recipient
        = distributorReport ? QString() : Win1252Codec::toUnicode(m_document.ToEmail).trimmed();
    const PresRenderOptions options = ReadRenderOptions(distributorReport);
    // The spelling check comes before the draw callback is made, so a user who stops there does
    // not wait for the supplier refresh. The distributor report skips it.
    if (!distributorReport && !spellCheckBeforePublishing())
        return;
    // The Pagora post sends the document itself: nothing is rendered for it.
    const TReportPrintEvent draw
        = destination == 4 ? TReportPrintEvent() : publishRenderEvent(options);
    switch (destination) {
    case 0:
        dmPrint->Print(
            { .engineStatus = true, .orientation = orientation, .firstPage = 1, .lastPage = 999 },
            draw);
        break;
    case 1:
        emailPresentation(format, orientation, pages, recipient, draw);
        break;
    case 2:
        // The page counts formats from 0 and Export from 1: format 0 becomes formatIndex 1, the
        // value PublishToWeb uses for PDF. The Email route takes the format unshifted.
        dmPrint->Export({ .formatIndex = format + 1,
                          .title = QStringLiteral("Presentation"),
                          .pages = pages,
                          .orientation = orientation },
                        draw);
        break;
    case 3:
        PublishToWeb(landscape, draw);
        break;
    case 4:
        PostToPagora();
        break;
    default:
        break;
    }
}

void TfrmPres::emailPresentation(int format, int orientation, const QString &pages,
                                 const QString &recipient, const TReportPrintEvent &draw)
{
    // The typed name is checked before any rendering; an empty result means it cannot be used as a
    // file name, and the user is sent back to correct it.
    const QString name = PresAttachmentName(m_publishPage->emailPublishName());
    if (name.isEmpty()) {
        publishWarning(QStringLiteral("Invalid attachment file name"),
                       QStringLiteral("The attachment file name you entered is not valid.  The "
                                      "following characters may not be used in a file "
                                      "name:\r\n\n/ \\ : \" ? * < > .\r\n\nPlease correct the "
                                      "attachment file name and try again."));
        return;
    }
    dmPrint->Email({ .format = format,
                     .baseName = name,
                     .recipient = recipient,
                     .subject = PresEmailSubject(PresentationTitle(m_document, false)),
                     .pages = pages,
                     .orientation = orientation },
                   draw);
}

namespace {

const QString kNotConnectedCaption = QStringLiteral("Could not publish");
const QString kMaybePublishedCaption = QStringLiteral("Presentation may have been published");
const QString kNotConnectedText
    = QStringLiteral("The presentation could not be published because you are not connected.");

// The session's folder holds the work; without one, the system's temporary folder.
QString WorkFolderTemplate(const QString &sessionTempDir, const QString &name)
{
    // QTemporaryDir replaces the six X characters with random ones, so two runs get separate
    // folders. For example, a session folder "/tmp/s" and the name "webpublish" give
    // "/tmp/s/webpublish-" plus six characters.
    const QString base = sessionTempDir.isEmpty() ? QDir::tempPath() : sessionTempDir;
    return base + u'/' + name + QStringLiteral("-XXXXXX");
}

// An unopened file and an empty one both give an empty array; ok tells them apart.
QByteArray ReadWhole(const QString &path, bool &ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}

} // namespace

// Works in stages, each ending the run with nothing sent if it fails: render the pages into a
// folder, pack them, check the connection, settle the link, then send. The document changes only
// after the server has confirmed a link.
void TfrmPres::PublishToWeb(bool landscape, const TReportPrintEvent &draw)
{
    const PresWebNames names = PresWebFileNames(
        m_publishPage->webPublishName(), m_document.WebFormatPDF, m_document.WebSeparatePages);
    // The zip's bytes are declared outside the block because the temporary folder, and the zip
    // file in it, are gone by the time they are sent.
    QByteArray zip;
    {
        // The pages and the zip live in a folder of their own that goes with this block,
        // whatever happens in it.
        QTemporaryDir work(
            WorkFolderTemplate(m_context.sessionTempDir, QStringLiteral("webpublish")));
        const QString pagesFolder = work.filePath(QStringLiteral("pages"));
        // The folder is tested before the subfolder is made, and the pages get that subfolder so
        // that the zip, written beside it, does not end up among the files being packed.
        if (!work.isValid() || !QDir().mkpath(pagesFolder)) {
            publishWarning(kNotConnectedCaption,
                           QStringLiteral("The presentation's pages could not be prepared: no "
                                          "working folder could be made."));
            return;
        }
        // A PDF is a single file, so its full path is preset and the user's page range applies.
        // HTML is written as a set of files into the folder, with the document's own settings for
        // separate pages and dividing lines.
        const ReportRunResult made = m_document.WebFormatPDF
            ? dmPrint->Export({ .formatIndex = 1,
                                .title = QStringLiteral("Presentation"),
                                .pages = m_publishPage->pageRange(),
                                .presetFile = pagesFolder + u'/' + names.mainFile,
                                .orientation = landscape ? 1 : 0 },
                              draw)
            : dmPrint->ExportHTML({ .folder = pagesFolder,
                                    .fileName = names.mainFile,
                                    .title = names.name,
                                    .separatePages = m_document.WebSeparatePages,
                                    .linesBetweenPages = m_document.WebPageEndLines },
                                  draw);
        if (!made.done())
            return; // the print service said why
        const QString zipPath = work.filePath(QStringLiteral("presentation.zip"));
        bool read = ZipFolderFiles(pagesFolder, zipPath);
        // The same flag carries both outcomes: the zip is read only if packing worked, and
        // ReadWhole then overwrites the flag with its own result, so one test below covers both
        // failures.
        if (read)
            zip = ReadWhole(zipPath, read);
        if (!read) {
            publishWarning(kNotConnectedCaption,
                           QStringLiteral("The presentation's pages could not be packed for "
                                          "publishing."));
            return;
        }
    }

    // An unset callback counts as not connected. The check sits after rendering, which can take a
    // while, so it reflects the connection just before sending.
    if (!publishCalls.ensureConnected || !publishCalls.ensureConnected()) {
        publishWarning(kNotConnectedCaption, kNotConnectedText);
        return;
    }
    // A stored link of "0" means no link, just as an empty one does, so " 0 " is trimmed, cleared
    // and published as new without the question.
    QByteArray linkId = m_document.WebLinkID.trimmed();
    if (linkId == "0")
        linkId.clear();
    if (!linkId.isEmpty()
        && !m_context.prompts->question(
            QStringLiteral("Use the same link?"),
            QStringLiteral("This presentation was previously published to the web.  You can "
                           "overwrite the previous pages (so that the link to the presentation "
                           "stays the same) or you can create a new link, which will preserve "
                           "the old one the way it was.  Do you want to use the same link?"),
            this))
        linkId.clear();

    const ServerCall<calls::PublishReply> reply
        = publishCalls.publishWeb(zip, names.mainFile.toLatin1(), linkId);
    // This case is tested before the general failure because the request may have reached the
    // server. The advice depends on the link: reusing one overwrites the same pages, while a new
    // one would add a second publication.
    if (reply.unanswered()) {
        // The pages may be on the web under a link the reply would have named.
        publishWarning(
            kMaybePublishedCaption,
            LostReplyText(QStringLiteral("the presentation"), QStringLiteral("been published"),
                          linkId.isEmpty() ? QStringLiteral("Its new link could not be shown, and "
                                                            "publishing it again makes another "
                                                            "link.")
                                           : QStringLiteral("Publishing it again with the same "
                                                            "link replaces the pages.")));
        return;
    }
    // A success without a link id also counts as an error, since there would be nothing to store
    // or show. The server's reason is used when it gave one.
    if (!reply.answered() || !reply.value.ok || reply.value.linkId.isEmpty()) {
        publishWarning(QStringLiteral("Error Publishing"),
                       reply.value.reason.isEmpty()
                           ? QStringLiteral("The presentation could not be published.")
                           : reply.value.reason);
        return;
    }
    // The new link becomes part of the document, so the page is refreshed to show it and the
    // document marked unsaved. Once saved, the next publication can offer the same link.
    m_document.WebLinkID = reply.value.linkId;
    m_publishPage->refresh();
    SetSaved(false);
    ShowHideableMessage(
        QStringLiteral("Publication Successful!"),
        QStringLiteral("Your presentation has been published to the web.  It will be available "
                       "for 6 months.  The link used to access the presentation is shown in the "
                       "Current Link field on the screen.  To view the presentation, click the "
                       "View button next to the link.  To email the link to your customer, "
                       "click the Email button next to the link."),
        m_context.preferences.HidePresPubDoneMsg, false);
}

// Sends the document file rather than rendered pages. The file is written to a temporary folder
// and read into memory, and the folder is gone before the connection is checked.
void TfrmPres::PostToPagora()
{
    QByteArray file;
    {
        QTemporaryDir work(
            WorkFolderTemplate(m_context.sessionTempDir, QStringLiteral("pagorapost")));
        if (!work.isValid())
            return publishWarning(kNotConnectedCaption,
                                  QStringLiteral("The presentation could not be prepared: no "
                                                 "working folder could be made."));
        // A copy: the document keeps its own file and name.
        const QString copy = work.filePath(QStringLiteral("presentation.tpp"));
        // The writer reports its own failure, so nothing more is shown here. The arguments match
        // those of the auto-save.
        if (!WritePresentationFile(copy, false, true, false))
            return;
        bool read = false;
        file = ReadWhole(copy, read);
        if (!read)
            return;
    }
    if (!publishCalls.ensureConnected || !publishCalls.ensureConnected())
        return publishWarning(kNotConnectedCaption, kNotConnectedText);
    const ServerCall<calls::PublishReply> reply = publishCalls.postPagora(file);
    // As with the web pages, a lost reply does not prove failure. Here no link exists to reuse, so
    // the user is told to look for the post before sending it again.
    if (reply.unanswered()) {
        publishWarning(
            kMaybePublishedCaption,
            LostReplyText(QStringLiteral("the presentation"), QStringLiteral("been published"),
                          QStringLiteral("Look for it in your Pagora Pro Presentations "
                                         "area at ")
                              + MemberWebSite() + QStringLiteral(" before you publish it again.")));
        return;
    }
    // Unlike PublishToWeb, no link id is needed for success, and the document is left unchanged
    // and keeps its saved state.
    if (!reply.answered() || !reply.value.ok) {
        publishWarning(QStringLiteral("Error Publishing"),
                       reply.value.reason.isEmpty()
                           ? QStringLiteral("The presentation could not be published.")
                           : reply.value.reason);
        return;
    }
    m_context.prompts->message(
        Prompts::Icon::Information, QStringLiteral("Publication Successful!"),
        QStringLiteral("Your presentation has been published to your Pagora Pro Presentations "
                       "area.  You can login to ")
            + MemberWebSite() + QStringLiteral(" to view and update your presentation."),
        this);
}
