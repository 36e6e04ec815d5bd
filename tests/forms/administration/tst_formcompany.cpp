/*
 * Puts the company form through its named requests, filters and setup calls, and checks its
 * answers, its widgets and the requests it sends. One session and one form serve all the tests, so
 * init resets the log and the country before each of them. Tests that look at records call
 * loadCompanies first; those that look up a tax number leave it out and check the select sent to
 * the server. What differs between cases sits in the _data methods, whose expected keys and counts
 * rest on the five test records.
 */
#include "NKAgendaTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "QKSortFilterProxyModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QString companyForm = QStringLiteral("FormCompany");
// reservedCompanies looks up each of these for every key it tries, so each name must be that of a
// widget on the form.
const QStringList identityFields = {"xrfName", "xrfNIT", "xfcHeading", "xfcType",
                                    "xrfPostalCode", "xrfWebSite", "xtfCity"};

} // namespace

// The company form's named requests, record filter, tax-number caption and
// check, and its reserved companies, against the stand-in server over real
// TCP with the test records: 1 the enterprise, 2 the occasional clients, 3 a
// client with a price list, 4 a supplier, 5 a company without a city.
class tst_FormCompany : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void identity();
    void browseKeepsTheColumnsItsCallersReadByPosition();
    void clientsAndSuppliers_data();
    void clientsAndSuppliers();
    void supplierRecordFilter();
    void priceList_data();
    void priceList();
    void clientExist_data();
    void clientExist();
    void taxNumberOwner_data();
    void taxNumberOwner();
    void searchFilters();
    void cityCostCenter_data();
    void cityCostCenter();
    void taxNumberCaption_data();
    void taxNumberCaption();
    void reservedCompanies_data();
    void reservedCompanies();
    void takenTaxNumberAsksTheUser_data();
    void takenTaxNumberAsksTheUser();

private:
    void loadCompanies();
    void setCountry(const QString& country);
    QString lastSelect();
    QWidget* field(const QString& name) const;

    std::unique_ptr<NKAgendaTestSession> _session;
    // Obtained from _session and not deleted here.
    NKComponentBase* _company = nullptr;
};

// The tests share one session: they only read, or set again what they set.
void tst_FormCompany::initTestCase()
{
    _session = std::make_unique<NKAgendaTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _company = _session->form(companyForm);
    QVERIFY(_company);
}

// Qt runs this before each test and each data row, so a row that set country 176 does not pass it
// on to the next.
void tst_FormCompany::init()
{
    QVERIFY(_company);
    _session->clearRecords();
    setCountry("1");
}

void tst_FormCompany::cleanupTestCase()
{
    // Cleared before the session it came from goes away, so it is not left dangling.
    _company = nullptr;
    _session.reset();
}

// A check that fails in here leaves only this helper: Qt marks the test as failed, but the calling
// test goes on with its next line.
void tst_FormCompany::loadCompanies()
{
    _company->activateInit();
    QVERIFY(_company->waitComponentInit(_company));
    // The expected keys elsewhere depend on this count: SetAllFilter shows 1 to 5, and ClientExist
    // offers 6 for a free tax number.
    QCOMPARE(_company->componentSetModel()->rowCount(), 5);
    // Takes away what the load itself sent. The browse test then finds its reload as the first
    // browse request, not this one.
    _session->takeSentRequests();
}

// The country that the region configuration's record holds. The form counts
// as open, so that no reload replaces the record meanwhile.
void tst_FormCompany::setCountry(const QString& country)
{
    NKComponentBase* region = _session->form("FormRegionConfig");
    // Needed until the region form has finished its init; after that a call goes straight to the
    // cell.
    if (!region->initComplete()) {
        _session->host().updateComponentActivity("FormRegionConfig", 1);
        region->activateInit();
        QVERIFY(region->waitComponentInit(region));
    }
    // The column is looked up by field name, so the test does not depend on where codCountry
    // stands in the record.
    QStandardItem* cell =
        region->componentSetModel()->item(0, region->headerFieldsMap("codCountry"));
    QVERIFY(cell);
    // Written into the loaded model under the role that holds values, not display text; no save is
    // made here.
    cell->setData(country, NKItemRoles::ValueRole);
}

QString tst_FormCompany::lastSelect()
{
    return _session->takeLastSelect();
}

// Searches at any depth below the form and gives null when no widget has that name.
QWidget* tst_FormCompany::field(const QString& name) const
{
    return _company->findChild<QWidget*>(name);
}

void tst_FormCompany::identity()
{
    QCOMPARE(_company->componentType(), int(NKComponentBase::Register));
    QCOMPARE(_company->dbTable(), QString("agnCompany"));
    QCOMPARE(_company->title(), QString("Empresa"));
    QVERIFY(_company->icon().isNull());
    // This request gets an invalid variant, which is not the same as an empty answer;
    // cityCostCenter draws the same line.
    QVERIFY(!_company->processRequestExec("FLDKey", QVariant()).isValid());
}

void tst_FormCompany::browseKeepsTheColumnsItsCallersReadByPosition()
{
    loadCompanies();
    const QStandardItemModel* records = _company->componentSetModel();
    // A column put in before one of these shifts it: a new one at 2 would move fldNIT from 3 to 4
    // and fail the test. Positions not listed, such as 2 and 5 to 8, are not checked.
    const QList<QPair<int, QString>> positions = {
        {0, "pkyCompany"}, {1, "fldName"}, {3, "fldNIT"}, {4, "codCityLocation"},
        {9, "fldIsClient"}, {10, "fldIsSupplier"}, {13, "codPriceList"}, {17, "codSeller"},
        {18, "fldTotalSold"}};
    for (const auto& position : positions) {
        QCOMPARE(records->headerData(position.first, Qt::Horizontal, NKItemRoles::FieldNameRole)
                     .toString(),
                 position.second);
    }
    // Reloaded, as a form that is not open is before another form's request.
    _company->activateInit();
    // Picked up right after the call, before waiting for the reply. If no browse was sent,
    // value(0) gives an empty string and the next check fails without reading past the list.
    const QString browse = _session->takeSentRequests().filter("RuradaDBBrowse").value(0);
    QVERIFY2(browse.contains("<OrderBy>fldName</OrderBy>"), qPrintable(browse));
    // Lets the reload finish, so that it does not run on into the next test.
    QVERIFY(_company->waitComponentInit(_company));
}

// In each row "either" is true when client or supplier is; no record here is both.
void tst_FormCompany::clientsAndSuppliers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("client");
    QTest::addColumn<bool>("supplier");
    QTest::addColumn<bool>("either");
    QTest::newRow("the enterprise") << "1" << false << false << false;
    QTest::newRow("occasional clients") << "2" << true << false << true;
    QTest::newRow("client") << "3" << true << false << true;
    QTest::newRow("supplier") << "4" << false << true << true;
    QTest::newRow("not loaded") << "99" << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
}

void tst_FormCompany::clientsAndSuppliers()
{
    QFETCH(QString, key);
    loadCompanies();
    QTEST(_company->processRequestExec("IsClient", key).toBool(), "client");
    QTEST(_company->processRequestExec("IsSupplier", key).toBool(), "supplier");
    QTEST(_company->processRequestExec("IsSupplierOrClient", key).toBool(), "either");
    // toBool also turns an invalid variant into false, so the type is checked by itself: keys 99
    // and empty must answer with a real false.
    QCOMPARE(_company->processRequestExec("IsClient", key).type(), QVariant::Bool);
}

void tst_FormCompany::supplierRecordFilter()
{
    loadCompanies();
    const QStandardItemModel* records = _company->componentSetModel();
    // As a record filter, IsClient keeps all five rows, whereas the request of the same name is
    // true only for 2 and 3.
    QCOMPARE(NKAgendaTestSession::keysKept(_company, "IsClient").size(), records->rowCount());
    QStringList kept = NKAgendaTestSession::keysKept(_company, "IsSupplier");
    // The occasional clients are kept although they supply nothing.
    kept.sort();
    QCOMPARE(kept, (QStringList{"2", "4"}));
    // Shows that filtering the real rows logged no fault, so the message expected below can only
    // come from the row past the end.
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).isEmpty());

    // Rows run from 0 to 4, so row 5 does not exist. The filter must keep such a row and log one
    // fault.
    QVERIFY(_company->processCustomRecordFilter("IsSupplier", records->rowCount()));
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage),
             QStringList{"No se encontró item para filtrar combo box en el modelo "
                         "_componentSetModel (Empresa)"});
}

void tst_FormCompany::priceList_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("priceList");
    QTest::newRow("client with a list") << "3" << "2";
    QTest::newRow("occasional clients") << "2" << "1";
    QTest::newRow("no list") << "4" << "";
    QTest::newRow("not loaded") << "99" << "";
}

void tst_FormCompany::priceList()
{
    QFETCH(QString, key);
    loadCompanies();
    const QVariant answer = _company->processRequestExec("PriceList", key);
    // A company without a list and one that is not loaded both answer with an empty string, not an
    // invalid variant, which toString alone would not show.
    QCOMPARE(answer.type(), QVariant::String);
    QTEST(answer.toString(), "priceList");
}

// The answer is a pair: whether the number is taken, then a key. For a taken number that is its
// owner's key; for a free one it is 6, one above the highest test record.
void tst_FormCompany::clientExist_data()
{
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<QVariantList>("answer");
    QTest::addColumn<QString>("literal");
    QTest::newRow("taken") << "4455667" << QVariantList{true, "3"} << "'4455667'";
    QTest::newRow("free") << "123" << QVariantList{false, "6"} << "'123'";
    // The quote inside the number must be doubled in the select: O'B becomes 'O''B'.
    QTest::newRow("quote") << "O'B" << QVariantList{false, "6"} << "'O''B'";
}

void tst_FormCompany::clientExist()
{
    QFETCH(QString, taxNumber);
    QFETCH(QString, literal);
    QTEST(_company->processRequestExec("ClientExist", taxNumber).toList(), "answer");
    const QString select = lastSelect();
    QVERIFY(select.contains("<RequestName>SELCompanyCod</RequestName>"));
    // The closing tag is part of the match, so nothing may follow the literal in the condition.
    QVERIFY2(select.contains("WHERE fldNIT = " + literal + "</Where>"), qPrintable(select));
}

void tst_FormCompany::taxNumberOwner_data()
{
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<QString>("owner");
    QTest::newRow("supplier") << "777" << "4";
    QTest::newRow("nobody") << "999" << "";
    // With its quotes left as they are, this would read fldNIT = '7' OR '1' = '1' and match every
    // company. An empty owner is right only when the whole text is compared as one value.
    QTest::newRow("quote") << "7' OR '1' = '1" << "";
}

// NITExist answers with the owner's key alone, empty when there is none, where ClientExist gives a
// flag and a key.
void tst_FormCompany::taxNumberOwner()
{
    QFETCH(QString, taxNumber);
    QTEST(_company->processRequestExec("NITExist", taxNumber).toString(), "owner");
    QVERIFY(lastSelect().contains("<RequestName>SELCompanyNIT</RequestName>"));
}

void tst_FormCompany::searchFilters()
{
    loadCompanies();
    QKSortFilterProxyModel* search = _company->componentSearchModel();
    // Reads the proxy anew at each call, so it shows the filter set just before. The keys are
    // sorted because the browse orders records by name.
    const auto shown = [search] {
        QStringList keys;
        for (int row = 0; row < search->rowCount(); ++row)
            keys << search->index(row, 0).data(NKItemRoles::ValueRole).toString();
        keys.sort();
        return keys;
    };
    QVERIFY(!_company->processRequestExec("SetClientFilter", QVariant()).isValid());
    QCOMPARE(shown(), (QStringList{"2", "3"}));
    // Company 2 is absent here, although the IsSupplier record filter keeps it.
    QVERIFY(!_company->processRequestExec("SetSupplierFilter", QVariant()).isValid());
    QCOMPARE(shown(), QStringList{"4"});
    // Comes last for a reason too: the form is shared, and this leaves the search model showing
    // all records for the tests that follow.
    QVERIFY(!_company->processRequestExec("SetAllFilter", QVariant()).isValid());
    QCOMPARE(shown(), (QStringList{"1", "2", "3", "4", "5"}));
}

void tst_FormCompany::cityCostCenter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("costCenter");
    QTest::newRow("Santa Cruz") << "3" << QVariant("CC-SCZ");
    QTest::newRow("a city without cost centre") << "4" << QVariant("");
    // The same empty answer as for company 4, but reached without a select; the last check of the
    // test tells the two apart.
    QTest::newRow("no city") << "5" << QVariant("");
    QTest::newRow("not loaded") << "99" << QVariant();
}

void tst_FormCompany::cityCostCenter()
{
    QFETCH(QString, key);
    QFETCH(QVariant, costCenter);
    loadCompanies();
    const QVariant answer = _company->processRequestExec("CityCostCenter", key);
    // Validity is compared by itself because toString gives an empty string both for an invalid
    // variant and for an empty one.
    QCOMPARE(answer.isValid(), costCenter.isValid());
    QCOMPARE(answer.toString(), costCenter.toString());
    // Without a city there is nothing to ask.
    QCOMPARE(lastSelect().isEmpty(), key == "5" || key == "99");
}

void tst_FormCompany::taxNumberCaption_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("caption");
    QTest::newRow("NIT") << "1" << "NIT:";
    QTest::newRow("RUC") << "176" << "RUC:";
    // The very text the test puts in the label beforehand, with a space before the colon, so this
    // row passes only if the form leaves the caption alone.
    QTest::newRow("other") << "32" << "NIT :";
}

void tst_FormCompany::taxNumberCaption()
{
    QFETCH(QString, country);
    QFETCH(QString, caption);
    loadCompanies();
    setCountry(country);
    auto* label = _company->findChild<QLabel*>("lblNIT");
    QVERIFY(label);
    // As designed; another country's caption stays until one is known.
    label->setText("NIT :");
    _company->addSetupConf();
    QCOMPARE(label->text(), caption);
    // The label is not reset in between, so this checks that editing keeps the caption that adding
    // left.
    _company->editSetupConf();
    QCOMPARE(label->text(), caption);
}

void tst_FormCompany::reservedCompanies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("readOnly");
    QTest::newRow("the enterprise") << "1" << identityFields;
    QTest::newRow("occasional clients") << "2" << QStringList{"xrfName", "xrfNIT"};
    QTest::newRow("any other") << "3" << QStringList();
}

void tst_FormCompany::reservedCompanies()
{
    QFETCH(QString, key);
    QFETCH(QStringList, readOnly);
    loadCompanies();
    auto* keyField = _company->findChild<QLineEdit*>("xpkCompany");
    QVERIFY(keyField);
    // Apart from the expected fields, the key is all that differs between rows, so it must be in
    // place before editSetupConf settles which fields to lock.
    keyField->setText(key);
    _company->editSetupConf();
    // Each name is tested both ways: for key 2, xrfName must be disabled and xrfWebSite enabled.
    for (const QString& name : identityFields)
        QVERIFY2(field(name)->isEnabled() != readOnly.contains(name), qPrintable(name));

    // A new company may fill in everything again.
    _company->addSetupConf();
    for (const QString& name : identityFields)
        QVERIFY2(field(name)->isEnabled(), qPrintable(name));
}

void tst_FormCompany::takenTaxNumberAsksTheUser_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    // The values streamed into a row must have the column's exact type, hence the conversions from
    // enum to int.
    const int adding = NKComponentBase::Adding;
    QTest::newRow("taken, cancelled") << "1" << "777" << adding << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("taken, confirmed") << "1" << "777" << adding << int(QMessageBox::Ok) << true << true;
    // Button 0 is a filler: it is not used in rows where no question is expected.
    QTest::newRow("free") << "1" << "5555" << adding << 0 << false << true;
    QTest::newRow("no tax number") << "1" << "0" << adding << 0 << false << true;
    QTest::newRow("blank") << "1" << "" << adding << 0 << false << true;
    // 777 is taken by company 4, as in the first rows, yet with country 176, or when editing as in
    // the next row, no question may come up.
    QTest::newRow("other country") << "176" << "777" << adding << 0 << false << true;
    QTest::newRow("editing") << "1" << "777" << int(NKComponentBase::Editing) << 0 << false << true;
}

void tst_FormCompany::takenTaxNumberAsksTheUser()
{
    QFETCH(QString, country);
    QFETCH(QString, taxNumber);
    QFETCH(int, action);
    QFETCH(int, button);
    QFETCH(bool, asked);
    loadCompanies();
    setCountry(country);
    _company->findChild<QLineEdit*>("xrfNIT")->setText(taxNumber);
    _company->setCurrentAction(action);

    // Set up before the validation, which asks its question while it runs; the answer has to be
    // ready by then.
    NKTestMessageBoxes boxes;
    if (asked)
        boxes.answer(QMessageBox::StandardButton(button));
    QWidget* focus = nullptr;
    QTEST(_company->validateFormRecord(&focus), "accepted");
    // Checked in both directions: one box when a question is expected, none otherwise.
    QCOMPARE(boxes.shown().size(), asked ? 1 : 0);
    QCOMPARE(boxes.unexpected(), 0);
    if (asked) {
        QCOMPARE(boxes.shown().at(0).text,
                 QString("El NIT seleccionado ya fue usado por la empresa con código '4'. ¿Está "
                         "seguro que quiere introducir la empresa?"));
        QVERIFY(boxes.shown().at(0).styleSheet.contains("Luxi Sans"));
    }
    // Stays null even when the user cancels: the record is refused without naming a field to go
    // to.
    QVERIFY(!focus);
}

QTEST_MAIN(tst_FormCompany)
#include "tst_formcompany.moc"
