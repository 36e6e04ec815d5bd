#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "NKAgendaTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestFormField.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "QKSortFilterProxyModel.h"
#include "ScreenshotTestSupport.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QValidator>
#include <QtTest>

#include <memory>

namespace {

const QString branchTab = QStringLiteral("Sucursales");
const QString exceptionTab = QStringLiteral("Excepciones de Reintegro");
const QString catalogTab = QStringLiteral("Catálogo del Proveedor");
const QStringList identityFields = {"xrfName", "xrfNIT", "xfcHeading", "xfcType",
                                    "xrfPostalCode", "xrfWebSite", "xtfCity"};

} // namespace

// The company form opened as the client opens it, against the stand-in
// server over real TCP: a new company and an edited one saved and read back
// from the server's database, a tax number already taken, the client and
// supplier options, the reserved companies, the seller field and a picture
// of the form.
class tst_FormCompanyEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opensWithANewCompany();
    void clientAndSupplierOptions();
    void numbersTheFieldsAccept_data();
    void numbersTheFieldsAccept();
    void newClientIsStored();
    void takenTaxNumberIsConfirmed_data();
    void takenTaxNumberIsConfirmed();
    void reservedCompanies();
    void editedCompanyIsStored();
    void sellersOnly();
    void picture();

private:
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_company, name);
    }
    bool tabEnabled(const QString& title) const;
    void edit(const QString& key);
    void fillNewClient(const QString& key, const QString& taxNumber);

    std::unique_ptr<NKAgendaTestSession> _session;
    NKComponentBase* _company = nullptr;
};

// The tests share one session and the form it opened; each starts from a
// new record, as after a save.
void tst_FormCompanyEndToEnd::initTestCase()
{
    _session = std::make_unique<NKAgendaTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _company = _session->form("FormCompany");
    QVERIFY(_company);
    _company->activate();
    QVERIFY(_company->initComplete());
    QVERIFY(_company->detailTab());
}

void tst_FormCompanyEndToEnd::init()
{
    QVERIFY(_company);
    _company->addSetup();
    _session->clearRecords();
}

void tst_FormCompanyEndToEnd::cleanupTestCase()
{
    _company = nullptr;
    _session.reset();
}

bool tst_FormCompanyEndToEnd::tabEnabled(const QString& title) const
{
    return NKAgendaTestSession::tabEnabled(_company, title);
}

void tst_FormCompanyEndToEnd::edit(const QString& key)
{
    QVERIFY2(NKAgendaTestSession::edit(_company, key), qPrintable("No company " + key));
    QCOMPARE(field<DKPrimaryKey>("xpkCompany")->text(), key);
}

void tst_FormCompanyEndToEnd::fillNewClient(const QString& key, const QString& taxNumber)
{
    field<DKPrimaryKey>("xpkCompany")->setText(key);
    field<DKRegularField>("xrfName")->setText("Distribuidora D'Alessandro");
    field<DKRegularField>("xrfNIT")->setText(taxNumber);
    field<DKForeignTextField>("xtfCity")->setCurrentValue("2");
    field<DKBooleanField>("xbfIsClient")->setChecked(true);
    field<DKForeignComboField>("xfcChannel")->setCurrentValue("2");
    field<DKForeignTextField>("xtfPriceList")->setCurrentValue("2");
    field<DKForeignTextField>("xftSeller")->setCurrentValue("7");
    field<DKRegularField>("xrfCreditDays")->setText("45");
    field<DKRegularField>("xrfMaxInvoiceReceptionDay")->setText("20");
    field<DKTextField>("xtfDescription")->setPlainText("Cliente nuevo");
}

void tst_FormCompanyEndToEnd::opensWithANewCompany()
{
    QCOMPARE(_company->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(_company->windowTitle(), QString("Form"));
    QCOMPARE(field<QLabel>("lblNIT")->text(), QString("NIT:"));
    QVERIFY(!field<DKBooleanField>("xbfIsClient")->isChecked());
    QVERIFY(!field<DKBooleanField>("xbfIsSupplier")->isChecked());
    for (const char* name : {"xfcSalesType", "xfcChannel", "xtfPriceList", "xftSeller",
                             "xfcPurchaseType"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    QVERIFY(field<QWidget>("xfcSalesType")->isHidden());
    QVERIFY(field<QWidget>("xfcPurchaseType")->isHidden());
    for (const QString& name : identityFields)
        QVERIFY2(field<QWidget>(name)->isEnabled(), qPrintable(name));
    for (const QString& tab : {branchTab, exceptionTab, catalogTab})
        QVERIFY2(!tabEnabled(tab), qPrintable(tab));
    QVERIFY(field<QToolButton>("toolButton1")->text().isEmpty());
    QCOMPARE(field<DKForeignComboField>("xfcType")->sortByKey(), true);
}

void tst_FormCompanyEndToEnd::clientAndSupplierOptions()
{
    field<DKBooleanField>("xbfIsClient")->setChecked(true);
    for (const char* name : {"xfcSalesType", "xfcChannel", "xtfPriceList", "xftSeller"})
        QVERIFY2(field<QWidget>(name)->isEnabled(), name);
    field<DKForeignTextField>("xtfPriceList")->setCurrentValue("2");
    // No longer a client: the price list goes.
    field<DKBooleanField>("xbfIsClient")->setChecked(false);
    QVERIFY(field<DKForeignTextField>("xtfPriceList")->currentValue().isEmpty());
    QVERIFY(!field<QWidget>("xftSeller")->isEnabled());

    field<DKBooleanField>("xbfIsSupplier")->setChecked(true);
    QVERIFY(field<QWidget>("xfcPurchaseType")->isEnabled());
    QVERIFY(field<QWidget>("xfcPurchaseType")->isHidden());
    QVERIFY(tabEnabled(catalogTab));
    field<DKBooleanField>("xbfIsSupplier")->setChecked(false);
    QVERIFY(!tabEnabled(catalogTab));
}

void tst_FormCompanyEndToEnd::numbersTheFieldsAccept_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("no credit") << "xrfCreditDays" << "0" << true;
    QTest::newRow("a hundred years of credit") << "xrfCreditDays" << "36500" << true;
    QTest::newRow("more credit") << "xrfCreditDays" << "36501" << false;
    QTest::newRow("negative credit") << "xrfCreditDays" << "-1" << false;
    QTest::newRow("first day") << "xrfMaxInvoiceReceptionDay" << "1" << true;
    QTest::newRow("day 28") << "xrfMaxInvoiceReceptionDay" << "28" << true;
    QTest::newRow("day 29") << "xrfMaxInvoiceReceptionDay" << "29" << false;
    QTest::newRow("day 0") << "xrfMaxInvoiceReceptionDay" << "0" << false;
}

void tst_FormCompanyEndToEnd::numbersTheFieldsAccept()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    const QValidator* validator = field<DKRegularField>(fieldName)->validator();
    QVERIFY(validator);
    QString typed = text;
    int position = 0;
    QTEST(validator->validate(typed, position) == QValidator::Acceptable, "accepted");
}

void tst_FormCompanyEndToEnd::newClientIsStored()
{
    fillNewClient("6", "5566");
    QVERIFY(_session->accept(_company));
    QCOMPARE(_session->rows("SELECT fldName, fldNIT, codCityLocation, fldIsClient, fldIsSupplier, "
                            "codChannel, codPriceList, codSeller, fldCreditDays, "
                            "fldMaxInvoiceReceptionDay, txtDescription FROM agnCompany "
                            "WHERE pkyCompany = 6"),
             QStringList{"Distribuidora D'Alessandro|5566|2|1|0|2|2|7|45|20|Cliente nuevo"});
    QCOMPARE(_company->componentCurrentAction(), int(NKComponentBase::Adding));
}

void tst_FormCompanyEndToEnd::takenTaxNumberIsConfirmed_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");
    QTest::newRow("cancelled") << int(QMessageBox::Cancel) << 0;
    QTest::newRow("confirmed") << int(QMessageBox::Ok) << 1;
}

void tst_FormCompanyEndToEnd::takenTaxNumberIsConfirmed()
{
    QFETCH(int, answer);
    QFETCH(int, stored);
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::StandardButton(answer));
    // The supplier's tax number.
    fillNewClient("7", "777");
    const bool sent = _session->accept(_company);
    QCOMPARE(sent, stored == 1);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().at(0).title, QString("Empresa"));
    QCOMPARE(boxes.shown().at(0).text,
             QString("El NIT seleccionado ya fue usado por la empresa con código '4'. ¿Está "
                     "seguro que quiere introducir la empresa?"));
    QCOMPARE(boxes.shown().at(0).buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(boxes.shown().at(0).icon, QMessageBox::Warning);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM agnCompany WHERE pkyCompany = 7"),
             QStringList{QString::number(stored)});
}

void tst_FormCompanyEndToEnd::reservedCompanies()
{
    edit("1");
    for (const QString& name : identityFields)
        QVERIFY2(!field<QWidget>(name)->isEnabled(), qPrintable(name));
    QVERIFY(!tabEnabled(branchTab));
    QVERIFY(!tabEnabled(exceptionTab));

    edit("2");
    QVERIFY(!field<QWidget>("xrfName")->isEnabled());
    QVERIFY(!field<QWidget>("xrfNIT")->isEnabled());
    for (const QString& name : identityFields.mid(2))
        QVERIFY2(field<QWidget>(name)->isEnabled(), qPrintable(name));
    QVERIFY(tabEnabled(branchTab));
    QVERIFY(tabEnabled(exceptionTab));

    edit("3");
    for (const QString& name : identityFields)
        QVERIFY2(field<QWidget>(name)->isEnabled(), qPrintable(name));
    QVERIFY(!tabEnabled(branchTab));
    // A client's options follow its flag.
    QVERIFY(field<DKBooleanField>("xbfIsClient")->isChecked());
    QVERIFY(field<QWidget>("xtfPriceList")->isEnabled());
    QCOMPARE(field<DKForeignTextField>("xtfPriceList")->currentValue(), QString("2"));
}

void tst_FormCompanyEndToEnd::editedCompanyIsStored()
{
    // The occasional clients keep their name and tax number; the rest may change.
    edit("2");
    field<DKRegularField>("xrfWebSite")->setText("www.varios.example");
    field<DKRegularField>("xrfCreditDays")->setText("15");
    QVERIFY(_session->accept(_company));
    QCOMPARE(_session->rows("SELECT fldName, fldNIT, fldWebSite, fldCreditDays, codPriceList "
                            "FROM agnCompany WHERE pkyCompany = 2"),
             QStringList{"Clientes Varios|0|www.varios.example|15|1"});
}

void tst_FormCompanyEndToEnd::sellersOnly()
{
    NKComponentBase* persons = _session->form("FormPerson");
    auto* seller = field<DKForeignTextField>("xftSeller");
    field<DKBooleanField>("xbfIsClient")->setChecked(true);

    // A key is accepted only when the person form knows a seller by it.
    seller->setCurrentValue("9");
    seller->prepareForeignValidation();
    QTRY_COMPARE(seller->status(), int(DKForeignTextField::Invalid));
    seller->setCurrentValue("7");
    seller->prepareForeignValidation();
    QTRY_COMPARE(seller->status(), int(DKForeignTextField::Valid));
    QTRY_COMPARE(seller->labelText(), QString("Quispe"));

    // The search over the persons lists sellers only.
    _company->preShowSearchPanel(seller);
    QKSortFilterProxyModel* search = persons->componentSearchModel();
    QStringList shown;
    for (int row = 0; row < search->rowCount(); ++row)
        shown << search->index(row, 0).data(NKItemRoles::ValueRole).toString();
    shown.sort();
    QCOMPARE(shown, (QStringList{"11", "12", "7"}));
}

void tst_FormCompanyEndToEnd::picture()
{
    edit("3");
    for (const char* name : {"xtfCity", "xtfPriceList", "xftSeller"})
        QTRY_COMPARE(field<DKForeignTextField>(name)->status(), int(DKForeignTextField::Valid));
    _company->resize(820, 560);
    QVERIFY(ScreenshotTestSupport::save(_company, QStringLiteral("FormCompany.png")));
    // The wholesale client as the picture shows it.
    QStringList shown;
    for (const char* name : {"xrfAlternativeKey", "xrfNIT", "xrfName", "xrfCreditDays", "xrfMaxInvoiceReceptionDay",
                             "xrfTotalSold"})
        shown << field<DKRegularField>(name)->text();
    for (const char* name : {"xfcHeading", "xfcType", "xfcChannel"})
        shown << field<DKForeignComboField>(name)->currentText();
    for (const char* name : {"xtfCity", "xtfPriceList", "xftSeller"})
        shown << field<DKForeignTextField>(name)->labelText();
    QCOMPARE(shown, (QStringList{"NAN", "4455667", QString::fromUtf8("Ñandú & Cía."), "30", "25", "1500.50", "Comercio",
                                 "Unipersonal", "Mayorista", "Santa Cruz", "Mayorista", "Quispe"}));
    QVERIFY(field<DKBooleanField>("xbfIsClient")->isChecked());
    QVERIFY(!field<DKBooleanField>("xbfIsSupplier")->isChecked());
}

QTEST_MAIN(tst_FormCompanyEndToEnd)
#include "tst_formcompanyendtoend.moc"
