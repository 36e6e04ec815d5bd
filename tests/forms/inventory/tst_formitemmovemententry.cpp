#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

constexpr int itemColumn = 2;
constexpr int quantityColumn = 4;
constexpr int unitCostColumn = 5;
const QDate movementDate(2026, 12, 1);

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList accountingForms()
{
    return QStringList{"FormAccountEntry", "FormAccountEntryDetail", "FormAccountEntryDetailCC", "FormAccount",
                       "FormAccountStructure", "FormAccountingConfig", "FormAccountCostCenterType",
                       "FormCostCenter", "FormExchangeRate", "FormExchangeRateDetail",
                       "FormExchangeRateSalesDetail", "FormFiscalMonth"}
        + names(STANDIN_ACCOUNTING_FORMS);
}

} // namespace

// The accounting entry of stock movements against the stand-in server over
// real TCP, with the accounting forms loaded: each movement's save carries
// its entry in the same request, the entry names the movement as the form
// that generated it, its lines balance at the configured decimals, and the
// movement keeps the entry's key. A transfer that changes no account or
// cost centre gets no entry; a warehouse without an account stops the save.
class tst_FormItemMovementEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void entryInTheMovementsSave_data();
    void entryInTheMovementsSave();
    void transferOnOneAccountAndCostCentreHasNoEntry();
    void warehouseWithoutAccountStopsTheSave();
    void screenshotOfTheEntry();

private:
    bool startMovement(const QString& type, const QString& source, const QString& target, const QString& concept);
    bool setWarehouse(const char* name, const QString& key);
    void addLine(const QString& item, const QString& quantity, const QString& unitCost = QString());
    QString lastMovement() const;
    QString saveRequest(const QStringList& sent) const;
    QStringList entryLines(const QString& entryKey) const;

    std::unique_ptr<NKInventoryTestSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    NKComponentBase* _movement = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormItemMovementEntry::initTestCase()
{
    const QString accounting = FileTestSupport::sourcePath("tests/forms/accounting") + QLatin1Char('/');
    _session = std::make_unique<NKInventoryTestSession>(
        accountingForms(),
        QStringList{accounting + "modules", accounting + "entrymodules",
                    FileTestSupport::sourcePath("tests/forms/inventory/entrymodules")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormAccountingConfig"));
    QVERIFY(_session->open("FormFiscalMonth"));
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

void tst_FormItemMovementEntry::init()
{
    _session->clearRecords();
}

void tst_FormItemMovementEntry::cleanupTestCase()
{
    _movement = nullptr;
    _lines = nullptr;
    _boxes.reset();
    _session.reset();
}

bool tst_FormItemMovementEntry::setWarehouse(const char* name, const QString& key)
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

bool tst_FormItemMovementEntry::startMovement(const QString& type, const QString& source, const QString& target,
                                              const QString& concept)
{
    if (!QMetaObject::invokeMethod(_movement, "functionAddRecord"))
        return false;
    if (_movement->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    _movement->findChild<DKDateField*>("xdfDate")->setDate(movementDate);
    _movement->findChild<DKRegularField*>("xrfDocumentNumber")->setText("M-" + type);
    _movement->findChild<DKForeignComboField*>("xfcType")->setCurrentValue(type);
    if (_movement->processRequestExec("CurrentMovementType", {}).toString() != type)
        return false;
    if (!setWarehouse("xftSourceWarehouse", source) || !setWarehouse("xftTargetWarehouse", target))
        return false;
    _movement->processRequestExec("SetDescription", "Prueba");
    if (concept.isEmpty())
        return true;
    auto* concepts = _movement->findChild<DKForeignComboField*>("xfcTypeConcept");
    concepts->setCurrentValue(concept);
    return concepts->currentValue() == concept;
}

void tst_FormItemMovementEntry::addLine(const QString& item, const QString& quantity, const QString& unitCost)
{
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QStandardItem* itemCell = _lines->componentObjectModel()->item(0, itemColumn);
    QVERIFY(itemCell);
    itemCell->setData(item, NKItemRoles::ValueRole);
    itemCell->setText(_session->rows(QString("SELECT fldName FROM invItem WHERE pkyItem = %1").arg(item)).value(0));
    _lines->processRequestExec("SetItemForeignKey", {});
    for (const auto& cell : {qMakePair(unitCostColumn, unitCost), qMakePair(quantityColumn, quantity)}) {
        if (cell.second.isEmpty())
            continue;
        QStandardItem* target = _lines->componentObjectModel()->item(0, cell.first);
        QVERIFY(target);
        target->setData(cell.second, NKItemRoles::ValueRole);
        target->setData(cell.second, Qt::DisplayRole);
    }
}

QString tst_FormItemMovementEntry::lastMovement() const
{
    return _session->rows("SELECT MAX(pkyItemMovement) FROM invItemMovement").value(0);
}

QString tst_FormItemMovementEntry::saveRequest(const QStringList& sent) const
{
    for (const QString& request : sent) {
        if (request.contains("RuradaDBInsert") && request.contains("<Table>invItemMovement</Table>"))
            return request;
    }
    return QString();
}

QStringList tst_FormItemMovementEntry::entryLines(const QString& entryKey) const
{
    return _session->rows(QString("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                                  "FROM actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY codAccount")
                              .arg(entryKey));
}

void tst_FormItemMovementEntry::entryInTheMovementsSave_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<QStringList>("lines");
    // 3 units at 12.345 into Central (account 113) against the returns
    // concept (211): 37.035 with the configured four decimals.
    QTest::newRow("ingress") << "1" << "" << "1" << "2" << "102" << "3" << "12.345"
                             << QStringList{"113|37.035|0", "211|0|37.035"};
    // 2 of the 3 units of item 101 (costing 10) leave Central as a loss
    // (515): 6.6667, the cost the line posts to the stock.
    QTest::newRow("egress") << "2" << "1" << "" << "4" << "101" << "2" << ""
                            << QStringList{"113|0|6.6667", "515|6.6667|0"};
    // One of the 4 units of item 101 (costing 10) from Despachos (114,
    // Santa Cruz) to Central (113, La Paz).
    QTest::newRow("transfer") << "3" << "2" << "1" << "" << "101" << "1" << ""
                              << QStringList{"113|2.5|0", "114|0|2.5"};
}

void tst_FormItemMovementEntry::entryInTheMovementsSave()
{
    QFETCH(QString, type);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, concept);
    QFETCH(QString, item);
    QFETCH(QString, quantity);
    QFETCH(QString, unitCost);
    QFETCH(QStringList, lines);
    QVERIFY(startMovement(type, source, target, concept));
    addLine(item, quantity, unitCost);
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));

    // One request: the movement, its lines, its stock and its entry.
    const QString request = saveRequest(_session->takeSentRequests());
    QVERIFY2(request.contains("<Table>actAccountEntry</Table>") && request.contains("<Table>actAccountEntryDetail</Table>")
                 && request.contains("<Table>invItemMovementConsolidated</Table>"),
             qPrintable(request));
    QVERIFY(request.contains("LID - invItemMovement - 0"));

    const QString movement = lastMovement();
    const QString entry =
        _session->rows(QString("SELECT codAccountEntry FROM invItemMovement WHERE pkyItemMovement = %1").arg(movement))
            .value(0);
    QVERIFY2(!entry.isEmpty(), "the movement keeps its entry's key");
    QCOMPARE(_session->rows(QString("SELECT fldDocumentNumber || '|' || fldDate || '|' || codType || '|' || "
                                    "fldParentComponent || '|' || cosComponentKey FROM actAccountEntry "
                                    "WHERE pkyAccountEntry = %1")
                                .arg(entry)),
             QStringList{QString("INV--M-%1|2026-12-01|1|FormItemMovement|%2").arg(type, movement)});
    QCOMPARE(_session->rows(QString("SELECT txtDescription FROM actAccountEntry WHERE pkyAccountEntry = %1").arg(entry)),
             QStringList{QString("Generado automáticamente por el movimiento de mercadería número : M-%1\nPrueba")
                             .arg(type)});
    QCOMPARE(entryLines(entry), lines);
    QCOMPARE(_session->rows(QString("SELECT printf('%g', SUM(fldDebit) - SUM(fldCredit)) FROM actAccountEntryDetail "
                                    "WHERE codAccountEntry = %1")
                                .arg(entry)),
             QStringList{"0"});
}

void tst_FormItemMovementEntry::transferOnOneAccountAndCostCentreHasNoEntry()
{
    // Central and its annex stand in La Paz on account 113.
    QVERIFY(startMovement("3", "1", "5", ""));
    addLine("101", "1");
    _session->takeSentRequests();
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString request = saveRequest(_session->takeSentRequests());
    QVERIFY2(!request.isEmpty() && !request.contains("actAccountEntry"), qPrintable(request));
    QCOMPARE(_session->rows(QString("SELECT IFNULL(codAccountEntry, 'none') FROM invItemMovement "
                                    "WHERE pkyItemMovement = %1")
                                .arg(lastMovement())),
             QStringList{"none"});
    QCOMPARE(_session->rows("SELECT codWarehouse || '|' || printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                            "WHERE codItem = 101 AND codWarehouse = 5"),
             QStringList{"5|1"});
}

void tst_FormItemMovementEntry::warehouseWithoutAccountStopsTheSave()
{
    const QString before = lastMovement();
    // Warehouse 6 has no account.
    QVERIFY(startMovement("1", "", "6", "2"));
    addLine("101", "1", "5");
    QVERIFY(!_session->accept(_movement));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("La cuenta contable del almacén no fue creada correctamente, revise el registro "
                          "correspondiente."));
    QCOMPARE(lastMovement(), before);
    QVERIFY(_session->rows("SELECT 1 FROM invItemMovementConsolidated WHERE codWarehouse = 6").isEmpty());
}

void tst_FormItemMovementEntry::screenshotOfTheEntry()
{
    QVERIFY(startMovement("3", "2", "1", ""));
    addLine("101", "1");
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    NKComponentBase* entry = _session->form("FormAccountEntry");
    QVERIFY(entry);
    QVERIFY(NKFormTestSession::edit(entry, _session->rows(QString("SELECT codAccountEntry FROM invItemMovement "
                                                                  "WHERE pkyItemMovement = %1")
                                                              .arg(lastMovement()))
                                               .value(0)));
    QTRY_VERIFY(_session->form("FormAccountEntryDetail")->componentObjectModel()->rowCount() >= 3);
    entry->resize(900, 600);
    QVERIFY(ScreenshotTestSupport::save(entry, QStringLiteral("FormItemMovementEntry.png")));
}

QTEST_MAIN(tst_FormItemMovementEntry)
#include "tst_formitemmovemententry.moc"
