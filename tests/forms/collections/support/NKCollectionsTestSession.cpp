/*
 * Gives a collections test its forms and folders of records, then drives saves as a user would and
 * reads back what they wrote. The constructor hands both lists to the base session. A test then
 * presses Accept through acceptReviewing, which returns the XML of the save, and outline and
 * writes turn such XML into short lines that are easy to compare. entryLines, entryBalanced and
 * setBankTax work on the stored records by SQL; a change made that way reaches a form's answers
 * through refresh, as setBankTax does.
 */
#include "NKCollectionsTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QLineEdit>
#include <QtTest>

#include <QXmlStreamReader>

namespace {

constexpr int waitMs = 10000;

// Skipping the empty parts lets an empty list give no names instead of one empty name; "A,,B"
// gives A and B.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList staged(const QStringList& more)
{
    QStringList all = QStringList{"FormAccountsReceivable", "FormAccountEntry", "FormAccountEntryDetail",
                                  "FormAccountEntryDetailCC", "FormAccount", "FormAccountStructure",
                                  "FormAccountingConfig", "FormAccountCostCenterType", "FormCostCenter",
                                  "FormExchangeRate", "FormExchangeRateDetail", "FormFiscalMonth", "FormCompany",
                                  "FormPerson", "FormDatabaseConfig", "FormTransmissionPolicy", "FormBankMovement"}
        + more + names(STANDIN_SALES_FORMS) + names(STANDIN_SALESNOTE_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
        + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_DOCUMENTS_FORMS);
    // The same form may come from the fixed list, the caller and the macros; the first mention
    // stays, so the order holds.
    all.removeDuplicates();
    return all;
}

// Further folders are written relative to the source tree, like the three fixed ones, and come
// after them.
QStringList folders(const QStringList& more)
{
    QStringList all{FileTestSupport::sourcePath("tests/forms/accounting/modules"),
                    FileTestSupport::sourcePath("tests/forms/accounting/entrymodules"),
                    FileTestSupport::sourcePath("tests/forms/collections/modules")};
    for (const QString& folder : more)
        all << FileTestSupport::sourcePath(qPrintable(folder));
    return all;
}

} // namespace

NKCollectionsTestSession::NKCollectionsTestSession(const QStringList& moreForms, const QStringList& moreFolders,
                                                   const QStringList& leftOut)
    : NKFormTestSession({{QStringLiteral("DolvanComponents"), staged(moreForms)}},
          folders(moreFolders), leftOut)
{
}

// Duplicates are left in here; a list given to the constructor as moreForms loses them in staged.
QStringList NKCollectionsTestSession::savingForms()
{
    return names(COLLECTIONS_SAVING_FORMS) + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_TREASURY_FORMS)
        + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_ADMINISTRATION_FORMS)
        + names(STANDIN_INVENTORY_FORMS);
}

bool NKCollectionsTestSession::refresh(const QString& formName)
{
    NKComponentBase* shown = form(formName);
    if (!shown)
        return false;
    // The spy is connected before the browse is asked for, so it is already listening when the
    // records come; wait gives false after ten seconds without them.
    QSignalSpy arrived(shown, &NKComponentBase::dataArrived);
    shown->browseRecordsXML(shown->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(10000);
}

QStringList NKCollectionsTestSession::outline(const QString& request)
{
    QStringList sections;
    QXmlStreamReader reader(request);
    QString kind;
    QString table;
    QString fields;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.name().toString();
        // The prefix RuradaDB has eight letters, so mid(8) leaves "Insert" or "Update" in kind.
        if (reader.isStartElement() && (name == "RuradaDBInsert" || name == "RuradaDBUpdate"))
            kind = name.mid(8);
        else if (reader.isStartElement() && name == "Table")
            table = reader.readElementText();
        else if (reader.isStartElement() && name == "Fields")
            fields = reader.readElementText();
        else if (reader.isStartElement() && name == "Values" && kind == "Update")
            sections << QString("Update %1 %2 = %3").arg(table, fields, reader.readElementText());
        else if (reader.isEndElement() && name == "RuradaDBInsert")
            sections << "Insert " + table;
    }
    return sections;
}

QStringList NKCollectionsTestSession::writes(const QString& request)
{
    QStringList tables;
    for (const QString& section : outline(request)) {
        // "Insert colCollection" becomes "+colCollection" and "Update tryBankDetail fldBalance =
        // 850" becomes "tryBankDetail(fldBalance)". The words are told apart by spaces, so a table
        // or field list must hold none.
        const QStringList words = section.split(' ');
        tables << (words.value(0) == "Insert" ? QString("+" + words.value(1))
                                              : QString(words.value(1) + "(" + words.value(2) + ")"));
    }
    return tables;
}

QString NKCollectionsTestSession::acceptReviewing(NKComponentBase* document, const QString& wayForm, bool reviewed,
                                                  const QString& picture,
                                                  const std::function<void(NKComponentBase*)>& complete,
                                                  QString* failure)
{
    // Gives the empty string that stands for failure, adding the host's log to the reason; failure
    // may be null when the caller wants no reason.
    const auto fail = [failure, this](const QString& why) {
        if (failure)
            *failure = why + ": " + host().logTexts().join("; ");
        return QString();
    };
    NKComponentBase* way = wayForm.isEmpty() ? nullptr : form(wayForm);
    // Requests sent earlier are dropped, so the checks below see only what this Accept sends.
    takeSentRequests();
    if (reviewed) {
        if (!way)
            return fail("no " + wayForm);
        host().setShowingComponents(true);
        // Hidden first, so that being visible afterwards can only come from the Accept pressed
        // next.
        way->hide();
        if (!NKTestButtons::pressAccept(document) || !QTest::qWaitFor([way] { return way->isVisible(); }, waitMs))
            return fail(wayForm + " not shown");
        // Nothing went yet; the prepared record is shown with what came
        // from the document locked, and the document may be accepted again.
        if (!takeSentRequests().filter("<RuradaDBInsert").isEmpty())
            return fail("sent before the record was seen");
        if (!acceptEnabled(document))
            return fail("accept not offered again");
        // A movement locks what came from the document (a check is
        // shown as it is).
        auto* total = way->findChild<QLineEdit*>("xrfTotal");
        // A form without xrfTotal passes; only a total that can still be edited fails.
        if (total && total->isEnabled())
            return fail("the prepared record is not locked");
        if (!picture.isEmpty() && !ScreenshotTestSupport::save(way->window(), picture))
            return fail("no picture");
        // Runs after the lock check and the picture, so neither sees what the caller fills in.
        if (complete)
            complete(way);
        way->hide();
        host().setShowingComponents(false);
    }
    if (!accept(document))
        return fail("not saved");
    // Matching the whole Table element keeps colCollectionDetail from passing for colCollection.
    // The first match is returned, or an empty string when there is none.
    return takeSentRequests().filter(QString("<Table>%1</Table>").arg(document->dbTable())).value(0);
}

// The order matters: the stored value changes first, then the form browses it again, then its
// answer is polled. Comparing as numbers lets "0.30" equal 0.3. The text goes into the SQL
// unquoted, so it must be a plain number.
bool NKCollectionsTestSession::setBankTax(const QString& percent)
{
    rows("UPDATE tryTreasuryConfig SET fldBankTaxPercent = " + percent);
    NKComponentBase* treasury = form("FormTreasuryConfig");
    return treasury && refresh("FormTreasuryConfig")
        && QTest::qWaitFor(
            [treasury, percent] {
                return treasury->processRequestExec("BankTaxPercent", QVariant()).toDouble() == percent.toDouble();
            },
            waitMs);
}

// The %g format drops trailing zeros, so a sale of 350 reads "1103|350|0" and then "4102|0|350".
// Credit lines have a debit of 0 and so come last, by account.
QStringList NKCollectionsTestSession::entryLines(const QString& entry) const
{
    return rows("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) FROM "
                "actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY fldDebit DESC, codAccount");
}

// An entry without lines counts as unbalanced, because COUNT(*) > 0 is false and the sums are
// NULL. The small tolerance absorbs rounding in the stored fractions.
bool NKCollectionsTestSession::entryBalanced(const QString& entry) const
{
    return storedValue("SELECT COUNT(*) > 0 AND ABS(SUM(fldDebit) - SUM(fldCredit)) < 0.00001 FROM "
                       "actAccountEntryDetail WHERE codAccountEntry = " + entry)
        == "1";
}
