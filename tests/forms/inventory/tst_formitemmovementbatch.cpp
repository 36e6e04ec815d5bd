#include "DKForeignComboField.h"
#include "DKRegularField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKRecordModifiers.h"
#include "NKMovementSteps.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

constexpr int quantityColumn = 4;
constexpr int batchRole = Qt::UserRole + 90;
const QDate movementDate(2026, 12, 1);

} // namespace

// Stock movements with batches in use, against the stand-in server over
// real TCP with the accounting forms loaded: the quantity of an egress line
// spread over the stock without a batch and the batches by priority, new
// batches of an ingress with the IDs the user typed, the batch register
// changed in the movement's own request next to its entry, and annulments
// that give the quantities back unless a batch the movement made has been
// drawn on since.
class tst_FormItemMovementBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void batchRegisterAnswersItsColumns_data();
    void batchRegisterAnswersItsColumns();
    void batchRegisterOpensItsFirstBatch();
    void egressSpreadOverTheBatches_data();
    void egressSpreadOverTheBatches();
    // Before any save draws on the batches.
    void screenshotOfTheBatches();
    void egressDrawsOnItsBatchesInItsSave();
    void ingressMakesItsBatchesInItsSave();
    void usedBatchIsNotGivenBack();
    void ingressBatchesFollowTheLine();
    void ingressOfTwoBatchesInOneRequest();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void transferMakesABatchInTheTarget();
    void failedBatchQueriesRefuse();

private:
    // The grid rows of the current line: ID and quantity text.
    QStringList shownRows() const;
    QString saveRequest(const QStringList& sent) const;
    void setQuantity(const QString& quantity);
    // Annuls the stored movement of that key; whether it was annulled.
    bool annul(const QString& key, int lineCount);
    QStringList batch(const QString& key) const;
    // The egress of six of item 102 saved first unless an earlier case
    // saved it (batch A emptied, B left with 9, the stock with 9).
    void egressSavedBefore();
    // Names the new batch on top of the grid and sets its priority.
    void nameBatch(const QString& id, const QString& priority);
    // Types a value into a cell of the grid's rows of every line.
    void setBatchCell(int row, int column, const QString& value);
    QSortFilterProxyModel* batchGrid() const;

    std::unique_ptr<NKInventoryTestSession> _session;
    std::unique_ptr<NKMovementSteps> _steps;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    NKComponentBase* _movement = nullptr;
    NKComponentBase* _lines = nullptr;
    NKComponentBase* _batches = nullptr;
    QString _lastAnnulment;
};

void tst_FormItemMovementBatch::initTestCase()
{
    QString error;
    _session = NKMovementSteps::accountingSession(
        {"FormItemBatch", "FormItemMovementDetailBatch"},
        {FileTestSupport::sourcePath("tests/forms/inventory/batchmodules")}, &error);
    QVERIFY2(_session, qPrintable(error));
    QVERIFY(_session->open("FormItemBatch"));
    _movement = NKMovementSteps::openMovement(*_session, &error);
    QVERIFY2(_movement, qPrintable(error));
    _lines = _session->form("FormItemMovementDetail");
    _batches = _session->form("FormItemMovementDetailBatch");
    QVERIFY(_batches);
    QTRY_VERIFY(_batches->initPartComplete());
    _steps = std::make_unique<NKMovementSteps>(*_session, _movement, _lines);
    _boxes = std::make_unique<NKTestMessageBoxes>();
}

void tst_FormItemMovementBatch::init()
{
    _session->clearRecords();
}

void tst_FormItemMovementBatch::cleanupTestCase()
{
    _movement = nullptr;
    _lines = nullptr;
    _batches = nullptr;
    _boxes.reset();
    _steps.reset();
    _session.reset();
}

QStringList tst_FormItemMovementBatch::shownRows() const
{
    auto* grid = _batches->findChild<QAbstractItemView*>("tvwItemMovementDetailBatch");
    QStringList rows;
    for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
        rows << QStringLiteral("%1|%2").arg(grid->model()->index(row, 0).data().toString(),
                                            grid->model()->index(row, 1).data().toString());
    return rows;
}

QString tst_FormItemMovementBatch::saveRequest(const QStringList& sent) const
{
    for (const QString& request : sent) {
        if (request.contains("RuradaDBInsert") && request.contains("<Table>invItemMovement</Table>"))
            return request;
    }
    return QString();
}

void tst_FormItemMovementBatch::setQuantity(const QString& quantity)
{
    QStandardItem* cell = _lines->componentObjectModel()->item(0, quantityColumn);
    QVERIFY(cell);
    cell->setData(quantity, NKItemRoles::ValueRole);
    cell->setData(quantity, Qt::DisplayRole);
}

bool tst_FormItemMovementBatch::annul(const QString& key, int lineCount)
{
    if (!_steps->open(key, lineCount))
        return false;
    _session->takeSentRequests();
    _boxes->answer(QMessageBox::Ok);
    if (!NKTestButtons::pressAnnul(_movement))
        return false;
    _lastAnnulment = _session->takeSentRequests().filter("RuradaDBChangeModifiers").value(0);
    if (_lastAnnulment.isEmpty())
        return false;
    return QTest::qWaitFor([this, key] {
        return _session->rows(QString("SELECT sysEnabled FROM invItemMovement WHERE pkyItemMovement = %1").arg(key))
            == QStringList{"0"};
    }, 10000);
}

QStringList tst_FormItemMovementBatch::batch(const QString& key) const
{
    return _session->rows(QString("SELECT fldID || '|' || printf('%g', fldQuantity) FROM invItemBatch "
                                  "WHERE pkyItemBatch = %1")
                              .arg(key));
}

QSortFilterProxyModel* tst_FormItemMovementBatch::batchGrid() const
{
    auto* grid = _batches->findChild<QAbstractItemView*>("tvwItemMovementDetailBatch");
    return grid ? qobject_cast<QSortFilterProxyModel*>(grid->model()) : nullptr;
}

void tst_FormItemMovementBatch::setBatchCell(int row, int column, const QString& value)
{
    auto* rows = batchGrid() ? qobject_cast<QStandardItemModel*>(batchGrid()->sourceModel()) : nullptr;
    QVERIFY(rows && rows->item(row, column));
    rows->item(row, column)->setData(value, NKItemRoles::ValueRole);
    rows->item(row, column)->setText(value);
}

void tst_FormItemMovementBatch::nameBatch(const QString& id, const QString& priority)
{
    setBatchCell(0, 0, id);
    setBatchCell(0, 3, priority);
}

void tst_FormItemMovementBatch::batchRegisterAnswersItsColumns_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("key") << "FLDKey" << QVariant("pkyItemBatch");
    QTest::newRow("original batch") << "FLDOriginalBatch" << QVariant("fldOriginalBatch");
    QTest::newRow("cost, shown by no widget") << "FLDCost" << QVariant("fldCost");
    QTest::newRow("expiration") << "FLDExpirationDate" << QVariant("fldExpirationDate");
    QTest::newRow("no column of the register") << "FLDName" << QVariant();
}

void tst_FormItemMovementBatch::batchRegisterAnswersItsColumns()
{
    QFETCH(QString, request);
    QFETCH(QVariant, answer);
    QCOMPARE(_session->form("FormItemBatch")->processRequestExec(request, {}), answer);
}

void tst_FormItemMovementBatch::batchRegisterOpensItsFirstBatch()
{
    NKComponentBase* batches = _session->form("FormItemBatch");
    QVERIFY(batches->editCondition());
    // Batches come from movements: asking for a new one opens the first.
    batches->addSetup();
    QCOMPARE(batches->componentCurrentAction(), NKComponentBase::Editing);
    const QString first = batches->componentSetModel()->item(0, 2)->data(NKItemRoles::ValueRole).toString();
    QCOMPARE(batches->findChild<DKRegularField*>("xrfID")->text(), first);
    // Opened with its stored modifiers: an enabled batch is not shown annulled.
    QCOMPARE(NKRecordModifiers::ofRecord(batches->componentSetModel()->index(0, 0)).value(NKRecordModifiers::Enabled), 1);
    const auto* annul = batches->findChild<QAbstractButton*>("pbtDisable");
    QVERIFY(annul);
    QVERIFY(!annul->isChecked());
    batches->resize(700, 320);
    QVERIFY(ScreenshotTestSupport::save(batches, QStringLiteral("FormItemBatch.png")));
    QVERIFY(!batches->findChild<DKRegularField*>("xrfQuantity")->isEnabled());
}

void tst_FormItemMovementBatch::egressSpreadOverTheBatches_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("totalValid");
    QTest::newRow("within the batches")
        << "6" << QStringList{"*** SIN LOTE ***|2 / 2", "A|3 / 3", "B|1 / 10", "TOTAL :|6 / 6"} << "1";
    QTest::newRow("beyond the stock")
        << "20" << QStringList{"*** SIN LOTE ***|2 / 2", "A|3 / 3", "B|10 / 10", "TOTAL :|15 / 20"} << "0";
}

void tst_FormItemMovementBatch::egressSpreadOverTheBatches()
{
    QFETCH(QString, quantity);
    QFETCH(QStringList, rows);
    QFETCH(QString, totalValid);
    QVERIFY(_steps->start("2", "1", "", "4", movementDate));
    // Item 102: 15 in stock, 3 in batch A and 10 in batch B; the empty
    // batch C and batch D of warehouse 2 are not offered.
    QVERIFY(_steps->addLine("102", quantity));
    QCOMPARE(shownRows(), rows);
    const QSortFilterProxyModel* grid = batchGrid();
    QVERIFY(grid);
    QCOMPARE(grid->index(rows.size() - 1, 1).data(NKItemRoles::ValidRole).toString(), totalValid);
    // The query quotes the keys it names.
    const QString select = _session->takeLastSelect();
    QVERIFY2(select.contains("codWarehouse = '1' AND codItem = '102' AND fldQuantity &gt; 0"), qPrintable(select));
}

void tst_FormItemMovementBatch::egressDrawsOnItsBatchesInItsSave()
{
    QVERIFY(_steps->start("2", "1", "", "4", movementDate));
    QVERIFY(_steps->addLine("102", "6"));
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString request = saveRequest(_session->takeSentRequests());
    // One request: the movement, the batches drawn on and the entry.
    QVERIFY2(request.contains("|fldQuantity - 3") && request.contains("|fldQuantity - 1")
                 && request.contains("<Table>actAccountEntry</Table>"),
             qPrintable(request));
    QCOMPARE(batch("1"), QStringList{"A|0"});
    QCOMPARE(batch("2"), QStringList{"B|9"});
    const QString movement = _steps->lastMovement();
    // The stock without a batch writes no batch line.
    QCOMPARE(_session->rows(QString("SELECT b.codBatch || '|' || printf('%g', b.fldQuantity) || '|' || b.codType || '|' "
                                    "|| (b.codItemMovementDetail = d.pkyItemMovementDetail) FROM "
                                    "invItemMovementDetailBatch b, invItemMovementDetail d WHERE d.codItemMovement = "
                                    "%1 AND b.codItemMovement = %1 ORDER BY b.codBatch")
                                .arg(movement)),
             (QStringList{"1|3|2|1", "2|1|2|1"}));
    QCOMPARE(_session->rows(QString("SELECT printf('%g', SUM(d.fldDebit) - SUM(d.fldCredit)) FROM "
                                    "actAccountEntryDetail d, invItemMovement m WHERE d.codAccountEntry = "
                                    "m.codAccountEntry AND m.pkyItemMovement = %1")
                                .arg(movement)),
             QStringList{"0"});
}

void tst_FormItemMovementBatch::ingressMakesItsBatchesInItsSave()
{
    QVERIFY(_steps->start("1", "", "1", "2", movementDate));
    QVERIFY(_steps->addLine("101", "10", "2"));
    // The line's one batch takes its quantity; the user names it.
    QCOMPARE(shownRows(), (QStringList{"|10", "TOTAL :|10 / 10"}));
    nameBatch("Lote 'X'", "10");
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString request = saveRequest(_session->takeSentRequests());
    QVERIFY2(request.contains("'Lote ''X'''") && request.contains("<Table>actAccountEntry</Table>"),
             qPrintable(request));
    const QString movement = _steps->lastMovement();
    const QString newBatch = _session->rows("SELECT MAX(pkyItemBatch) FROM invItemBatch").value(0);
    QCOMPARE(_session->rows(QString("SELECT fldID || '|' || fldOriginalBatch || '|' || codWarehouse || '|' || codItem "
                                    "|| '|' || printf('%g', fldQuantity) || '|' || fldPriority FROM invItemBatch "
                                    "WHERE pkyItemBatch = %1")
                                .arg(newBatch)),
             QStringList{QString("Lote 'X'|%1|1|101|10|10").arg(newBatch)});
    QCOMPARE(_session->rows(QString("SELECT codBatch || '|' || codItemMovement || '|' || codType FROM "
                                    "invItemMovementDetailBatch WHERE codItemMovement = %1")
                                .arg(movement)),
             QStringList{QString("%1|%2|1").arg(newBatch, movement)});
}

void tst_FormItemMovementBatch::usedBatchIsNotGivenBack()
{
    // Item 301, new to warehouse 1, comes in twice: 4 units into batch N
    // (priority 10), then 5 into batch M (priority 20).
    QStringList ingresses;
    QStringList newBatches;
    for (const auto& batchIn : {QStringList{"N", "4", "10"}, QStringList{"M", "5", "20"}}) {
        QVERIFY(_steps->start("1", "", "1", "2", movementDate));
        QVERIFY(_steps->addLine("301", batchIn.at(1), "5"));
        nameBatch(batchIn.at(0), batchIn.at(2));
        QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
        ingresses << _steps->lastMovement();
        newBatches << _session->rows("SELECT MAX(pkyItemBatch) FROM invItemBatch").value(0);
    }
    // An egress of 3 draws on N first.
    QVERIFY(_steps->start("2", "1", "", "4", movementDate));
    QVERIFY(_steps->addLine("301", "3"));
    QCOMPARE(shownRows(), (QStringList{"N|3 / 4", "M|0 / 5", "TOTAL :|3 / 3"}));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString egressKey = _steps->lastMovement();
    QCOMPARE(batch(newBatches.at(0)), QStringList{"N|1"});

    // The stock would allow annulling the first ingress, but its batch has
    // been drawn on.
    QVERIFY(!annul(ingresses.at(0), 1));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage)
                 .contains(QString("Existen lotes que tuvieron movimientos posteriores, ya no es posible anular. "
                                   "Códigos : '%1'")
                               .arg(newBatches.at(0))),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(batch(newBatches.at(0)), QStringList{"N|1"});

    // Annulling the egress gives the 3 back, and then the ingress takes its 4.
    QVERIFY(annul(egressKey, 1));
    QVERIFY2(_lastAnnulment.contains(QString("<Values>%1|fldQuantity + 3</Values>").arg(newBatches.at(0))),
             qPrintable(_lastAnnulment));
    QCOMPARE(batch(newBatches.at(0)), QStringList{"N|4"});
    QVERIFY(annul(ingresses.at(0), 1));
    QVERIFY2(_lastAnnulment.contains(QString("<Values>%1|fldQuantity - 4</Values>").arg(newBatches.at(0))),
             qPrintable(_lastAnnulment));
    QCOMPARE(batch(newBatches.at(0)), QStringList{"N|0"});
    QCOMPARE(batch(newBatches.at(1)), QStringList{"M|5"});
}

void tst_FormItemMovementBatch::ingressBatchesFollowTheLine()
{
    QVERIFY(_steps->start("1", "", "1", "2", movementDate));
    QVERIFY(_steps->addLine("101", "5", "2"));
    // One batch of the movement's date and priority 10 takes the line.
    QCOMPARE(shownRows(), (QStringList{"|5", "TOTAL :|5 / 5"}));
    QCOMPARE(batchGrid()->index(0, 2).data().toString(), QString("2026-12-01"));
    QCOMPARE(batchGrid()->index(0, 3).data().toString(), QString("10"));
    for (const QString& nothing : {QString("0"), QString()}) {
        _batches->processRequestExec("ChangeTotal", nothing);
        QCOMPARE(shownRows().value(0), QString("|1"));
    }
    _batches->processRequestExec("ChangeTotal", "5");
    // A second batch: the user shares the quantity out himself.
    auto* add = _batches->findChild<QAbstractButton*>("tbtAdd");
    QVERIFY(add && add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(shownRows(), (QStringList{"|1", "|5", "TOTAL :|6 / 5"}));
    QCOMPARE(batchGrid()->index(2, 1).data(NKItemRoles::ValidRole).toString(), QString("0"));
    _batches->processRequestExec("ChangeTotal", "6");
    QCOMPARE(shownRows(), (QStringList{"|1", "|5", "TOTAL :|6 / 6"}));
    // "N" is no line: nothing shown and nothing to add; blank shows all.
    _batches->processRequestExec("SelectItem", "N");
    QCOMPARE(shownRows(), QStringList{});
    QVERIFY(!add->isEnabled());
    _batches->processRequestExec("SelectItem", "");
    QCOMPARE(shownRows(), (QStringList{"|1", "|5", "TOTAL :|6 / 6"}));
}

void tst_FormItemMovementBatch::ingressOfTwoBatchesInOneRequest()
{
    QVERIFY(_steps->start("1", "", "1", "2", movementDate));
    QVERIFY(_steps->addLine("101", "10", "2"));
    QTest::mouseClick(_batches->findChild<QAbstractButton*>("tbtAdd"), Qt::LeftButton);
    const QList<QStringList> typed{{"A", "4", "2026-01-31", "10"}, {"B", "6", "2026-12-01", "10"}};
    for (int row = 0; row < typed.size(); ++row) {
        for (int column = 0; column < 4; ++column)
            setBatchCell(row, column, typed.at(row).at(column));
    }
    QCOMPARE(shownRows(), (QStringList{"A|4", "B|6", "TOTAL :|10 / 10"}));
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString request = saveRequest(_session->takeSentRequests());
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The new batches, named in the register's own words; each its own
    // original batch; the batch lines name the line, the movement and the
    // batch by the local ids of the same request.
    for (const QString& expected :
         {QString("<Fields>pkyItemBatch,fldOriginalBatch,fldID,codWarehouse,codItem,fldQuantity,fldExpirationDate,"
                  "fldPriority,fldDate,"),
          QString("<Values>NULL|NULL|'A'|'1'|'101'|4|'2026-01-31'|10|'%1'|").arg(today),
          QString("<Values>NULL|NULL|'B'|'1'|'101'|6|'2026-12-01'|10|'%1'|").arg(today),
          QString("<Values>LID - invItemBatch - 0|LID - invItemBatch - 0</Values>"),
          QString("<Values>LID - invItemBatch - 1|LID - invItemBatch - 1</Values>"),
          QString("<Values>NULL|LID - invItemMovementDetail - 0|LID - invItemMovement - 0|LID - invItemBatch - 0|'4'|'A'|"),
          QString("<Values>NULL|LID - invItemMovementDetail - 0|LID - invItemMovement - 0|LID - invItemBatch - 1|'6'|'B'|")})
        QVERIFY2(request.contains(expected), qPrintable(expected + "\n" + request));
    QVERIFY(request.indexOf("<Table>invItemBatch</Table>") < request.indexOf("<Table>invItemMovementDetailBatch</Table>"));
    QCOMPARE(_session->rows(QString("SELECT b.fldID || '|' || printf('%g', b.fldQuantity) || '|' || "
                                    "(b.fldOriginalBatch = b.pkyItemBatch) FROM invItemBatch b, "
                                    "invItemMovementDetailBatch l WHERE l.codBatch = b.pkyItemBatch AND "
                                    "l.codItemMovement = %1 ORDER BY b.fldID")
                                .arg(_steps->lastMovement())),
             (QStringList{"A|4|1", "B|6|1"}));
}

void tst_FormItemMovementBatch::checksBeforeSaving_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("batchQuantity");
    QTest::addColumn<QString>("message");
    QTest::newRow("batches short of the line")
        << "1" << "5" << "4"
        << "No es posible grabar. La suma de lotes de alguno de los items, no coincide con la cantidad total.";
    QTest::newRow("an ingress batch of nothing")
        << "1" << "5" << "0" << "No es posible grabar el ingreso con lotes con cantidad igual a cero.";
    // Batch B held 9 when it was loaded; another user leaves it 1.
    QTest::newRow("a batch emptied meanwhile")
        << "2" << "2" << "" << "Los lotes con códigos : '2' ya han sido usados recientemente por lo que ya no existen "
                              "en stock";
}

void tst_FormItemMovementBatch::checksBeforeSaving()
{
    QFETCH(QString, type);
    QFETCH(QString, quantity);
    QFETCH(QString, batchQuantity);
    QFETCH(QString, message);
    egressSavedBefore();
    const QString before = _steps->lastMovement();
    const QString batches = _session->rows("SELECT group_concat(printf('%g', fldQuantity)) FROM invItemBatch").value(0);
    QVERIFY(_steps->start(type, type == "1" ? "" : "1", type == "1" ? "1" : "", type == "1" ? "2" : "4",
                          movementDate));
    QVERIFY(_steps->addLine(type == "1" ? "101" : "102", quantity, type == "1" ? "2" : ""));
    if (!batchQuantity.isEmpty())
        setBatchCell(0, 1, batchQuantity);
    else
        _session->rows("UPDATE invItemBatch SET fldQuantity = 1 WHERE pkyItemBatch = 2");
    QVERIFY(!_session->accept(_movement));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains(message),
             qPrintable(_session->host().logTexts().join('\n')));
    if (batchQuantity.isEmpty()) {
        const QString select = _session->takeLastSelect();
        QVERIFY2(select.contains("<Where>((pkyItemBatch = '2' AND fldQuantity &lt; 2) OR (pkyItemBatch = '' AND "
                                 "fldQuantity &lt; 2)) AND sysEnabled = 1 AND sysAuthorized = 1</Where>"),
                 qPrintable(select));
        _session->rows("UPDATE invItemBatch SET fldQuantity = 9 WHERE pkyItemBatch = 2");
    }
    QCOMPARE(_steps->lastMovement(), before);
    QCOMPARE(_session->rows("SELECT group_concat(printf('%g', fldQuantity)) FROM invItemBatch").value(0), batches);
}

void tst_FormItemMovementBatch::egressSavedBefore()
{
    if (batch("1") != QStringList{"A|0"})
        egressDrawsOnItsBatchesInItsSave();
}

void tst_FormItemMovementBatch::transferMakesABatchInTheTarget()
{
    egressSavedBefore();
    // Batch B holds 9 of the 9 units of item 102 in warehouse 1.
    QCOMPARE(batch("2"), QStringList{"B|9"});
    QVERIFY(_steps->start("3", "1", "2", "", movementDate));
    QVERIFY(_steps->addLine("102", "5"));
    QCOMPARE(shownRows(), (QStringList{"B|5 / 9", "TOTAL :|5 / 5"}));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString movement = _steps->lastMovement();
    QCOMPARE(batch("2"), QStringList{"B|4"});
    // The new batch in warehouse 2 descends from B.
    QCOMPARE(_session->rows("SELECT fldID || '|' || fldOriginalBatch || '|' || codWarehouse || '|' || "
                            "printf('%g', fldQuantity) FROM invItemBatch WHERE pkyItemBatch = "
                            "(SELECT MAX(pkyItemBatch) FROM invItemBatch)"),
             QStringList{"B|2|2|5"});
    QCOMPARE(_session->rows(QString("SELECT codType || '|' || printf('%g', fldQuantity) FROM "
                                    "invItemMovementDetailBatch WHERE codItemMovement = %1 ORDER BY codType")
                                .arg(movement)),
             (QStringList{"1|5", "2|5"}));
    // A stored transfer shows the batches it took from.
    QVERIFY(_steps->open(movement, 1));
    _batches->processRequestExec("SelectItem", "");
    QCOMPARE(shownRows(), (QStringList{"B|5.0000", "TOTAL :|5 / 5"}));
}

void tst_FormItemMovementBatch::failedBatchQueriesRefuse()
{
    // An ingress of item 301 into warehouse 2, with its batch.
    QVERIFY(_steps->start("1", "", "2", "2", movementDate));
    QVERIFY(_steps->addLine("301", "2", "5"));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString ingress = _steps->lastMovement();

    // Without the register the server answers no query of it.
    _session->rows("ALTER TABLE invItemBatch RENAME TO invHiddenBatch");
    QVERIFY(_steps->start("2", "1", "", "4", movementDate));
    QVERIFY(_steps->addLine("102", "1"));
    const QStringList faults = _session->logTexts(NKComponentBase::FaultMessage);
    const bool annulled = annul(ingress, 1);
    const QStringList laterFaults = _session->logTexts(NKComponentBase::FaultMessage);
    _session->rows("ALTER TABLE invHiddenBatch RENAME TO invItemBatch");
    QVERIFY(faults.contains("No se pudo cargar lotes"));
    // The egress's line has no batches to compare: it is not saved.
    QVERIFY(_steps->start("2", "1", "", "4", movementDate));
    _session->rows("ALTER TABLE invItemBatch RENAME TO invHiddenBatch");
    QVERIFY(_steps->addLine("102", "1"));
    _session->rows("ALTER TABLE invHiddenBatch RENAME TO invItemBatch");
    QCOMPARE(shownRows(), QStringList{});
    const QString before = _steps->lastMovement();
    QVERIFY(!_session->accept(_movement));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("No es posible grabar. La suma de lotes de alguno de los items, no coincide con la cantidad "
                          "total."));
    QCOMPARE(_steps->lastMovement(), before);
    // Without knowing whether its batch was drawn on, the ingress stays.
    QVERIFY(!annulled);
    QVERIFY(laterFaults.contains("No se pudieron cargar lotes usados"));
    QCOMPARE(_session->rows(QString("SELECT sysEnabled FROM invItemMovement WHERE pkyItemMovement = %1").arg(ingress)),
             QStringList{"1"});
}

// An egress of six of item 102 as the user sees it: the stock without a
// batch first, then batch A, then B of the lower priority.
void tst_FormItemMovementBatch::screenshotOfTheBatches()
{
    QVERIFY(_steps->start("2", "1", "", "4", movementDate));
    QVERIFY(_steps->addLine("102", "6"));
    _movement->resize(900, 650);
    QVERIFY(ScreenshotTestSupport::save(_movement, QStringLiteral("FormItemMovementDetailBatch.png")));
    QCOMPARE(shownRows(), (QStringList{"*** SIN LOTE ***|2 / 2", "A|3 / 3", "B|1 / 10", "TOTAL :|6 / 6"}));
}

QTEST_MAIN(tst_FormItemMovementBatch)
#include "tst_formitemmovementbatch.moc"
