/*
 * Checks the fixed-asset register by driving one opened form and reading both its answers and the
 * requests it sends. initTestCase starts the session and opens the form that all the tests share,
 * so a test finds it in whatever state the one before left. The query tests come first and compare
 * against the stored records as first loaded; the tests that save come after them and change those
 * records. Data rows give the argument and the expected answer, and the sent select is taken from
 * the session to check its condition text.
 */
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKFixedAssetsTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The two blanks at the end belong to the expected text: the family and branch filters are
// appended after them, each starting with its own blank. The date has to match the one
// depreciationWhere passes.
const QString depreciationTail =
    QStringLiteral("T1.codFamily = T2.pkyFixedAssetCategory AND T2.fldIsDepreciated = 1 AND T1.sysEnabled = 1 "
                   "AND T1.sysAuthorized = 1 AND T3.fldDate <= '2026-12-31' AND T3.codType = 1 "
                   "AND T3.codFixedAsset = T1.pkyFixedAsset AND T3.sysEnabled = 1  ");

// The Where text of a select request.
QString whereOf(const QString& select)
{
    // The reader decodes XML entities, so the result holds plain "<=" and quotes and can be
    // compared with SQL text as written.
    QXmlStreamReader reader(select);
    // A malformed request also ends the loop, since atEnd turns true on a parse error; the result
    // is then empty, as it is for a request without a Where.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("Where"))
            return reader.readElementText();
    }
    return QString();
}

QStringList sortedKeys(const QVariantMap& values)
{
    // QVariantMap orders its keys as text, which would put "10" before "2"; sorting by number lets
    // the expected lists be written in counting order.
    QStringList keys = values.keys();
    std::sort(keys.begin(), keys.end(), [](const QString& left, const QString& right) {
        return left.toInt() < right.toInt();
    });
    return keys;
}

} // namespace

// The asset register against the stand-in server over real TCP: the
// conditions of the values queries, the assets and values they answer to
// the runs and movements, the look-ups by factory code and barcode, the
// fields a stored asset keeps, the chain of its category levels, and a
// descriptive change saved.
class tst_FormFixedAsset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function and again before each data row.
    void init();
    void cleanupTestCase();

    void depreciationWhere_data();
    void depreciationWhere();
    void updateWhere_data();
    void updateWhere();
    void depreciationAssets_data();
    void depreciationAssets();
    void depreciationValuesOfAnAsset();
    void updateAssets_data();
    void updateAssets();
    void assetData_data();
    void assetData();
    void lookups_data();
    void lookups();
    void newAssetIsPreparedNotAccepted();
    void categoryLevelsChain();
    // Qt Test runs the slots in the order declared here, and that order matters from this one on:
    // it renames asset 1, whose first name assetData and depreciationValuesOfAnAsset expect. The
    // next one renames asset 3, and the last moves asset 1 to another branch and raises its
    // depreciation.
    void storedAssetKeepsItsValuesAndSavesItsData();
    void assetWithoutModelKeepsNone();
    void editKeepsWhatRunsAndMovementsChangedMeanwhile();

private:
    // Searches the form's whole child tree by object name and type. The result is null when either
    // does not match, and the callers use it unchecked, so a renamed field ends the test run
    // instead of failing one check.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _asset->findChild<Widget*>(name);
    }

    std::unique_ptr<NKFixedAssetsTestSession> _session;
    // Obtained from the session and not deleted here; cleanupTestCase clears it before the session
    // goes.
    NKComponentBase* _asset = nullptr;
    // Read in initTestCase, because the proposal is gone once another new asset has been prepared.
    QString _firstWarranty;
};

void tst_FormFixedAsset::initTestCase()
{
    _session = std::make_unique<NKFixedAssetsTestSession>();
    QString error;
    // A failure here makes Qt Test skip the test functions, so they can rely on _asset being set.
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormFixedAssetCategory"));
    _asset = _session->open("FormFixedAsset");
    QVERIFY(_asset);
    // Opening the register prepares its first new asset.
    QCOMPARE(_asset->componentCurrentAction(), int(NKComponentBase::Adding));
    _firstWarranty = field<DKRegularField>("xrfWarranty")->text();
}

void tst_FormFixedAsset::init()
{
    // This concerns the session's notes of requests, not the stored rows:
    // editKeepsWhatRunsAndMovementsChangedMeanwhile calls it after its UPDATE and still finds the
    // updated values.
    _session->clearRecords();
}

void tst_FormFixedAsset::cleanupTestCase()
{
    _asset = nullptr;
    _session.reset();
}

void tst_FormFixedAsset::depreciationWhere_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("filter");
    // With neither filter, the condition must be the bare tail, both blanks included.
    QTest::newRow("neither: two trailing blanks") << "" << "" << "";
    QTest::newRow("family trimmed") << "  1 " << "" << " AND T1.codFamily = '1'";
    QTest::newRow("branch") << "" << "2" << " AND T1.codCompanyBranch = '2'";
    QTest::newRow("both") << "1" << "2" << " AND T1.codFamily = '1' AND T1.codCompanyBranch = '2'";
    // Each quote in the argument is doubled, so 1' OR '1'='1 stays inside one SQL literal as 1''
    // OR ''1''=''1 and cannot add a condition.
    QTest::newRow("quote doubled") << "1' OR '1'='1" << ""
                                   << " AND T1.codFamily = '1'' OR ''1''=''1'";
}

void tst_FormFixedAsset::depreciationWhere()
{
    QFETCH(QString, family);
    QFETCH(QString, branch);
    QFETCH(QString, filter);
    // Discards any earlier select, so the one read below can only come from this request.
    _session->takeLastSelect();
    _asset->processRequestExec("GetFixedAssetsDepreciation", QStringList{family, branch, "2026-12-31"});
    QCOMPARE(whereOf(_session->takeLastSelect()), depreciationTail + filter);
}

void tst_FormFixedAsset::updateWhere_data()
{
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("where");
    // A branch of one blank counts as no branch and adds no condition.
    QTest::newRow("every branch")
        << " " << "T1.codFamily = T2.pkyFixedAssetCategory AND T1.fldUpdateValue = 1 AND T1.sysEnabled = 1 "
                  "AND T1.sysAuthorized = 1 AND T3.fldDate <= '2026-12-31' AND T3.codType = 1 "
                  "AND T3.codFixedAsset = T1.pkyFixedAsset AND T3.sysEnabled = 1";
    // Here the branch condition stands in the middle, before sysEnabled, and has no blanks around
    // its equals sign, unlike the depreciation query. The texts are compared character by
    // character, so both details count.
    QTest::newRow("one branch")
        << "2" << "T1.codFamily = T2.pkyFixedAssetCategory AND T1.fldUpdateValue = 1 "
                  "AND T1.codCompanyBranch='2' AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1 "
                  "AND T3.fldDate <= '2026-12-31' AND T3.codType = 1 AND T3.codFixedAsset = T1.pkyFixedAsset "
                  "AND T3.sysEnabled = 1";
}

void tst_FormFixedAsset::updateWhere()
{
    QFETCH(QString, branch);
    QFETCH(QString, where);
    _session->takeLastSelect();
    _asset->processRequestExec("GetFixedAssetsUpdate", QStringList{branch, "2026-12-31"});
    QCOMPARE(whereOf(_session->takeLastSelect()), where);
}

void tst_FormFixedAsset::depreciationAssets_data()
{
    QTest::addColumn<QStringList>("argument");
    QTest::addColumn<QStringList>("assets");
    // Disabled assets, families not depreciated and later acquisitions are
    // left out; a transfer is no acquisition.
    QTest::newRow("every family") << QStringList{"", "", "2026-12-31"} << QStringList{"1", "2", "3", "6"};
    QTest::newRow("one family") << QStringList{"1", "", "2026-12-31"} << QStringList{"1", "3", "6"};
    // Asset 6 drops out when the cut-off moves from 31 to 15 December, so its acquisition lies
    // between the two dates.
    QTest::newRow("acquired by then") << QStringList{"1", "", "2026-12-15"} << QStringList{"1", "3"};
    QTest::newRow("family and branch") << QStringList{"1", "2", "2026-12-31"} << QStringList{"3"};
    // A blank family is treated like an empty one: the answer spans families and only the branch
    // narrows it.
    QTest::newRow("branch") << QStringList{" ", "1", "2026-12-31"} << QStringList{"1", "6"};
    QTest::newRow("family not depreciated") << QStringList{"10", "", "2026-12-31"} << QStringList{};
    // The doubled quotes make this one odd family key that matches nothing, so the answer is empty
    // instead of every asset.
    QTest::newRow("hostile family") << QStringList{"1' OR '1'='1", "", "2026-12-31"} << QStringList{};
}

void tst_FormFixedAsset::depreciationAssets()
{
    QFETCH(QStringList, argument);
    QFETCH(QStringList, assets);
    const QVariantMap values = _asset->processRequestExec("GetFixedAssetsDepreciation", QVariant(argument)).toMap();
    QCOMPARE(sortedKeys(values), assets);
    const QString select = _session->takeLastSelect();
    QVERIFY2(select.contains("<RequestName>SELFixedAssetsData</RequestName>"), qPrintable(select));
}

void tst_FormFixedAsset::depreciationValuesOfAnAsset()
{
    const QVariantMap values =
        _asset->processRequestExec("GetFixedAssetsDepreciation", QStringList{"1", "1", "2026-12-31"}).toMap();
    // The list is compared as text and by position: amounts must carry four decimals, such as
    // "1200.0000", while entries such as "3105" and "120" carry none.
    QCOMPARE(values.value("1").toStringList(),
             (QStringList{"Escritorio gerencial", "1200.0000", "500.0000", "20.0000", "300.0000", "3105", "1209", "5105",
                          "120", "310.0000"}));
    // A second query answers only its own assets.
    const QVariantMap second =
        _asset->processRequestExec("GetFixedAssetsDepreciation", QStringList{"2", "", "2026-12-31"}).toMap();
    QCOMPARE(sortedKeys(second), QStringList{"2"});
}

void tst_FormFixedAsset::updateAssets_data()
{
    QTest::addColumn<QStringList>("argument");
    QTest::addColumn<QStringList>("assets");
    // The set differs from the depreciation one because another flag selects it, fldUpdateValue on
    // the asset instead of fldIsDepreciated on its category: asset 4 appears here and asset 3 does
    // not.
    QTest::newRow("every branch") << QStringList{"", "2026-12-31"} << QStringList{"1", "2", "4", "6"};
    QTest::newRow("one branch") << QStringList{"2", "2026-12-31"} << QStringList{"2"};
    // The cut-off applies to updates too: asset 6, also of branch 1, was acquired in December and
    // is missing at the end of January.
    QTest::newRow("acquired by then") << QStringList{"1", "2026-01-31"} << QStringList{"1"};
}

void tst_FormFixedAsset::updateAssets()
{
    QFETCH(QStringList, argument);
    QFETCH(QStringList, assets);
    const QVariantMap values = _asset->processRequestExec("GetFixedAssetsUpdate", QVariant(argument)).toMap();
    QCOMPARE(sortedKeys(values), assets);
}

void tst_FormFixedAsset::assetData_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantMap>("answer");
    // Tells whether a select may reach the server at all, which an empty answer alone cannot show.
    QTest::addColumn<bool>("asked");
    QTest::newRow("asset")
        << " 1 "
        << QVariantMap{{"1", QStringList{"Escritorio gerencial", "1200.0000", "500.0000", "20.0000", "300.0000",
                                             "310.0000"}}} << true;
    QTest::newRow("decimal value")
        << "3" << QVariantMap{{"3", QStringList{"Silla de espera", "150.5000", "60.0000", "0.0000", "0.0000",
                                                       "0.0000"}}} << true;
    // The key is valid, so the server is asked, but the disabled asset yields an empty answer.
    QTest::newRow("disabled asset") << "5" << QVariantMap{} << true;
    // The key goes into the condition without quotes, so text that is not a whole number has to be
    // stopped before a select is built.
    QTest::newRow("no whole number") << "1 OR 1=1" << QVariantMap{} << false;
    QTest::newRow("empty") << "" << QVariantMap{} << false;
}

void tst_FormFixedAsset::assetData()
{
    QFETCH(QString, key);
    QFETCH(QVariantMap, answer);
    QFETCH(bool, asked);
    _session->takeLastSelect();
    QCOMPARE(_asset->processRequestExec("GetFixedAssetData", key).toMap(), answer);
    const QString select = _session->takeLastSelect();
    QCOMPARE(!select.isEmpty(), asked);
    // The trailing " AND" pins the whole key: for " 1 " the select must hold "pkyFixedAsset = 1
    // AND", which "= 10 AND" would not satisfy.
    if (asked)
        QVERIFY2(select.contains("pkyFixedAsset = " + key.trimmed() + " AND"), qPrintable(select));
}

void tst_FormFixedAsset::lookups_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("factory code") << "FactoryCode" << "2" << QVariant("LT-450");
    // A known request that finds nothing answers a valid but empty string; an unknown request, as
    // in the last row, answers an invalid variant.
    QTest::newRow("factory code of no asset") << "FactoryCode" << "99" << QVariant(QString());
    QTest::newRow("key of a factory code") << "KeyFromFactoryCode" << "LT-450"
                                          << QVariant(QStringList{"2", "Portátil contabilidad"});
    // "LT-45" is the beginning of the stored "LT-450", so a prefix match would wrongly find asset
    // 2.
    QTest::newRow("factory code compared whole") << "KeyFromFactoryCode" << "LT-45" << QVariant(QStringList{});
    QTest::newRow("barcode") << "Barcode" << "3" << QVariant("7701003");
    QTest::newRow("key of a barcode") << "KeyFromBarcode" << "7701006"
                                      << QVariant(QStringList{"6", "Mesa de reuniones"});
    QTest::newRow("unknown barcode") << "KeyFromBarcode" << "0000" << QVariant(QStringList{});
    QTest::newRow("key column") << "FLDKey" << "" << QVariant("pkyFixedAsset");
    QTest::newRow("barcode column") << "FLDBarcode" << "" << QVariant("fldBarcode");
    QTest::newRow("sub-group column") << "FLDSubGroup" << "" << QVariant("codSubGroup");
    QTest::newRow("unknown request") << "FLDValue" << "" << QVariant();
}

void tst_FormFixedAsset::lookups()
{
    QFETCH(QString, request);
    QFETCH(QString, argument);
    QFETCH(QVariant, answer);
    const QVariant given = _asset->processRequestExec(request, argument);
    // Validity is compared first because an invalid variant and an empty string both read as ""
    // through toString.
    QCOMPARE(given.isValid(), answer.isValid());
    // A variant holding a list of two texts converts to an empty string, so comparing lists
    // through toString would let different answers pass as equal.
    if (answer.type() == QVariant::StringList)
        QCOMPARE(given.toStringList(), answer.toStringList());
    else
        QCOMPARE(given.toString(), answer.toString());
}

void tst_FormFixedAsset::newAssetIsPreparedNotAccepted()
{
    // The warranty is proposed on the first new asset only.
    QCOMPARE(_firstWarranty, QString("30"));
    _asset->addSetup();
    QCOMPARE(field<DKRegularField>("xrfWarranty")->text(), QString("0"));
    // Assets come from their acquisition: a new one cannot be accepted.
    QVERIFY(!NKFormTestSession::acceptEnabled(_asset));
    // These fields are open only while the asset is new; storedAssetKeepsItsValuesAndSavesItsData
    // checks that the same ones are locked on a stored asset.
    for (const char* name : {"xftCompanyBranch", "xftEmployee", "xtfFamily"})
        QVERIFY2(field<QWidget>(name)->isEnabled(), name);
    for (const char* name : {"xrfValue", "xrfRevaluationCurrencyValue"})
        QVERIFY2(field<QWidget>(name)->isEnabled(), name);
    // isHidden reads the field's own state, so the check means the same whether or not the form
    // itself is on screen.
    QVERIFY(field<QWidget>("xftExchangeRate")->isHidden());
    QVERIFY(field<QWidget>("xdfRemovalDate")->isHidden());
}

void tst_FormFixedAsset::categoryLevelsChain()
{
    _asset->addSetup();
    auto* family = field<DKForeignTextField>("xtfFamily");
    auto* subFamily = field<DKForeignTextField>("xtfSubFamily");
    auto* group = field<DKForeignTextField>("xtfGroup");
    QVERIFY(NKFormTestSession::typeKey(_asset, "xtfFamily", "1"));
    // The next level opens only after the key above it is accepted, and the check polls with the
    // event loop running until it does.
    QTRY_VERIFY(subFamily->isEnabled());
    QVERIFY(NKFormTestSession::typeKey(_asset, "xtfSubFamily", "11"));
    QTRY_VERIFY(group->isEnabled());
    QVERIFY(NKFormTestSession::typeKey(_asset, "xtfGroup", "21"));
    // Another family clears the sub-family, not the levels below it.
    QVERIFY(NKFormTestSession::typeKey(_asset, "xtfFamily", "2"));
    // Sub-family 11 belonged to family 1, so choosing family 2 empties it, while group 21 stays.
    QTRY_COMPARE(subFamily->currentValue(), QString());
    QCOMPARE(group->currentValue(), QString("21"));
    // A sub-family the classification does not allow under the family is refused.
    QVERIFY(!NKFormTestSession::typeKey(_asset, "xtfSubFamily", "11"));
    // A key that is no family disables the sub-family.
    QVERIFY(!NKFormTestSession::typeKey(_asset, "xtfFamily", "11"));
    QTRY_VERIFY(!subFamily->isEnabled());
    Q_UNUSED(family)
}

void tst_FormFixedAsset::storedAssetKeepsItsValuesAndSavesItsData()
{
    QVERIFY(NKFormTestSession::edit(_asset, "1"));
    for (const char* name : {"xtfFamily", "xftCompanyBranch", "xftEmployee", "xrfValue",
                             "xrfRevaluationCurrencyValue"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    // The form shows four decimals, whereas the row read back from the database below gives the
    // same amount as 300.
    QCOMPARE(field<DKRegularField>("xrfAccumulatedDepreciationValue")->text(), QString("300.0000"));
    field<DKRegularField>("xrfName")->setText("Escritorio de gerencia");
    field<DKRegularField>("xrfFactoryKey")->setText("ESC-101");
    QVERIFY(_session->accept(_asset));
    // Each row comes back as one text with its columns joined by "|". The last three columns were
    // not edited and must still hold their stored values.
    QCOMPARE(_session->rows("SELECT fldName, fldFactoryKey, fldValue, fldAccumulatedDepreciationValue, codFamily "
                            "FROM fasFixedAsset WHERE pkyFixedAsset = 1"),
             QStringList{"Escritorio de gerencia|ESC-101|1200|300|1"});
    _asset->resize(560, 640);
    _asset->show();
    // The picture is taken only once the window system has exposed the form; before that there may
    // be nothing painted to save.
    QVERIFY(QTest::qWaitForWindowExposed(_asset));
    QVERIFY(ScreenshotTestSupport::save(_asset, QStringLiteral("FormFixedAsset.png")));
}

// A depreciation run and a transfer change the asset after its window
// read it: the edit saves what the user typed and leaves their values as
// stored.
void tst_FormFixedAsset::editKeepsWhatRunsAndMovementsChangedMeanwhile()
{
    // IFNULL is needed because joining with || turns the whole text into NULL when one part is
    // NULL; '%g' drops trailing zeros, so 325.0 reads "325".
    const QString values = QStringLiteral(
        "SELECT fldName || '|' || printf('%g', fldAccumulatedDepreciationValue) || '|' || "
        "printf('%g', fldYearDepreciationValue) || '|' || IFNULL(codCompanyBranch, '') || '|' || "
        "IFNULL(codEmployeeResponsible, '') FROM fasFixedAsset WHERE pkyFixedAsset = 1");
    QVERIFY(NKFormTestSession::edit(_asset, "1"));
    // This must follow the edit call: the form now holds 300 as the accumulated depreciation while
    // the stored row holds 325, and a save of all its fields would put 300 back.
    _session->rows("UPDATE fasFixedAsset SET fldAccumulatedDepreciationValue = fldAccumulatedDepreciationValue + 25, "
                   "fldYearDepreciationValue = fldYearDepreciationValue + 25, codCompanyBranch = 2, "
                   "codEmployeeResponsible = 22 WHERE pkyFixedAsset = 1");
    const QStringList meanwhile = _session->rows(values);
    QCOMPARE(meanwhile.size(), 1);
    field<DKRegularField>("xrfName")->setText("Escritorio del directorio");
    // Drops the requests noted so far, so the update found below is the one sent by accept.
    _session->clearRecords();
    QVERIFY(_session->accept(_asset));
    // The row as it stood after the UPDATE is the expectation, with only the name replaced; branch
    // 2, employee 22 and both raised amounts must survive the save.
    QStringList expected = meanwhile.first().split('|');
    expected[0] = QStringLiteral("Escritorio del directorio");
    QCOMPARE(_session->rows(values), QStringList{expected.join('|')});
    // Without any update this would be an empty text that passes the next check; the row
    // comparison above is what proves the save took place.
    const QString save = _session->takeSentRequests().filter("RuradaDBUpdate").value(0);
    QVERIFY2(!save.contains("fldAccumulatedDepreciationValue") && !save.contains("codCompanyBranch"), qPrintable(save));
}

void tst_FormFixedAsset::assetWithoutModelKeepsNone()
{
    // An asset of no brand model is saved without one, whatever model the
    // list offers first.
    QVERIFY(NKFormTestSession::edit(_asset, "3"));
    // Changing only the name gives the form something to save while its brand and model stay
    // untouched.
    field<DKRegularField>("xrfName")->setText("Silla de espera azul");
    QVERIFY(_session->accept(_asset));
    // IFNULL turns a missing brand or model into the word 'none'; a model picked up from the list
    // would show its key instead.
    QCOMPARE(_session->rows("SELECT fldName, IFNULL(codBrandModel, 'none'), IFNULL(codBrand, 'none') "
                            "FROM fasFixedAsset WHERE pkyFixedAsset = 3"),
             QStringList{"Silla de espera azul|none|none"});
}

// Creates the QApplication that the form's widgets need. The test class is declared in this source
// file, so its moc output is included right after.
QTEST_MAIN(tst_FormFixedAsset)
#include "tst_formfixedasset.moc"
