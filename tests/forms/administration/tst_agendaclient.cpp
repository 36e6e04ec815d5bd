#include "DKForeignComboField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

// The forms an installation's client holds: ours, the human-resources
// configuration that names the default expense concepts, and the outside
// forms staged beside them, without the forms of other parts of the client.
QList<NKClientTestSession::Form> installedForms()
{
    const QStringList names = QStringList{"FormPerson", "FormCompany", "FormHumanResourcesConfig",
                                          "FormAccountsPayableConcept", "FormCurrency", "FormExpensesConcept"}
        + QString::fromLatin1(STANDIN_OUTSIDE_FORMS).split(QLatin1Char(','))
        + QString::fromLatin1(STANDIN_PERSONNEL_FORMS).split(QLatin1Char(','));
    return NKClientTestSession::installedForms(names);
}

} // namespace

// The person and company forms in the whole client, logged in to a server
// with the tables and demo records of the demo: each opens on the desk with
// the demo's records, takes a new record, saves it over TCP into the
// server's database, and leaves a picture of its window.
class tst_AgendaClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listsTheDemoRecords_data();
    void listsTheDemoRecords();
    void theEnterpriseKeepsItsIdentity();
    void payrollTabOffersTheExpenseConcepts();
    void savedFromTheDesk_data();
    void savedFromTheDesk();

private:
    NKComponentBase* open(const QString& form) { return _session->openOnDesk(form); }

    std::unique_ptr<NKClientTestSession> _session;
};

void tst_AgendaClient::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->logInToDemo(installedForms(), &error), qPrintable(error));
}

void tst_AgendaClient::cleanupTestCase()
{
    _session.reset();
}

void tst_AgendaClient::listsTheDemoRecords_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("person") << "FormPerson" << QStringList{"1", "2", "3"};
    QTest::newRow("company") << "FormCompany" << QStringList{"1", "2", "3", "4", "5", "6"};
}

void tst_AgendaClient::listsTheDemoRecords()
{
    QFETCH(QString, form);
    NKComponentBase* component = open(form);
    QVERIFY(component);
    QTEST(NKClientTestSession::searchKeys(component), "keys");
}

void tst_AgendaClient::payrollTabOffersTheExpenseConcepts()
{
    NKComponentBase* person = open(QStringLiteral("FormPerson"));
    QVERIFY(person);
    // A new person: every expense concept of the payroll tab lists the
    // demo's concepts, and the configuration's default is chosen.
    person->addSetup();
    QList<DKForeignComboField*> concepts;
    for (DKForeignComboField* combo : person->findChildren<DKForeignComboField*>()) {
        if (combo->foreignComponentName() == QLatin1String("FormExpensesConcept") && !combo->isHidden())
            concepts << combo;
    }
    QCOMPARE(concepts.size(), 13);
    for (DKForeignComboField* concept : qAsConst(concepts))
        QTRY_VERIFY2_WITH_TIMEOUT(concept->count() > 0, qPrintable(concept->objectName()), ReplyTimeoutMs);
    auto* wages = person->findChild<DKForeignComboField*>(QStringLiteral("xfcWagesExpenseConcept"));
    QTRY_COMPARE_WITH_TIMEOUT(wages->currentText(), QStringLiteral("Sueldos"), ReplyTimeoutMs);
    QVERIFY(_session->panel()->desk()->logModel()->findItems(QStringLiteral("FormExpensesConcept"), Qt::MatchContains).isEmpty());
    person->findChild<QTabWidget*>(QStringLiteral("twdInfo"))->setCurrentIndex(1);
    QMdiSubWindow* window = _session->panel()->desk()->findChild<QMdiArea*>()->activeSubWindow();
    QVERIFY(window);
    QVERIFY(ScreenshotTestSupport::save(window, QStringLiteral("FormPerson-payroll-desk.png")));
}

void tst_AgendaClient::theEnterpriseKeepsItsIdentity()
{
    NKComponentBase* company = open(QStringLiteral("FormCompany"));
    QVERIFY(company);
    // The demo's installation is in country 1.
    QCOMPARE(company->findChild<QLabel*>(QStringLiteral("lblNIT"))->text(), QStringLiteral("NIT:"));
    const QKSortFilterProxyModel* search = company->componentSearchModel();
    const QModelIndexList enterprise = search->match(
        search->index(0, 0), NKItemRoles::ValueRole, QStringLiteral("1"), 1, Qt::MatchExactly);
    QCOMPARE(enterprise.size(), 1);
    company->editSetupFromIndex(enterprise.first());
    QCOMPARE(company->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(company->findChild<DKRegularField*>(QStringLiteral("xrfName"))->text(),
             QStringLiteral("Demo S.A."));
    for (const char* name : {"xrfName", "xrfNIT", "xrfWebSite"})
        QVERIFY2(!company->findChild<QWidget*>(name)->isEnabled(), name);
    company->addSetup();
}

void tst_AgendaClient::savedFromTheDesk_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("stored");

    QTest::newRow("person")
        << "FormPerson" << "Persona" << "xpkPerson_2"
        << QStringList{"xrfFirstName_2", "xrfLastName_2", "xrfMiddleName_2"}
        << QStringList{"Rosa", "O'Brien", "Vaca"}
        << "SELECT fldFirstName || '|' || fldLastName || '|' || fldMiddleName || '|' "
           "|| fldMinimumUnit || '|' || ifnull(codBank, '-') FROM agnPerson WHERE pkyPerson = 40"
        // A new person works by the hour and has no bank.
        << "Rosa|O'Brien|Vaca|1|-";
    QTest::newRow("company")
        << "FormCompany" << "Empresa" << "xpkCompany" << QStringList{"xrfName", "xrfNIT"}
        << QStringList{"Ferretería El Sol", "1020304"}
        << "SELECT fldName || '|' || fldNIT || '|' || fldIsClient FROM agnCompany "
           "WHERE pkyCompany = 40"
        << "Ferretería El Sol|1020304|0";
}

void tst_AgendaClient::savedFromTheDesk()
{
    QFETCH(QString, form);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, values);
    NKComponentBase* component = open(form);
    QVERIFY(component);
    // The desk activates the new window once its events are through.
    const QMdiArea* area = _session->panel()->desk()->findChild<QMdiArea*>();
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow()
                                 && NKFormWindow::formIn(area->activeSubWindow()) == component,
                             ReplyTimeoutMs);
    QMdiSubWindow* window = area->activeSubWindow();
    QTEST(component->title(), "title");
    QCOMPARE(component->componentCurrentAction(), int(NKComponentBase::Adding));

    QFETCH(QString, keyField);
    component->findChild<DKPrimaryKey*>(keyField)->setText(QStringLiteral("40"));
    for (int index = 0; index < fields.size(); ++index) {
        auto* field = component->findChild<DKRegularField*>(fields.at(index));
        QVERIFY2(field, qPrintable(fields.at(index)));
        field->setText(values.at(index));
    }
    // The form's small font reaches every field, also those that colour
    // themselves by their status.
    for (const QWidget* widget : component->findChildren<QWidget*>()) {
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractButton*>(widget)
            || qobject_cast<const QComboBox*>(widget)) {
            QVERIFY2(widget->font().pointSize() == 7, qPrintable(widget->objectName()));
        }
    }
    QVERIFY(ScreenshotTestSupport::save(window, form + QStringLiteral("-desk.png")));

    QVERIFY(NKTestButtons::pressAccept(component));
    QFETCH(QString, query);
    QFETCH(QString, stored);
    QTRY_COMPARE_WITH_TIMEOUT(_session->databaseValue(query).toString(), stored, ReplyTimeoutMs);
    // The form takes the server's answer and is ready for the next record.
    QTRY_COMPARE_WITH_TIMEOUT(component->componentState(), int(NKComponentBase::Ready),
                              ReplyTimeoutMs);
    QCOMPARE(component->componentCurrentAction(), int(NKComponentBase::Adding));
}

QTEST_MAIN(tst_AgendaClient)
#include "tst_agendaclient.moc"
