/*
 * Runs a new sales note with its configuration forms left out and checks the defaults it falls
 * back on. One session is started for the whole class, and its note and line grid are shared by
 * the test slots, which Qt Test runs in declaration order. Nothing resets the note between slots,
 * so totals set by one are still there when the next begins. Amounts go in through
 * processRequestExec or straight into grid cells, and results are read back from the widgets,
 * cells and requests.
 */
#include "DKForeignComboField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSalesNoteTestSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The sales note when the outside forms it asks are not loaded: the region,
// treasury, accounting, taxes and sales configurations and the exchange-rate
// records. It still opens a new note, with the defaults it states.
class tst_SalesNoteDefaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newNoteWithoutRateRecordsOrConfiguration();
    void amountsTakeTwoDecimals();
    void bankingStaysHiddenWithoutThreshold();
    void noCountryChargesNoTaxButTheICE();

private:
    QString lineValue(int row, int column, int role = NKItemRoles::ValueRole) const;

    std::unique_ptr<NKSalesNoteTestSession> _session;
    // Borrowed from the session, as is _lines; both are good only until cleanupTestCase() resets
    // it.
    NKComponentBase* _note = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_SalesNoteDefaults::initTestCase()
{
    _session = std::make_unique<NKSalesNoteTestSession>(
        QStringList{"FormRegionConfig", "FormTreasuryConfig", "FormAccountingConfig", "FormTaxesConfig",
                    "FormSalesConfig", "FormExchangeRate"});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormItemMovementConsolidated"));
    _note = _session->open("FormSalesNote");
    QVERIFY(_note);
    _lines = _session->form("FormSalesNoteDetail");
    QVERIFY(_lines);
    // Keeps the event loop running until the line grid has finished this part of its setup; a
    // failure here stops the test slots from running.
    QTRY_VERIFY(_lines->initPartComplete());
}

void tst_SalesNoteDefaults::cleanupTestCase()
{
    _note = nullptr;
    _lines = nullptr;
    _session.reset();
}

QString tst_SalesNoteDefaults::lineValue(int row, int column, int role) const
{
    const QSortFilterProxyModel* grid = _lines->componentProxyModel();
    const QStandardItem* cell =
        _lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)));
    return cell ? cell->data(role).toString() : QStringLiteral("<none>");
}

// Has to stay first: it reads the note as opening left it, before other slots set totals or add a
// line.
void tst_SalesNoteDefaults::newNoteWithoutRateRecordsOrConfiguration()
{
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(_note->findChild<QLabel*>("lblNIT")->text(), QString("NIT :"));
    QCOMPARE(_note->findChild<DKForeignComboField*>("xfcType")->currentValue(), QString("1"));
    QVERIFY(_note->findChild<QWidget*>("xrfGlobalDiscountPercent")->isEnabled());
    QCOMPARE(_lines->processRequestExec("Precision", {}).toInt(), 2);
    QCOMPARE(_lines->processRequestExec("ItemQty", "1").toString(), QString("0"));
}

void tst_SalesNoteDefaults::amountsTakeTwoDecimals()
{
    // 10.456 shows as 10.46, and paying 20 leaves 20 - 10.46 = 9.54.
    _note->processRequestExec("SetLineTotals", QStringList{"10.456", "0.001"});
    QCOMPARE(_note->findChild<QLineEdit*>("xrfNetTotal")->text(), QString("10.46"));
    _note->findChild<QLineEdit*>("xrfToPay")->setText("20");
    // The change is taken from the net total as shown.
    QCOMPARE(_note->findChild<QLineEdit*>("ledChange")->text(), QString("9.54"));
}

void tst_SalesNoteDefaults::bankingStaysHiddenWithoutThreshold()
{
    _note->processRequestExec("SetLineTotals", QStringList{"50000", "0"});
    // isHidden() tells that the widget itself is hidden; isVisible() would also be false if just
    // its window were not shown.
    QVERIFY(_note->findChild<QWidget*>("xbfBanking")->isHidden());
    QCOMPARE(_note->findChild<QLineEdit*>("xrfContract")->text(), QString("0"));
}

void tst_SalesNoteDefaults::noCountryChargesNoTaxButTheICE()
{
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    const QSortFilterProxyModel* grid = _lines->componentProxyModel();
    const auto cell = [&](int column) {
        return _lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(0, column)));
    };
    cell(2)->setData("1", NKItemRoles::ValueRole);
    cell(2)->setData("1", NKItemRoles::ValidRole);
    // The ICE per unit goes in before the quantity: 4 units at 2.5 give the 10 expected in column
    // 14.
    cell(14)->setData("2.5", Qt::UserRole + 39);
    cell(13)->setData("13", NKItemRoles::ValueRole);
    cell(12)->setData("50", NKItemRoles::ValueRole);
    cell(6)->setData("100", NKItemRoles::ValueRole);
    cell(5)->setData("4", NKItemRoles::ValueRole);
    // 4 x 100 = 400. The 13 and 50 typed in columns 13 and 12 still leave tax and exempt totals at
    // 0.
    QCOMPARE(lineValue(0, 9), QString("400"));
    QCOMPARE(lineValue(0, 12, Qt::UserRole + 200), QString("0"));
    QCOMPARE(lineValue(0, 12, Qt::UserRole + 201), QString("0"));
    QCOMPARE(lineValue(0, 14), QString("10"));
    QCOMPARE(_lines->processRequestExec("TaxTotal", {}).toString(), QString("0"));
    QCOMPARE(_lines->processRequestExec("TotalExempt", {}).toString(), QString("0"));
    QCOMPARE(_lines->processRequestExec("ICETotal", {}).toString(), QString("10"));
}

QTEST_MAIN(tst_SalesNoteDefaults)
#include "tst_salesnotedefaults.moc"
