/*
 * Plays through asset movements on one shared form: each test starts a movement with start, types
 * the rest, accepts, and then reads what was sent and what the database holds. Kind 1 is an
 * acquisition, 2 a removal and 3 a transfer. Rows saved by one test stay for the later ones, and
 * the annulment and read-only tests build on them; savedBefore runs the earlier test when its rows
 * are absent. The form's look-ups end some time after a key is typed, so several steps wait for a
 * valid status before they go on. Expected amounts, keys and dates depend on the session's
 * starting data.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKFixedAssetsTestSession.h"
#include "NKInventoryTestSession.h"
#include "NKMovementSteps.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QtTest>

#include <memory>

namespace {

const QString movementForm = QStringLiteral("FormFixedAssetMovement");
// The usual date of the movements. It lies in an open fiscal month and before the shelf's transfer
// of 2026-12-20, and it is written out as 2026-12-10 in expected database texts, which must change
// along with it.
const QDate movementDate(2026, 12, 10);
// Upper limit for a wait in milliseconds; a wait ends as soon as its condition holds.
constexpr int waitMs = 10000;

} // namespace

// The asset movement against the stand-in server over real TCP: what each
// kind opens and fills, the checks of a save and of an annulment, and the
// saves of an acquisition typed in and one out of stock, a removal and a
// transfer, each with what it books in the same request (the asset, the
// stock egress, the entry) and what landed; a save the server refuses once
// and that the user accepts again; the annulments that put the asset back.
class tst_FormFixedAssetMovement : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order declared, and that order matters here: the three saving
    // tests come before annulmentsPutTheAssetBack, and that one comes before
    // oneAssetThroughItsThreeMovements, which stores a newer removal.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void kindsOpenTheirFields_data();
    void kindsOpenTheirFields();
    void subFamilyPanelIsNarrowed();
    void modelsFollowTheBrand_data();
    void modelsFollowTheBrand();
    void laterMovementsBlock_data();
    void laterMovementsBlock();
    void duplicateAssetIsRefused();
    void acquisitionTypedInBooksAssetAndEntry();
    void acquisitionFromStockBooksItsEgress();
    void removalAnnulsTheDepreciatedAsset();
    void transferMovesTheAssetWithoutEntry();
    void refusedSaveIsAcceptedAgainOnce();
    void annulmentsPutTheAssetBack();
    void oneAssetThroughItsThreeMovements();
    void savedMovementIsShownReadOnly();

private:
    // Looks up a child of the movement form by object name and class. The result is null when
    // either does not match and is used unchecked, so names and classes must follow the form.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _movement->findChild<Widget*>(QLatin1String(name));
    }
    // A new movement of that kind and date, with its document number.
    bool start(const QString& kind, const QDate& date, const QString& number);
    // The asset group of an acquisition typed in.
    bool typeNewAsset(const QString& key, const QString& name, const QString& value);
    // The highest movement key. Right after a save it is the new movement, and comparing it before
    // and after a refused save shows that nothing was added.
    QString lastMovement() const;
    // The first row of the result, or an empty text when there is none. Several columns are joined
    // in the SQL with ||, which gives NULL as soon as one part is NULL; that is why columns that
    // may be NULL are wrapped in IFNULL.
    QString value(const QString& sql) const { return _session->rows(sql).value(0); }
    // The earlier case run first when the movements it saves are not on
    // record (the movements of that document number: this case runs alone).
    void savedBefore(void (tst_FormFixedAssetMovement::*earlierCase)(), const QString& documentNumber);
    // All the messages the host has logged, one per line. Tests search it for the expected refusal
    // and also use it as the text of a failure, so that an unexpected refusal tells its own
    // reason.
    QString logs() const { return _session->host().logTexts().join('\n'); }

    std::unique_ptr<NKInventoryTestSession> _session;
    // Obtained from the session and not deleted here; cleared before the session is reset.
    NKComponentBase* _movement = nullptr;
};

// Starts a session with accounting and stock, then opens the forms the movement works with before
// the movement form itself. The error text is filled by the session helpers and shown when a step
// fails.
void tst_FormFixedAssetMovement::initTestCase()
{
    QString error;
    _session = NKMovementSteps::accountingSession(
        QStringList{movementForm, "FormFixedAsset", "FormFixedAssetCategory", "FormFixedAssetClassification",
                    "FormCompany", "FormPerson"}
            + NKFixedAssetsTestSession::documentStandins(),
        {FileTestSupport::sourcePath("tests/forms/fixedassets/movementmodules")}, &error);
    QVERIFY2(_session, qPrintable(error));
    QVERIFY2(NKMovementSteps::openMovement(*_session, &error), qPrintable(error));
    for (const char* name : {"FormFixedAssetCategory", "FormFixedAsset", "FormFixedAssetMovementType", "FormBrand",
                             "FormBrandModel"})
        QVERIFY2(_session->open(name), name);
    _movement = _session->open(movementForm);
    QVERIFY(_movement);
}

// Empties the session's recordings before each test and each data row. The database is left alone,
// which is what lets savedBefore find the movements of earlier tests.
void tst_FormFixedAssetMovement::init()
{
    _session->clearRecords();
}

void tst_FormFixedAssetMovement::cleanupTestCase()
{
    _movement = nullptr;
    _session.reset();
}

// Brings the form to a new movement and returns true only once it is ready for the rest of the
// typing. The kind is set before the date and number, because choosing a kind resets part of the
// form. It does not save: several tests use it and leave without accepting, and the next call then
// goes on with the form that is already adding.
bool tst_FormFixedAssetMovement::start(const QString& kind, const QDate& date, const QString& number)
{
    // A form already adding is used as it is. Otherwise the slot is called by name, and both
    // results count: invokeMethod tells whether the slot could be called, the action afterwards
    // whether the form really began a new record.
    if (_movement->componentCurrentAction() != NKComponentBase::Adding
        && (!QMetaObject::invokeMethod(_movement, "functionAddRecord")
            || _movement->componentCurrentAction() != NKComponentBase::Adding))
        return false;
    field<DKForeignComboField>("xfcType")->setCurrentValue(kind);
    field<DKDateField>("xdfDate")->setDate(date);
    field<DKRegularField>("xrfDocumentNumber")->setText(number);
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    // The steps are joined by &&, so a kind that was not taken stops the rest. Typing the context
    // sets off the look-up of the exchange rate; the wait ends when the rate has a value and is
    // valid, so that no test accepts a movement with its rate still on the way.
    return _movement->processRequestExec("CurrentMovementType", {}).toString() == kind
        && NKFormTestSession::typeKey(_movement, "xftContext", "1")
        && QTest::qWaitFor(
            [rate] { return !rate->currentValue().isEmpty() && rate->status() == DKForeignTextField::Valid; }, waitMs);
}

// Fills what an acquisition without a stock item needs: family 1, branch 2 and person 2, with the
// same amount as value and original value. The incoming date is movementDate whatever date start
// was given. Tests rely on branch 2 later, for example as the previous branch of the transfer V-2.
bool tst_FormFixedAssetMovement::typeNewAsset(const QString& key, const QString& name, const QString& value)
{
    field<QLineEdit>("xpkFixedAsset")->setText(key);
    field<DKRegularField>("xrfName")->setText(name);
    field<DKRegularField>("xrfValue")->setText(value);
    field<DKRegularField>("xrfOriginalValue")->setText(value);
    field<DKDateField>("xdfIncomingDate")->setDate(movementDate);
    return NKFormTestSession::typeKey(_movement, "xtfFamily", "1")
        && NKFormTestSession::typeKey(_movement, "xftBranch", "2")
        && NKFormTestSession::typeKey(_movement, "xftPerson", "2");
}

// Takes a pointer to another test and calls it directly, inside the running one. A failed check in
// it ends only that inner function and marks the running test as failed, so callers look at
// QTest::currentTestFailed() before they go on. Annulled movements count too, since the query does
// not look at sysEnabled. The document number must be one that only that earlier test saves;
// laterMovementsBlock types V-1 as well but never accepts it.
void tst_FormFixedAssetMovement::savedBefore(void (tst_FormFixedAssetMovement::*earlierCase)(),
                                             const QString& documentNumber)
{
    if (value(QStringLiteral("SELECT COUNT(*) FROM fasFixedAssetMovement WHERE fldDocumentNumber = '%1'")
                  .arg(documentNumber))
        == QLatin1String("0"))
        (this->*earlierCase)();
}

QString tst_FormFixedAssetMovement::lastMovement() const
{
    return value("SELECT MAX(pkyFixedAssetMovement) FROM fasFixedAssetMovement");
}

// typedIn says that the asset's data is entered by hand instead of picking an existing asset,
// movesPeople that branch and person can be chosen, and entry that an account entry is proposed. A
// transfer is the only kind without an entry, a removal the only one that leaves branch and person
// locked.
void tst_FormFixedAssetMovement::kindsOpenTheirFields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("typedIn");
    QTest::addColumn<bool>("movesPeople");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("assetKey");
    QTest::newRow("acquisition") << "1" << true << true << true << "";
    QTest::newRow("removal") << "2" << false << false << true << "Dummy";
    QTest::newRow("transfer") << "3" << false << true << false << "Dummy";
}

void tst_FormFixedAssetMovement::kindsOpenTheirFields()
{
    QFETCH(QString, kind);
    QFETCH(bool, typedIn);
    QFETCH(bool, movesPeople);
    QFETCH(bool, entry);
    QFETCH(QString, assetKey);
    // Each kind starts from another, so that what it clears shows.
    QVERIFY(start(kind == "1" ? "2" : "1", movementDate, "K-1"));
    // Values different from the defaults, 90 against 30 and 12 against 0, so that the checks at
    // the end can tell a reset field from one that was never touched.
    field<DKRegularField>("xrfWarranty")->setText("90");
    field<DKRegularField>("xrfAccDep")->setText("12");
    field<DKForeignComboField>("xfcType")->setCurrentValue(kind);
    // isHidden and not isVisible: a child of a window that is not on screen is never visible,
    // while isHidden tells whether the form itself hid the group.
    QCOMPARE(field<QGroupBox>("gbxFixedAsset")->isHidden(), !typedIn);
    QCOMPARE(field<DKRegularField>("xrfValue")->isEnabled(), typedIn);
    QCOMPARE(field<DKForeignTextField>("xftFixedAsset")->isEnabled(), !typedIn);
    QCOMPARE(field<DKForeignTextField>("xftBranch")->isEnabled(), movesPeople);
    QCOMPARE(field<DKForeignTextField>("xftPerson")->isEnabled(), movesPeople);
    QCOMPARE(field<DKForeignTextField>("xftItem")->isEnabled(), typedIn);
    QCOMPARE(field<QCheckBox>("xbfGenerateAccountEntry")->isChecked(), entry);
    QCOMPARE(field<QLineEdit>("xpkFixedAsset")->text(), assetKey);
    QCOMPARE(field<DKRegularField>("xrfWarranty")->text(), QStringLiteral("30"));
    QCOMPARE(field<DKRegularField>("xrfAccDep")->text(), QStringLiteral("0"));
    QCOMPARE(field<DKForeignTextField>("xtfFamily")->currentValue(), QString());
}

void tst_FormFixedAssetMovement::subFamilyPanelIsNarrowed()
{
    QVERIFY(start("1", movementDate, "S-1"));
    // The sub-family's panel lists level 2 under the family typed.
    QVERIFY(NKFormTestSession::typeKey(_movement, "xtfFamily", "1"));
    // Drops what start and the typed family recorded, so that only the panel's own work follows.
    _session->clearRecords();
    // Calls the slot that prepares a search panel by its name. The type in Q_ARG must be spelled
    // as in the slot's signature, otherwise invokeMethod finds no match and returns false.
    QVERIFY(QMetaObject::invokeMethod(_movement, "preShowSearchPanel",
                                      Q_ARG(DKForeignTextField*, field<DKForeignTextField>("xtfSubFamily"))));
    // The narrowing shows in the category form, which is why initTestCase has to open that form:
    // of the sub-families only 11 belongs to family 1 in this session's data.
    QCOMPARE(NKFormTestSession::shownKeys(_session->form("FormFixedAssetCategory")), QStringList{"11"});
}

void tst_FormFixedAssetMovement::modelsFollowTheBrand_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QStringList>("models");
    QTest::newRow("Andina") << "1" << QStringList{"Clásica"};
    QTest::newRow("Toyota") << "2" << QStringList{"Hilux"};
}

void tst_FormFixedAssetMovement::modelsFollowTheBrand()
{
    QFETCH(QString, brand);
    QFETCH(QStringList, models);
    QVERIFY(start("1", movementDate, "M-1"));
    auto* brands = field<DKForeignComboField>("xfcBrand");
    // Emptied first, so that choosing the brand is a change even when the form already shows it,
    // and the list of models has a reason to be filled again.
    brands->setCurrentIndex(-1);
    brands->setCurrentValue(brand);
    auto* modelList = field<DKForeignComboField>("xfcBrandModel");
    // Reads the list anew at each retry. The whole list is compared, so models left over from the
    // brand chosen before would fail the test as well.
    const auto shown = [modelList] {
        QStringList texts;
        for (int index = 0; index < modelList->count(); ++index)
            texts << modelList->itemText(index);
        return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shown(), models, waitMs);
}

// The last column is a piece of the WHERE clause expected in the query the request sends; an empty
// text means that no query may be sent at all. The first two rows are the two sides of the limit:
// for 2026-12-19 the transfer of the 20th is later and blocks, for 2026-12-20 it is not greater
// and does not.
void tst_FormFixedAssetMovement::laterMovementsBlock_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("where");
    // The shelf has a transfer on 2026-12-20: only strictly later dates block.
    QTest::newRow("later transfer") << "DateValidation" << "3" << QDate(2026, 12, 19) << false
                                    << "codFixedAsset = 3 AND fldDate > '2026-12-19'";
    QTest::newRow("same date") << "DateValidation" << "3" << QDate(2026, 12, 20) << true
                               << "codFixedAsset = 3 AND fldDate > '2026-12-20'";
    QTest::newRow("no asset: no query") << "DateValidation" << "" << movementDate << true << "";
    QTest::newRow("not a key: no query") << "DateValidation" << "3 OR 1=1" << movementDate << false << "";
    // The desk is depreciated; the chair never was.
    QTest::newRow("depreciated") << "MovValidation" << "1" << movementDate << false << "pkyFixedAsset = 1 AND";
    QTest::newRow("never depreciated") << "MovValidation" << "2" << movementDate << true << "pkyFixedAsset = 2 AND";
}

void tst_FormFixedAssetMovement::laterMovementsBlock()
{
    QFETCH(QString, request);
    QFETCH(QString, asset);
    QFETCH(QDate, date);
    QFETCH(bool, allowed);
    QFETCH(QString, where);
    QVERIFY(start("2", date, "V-1"));
    // Throws away the last query of the look-ups that start set off. What is taken after the
    // request can then only be the request's own query, or nothing.
    _session->takeLastSelect();
    QCOMPARE(_movement->processRequestExec(request, asset).toBool(), allowed);
    // The query travels inside XML, where > is written as an entity; it is turned back so that the
    // expected text can be written as plain SQL.
    const QString select = _session->takeLastSelect().replace("&gt;", ">");
    // Rows without a query end here, before the log is checked: the refused text that is no key is
    // judged by its answer alone.
    if (where.isEmpty()) {
        QCOMPARE(select, QString());
        return;
    }
    QVERIFY2(select.contains(where), qPrintable(select));
    if (!allowed)
        QVERIFY2(logs().contains(QString("Ya existen movimientos del activo fijo con código '%1'").arg(asset)),
                 qPrintable(logs()));
}

// Three reasons for a refusal on one form, without leaving it: a name already in use, the code of
// an annulled asset, and a date in a closed month. A refused accept leaves the form adding, so the
// second attempt simply types over the first.
void tst_FormFixedAssetMovement::duplicateAssetIsRefused()
{
    const QString before = lastMovement();
    QVERIFY(start("1", movementDate, "D-1"));
    // The name of an enabled asset, under a new code.
    QVERIFY(typeNewAsset("77", "Silla de espera", "100"));
    QVERIFY(!_session->accept(_movement));
    QVERIFY2(logs().contains("Ya existe activo fijo con código '2' o con nombre 'Silla de espera' generado "),
             qPrintable(logs()));
    // An unchanged highest key shows that the refusal came before any movement was stored.
    QCOMPARE(lastMovement(), before);
    // The code of an annulled asset is taken all the same.
    QVERIFY(typeNewAsset("90", "Archivador nuevo", "100"));
    QVERIFY(!_session->accept(_movement));
    QVERIFY2(logs().contains("El código '90' es del activo fijo anulado 'Escritorio dado de baja', y un código no se "
                             "usa dos veces. Escriba otro código y vuelva a aceptar."),
             qPrintable(logs()));
    QCOMPARE(lastMovement(), before);
    // Closed month: January 2027 is no open fiscal month.
    field<DKDateField>("xdfDate")->setDate(QDate(2027, 1, 5));
    // Calls the form's check directly instead of accepting: only the verdict on the date is
    // wanted, and no save is started.
    QVERIFY(!_movement->validateFormRecord(nullptr));
    QVERIFY(logs().contains("Fecha no autorizada"));
}

void tst_FormFixedAssetMovement::acquisitionTypedInBooksAssetAndEntry()
{
    QVERIFY(start("1", movementDate, "AF-10"));
    // The apostrophe in the name is on purpose. It has to be doubled in the SQL that is sent and
    // arrive as a single one in the stored name; both are checked below.
    QVERIFY(typeNewAsset("40", "Archivador O'Brien", "500"));
    field<DKTextField>("xtfDescription")->setPlainText("Compra de archivador");
    _movement->resize(680, 640);
    QVERIFY(ScreenshotTestSupport::save(_movement, QStringLiteral("FormFixedAssetMovement.png")));
    // Discards the requests sent so far, so that those taken after accept are the ones of this
    // save.
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_movement), qPrintable(logs()));

    // One request: the movement, its entry, the new asset and the link.
    const QString request = NKFixedAssetsTestSession::saveInto(_session->takeSentRequests(), "fasFixedAssetMovement");
    // The closing tag is part of the search: without it, looking for fasFixedAsset would already
    // hit fasFixedAssetMovement and the order would prove nothing.
    const int movementAt = request.indexOf("<Table>fasFixedAssetMovement</Table>");
    const int entryAt = request.indexOf("<Table>actAccountEntry</Table>");
    const int assetAt = request.indexOf("<Table>fasFixedAsset</Table>");
    // indexOf gives -1 for a table that is absent. The first is tested against 0 and each of the
    // others must be greater than the one before, so a missing table fails as surely as a wrong
    // order.
    QVERIFY2(movementAt >= 0 && entryAt > movementAt && assetAt > entryAt, qPrintable(request));
    QVERIFY(request.contains("LID - fasFixedAssetMovement - 0|40"));
    // Keys bare, texts quoted, empty optional values NULL, an empty brand ''.
    QVERIFY2(request.contains("40|'Archivador O''Brien'|'1'|NULL|NULL|NULL|''|2|"), qPrintable(request));
    QVERIFY2(!request.contains("<Table>invItemMovement</Table>"), "no stock egress without an item");

    const QString movement = lastMovement();
    QCOMPARE(value(QString("SELECT codFixedAsset || '|' || codType || '|' || IFNULL(codItemMovement, 'none') FROM "
                           "fasFixedAssetMovement WHERE pkyFixedAssetMovement = %1")
                       .arg(movement)),
             QStringLiteral("40|1|none"));
    // Empty sub-family, group, sub-group, barcode, model and brand stored
    // as NULL; maintenance 0 from today to today; updated;
    // removal date the incoming date; the same currency keeps the values.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // The five N in a row are the five optional columns found NULL, joined without a separator;
    // the one after the next bar is the brand. printf('%g') writes the amounts without trailing
    // zeros, 500 and not 500.0, and the single arg(today) fills both %1 of the expected text.
    QCOMPARE(value("SELECT fldName || '|' || codFamily || '|' || IFNULL(codSubFamily, 'N') || IFNULL(codGroup, 'N') || "
                   "IFNULL(codSubGroup, 'N') || IFNULL(fldBarcode, 'N') || IFNULL(codBrandModel, 'N') || '|' || "
                   "IFNULL(codBrand, 'N') || '|' || codEmployeeResponsible || '|' || codCompanyBranch || '|' || "
                   "fldWarranty || '|' || fldMaintenance || '|' || fldMaintenanceStartDate || '|' || "
                   "fldMaintenanceEndDate || '|' || fldUpdateValue || '|' || printf('%g', fldValue) || '|' || "
                   "printf('%g', fldRevaluationCurrencyValue) || '|' || fldIncomingDate || '|' || fldRemovalDate "
                   "|| '|' || printf('%g', fldAccumulatedRevaluationValue) || '|' || txtDescription "
                   "FROM fasFixedAsset WHERE pkyFixedAsset = 40"),
             QString("Archivador O'Brien|1|NNNNN|N|2|2|30|0|%1|%1|1|500|500|2026-12-10|2026-12-10|0|Compra de "
                     "archivador")
                 .arg(today));
    // Debit the family's account, credit the outstanding account.
    const QString entry = value(QString("SELECT codAccountEntry FROM fasFixedAssetMovement WHERE "
                                        "pkyFixedAssetMovement = %1")
                                    .arg(movement));
    // The entry points back to its origin: its document number is the movement's AF-10 behind a
    // prefix, and it carries the form's name and the movement's key.
    QCOMPARE(value(QString("SELECT fldDocumentNumber || '|' || codType || '|' || fldParentComponent || '|' || "
                           "cosComponentKey FROM actAccountEntry WHERE pkyAccountEntry = %1")
                       .arg(entry)),
             QString("FAS--AF-10|1|FormFixedAssetMovement|%1").arg(movement));
    // Ordered by the detail key, so the lines come as they were written: debit 500 on 1201, then
    // credit 500 on 1250. Both sides are equal, as an entry must be.
    QCOMPARE(_session->rows(QString("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', "
                                    "fldCredit) FROM actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY "
                                    "pkyAccountEntryDetail")
                                .arg(entry)),
             (QStringList{"1201|500|0", "1250|0|500"}));
}

// Choosing an item replaces most of the typing: the asset takes the item's key 701 and its unit
// cost 750, and the family, branch and person are still to be entered.
void tst_FormFixedAssetMovement::acquisitionFromStockBooksItsEgress()
{
    QVERIFY(start("1", movementDate, "7"));
    // The item fills the asset: its code, name, codes and unit cost.
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftItem", "701"));
    QCOMPARE(field<QLineEdit>("xpkFixedAsset")->text(), QStringLiteral("701"));
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QStringLiteral("Escritorio de stock"));
    QCOMPARE(field<DKRegularField>("xrfFactoryKey")->text(), QStringLiteral("ED-F"));
    QCOMPARE(field<DKRegularField>("xrfBarcode")->text(), QStringLiteral("7780701"));
    QCOMPARE(field<DKRegularField>("xrfValue")->text().toDouble(), 750.0);
    QVERIFY(NKFormTestSession::typeKey(_movement, "xtfFamily", "1"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftBranch", "1"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftPerson", "1"));
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_movement), qPrintable(logs()));
    const QString request = NKFixedAssetsTestSession::saveInto(_session->takeSentRequests(), "fasFixedAssetMovement");
    // Movement, stock egress, entry, asset: in that order, in one request.
    const int egressAt = request.indexOf("<Table>invItemMovement</Table>");
    // Two conditions against the egress: the entry and the asset must both come after it, and it
    // after the movement. The order between entry and asset is not compared here.
    QVERIFY2(egressAt > request.indexOf("<Table>fasFixedAssetMovement</Table>")
                 && request.indexOf("<Table>actAccountEntry</Table>") > egressAt
                 && request.indexOf("<Table>fasFixedAsset</Table>") > egressAt,
             qPrintable(request));

    const QString movement = lastMovement();
    // Both links in one text: position 0 is the stock egress, position 1 the entry. Were either
    // missing, the joined text would be NULL and the queries below would find nothing.
    const QStringList links = value(QString("SELECT codItemMovement || '|' || codAccountEntry FROM "
                                            "fasFixedAssetMovement WHERE pkyFixedAssetMovement = %1")
                                        .arg(movement))
                                  .split('|');
    // The egress is booked from warehouse 1 under the movement's number 7 with a prefix, and names
    // this form as its origin.
    QCOMPARE(value(QString("SELECT fldDocumentNumber || '|' || codType || '|' || codTypeConcept || '|' || "
                           "codSourceWarehouse || '|' || cosComponentKey FROM invItemMovement WHERE "
                           "pkyItemMovement = %1")
                       .arg(links.value(0))),
             QStringLiteral("FAM--7|2|804|1|FormFixedAssetMovement"));
    QCOMPARE(_session->rows(QString("SELECT codItem || '|' || printf('%g', fldQuantity) FROM invItemMovementDetail "
                                    "WHERE codItemMovement = %1")
                                .arg(links.value(0))),
             QStringList{"701|1"});
    // One unit is left of the two in stock. annulmentsPutTheAssetBack expects 2 again once this
    // acquisition is annulled.
    QCOMPARE(value("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated WHERE codWarehouse = 1 AND "
                   "codItem = 701"),
             QStringLiteral("1"));
    // The entry credits the warehouse's account, not the outstanding one.
    QCOMPARE(_session->rows(QString("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', "
                                    "fldCredit) FROM actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY "
                                    "pkyAccountEntryDetail")
                                .arg(links.value(1))),
             (QStringList{"1201|750|0", "113|0|750"}));
    QCOMPARE(value("SELECT codFamily || '|' || printf('%g', fldValue) FROM fasFixedAsset WHERE pkyFixedAsset = 701"),
             QStringLiteral("1|750"));
}

void tst_FormFixedAssetMovement::removalAnnulsTheDepreciatedAsset()
{
    QVERIFY(start("2", movementDate, "B-1"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftFixedAsset", "1"));
    QCOMPARE(field<DKRegularField>("xrfValue")->text().toDouble(), 1000.0);
    // MovValidation answers false for this same asset in laterMovementsBlock, yet its removal is
    // accepted: having been depreciated does not keep an asset from being removed.
    QVERIFY2(_session->accept(_movement), qPrintable(logs()));
    const QString movement = lastMovement();
    // A removal keeps the asset's row. It is no longer enabled or authorized, and its removal date
    // becomes the date of the movement.
    QCOMPARE(value("SELECT sysEnabled || '|' || sysAuthorized || '|' || fldRemovalDate FROM fasFixedAsset "
                   "WHERE pkyFixedAsset = 1"),
             QStringLiteral("0|0|2026-12-10"));
    // Value 1000, revaluation 200, depreciation 300: the depreciation line
    // on top, the asset credited 1200, the counter account debited 900.
    const QString entry = value(QString("SELECT codAccountEntry FROM fasFixedAssetMovement WHERE "
                                        "pkyFixedAssetMovement = %1")
                                    .arg(movement));
    // The asset leaves with 1000 + 200 = 1200. Of that, 300 is already depreciated, so 1200 - 300
    // = 900 goes to the counter account. Debits of 300 and 900 balance the credit of 1200.
    QCOMPARE(_session->rows(QString("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', "
                                    "fldCredit) FROM actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY "
                                    "pkyAccountEntryDetail")
                                .arg(entry)),
             (QStringList{"1209|300|0", "1201|0|1200", "1250|900|0"}));
    QCOMPARE(value(QString("SELECT codType FROM actAccountEntry WHERE pkyAccountEntry = %1").arg(entry)),
             QStringLiteral("2"));
}

void tst_FormFixedAssetMovement::transferMovesTheAssetWithoutEntry()
{
    QVERIFY(start("3", movementDate, "T-1"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftFixedAsset", "2"));
    // The asset's own branch and employee come first; the user changes them.
    QCOMPARE(field<DKForeignTextField>("xftBranch")->currentValue(), QStringLiteral("1"));
    // Typed only after the asset's own branch was seen in the field: choosing the asset fills
    // branch and person, so values typed earlier would be overwritten.
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftBranch", "2"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftPerson", "2"));
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_movement), qPrintable(logs()));
    const QString request = NKFixedAssetsTestSession::saveInto(_session->takeSentRequests(), "fasFixedAssetMovement");
    // Searched without tags, so neither the entry nor its detail lines may appear in the request.
    QVERIFY2(!request.contains("actAccountEntry"), qPrintable(request));
    // The movement keeps where the asset was before, branch 1 and person 1. These are the values
    // the asset has again after the transfer is annulled.
    QCOMPARE(value(QString("SELECT codPreviousBranch || '|' || codPreviousPerson || '|' || IFNULL(codAccountEntry, "
                           "'none') FROM fasFixedAssetMovement WHERE pkyFixedAssetMovement = %1")
                       .arg(lastMovement())),
             QStringLiteral("1|1|none"));
    QCOMPARE(value("SELECT codCompanyBranch || '|' || codEmployeeResponsible FROM fasFixedAsset WHERE "
                   "pkyFixedAsset = 2"),
             QStringLiteral("2|2"));
}

// The refusal is placed on the insert of the asset, which comes after the movement and the entry
// in the request. If the parts before it stayed behind, the counts would show it.
void tst_FormFixedAssetMovement::refusedSaveIsAcceptedAgainOnce()
{
    QVERIFY(start("1", movementDate, "R-1"));
    QVERIFY(typeNewAsset("50", "Mesa de reuniones", "300"));
    const QString movementsBefore = value("SELECT COUNT(*) FROM fasFixedAssetMovement");
    const QString entriesBefore = value("SELECT COUNT(*) FROM actAccountEntry");
    QVERIFY(_session->refuseOnce("fasFixedAsset", NKTestServerSession::Insert));
    // accept returns true although the server refuses: the form's own checks passed and the save
    // was sent. Whether it was stored can be seen only from the database, hence the counts.
    QVERIFY(_session->accept(_movement));
    QCOMPARE(value("SELECT COUNT(*) FROM fasFixedAssetMovement"), movementsBefore);
    QVERIFY(NKFormTestSession::acceptEnabled(_movement));
    // What the user typed is still there; the next Accept stores it all once.
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QStringLiteral("Mesa de reuniones"));
    QVERIFY2(_session->accept(_movement), qPrintable(logs()));
    // Exactly one more movement and one more entry after two attempts: the refused one left
    // nothing, and the second did not write its parts twice.
    QCOMPARE(value("SELECT COUNT(*) FROM fasFixedAssetMovement").toInt(), movementsBefore.toInt() + 1);
    QCOMPARE(value("SELECT COUNT(*) FROM actAccountEntry").toInt(), entriesBefore.toInt() + 1);
    QCOMPARE(value("SELECT COUNT(*) FROM fasFixedAsset WHERE pkyFixedAsset = 50"), QStringLiteral("1"));
    QCOMPARE(value(QString("SELECT codFixedAsset FROM fasFixedAssetMovement WHERE pkyFixedAssetMovement = %1")
                       .arg(lastMovement())),
             QStringLiteral("50"));
}

void tst_FormFixedAssetMovement::annulmentsPutTheAssetBack()
{
    // The acquisition out of stock, the removal of the desk and the
    // transfer of the chair that the earlier cases saved.
    savedBefore(&tst_FormFixedAssetMovement::acquisitionFromStockBooksItsEgress, "7");
    savedBefore(&tst_FormFixedAssetMovement::removalAnnulsTheDepreciatedAsset, "B-1");
    savedBefore(&tst_FormFixedAssetMovement::transferMovesTheAssetWithoutEntry, "T-1");
    // A failure inside one of those tests does not leave this function by itself, and without
    // their movements the checks below would have nothing to work on.
    if (QTest::currentTestFailed())
        return;
    // The shelf's acquisition has a later transfer: refused, asset kept.
    QVERIFY(NKFormTestSession::edit(_movement, "3"));
    QVERIFY(!_session->pressAnnulAgreeing(_movement));
    QVERIFY2(logs().contains("Ya existen movimientos del activo fijo con código '3'"), qPrintable(logs()));
    // The refused annulment must not have touched the movement either: it is still enabled.
    QCOMPARE(value("SELECT sysEnabled FROM fasFixedAssetMovement WHERE pkyFixedAssetMovement = 3"),
             QStringLiteral("1"));

    // The transfer of the chair: back to its branch and employee.
    const QString transfer =
        value("SELECT MAX(pkyFixedAssetMovement) FROM fasFixedAssetMovement WHERE codType = 3 AND codFixedAsset = 2");
    QVERIFY(!transfer.isEmpty());
    // Loads the stored movement into the form first, because the annulment works on the record
    // being edited.
    QVERIFY(NKFormTestSession::edit(_movement, transfer));
    QVERIFY2(_session->pressAnnulAgreeing(_movement), qPrintable(logs()));
    QCOMPARE(value("SELECT codCompanyBranch || '|' || codEmployeeResponsible FROM fasFixedAsset WHERE "
                   "pkyFixedAsset = 2"),
             QStringLiteral("1|1"));

    // The acquisition out of stock: the asset annulled, the stock back.
    const QString fromStock = value("SELECT pkyFixedAssetMovement FROM fasFixedAssetMovement WHERE codFixedAsset = 701");
    QVERIFY(!fromStock.isEmpty());
    QVERIFY(NKFormTestSession::edit(_movement, fromStock));
    QVERIFY2(_session->pressAnnulAgreeing(_movement), qPrintable(logs()));
    // Annulling an acquisition disables the asset it created and does not delete it, so its code
    // stays taken, as duplicateAssetIsRefused shows for code 90.
    QCOMPARE(value("SELECT sysEnabled FROM fasFixedAsset WHERE pkyFixedAsset = 701"), QStringLiteral("0"));
    QCOMPARE(value("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated WHERE codWarehouse = 1 AND "
                   "codItem = 701"),
             QStringLiteral("2"));

    // The removal of the desk: enabled and authorized again.
    const QString removal = value("SELECT MAX(pkyFixedAssetMovement) FROM fasFixedAssetMovement WHERE codType = 2");
    // The highest key among the removals is the desk's only as long as no later removal is stored.
    // oneAssetThroughItsThreeMovements saves one for another asset, so it has to stay behind this
    // test.
    QVERIFY(NKFormTestSession::edit(_movement, removal));
    QVERIFY2(_session->pressAnnulAgreeing(_movement), qPrintable(logs()));
    QCOMPARE(value("SELECT sysEnabled || '|' || sysAuthorized FROM fasFixedAsset WHERE pkyFixedAsset = 1"),
             QStringLiteral("1|1"));
    // An annulled movement stays annulled.
    QVERIFY(!_movement->enableDisableValidation(true, false));
}

// Takes asset 60 from acquisition through transfer to removal on the 1st, 5th and 10th of
// December. The dates must rise, since a later movement of the same asset blocks an earlier one.
void tst_FormFixedAssetMovement::oneAssetThroughItsThreeMovements()
{
    QVERIFY(start("1", QDate(2026, 12, 1), "V-1"));
    QVERIFY(typeNewAsset("60", "Vitrina", "800"));
    QVERIFY2(_session->accept(_movement), qPrintable(logs()));
    QVERIFY(start("3", QDate(2026, 12, 5), "V-2"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftFixedAsset", "60"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftBranch", "1"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftPerson", "1"));
    QVERIFY2(_session->accept(_movement), qPrintable(logs()));
    QVERIFY(start("2", QDate(2026, 12, 10), "V-3"));
    QVERIFY(NKFormTestSession::typeKey(_movement, "xftFixedAsset", "60"));
    QVERIFY2(_session->accept(_movement), qPrintable(logs()));
    // Only the transfer records a previous branch: 2, the one typeNewAsset typed. For the
    // acquisition and the removal the column is NULL and shows as '-'.
    QCOMPARE(_session->rows("SELECT codType || '|' || fldDocumentNumber || '|' || IFNULL(codPreviousBranch, '-') FROM "
                            "fasFixedAssetMovement WHERE codFixedAsset = 60 ORDER BY fldDate"),
             (QStringList{"1|V-1|-", "3|V-2|2", "2|V-3|-"}));
    QCOMPARE(value("SELECT codCompanyBranch || '|' || sysEnabled FROM fasFixedAsset WHERE pkyFixedAsset = 60"),
             QStringLiteral("1|0"));

    // The acquisition cannot go while the later movements stand; the
    // removal can, and the asset is in service again where it was moved.
    const QString acquisition =
        value("SELECT pkyFixedAssetMovement FROM fasFixedAssetMovement WHERE fldDocumentNumber = 'V-1'");
    QVERIFY(NKFormTestSession::edit(_movement, acquisition));
    // The transfer and the removal are both later than the acquisition, so it is refused. The
    // removal is the newest movement of the asset and can be annulled even though the transfer
    // still stands.
    QVERIFY(!_session->pressAnnulAgreeing(_movement));
    const QString removal =
        value("SELECT pkyFixedAssetMovement FROM fasFixedAssetMovement WHERE fldDocumentNumber = 'V-3'");
    QVERIFY(NKFormTestSession::edit(_movement, removal));
    QVERIFY2(_session->pressAnnulAgreeing(_movement), qPrintable(logs()));
    QCOMPARE(value(QString("SELECT sysEnabled FROM fasFixedAssetMovement WHERE pkyFixedAssetMovement = %1")
                       .arg(removal)),
             QStringLiteral("0"));
    // Branch 1 is where the transfer took the asset, not branch 2 of its acquisition: annulling
    // the removal undoes that one step only.
    QCOMPARE(value("SELECT codCompanyBranch || '|' || sysEnabled || '|' || sysAuthorized FROM fasFixedAsset WHERE "
                   "pkyFixedAsset = 60"),
             QStringLiteral("1|1|1"));
    // The removal's entry went with it.
    QCOMPARE(value(QString("SELECT E.sysEnabled FROM actAccountEntry AS E, fasFixedAssetMovement AS M WHERE "
                           "M.pkyFixedAssetMovement = %1 AND E.pkyAccountEntry = M.codAccountEntry")
                       .arg(removal)),
             QStringLiteral("0"));
}

void tst_FormFixedAssetMovement::savedMovementIsShownReadOnly()
{
    // The showcase's acquisition, moved since, that the case before saved.
    savedBefore(&tst_FormFixedAssetMovement::oneAssetThroughItsThreeMovements, "V-1");
    if (QTest::currentTestFailed())
        return;
    // The highest acquisition key is V-1 here, because the test that saves it is the last one to
    // store an acquisition.
    const QString movement = value("SELECT MAX(pkyFixedAssetMovement) FROM fasFixedAssetMovement WHERE codType = 1");
    QVERIFY(NKFormTestSession::edit(_movement, movement));
    // The kind, number, date and amount are locked as well as the look-ups: a stored movement can
    // be annulled but not changed, and Accept stays disabled.
    for (const char* name : {"xrfValue", "xfcType", "xrfDocumentNumber", "xdfDate", "xftFixedAsset", "xftBranch",
                             "xftPerson", "xftItem"})
        QVERIFY2(!field<QWidget>(name)->isEnabled(), name);
    // For a new acquisition this group is open; for a stored one it is hidden, and the asset is
    // shown through xftFixedAsset instead.
    QVERIFY(field<QGroupBox>("gbxFixedAsset")->isHidden());
    QVERIFY(!field<QCheckBox>("xbfPrintAccountEntry")->isHidden());
    QVERIFY(!NKFormTestSession::acceptEnabled(_movement));
    // The stored keys show with what they name once their look-ups end.
    auto* asset = field<DKForeignTextField>("xftFixedAsset");
    // Waits for the look-up, since the label is filled only when it ends. The cast is needed
    // because QCOMPARE takes two values of the same type and status() gives an int.
    QTRY_COMPARE_WITH_TIMEOUT(asset->status(), int(DKForeignTextField::Valid), waitMs);
    QCOMPARE(asset->currentValue(), QStringLiteral("60"));
    QCOMPARE(asset->labelText(), QStringLiteral("Vitrina"));
    // The branch the acquisition recorded, though a transfer moved the asset since.
    auto* branch = field<DKForeignTextField>("xftBranch");
    QTRY_COMPARE_WITH_TIMEOUT(branch->status(), int(DKForeignTextField::Valid), waitMs);
    // The movement shows what it recorded itself. The asset stands at branch 1 by now, so a form
    // reading the asset's present branch would fail here.
    QCOMPARE(branch->currentValue(), QStringLiteral("2"));
    QCOMPARE(field<DKRegularField>("xrfValue")->text().toDouble(), 800.0);
    _movement->resize(680, 420);
    // Saved under a name of its own, so that it does not overwrite the picture taken by
    // acquisitionTypedInBooksAssetAndEntry.
    QVERIFY(ScreenshotTestSupport::save(_movement, QStringLiteral("FormFixedAssetMovement-stored.png")));
}

// Creates the application and runs the slots. The .moc include has to follow the class, as its
// meta-object code is built from this .cpp.
QTEST_MAIN(tst_FormFixedAssetMovement)
#include "tst_formfixedassetmovement.moc"
