#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKMovementSteps.h"
#include "NKTestComponent.h"
#include "NKItemRoles.h"
#include "NKTestCostCenters.h"
#include "NKTestHookedForm.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QScopeGuard>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QDate movementDate(2026, 12, 1);
const QString sharesMissing = QStringLiteral("Falta completar distribución de centros de costo!");

// The shares the user types on one line of an entry held for him: the
// line on that account (0 the top one of them) and its cost centre's 100 %.
struct TypedShare {
    QString account;
    int occurrence;
    QString costCenter;
};

} // namespace

Q_DECLARE_METATYPE(QList<TypedShare>)

// The accounting entry of stock movements against the stand-in server over
// real TCP, with the accounting forms loaded: each movement's save carries
// its entry in the same request, the entry of the movement's type names the
// movement as the form that generated it, its lines balance at the
// configured decimals, and the movement keeps the entry's key. A transfer
// that changes no account or cost centre gets no entry; a warehouse
// without an account stops the save; an entry whose shares are missing is
// held for the user, and a transfer may carry a second entry.
class tst_FormItemMovementEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void entryInTheMovementsSave_data();
    void entryInTheMovementsSave();
    void transfersOnOneAccount();
    void transferExpensesGoToTheTransitAccount();
    void warehouseWithoutAccountStopsTheSave();
    void entryBooksTheStockTheLinesPost();
    void entryHeldForItsSharesLandsOnceAsTyped_data();
    void entryHeldForItsSharesLandsOnceAsTyped();
    void secondEntryOfATransferBetweenCostCentres();
    void screenshotOfTheEntry();

private:
    bool startMovement(const QString& type, const QString& source, const QString& target, const QString& concept);
    QString lastMovement() const { return _steps->lastMovement(); }
    QString saveRequest(const QStringList& sent) const;
    QStringList entryLines(const QString& entryKey) const;
    // The entry the movement keeps, and every entry that names it as its origin.
    QString entryOf(const QString& movement) const;
    QStringList entriesNaming(const QString& movement) const;
    bool warned(const QString& text) const;

    std::unique_ptr<NKInventoryTestSession> _session;
    std::unique_ptr<NKMovementSteps> _steps;
    NKComponentBase* _movement = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormItemMovementEntry::initTestCase()
{
    QString error;
    _session = NKMovementSteps::accountingSession({}, {}, &error);
    QVERIFY2(_session, qPrintable(error));
    _movement = NKMovementSteps::openMovement(*_session, &error);
    QVERIFY2(_movement, qPrintable(error));
    _lines = _session->form("FormItemMovementDetail");
    _steps = std::make_unique<NKMovementSteps>(*_session, _movement, _lines);
}

void tst_FormItemMovementEntry::init()
{
    NKTestCostCenters::clear(*_session);
    _session->clearRecords();
}

void tst_FormItemMovementEntry::cleanupTestCase()
{
    _movement = nullptr;
    _lines = nullptr;
    _steps.reset();
    _session.reset();
}

bool tst_FormItemMovementEntry::startMovement(const QString& type, const QString& source, const QString& target,
                                              const QString& concept)
{
    if (!_steps->start(type, source, target, concept, movementDate))
        return false;
    _movement->findChild<DKRegularField*>("xrfDocumentNumber")->setText("M-" + type);
    _movement->processRequestExec("SetDescription", "Prueba");
    return true;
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

QString tst_FormItemMovementEntry::entryOf(const QString& movement) const
{
    return _session->rows(QString("SELECT codAccountEntry FROM invItemMovement WHERE pkyItemMovement = %1").arg(movement))
        .value(0);
}

QStringList tst_FormItemMovementEntry::entriesNaming(const QString& movement) const
{
    return _session->rows(QString("SELECT pkyAccountEntry FROM actAccountEntry WHERE fldParentComponent = "
                                  "'FormItemMovement' AND cosComponentKey = '%1' ORDER BY pkyAccountEntry")
                              .arg(movement));
}

bool tst_FormItemMovementEntry::warned(const QString& text) const
{
    return _session->logTexts(NKComponentBase::WarningMessage).contains(text);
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
    QVERIFY(_steps->addLine(item, quantity, unitCost));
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
             QStringList{QString("INV--M-%1|2026-12-01|%1|FormItemMovement|%2").arg(type, movement)});
    QCOMPARE(_session->rows(QString("SELECT txtDescription FROM actAccountEntry WHERE pkyAccountEntry = %1").arg(entry)),
             QStringList{QString("Generado automáticamente por el movimiento de mercadería número : M-%1\nPrueba")
                             .arg(type)});
    QCOMPARE(entryLines(entry), lines);
    QCOMPARE(_session->rows(QString("SELECT printf('%g', SUM(fldDebit) - SUM(fldCredit)) FROM actAccountEntryDetail "
                                    "WHERE codAccountEntry = %1")
                                .arg(entry)),
             QStringList{"0"});
}

void tst_FormItemMovementEntry::transfersOnOneAccount()
{
    // Central and its annex stand in La Paz on account 113.
    QVERIFY(startMovement("3", "1", "5", ""));
    QVERIFY(_steps->addLine("101", "1"));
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

    // The same account in another city's cost centre: the entry moves the
    // cost from one centre to the other.
    QVERIFY(startMovement("3", "1", "7", ""));
    QVERIFY(_steps->addLine("101", "1"));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString entry = _session->rows(QString("SELECT codAccountEntry FROM invItemMovement WHERE pkyItemMovement = %1")
                                             .arg(lastMovement()))
                              .value(0);
    QCOMPARE(_session->rows(QString("SELECT codAccount || '|' || (fldDebit > 0) || '|' || (fldCredit > 0) FROM "
                                    "actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY fldDebit")
                                .arg(entry)),
             (QStringList{"113|0|1", "113|1|0"}));
    QCOMPARE(_session->rows(QString("SELECT printf('%g', SUM(fldDebit) - SUM(fldCredit)) FROM actAccountEntryDetail "
                                    "WHERE codAccountEntry = %1")
                                .arg(entry)),
             QStringList{"0"});
}

void tst_FormItemMovementEntry::transferExpensesGoToTheTransitAccount()
{
    // The transfer's expense sheets, as the expense form answers for them.
    NKTestComponent* expenses = _session->host().addTestComponent("FormTransferExpense", NKComponentBase::Register);
    expenses->setHandler([](const QString& request, const QVariant&) {
        return request == QLatin1String("RowCount") ? QVariant(1) : QVariant();
    });
    // One of the 3 units of item 101 left in Despachos (114), costing 7.5,
    // goes to Central (113) carrying 0.75 of expenses.
    QVERIFY(startMovement("3", "2", "1", ""));
    QVERIFY(_steps->addLine("101", "1"));
    QStandardItem* share = _lines->componentObjectModel()->item(0, 6);
    QVERIFY(share);
    share->setData("0.75", NKItemRoles::ValueRole);
    share->setData("0.75", Qt::DisplayRole);
    QCOMPARE(_lines->processRequestExec("TotalCost", {}).toString(), QString("2.5"));
    const bool accepted = _session->accept(_movement);
    _session->host().removeTestComponent(expenses);
    QVERIFY2(accepted, qPrintable(_session->host().logTexts().join('\n')));
    const QString entry = _session->rows(QString("SELECT codAccountEntry FROM invItemMovement WHERE pkyItemMovement = %1")
                                             .arg(lastMovement()))
                              .value(0);
    // The target takes the whole cost, the source gives it less the
    // expenses, which the transit account of the purchases carries.
    QCOMPARE(entryLines(entry), (QStringList{"113|2.5|0", "114|0|1.75", "115|0|0.75"}));
    QCOMPARE(_session->rows(QString("SELECT printf('%g', SUM(fldDebit) - SUM(fldCredit)) FROM actAccountEntryDetail "
                                    "WHERE codAccountEntry = %1")
                                .arg(entry)),
             QStringList{"0"});
}

void tst_FormItemMovementEntry::warehouseWithoutAccountStopsTheSave()
{
    const QString before = lastMovement();
    // Warehouse 6 has no account.
    QVERIFY(startMovement("1", "", "6", "2"));
    QVERIFY(_steps->addLine("101", "1", "5"));
    QVERIFY(!_session->accept(_movement));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("La cuenta contable del almacén no fue creada correctamente, revise el registro "
                          "correspondiente."));
    QCOMPARE(lastMovement(), before);
    QVERIFY(_session->rows("SELECT 1 FROM invItemMovementConsolidated WHERE codWarehouse = 6").isEmpty());
}

void tst_FormItemMovementEntry::entryBooksTheStockTheLinesPost()
{
    // One of the 3 units costing 10 of each of three items leaves Central
    // Santa Cruz (113) as a loss (515): each line posts 3.3333, the cost it
    // shows at the four decimals.
    QVERIFY(startMovement("2", "7", "", "4"));
    for (const char* item : {"601", "602", "603"})
        QVERIFY(_steps->addLine(item, "1"));
    QCOMPARE(_lines->processRequestExec("TotalCost", {}).toString(), QString("9.9999"));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    // The stock gives 9.9999 in all, and the entry books as much.
    QCOMPARE(_session->rows("SELECT printf('%g', 30 - SUM(fldCost)) FROM invItemMovementConsolidated "
                            "WHERE codWarehouse = 7 AND codItem IN (601, 602, 603)"),
             QStringList{"9.9999"});
    const QString entry = _session->rows(QString("SELECT codAccountEntry FROM invItemMovement WHERE pkyItemMovement = %1")
                                             .arg(lastMovement()))
                              .value(0);
    QCOMPARE(entryLines(entry), (QStringList{"113|0|9.9999", "515|9.9999|0"}));
}

void tst_FormItemMovementEntry::entryHeldForItsSharesLandsOnceAsTyped_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("concept");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<QList<TypedShare>>("typed");
    QTest::addColumn<QStringList>("stored");
    // The stock account of Central takes its branch's share; the returns
    // concept's account asks for none.
    QTest::newRow("ingress") << "1" << "" << "1" << "2" << "102" << "12.345"
                             << QList<TypedShare>{{"113", 0, "10"}} << QStringList{"113|10|100"};
    // From Central (La Paz) to Central Santa Cruz on the same account: the
    // cost leaves one branch and enters the other.
    QTest::newRow("transfer between branches") << "3" << "1" << "7" << "" << "101" << ""
                                               << QList<TypedShare>{{"113", 0, "10"}, {"113", 1, "11"}}
                                               << QStringList{"113|10|100", "113|11|100"};
}

// A movement whose stock account needs the branch of its lines: the entry
// is held for the user to type the shares, and nothing is sent. Accept
// takes the entry as he left it, and again after the server refused the
// save: the movement and its entry land once, with his shares.
void tst_FormItemMovementEntry::entryHeldForItsSharesLandsOnceAsTyped()
{
    QFETCH(QString, type);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, concept);
    QFETCH(QString, item);
    QFETCH(QString, unitCost);
    QFETCH(QList<TypedShare>, typed);
    QFETCH(QStringList, stored);
    QVERIFY(NKTestCostCenters::require(*_session, "113", {"1"}));
    const QString before = lastMovement();
    QVERIFY(startMovement(type, source, target, concept));
    QVERIFY(_steps->addLine(item, "1", unitCost));
    QVERIFY(!_session->accept(_movement));
    QVERIFY2(warned(sharesMissing), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(lastMovement(), before);
    QTRY_VERIFY(NKFormTestSession::acceptEnabled(_movement));

    for (const TypedShare& share : typed)
        QVERIFY(NKTestCostCenters::complete(*_session, share.account, share.occurrence, {{share.costCenter, "100"}}));
    QVERIFY(_session->refuseOnce("actAccountEntryDetailCC", NKTestServerSession::Insert));
    QVERIFY(_session->accept(_movement));
    QCOMPARE(lastMovement(), before);
    _session->clearRecords();
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    QVERIFY(!warned(sharesMissing));
    const QString movement = lastMovement();
    QVERIFY(movement != before);
    QCOMPARE(entriesNaming(movement), QStringList{entryOf(movement)});
    QCOMPARE(NKTestCostCenters::stored(*_session, entryOf(movement)), stored);
}

// A part outside the movement takes the second entry of a transfer into
// the movement's save, right after the movement's own entry: it stands
// among the movement's lines, which follow the entry in the request. An
// ingress has none; a transfer between two branches on one account stores
// its entry turned round as a second one. Where the account needs its
// shares typed, the second entry cannot be made: the save stops, told
// why, and without that part Accept lands the movement once.
void tst_FormItemMovementEntry::secondEntryOfATransferBetweenCostCentres()
{
    NKTestHookedForm taker("StandinSecondEntry", NKComponentBase::Detail, QString(), "FormItemMovement");
    int taken = 0;
    taker.preCommit = [this, &taken](NKTestHookedForm&) {
        taken += QMetaObject::invokeMethod(_movement, "createSecondAccEntry") ? 1 : 0;
    };
    _session->host().addComponent(&taker);
    auto detach = qScopeGuard([this, &taker] { _session->host().removeTestComponent(&taker); });

    // Three units of biscuits come into Central, two of which go on.
    QVERIFY(startMovement("1", "", "1", "2"));
    QVERIFY(_steps->addLine("102", "3", "5"));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    QVERIFY(taken > 0);
    QCOMPARE(entriesNaming(lastMovement()).size(), 1);

    QVERIFY(startMovement("3", "1", "7", ""));
    QVERIFY(_steps->addLine("102", "1"));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QStringList entries = entriesNaming(lastMovement());
    QCOMPARE(entries.size(), 2);
    // Each balances on the one account; the second's first line debits
    // what the first's credited.
    const QString firstLine = "SELECT (fldDebit > 0) || '|' || codAccount FROM actAccountEntryDetail "
                              "WHERE codAccountEntry = %1 ORDER BY pkyAccountEntryDetail LIMIT 1";
    QCOMPARE(_session->rows(firstLine.arg(entries.at(0))), QStringList{"0|113"});
    QCOMPARE(_session->rows(firstLine.arg(entries.at(1))), QStringList{"1|113"});
    for (const QString& entry : entries) {
        QCOMPARE(_session->rows(QString("SELECT COUNT(*) || '|' || printf('%g', SUM(fldDebit) - SUM(fldCredit)) || "
                                        "'|' || (MAX(fldDebit) = MAX(fldCredit)) FROM actAccountEntryDetail "
                                        "WHERE codAccountEntry = %1")
                                    .arg(entry)),
                 QStringList{"2|0|1"});
    }

    QVERIFY(NKTestCostCenters::require(*_session, "113", {"1"}));
    const QString before = lastMovement();
    QVERIFY(startMovement("3", "1", "7", ""));
    QVERIFY(_steps->addLine("102", "1"));
    QVERIFY(!_session->accept(_movement));
    QVERIFY(warned(sharesMissing));
    QVERIFY(NKTestCostCenters::complete(*_session, "113", 0, {{"10", "100"}}));
    QVERIFY(NKTestCostCenters::complete(*_session, "113", 1, {{"11", "100"}}));
    _session->clearRecords();
    QVERIFY(!_session->accept(_movement));
    QVERIFY2(warned("No se pudo generar 2do asiento en el traspaso, probablemente la cuenta de almacén destino "
                    "contiene centros de costo que no se distribuyen automáticamente."),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(lastMovement(), before);

    detach.dismiss();
    _session->host().removeTestComponent(&taker);
    // The movement's own entry is made anew, its shares typed again.
    QVERIFY(!_session->accept(_movement));
    QVERIFY(NKTestCostCenters::complete(*_session, "113", 0, {{"10", "100"}}));
    QVERIFY(NKTestCostCenters::complete(*_session, "113", 1, {{"11", "100"}}));
    QVERIFY2(_session->accept(_movement), qPrintable(_session->host().logTexts().join('\n')));
    const QString movement = lastMovement();
    QVERIFY(movement != before);
    QCOMPARE(entriesNaming(movement), QStringList{entryOf(movement)});
    QCOMPARE(NKTestCostCenters::stored(*_session, entryOf(movement)), (QStringList{"113|10|100", "113|11|100"}));
}

void tst_FormItemMovementEntry::screenshotOfTheEntry()
{
    QVERIFY(startMovement("3", "2", "1", ""));
    QVERIFY(_steps->addLine("101", "1"));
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
