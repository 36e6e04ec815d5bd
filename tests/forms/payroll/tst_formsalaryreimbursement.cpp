#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKPayrollTestSession.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "SalaryRaise.h"
#include "ScreenshotTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// The entry table's columns.
enum EntryColumn { NameEntry = 0, BasicEntry, SeniorityEntry, ProductionEntry, MovementEntry };

const QString salaries = QStringLiteral(
    "SELECT pkyPerson || ':' || printf('%g', fldBasicSalary) FROM agnPerson WHERE pkyPerson IN (21, 23, 28) "
    "ORDER BY pkyPerson");

} // namespace

// The salary reimbursement sheet and its lines against the stand-in server
// over real TCP: the raises and the movement's description as they are
// computed; a sheet raising three employees by a percent, refused once by
// the server and accepted again, landing its lines, the persons' salaries,
// one movement per raise and each line's link once, shown again read-only
// and annulled with its raises; and the employees whose data or later
// movements refuse the save.
class tst_FormSalaryReimbursement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void raisedSalary_data();
    void raisedSalary();
    void movementDescription();
    void newSheet();
    void percentSheetRefusedAcceptedAgainAndAnnulled();
    void raiseAndItsAnnulmentKeepOthersChanges();
    void raisesRefused_data();
    void raisesRefused();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _sheet->findChild<Widget*>(QString::fromLatin1(name));
    }
    QStandardItemModel* entries() const
    {
        return qobject_cast<QStandardItemModel*>(
            _lines->findChild<QTableView*>("tvwSalaryReimbursementDetail")->model());
    }
    bool startSheet(const QString& number, const QDate& date);
    void verifyEntriesShowWhole() const;
    void typeBasic(int row, const QString& amount);
    int entryRow(const QString& person) const;
    QString value(const QString& sql) const { return _session->rows(sql).value(0); }

    std::unique_ptr<NKPayrollTestSession> _session;
    NKComponentBase* _sheet = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormSalaryReimbursement::initTestCase()
{
    _session = std::make_unique<NKPayrollTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    for (const char* name : {"FormFiscalMonth", "FormPerson", "FormAccountingConfig", "FormEmployeeMovement"})
        QVERIFY2(_session->open(name), name);
    _sheet = _session->open("FormSalaryReimbursement");
    QVERIFY(_sheet);
    _lines = _session->form("FormSalaryReimbursementDetail");
    QVERIFY(_lines);
}

void tst_FormSalaryReimbursement::init()
{
    _session->clearRecords();
}

void tst_FormSalaryReimbursement::cleanupTestCase()
{
    _session.reset();
}




bool tst_FormSalaryReimbursement::startSheet(const QString& number, const QDate& date)
{
    if (!_sheet->addCondition())
        return false;
    _sheet->addSetup();
    field<DKRegularField>("xrfDocumentNumber")->setText(number);
    field<DKDateField>("xdfDate")->setDate(date);
    field<DKDateField>("xdfInitMonth")->setDate(QDate(date.year(), 1, 1));
    field<DKDateField>("xdfEndMonth")->setDate(QDate(date.year(), date.month(), 1));
    field<DKTextField>("xtfDescription")->setPlainText("Ajuste");
    if (!NKFormTestSession::typeKey(_sheet, "xftCompanyBranch", "2")
        || !NKFormTestSession::typeKey(_sheet, "xftContext", "1"))
        return false;
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    return QTest::qWaitFor([rate] { return rate->currentValue() == "1" && rate->status() != DKForeignTextField::Searching; },
                           15000);
}

int tst_FormSalaryReimbursement::entryRow(const QString& person) const
{
    for (int row = 0; row < entries()->rowCount(); ++row) {
        if (entries()->item(row, NameEntry)->data(NKItemRoles::ValueRole).toString() == person)
            return row;
    }
    return -1;
}

void tst_FormSalaryReimbursement::typeBasic(int row, const QString& amount)
{
    QStandardItem* cell = entries()->item(row, BasicEntry);
    QVERIFY(cell && cell->isEditable());
    cell->setData(amount, NKItemRoles::ValueRole);
    cell->setText(amount);
}

// ---- What a raise is -----------------------------------------------------------------------

void tst_FormSalaryReimbursement::raisedSalary_data()
{
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("raised");
    QTest::newRow("ten percent") << "2000" << "10" << true << "2200";
    QTest::newRow("ten absolute") << "2000" << "10" << false << "2010";
    QTest::newRow("seven and a half percent") << "1500" << "7.5" << true << "1612.5";
    QTest::newRow("trailing zeros dropped") << "2000.00" << "200.00" << false << "2200";
    QTest::newRow("rounded to the decimals") << "1000" << "0.333" << true << "1003.33";
    QTest::newRow("ten percent beyond ten digits") << "12345678901234.56" << "10" << true << "13580246791358.02";
    QTest::newRow("one cent beyond ten digits") << "12345678901234.56" << "0.01" << false << "12345678901234.57";
}

void tst_FormSalaryReimbursement::raisedSalary()
{
    QFETCH(QString, salary);
    QFETCH(QString, amount);
    QFETCH(bool, percent);
    QFETCH(QString, raised);
    QCOMPARE(SalaryRaise::raised(salary, amount, percent, 2), raised);
}

void tst_FormSalaryReimbursement::movementDescription()
{
    const QString text = QString::fromUtf8(
        QByteArray::fromBase64(SalaryRaise::movementDescription("15", "Ajuste").toLatin1()));
    QCOMPARE(text, QString::fromUtf8("'Generado automáticamente por Reintegro número : 15\n''Ajuste'"));
    // A quote typed in the description stays inside the literal.
    const QString quoted = QString::fromUtf8(
        QByteArray::fromBase64(SalaryRaise::movementDescription("16", "O'Brien").toLatin1()));
    QVERIFY(quoted.endsWith("''O''Brien'"));
}

void tst_FormSalaryReimbursement::newSheet()
{
    QVERIFY(startSheet("RI-NEW", QDate(2024, 7, 15)));
    for (const char* absolute : {"rbtAbsoluteBasic", "rbtAbsoluteSeniority", "rbtAbsoluteProduction"})
        QVERIFY2(field<QRadioButton>(absolute)->isChecked(), absolute);
    // Every active employee by name, with nothing to raise.
    QCOMPARE(entries()->rowCount(), 7);
    QCOMPARE(entries()->item(0, NameEntry)->text(), QString("Ana Quispe Mamani"));
    QCOMPARE(entries()->item(0, BasicEntry)->text(), QString("0.00"));
    // An empty amount applies as nothing.
    field<QLineEdit>("ledAmountSeniority")->setText("25");
    QTest::mouseClick(field<QPushButton>("pbtApplySeniority"), Qt::LeftButton);
    field<QLineEdit>("ledAmountProduction")->clear();
    QTest::mouseClick(field<QPushButton>("pbtApplyProduction"), Qt::LeftButton);
    QCOMPARE(entries()->item(6, SeniorityEntry)->text(), QString("25"));
    QCOMPARE(entries()->item(6, ProductionEntry)->text(), QString("0.00"));
    QVERIFY(ScreenshotTestSupport::save(_sheet, "FormSalaryReimbursement.png"));
    verifyEntriesShowWhole();
    QVERIFY(NKFormTestSession::discard(_sheet));
}

// ---- Saving, retrying and annulling --------------------------------------------------------

void tst_FormSalaryReimbursement::percentSheetRefusedAcceptedAgainAndAnnulled()
{
    const QString before = _session->rows(salaries).join(",");
    QCOMPARE(before, QString("21:4000,23:3000,28:3100"));
    QVERIFY(startSheet("15", QDate(2024, 7, 15)));
    field<QRadioButton>("rbtPercentBasic")->setChecked(true);
    // Ana, Carla and Hugo on entry rows 0, 2 and 5; Bruno gets seniority only.
    QCOMPARE((QList<int>{entryRow("21"), entryRow("23"), entryRow("28"), entryRow("22")}), (QList<int>{0, 2, 5, 1}));
    for (int row : {0, 2, 5})
        typeBasic(row, "10");
    entries()->item(1, SeniorityEntry)->setData("50", NKItemRoles::ValueRole);

    QVERIFY(_session->refuseOnce("hrsEmployeeMovement", NKTestServerSession::Insert, "Movimiento rechazado"));
    QVERIFY2(_session->accept(_sheet), qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsSalaryReimbursement WHERE fldDocumentNumber = '15'"), QString("0"));
    QCOMPARE(_session->rows(salaries).join(","), before);
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    _session->clearRecords();

    QVERIFY2(_session->accept(_sheet), qPrintable(_session->allLogs()));
    QString request;
    QCOMPARE(_session->savedTables(&request),
             (QStringList{"Insert hrsSalaryReimbursement", "Insert hrsSalaryReimbursementDetail", "Update agnPerson",
                          "Update agnPerson", "Update agnPerson", "Insert hrsEmployeeMovement",
                          "Update hrsSalaryReimbursementDetail"}));
    // The movements of this attempt alone, numbered from 0.
    QVERIFY2(request.contains("LID - hrsEmployeeMovement - 0") && request.contains("LID - hrsEmployeeMovement - 2")
                 && !request.contains("LID - hrsEmployeeMovement - 3"),
             qPrintable(request));

    const QString key = value("SELECT pkySalaryReimbursement FROM hrsSalaryReimbursement WHERE fldDocumentNumber = '15'");
    QVERIFY(!key.isEmpty());
    QCOMPARE(value("SELECT fldBasicPercent || fldSeniorityPercent || fldProductionPercent FROM hrsSalaryReimbursement "
                   "WHERE pkySalaryReimbursement = " + key),
             QString("100"));
    QCOMPARE(_session->rows(salaries).join(","), QString("21:4400,23:3300,28:3410"));
    // Four lines; the three raises each linked to its own movement.
    QCOMPARE(_session->rows("SELECT d.codEmployee || '|' || printf('%g', d.fldBasic) || '|' || "
                            "CASE WHEN m.pkyEmployeeMovement IS NULL THEN '||' ELSE m.codPerson || '|' || "
                            "printf('%g', m.fldPreviousSalary) || '|' || printf('%g', m.fldBasicSalary) END "
                            "FROM hrsSalaryReimbursementDetail d "
                            "LEFT JOIN hrsEmployeeMovement m ON m.pkyEmployeeMovement = d.codEmployeeMovement "
                            "WHERE d.codSalaryReimbursement = " + key + " ORDER BY d.codEmployee"),
             (QStringList{"21|10|21|4000|4400", "22|0|||", "23|10|23|3000|3300", "28|10|28|3100|3410"}));
    QCOMPARE(_session->rows("SELECT fldDocumentNumber || '|' || fldDate || '|' || codType || '|' || cosComponentKey "
                            "FROM hrsEmployeeMovement WHERE fldParentComponent = 'FormSalaryReimbursement' "
                            "AND cosComponentKey = '" + key + "'"),
             (QStringList{"SRI--15|2024-07-15|3|" + key, "SRI--15|2024-07-15|3|" + key,
                          "SRI--15|2024-07-15|3|" + key}));
    QCOMPARE(value("SELECT txtDescription FROM hrsEmployeeMovement WHERE cosComponentKey = '" + key
                   + "' AND codPerson = 21"),
             QString::fromUtf8("Generado automáticamente por Reintegro número : 15\n'Ajuste"));

    // Shown again: the saved lines first, the choices as stored, no panel.
    QVERIFY(NKFormTestSession::edit(_sheet, key));
    QVERIFY(!_sheet->editCondition());
    QVERIFY(field<QRadioButton>("rbtPercentBasic")->isChecked());
    QVERIFY(field<QPushButton>("pbtApplyBasic")->isHidden());
    // Its lines arrive: the saved ones first, each with its movement.
    const auto entry = [this](const QString& person, int column) {
        const int row = entryRow(person);
        return row < 0 ? QString() : entries()->item(row, column)->data(NKItemRoles::ValueRole).toString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(entry("21", BasicEntry), QString("10.00"), 15000);
    QCOMPARE(entry("21", MovementEntry),
             value("SELECT codEmployeeMovement FROM hrsSalaryReimbursementDetail WHERE codEmployee = 21 "
                   "AND codSalaryReimbursement = " + key));
    QCOMPARE(entry("22", SeniorityEntry), QString("50.00"));
    QCOMPARE(entry("22", MovementEntry), QString());
    // A saved line names its employee as the new sheet did.
    QCOMPARE(entries()->item(entryRow("21"), NameEntry)->text(), QString("Ana Quispe Mamani"));
    QCOMPARE(entries()->rowCount(), 7);
    QVERIFY(entryRow("21") < 4 && entryRow("28") < 4 && entryRow("24") >= 4);
    QVERIFY(ScreenshotTestSupport::save(_sheet, "FormSalaryReimbursementSaved.png"));

    _session->clearRecords();
    QVERIFY(_session->pressAnnulAgreeing(_sheet));
    QVERIFY2(value("SELECT sysEnabled FROM hrsSalaryReimbursement WHERE pkySalaryReimbursement = " + key) == "0",
             qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsEmployeeMovement WHERE sysEnabled = 1 AND cosComponentKey = '" + key
                   + "' AND fldParentComponent = 'FormSalaryReimbursement'"),
             QString("0"));
    QCOMPARE(_session->rows(salaries).join(","), before);
    QVERIFY(!_sheet->enableDisableValidation(true, false));
}

// The sheet raises a salary by its raise from whatever the salary is when
// the server writes it, and its annulment takes back that raise alone: a
// change another user made meanwhile stays.
void tst_FormSalaryReimbursement::raiseAndItsAnnulmentKeepOthersChanges()
{
    const QString carla = "SELECT printf('%g', fldBasicSalary) FROM agnPerson WHERE pkyPerson = 23";
    QCOMPARE(value(carla), QString("3000"));
    QVERIFY(startSheet("RI-OTROS", QDate(2024, 8, 15)));
    typeBasic(entryRow("23"), "100");
    _session->clearRecords();
    QVERIFY2(_session->accept(_sheet), qPrintable(_session->allLogs()));
    QString request;
    _session->savedTables(&request);
    QVERIFY2(request.contains("fldBasicSalary + 100"), qPrintable(request));
    QCOMPARE(value(carla), QString("3100"));

    _session->rows("UPDATE agnPerson SET fldBasicSalary = fldBasicSalary + 50 WHERE pkyPerson = 23");
    const QString key =
        value("SELECT pkySalaryReimbursement FROM hrsSalaryReimbursement WHERE fldDocumentNumber = 'RI-OTROS'");
    QVERIFY(NKFormTestSession::edit(_sheet, key));
    QVERIFY(_session->pressAnnulAgreeing(_sheet));
    QCOMPARE(value("SELECT sysEnabled FROM hrsSalaryReimbursement WHERE pkySalaryReimbursement = " + key), QString("0"));
    QCOMPARE(value(carla), QString("3050"));
    _session->rows("UPDATE agnPerson SET fldBasicSalary = 3000 WHERE pkyPerson = 23");
}

void tst_FormSalaryReimbursement::raisesRefused_data()
{
    QTest::addColumn<QString>("breaking");
    QTest::addColumn<QString>("mending");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no branch")
        << "UPDATE agnPerson SET codBranch = 0 WHERE pkyPerson = 23"
        << "UPDATE agnPerson SET codBranch = 2 WHERE pkyPerson = 23" << QDate(2024, 7, 15)
        << "Empleado : Carla Suárez Paz , no tiene sucursal asociada. No fue dado de alta apropiadamente";
    QTest::newRow("no salary and no branch")
        << "UPDATE agnPerson SET codBranch = 0, fldBasicSalary = 0 WHERE pkyPerson = 23"
        << "UPDATE agnPerson SET codBranch = 2, fldBasicSalary = 3000 WHERE pkyPerson = 23" << QDate(2024, 7, 15)
        << "Empleado : Carla Suárez Paz , tiene salario básico igual a cero. No fue dado de alta apropiadamente";
    QTest::newRow("no job")
        << "UPDATE agnPerson SET codJob = NULL WHERE pkyPerson = 23"
        << "UPDATE agnPerson SET codJob = 2 WHERE pkyPerson = 23" << QDate(2024, 7, 15)
        << "Empleado : Carla Suárez Paz , no tiene cargo asociado. No fue dado de alta apropiadamente";
    // Hugo changed branch on 3 June.
    QTest::newRow("a later movement") << "" << "" << QDate(2024, 5, 10)
                                      << "Ya existen movimientos de la persona con código '28'";
}

void tst_FormSalaryReimbursement::raisesRefused()
{
    QFETCH(QString, breaking);
    QFETCH(QString, mending);
    QFETCH(QDate, date);
    QFETCH(QString, warning);
    if (!breaking.isEmpty())
        _session->rows(breaking);
    QVERIFY(startSheet("RI-REFUSED", date));
    typeBasic(entryRow("23"), "100");
    typeBasic(entryRow("28"), "100");
    _session->clearRecords();
    const bool saved = _session->accept(_sheet);
    if (!mending.isEmpty())
        _session->rows(mending);
    QVERIFY(!saved || value("SELECT COUNT(*) FROM hrsSalaryReimbursement WHERE fldDocumentNumber = 'RI-REFUSED'") == "0");
    QVERIFY2(_session->logged(NKComponentBase::WarningMessage, warning), qPrintable(_session->allLogs()));
    QCOMPARE(value("SELECT COUNT(*) FROM hrsEmployeeMovement WHERE fldDocumentNumber = 'SRI--RI-REFUSED'"), QString("0"));
    QVERIFY(NKFormTestSession::acceptEnabled(_sheet));
    QVERIFY(NKFormTestSession::discard(_sheet));
}

// The entry table, as the sheet's picture shows it, holds several lines,
// and every heading and name whole.
void tst_FormSalaryReimbursement::verifyEntriesShowWhole() const
{
    const auto* view = _lines->findChild<QTableView*>("tvwSalaryReimbursementDetail");
    QVERIFY(view);
    QVERIFY2(view->viewport()->height() >= 4 * view->rowHeight(0),
             qPrintable(QStringLiteral("%1 px for rows of %2 px").arg(view->viewport()->height()).arg(view->rowHeight(0))));
    const QFontMetrics cellMetrics(view->font());
    const QFontMetrics headingMetrics(view->horizontalHeader()->font());
    for (int column = 0; column < entries()->columnCount(); ++column) {
        const int width = view->columnWidth(column);
        const QString heading = entries()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(headingMetrics.horizontalAdvance(heading) < width, qPrintable(heading));
        for (int row = 0; row < entries()->rowCount(); ++row) {
            const QString text = entries()->item(row, column) ? entries()->item(row, column)->text() : QString();
            QVERIFY2(cellMetrics.horizontalAdvance(text) < width, qPrintable(text));
        }
    }
}

QTEST_MAIN(tst_FormSalaryReimbursement)

#include "tst_formsalaryreimbursement.moc"
