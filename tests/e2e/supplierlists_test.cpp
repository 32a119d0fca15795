// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Personal IDs window (command 1014) and the supplier report (command 1079) against the
// stand-in server.
#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/print/dmprint.h"
#include "client/services/persidutils.h"
#include "client/suppliers/frmpersid.h"
#include "client/suppliers/frmsupprptoptions.h"
#include "tests/support/externaltool.h"
#include "tests/support/fakedesktopshell.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Runs two supplier windows without showing them, by calling their event handlers directly on a
// logged-in connection. SetUp points the session's temporary folder, the personal ID file and the
// global print object at members of the fixture, so what the windows write stays in a folder that
// goes away with the test. One test edits a personal ID and re-sorts the list; the other prints a
// report and follows the file to the desktop shell fake and through a text extractor.
class SupplierListsE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoggedInFixture::SetUp());
        ASSERT_TRUE(m_dir.isValid());
        // The base fixture's guard puts them back.
        SessionTempDir = m_dir.path();
        Settings.PersonalIDPath = m_dir.filePath(u"personal.dat"_s);
        // The global keeps a bare pointer, so print has to be a member that outlives each window
        // using it.
        dmPrint = &print;
        Settings.FontName = u"Liberation Sans"_s;
        Settings.LeftMargin = Settings.RightMargin = 0.5;
        Settings.TopMargin = Settings.BottomMargin = 0.5;
    }

    TdmPrint print;
    FakeDesktopShell shell;

private:
    QTemporaryDir m_dir;
};

TEST_F(SupplierListsE2e, PersonalIdsWindowWalksTheWholeDirectory)
{
    TfrmPersID form(nullptr);
    form.FormActivate();
    ASSERT_GT(form.List->count(), 10);
    EXPECT_EQ(form.List->count(), form.IDs->count());
    // Read before the row changes, since the ID typed below belongs to this first supplier.
    const QString first = form.IDs->item(0)->text();
    form.PersID->setText(u"mine-1"_s);
    // Moving from row 0 to row 1 is what stores the typed ID; "mine-1" is then found as "MINE-1".
    form.List->setCurrentRow(1);
    EXPECT_EQ(PersonalIdForSupplier(first), u"MINE-1"_s);

    // Sorted by TAVO #, the lines lead with the number.
    form.SrchByItems[2]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    form.SrchByClick();
    EXPECT_TRUE(form.List->item(0)->text().startsWith(form.IDs->item(0)->text() + u" - "_s));
}

TEST_F(SupplierListsE2e, SupplierReportOfDemosOwnInformationOpensAsPdf)
{
    TfrmSuppRptOptions form(nullptr);
    form.PersInfo->setChecked(true);
    form.OKBtnClick();
    const QString file = SupplierListReportFile();
    // QFileInfo gives size 0 for a missing file, so this covers both a missing and an empty
    // report.
    ASSERT_TRUE(QFileInfo(file).size() > 0);
    ASSERT_EQ(shell.files.size(), 1);
    EXPECT_EQ(shell.files[0].path, file);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // The "-" makes pdftotext write to standard output instead of a file.
    const std::optional<QString> output = ToolOutput(u"pdftotext"_s, { file, u"-"_s });
    if (!output)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(output->contains(u"Supplier List"_s)) << qPrintable(*output);
    EXPECT_TRUE(output->contains(u"CS Rep: Sam Rivera"_s)) << qPrintable(*output);
}

} // namespace
