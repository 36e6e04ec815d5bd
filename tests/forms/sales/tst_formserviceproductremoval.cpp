#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKMovementSteps.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString removalForm = QStringLiteral("FormServiceProductRemoval");
const QString linesForm = QStringLiteral("FormServiceProductRemovalDetail");
const QDate removalDate(2026, 12, 10);
constexpr int waitMs = 10000;

enum LineColumn { ItemColumn = 2, QuantityColumn = 3, StockColumn = 4 };

// A number as the tests write it, whatever decimals the server gave it.
QString number(const QString& text)
{
    return QString::number(text.toDouble(), 'g', 10);
}

} // namespace

// The service and product removal against the stand-in server over real
// TCP: the range of sales a removal gathers (after the warehouse's last
// enabled removal, or from the first date of all when it had none, up to
// and including the removal's date), its lines with the warehouse's stock
// and their cost per account, and the save that books the removal, its
// stock egress and its accounting entry in one request.
class tst_FormServiceProductRemoval : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void formShowsItsFields();
    void rangeStartsAfterTheLastEnabledRemoval_data();
    void rangeStartsAfterTheLastEnabledRemoval();
    void linesOfTheRange_data();
    void linesOfTheRange();
    void costsAddUpPerAccount();
    void removalWithoutSalesIsRefused();
    void removalBooksItsMovementAndEntry();
    void savedRemovalIsShownReadOnly();
    void closedMonthRefusesTheRemoval();
    void annulledRemovalReversesItsMovement();
    void removalWithoutMovementIsAnnulledAtOnce();
    void warehouseWithoutAccountStopsTheSave();

private:
    // The removal with its movement and entry saved by its case first
    // unless an earlier case saved it (this case runs alone).
    void removalSavedBefore();
    bool startRemoval(const QString& warehouse, const QDate& date);
    QStringList shownLines() const;
    QString lastRemoval() const;
    QString removalValue(const QString& column, const QString& key) const;
    // Annuls the stored removal of that key as the user does; false when
    // the annulment was not sent.
    bool annul(const QString& key);

    std::unique_ptr<NKInventoryTestSession> _session;
    NKComponentBase* _removal = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormServiceProductRemoval::initTestCase()
{
    QString error;
    _session = NKMovementSteps::accountingSession(
        {removalForm, linesForm}, {FileTestSupport::sourcePath("tests/forms/sales/removalmodules")}, &error);
    QVERIFY2(_session, qPrintable(error));
    QVERIFY2(NKMovementSteps::openMovement(*_session, &error), qPrintable(error));
    _removal = _session->open(removalForm);
    QVERIFY(_removal);
    _lines = _session->form(linesForm);
    QVERIFY(_lines);
    QVERIFY(QTest::qWaitFor([this] { return _lines->initPartComplete(); }, waitMs));
}

void tst_FormServiceProductRemoval::init()
{
    _session->clearRecords();
}

void tst_FormServiceProductRemoval::cleanupTestCase()
{
    _removal = nullptr;
    _lines = nullptr;
    _session.reset();
}

bool tst_FormServiceProductRemoval::startRemoval(const QString& warehouse, const QDate& date)
{
    if (_removal->componentCurrentAction() != NKComponentBase::Adding
        && (!QMetaObject::invokeMethod(_removal, "functionAddRecord")
            || _removal->componentCurrentAction() != NKComponentBase::Adding))
        return false;
    _removal->findChild<DKDateField*>("xdfDate")->setDate(date);
    auto* warehouses = _removal->findChild<DKForeignComboField*>("xfcWarehouse");
    // The lines are gathered again for the warehouse chosen.
    warehouses->setCurrentIndex(-1);
    warehouses->setCurrentValue(warehouse);
    auto* context = _removal->findChild<DKForeignTextField*>("xftContext");
    context->setCurrentValue("1");
    context->prepareForeignValidation();
    return warehouses->currentValue() == warehouse
        && QTest::qWaitFor([context] { return context->status() != DKForeignTextField::Searching; }, waitMs);
}

QStringList tst_FormServiceProductRemoval::shownLines() const
{
    QStringList lines;
    const QStandardItemModel* model = _lines->componentObjectModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* stock = model->item(row, StockColumn);
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(model->item(row, ItemColumn)->text(),
                          number(model->item(row, QuantityColumn)->data(NKItemRoles::ValueRole).toString()),
                          number(stock->data(NKItemRoles::ValueRole).toString()),
                          stock->data(NKItemRoles::ValidRole).toString());
    }
    return lines;
}

QString tst_FormServiceProductRemoval::lastRemoval() const
{
    return _session->rows("SELECT MAX(pkyServiceProductRemoval) FROM slsServiceProductRemoval").value(0);
}

void tst_FormServiceProductRemoval::formShowsItsFields()
{
    QCOMPARE(_removal->title(), QStringLiteral("Baja de items por servicios"));
    QCOMPARE(_removal->dbTable(), QStringLiteral("slsServiceProductRemoval"));
    QCOMPARE(_lines->masterComponent(), removalForm);
    QCOMPARE(_removal->processRequestExec("FLDKey", {}).toString(), QStringLiteral("pkyServiceProductRemoval"));
    QCOMPARE(_lines->processRequestExec("FLDKey", {}).toString(), QStringLiteral("pkyServiceProductRemovalDetail"));
    QVERIFY(startRemoval("1", removalDate));
    QCOMPARE(_removal->processRequestExec("Date", {}).toString(), QStringLiteral("2026-12-10"));
    // A new removal: the print box hidden, the rate shown and not changed.
    QVERIFY(_removal->findChild<QWidget*>("xbfPrintAccountEntry")->isHidden());
    QVERIFY(!_removal->findChild<QWidget*>("xftExchangeRate")->isEnabled());
    QVERIFY(!_removal->editCondition());
    // A grid that the sales fill: no cell is typed.
    auto* grid = _lines->findChild<QAbstractItemView*>("xdvServiceProductRemovalDetail");
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void tst_FormServiceProductRemoval::rangeStartsAfterTheLastEnabledRemoval_data()
{
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QString>("start");
    // Central's removal of 2026-12-05 was annulled: the range starts after
    // the enabled one of 2026-12-01.
    QTest::newRow("after the last enabled removal") << "1" << "2026-12-01";
    // Despachos never had a removal: the largest date of none is no date.
    QTest::newRow("no removal yet") << "2" << "2000-01-01";
}

void tst_FormServiceProductRemoval::rangeStartsAfterTheLastEnabledRemoval()
{
    QFETCH(QString, warehouse);
    QFETCH(QString, start);
    QVERIFY(startRemoval(warehouse, removalDate));
    const QString select = _session->takeLastSelect();
    QVERIFY2(select.contains("SELItems"), qPrintable(select));
    QVERIFY2(select.contains(QString("T0.fldDate &gt; '%1' AND T0.fldDate &lt;= '2026-12-10'").arg(start))
                 || select.contains(QString("T0.fldDate > '%1' AND T0.fldDate <= '2026-12-10'").arg(start)),
             qPrintable(select));
    QVERIFY2(select.contains(QString("T0.codWarehouse = '%1'").arg(warehouse)), qPrintable(select));
}

void tst_FormServiceProductRemoval::linesOfTheRange_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QStringList>("lines");
    // Item, summed quantity, stock, valid; the last item of the answer on top.
    // The sale on the start date is left out, the one on the end date is
    // in; the annulled sale and the other warehouse's never count. Item
    // 103 takes its whole stock: still valid.
    QTest::newRow("between removals") << "2026-12-01" << "2026-12-10" << "1"
                                      << QStringList{"103 - Detergente|4|4|1", "102 - Agua, sin gas|4|8|1",
                                                     "101 - Gaseosa Cola|2|3|1"};
    QTest::newRow("end date included") << "2000-01-01" << "2026-12-01" << "1"
                                       << QStringList{"101 - Gaseosa Cola|1|3|1"};
    QTest::newRow("start equal to end") << "2026-12-10" << "2026-12-10" << "1" << QStringList();
    // 104 of item 103 against a stock of 4.
    QTest::newRow("more than the stock") << "2026-12-01" << "2026-12-11" << "1"
                                         << QStringList{"103 - Detergente|104|4|0", "102 - Agua, sin gas|4|8|1",
                                                        "101 - Gaseosa Cola|2|3|1"};
    QTest::newRow("other warehouse") << "2000-01-01" << "2026-12-31" << "2"
                                     << QStringList{"101 - Gaseosa Cola|7|4|0"};
    QTest::newRow("no warehouse") << "2000-01-01" << "2026-12-31" << "" << QStringList();
}

void tst_FormServiceProductRemoval::linesOfTheRange()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, warehouse);
    QFETCH(QStringList, lines);
    _lines->processRequestExec("LoadItems", QVariantList{start, end, warehouse});
    QCOMPARE(shownLines(), lines);
}

void tst_FormServiceProductRemoval::costsAddUpPerAccount()
{
    _lines->processRequestExec("LoadItems", QVariantList{"2026-12-01", "2026-12-10", "1"});
    const QVariantMap totals = _lines->processRequestExec("Totals", {}).toMap();
    // Food: 2 of 3 costing 10 and 4 of 8 costing 20; cleaning: 4 of 4 costing 12.
    QCOMPARE(totals.keys(), (QStringList{"516", "517"}));
    QCOMPARE(number(totals.value("516").toString()), QStringLiteral("16.6667"));
    QCOMPARE(number(totals.value("517").toString()), QStringLiteral("12"));
    _lines->processRequestExec("LoadItems", QVariantList{"2026-12-10", "2026-12-10", "1"});
    QVERIFY(_lines->processRequestExec("Totals", {}).toMap().isEmpty());
}

void tst_FormServiceProductRemoval::removalWithoutSalesIsRefused()
{
    const QString before = lastRemoval();
    // Despachos sold nothing up to 2026-12-02.
    QVERIFY(startRemoval("2", QDate(2026, 12, 2)));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 0);
    QVERIFY(!_session->accept(_removal));
    QVERIFY2(_session->host().logTexts().join('\n').contains(
                 "No se encontraron ventas de servicios pendiented para el periodo seleccionado"),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(lastRemoval(), before);
}

void tst_FormServiceProductRemoval::removalBooksItsMovementAndEntry()
{
    QVERIFY(startRemoval("1", removalDate));
    _removal->findChild<DKRegularField*>("xrfDocumentNumber")->setText("R-3");
    _removal->findChild<DKTextField*>("xtfDescription")->setPlainText("Insumos de diciembre");
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 3);
    _removal->resize(700, 520);
    QVERIFY(ScreenshotTestSupport::save(_removal, QStringLiteral("FormServiceProductRemoval.png")));

    _session->takeSentRequests();
    QVERIFY2(_session->accept(_removal), qPrintable(_session->host().logTexts().join('\n')));
    QString request;
    for (const QString& sent : _session->takeSentRequests()) {
        if (sent.contains("<Table>slsServiceProductRemoval</Table>"))
            request = sent;
    }
    // One request: the removal, its lines, the movement with its lines and
    // stock, and the entry with its lines.
    for (const char* table : {"slsServiceProductRemovalDetail", "invItemMovement", "invItemMovementDetail",
                              "invItemMovementConsolidated", "actAccountEntry", "actAccountEntryDetail"})
        QVERIFY2(request.contains(QString("<Table>%1</Table>").arg(table)), table);
    QVERIFY(request.contains("LID - slsServiceProductRemoval - 0"));

    const QString removal = lastRemoval();
    const QStringList links =
        _session
            ->rows(QString("SELECT codItemMovement || '|' || codAccountEntry || '|' || fldDate FROM "
                           "slsServiceProductRemoval WHERE pkyServiceProductRemoval = %1")
                       .arg(removal))
            .value(0)
            .split('|');
    QCOMPARE(links.value(2), QStringLiteral("2026-12-10"));
    const QString movement = links.value(0);
    const QString entry = links.value(1);
    QVERIFY2(!movement.isEmpty() && !entry.isEmpty(), "the removal keeps its movement's and entry's keys");

    // The stock egress of Central with concept 800, generated by the removal.
    QCOMPARE(_session->rows(QString("SELECT fldDocumentNumber || '|' || fldDate || '|' || codType || '|' || "
                                    "codTypeConcept || '|' || codSourceWarehouse || '|' || cosComponentKey FROM "
                                    "invItemMovement WHERE pkyItemMovement = %1")
                                .arg(movement)),
             QStringList{"SPR--R-3|2026-12-10|2|800|1|FormServiceProductRemoval"});
    QCOMPARE(_session->rows(QString("SELECT codItem || '|' || printf('%g', fldQuantity) FROM invItemMovementDetail "
                                    "WHERE codItemMovement = %1 ORDER BY codItem")
                                .arg(movement)),
             (QStringList{"101|2", "102|4", "103|4"}));
    QCOMPARE(_session->rows("SELECT codItem || '|' || printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                            "WHERE codWarehouse = 1 AND codItem IN (101, 102, 103) ORDER BY codItem"),
             (QStringList{"101|1", "102|4", "103|0"}));
    // The movement books no entry of its own: the removal's is the only one.
    QCOMPARE(_session->rows(QString("SELECT IFNULL(codAccountEntry, 'none') FROM invItemMovement "
                                    "WHERE pkyItemMovement = %1")
                                .arg(movement)),
             QStringList{"none"});

    // The entry: each cost account debited with its products' cost, Central's
    // account credited with the sum, balanced.
    QCOMPARE(_session->rows(QString("SELECT fldDocumentNumber || '|' || codType || '|' || fldParentComponent || '|' || "
                                    "cosComponentKey FROM actAccountEntry WHERE pkyAccountEntry = %1")
                                .arg(entry)),
             QStringList{QString("SPR--R-3|3|FormServiceProductRemoval|%1").arg(removal)});
    QCOMPARE(_session->rows(QString("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || "
                                    "printf('%g', fldCredit) FROM actAccountEntryDetail "
                                    "WHERE codAccountEntry = %1 ORDER BY codAccount")
                                .arg(entry)),
             (QStringList{"113|0|28.6667", "516|16.6667|0", "517|12|0"}));
    QCOMPARE(_session->rows(QString("SELECT printf('%g', SUM(fldDebit) - SUM(fldCredit)) FROM actAccountEntryDetail "
                                    "WHERE codAccountEntry = %1")
                                .arg(entry)),
             QStringList{"0"});
    QCOMPARE(_session->rows(QString("SELECT codItem || '|' || printf('%g', fldQuantity) FROM "
                                    "slsServiceProductRemovalDetail WHERE codServiceProductRemoval = %1 "
                                    "ORDER BY codItem")
                                .arg(removal)),
             (QStringList{"101|2", "102|4", "103|4"}));
}

QString tst_FormServiceProductRemoval::removalValue(const QString& column, const QString& key) const
{
    return _session
        ->rows(QString("SELECT IFNULL(%1, 'none') FROM slsServiceProductRemoval WHERE pkyServiceProductRemoval = %2")
                   .arg(column, key))
        .value(0);
}

bool tst_FormServiceProductRemoval::annul(const QString& key)
{
    if (!NKFormTestSession::edit(_removal, key))
        return false;
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    _session->takeSentRequests();
    if (!NKTestButtons::pressAnnul(_removal))
        return false;
    return QTest::qWaitFor([this, key] { return removalValue("sysEnabled", key) == QLatin1String("0"); }, waitMs);
}

void tst_FormServiceProductRemoval::removalSavedBefore()
{
    if (_session->rows("SELECT COUNT(*) FROM slsServiceProductRemoval WHERE codItemMovement > 0").value(0) == "0")
        removalBooksItsMovementAndEntry();
}

void tst_FormServiceProductRemoval::savedRemovalIsShownReadOnly()
{
    removalSavedBefore();
    if (QTest::currentTestFailed())
        return;
    const QString removal = lastRemoval();
    QVERIFY(NKFormTestSession::edit(_removal, removal));
    QTRY_COMPARE_WITH_TIMEOUT(_lines->componentObjectModel()->rowCount(), 3, waitMs);
    for (const char* name : {"xdfDate", "xrfDocumentNumber"})
        QVERIFY2(!_removal->findChild<QWidget*>(name)->isEnabled(), name);
    QVERIFY(!_removal->findChild<QWidget*>("xbfPrintAccountEntry")->isHidden());
    auto* grid = _lines->findChild<QTableView*>("xdvServiceProductRemovalDetail");
    QVERIFY(grid->isColumnHidden(StockColumn));
    // A stored removal keeps its lines: nothing is gathered again.
    _session->takeLastSelect();
    QVERIFY(QMetaObject::invokeMethod(_removal, "loadItems"));
    QCOMPARE(_session->takeLastSelect(), QString());
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 3);
    _removal->resize(700, 520);
    QVERIFY(ScreenshotTestSupport::save(_removal, QStringLiteral("FormServiceProductRemoval-stored.png")));
}

void tst_FormServiceProductRemoval::closedMonthRefusesTheRemoval()
{
    // January 2027 is not an open fiscal month.
    QVERIFY(startRemoval("1", QDate(2027, 1, 5)));
    QVERIFY(!_removal->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains("Fecha no autorizada"));
    QVERIFY(startRemoval("1", removalDate));
    QVERIFY(_removal->validateFormRecord(nullptr));
}

void tst_FormServiceProductRemoval::annulledRemovalReversesItsMovement()
{
    removalSavedBefore();
    if (QTest::currentTestFailed())
        return;
    const QString removal = _session->rows("SELECT MAX(pkyServiceProductRemoval) FROM slsServiceProductRemoval "
                                           "WHERE codItemMovement > 0")
                                .value(0);
    QVERIFY(!removal.isEmpty());
    const QString movement = removalValue("codItemMovement", removal);
    QVERIFY2(annul(removal), qPrintable(_session->host().logTexts().join('\n')));
    // The stock the removal took is back in Central, and its movement annulled.
    QCOMPARE(_session->rows("SELECT codItem || '|' || printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                            "WHERE codWarehouse = 1 AND codItem IN (101, 102, 103) ORDER BY codItem"),
             (QStringList{"101|3", "102|8", "103|4"}));
    QCOMPARE(_session->rows(QString("SELECT sysEnabled FROM invItemMovement WHERE pkyItemMovement = %1").arg(movement)),
             QStringList{"0"});
    // An annulled removal stays annulled.
    QVERIFY(!_removal->enableDisableValidation(true, false));
}

void tst_FormServiceProductRemoval::removalWithoutMovementIsAnnulledAtOnce()
{
    // Its movement key is 0: there is no movement to load, nor to wait for.
    QVERIFY2(annul("3"), qPrintable(_session->host().logTexts().join('\n')));
    for (const QString& sent : _session->takeSentRequests())
        QVERIFY2(!sent.contains("RuradaDBSearch") || !sent.contains("invItemMovement"), qPrintable(sent));
    QCOMPARE(removalValue("codItemMovement", "3"), QStringLiteral("0"));
}

void tst_FormServiceProductRemoval::warehouseWithoutAccountStopsTheSave()
{
    const QString before = lastRemoval();
    const QString movements = _session->rows("SELECT COUNT(*) FROM invItemMovement").value(0);
    QVERIFY(startRemoval("6", removalDate));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 1);
    // Nothing is sent: neither the removal nor its movement.
    QVERIFY(!_session->accept(_removal));
    QVERIFY2(_session->host().logTexts().join('\n').contains("no tiene cuenta contable"),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(lastRemoval(), before);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItemMovement").value(0), movements);
}

QTEST_MAIN(tst_FormServiceProductRemoval)
#include "tst_formserviceproductremoval.moc"
