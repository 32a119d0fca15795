// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/publish/presdistreportpage.h"
#include "client/presentations/publisher/publish/presoptionboxes.h"
#include "client/presentations/publisher/publish/prespublishnames.h"
#include "common/serviceinfo.h"
#include "tests/client/presentations/publisher/frmpres_testfixture.h"
#include "tests/support/externaltool.h"
#include "tests/support/fakedesktopshell.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Blanks around the typed name and an extension such as pdf, doc or jpg, in either case, are both
// dropped: "  Quote.doc " gives "Quote". A point that remains refuses the name, as in
// "Quote.final". Blank input is no refusal, it takes the name "presentation"; ".pdf", which has
// nothing before its extension, is refused.
TEST(PresPublishNames, AttachmentNameDropsATypedExtensionAndRefusesUnsafeNames)
{
    const struct
    {
        const char *typed;
        const char *name; // empty: refused
    } cases[] = {
        { "Quote.PDF", "Quote" },
        { "  Quote.doc ", "Quote" },
        { "Quote.jpg", "Quote" },
        { "Quote.final", "" },
        { ".pdf", "" },
        { "a/b", "" },
        { "Spring: Catalog", "" },
        { "", "presentation" },
        { "   ", "presentation" },
        { "Spring Catalog", "Spring Catalog" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PresAttachmentName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.name))
            << c.typed;
}

// Blanks and punctuation fall out of the name, and when nothing is left, as with " !! ", it
// becomes "presentation". A PDF is one file, so asking for separate pages does not change its
// name; an HTML publication in separate pages has the number 1 on its main file.
TEST(PresPublishNames, WebNamesKeepLettersAndDigits)
{
    const struct
    {
        const char *typed;
        bool pdf;
        bool separate;
        const char *name;
        const char *mainFile;
    } cases[] = {
        { "Spring Catalog!", true, true, "SpringCatalog", "SpringCatalog.pdf" },
        { "Spring Catalog!", false, true, "SpringCatalog", "SpringCatalog1.html" },
        { "Spring Catalog!", false, false, "SpringCatalog", "SpringCatalog.html" },
        { " !! ", true, false, "presentation", "presentation.pdf" },
    };
    for (const auto &c : cases) {
        const PresWebNames names = PresWebFileNames(QString::fromUtf8(c.typed), c.pdf, c.separate);
        EXPECT_EQ(names.name, QString::fromUtf8(c.name)) << c.typed;
        EXPECT_EQ(names.mainFile, QString::fromUtf8(c.mainFile)) << c.typed;
    }
}

TEST(PresPublishNames, LongSubjectIsCutAtAWord)
{
    EXPECT_EQ(PresEmailSubject(QString()), u"Promotional Products");
    // A subject of exactly the limit has to come back unchanged; a cut that sets in one character
    // too early would show here.
    const QString exact(kPresEmailSubjectMax, u'x');
    EXPECT_EQ(PresEmailSubject(exact), exact);

    // A client company with a reference number: 303 characters of words.
    QString title;
    // A pass adds nine characters, so the loop ends after 34 words at 306 characters, and
    // left(303) then leaves "Compan" as the last word. The digit is the length so far modulo 7,
    // which makes neighbouring words differ.
    while (title.size() < 303)
        title += QStringLiteral("Company%1 ").arg(title.size() % 7);
    title = title.left(303).trimmed();
    const QString subject = PresEmailSubject(title);
    EXPECT_LE(subject.size(), kPresEmailSubjectMax);
    // A word with its blank takes nine characters, so going back to the last blank costs fewer
    // than twelve. The bound fails a subject that was cut much further back than one word.
    EXPECT_GT(subject.size(), kPresEmailSubjectMax - 12);
    EXPECT_TRUE(title.startsWith(subject));
    // The title must go on with a blank right where the subject ends. The prefix test above would
    // also accept a subject ending in the middle of a word.
    EXPECT_EQ(title.at(subject.size()), u' ') << "cut inside a word";

    // A blank right after the limit keeps every character that fits.
    const QString fits = QString(kPresEmailSubjectMax, u'y') + QStringLiteral(" tail");
    EXPECT_EQ(PresEmailSubject(fits), QString(kPresEmailSubjectMax, u'y'));
    // One word longer than the limit is cut at it.
    EXPECT_EQ(PresEmailSubject(QString(250, u'z')), QString(kPresEmailSubjectMax, u'z'));
}

TEST(PresPublishNames, OnlyHttpAndHttpsLinksOpen)
{
    const struct
    {
        const char *link;
        bool opens;
    } cases[] = {
        { "https://www.tavozidede.com/onlpres/12", true },
        { "HTTP://127.0.0.1:8080/onlpres/12", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:buyer@example.com", false },
        { "www.tavozidede.com/onlpres/12", false },
        { "http://", false },
        { "", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPresWebLink(QString::fromUtf8(c.link)), c.opens) << c.link;
}

// The window with a print service, a fake desktop and scripted publication calls.
class PublisherPublishTest : public PublisherWindowTest
{
protected:
    // The arguments of one publishWeb call, copied so that a test can look at them after the click
    // has returned.
    struct WebUpload
    {
        QByteArray zip;
        QByteArray name;
        QByteArray linkId;
    };

    // The base class sets up first, so the print service and the feature check set here are the
    // ones the window finds when a test starts it. The check records the bit and its quiet flag
    // before it answers, so refused questions are in the list as well; a bit is granted unless the
    // test has put it in deniedBits.
    void SetUp() override
    {
        PublisherWindowTest::SetUp();
        dmPrint = &print;
        context.featureCheck = [this](int bit, bool quiet) {
            asked << QPair<int, bool>(bit, quiet);
            return !deniedBits.contains(bit);
        };
    }

    // Starts the window with its publication calls replaced by recorders, so nothing goes out to a
    // server. Tests that only mail, print or save use start() instead. The lambdas hold this
    // fixture by pointer and must not be called after it is gone.
    TfrmPres &startPublishing()
    {
        TfrmPres &w = start();
        w.publishCalls.ensureConnected = [this] { return connected; };
        w.publishCalls.publishWeb
            = [this](const QByteArray &zip, const QByteArray &name, const QByteArray &linkId) {
                  // The reply is read at the moment of the call, not when the window starts, so a
                  // test may set another one between two clicks; the same goes for connected.
                  uploads.append({ zip, name, linkId });
                  return reply;
              };
        w.publishCalls.postPagora = [this](const QByteArray &file) {
            pagoraFiles << file;
            return reply;
        };
        return w;
    }

    // Everything in the session folder but the item files, which live there by design.
    QStringList sessionLeftovers() const
    {
        QStringList found;
        // Hidden entries and folders count too, so an emptied work folder that was not removed is
        // also a leftover. Without NoDotAndDotDot the list would never be empty.
        QDirIterator it(SessionTempDir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!QFileInfo(path).fileName().startsWith(u"presitem"))
                found << path;
        }
        return found;
    }

    // Builds the reply of a server that was reached: ok gives Answered with the link id, otherwise
    // Refused with the reason to show. A publication that got no reply at all is not made here;
    // its test starts from an empty call and sets sent itself.
    static ServerCall<calls::PublishReply> answered(bool ok, const QByteArray &linkId,
                                                    const QString &reason = {})
    {
        ServerCall<calls::PublishReply> call;
        call.status = ok ? CallStatus::Answered : CallStatus::Refused;
        call.value = { ok, linkId, reason };
        return call;
    }

    TdmPrint print;
    FakeDesktopShell shell;
    // The feature questions in the order they were asked, as bit and quiet flag. Tests that
    // compare the whole list clear it first.
    QList<QPair<int, bool>> asked;
    QList<int> deniedBits;
    bool connected = true;
    // The answer to the next publication, web or Pagora; it succeeds with link 4711 until a test
    // replaces it.
    ServerCall<calls::PublishReply> reply = answered(true, "4711");
    QList<WebUpload> uploads;
    QList<QByteArray> pagoraFiles;
};

TEST_F(PublisherPublishTest, ReadingADocumentNamesThePublicationAndEmptiesThePageRange)
{
    TfrmPres &w = start();
    auto *range = w.publishPage()->findChild<QLineEdit *>(QStringLiteral("PageRange"));
    // The range is filled in first, otherwise finding it empty after the read would prove nothing.
    range->setText(QStringLiteral("1,3-5"));
    const QString file = path(QStringLiteral("pres/Spring Catalog.tpp"));
    writeDocument(file, "Intro");
    ASSERT_EQ(w.ReadPresentationFile(file), 1);
    EXPECT_TRUE(w.publishPage()->pageRange().isEmpty());
    // Both names come from the file name without its folder and extension: "pres/Spring
    // Catalog.tpp" gives "Spring Catalog".
    EXPECT_EQ(w.publishPage()->emailPublishName(), u"Spring Catalog");
    EXPECT_EQ(w.publishPage()->webPublishName(), u"Spring Catalog");
}

TEST_F(PublisherPublishTest, ReadRenderOptionsPassesThePasswordGates)
{
    TfrmPres &w = start();
    w.publishPage()->options()->setAllChecked(true);
    // The introduction follows the document's own option and not the publish boxes: it stays out
    // below although all of those boxes are checked.
    w.document().Options.PrintIntroBox = false;

    const struct
    {
        QList<int> denied;
        bool costs, profit, supplier;
    } cases[] = {
        { {}, true, true, true },
        { { 64 }, false, false, true },
        { { 32 }, true, true, false },
    };
    // Bit 64 guards both costs and profit, and bit 32 the supplier data. Refusing one bit must
    // leave the boxes of the other alone, and price codes and notes pass without any question.
    for (const auto &c : cases) {
        deniedBits = c.denied;
        asked.clear();
        const PresRenderOptions options = w.ReadRenderOptions();
        EXPECT_EQ(options.IncludeCosts, c.costs);
        EXPECT_EQ(options.IncludeProfit, c.profit);
        EXPECT_EQ(options.IncludeSupplierInfo, c.supplier);
        EXPECT_TRUE(options.IncludePriceCodes);
        EXPECT_TRUE(options.IncludeNotes);
        EXPECT_FALSE(options.IncludeIntroduction);
        EXPECT_TRUE(options.IncludeClosing);
        EXPECT_FALSE(options.DistributorReport);
        // Each protected box asks on its own, never quietly.
        const QList<QPair<int, bool>> expected { { 64, false }, { 64, false }, { 32, false } };
        // Comparing the whole list fixes the number and the order of the questions as well: costs
        // and profit each ask for bit 64, then the supplier box for bit 32, and a refusal does not
        // cut the row short.
        EXPECT_EQ(asked, expected);
    }

    // Unchecked boxes ask for nothing.
    w.publishPage()->options()->setAllChecked(false);
    asked.clear();
    // The struct is compared as a whole against its defaults. The introduction is named because
    // the document's option is still off from the start of this test.
    EXPECT_EQ(w.ReadRenderOptions(), PresRenderOptions { .IncludeIntroduction = false });
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(PublisherPublishTest, DistributorReportReadsItsOwnBoxesWithPriceCodes)
{
    TfrmPres &w = start();
    deniedBits = { 32 };
    // The test checks no box, so these are the values a newly started window gives the report. The
    // supplier data is missing because bit 32 is denied; introduction and closing are out without
    // having been denied.
    const PresRenderOptions options = w.ReadRenderOptions(true);
    EXPECT_TRUE(options.DistributorReport);
    EXPECT_TRUE(options.IncludeCosts);
    EXPECT_TRUE(options.IncludeProfit);
    EXPECT_TRUE(options.IncludePriceCodes);
    EXPECT_FALSE(options.IncludeSupplierInfo);
    EXPECT_TRUE(options.IncludeNotes);
    EXPECT_FALSE(options.IncludeIntroduction);
    EXPECT_FALSE(options.IncludeClosing);

    // Its format choice shows only for a destination other than the printer.
    auto *formats
        = w.distReportPage()->findChild<QWidget *>(QStringLiteral("DistRptFormatOptsGroup"));
    // The report starts with the printer as its destination, where no file format applies.
    // Destination 1 is mail, which needs one.
    EXPECT_TRUE(formats->isHidden());
    w.distReportPage()->setDestination(1);
    EXPECT_FALSE(formats->isHidden());
}

TEST_F(PublisherPublishTest, NoToThePrivateQuestionClearsThePublishBoxes)
{
    TfrmPres &w = start();
    const struct
    {
        Prompts::Reply reply;
        PresRenderQuestions::Answer answer;
        bool kept;
    } cases[] = {
        { Prompts::Reply::Yes, PresRenderQuestions::Answer::Yes, true },
        { Prompts::Reply::Cancel, PresRenderQuestions::Answer::Cancel, true },
        { Prompts::Reply::No, PresRenderQuestions::Answer::No, false },
    };
    for (const auto &c : cases) {
        // The boxes are checked again for each pass, so what is found afterwards is the effect of
        // this answer alone.
        w.publishPage()->options()->setAllChecked(true);
        // The question is put through the callback that the window hands to the rendering. That
        // callback has to return the answer and also, on No, uncheck the five private boxes on the
        // page; Cancel leaves them as the user set them.
        PresRenderInput input = w.publishRenderInput(w.ReadRenderOptions());
        prompts.replies << c.reply;
        EXPECT_EQ(input.questions.privateInformation(QStringLiteral("You have chosen...")),
                  c.answer);
        for (const char *name : { "PubPrintCosts", "PubPrintProfit", "PubPrintPriceCodes",
                                  "PubPrintSuppInfo", "PubPrintNotes" })
            EXPECT_EQ(w.publishPage()->options()->isChecked(name), c.kept) << name;
        EXPECT_EQ(prompts.shown.last().caption, u"Include Private Information");
    }
}

TEST_F(PublisherPublishTest, EmailAttachesTheChosenFormatUnderTheTypedName)
{
    TfrmPres &w = start();
    w.document().ToEmail = " buyer@example.com ";
    w.document().ProjectName = "Spring Catalog";
    // The typed extension does not decide the format. "Quote.PDF" loses it and gets the one of the
    // chosen format, so format 1 attaches "Quote.doc" and format 4 "Quote.txt".
    w.publishPage()->setPublishName(QStringLiteral("Quote.PDF"));
    const struct
    {
        int format;
        const char *attachment;
    } cases[] = { { 0, "Quote.pdf" }, { 1, "Quote.doc" }, { 4, "Quote.txt" } };
    for (const auto &c : cases) {
        // Emptied before the click, so the count of one below speaks of this format only.
        shell.mails.clear();
        w.document().DestGroup = 1;
        w.document().FormatOptsGroup = c.format;
        w.CreateBtnClick(false);
        ASSERT_EQ(shell.mails.size(), 1) << c.attachment;
        const FakeDesktopShell::MailCall &mail = shell.mails.first();
        EXPECT_EQ(mail.recipient, u"buyer@example.com");
        EXPECT_EQ(mail.subject, u"Spring Catalog");
        ASSERT_EQ(mail.attachments.size(), 1);
        EXPECT_EQ(QFileInfo(mail.attachments.first()).fileName(), QString::fromUtf8(c.attachment));
        EXPECT_TRUE(QFileInfo(mail.attachments.first()).isFile());
    }

    // A name with a point goes nowhere.
    shell.mails.clear();
    // Destination and format still stand from the last pass, which did send a mail, so the name
    // alone can be what stops this one.
    w.publishPage()->setPublishName(QStringLiteral("Quote.final"));
    w.CreateBtnClick(false);
    EXPECT_TRUE(shell.mails.isEmpty());
    EXPECT_EQ(prompts.shown.last().caption, u"Invalid attachment file name");
    EXPECT_TRUE(prompts.shown.last().text.contains(u"/ \\ : \" ? * < > ."));
}

// The distributor report carries costs, profit and supplier data: its mail has no recipient,
// so it can never go to the customer unseen.
TEST_F(PublisherPublishTest, OnlyThePresentationMailIsAddressedToTheCustomer)
{
    TfrmPres &w = start();
    w.document().ToEmail = " buyer@example.com ";
    w.document().DestGroup = 1;
    w.document().FormatOptsGroup = 0;
    // The report page gets the same destination and format as the presentation. The two clicks
    // then differ in nothing but the distributor flag.
    w.distReportPage()->setDestination(1);
    w.distReportPage()->setFormat(0);
    w.publishPage()->setPublishName(QStringLiteral("Quote"));
    const struct
    {
        bool distributor;
        const char *recipient;
    } cases[] = { { false, "buyer@example.com" }, { true, "" } };
    for (const auto &c : cases) {
        shell.mails.clear();
        w.CreateBtnClick(c.distributor);
        ASSERT_EQ(shell.mails.size(), 1) << c.distributor;
        EXPECT_EQ(shell.mails.first().recipient, QString::fromUtf8(c.recipient)) << c.distributor;
        EXPECT_EQ(shell.mails.first().attachments.size(), 1) << c.distributor;
    }
}

TEST_F(PublisherPublishTest, SavedPdfIsLandscapeOnlyForThePresentationNotTheDistributorReport)
{
    if (!HasTool(QStringLiteral("pdfinfo")) || !HasTool(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdfinfo or pdftotext is not installed";
    TfrmPres &w = start();
    // The option is on for both passes, and the report has to come out upright in spite of it. PDF
    // sizes are in points of 1/72 inch: 792 x 612 is a letter page of 11 x 8.5 inches on its side.
    w.document().Options.Landscape = true;
    w.document().DestGroup = 2;
    w.document().FormatOptsGroup = 0;
    w.distReportPage()->setDestination(2);
    const struct
    {
        bool distributor;
        const char *size;
    } cases[] = { { false, "792 x 612 pts" }, { true, "612 x 792 pts" } };
    for (const auto &c : cases) {
        // The flag is formatted as a number, so the passes write out0.pdf and out1.pdf and the
        // second cannot be mistaken for the file of the first.
        const QString file = path(QStringLiteral("pres/out%1.pdf").arg(c.distributor));
        prompts.fileNames << file;
        w.CreateBtnClick(c.distributor);
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(prompts.shown.last().caption, u"Export Presentation");
        const std::optional<QString> info = ToolOutput(QStringLiteral("pdfinfo"), { file });
        ASSERT_TRUE(info.has_value());
        EXPECT_TRUE(info->contains(QString::fromUtf8(c.size))) << info->toStdString();
        EXPECT_GE(PdfPageCount(file), 1);
        // The dash makes pdftotext write to its standard output instead of a file beside the PDF.
        const std::optional<QString> text
            = ToolOutput(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
        ASSERT_TRUE(text.has_value());
        // The distributor report leaves the introduction out unless its box is checked.
        EXPECT_EQ(text->contains(u"From the user's template"), !c.distributor)
            << text->toStdString();
    }
}

TEST_F(PublisherPublishTest, WebPublicationSendsTheMainFileAndShowsTheNewLink)
{
    TfrmPres &w = startPublishing();
    w.publishPage()->setPublishName(QStringLiteral("Spring Catalog!"));
    w.document().DestGroup = 3;
    const struct
    {
        bool pdf;
        const char *mainFile;
    } cases[] = { { true, "SpringCatalog.pdf" }, { false, "SpringCatalog1.html" } };
    for (const auto &c : cases) {
        uploads.clear();
        // Set back in each pass, since the publication before has stored 4711 and a real link
        // would bring up the question whether to use it again.
        w.document().WebLinkID = "0";
        w.document().WebFormatPDF = c.pdf;
        // Marked as saved before the click, so finding it unsaved afterwards shows that storing
        // the new link counts as an edit.
        w.SetSaved(true);
        const qsizetype asked = prompts.shown.size();
        w.CreateBtnClick(false);
        ASSERT_EQ(uploads.size(), 1) << c.mainFile;
        EXPECT_EQ(uploads.first().name, QByteArray(c.mainFile));
        EXPECT_TRUE(uploads.first().linkId.isEmpty()) << "a link id of 0 is no link";
        // A zip archive starts with the letters PK and keeps the names of its entries
        // uncompressed, so the main file can be looked for in the raw bytes.
        EXPECT_TRUE(uploads.first().zip.startsWith("PK"));
        EXPECT_TRUE(uploads.first().zip.contains(c.mainFile));
        // No question about the link; only the notice.
        ASSERT_EQ(prompts.shown.size(), asked + 1);
        EXPECT_EQ(prompts.shown.last().caption, u"Publication Successful!");
        EXPECT_EQ(w.document().WebLinkID, "4711");
        EXPECT_TRUE(w.publishPage()->webLink().endsWith(u"/onlpres/4711"));
        EXPECT_FALSE(w.docSaved());
        EXPECT_TRUE(sessionLeftovers().isEmpty()) << sessionLeftovers().join(u' ').toStdString();
    }

    // View opens the link; Email mails it without attachment.
    w.publishPage()->viewLink();
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls.first().toString(), w.publishPage()->webLink());
    w.publishPage()->emailLink();
    ASSERT_EQ(shell.mails.size(), 1);
    // This document has no project name, so the subject is the one PresEmailSubject gives for an
    // empty title.
    EXPECT_EQ(shell.mails.first().subject, u"Promotional Products");
    EXPECT_EQ(shell.mails.first().body,
              QStringLiteral("\r\n\n") + w.publishPage()->webLink() + u'\n');
    EXPECT_TRUE(shell.mails.first().attachments.isEmpty());
}

TEST_F(PublisherPublishTest, PreviousLinkIsReusedOnlyWhenTheUserSaysYes)
{
    TfrmPres &w = startPublishing();
    w.document().DestGroup = 3;
    for (bool reuse : { true, false }) {
        uploads.clear();
        // The first pass ends with the link the server returned, so the old one is put back before
        // the second. After a No the link id goes out empty, which asks for a new link.
        w.document().WebLinkID = "77";
        prompts.questionAnswers << reuse;
        w.CreateBtnClick(false);
        ASSERT_EQ(uploads.size(), 1);
        EXPECT_EQ(uploads.first().linkId, reuse ? QByteArray("77") : QByteArray());
        EXPECT_TRUE(boxes().contains(u"question|Use the same link?"));
        // The question has to come up in both passes; without the clearing, the box of the first
        // would satisfy the check in the second.
        prompts.shown.clear();
    }
}

TEST_F(PublisherPublishTest, RefusedOrUnconnectedPublicationKeepsTheLinkAndLeavesNoFile)
{
    TfrmPres &w = startPublishing();
    w.document().DestGroup = 3;
    w.document().WebLinkID = "77";
    // The link id was written straight into the document, so the page has to read it again before
    // its link can be taken as the value to keep.
    w.publishPage()->refresh();
    const QString link = w.publishPage()->webLink();
    ASSERT_FALSE(link.isEmpty());
    w.SetSaved(true);

    reply = answered(false, {}, QStringLiteral("Your presentation area is full."));
    // Answers the question about the same link; the refusal comes only after that, from the
    // server.
    prompts.questionAnswers << true;
    w.CreateBtnClick(false);
    EXPECT_EQ(uploads.size(), 1);
    EXPECT_EQ(prompts.shown.last().caption, u"Error Publishing");
    EXPECT_EQ(prompts.shown.last().text, u"Your presentation area is full.");

    connected = false;
    w.CreateBtnClick(false);
    // Still the one upload of the refused try: without a connection the click ends before
    // publishWeb is called.
    EXPECT_EQ(uploads.size(), 1);
    EXPECT_EQ(prompts.shown.last().caption, u"Could not publish");

    EXPECT_EQ(w.document().WebLinkID, "77");
    EXPECT_EQ(w.publishPage()->webLink(), link);
    EXPECT_TRUE(w.docSaved());
    EXPECT_TRUE(sessionLeftovers().isEmpty()) << sessionLeftovers().join(u' ').toStdString();
}

// A publication whose connection broke after it went out may be on the server: one box says so
// (the Pagora post where to look) and the document keeps its link; one never sent is an error.
TEST_F(PublisherPublishTest, APublicationWithoutAReplyMayHaveBeenPublished)
{
    const QString maybe = QStringLiteral("Presentation may have been published");
    const struct
    {
        const char *what;
        int destination;
        QByteArray linkId;
        bool sent;
        QString caption;
        QString told;
    } cases[] = {
        { "web, new link",
          3,
          {},
          true,
          maybe,
          QStringLiteral("publishing it again makes another link") },
        { "web, same link", 3, "77", true, maybe,
          QStringLiteral("the same link replaces the pages") },
        { "Pagora", 4, {}, true, maybe, MemberWebSite() },
        { "never sent",
          3,
          {},
          false,
          QStringLiteral("Error Publishing"),
          QStringLiteral("The presentation could not be published.") },
    };
    TfrmPres &w = startPublishing();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        w.document().DestGroup = c.destination;
        w.document().WebLinkID = c.linkId;
        w.SetSaved(true);
        // An empty call holds no answer from the server. From here sent alone decides between "may
        // have been published" and a plain error, as the first and last cases show, which differ
        // in nothing else that goes in.
        reply = {};
        reply.sent = c.sent;
        prompts.shown.clear();
        if (!c.linkId.isEmpty())
            prompts.questionAnswers << true;
        w.CreateBtnClick(false);
        ASSERT_FALSE(prompts.shown.isEmpty());
        EXPECT_EQ(prompts.shown.last().caption, c.caption);
        EXPECT_TRUE(prompts.shown.last().text.contains(c.told))
            << prompts.shown.last().text.toStdString();
        // With an earlier link there are two boxes, the question about using it again and the
        // outcome; without one there is just the outcome.
        EXPECT_EQ(prompts.shown.size(), c.linkId.isEmpty() ? 1 : 2) << "one box";
        EXPECT_EQ(w.document().WebLinkID, c.linkId);
        EXPECT_TRUE(w.docSaved());
    }
    // The case that was never sent counts here as well, since the recorder runs and only its reply
    // says that nothing went out: three web cases and one for Pagora.
    EXPECT_EQ(uploads.size(), 3);
    EXPECT_EQ(pagoraFiles.size(), 1);
}

TEST_F(PublisherPublishTest, PagoraPostSendsACopyAndNamesTheMemberSite)
{
    TfrmPres &w = startPublishing();
    w.document().DestGroup = 4;
    w.CreateBtnClick(false);
    ASSERT_EQ(pagoraFiles.size(), 1);
    EXPECT_FALSE(pagoraFiles.first().isEmpty());
    EXPECT_EQ(prompts.shown.last().caption, u"Publication Successful!");
    EXPECT_TRUE(prompts.shown.last().text.contains(MemberWebSite()));
    // Posting writes the document to a file of its own. If the window took that name over, a later
    // save would go to the copy.
    EXPECT_TRUE(w.docFileName().isEmpty()) << "the copy is not the document's file";

    // The refused post follows the successful one in the same window, so the check for leftovers
    // at the end covers the files of both.
    reply = answered(false, {}, QStringLiteral("Not a presentation."));
    w.CreateBtnClick(false);
    EXPECT_EQ(prompts.shown.last().caption, u"Error Publishing");
    EXPECT_EQ(prompts.shown.last().text, u"Not a presentation.");
    EXPECT_TRUE(sessionLeftovers().isEmpty()) << sessionLeftovers().join(u' ').toStdString();
}

} // namespace
