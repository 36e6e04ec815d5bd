/*
 * Drives payroll forms against one seeded test session and checks them from both ends. Requests go
 * in through processRequestExec or through the form's own widgets, and results are read from the
 * answer, from SQL on the session's database or from the logged messages. The database is filled
 * once before the first test and is not reset between tests, so rows written by an earlier test
 * are still there for later ones. For that reason new records use codes, document numbers and
 * months apart from the seeded ones. Changing a seeded row therefore means checking the expected
 * values of several tests.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKComponentFunctionPanel.h"
#include "NKItemRoles.h"
#include "NKPayrollTestSession.h"
#include "NKTestButtons.h"
#include "NKTestDocument.h"
#include "ScreenshotTestSupport.h"

#include <QRadioButton>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Upper limit in milliseconds for one wait; the waits return as soon as their condition holds, so
// a large value only slows down a failing run.
constexpr int waitMs = 15000;

// The columns of a bonus and discount line.
enum BonusLineColumn { BonusEmployeeColumn = 2, BonusConceptColumn = 3, BonusAmountColumn = 4 };

// Whether a key field takes that text as it is typed.
bool accepts(QLineEdit* field, QString text)
{
    // QValidator::validate takes the text and the cursor position by non-const reference, hence
    // this variable and the text passed by value.
    int position = 0;
    // A field without a validator counts as not accepting. So does text that is merely
    // Intermediate, the start of something valid, since the state has to be Acceptable.
    return field->validator() && field->validator()->validate(text, position) == QValidator::Acceptable;
}

} // namespace

// The payroll's monthly sheets and catalogues against the stand-in server
// over real TCP: the employees' VAT of a month that the tax forms answer and
// the bonuses and discounts the bonus sheets answer, by period, of enabled,
// authorized sheets only; a bonus sheet written with its lines, refused by
// the server once and accepted again, then annulled; the annulments a used
// sheet or a closed month refuse; the concepts' and fixed discounts' codes,
// choices and look-ups; the contributions an employee's fixed discounts
// make, whose bases reach the server only as numbers.
class tst_PayrollSheets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name and runs the tests in the order declared here.
    // initTestCase runs once before them, init before each test function and again before each
    // data row.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row.
    void taxesOfAMonth_data();
    void taxesOfAMonth();
    void bonusesAndDiscountsOfAMonth_data();
    void bonusesAndDiscountsOfAMonth();
    void sheetAnswersItsLines();

    void bonusSheetWrittenRetriedAndAnnulled();
    void taxFormComputesBeforeSaving();
    void usedSheetAnnulments_data();
    void usedSheetAnnulments();

    void conceptCodesAndChoices();
    void conceptLookUps();
    void fixedDiscountCodesAndChoices();

    void contributionsOfAnEmployee();
    void basesReachTheServerAsNumbersOnly();

private:
    // Looks a widget up by object name and type through all levels of the form. The result is null
    // when no child matches both, so the names passed in must be those the form gives its widgets.
    template <class Widget>
    static Widget* field(NKComponentBase* form, const char* name)
    {
        return form->findChild<Widget*>(QString::fromLatin1(name));
    }
    bool browse(NKComponentBase* form);
    bool startBonusSheet(const QString& number);
    void addBonusLine(const QString& employee, const QString& concept, const QString& amount);
    // First row of the answer, or an empty string when there is none. A query that finds nothing
    // thus differs from a count of "0". Several columns of one row come joined by a bar, as in
    // "23|7|300".
    QString value(const QString& sql) const { return _session->rows(sql).value(0); }

    std::unique_ptr<NKPayrollTestSession> _session;
    // These pointers are null until initTestCase fills them from the session. The tests use them
    // without checking, relying on the check made there.
    NKComponentBase* _taxes = nullptr;
    NKComponentBase* _bonuses = nullptr;
    NKComponentBase* _bonusLines = nullptr;
    NKComponentBase* _concepts = nullptr;
    NKComponentBase* _fixedDiscounts = nullptr;
    NKComponentBase* _contributions = nullptr;
};

void tst_PayrollSheets::initTestCase()
{
    // The session has to be started before anything else, as both the seed rows and the forms come
    // from it.
    _session = std::make_unique<NKPayrollTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // Tax forms of May 2024: Carla's VAT on two forms, Hugo's on an annulled
    // one and on one whose period is the next month, Julio's on one of
    // another authorization.
    _session->rows("INSERT INTO hrsTaxesForm (pkyTaxesForm, fldDocumentNumber, fldDate, fldPeriod, codExchangeRate, "
                   "fldUsed, txtDescription, sysEnabled, sysAuthorized) VALUES "
                   "(1, 'F-1', '2024-06-10', '2024-05-01', 1, 0, '', 1, 1), "
                   "(2, 'F-2', '2024-05-02', '2024-05-20', 1, 0, '', 1, 1), "
                   "(3, 'F-3', '2024-05-02', '2024-05-01', 1, 0, '', 0, 1), "
                   "(4, 'F-4', '2024-05-02', '2024-06-01', 1, 0, '', 1, 1), "
                   "(5, 'F-5', '2024-05-02', '2024-05-01', 1, 0, '', 1, 0), "
                   "(6, 'F-6', '2024-05-02', '2024-05-01', 1, 1, '', 1, 1)");
    // Form 6 gets no line on purpose: it is there for the annulment test and adds nothing to a
    // month's VAT.
    _session->rows("INSERT INTO hrsTaxesFormDetail (pkyTaxesFormDetail, codTaxesForm, codEmployee, fldVAT) VALUES "
                   "(1, 1, 23, 120.50), (2, 2, 23, 30), (3, 3, 28, 75), (4, 4, 28, 60), (5, 5, 30, 44)");
    // Bonus and discount concepts on accounts 510 and 511, and a sheet of
    // May 2024 with Carla's two bonuses and a discount, Hugo's bonus on an
    // annulled sheet and a used sheet.
    _session->rows("INSERT INTO actAccount (pkyAccount, fldName) VALUES (510, 'Bonos'), (511, 'Anticipos - Personal')");
    // Codes 7 to 9 lie below 101, the first code the form accepts for a new concept. Inserting
    // them by SQL gives the tests saved records with low codes.
    _session->rows("INSERT INTO hrsBonusDiscountConcept (pkyBonusDiscountConcept, codAccount, fldName, fldIsFixed, "
                   "fldIsDiscount, fldAmount) VALUES (7, 510, 'Bono de Producción', 0, 0, 0), "
                   "(8, 511, 'Anticipo', 0, 1, 0), (9, 510, 'Bono Fijo', 1, 0, 150.50)");
    // Sheets 3 and 4 are both used and have no lines. They differ in month, May against February
    // 2024, which lets the annulment test tell the used check from the closed month check.
    _session->rows("INSERT INTO hrsBonusDiscount (pkyBonusDiscount, fldDocumentNumber, fldDate, fldPeriod, "
                   "codExchangeRate, fldUsed, txtDescription, sysEnabled, sysAuthorized) VALUES "
                   "(1, 'BD-1', '2024-06-05', '2024-05-01', 1, 0, '', 1, 1), "
                   "(2, 'BD-2', '2024-05-05', '2024-05-01', 1, 0, '', 0, 1), "
                   "(3, 'BD-3', '2024-05-05', '2024-05-01', 1, 1, '', 1, 1), "
                   "(4, 'BD-4', '2024-02-05', '2024-02-01', 1, 1, '', 1, 1)");
    // Carla's two bonuses hang on different concepts of the same account 510, so a sum by account
    // would show up as 230.50. Hugo's 999 sits on the annulled sheet and must not appear in an
    // answer.
    _session->rows("INSERT INTO hrsBonusDiscountDetail (pkyBonusDiscountDetail, codBonusDiscount, codEmployee, "
                   "codConcept, fldAmount) VALUES (1, 1, 23, 9, 150.50), (2, 1, 23, 7, 80), (3, 1, 23, 8, 200), "
                   "(4, 2, 28, 7, 999)");
    // The fixed discounts: a labour 10 % of the earned wage, an employer
    // 1.71 % and a fixed labour 5, of supplier 7; Carla has all three,
    // Hugo the disabled one only.
    _session->rows("INSERT INTO hrsFixedDiscounts (pkyFixedDiscounts, fldName, codPaymentConcept, codCompany, "
                   "codPayrollConcept, fldIsFixed, fldIsLaboral, fldAmount, fldNonTaxableMin, fldFormat, sysEnabled) "
                   "VALUES (3, 'AFP Laboral', 1, 7, 1, 0, 1, 10, 0, 1, 1), "
                   "(4, 'AFP Patronal', 1, 7, 1, 0, 0, 1.71, 0, 1, 1), "
                   "(5, 'Solidario', 1, 7, 1, 1, 1, 5, 0, 0, 1), "
                   "(6, 'Anterior', 1, 7, 1, 1, 1, 9, 0, 0, 0)");
    // A row here gives the discount to the employee, despite the table's name: the contributions
    // test expects Carla to be charged for the three she is listed with.
    _session->rows("INSERT INTO hrsDiscountException (pkyDiscountException, codEmployee, codFixedDiscount) VALUES "
                   "(1, 23, 3), (2, 23, 4), (3, 23, 5), (4, 28, 6)");

    // Opened ahead of the sheets and catalogues. FormPerson is also named later as the form for
    // which the contributions are browsed.
    for (const char* name : {"FormFiscalMonth", "FormAccount", "FormAccountingConfig", "FormPerson"})
        QVERIFY2(_session->open(name), name);
    _taxes = _session->open("FormTaxesForm");
    _bonuses = _session->open("FormBonusDiscount");
    _concepts = _session->open("FormBonusDiscountConcept");
    _fixedDiscounts = _session->open("FormFixedDiscounts");
    // The line forms and the contributions are fetched with form() instead of open(), after the
    // forms above have been opened.
    _bonusLines = _session->form("FormBonusDiscountDetail");
    _contributions = _session->form("FormDiscountException");
    // A failure in initTestCase makes Qt Test skip all the test functions, so none of them runs
    // with a null form.
    QVERIFY(_taxes && _bonuses && _concepts && _fixedDiscounts && _bonusLines && _contributions);
    // The lines form may still be loading its parts when the session hands it over, and
    // addBonusLine needs its model ready.
    QTRY_VERIFY_WITH_TIMEOUT(_bonusLines->initPartComplete(), waitMs);
}

void tst_PayrollSheets::init()
{
    // Messages logged for one test or data row would otherwise count in the next, where many
    // checks require that no fault was logged or compare the exact list of warnings.
    _session->clearRecords();
}

void tst_PayrollSheets::cleanupTestCase()
{
    // Ends the session here, while the application object made by QTEST_MAIN still exists.
    _session.reset();
}

bool tst_PayrollSheets::browse(NKComponentBase* form)
{
    // The wait counts only signals emitted after it has begun. The records therefore have to
    // arrive through the event loop; data delivered inside browseRecordsXML itself would end in a
    // timeout and false.
    QSignalSpy arrived(form, &NKComponentBase::dataArrived);
    // Loads the form's own table. Tests call this before NKFormTestSession::edit so that the
    // record they pick is among those loaded.
    form->browseRecordsXML(form->dbTable(), 0, true, true);
    return arrived.wait(waitMs);
}

// ---- What the sheets answer the payroll ---------------------------------------------------------

void tst_PayrollSheets::taxesOfAMonth_data()
{
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("vat");
    // By the form's period, whatever its date; only the first line counts.
    QTest::newRow("the first line, as the server wrote it") << "23" << "2024-05-31" << "120.50";
    // Form 2 has the period 2024-05-20, one day after the asked 2024-05-19, so form 1 with
    // 2024-05-01 is the one left to answer.
    QTest::newRow("a period after the asked day does not count") << "23" << "2024-05-19" << "120.50";
    // Hugo's 75 is on form 3, which is disabled, and his 60 on form 4, whose period 2024-06-01 is
    // later than the asked day.
    QTest::newRow("an annulled form and one of the next month") << "28" << "2024-05-31" << "0";
    QTest::newRow("an unauthorized form") << "30" << "2024-05-31" << "0";
    QTest::newRow("no form") << "22" << "2024-05-31" << "0";
    // The whole text has to be matched as one employee key. If its quote ended the literal, the
    // condition would hold for other employees' lines and the answer would not be "0".
    QTest::newRow("a key with a quote finds nothing") << "23' OR '1'='1" << "2024-05-31" << "0";
    QTest::newRow("a date that is none") << "23" << "31/05/2024" << "0";
}

void tst_PayrollSheets::taxesOfAMonth()
{
    QFETCH(QString, employee);
    QFETCH(QString, date);
    // Compared as text, so the two decimals of "120.50" matter, and an employee without a line
    // must yield "0" and not an empty string.
    QTEST(_taxes->processRequestExec("EmployeeTaxes", QVariantList{employee, date}).toString(), "vat");
    // Separates a query that ran and found nothing from one that failed, since both could end in
    // the same "0". This matters most for the odd key and the odd date.
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());
}

void tst_PayrollSheets::bonusesAndDiscountsOfAMonth_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QStringList>("lines");
    // Each entry is the amount with two decimals, a hyphen, then the account's key and name, so
    // the stored 80 comes back as "80.00-510 - Bonos". The account is named, not the concept.
    QTest::newRow("two bonuses, no sum") << "EmployeeBonus" << "23" << QStringList{"150.50-510 - Bonos", "80.00-510 - Bonos"};
    QTest::newRow("a discount, its name unescaped")
        << "EmployeeDiscounts" << "23" << QStringList{"200.00-511 - Anticipos - Personal"};
    // Hugo's only bonus before July is the 999 of sheet 2, which has sysEnabled 0.
    QTest::newRow("an annulled sheet does not count") << "EmployeeBonus" << "28" << QStringList();
    QTest::newRow("a key with a quote finds nothing") << "EmployeeBonus" << "23' OR '1'='1" << QStringList();
}

void tst_PayrollSheets::bonusesAndDiscountsOfAMonth()
{
    QFETCH(QString, request);
    QFETCH(QString, employee);
    // The order of the entries is part of the check, as the lists are compared item by item.
    QTEST(_bonuses->processRequestExec(request, QVariantList{employee, "2024-05-31"}).toStringList(), "lines");
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());
}

void tst_PayrollSheets::sheetAnswersItsLines()
{
    QVERIFY(browse(_bonuses));
    // The requests without arguments that follow answer for the record being edited, so sheet 1
    // has to be open first.
    QVERIFY(NKFormTestSession::edit(_bonuses, "1"));
    QCOMPARE(_bonuses->processRequestExec("FLDKey", {}).toString(), QString("pkyBonusDiscount"));
    QCOMPARE(_bonuses->processRequestExec("Key", {}).toString(), QString("1"));
    QCOMPARE(_bonuses->processRequestExec("Number", {}).toString(), QString("BD-1"));
    QCOMPARE(_bonuses->processRequestExec("Date", {}).toString(), QString("2024-06-05"));
    QCOMPARE(_bonuses->processRequestExec("Used", {}).toBool(), false);
    // A sheet of a month in the past the stand-in's copy right lets copy.
    const auto* panel = _bonuses->findChild<NKComponentFunctionPanel*>();
    const QAbstractButton* copy = panel->findChild<QAbstractButton*>("pbtCopy");
    // isEnabledTo looks at the button and its parents below the panel, so the result does not
    // depend on whether the panel or the form around it is enabled.
    QVERIFY(copy && copy->isEnabledTo(panel));
    // Starting a new record leaves nothing saved to copy, and the button has to turn off with it.
    QVERIFY(QMetaObject::invokeMethod(_bonuses, "functionAddRecord"));
    QVERIFY(!copy->isEnabledTo(panel));
    // A failed query answers nothing and says so once.
    _session->rows("ALTER TABLE hrsBonusDiscountConcept RENAME TO hrsBonusDiscountConceptAside");
    const QStringList failed = _bonuses->processRequestExec("EmployeeBonus", QVariantList{"23", "2024-05-31"}).toStringList();
    // The name is put back before any check: a failing QVERIFY returns from the function at once
    // and would leave the table renamed for all the later tests.
    _session->rows("ALTER TABLE hrsBonusDiscountConceptAside RENAME TO hrsBonusDiscountConcept");
    QVERIFY(failed.isEmpty());
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage).count("Error en el query de bonos"), 1);
}

// ---- Writing and annulling a sheet ----------------------------------------------------------------

bool tst_PayrollSheets::startBonusSheet(const QString& number)
{
    // invokeMethod only tells that the slot was found and called. Whether the form really went
    // into adding is read from its current action.
    if (!QMetaObject::invokeMethod(_bonuses, "functionAddRecord")
        || _bonuses->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    // July 2024 has no seeded sheet, so what the tests later read for that month comes from this
    // sheet alone.
    field<DKDateField>(_bonuses, "xdfDate")->setDate(QDate(2024, 7, 3));
    field<DKDateField>(_bonuses, "xdfPeriod")->setDate(QDate(2024, 7, 1));
    field<QLineEdit>(_bonuses, "xrfDocumentNumber")->setText(number);
    return NKFormTestSession::typeKey(_bonuses, "xftContext", "1");
}

void tst_PayrollSheets::addBonusLine(const QString& employee, const QString& concept, const QString& amount)
{
    // A failing QVERIFY leaves only this helper. The test is marked as failed, but the calling
    // function goes on with its next statement.
    QVERIFY(QMetaObject::invokeMethod(_bonusLines, "appendRow"));
    QStandardItemModel* lines = _bonusLines->componentObjectModel();
    // appendRow adds at the end, so the new line is the last row of the model.
    const int row = lines->rowCount() - 1;
    for (const auto& cell : {qMakePair(int(BonusEmployeeColumn), employee), qMakePair(int(BonusConceptColumn), concept),
                             qMakePair(int(BonusAmountColumn), amount)}) {
        QStandardItem* item = lines->item(row, cell.first);
        QVERIFY(item);
        // The cells are written straight into the model instead of being typed, so the stored
        // value, the shown text and the valid mark all have to be set here.
        item->setData(cell.second, NKItemRoles::ValueRole);
        item->setData(cell.second, Qt::DisplayRole);
        item->setData("1", NKItemRoles::ValidRole);
    }
}

void tst_PayrollSheets::bonusSheetWrittenRetriedAndAnnulled()
{
    QVERIFY(startBonusSheet("BD-JUL"));
    addBonusLine("23", "7", "300");
    addBonusLine("28", "8", "45.25");
    _bonuses->resize(660, 420);
    QVERIFY(ScreenshotTestSupport::save(_bonuses, QStringLiteral("FormBonusDiscount.png")));
    // The server refuses the lines once: nothing lands, Accept is offered again.
    QVERIFY(_session->refuseOnce("hrsBonusDiscountDetail", NKTestServerSession::Insert));
    // True although the server refuses the lines, so this result does not prove that anything was
    // written. The count read next does.
    QVERIFY(_session->accept(_bonuses));
    const QString sheets = "SELECT COUNT(*) FROM hrsBonusDiscount WHERE fldDocumentNumber = 'BD-JUL'";
    // Zero shows that the sheet's own row did not stay behind without its lines.
    QCOMPARE(value(sheets), QString("0"));
    QVERIFY(NKFormTestSession::acceptEnabled(_bonuses));
    // Accepted again without retyping. The count of exactly 1 then shows that the refused attempt
    // left no second sheet.
    QVERIFY(_session->accept(_bonuses));
    QCOMPARE(value(sheets), QString("1"));
    // The sheet's key is not chosen by the test, so it is looked up by document number for the
    // checks that follow.
    const QString key = value("SELECT pkyBonusDiscount FROM hrsBonusDiscount WHERE fldDocumentNumber = 'BD-JUL'");
    QCOMPARE(_session->rows(QString("SELECT codEmployee, codConcept, fldAmount FROM hrsBonusDiscountDetail "
                                    "WHERE codBonusDiscount = %1 ORDER BY codEmployee")
                                .arg(key)),
             (QStringList{"23|7|300", "28|8|45.25"}));
    // Asked for the last day of July, while the sheet's period is the first: the period only has
    // to lie in the month and not after the asked day.
    QCOMPARE(_bonuses->processRequestExec("EmployeeBonus", QVariantList{"23", "2024-07-31"}).toStringList(),
             QStringList{"300.00-510 - Bonos"});
    QCOMPARE(_bonuses->processRequestExec("EmployeeDiscounts", QVariantList{"28", "2024-07-31"}).toStringList(),
             QStringList{"45.25-511 - Anticipos - Personal"});

    // Annulled: the payroll no longer finds it, and it stays annulled.
    QVERIFY(browse(_bonuses));
    QVERIFY(NKFormTestSession::edit(_bonuses, key));
    QVERIFY(_session->pressAnnulAgreeing(_bonuses));
    // Polled because the change reaches the database some time after the button is pressed. The
    // row is kept and marked with sysEnabled 0 instead of being deleted.
    QTRY_COMPARE_WITH_TIMEOUT(value("SELECT sysEnabled FROM hrsBonusDiscount WHERE pkyBonusDiscount = " + key),
                              QString("0"), waitMs);
    QVERIFY(_bonuses->processRequestExec("EmployeeBonus", QVariantList{"23", "2024-07-31"}).toStringList().isEmpty());
    // The first argument is the state asked for: true would enable the sheet again, while
    // usedSheetAnnulments passes false to annul.
    QVERIFY(!_bonuses->enableDisableValidation(true, false));
}

void tst_PayrollSheets::taxFormComputesBeforeSaving()
{
    QVERIFY(QMetaObject::invokeMethod(_taxes, "functionAddRecord"));
    // The date falls in August and the period in July, as the form is dated after the month it
    // covers. The two columns read back below would reveal a mix-up.
    field<DKDateField>(_taxes, "xdfDate")->setDate(QDate(2024, 8, 12));
    field<DKDateField>(_taxes, "xdfPeriod")->setDate(QDate(2024, 7, 1));
    field<QLineEdit>(_taxes, "xrfDocumentNumber")->setText("F110-JUL");
    QVERIFY(NKFormTestSession::typeKey(_taxes, "xftContext", "1"));
    NKComponentBase* lines = _session->form("FormTaxesFormDetail");
    QVERIFY(lines);
    QSignalSpy asked(lines, &NKComponentBase::customData);
    _taxes->resize(660, 400);
    QVERIFY(ScreenshotTestSupport::save(_taxes, QStringLiteral("FormTaxesForm.png")));
    QVERIFY(_session->accept(_taxes));
    QCOMPARE(value("SELECT fldPeriod || '|' || fldDate FROM hrsTaxesForm WHERE fldDocumentNumber = 'F110-JUL'"),
             QString("2024-07-01|2024-08-12"));
    // A form of a closed month is refused.
    QVERIFY(QMetaObject::invokeMethod(_taxes, "functionAddRecord"));
    // The form must return to adding after the save, or the next entries would go nowhere. The
    // cast gives QCOMPARE the same type on both sides.
    QCOMPARE(_taxes->componentCurrentAction(), int(NKComponentBase::Adding));
    field<DKDateField>(_taxes, "xdfDate")->setDate(QDate(2024, 2, 12));
    field<DKDateField>(_taxes, "xdfPeriod")->setDate(QDate(2024, 2, 1));
    QVERIFY(NKFormTestSession::typeKey(_taxes, "xftContext", "1"));
    // Drops what was logged while filling in the form, so the warning looked for below comes from
    // the attempt to accept.
    _session->clearRecords();
    field<QLineEdit>(_taxes, "xrfDocumentNumber")->setText("F110-FEB");
    // Here accept gives false, unlike in the bonus sheet test where the server refused.
    QVERIFY(!_session->accept(_taxes));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"),
             qPrintable((_session->logTexts(NKComponentBase::WarningMessage)
                         + _session->logTexts(NKComponentBase::ErrorMessage)
                         + _session->logTexts(NKComponentBase::InformationMessage))
                            .join('\n')));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsTaxesForm WHERE fldDocumentNumber = 'F110-FEB'"), QString("0"));
}

void tst_PayrollSheets::usedSheetAnnulments_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("a used bonus sheet: used, the month still asked")
        << "FormBonusDiscount" << "3"
        << QStringList{"La planilla de bonos y descuentos ya fue usada, debe anular primero la planilla de sueldos"};
    // Both warnings are expected, in this order: finding the sheet used must not stop the check of
    // its month.
    QTest::newRow("a used bonus sheet of a closed month: both told")
        << "FormBonusDiscount" << "4"
        << QStringList{"La planilla de bonos y descuentos ya fue usada, debe anular primero la planilla de sueldos",
                       "Fecha no autorizada"};
    QTest::newRow("a used tax form: used")
        << "FormTaxesForm" << "6"
        << QStringList{"El formulario de impuestos ya fue usado, debe anular primero la planilla de sueldos"};
}

void tst_PayrollSheets::usedSheetAnnulments()
{
    QFETCH(QString, form);
    QFETCH(QString, key);
    QFETCH(QStringList, warnings);
    NKComponentBase* sheet = _session->form(form);
    QVERIFY(browse(sheet));
    QVERIFY(NKFormTestSession::edit(sheet, key));
    // A used sheet may not be edited either, apart from the question of annulling it.
    QVERIFY(!sheet->editCondition());
    // Cleared after loading and opening, since the list of warnings is compared whole and must
    // hold only those of the validation.
    _session->clearRecords();
    QVERIFY(!sheet->enableDisableValidation(false, false));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), warnings);
    // Table and key column are asked from the form itself, so the same query serves bonus sheets
    // and tax forms. The "1" shows that the refused validation changed nothing.
    QCOMPARE(value(QString("SELECT sysEnabled FROM %1 WHERE %2 = %3")
                       .arg(sheet->dbTable(), sheet->processRequestExec("FLDKey", {}).toString(), key)),
             QString("1"));
}

// ---- The catalogues -----------------------------------------------------------------------------

void tst_PayrollSheets::conceptCodesAndChoices()
{
    QVERIFY(QMetaObject::invokeMethod(_concepts, "functionAddRecord"));
    auto* key = field<DKPrimaryKey>(_concepts, "xpkBonusDiscountConcept");
    // Codes for new concepts start at 101. This holds while adding; the end of the test shows a
    // lower code accepted for a saved concept.
    QVERIFY(!accepts(key, "100"));
    QVERIFY(accepts(key, "101"));
    // A variable concept has no amount; a fixed one takes it again.
    auto* amount = field<DKRegularField>(_concepts, "xrfAmount");
    // Choosing variable both disables the amount and sets it to 0. Going back to fixed enables it
    // but does not bring an earlier amount back.
    QTest::mouseClick(field<QRadioButton>(_concepts, "rbtVariable"), Qt::LeftButton);
    QVERIFY(!amount->isEnabled());
    QCOMPARE(amount->text(), QString("0"));
    QTest::mouseClick(field<QRadioButton>(_concepts, "rbtFixed"), Qt::LeftButton);
    QVERIFY(amount->isEnabled());
    QCOMPARE(amount->text(), QString("0"));

    // A variable discount saved and opened again shows its choices.
    key->setText("150");
    field<DKRegularField>(_concepts, "xrfName")->setText("Multa");
    QVERIFY(NKFormTestSession::typeKey(_concepts, "xftAccount", "2102"));
    QTest::mouseClick(field<QRadioButton>(_concepts, "rbtDiscount"), Qt::LeftButton);
    QTest::mouseClick(field<QRadioButton>(_concepts, "rbtVariable"), Qt::LeftButton);
    _concepts->resize(600, 300);
    QVERIFY(ScreenshotTestSupport::save(_concepts, QStringLiteral("FormBonusDiscountConcept.png")));
    QVERIFY(_session->accept(_concepts));
    // Reads account, fixed, discount and amount: "2102|0|1|0" is a variable discount with amount
    // 0. The %g format drops trailing zeros, so 0 and 0.00 compare alike.
    QCOMPARE(value("SELECT codAccount || '|' || fldIsFixed || '|' || fldIsDiscount || '|' || printf('%g', fldAmount) "
                   "FROM hrsBonusDiscountConcept WHERE pkyBonusDiscountConcept = 150"),
             QString("2102|0|1|0"));
    // A new concept keeps the choices shown last.
    QVERIFY(QMetaObject::invokeMethod(_concepts, "functionAddRecord"));
    QVERIFY(field<QRadioButton>(_concepts, "rbtDiscount")->isChecked());
    QVERIFY(browse(_concepts));
    // Concept 9 is a fixed bonus, the opposite of 150 in both choices. Opening one after the other
    // makes both pairs of buttons change, so a choice left over from the previous record would be
    // noticed.
    QVERIFY(NKFormTestSession::edit(_concepts, "9"));
    QVERIFY(field<QRadioButton>(_concepts, "rbtFixed")->isChecked());
    QVERIFY(field<QRadioButton>(_concepts, "rbtBonus")->isChecked());
    QVERIFY(NKFormTestSession::edit(_concepts, "150"));
    QVERIFY(field<QRadioButton>(_concepts, "rbtVariable")->isChecked());
    QVERIFY(field<QRadioButton>(_concepts, "rbtDiscount")->isChecked());
    QVERIFY(!amount->isEnabled());
    // A saved concept keeps a code below those of new ones.
    QVERIFY(NKFormTestSession::edit(_concepts, "7"));
    QVERIFY(accepts(key, "7"));
}

void tst_PayrollSheets::conceptLookUps()
{
    // The look-ups answer from the loaded concepts, so they have to be browsed first.
    QVERIFY(browse(_concepts));
    const QStringList account = _concepts->processRequestExec("ConceptAccount", "8").toStringList();
    QCOMPARE(account.value(0), QString("511"));
    QVERIFY2(account.value(1).contains("Anticipos - Personal"), qPrintable(account.value(1)));
    QCOMPARE(_concepts->processRequestExec("Amount", "9").toString(), QString("150.50"));
    // A concept not loaded: nothing, not "0".
    QVERIFY(_concepts->processRequestExec("ConceptAccount", "99").toStringList().isEmpty());
    // A null and an empty QString compare equal, so this asks for no text and does not tell the
    // two apart.
    QCOMPARE(_concepts->processRequestExec("Amount", "99").toString(), QString());
    // The concepts arrive by name, whose column the account's table has too.
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());
    // By name the order is Anticipo, Bono Fijo, Bono de Producción, as a capital F sorts before a
    // small d. Only the first three are compared because the previous test has added "Multa" under
    // 150.
    QCOMPARE(NKFormTestSession::keysKept(_concepts, QString()).mid(0, 3), (QStringList{"8", "9", "7"}));
}

void tst_PayrollSheets::fixedDiscountCodesAndChoices()
{
    QVERIFY(QMetaObject::invokeMethod(_fixedDiscounts, "functionAddRecord"));
    auto* key = field<DKPrimaryKey>(_fixedDiscounts, "xpkFixedDiscounts");
    QVERIFY(!accepts(key, "100"));
    QVERIFY(accepts(key, "101"));
    auto* format = field<DKRegularField>(_fixedDiscounts, "xrfFormat");
    for (const char* accepted : {"0", "1", "2"})
        QVERIFY2(accepts(format, accepted), accepted);
    QVERIFY(!accepts(format, "3"));

    // An employer percentage saved and opened again shows its choices.
    key->setText("120");
    field<DKRegularField>(_fixedDiscounts, "xrfName")->setText("Vivienda");
    QVERIFY(NKFormTestSession::typeKey(_fixedDiscounts, "xftCompany", "7"));
    QTest::mouseClick(field<QRadioButton>(_fixedDiscounts, "rbtPercent"), Qt::LeftButton);
    QTest::mouseClick(field<QRadioButton>(_fixedDiscounts, "rbtPatronal"), Qt::LeftButton);
    field<DKRegularField>(_fixedDiscounts, "xrfAmount")->setText("2");
    // Cleared first so that the typed 1 does not join a value already there. Key clicks make the
    // field emit textEdited, which setText does not.
    format->clear();
    QTest::keyClicks(format, "1");
    _fixedDiscounts->resize(640, 340);
    QVERIFY(ScreenshotTestSupport::save(_fixedDiscounts, QStringLiteral("FormFixedDiscounts.png")));
    QVERIFY2(_session->accept(_fixedDiscounts),
             qPrintable((_session->logTexts(NKComponentBase::WarningMessage)
                         + _session->logTexts(NKComponentBase::ErrorMessage))
                            .join('\n')));
    // Company 7, not fixed, not labour, amount 2 and format 1 give "7|0|0|2|1".
    QCOMPARE(value("SELECT codCompany || '|' || fldIsFixed || '|' || fldIsLaboral || '|' || printf('%g', fldAmount) "
                   "|| '|' || fldFormat FROM hrsFixedDiscounts WHERE pkyFixedDiscounts = 120"),
             QString("7|0|0|2|1"));
    QVERIFY(QMetaObject::invokeMethod(_fixedDiscounts, "functionAddRecord"));
    QVERIFY(field<QRadioButton>(_fixedDiscounts, "rbtPatronal")->isChecked());
    QVERIFY(browse(_fixedDiscounts));
    // Discount 5 is fixed and labour, the opposite of 120 in both choices, so each opening has to
    // set both pairs of buttons anew.
    QVERIFY(NKFormTestSession::edit(_fixedDiscounts, "5"));
    QVERIFY(field<QRadioButton>(_fixedDiscounts, "rbtFixed")->isChecked());
    QVERIFY(field<QRadioButton>(_fixedDiscounts, "rbtLaboral")->isChecked());
    // With a saved discount open, codes below 101 are valid again, as for the concepts.
    QVERIFY(accepts(key, "3"));
    QVERIFY(NKFormTestSession::edit(_fixedDiscounts, "120"));
    QVERIFY(field<QRadioButton>(_fixedDiscounts, "rbtPercent")->isChecked());
    QVERIFY(field<QRadioButton>(_fixedDiscounts, "rbtPatronal")->isChecked());
}

// ---- The contributions --------------------------------------------------------------------------

void tst_PayrollSheets::contributionsOfAnEmployee()
{
    // The amounts per discount build up over several requests, so the test starts from empty ones.
    _contributions->processRequestExec("CleanConcepts", {});
    // Carla: 10 % of 800 and a fixed 5 from her pay; 1.71 % of 800 on top.
    QCOMPARE(_contributions->processRequestExec("EmployeeAFP", QStringList{"23", "800", "3000"}).toStringList(),
             (QStringList{"85", "0", "0"}));
    // The labour discounts 3 and 5 share their concept and company 7, so their 80 and 5 are added
    // under one key. Read before the employer's request, this holds the labour part alone.
    const QVariantMap labourConcepts = _contributions->processRequestExec("AFPConcepts", {}).toMap();
    QCOMPARE(labourConcepts, (QVariantMap{{"1-7", "85"}}));
    QCOMPARE(_contributions->processRequestExec("EmployeePatron", QStringList{"23", "800", "3000"}).toStringList(),
             (QStringList{"13.68", "0", "0"}));
    // One entry per discount code, gathered from both requests: 80 and 5 from the labour one,
    // 13.68 from the employer one.
    QCOMPARE(_contributions->processRequestExec("DiscountConcepts", {}).toMap(),
             (QVariantMap{{"3", "80"}, {"4", "13.68"}, {"5", "5"}}));
    QCOMPARE(_contributions->processRequestExec("PatronAccounts", {}).toMap().size(), 1);
    // Hugo's only discount is disabled in the catalogue.
    QCOMPARE(_contributions->processRequestExec("EmployeeAFP", QStringList{"28", "800", "3000"}).toStringList(),
             (QStringList{"0", "0", "0"}));
    QVERIFY(_contributions->processRequestExec("AFPAccounts", {}).toMap().isEmpty());
    _contributions->processRequestExec("CleanConcepts", {});
    QVERIFY(_contributions->processRequestExec("DiscountConcepts", {}).toMap().isEmpty());
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());

    // Carla's discounts, as her person record shows them.
    QSignalSpy arrived(_contributions, &NKComponentBase::dataArrived);
    _contributions->processRequestExec("BrowsePerEmployee", QStringList{"23", "FormPerson"});
    QVERIFY(arrived.wait(waitMs));
    // The signal tells that data arrived, while the rows may enter the model a little later, hence
    // the polling. Three rows are Carla's three discounts.
    QTRY_COMPARE_WITH_TIMEOUT(_contributions->componentSetModel()->rowCount(), 3, waitMs);
    _contributions->resize(520, 220);
    QVERIFY(ScreenshotTestSupport::save(_contributions, QStringLiteral("FormDiscountException.png")));
}

void tst_PayrollSheets::basesReachTheServerAsNumbersOnly()
{
    // Discards the select kept from earlier requests, so the text taken after the call belongs to
    // this one.
    _session->takeLastSelect();
    // A base that is no number travels as 0; the employee key is quoted.
    const QStringList answer =
        _contributions->processRequestExec("EmployeeAFP", QStringList{"23' OR '1'='1", "800 AS x, 1", "2e3"}).toStringList();
    // The three zeros mean that the odd key matched no employee, although Carla has discounts.
    QCOMPARE(answer, (QStringList{"0", "0", "0"}));
    const QString select = _session->takeLastSelect();
    QVERIFY2(!select.contains("800 AS x"), qPrintable(select));
    // Expects the 0 right after the non-taxable minimum in the query's column list. Reordering
    // those columns in the form's query means adapting this text.
    QVERIFY2(select.contains("T2.fldNonTaxableMin, 0, "), qPrintable(select));
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());
}

// Creates the QApplication that widgets need before running the tests. The generated moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(tst_PayrollSheets)
#include "tst_payrollsheets.moc"
