/*
 * Asks the sales configuration form for its settings by request name and compares the answers with
 * the stored record, then edits that record and reads it back. One session and one form serve all
 * the cases, and nothing restores the data between them, so the order of the cases matters. The
 * answers follow the records the form has loaded, so after a change made directly in SQL a case
 * reloads them and waits for dataArrived before it asks. The country comes from another form's
 * model, which setCountry changes in memory without storing it.
 */
#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSalesTestSession.h"
#include "NKShownKeys.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The sales configuration against the stand-in server over real TCP: the
// answers other forms read from the stored record, the record saved and
// loaded again, the answers of a company without a configuration and a
// picture of the form.
class tst_FormSalesConfig : public QObject
{
    Q_OBJECT

private slots:
    // The slots run in the order they are declared. The cases that read the original record come
    // before the one that edits it, and answersWithoutAConfiguration is last because it deletes
    // the record.
    void initTestCase();
    void cleanupTestCase();

    void describesItself();
    void answersFromTheStoredRecord_data();
    void answersFromTheStoredRecord();
    void accountAnswersAreKeyAndLabel();
    void clientCaptionFollowsTheCountry_data();
    void clientCaptionFollowsTheCountry();
    void accountTakesTheChartsRange();
    void editedRecordIsStoredAndLoadedAgain();
    void picture();
    void answersWithoutAConfiguration();

private:
    // The requests take no argument, so an invalid variant is passed along. A request the form
    // does not know also comes back as an invalid variant.
    QVariant ask(const QString& request) { return _form->processRequestExec(request, QVariant()); }
    // The country that the region configuration's record holds; the form
    // counts as open, so that no reload replaces the record meanwhile.
    void setCountry(const QString& country);
    template <class Widget>
    Widget* field(const QString& name) const
    {
        // Null when no child has both this name and this type; the cases use the result without a
        // check, so the names must match the form's.
        return _form->findChild<Widget*>(name);
    }

    // Owned here; the form pointer below is obtained from it and cleared before it is destroyed.
    std::unique_ptr<NKSalesTestSession> _session;
    NKComponentBase* _form = nullptr;
};

void tst_FormSalesConfig::initTestCase()
{
    _session = std::make_unique<NKSalesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = _session->open("FormSalesConfig");
    QVERIFY(_form);
}

void tst_FormSalesConfig::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

void tst_FormSalesConfig::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Config));
    QCOMPARE(_form->title(), QString("Configuración de Ventas"));
    QCOMPARE(_form->dbTable(), QString("slsSalesConfig"));
    // A configuration opens directly for editing, with no record chosen first.
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Editing));
    QVERIFY(!field<DKForeignTextField>("xftCheckAccount")->nullAllowed());
    // Hidden, yet loaded and answered.
    QVERIFY(field<DKBooleanField>("xbfShowItemMovement")->isHidden());
    QVERIFY(field<DKBooleanField>("xbfShowItemMovement")->isChecked());
    // No region configuration answers a country here: the designed caption stays.
    QCOMPARE(field<DKBooleanField>("xbfLoadClientFromID")->text(),
             QString("Cargar cliente cuando se cambia el NIT?"));
}

// The third column is what the answer gives as a bool: a text is false when it is empty, "0" or
// "false" and true otherwise, so "2" and the description count as true. Flags arrive as the texts
// "1" and "0", not as bools.
void tst_FormSalesConfig::answersFromTheStoredRecord_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("truth");
    QTest::newRow("OrderNoteControl") << "OrderNoteControl" << QVariant("1") << true;
    QTest::newRow("PrintPrice") << "PrintPrice" << QVariant("0") << false;
    QTest::newRow("DefaultOrderNoteType") << "DefaultOrderNoteType" << QVariant("2") << true;
    QTest::newRow("CardSupplier") << "CardSupplier" << QVariant("5") << true;
    QTest::newRow("CardConcept") << "CardConcept" << QVariant("2") << true;
    QTest::newRow("UseDescription") << "UseDescription" << QVariant("1") << true;
    QTest::newRow("ShowItemMovement") << "ShowItemMovement" << QVariant("1") << true;
    QTest::newRow("Commission") << "Commission" << QVariant("0") << false;
    QTest::newRow("GenerateDocNumber") << "GenerateDocNumber" << QVariant("1") << true;
    QTest::newRow("BlockPrice") << "BlockPrice" << QVariant("0") << false;
    QTest::newRow("DefaultDescription") << "DefaultDescription" << QVariant("Venta de mercadería") << true;
    QTest::newRow("DisableDetailDiscount") << "DisableDetailDiscount" << QVariant("1") << true;
    QTest::newRow("DisableGlobalDiscount") << "DisableGlobalDiscount" << QVariant("0") << false;
    QTest::newRow("PriceListLimit") << "PriceListLimit" << QVariant("1") << true;
    QTest::newRow("PrintInvoice") << "PrintInvoice" << QVariant("0") << false;
    QTest::newRow("LoadClientFromID") << "LoadClientFromID" << QVariant("1") << true;
    QTest::newRow("LoadRecipe") << "LoadRecipe" << QVariant("0") << false;
    // HidePrice is a stored column and has a box on the form, but no request answers for it.
    QTest::newRow("column without a request") << "HidePrice" << QVariant() << false;
    // Request names are matched with their letter case, so this one finds nothing although
    // BlockPrice does.
    QTest::newRow("letter case") << "blockprice" << QVariant() << false;
}

void tst_FormSalesConfig::answersFromTheStoredRecord()
{
    QFETCH(QString, request);
    QFETCH(QVariant, answer);
    QFETCH(bool, truth);
    const QVariant given = ask(request);
    // Validity is compared by itself first, so that a missing answer is not confused with an empty
    // or false one.
    QCOMPARE(given.isValid(), answer.isValid());
    QCOMPARE(given, answer);
    QCOMPARE(given.toBool(), truth);
}

// An account is answered as a pair, key first and label second. The pair keeps its two places when
// there is nothing to tell, so a caller can read both without checking the size.
void tst_FormSalesConfig::accountAnswersAreKeyAndLabel()
{
    const QStringList check = ask("CheckAccount").toStringList();
    QCOMPARE(check.size(), 2);
    QCOMPARE(check.first(), QString("1110101"));
    // The concept form answers no account here: still two texts.
    QCOMPARE(ask("CardAccount").toStringList(), QStringList({QString(), QString()}));
}

void tst_FormSalesConfig::setCountry(const QString& country)
{
    NKComponentBase* region = _session->form("FormRegionConfig");
    QVERIFY(region);
    // The region form is started only on the first call. Its activity is set before activateInit,
    // and the wait ensures that its model is loaded before a cell is taken from it.
    if (!region->initComplete()) {
        _session->host().updateComponentActivity("FormRegionConfig", 1);
        region->activateInit();
        QVERIFY(region->waitComponentInit(region));
    }
    // The column is looked up by field name and the row is the first one. Only the model changes,
    // so the country set here stays for later cases until the region's records are loaded again.
    QStandardItem* cell = region->componentSetModel()->item(0, region->headerFieldsMap("codCountry"));
    QVERIFY(cell);
    cell->setData(country, NKItemRoles::ValueRole);
}

// These rows depend on their order: "32" and the empty country set no caption and so show what the
// row before them left. Run alone, "32" would find the designed caption with NIT instead of RUC.
void tst_FormSalesConfig::clientCaptionFollowsTheCountry_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("caption");
    QTest::newRow("176") << "176" << "Cargar cliente cuando se cambia el RUC?";
    // Any other country keeps the caption the box shows.
    QTest::newRow("other after 176") << "32" << "Cargar cliente cuando se cambia el RUC?";
    QTest::newRow("1") << "1" << "Cargar cliente cuando se cambia el NIT?";
    QTest::newRow("empty after 1") << "" << "Cargar cliente cuando se cambia el NIT?";
}

void tst_FormSalesConfig::clientCaptionFollowsTheCountry()
{
    QFETCH(QString, country);
    setCountry(country);
    // Setting up the form again makes it read the country; changing the region's model alone is
    // not what is tested.
    _form->editSetupConf();
    QTEST(field<DKBooleanField>("xbfLoadClientFromID")->text(), "caption");
    // The same column whatever the caption.
    QCOMPARE(ask("LoadClientFromID"), QVariant("1"));
}

// The checks' account takes the chart's range of codes, seven digits.
void tst_FormSalesConfig::accountTakesTheChartsRange()
{
    auto* account = field<DKForeignTextField>("xftCheckAccount");
    // The code is taken by value because validate() wants a text it may change. Only Acceptable
    // counts, so an incomplete code such as "111" is refused even if it could still be typed on.
    // The validator is fetched on each call, so the one in place after editSetupConf is used.
    const auto accepts = [account](QString code) {
        int position = 0;
        return account->customValidator()->validate(code, position) == QValidator::Acceptable;
    };
    _form->editSetupConf();
    QVERIFY(accepts("1110101"));
    QVERIFY(!accepts("111"));
    QVERIFY(!accepts("11101010"));
}

// Saves three changed boxes and a text with an apostrophe, which must come back unaltered. Columns
// not touched here, the hidden fldShowItemMovement and the checks' account, must be written back
// with their old values.
void tst_FormSalesConfig::editedRecordIsStoredAndLoadedAgain()
{
    field<DKBooleanField>("xbfBlockPrice")->setChecked(true);
    field<DKBooleanField>("xbfOrderNoteControl")->setChecked(false);
    field<DKBooleanField>("xbfHidePrice")->setChecked(false);
    field<DKTextField>("xtfDefaultDescription")->setPlainText("Venta de D'Orbigny");
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT fldBlockPrice, fldOrderNoteControl, fldHidePrice, fldShowItemMovement, "
                            "txtDefaultDescription, codCheckAccount FROM slsSalesConfig"),
             QStringList{"1|0|0|1|Venta de D'Orbigny|1110101"});
    // The answers change only when the saved record has been loaded again, so the first one is
    // polled. The others come from the same record and can then be compared at once.
    QTRY_COMPARE(ask("BlockPrice").toBool(), true);
    QCOMPARE(ask("OrderNoteControl").toBool(), false);
    QCOMPARE(ask("DefaultDescription"), QVariant("Venta de D'Orbigny"));
}

// The stored configuration as the picture shows it, after the earlier
// case's save (put back as the test records hold it when run alone), with
// the card company it names.
void tst_FormSalesConfig::picture()
{
    // Written past the form, so the records have to be read again before the picture. The doubled
    // apostrophe is how SQL writes a single one inside a text.
    _session->rows("UPDATE slsSalesConfig SET fldBlockPrice = 1, fldOrderNoteControl = 0, fldHidePrice = 0, "
                   "txtDefaultDescription = 'Venta de D''Orbigny'");
    QSignalSpy arrived(_form, &NKComponentBase::dataArrived);
    _form->browseRecordsXML(_form->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(20000));
    // Edited only after the records have arrived, so that the widgets show the updated record.
    QVERIFY(NKFormTestSession::edit(_form, "1"));
    _form->resize(520, 560);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormSalesConfig.png")));
    QCOMPARE(field<DKForeignComboField>("xfcDefaultOrderNoteType")->currentText(), QString("Pedido"));
    QCOMPARE(field<DKForeignComboField>("xfcCardConcept")->currentText(), QString("Tarjetas de crédito"));
    // The checks' account and the card company, each found by its key.
    QCOMPARE(field<DKForeignTextField>("xftCheckAccount")->currentValue(), QString("1110101"));
    // The texts come in the order of the names given: the account's label, then the card company.
    QCOMPARE(NKShownKeys::of(_form, {"xftCheckAccount", "xftCardSupplier"}),
             (QStringList{"Cuenta 1110101", "Red de Tarjetas S.A."}));
    QCOMPARE(field<DKTextField>("xtfDefaultDescription")->toPlainText(), QString("Venta de D'Orbigny"));
    // The ticks shown, in the form's order.
    QString ticks;
    for (const char* name : {"xbfOrderNoteControl", "xbfPrintPrice", "xbfUseDescription", "xbfCommission",
                             "xbfGenerateDocNumber", "xbfBlockPrice", "xbfDisableDetailDiscount",
                             "xbfDisableGlobalDiscount", "xbfPriceListLimit", "xbfPrintInvoice",
                             "xbfLoadClientFromID", "xbfLoadRecipe", "xbfShowBarcode", "xbfShowUnit", "xbfBatchID",
                             "xbfHidePrice"})
        ticks += field<DKBooleanField>(name)->isChecked() ? '1' : '0';
    // One digit for each name above, in that order: the first is OrderNoteControl at 0, the sixth
    // BlockPrice at 1 and the last HidePrice at 0, as the update stored them. Adding or moving a
    // name shifts the digits.
    QCOMPARE(ticks, QString("0010111010100100"));
}

// With no record left, flags must read false, texts empty and the account two empty texts, so
// other forms can ask without knowing whether a configuration exists.
void tst_FormSalesConfig::answersWithoutAConfiguration()
{
    _session->rows("DELETE FROM slsSalesConfig");
    QSignalSpy arrived(_form, &NKComponentBase::dataArrived);
    _form->browseRecordsXML(_form->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(20000));
    // Makes sure the reload really emptied the model, as otherwise the answers below could still
    // come from the deleted record.
    QCOMPARE(_form->componentSetModel()->rowCount(), 0);
    QCOMPARE(ask("OrderNoteControl").toBool(), false);
    QCOMPARE(ask("DefaultDescription").toString(), QString());
    QCOMPARE(ask("CheckAccount").toStringList(), QStringList({QString(), QString()}));
}

// Supplies main(); the generated meta-object code is included after it because the class is
// declared in this .cpp.
QTEST_MAIN(tst_FormSalesConfig)
#include "tst_formsalesconfig.moc"
