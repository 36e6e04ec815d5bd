#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestHookedForm.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "NKVersion.h"
#include "QKSortFilterProxyModel.h"

#include <QDataWidgetMapper>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QString invoiceLocalId = QStringLiteral("LID - stnInvoice - 0");
constexpr int answerTimeoutMs = 20000;

} // namespace

// Saves of the stand-in forms, loaded as plug-ins, against the stand-in
// server over real TCP, and the rows they leave in its database: a new
// invoice with its lines, an edited one, a save the server refuses, a key
// looked up and a list of another form's records kept up to date.
class tst_NKSaveEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newInvoiceWithItsLinesIsStored();
    void editedInvoiceAndItsLinesAreStored();
    void refusedSaveLeavesNothingAndCanBeAcceptedAgain();
    void linesAddedToAnEditedInvoiceAreStoredOnce();
    void refusedSaveOfLinesLosesNothing();
    void saveRefusedOnceIsStoredOnceWhenAcceptedAgain_data();
    void saveRefusedOnceIsStoredOnceWhenAcceptedAgain();
    void keyIsLookedUpIntoItsField();
    void listFollowsARecordSavedInItsForm();
    void valuesSetByCodeOutliveAnotherListsRefill_data();
    void valuesSetByCodeOutliveAnotherListsRefill();

private:
    NKComponentBase* form(const QString& name) const;
    template <class Widget>
    Widget* field(NKComponentBase* form, const QString& name) const
    {
        return form->findChild<Widget*>(name);
    }
    // A row of a form's object model, marked with its state, with the
    // default modifiers.
    void appendRow(NKComponentBase* form, const QStringList& values, const QString& state);
    // A grid cell as its editor leaves it.
    static void setCell(QStandardItemModel* model, int row, int column, const QString& value);
    // Loads the first invoice with its two lines, as a click in the search
    // panel does; its lines, or null when they did not arrive.
    QStandardItemModel* editFirstInvoice();
    // The first line gets a new description, the second is deleted and a
    // third, new one follows them.
    void changeEveryKindOfLine(QStandardItemModel* lines, const QString& description);
    // Presses accept and waits for the save's last answer.
    void accept(NKComponentBase* form);
    // The rows a query gives, each row's values joined with "|".
    QStringList rows(const QString& sql) const;

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestServerSession> _session;
    NKComponentBase* _invoice = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_NKSaveEndToEnd::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _session = std::make_unique<NKTestServerSession>(
        _host.get(), QStringList{FileTestSupport::standinModulesFolder()});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QCOMPARE(_session->loadForms(), 9);
    // The administrator's rights, as the server gives them at login.
    _host->grantFullAccess({"FormStandinInvoice", "FormStandinInvoiceLine", "FormStandinPerson",
                            "FormStandinCountry"});
    _invoice = form("FormStandinInvoice");
    _lines = form("FormStandinInvoiceLine");
    QVERIFY(_invoice && _lines);
    _invoice->activate();
    QVERIFY(_invoice->initComplete());
    QVERIFY(_lines->initPartComplete());
    QVERIFY(_invoice->detailTab());
}

void tst_NKSaveEndToEnd::cleanup()
{
    _invoice = nullptr;
    _lines = nullptr;
    _session.reset();
    _host.reset();
}

NKComponentBase* tst_NKSaveEndToEnd::form(const QString& name) const
{
    return _host->findComponent(name);
}

void tst_NKSaveEndToEnd::appendRow(NKComponentBase* form, const QStringList& values,
                                   const QString& state)
{
    QStandardItemModel* model = form->componentObjectModel();
    model->appendRow(NKTestHookedForm::valueItems(values));
    const int row = model->rowCount() - 1;
    model->item(row, 0)->setData(state, NKItemRoles::RowStateRole);
    auto* modifiers = new QStandardItem;
    const QList<int> defaults = NKVersion::defaultModifiers();
    for (int modifier = 0; modifier < defaults.size(); ++modifier)
        modifiers->setData(QString::number(defaults.at(modifier)),
                           NKItemRoles::VerticalModifierRole + modifier);
    model->setVerticalHeaderItem(row, modifiers);
}

void tst_NKSaveEndToEnd::setCell(QStandardItemModel* model, int row, int column,
                                 const QString& value)
{
    QStandardItem* cell = model->item(row, column);
    cell->setData(value, NKItemRoles::ValueRole);
    cell->setData(value, Qt::DisplayRole);
    cell->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
}

QStandardItemModel* tst_NKSaveEndToEnd::editFirstInvoice()
{
    _invoice->editSetupFromIndex(_invoice->componentSearchModel()->index(0, 0));
    QStandardItemModel* lines = _lines->componentObjectModel();
    return QTest::qWaitFor([lines] { return lines->rowCount() == 2; }, answerTimeoutMs) ? lines
                                                                                         : nullptr;
}

void tst_NKSaveEndToEnd::changeEveryKindOfLine(QStandardItemModel* lines,
                                               const QString& description)
{
    setCell(lines, 0, 2, description);
    lines->item(0, 0)->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
    _lines->detailView()->setCurrentIndex(_lines->detailView()->model()->index(1, 2));
    _lines->deleteRow();
    _lines->appendRow();
}

void tst_NKSaveEndToEnd::accept(NKComponentBase* form)
{
    const int answered = _session->receivedReplies().filter(QStringLiteral("<LogMessage")).size();
    const int sent = _host->sentRequests().size();
    QVERIFY(NKTestButtons::pressAccept(form));
    QVERIFY2(_host->sentRequests().size() > sent, "the form sent no save");
    QTRY_VERIFY_WITH_TIMEOUT(
        _session->receivedReplies().filter(QStringLiteral("<LogMessage")).size() > answered,
        answerTimeoutMs);
    // The answer reaches the form in a later turn of the event loop.
    QTRY_VERIFY(!_host->windowsLocked());
}

QStringList tst_NKSaveEndToEnd::rows(const QString& sql) const
{
    return _session->rows(sql);
}

void tst_NKSaveEndToEnd::newInvoiceWithItsLinesIsStored()
{
    // Opening the form prepared a new invoice.
    QCOMPARE(_invoice->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(_lines->componentCurrentAction(), int(NKComponentBase::Adding));
    field<DKRegularField>(_invoice, "xrfNumber")->setText(QStringLiteral("F-0002"));
    field<DKForeignTextField>(_invoice, "xftPerson")->setCurrentValue(QStringLiteral("1"));
    field<DKDateField>(_invoice, "xdfDate")->setDate(QDate(2024, 3, 1));
    field<DKRegularField>(_invoice, "xrfTotal")->setText(QStringLiteral("150.50"));
    field<DKTextField>(_invoice, "xtxNotes")->setPlainText(QStringLiteral("O'Brien | contado"));
    appendRow(_lines, {"", invoiceLocalId, "Tornillos", "10"}, QStringLiteral("I"));
    appendRow(_lines, {"", invoiceLocalId, "Tuercas", ""}, QStringLiteral("I"));

    accept(_invoice);
    QCOMPARE(_invoice->componentState(), int(NKComponentBase::Ready));
    const QStringList invoices = rows(
        "SELECT pkyInvoice, codPerson, fldDate, fldTotal, fldNotes FROM stnInvoice "
        "WHERE fldNumber = 'F-0002'");
    QCOMPARE(invoices.size(), 1);
    const QString key = invoices.first().section(QLatin1Char('|'), 0, 0);
    QCOMPARE(invoices.first().section(QLatin1Char('|'), 1),
             QStringLiteral("1|2024-03-01|150.5|O'Brien | contado"));
    QCOMPARE(rows("SELECT codInvoice, fldDescription, fldQuantity FROM stnInvoiceLine "
                  "WHERE pkyInvoiceLine > 2 ORDER BY pkyInvoiceLine"),
             (QStringList{key + "|Tornillos|10", key + "|Tuercas|1"}));
    // The new record arrived in the form's records.
    QStandardItemModel* records = _invoice->componentSetModel();
    QCOMPARE(records->item(records->rowCount() - 1, 1)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("F-0002"));
}

void tst_NKSaveEndToEnd::editedInvoiceAndItsLinesAreStored()
{
    QStandardItemModel* lines = editFirstInvoice();
    QVERIFY(lines);
    field<DKRegularField>(_invoice, "xrfTotal")->setText(QStringLiteral("95.00"));
    field<DKTextField>(_invoice, "xtxNotes")->setPlainText(QStringLiteral("Revisada"));
    changeEveryKindOfLine(lines, QStringLiteral("Tornillos M4"));
    setCell(lines, 2, 2, QStringLiteral("Arandelas"));
    setCell(lines, 2, 3, QStringLiteral("15"));

    accept(_invoice);
    QCOMPARE(rows("SELECT fldNumber, codPerson, fldTotal, fldNotes FROM stnInvoice"),
             QStringList{"F-0001|2|95|Revisada"});
    QCOMPARE(rows("SELECT pkyInvoiceLine, codInvoice, fldDescription, fldQuantity "
                  "FROM stnInvoiceLine ORDER BY pkyInvoiceLine"),
             (QStringList{"1|1|Tornillos M4|40", "3|1|Arandelas|15"}));
}

void tst_NKSaveEndToEnd::refusedSaveLeavesNothingAndCanBeAcceptedAgain()
{
    field<DKRegularField>(_invoice, "xrfNumber")->setText(QStringLiteral("F-0003"));
    field<DKForeignTextField>(_invoice, "xftPerson")->setCurrentValue(QStringLiteral("3"));
    field<DKRegularField>(_invoice, "xrfTotal")->setText(QStringLiteral("10.00"));
    // A line whose key is taken: the server refuses the whole request.
    appendRow(_lines, {"1", invoiceLocalId, "Repetida", "1"}, QStringLiteral("I"));

    accept(_invoice);
    QCOMPARE(_invoice->componentState(), int(NKComponentBase::Error));
    QCOMPARE(_host->logEntries().last().second, int(NKComponentBase::ErrorMessage));
    QVERIFY(rows("SELECT pkyInvoice FROM stnInvoice WHERE fldNumber = 'F-0003'").isEmpty());
    QCOMPARE(rows("SELECT fldDescription FROM stnInvoiceLine WHERE pkyInvoiceLine = 1"),
             QStringList{"Tornillos"});

    // The user corrects the line and accepts again.
    _lines->componentObjectModel()->item(0, 0)->setData(QString(), NKItemRoles::ValueRole);
    accept(_invoice);
    QCOMPARE(rows("SELECT COUNT(*) FROM stnInvoice WHERE fldNumber = 'F-0003'"),
             QStringList{"1"});
    QCOMPARE(rows("SELECT COUNT(*) FROM stnInvoiceLine WHERE fldDescription = 'Repetida'"),
             QStringList{"1"});
}

void tst_NKSaveEndToEnd::linesAddedToAnEditedInvoiceAreStoredOnce()
{
    QStandardItemModel* lines = editFirstInvoice();
    QVERIFY(lines);
    _lines->appendRow();
    setCell(lines, 2, 2, QStringLiteral("Arandelas"));
    setCell(lines, 2, 3, QStringLiteral("15"));
    accept(_invoice);

    // The new line took the key the server gave it and counts as stored.
    const QStringList stored
        = rows("SELECT pkyInvoiceLine FROM stnInvoiceLine WHERE fldDescription = 'Arandelas'");
    QCOMPARE(stored.size(), 1);
    QCOMPARE(lines->item(2, 0)->data(NKItemRoles::ValueRole).toString(), stored.first());
    QCOMPARE(lines->item(2, 0)->data(NKItemRoles::RowStateRole).toString(), QString());
    // The invoice stays open for editing.
    QCOMPARE(_invoice->componentObjectModel()->item(0, 0)->data(NKItemRoles::RowStateRole),
             QVariant(QStringLiteral("E")));

    // The user changes the invoice and accepts again: the line is not added twice.
    field<DKRegularField>(_invoice, "xrfTotal")->setText(QStringLiteral("120.00"));
    accept(_invoice);
    QVERIFY(!_host->sentRequests().last().contains(QStringLiteral("stnInvoiceLine")));
    QCOMPARE(rows("SELECT fldTotal FROM stnInvoice WHERE pkyInvoice = 1"), QStringList{"120"});
    QCOMPARE(rows("SELECT COUNT(*) FROM stnInvoiceLine WHERE fldDescription = 'Arandelas'"),
             QStringList{"1"});
    QCOMPARE(rows("SELECT COUNT(*) FROM stnInvoiceLine"), QStringList{"3"});
}

void tst_NKSaveEndToEnd::refusedSaveOfLinesLosesNothing()
{
    QStandardItemModel* lines = editFirstInvoice();
    QVERIFY(lines);
    // An edited line, a deleted one and a new one whose key is taken.
    changeEveryKindOfLine(lines, QStringLiteral("Tornillos M6"));
    setCell(lines, 2, 0, QStringLiteral("1"));
    setCell(lines, 2, 2, QStringLiteral("Clavos"));

    accept(_invoice);
    QCOMPARE(_invoice->componentState(), int(NKComponentBase::Error));
    QCOMPARE(rows("SELECT pkyInvoiceLine, fldDescription FROM stnInvoiceLine "
                  "ORDER BY pkyInvoiceLine"),
             (QStringList{"1|Tornillos", "2|Tuercas"}));
    const QStringList marks{"E", "D", "I"};
    for (int row = 0; row < marks.size(); ++row)
        QCOMPARE(lines->item(row, 0)->data(NKItemRoles::RowStateRole).toString(), marks.at(row));

    // The user frees the new line's key and accepts again: every change lands.
    setCell(lines, 2, 0, QString());
    accept(_invoice);
    QCOMPARE(_invoice->componentState(), int(NKComponentBase::Ready));
    QCOMPARE(rows("SELECT pkyInvoiceLine, fldDescription FROM stnInvoiceLine "
                  "ORDER BY pkyInvoiceLine"),
             (QStringList{"1|Tornillos M6", "3|Clavos"}));
    // The deleted line left the grid; the others count as stored.
    QCOMPARE(lines->rowCount(), 2);
    QCOMPARE(lines->item(1, 0)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("3"));
    for (int row = 0; row < lines->rowCount(); ++row)
        QCOMPARE(lines->item(row, 0)->data(NKItemRoles::RowStateRole).toString(), QString());

    accept(_invoice);
    QCOMPARE(rows("SELECT COUNT(*) FROM stnInvoiceLine"), QStringList{"2"});
}

void tst_NKSaveEndToEnd::saveRefusedOnceIsStoredOnceWhenAcceptedAgain_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("refusedTable");
    QTest::addColumn<int>("refusedWrite");
    QTest::newRow("new invoice, its lines' insert refused")
        << false << "stnInvoiceLine" << int(NKTestServerSession::Insert);
    QTest::newRow("edited invoice, its update refused")
        << true << "stnInvoice" << int(NKTestServerSession::Update);
}

// The server refuses the save once, as a rule of its own would: the whole
// request is rolled back with the server's reason, the user presses
// accept again and every record lands once.
void tst_NKSaveEndToEnd::saveRefusedOnceIsStoredOnceWhenAcceptedAgain()
{
    QFETCH(bool, editing);
    QFETCH(QString, refusedTable);
    QFETCH(int, refusedWrite);
    if (editing) {
        QStandardItemModel* lines = editFirstInvoice();
        QVERIFY(lines);
        _lines->appendRow();
        setCell(lines, 2, 2, QStringLiteral("Arandelas"));
        setCell(lines, 2, 3, QStringLiteral("15"));
    } else {
        field<DKRegularField>(_invoice, "xrfNumber")->setText(QStringLiteral("F-0004"));
        field<DKForeignTextField>(_invoice, "xftPerson")->setCurrentValue(QStringLiteral("1"));
        appendRow(_lines, {"", invoiceLocalId, "Arandelas", "15"}, QStringLiteral("I"));
    }
    field<DKRegularField>(_invoice, "xrfTotal")->setText(QStringLiteral("77.00"));
    const QString invoices = QStringLiteral("SELECT fldNumber, fldTotal FROM stnInvoice ORDER BY pkyInvoice");
    const QString arandelas = QStringLiteral("SELECT COUNT(*) FROM stnInvoiceLine WHERE fldDescription = 'Arandelas'");
    const QStringList invoicesBefore = rows(invoices);
    QVERIFY(_session->refuseOnce(refusedTable, NKTestServerSession::Write(refusedWrite)));

    accept(_invoice);
    QCOMPARE(_invoice->componentState(), int(NKComponentBase::Error));
    // The user reads the rule's reason as the server's module wrote it,
    // and finds what he typed as he left it.
    QCOMPARE(_host->logEntries().last(),
             qMakePair(QString("No se grabaron los cambios: " + NKTestRefusals::defaultMessage()),
                       int(NKComponentBase::ErrorMessage)));
    QCOMPARE(field<DKRegularField>(_invoice, "xrfTotal")->text(), QStringLiteral("77.00"));
    const QStandardItemModel* typedLines = _lines->componentObjectModel();
    QCOMPARE(typedLines->item(typedLines->rowCount() - 1, 2)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("Arandelas"));
    QCOMPARE(rows(invoices), invoicesBefore);
    QCOMPARE(rows(arandelas), QStringList{"0"});

    accept(_invoice);
    QCOMPARE(_invoice->componentState(), int(NKComponentBase::Ready));
    QCOMPARE(rows(invoices), editing ? QStringList{"F-0001|77"} : invoicesBefore + QStringList{"F-0004|77"});
    QCOMPARE(rows(arandelas), QStringList{"1"});
}

void tst_NKSaveEndToEnd::keyIsLookedUpIntoItsField()
{
    auto* person = field<DKForeignTextField>(_invoice, "xftPerson");
    person->setCurrentValue(QStringLiteral("2"));
    person->prepareForeignValidation();
    QCOMPARE(person->status(), int(DKForeignTextField::Searching));
    QTRY_COMPARE_WITH_TIMEOUT(person->labelText(), QStringLiteral("Luis Pérez"), answerTimeoutMs);
    QCOMPARE(person->status(), int(DKForeignTextField::Valid));

    person->setCurrentValue(QStringLiteral("99"));
    person->prepareForeignValidation();
    QTRY_COMPARE_WITH_TIMEOUT(person->labelText(), DKForeignTextField::notFoundText(),
                              answerTimeoutMs);
    QCOMPARE(person->status(), int(DKForeignTextField::Invalid));
}

void tst_NKSaveEndToEnd::listFollowsARecordSavedInItsForm()
{
    NKComponentBase* person = form("FormStandinPerson");
    NKComponentBase* country = form("FormStandinCountry");
    person->activate();
    person->setForeignModels();
    auto* countries = field<DKForeignComboField>(person, "xfcCountry");
    const auto names = [countries] {
        QStringList found;
        for (int row = 0; row < countries->count(); ++row)
            found << countries->itemText(row);
        return found;
    };
    // The list fills once the countries' records have arrived.
    QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList{"Argentina", "Chile", "Perú"}),
                              answerTimeoutMs);

    country->activate();
    QCOMPARE(country->componentCurrentAction(), int(NKComponentBase::Adding));
    field<DKRegularField>(country, "xrfName")->setText(QStringLiteral("Bolivia"));
    field<DKRegularField>(country, "xrfCode")->setText(QStringLiteral("BO"));
    accept(country);
    QCOMPARE(rows("SELECT fldCode FROM stnCountry WHERE fldName = 'Bolivia'"), QStringList{"BO"});
    QCOMPARE(names(), (QStringList{"Argentina", "Bolivia", "Chile", "Perú"}));

    // Reloading the countries refills the list from what the server holds.
    QSignalSpy refilled(country, &NKComponentBase::dataArrived);
    country->browseRecordsXML(QString(), 0, true, true, QString(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!refilled.isEmpty(), answerTimeoutMs);
    QTRY_COMPARE(names(), (QStringList{"Argentina", "Bolivia", "Chile", "Perú"}));
    QVERIFY(countries->currentValue().toInt() > 0);
}

void tst_NKSaveEndToEnd::valuesSetByCodeOutliveAnotherListsRefill_data()
{
    QTest::addColumn<int>("shownFirst");
    QTest::addColumn<int>("edited");
    // Rows of the browsed people, in name order: Ana O'Brien, Jorge Díaz,
    // Luis Pérez, ...; -1 for none.
    QTest::newRow("new person") << -1 << -1;
    QTest::newRow("new person after a stored one was shown") << 0 << -1;
    QTest::newRow("stored person") << -1 << 2;
}

// A form's code writes values into its fields, which reach the record when
// the save begins (or when the user leaves a field). The list of another
// field arriving again in between leaves them alone: only that list's field
// shows the record's value anew.
void tst_NKSaveEndToEnd::valuesSetByCodeOutliveAnotherListsRefill()
{
    QFETCH(int, shownFirst);
    QFETCH(int, edited);
    NKComponentBase* person = form("FormStandinPerson");
    NKComponentBase* country = form("FormStandinCountry");
    country->activate();
    person->activate();
    QVERIFY(person->initComplete());
    auto* countries = field<DKForeignComboField>(person, "xfcCountry");
    QTRY_COMPARE_WITH_TIMEOUT(countries->count(), 3, answerTimeoutMs);
    if (shownFirst >= 0)
        person->editSetupFromIndex(person->componentSearchModel()->index(shownFirst, 0));
    if (edited >= 0)
        person->editSetupFromIndex(person->componentSearchModel()->index(edited, 0));
    else
        person->addSetup();
    const QString key = person->componentObjectModel()->item(0, 0)->text();

    // The country is chosen and left; name and birth are then written by code.
    countries->setCurrentValue(QStringLiteral("2"));
    QVERIFY(person->findChild<QDataWidgetMapper*>()->submit());
    field<DKRegularField>(person, "xrfName")->setText(QStringLiteral("Zoe Quiroga"));
    field<DKDateField>(person, "xdfBirth")->setDate(QDate(2001, 2, 3));

    // The countries' list is emptied and filled again from the server's answer.
    QSignalSpy refilled(countries->model(), &QAbstractItemModel::rowsRemoved);
    country->browseRecordsXML(QString(), 0, true, true, QString(), true, false, true);
    QTRY_VERIFY_WITH_TIMEOUT(!refilled.isEmpty(), answerTimeoutMs);
    QCOMPARE(countries->count(), 3);
    QCOMPARE(field<DKRegularField>(person, "xrfName")->text(), QStringLiteral("Zoe Quiroga"));
    QCOMPARE(field<DKDateField>(person, "xdfBirth")->date(), QDate(2001, 2, 3));
    // The refilled list's own field shows what the record holds.
    QCOMPARE(countries->currentValue(), QStringLiteral("2"));

    accept(person);
    const QString stored = edited >= 0 ? QStringLiteral("pkyPerson = %1").arg(key)
                                       : QStringLiteral("fldName = 'Zoe Quiroga'");
    QCOMPARE(rows(QStringLiteral("SELECT fldName || '|' || codCountry || '|' || fldBirth FROM stnPerson WHERE %1")
                      .arg(stored)),
             QStringList{"Zoe Quiroga|2|2001-02-03"});
}

QTEST_MAIN(tst_NKSaveEndToEnd)
#include "tst_nksaveendtoend.moc"
