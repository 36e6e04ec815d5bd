#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKGridCell.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKMovementSteps.h"
#include "NKOtherTill.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QString stockRows = QStringLiteral(
    "SELECT codWarehouse || '|' || codItem || '|' || printf('%g', fldQuantity) || '|' || printf('%g', fldCost) "
    "FROM invItemMovementConsolidated WHERE codWarehouse = %1 AND codItem = %2");
constexpr int itemColumn = 2;
constexpr int quantityColumn = 4;
constexpr int unitCostColumn = 5;
constexpr int expenseColumn = 6;
constexpr int totalColumn = 7;
constexpr int stockColumn = 8;
constexpr int lineNumberRole = Qt::UserRole + 50;
constexpr int sourceLineRole = Qt::UserRole + 85;
constexpr int answerTimeoutMs = 20000;

QString enabledOf(const NKInventoryTestSession& session, const QString& movement)
{
    return session.rows(QStringLiteral("SELECT sysEnabled FROM invItemMovement WHERE pkyItemMovement = %1")
                            .arg(movement))
        .value(0);
}

// The other till of the tests that need one, a process of its own logged
// in to that test's server, as a user there does: it saves an ingress
// ("ingress <warehouse> <item> <quantity> <unit cost>") or opens a stored
// movement and annuls it ("annul <key> <lines>"); false when it could not
// (started by NKOtherTill::run).
bool actAsAnotherTill(quint16 port, const QString& database, const QString& work)
{
    const QStringList action = work.split(QLatin1Char(' '));
    NKInventoryTestSession session;
    QString error;
    NKComponentBase* movement = session.join(port, database, &error) ? NKMovementSteps::openMovement(session, &error)
                                                                     : nullptr;
    if (!movement) {
        qWarning() << "The other till did not start:" << error;
        return false;
    }
    NKMovementSteps steps(session, movement, session.form(QStringLiteral("FormItemMovementDetail")));
    if (action.value(0) == QLatin1String("ingress")) {
        return steps.start(QStringLiteral("1"), QString(), action.value(1), QStringLiteral("2"))
            && steps.addLine(action.value(2), action.value(3), action.value(4)) && session.accept(movement);
    }
    if (action.value(0) != QLatin1String("annul") || !steps.open(action.value(1), action.value(2).toInt()))
        return false;
    NKTestMessageBoxes boxes;
    boxes.answer(QMessageBox::Ok);
    if (!NKTestButtons::pressAnnul(movement))
        return false;
    return QTest::qWaitFor([&session, &action] { return enabledOf(session, action.value(1)) == QLatin1String("0"); },
                           answerTimeoutMs);
}

} // namespace

// Stock movements against the stand-in server over real TCP: the lines and
// their totals, item entry and quantity marks, the posting of ingresses,
// egresses and transfers to the consolidated stock in the movement's own
// save, the checks that refuse an egress beyond the stock, and annulments
// that give the stock back.
class tst_FormItemMovement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void newMovementHasOnlyTheTotalsRow();
    void linesAreNumberedNewestOnTop();
    void lineTotals_data();
    void lineTotals();
    void answersOfTheLines();
    void namesFromTheGeneratingFormKeepTheCaptions();
    void quantityMarks_data();
    void quantityMarks();
    void costCentres_data();
    void costCentres();
    void negativeStockAcceptedButShown();
    void linesFilledInBulkAreMarkedAsTyped_data();
    void linesFilledInBulkAreMarkedAsTyped();
    void checksBeforeSaving();
    void ingressPostedAndAnnulled();
    void egressPostedAndAnnulled();
    void egressAtTheAverageCostOfAnIngress();
    void transferPostsTargetBeforeSource();
    void egressBeyondStockIsRefused();
    void egressWithoutStockRecordInsertsANegativeOne();
    void annulmentWithoutStockRecordIsRefused();
    void annulmentWaitsForTheMovementsOwnLines();
    void ingressAfterAPeersFirstPostingOfTheItem();
    void secondAnnulmentFromAnotherTillIsRefused();
    void screenshotOfAMovement();

private:
    bool startMovement(const QString& type, const QString& source, const QString& target);
    bool setWarehouse(const char* name, const QString& key);
    // Prepares a new line at the top with the item, as documents do, and
    // types its quantity (and, for an ingress, its unit cost).
    void addLine(const QString& item, const QString& quantity, const QString& unitCost = QString());
    void setCell(int row, int column, const QString& value);
    QString cell(int row, int column, int role = NKItemRoles::ValueRole) const;
    QString stock(const QString& warehouse, const QString& item) const;
    // Opens the stored movement of that key (the last one saved when none
    // is given) with its lines, and annuls it.
    bool annul(QString key = QString());
    QString lastSaveRequest();
    QString lastMovement() const;

    std::unique_ptr<NKInventoryTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    NKComponentBase* _movement = nullptr;
    NKComponentBase* _lines = nullptr;
    QString _lastAnnulment;
    QString _lastAnnulmentCheck;
};

void tst_FormItemMovement::initTestCase()
{
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormItemMovementConsolidated"));
    QVERIFY(_session->open("FormItem"));
    QVERIFY(_session->open("FormWarehouse"));
    _movement = _session->open("FormItemMovement");
    QVERIFY(_movement);
    _lines = _session->form("FormItemMovementDetail");
    QVERIFY(_lines);
    QTRY_VERIFY(_lines->initPartComplete());
    _boxes = std::make_unique<NKTestMessageBoxes>();
}

void tst_FormItemMovement::init()
{
    _session->clearRecords();
}

void tst_FormItemMovement::cleanupTestCase()
{
    _movement = nullptr;
    _lines = nullptr;
    _boxes.reset();
    _session.reset();
}

bool tst_FormItemMovement::setWarehouse(const char* name, const QString& key)
{
    auto* field = _movement->findChild<DKForeignTextField*>(name);
    if (!field)
        return false;
    field->setCurrentValue(key);
    if (key.isEmpty())
        return true;
    field->prepareForeignValidation();
    return QTest::qWaitFor([field] { return field->status() == DKForeignTextField::Valid; }, 10000);
}

bool tst_FormItemMovement::startMovement(const QString& type, const QString& source, const QString& target)
{
    if (!QMetaObject::invokeMethod(_movement, "functionAddRecord"))
        return false;
    if (_movement->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    _movement->findChild<DKForeignComboField*>("xfcType")->setCurrentValue(type);
    if (_movement->processRequestExec("CurrentMovementType", {}).toString() != type)
        return false;
    if (!setWarehouse("xftSourceWarehouse", source) || !setWarehouse("xftTargetWarehouse", target))
        return false;
    // Concepts that ask for no controlled item.
    const QString concept = type == "1" ? "2" : type == "2" ? "4" : "";
    auto* concepts = _movement->findChild<DKForeignComboField*>("xfcTypeConcept");
    if (!concept.isEmpty())
        concepts->setCurrentValue(concept);
    return concept.isEmpty() || concepts->currentValue() == concept;
}

void tst_FormItemMovement::setCell(int row, int column, const QString& value)
{
    QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    QVERIFY(item);
    item->setData(value, NKItemRoles::ValueRole);
    item->setData(value, Qt::DisplayRole);
}

QString tst_FormItemMovement::cell(int row, int column, int role) const
{
    const QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    return item ? item->data(role).toString() : QStringLiteral("<none>");
}

void tst_FormItemMovement::addLine(const QString& item, const QString& quantity, const QString& unitCost)
{
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QStandardItem* itemCell = _lines->componentObjectModel()->item(0, itemColumn);
    QVERIFY(itemCell);
    itemCell->setData(item, NKItemRoles::ValueRole);
    itemCell->setText(_session->rows(QString("SELECT fldName FROM invItem WHERE pkyItem = %1").arg(item)).value(0));
    _lines->processRequestExec("SetItemForeignKey", {});
    if (!unitCost.isEmpty())
        setCell(0, unitCostColumn, unitCost);
    setCell(0, quantityColumn, quantity);
}

QString tst_FormItemMovement::stock(const QString& warehouse, const QString& item) const
{
    return _session->rows(stockRows.arg(warehouse, item)).value(0);
}

QString tst_FormItemMovement::lastSaveRequest()
{
    const QStringList sent = _session->takeSentRequests();
    for (int index = sent.size() - 1; index >= 0; --index) {
        if (sent.at(index).contains("invItemMovementConsolidated")
            && (sent.at(index).contains("RuradaDBUpdate") || sent.at(index).contains("RuradaDBInsert")))
            return sent.at(index);
    }
    return QString();
}

bool tst_FormItemMovement::annul(QString key)
{
    if (key.isEmpty())
        key = _session->rows("SELECT MAX(pkyItemMovement) FROM invItemMovement").value(0);
    if (!NKFormTestSession::edit(_movement, key))
        return false;
    if (!QTest::qWaitFor([this] { return _lines->componentObjectModel()->rowCount() >= 2; }, 10000))
        return false;
    _session->takeSentRequests();
    _boxes->answer(QMessageBox::Ok);
    if (!NKTestButtons::pressAnnul(_movement))
        return false;
    const QStringList sent = _session->takeSentRequests();
    _lastAnnulment = sent.filter("RuradaDBChangeModifiers").value(0);
    _lastAnnulmentCheck = sent.filter("RuradaDBSelect").value(0);
    if (_lastAnnulment.isEmpty())
        return false;
    return QTest::qWaitFor([this, key] {
        return _session->rows(QString("SELECT sysEnabled FROM invItemMovement WHERE pkyItemMovement = %1").arg(key))
            == QStringList{"0"};
    }, 10000);
}

QString tst_FormItemMovement::lastMovement() const
{
    return _session->rows("SELECT MAX(pkyItemMovement) FROM invItemMovement").value(0);
}

// ---- Lines and totals -------------------------------------------------------------------

void tst_FormItemMovement::newMovementHasOnlyTheTotalsRow()
{
    QVERIFY(startMovement("1", "", "1"));
    QStandardItemModel* model = _lines->componentObjectModel();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(cell(0, 3, Qt::DisplayRole), QString("TOTALES :"));
    QCOMPARE(_lines->processRequestExec("RowCount", {}), QVariant(0));
    // Deleting removes nothing and gives the type back to the user.
    QMetaObject::invokeMethod(_lines, "deleteRow");
    QCOMPARE(model->rowCount(), 1);
    QVERIFY(_movement->findChild<DKForeignComboField*>("xfcType")->isEnabled());
    // A movement without lines is not saved.
    QVERIFY(!_session->accept(_movement));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage)
                 .contains("No es posible grabar detalle sin registros"),
             qPrintable(_session->host().logTexts().join('\n')));
}

void tst_FormItemMovement::linesAreNumberedNewestOnTop()
{
    QVERIFY(startMovement("1", "", "1"));
    for (int line = 0; line < 2; ++line)
        QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    // Adding a line locks the type.
    QVERIFY(!_movement->findChild<DKForeignComboField*>("xfcType")->isEnabled());
    QCOMPARE(_lines->processRequestExec("CurrentLines", {}).toMap(),
             (QVariantMap{{"2", "0"}, {"1", "1"}, {"", "2"}}));
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QCOMPARE((QStringList{cell(0, itemColumn, lineNumberRole), cell(1, itemColumn, lineNumberRole),
                          cell(2, itemColumn, lineNumberRole)}),
             (QStringList{"3", "2", "1"}));
    // A new movement numbers its lines from 1 again.
    QVERIFY(startMovement("1", "", "1"));
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QCOMPARE(cell(0, itemColumn, lineNumberRole), QString("1"));
}

void tst_FormItemMovement::lineTotals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("total");
    // Ingress: quantity 3 times the unit cost plus the expense share 2.
    QTest::newRow("ingress") << "1" << "10" << "" << "32";
    QTest::newRow("ingress beyond ten digits") << "1" << "41152263004.11" << "" << "123456789014.33";
    // Egress of 2 units of item 101, whose record in warehouse 1 holds 3
    // units costing 10: the line takes 10 times 2 over the stock shown.
    QTest::newRow("egress at the average cost") << "2" << "" << "" << "6.67";
    QTest::newRow("egress without stock") << "2" << "" << "0" << "0";
}

void tst_FormItemMovement::lineTotals()
{
    QFETCH(QString, type);
    QFETCH(QString, unitCost);
    QFETCH(QString, stock);
    QFETCH(QString, total);
    QVERIFY(startMovement(type, type == "1" ? "" : "1", type == "1" ? "1" : ""));
    if (type == "1") {
        addLine("102", "3", unitCost);
        setCell(0, expenseColumn, "2");
    } else {
        addLine("101", "2");
        if (!stock.isEmpty()) {
            setCell(0, stockColumn, stock);
            setCell(0, quantityColumn, "3");
        }
    }
    QCOMPARE(cell(0, totalColumn), total);
    QCOMPARE(_lines->processRequestExec("TotalCost", {}), QVariant(total));
}

void tst_FormItemMovement::answersOfTheLines()
{
    QVERIFY(startMovement("1", "", "1"));
    const QStringList tags{"A", "A", "B"};
    const QStringList totals{"10", "5", "7"};
    for (int line = 0; line < 3; ++line) {
        addLine(QString::number(101 + line), "1", totals.at(line));
        _lines->componentObjectModel()->item(0, itemColumn)->setData(tags.at(line), sourceLineRole);
    }
    QCOMPARE(_lines->processRequestExec("ItemInfo", {}).toMap(), (QVariantMap{{"A", "15"}, {"B", "7"}}));
    QCOMPARE(_lines->processRequestExec("ItemExists", "102"), QVariant(true));
    QCOMPARE(_lines->processRequestExec("ItemExists", "999"), QVariant(false));
    const int totalsRow = _lines->componentObjectModel()->rowCount() - 1;
    _lines->componentObjectModel()->item(totalsRow, totalColumn)->setText("1234.5");
    QCOMPARE(_lines->processRequestExec("TotalCost", {}), QVariant(QString("1234.5")));
    // "CalculateExtra": quantity 2 times unit cost 10 plus the expense share 3.
    setCell(0, quantityColumn, "2");
    setCell(0, unitCostColumn, "10");
    setCell(0, expenseColumn, "3");
    _lines->processRequestExec("CalculateExtra", {});
    QCOMPARE(cell(0, totalColumn), QString("23"));
}

// A generating form names the warehouse and the party: the names describe
// their fields, the captions beside them stay.
void tst_FormItemMovement::namesFromTheGeneratingFormKeepTheCaptions()
{
    QVERIFY(startMovement("1", "", "1"));
    _movement->processRequestExec("PutLabels", QVariantList{"Almacén Central", "Importadora Andina", "999"});
    QCOMPARE(_movement->findChild<DKForeignTextField*>("xftSourceWarehouse")->labelText(), QString("Almacén Central"));
    QCOMPARE(_movement->findChild<DKForeignTextField*>("xftSupplier")->labelText(), QString("Importadora Andina"));
    QCOMPARE(_movement->findChild<QLabel*>("label_7")->text(), QString("Almacén Origen  :"));
    QCOMPARE(_movement->findChild<QLabel*>("label_2")->text(), QString("Empresa :"));
}

void tst_FormItemMovement::quantityMarks_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("valid");
    QTest::addColumn<QColor>("colour");
    const QColor white(255, 255, 255);
    const QColor red(236, 220, 216);
    QTest::newRow("all the stock") << "1" << "5" << "1" << white;
    QTest::newRow("beyond the stock") << "1" << "6" << "0" << red;
    QTest::newRow("nothing") << "1" << "0" << "0" << red;
    // Warehouse 2 accepts negative stock.
    QTest::newRow("beyond, negative stock accepted") << "2" << "6" << "1" << white;
}

void tst_FormItemMovement::quantityMarks()
{
    QFETCH(QString, source);
    QFETCH(QString, quantity);
    QFETCH(QString, valid);
    QFETCH(QColor, colour);
    QVERIFY(startMovement("2", source, ""));
    addLine("101", "1");
    setCell(0, stockColumn, "5");
    setCell(0, quantityColumn, quantity);
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), valid);
    QCOMPARE(_lines->componentObjectModel()->item(0, quantityColumn)->background().color(), colour);
}

void tst_FormItemMovement::costCentres_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QVariant>("origin");
    QTest::addColumn<QVariant>("destiny");
    // Warehouse 1 stands in La Paz (CC-LPZ), warehouse 2 in Santa Cruz (CC-SCZ).
    QTest::newRow("ingress") << "1" << "" << "2" << QVariant() << QVariant(QString("CC-SCZ"));
    QTest::newRow("egress") << "2" << "1" << "" << QVariant(QString("CC-LPZ")) << QVariant();
    // A transfer's entry starts on the source side.
    QTest::newRow("transfer") << "3" << "1" << "2" << QVariant(QString("CC-LPZ")) << QVariant();
}

void tst_FormItemMovement::costCentres()
{
    QFETCH(QString, type);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QVariant, origin);
    QFETCH(QVariant, destiny);
    QVERIFY(startMovement(type, source, target));
    QCOMPARE(_movement->processRequestExec("Origin", {}), origin);
    QCOMPARE(_movement->processRequestExec("Destiny", {}), destiny);
    QCOMPARE(_movement->processRequestExec("CurrentSourceWarehouse", {}), QVariant(source));
    QCOMPARE(_movement->processRequestExec("CurrentTargetWarehouse", {}), QVariant(target));
}

void tst_FormItemMovement::negativeStockAcceptedButShown()
{
    // Warehouse 2 accepts negative stock and holds 4 units of item 101.
    QVERIFY(startMovement("2", "2", ""));
    addLine("101", "6");
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("1"));
    QCOMPARE(_lines->componentObjectModel()->item(0, quantityColumn)->background().color(), QColor(255, 255, 255));
    // The item's search answering again refreshes its stock: still
    // accepted, but shown short.
    _lines->setForeignKey("1", "Gaseosa Cola", "0,2", "101", "Browse", "");
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("1"));
    QCOMPARE(_lines->componentObjectModel()->item(0, quantityColumn)->background().color(), QColor(236, 220, 216));
}

void tst_FormItemMovement::linesFilledInBulkAreMarkedAsTyped_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("valid");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("reason");
    const QColor white(255, 255, 255);
    const QColor red(236, 220, 216);
    // Warehouse 2 accepts negative stock and holds 4 units of item 101.
    QTest::newRow("within the stock") << "2" << "3" << "1" << white << "";
    QTest::newRow("beyond, negative stock accepted") << "2" << "6" << "1" << white << "";
    QTest::newRow("nothing") << "1" << "0" << "0" << red << "la cantidad no puede ser cero";
    QTest::newRow("beyond the stock") << "1" << "100000" << "0" << red << "se piden 100000 y solo hay";
}

void tst_FormItemMovement::linesFilledInBulkAreMarkedAsTyped()
{
    // As a generated movement fills its lines: the totals held, each line
    // put on top, its cells written a role at a time, its item looked up.
    QFETCH(QString, source);
    QFETCH(QString, quantity);
    QFETCH(QString, valid);
    QFETCH(QColor, colour);
    QFETCH(QString, reason);
    QVERIFY(startMovement("2", source, ""));
    QStandardItemModel* grid = _lines->componentObjectModel();
    _lines->processRequestExec("HoldTotals", true);
    for (const QString& item : {QString("102"), QString("101")}) {
        QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
        NKGridCell::write(grid, 0, itemColumn, item,
                          _session->rows(QString("SELECT fldName FROM invItem WHERE pkyItem = %1").arg(item)).value(0));
        NKGridCell::write(grid, 0, quantityColumn, item == "101" ? quantity : QString("1"));
        _lines->processRequestExec("SetItemForeignKey", {});
    }
    _lines->processRequestExec("HoldTotals", false);
    QCOMPARE(cell(0, itemColumn, NKItemRoles::ValueRole), QString("101"));
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), valid);
    QCOMPARE(grid->item(0, quantityColumn)->background().color(), colour);
    // The reason a refused save tells.
    const QString tip = cell(0, quantityColumn, Qt::ToolTipRole);
    QCOMPARE(tip.left(reason.size()), reason);
    QCOMPARE(tip.isEmpty(), reason.isEmpty());
    // Each written cell has its column's look, as a typed one.
    for (int row : {0, 1}) {
        QCOMPARE(grid->item(row, itemColumn)->foreground().color(), QColor(104, 72, 101));
        QCOMPARE(grid->item(row, quantityColumn)->foreground().color(), QColor(12, 116, 49));
        QCOMPARE(grid->item(row, quantityColumn)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    }
    // The totals come once the fill ends.
    const QString total = QString::number(quantity.toLongLong() + 1);
    QCOMPARE(grid->item(2, quantityColumn)->text().section('.', 0, 0), total);
}

void tst_FormItemMovement::checksBeforeSaving()
{
    // A transfer into the warehouse it leaves.
    QVERIFY(startMovement("3", "1", "1"));
    addLine("101", "1");
    QVERIFY(!_session->accept(_movement));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("No se puede traspasar mercaderia al mismo almacén"));

    // Two lines of one item; the second one's item cell becomes current.
    _session->clearRecords();
    QVERIFY(startMovement("1", "", "1"));
    addLine("101", "1", "2");
    addLine("102", "1", "2");
    addLine("101", "1", "2");
    QVERIFY(!_session->accept(_movement));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("No es posible grabar detalle con items repetidos"));
    QCOMPARE(_lines->findChild<DKDetailView*>("xdvItemMovementDetail")->currentIndex().row(), 2);

    // A quantity that is no number never reaches the stock.
    _session->clearRecords();
    QVERIFY(startMovement("1", "", "1"));
    addLine("101", "2 - fldCost", "2");
    QVERIFY(!_session->accept(_movement));
    QVERIFY(lastSaveRequest().isEmpty());
    QCOMPARE(stock("1", "101"), QString("1|101|3|10"));
}

// ---- Posting and annulment --------------------------------------------------------------

void tst_FormItemMovement::ingressPostedAndAnnulled()
{
    // Item 301 is new to warehouse 1.
    QVERIFY(startMovement("1", "", "1"));
    addLine("301", "2", "5");
    QCOMPARE(cell(0, totalColumn), QString("10"));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString request = lastSaveRequest();
    QVERIFY2(request.contains("RuradaDBInsert") && request.contains("invItemMovementConsolidated"),
             qPrintable(request));
    QCOMPARE(stock("1", "301"), QString("1|301|2|10"));
    QCOMPARE(_session->rows("SELECT codItemMovement || '|' || codItem || '|' || printf('%g', fldQuantity) || '|' || "
                            "printf('%g', fldTotalCost) FROM invItemMovementDetail"),
             QStringList{"1|301|2|10"});
    // The new record reaches the stock form with the server's answer.
    QTRY_VERIFY(!_session->form("FormItemMovementConsolidated")
                     ->processRequestExec("TotalCostAndQuantity", QVariantList{"1", "301"})
                     .toList()
                     .value(2)
                     .toString()
                     .isEmpty());

    // A second ingress of the item adds to the record.
    QVERIFY(startMovement("1", "", "1"));
    addLine("301", "1", "4");
    QVERIFY(_session->accept(_movement));
    QVERIFY2(lastSaveRequest().contains("|fldQuantity + 1|fldCost + 4|"), "relative update");
    QCOMPARE(stock("1", "301"), QString("1|301|3|14"));
    QCOMPARE(_session->rows("SELECT codItem FROM invItemMovementDetail WHERE codItemMovement = 2"),
             QStringList{"301"});

    // Annulling the second takes back what it added. The stored line shows
    // its own item, though item 102 carries the same barcode.
    QVERIFY(annul());
    QCOMPARE(cell(0, itemColumn), QString("301"));
    QCOMPARE(stock("1", "301"), QString("1|301|2|10"));
}

void tst_FormItemMovement::egressPostedAndAnnulled()
{
    // Item 101 stands at 3 units costing 10 in warehouse 1.
    QVERIFY(startMovement("2", "1", ""));
    addLine("101", "2");
    QCOMPARE(cell(0, unitCostColumn), QString("3.33"));
    QCOMPARE(cell(0, stockColumn, Qt::DisplayRole).toDouble(), 3.0);
    QCOMPARE(cell(0, totalColumn), QString("6.67"));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    QVERIFY(lastSaveRequest().contains("|fldQuantity - 2|fldCost - 6.67|"));
    QCOMPARE(stock("1", "101"), QString("1|101|1|3.33"));

    // The annulment gives the stock back by expressions over the stored
    // totals, as the save took it, not by totals the client computed.
    QVERIFY(annul());
    QVERIFY2(_lastAnnulment.contains("|fldQuantity + 2|CASE WHEN fldQuantity + 2 = 0 THEN 0 ELSE fldCost + 6.67 END|"),
             qPrintable(_lastAnnulment));
    QCOMPARE(stock("1", "101"), QString("1|101|3|10"));
}

void tst_FormItemMovement::egressAtTheAverageCostOfAnIngress()
{
    // Warehouse 1 holds 2 units of item 301 costing 10, as its first
    // ingress of the item left them.
    if (stock("1", "301").isEmpty()) {
        QVERIFY(startMovement("1", "", "1"));
        addLine("301", "2", "5");
        QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    }
    QCOMPARE(stock("1", "301"), QString("1|301|2|10"));
    // 2 more units of item 301 costing 90 come into warehouse 1, which
    // then holds 4 units costing 100 in all.
    QVERIFY(startMovement("1", "", "1"));
    addLine("301", "2", "45");
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(stock("1", "301"), QString("1|301|4|100"));
    QTRY_VERIFY(_session->form("FormItemMovementConsolidated")
                    ->processRequestExec("TotalCostAndQuantity", QVariantList{"1", "301"})
                    .toList()
                    .value(0)
                    .toString()
                    .startsWith("100"));

    QVERIFY(startMovement("2", "1", ""));
    addLine("301", "2");
    QCOMPARE(cell(0, unitCostColumn), QString("25"));
    QCOMPARE(cell(0, totalColumn), QString("50"));
    QVERIFY(_session->accept(_movement));
    QCOMPARE(stock("1", "301"), QString("1|301|2|50"));
}

void tst_FormItemMovement::transferPostsTargetBeforeSource()
{
    QVERIFY(startMovement("3", "1", "2"));
    addLine("101", "1");
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString request = lastSaveRequest();
    const int target = request.indexOf(QString("<Values>2|fldQuantity + 1|fldCost + 3.33|'%1'</Values>").arg(today));
    const int source = request.indexOf(QString("<Values>1|fldQuantity - 1|fldCost - 3.33|'%1'</Values>").arg(today));
    QVERIFY2(target >= 0 && source > target, qPrintable(request));
    QCOMPARE(stock("2", "101"), QString("2|101|5|13.33"));
    QCOMPARE(stock("1", "101"), QString("1|101|2|6.67"));

    const QString transferKey = _session->rows("SELECT MAX(pkyItemMovement) FROM invItemMovement").value(0);

    // The 5 units of the target leave it (warehouse 2 accepts negative stock).
    QVERIFY(startMovement("2", "2", ""));
    addLine("101", "5");
    QVERIFY(_session->accept(_movement));
    QCOMPARE(stock("2", "101"), QString("2|101|0|0"));
    // The transfer cannot be taken back while its unit has left the target.
    _session->clearRecords();
    QVERIFY(!annul(transferKey));
    QVERIFY2(_lastAnnulmentCheck.contains("<Where>codWarehouse = '2' AND codItem IN ('101') AND sysEnabled = 1 AND "
                                          "sysAuthorized = 1</Where>"),
             qPrintable(_lastAnnulmentCheck));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("No existe la suficiente cantidad del item com código '101' en el almacén"));
    QCOMPARE(stock("2", "101"), QString("2|101|0|0"));

    // Once the egress is annulled, the transfer is.
    QVERIFY(annul());
    QCOMPARE(stock("2", "101"), QString("2|101|5|13.33"));
    QVERIFY(annul(transferKey));
    QCOMPARE(stock("2", "101"), QString("2|101|4|10"));
    QCOMPARE(stock("1", "101"), QString("1|101|3|10"));
}

void tst_FormItemMovement::egressBeyondStockIsRefused()
{
    QVERIFY(startMovement("2", "1", ""));
    addLine("101", "5");
    // Beyond the stock the cells know: the generic check stops the save.
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("0"));
    QVERIFY(!_session->accept(_movement));
    // The refusal says what is wrong, not which column of which row.
    const QString told = _session->host().logTexts().join('\n');
    QVERIFY2(told.contains("se piden 5 y solo hay 3") && !told.contains("fila"), qPrintable(told));
    // The cells knew a stock of 5, but the server's is 3.
    setCell(0, stockColumn, "5");
    setCell(0, quantityColumn, "4");
    setCell(0, quantityColumn, "5");
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("1"));
    _session->clearRecords();
    QVERIFY(!_session->accept(_movement));
    const QString select = _session->takeLastSelect();
    QVERIFY2(select.contains("codWarehouse = '1' AND ((codItem = '101' AND fldQuantity &lt; 5)) AND "
                             "sysEnabled = 1 AND sysAuthorized = 1"),
             qPrintable(select + _session->takeSentRequests().join('\n')));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage)
                 .contains("Los items con códigos : '101' ya han sido usados recientemente por lo que ya no "
                           "existen en stock"),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(stock("1", "101"), QString("1|101|3|10"));
}

void tst_FormItemMovement::egressWithoutStockRecordInsertsANegativeOne()
{
    // Warehouse 2 accepts negative stock and holds no item 301.
    QVERIFY(startMovement("2", "2", ""));
    addLine("301", "1");
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(stock("2", "301"), QString("2|301|-1|0"));
    QVERIFY(annul());
    QCOMPARE(stock("2", "301"), QString("2|301|0|0"));
}

void tst_FormItemMovement::annulmentWithoutStockRecordIsRefused()
{
    // Item 201 has no stock record in warehouse 1.
    QVERIFY(startMovement("2", "1", ""));
    addLine("201", "1");
    QVERIFY(!_lines->enableDisableValidation(false, false));
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage)
                .contains("No se encontro el item '201' en el stock consolidado"));
    QVERIFY(_lines->enableDisablePreCommitBlocks(false).isEmpty());
    // Re-enabling an annulled movement is always refused.
    QVERIFY(!_movement->enableDisableValidation(true, false));
}

void tst_FormItemMovement::annulmentWaitsForTheMovementsOwnLines()
{
    // An egress of one unit of item 101 from Central.
    const QString before = stock("1", "101");
    QVERIFY(startMovement("2", "1", ""));
    addLine("101", "1");
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString key = lastMovement();
    QVERIFY(stock("1", "101") != before);

    // Opened again and annulled at once, while the server's answers take
    // their time: the movement's lines have not come yet.
    _session->setReplyDelay(300);
    const bool opened = NKFormTestSession::edit(_movement, key);
    const bool linesOnTheirWay = _lines->storedLinesPending();
    _boxes->answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_movement));
    _session->setReplyDelay(0);
    QVERIFY(opened);
    QVERIFY(linesOnTheirWay);
    QTRY_COMPARE_WITH_TIMEOUT(enabledOf(*_session, key), QString("0"), answerTimeoutMs);
    // The annulment waited for them: the unit is back, the line annulled.
    QCOMPARE(stock("1", "101"), before);
    QCOMPARE(_session->rows(QString("SELECT sysEnabled FROM invItemMovementDetail WHERE codItemMovement = %1").arg(key)),
             QStringList{"0"});

    // An ingress of 3 units into Despachos, all of which left it since, is
    // judged on its own lines too: opened and annulled at once, it is refused.
    QVERIFY(startMovement("1", "", "2"));
    addLine("101", "3", "5");
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString ingress = lastMovement();
    QVERIFY(startMovement("2", "2", ""));
    addLine("101", stock("2", "101").section('|', 2, 2));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString emptied = stock("2", "101");
    _session->clearRecords();
    _session->setReplyDelay(300);
    QVERIFY(NKFormTestSession::edit(_movement, ingress));
    QVERIFY(_lines->storedLinesPending());
    _boxes->answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_movement));
    _session->setReplyDelay(0);
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage)
                 .contains("No existe la suficiente cantidad del item com código '101' en el almacén"),
             qPrintable(_session->host().logTexts().join('\n')));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(enabledOf(*_session, ingress), QString("1"));
    QCOMPARE(stock("2", "101"), emptied);
}

void tst_FormItemMovement::ingressAfterAPeersFirstPostingOfTheItem()
{
    // This till read the stock before another one posted item 201 into
    // Despachos for the first time.
    QVERIFY(stock("2", "201").isEmpty());
    QVERIFY(NKOtherTill::run(*_session, "ingress 2 201 3 5"));
    QCOMPARE(stock("2", "201"), QString("2|201|3|15"));

    // Its own ingress of the item adds to that record, whatever it read.
    QVERIFY(startMovement("1", "", "2"));
    addLine("201", "2", "4");
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT codWarehouse || '|' || codItem || '|' || printf('%g', fldQuantity) || '|' || "
                            "printf('%g', fldCost) FROM invItemMovementConsolidated WHERE codItem = 201"),
             QStringList{"2|201|5|23"});
    QCOMPARE(_session->rows(QString("SELECT codItem || '|' || printf('%g', fldQuantity) FROM invItemMovementDetail "
                                    "WHERE codItemMovement = %1")
                                .arg(lastMovement())),
             QStringList{"201|2"});
}

void tst_FormItemMovement::secondAnnulmentFromAnotherTillIsRefused()
{
    // An egress of one unit of item 101 from Central, open on this till.
    const QString before = stock("1", "101");
    QVERIFY(startMovement("2", "1", ""));
    addLine("101", "1");
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString key = lastMovement();
    QVERIFY(NKFormTestSession::edit(_movement, key));
    QTRY_VERIFY(_lines->componentObjectModel()->rowCount() >= 2);

    // Another till annuls it meanwhile: the unit comes back.
    QVERIFY(NKOtherTill::run(*_session, "annul " + key + " 1"));
    QCOMPARE(stock("1", "101"), before);

    // Annulled here too, the whole annulment is refused: the unit does not
    // come back twice.
    _session->clearRecords();
    _boxes->answer(QMessageBox::Ok);
    QVERIFY(NKTestButtons::pressAnnul(_movement));
    QTRY_VERIFY2_WITH_TIMEOUT(_session->host().logTexts().join('\n').contains(
                                  QString("El registro '%1' de 'Movimientos de Mercadería' ya está anulado").arg(key)),
                              qPrintable(_session->host().logTexts().join('\n')), answerTimeoutMs);
    QCOMPARE(stock("1", "101"), before);
    QCOMPARE(enabledOf(*_session, key), QString("0"));
}

void tst_FormItemMovement::screenshotOfAMovement()
{
    QVERIFY(startMovement("1", "", "1"));
    addLine("101", "4", "10.5");
    addLine("102", "12", "3");
    _movement->resize(900, 600);
    // The date shows whole, though designed narrower.
    auto* date = _movement->findChild<DKDateField*>("xdfDate");
    QVERIFY(date);
    QTRY_VERIFY2(date->width() >= date->sizeHint().width(),
                 qPrintable(QString("%1 < %2").arg(date->width()).arg(date->sizeHint().width())));
    QVERIFY(ScreenshotTestSupport::save(_movement, QStringLiteral("FormItemMovement.png")));
    // The two lines, the last added first, each with its total, over the
    // blank line a new movement starts with.
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 3);
    QCOMPARE(cell(0, itemColumn), QString("102"));
    QCOMPARE(cell(1, itemColumn), QString("101"));
    QCOMPARE(cell(2, itemColumn), QString());
    QCOMPARE(cell(0, totalColumn), QString("36"));
    QCOMPARE(cell(1, totalColumn), QString("42"));
    QCOMPARE(_lines->processRequestExec("TotalCost", {}), QVariant("78"));
}

NK_TEST_MAIN_WITH_OTHER_TILL(tst_FormItemMovement, actAsAnotherTill)
#include "tst_formitemmovement.moc"
