#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKControlCode.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKSalesNoteTestSession.h"
#include "NKShownKeys.h"
#include "NKTestMainWindow.h"
#include "NKTestTyping.h"
#include "ScreenshotTestSupport.h"
#include "TKDouble.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

enum LineColumn {
    ItemColumn = 2,
    QuantityColumn = 5,
    PriceColumn = 6,
    ExemptColumn = 12,
    VatColumn = 13,
    IceColumn = 14,
};
constexpr int unitIceRole = Qt::UserRole + 39;
constexpr int numberColumn = 1;
// Columns of the stock movement's lines.
constexpr int movementQuantityColumn = 4;
constexpr int movementTotalColumn = 7;

// Answers the next message box with that button, once it shows.
void answerNextMessageBox(QMessageBox::StandardButton button)
{
    QTimer::singleShot(0, [button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(button)->click();
    });
}

} // namespace

// The sales note's check before save and its save against the stand-in
// server over real TCP: the fiscal month, a date in the future, the
// counterfoil book of an order note, the invoice authorization and the ICE
// accounts; the number the server gives while inserting the note.
class tst_SalesNoteSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void checkBeforeSave_data();
    void checkBeforeSave();
    void futureDateAsks_data();
    void futureDateAsks();
    void orderNoteNumberFindsItsLiveBook_data();
    void orderNoteNumberFindsItsLiveBook();
    void refusedSaveRestoresTheNumberField();
    void invoiceNumberTakenMeanwhileIsRefused();
    void twoTillsNumberFromOneAuthorization();
    void invoiceNumbering_data();
    void bankMovementCompletedBeforeItIsSent();
    void checkCompletedBeforeItIsSent();
    void noteHeldByTheEntryCheckIsSavedOnceWhenMended();
    void typedNumberOutlivesAHoldAndARefusal_data();
    void typedNumberOutlivesAHoldAndARefusal();
    void changedRateIsEveryDocumentsRate();
    void billedOrderNoteAndItsNumberAreUsed();
    void orderNotePicked_data();
    void orderNotePicked();
    void orderNoteRateRecord_data();
    void orderNoteRateRecord();
    void wholeRecordSearches_data();
    void wholeRecordSearches();
    void vehicleContractPicked_data();
    void vehicleContractPicked();
    void documentFormsAreTold_data();
    void documentFormsAreTold();
    void cashSaleFillsThePettyCashMovement();
    void receivableTypesDoWhatTheyAreCalled_data();
    void receivableTypesDoWhatTheyAreCalled();
    void invoicePrinted_data();
    void invoicePrinted();
    void numberExists_data();
    void numberExists();
    void rateRecordOfTheDate();
    void printMarksAndRoute();
    void nothingToPayGeneratesNoPaymentDocument_data();
    void nothingToPayGeneratesNoPaymentDocument();
    void invoiceNumbering();
    void saleTakesItsGoodsOutOfTheWarehouse();
    void saleIsBookedInOneBalancedEntry();
    void eachEntryTakesItsMonthsNextNumber();
    void saleWhereThePriceHoldsTheTax();
    void addingNeedsAnExchangeRateSheet();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _note->findChild<Widget*>(QLatin1String(name));
    }
    void newNote();
    void setAuthorization(const QString& assignments);
    bool check();
    QStandardItem* lineCell(int row, int column) const;
    void typeLine(const QString& quantity, const QString& price, const QString& unitIce);
    void chooseClient(const QString& taxNumber);
    bool keyItem(const QString& item, const QString& quantity);
    QStringList warnings() const;
    QString saveRequest();
    QStringList numberColumnSettings() const;
    static QStringList outline(const QString& request);
    static QStringList tables(const QStringList& sections);
    QString boxBalance() const;
    void setGeneratedNumbering(bool generated);
    QStringList stock() const;
    QStringList entryLines() const;
    void compareEntryAccounts(const QStringList& expected);
    int browsedRateSheets();
    bool acceptEnabled() const;
    // Puts the sales account of the category of that key into the category
    // form's records; the account it held.
    QString setCategoryAccount(const QString& category, const QString& account);
    // The rows of the note's tables and of its documents' tables.
    QList<int> documentCounts() const;

    std::unique_ptr<NKSalesNoteTestSession> _session;
    NKComponentBase* _note = nullptr;
    NKComponentBase* _lines = nullptr;
    // "key|control key" of every authorization.
    QStringList _controlKeys;
};

void tst_SalesNoteSave::initTestCase()
{
    _session = std::make_unique<NKSalesNoteTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // The cases that take an authorization's control key away get it back.
    _controlKeys = _session->rows("SELECT pkyAuthorizationControl || '|' || fldControlKey FROM txsAuthorizationControl");
    _note = _session->openNote();
    QVERIFY(_note);
    _lines = _session->form("FormSalesNoteDetail");
}

void tst_SalesNoteSave::init()
{
    newNote();
}

void tst_SalesNoteSave::cleanupTestCase()
{
    _note = nullptr;
    _lines = nullptr;
    _session.reset();
}

void tst_SalesNoteSave::newNote()
{
    QVERIFY(_session->newNote("2"));
    _session->rows("UPDATE txsAuthorizationControl SET fldClosed = 0, codBillType = 1, fldEndNumber = 999999999, "
                   "fldEmissionDate = '2099-12-31'");
    for (const QString& stored : qAsConst(_controlKeys)) {
        QString key = stored.section('|', 1);
        _session->rows("UPDATE txsAuthorizationControl SET fldControlKey = '" + key.replace('\'', "''")
                       + "' WHERE pkyAuthorizationControl = " + stored.section('|', 0, 0));
    }
    // The next number follows the invoices the earlier tests issued.
    _session->rows("UPDATE txsAuthorizationControl SET fldNextNumber = (SELECT COALESCE(MAX(CAST(fldNumber AS "
                   "INTEGER)), 1502) + 1 FROM txsSalesLedger WHERE fldAuthorization = '29040011007') "
                   "WHERE pkyAuthorizationControl = 1");
    _session->clearRecords();
}

void tst_SalesNoteSave::setAuthorization(const QString& assignments)
{
    if (!assignments.isEmpty())
        QVERIFY(_session->rows("UPDATE txsAuthorizationControl SET " + assignments).value(0).isEmpty());
}

bool tst_SalesNoteSave::check()
{
    QWidget* focus = nullptr;
    return static_cast<NKComponentBaseInterface*>(_note)->validateFormRecord(&focus);
}

QStandardItem* tst_SalesNoteSave::lineCell(int row, int column) const
{
    return _session->lineCell(row, column);
}

void tst_SalesNoteSave::typeLine(const QString& quantity, const QString& price, const QString& unitIce)
{
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QStandardItem* itemCell = lineCell(0, ItemColumn);
    QVERIFY(itemCell);
    itemCell->setData("1", NKItemRoles::ValueRole);
    itemCell->setData("1", NKItemRoles::ValidRole);
    itemCell->setText("1");
    lineCell(0, IceColumn)->setData(unitIce, unitIceRole);
    const QList<QPair<int, QString>> cells{
        {ExemptColumn, "0"}, {VatColumn, "13"}, {PriceColumn, price}, {QuantityColumn, quantity}};
    for (const auto& cell : cells) {
        lineCell(0, cell.first)->setData(cell.second, NKItemRoles::ValueRole);
        lineCell(0, cell.first)->setData(cell.second, Qt::DisplayRole);
        lineCell(0, cell.first)->setData("1", NKItemRoles::ValidRole);
    }
}

void tst_SalesNoteSave::chooseClient(const QString& taxNumber)
{
    _session->chooseClient(taxNumber);
    QTRY_COMPARE(field<DKForeignTextField>("xftClient")->status(), int(DKForeignTextField::Valid));
}

// A line of the item found by its key, with its list price.
bool tst_SalesNoteSave::keyItem(const QString& item, const QString& quantity)
{
    if (!_session->keyItem(item))
        return false;
    lineCell(0, QuantityColumn)->setData(quantity, NKItemRoles::ValueRole);
    lineCell(0, QuantityColumn)->setData(quantity, Qt::DisplayRole);
    return true;
}

// The request of the last save: the first one sent that writes.
QString tst_SalesNoteSave::saveRequest()
{
    const QStringList sent = _session->takeSentRequests();
    const auto save = std::find_if(sent.cbegin(), sent.cend(), [](const QString& request) {
        return request.contains("<RuradaDBInsert");
    });
    return save == sent.cend() ? QString() : *save;
}

// The sections of a save request in the order the server runs them: an
// insert by its table, an update by its table, fields and values (one line
// for each record it updates).
QStringList tst_SalesNoteSave::outline(const QString& request)
{
    QStringList sections;
    QXmlStreamReader reader(request);
    QString kind;
    QString table;
    QString fields;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.name().toString();
        if (reader.isStartElement() && (name == "RuradaDBInsert" || name == "RuradaDBUpdate")) {
            kind = name.mid(8);
        } else if (reader.isStartElement() && name == "Table") {
            table = reader.readElementText();
        } else if (reader.isStartElement() && name == "Fields") {
            fields = reader.readElementText();
        } else if (reader.isStartElement() && name == "Values" && kind == "Update") {
            sections << QString("Update %1 %2 = %3").arg(table, fields, reader.readElementText());
        } else if (reader.isEndElement() && name == "RuradaDBInsert") {
            sections << "Insert " + table;
            kind.clear();
        }
    }
    return sections;
}

// The kind and table of each section.
QStringList tst_SalesNoteSave::tables(const QStringList& sections)
{
    QStringList found;
    for (const QString& section : sections)
        found << section.section(' ', 0, 1);
    return found;
}

// The balance of box 1 in the note's currency 1; empty without one.
QString tst_SalesNoteSave::boxBalance() const
{
    return _session->rows("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE codPettyCash = 1 AND "
                          "codCurrency = 1")
        .value(0);
}

QStringList tst_SalesNoteSave::warnings() const
{
    return _session->logTexts(NKComponentBase::WarningMessage);
}

// The number column's header settings, the number field's length and text.
QStringList tst_SalesNoteSave::numberColumnSettings() const
{
    const QStandardItem* header = _note->componentSetModel()->horizontalHeaderItem(numberColumn);
    const QStandardItem* objectHeader = _note->componentObjectModel()->horizontalHeaderItem(numberColumn);
    const auto* number = field<QLineEdit>("xrfNumber");
    return {header->data(NKItemRoles::TypeRole).toString(), header->data(NKItemRoles::TypeModifierRole).toString(),
            objectHeader->data(NKItemRoles::UnquotedRole).toString(), QString::number(number->maxLength()),
            number->text()};
}

// ---- Check before save ----------------------------------------------------------------

void tst_SalesNoteSave::checkBeforeSave_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("salesPlace");
    QTest::addColumn<QString>("authorization");
    QTest::addColumn<QString>("unitIce");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("warning");
    const QDate today = QDate::currentDate();
    const QString limitToday = "fldEmissionDate = '" + today.toString(Qt::ISODate) + "'";
    const QString limitYesterday = "fldEmissionDate = '" + today.addDays(-1).toString(Qt::ISODate) + "'";
    QTest::newRow("next number equals the end") << "1" << today << "1" << "fldNextNumber = 500, fldEndNumber = 500"
                                                << "0" << true << "";
    QTest::newRow("next number beyond the end")
        << "1" << today << "1" << "fldNextNumber = 501, fldEndNumber = 500" << "0" << false
        << "No existen facturas disponibles en la dosificación asignada";
    QTest::newRow("bill type 2 skips the numbers")
        << "1" << today << "1" << "codBillType = 2, fldNextNumber = 501, fldEndNumber = 500" << "0" << true << "";
    QTest::newRow("dated on the emission limit") << "2" << today << "1" << limitToday << "0" << true << "";
    QTest::newRow("dated after the emission limit") << "2" << today << "1" << limitYesterday << "0" << false
                                                    << "La fecha de emisión permitida por la dosificación expiró";
    QTest::newRow("closed authorization named with its key")
        << "1" << today << "1" << "fldClosed = 1" << "0" << false
        << "La dosificación activa con código '1' está cerrada";
    QTest::newRow("closed month reported first")
        << "1" << QDate(2021, 4, 12) << "1" << "fldClosed = 1" << "0" << false << "Fecha no autorizada";
    QTest::newRow("an invoice coded without a control key")
        << "1" << today << "1" << "fldControlKey = NULL" << "0" << false
        << "La dosificación activa no tiene llave de control para su usuario: no se puede calcular el código de "
           "control de la factura";
    QTest::newRow("bill type 2 needs no control key")
        << "1" << today << "1" << "codBillType = 2, fldControlKey = NULL" << "0" << true << "";
    QTest::newRow("no invoice skips the authorization") << "6" << today << "1" << "fldClosed = 1" << "0" << true << "";
    QTest::newRow("credit without invoice skips it") << "7" << today << "8" << "" << "0" << true << "";
    QTest::newRow("sales place without authorization")
        << "1" << today << "8" << "" << "0" << false
        << "No existe una dosificación activa para el local de ventas seleccionado";
    QTest::newRow("ICE below the least amount needs no accounts") << "1" << today << "7" << "" << "0.00009" << true
                                                                   << "";
    QTest::newRow("ICE of the least amount needs the accounts")
        << "1" << today << "7" << "" << "0.0001" << false
        << "Cuentas contables del ICe no están correctamente creadas en el local de ventas seleccionado";
    QTest::newRow("ICE with the place's accounts") << "1" << today << "1" << "" << "0.0001" << true << "";
}

void tst_SalesNoteSave::checkBeforeSave()
{
    QFETCH(QString, type);
    QFETCH(QDate, date);
    QFETCH(QString, salesPlace);
    QFETCH(QString, authorization);
    QFETCH(QString, unitIce);
    QFETCH(bool, passes);
    QFETCH(QString, warning);
    setAuthorization(authorization);
    field<DKForeignComboField>("xfcType")->setCurrentValue(type);
    field<DKForeignComboField>("xfcSalesPlace")->setCurrentValue(salesPlace);
    QCOMPARE(field<DKForeignComboField>("xfcSalesPlace")->currentValue(), salesPlace);
    field<QDateEdit>("xdfDate")->setDate(date);
    typeLine("1", "100", "0");
    // The lines round their ICE to the note's decimals: the total's cell
    // stands for lines of a finer rounding.
    QStandardItem* iceTotal = lineCell(_lines->componentProxyModel()->rowCount() - 1, IceColumn);
    iceTotal->setData(unitIce, NKItemRoles::ValueRole);
    iceTotal->setData(unitIce, Qt::DisplayRole);
    QCOMPARE(_lines->processRequestExec("ICETotal", {}).toString(), unitIce);
    QCOMPARE(check(), passes);
    QCOMPARE(warnings(), warning.isEmpty() ? QStringList() : QStringList{warning});
}

void tst_SalesNoteSave::futureDateAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("passes");
    QTest::newRow("the user goes on") << int(QMessageBox::Ok) << true;
    QTest::newRow("the user cancels") << int(QMessageBox::Cancel) << false;
}

void tst_SalesNoteSave::futureDateAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, passes);
    field<QDateEdit>("xdfDate")->setDate(QDate::currentDate().addDays(1));
    answerNextMessageBox(QMessageBox::StandardButton(answer));
    QCOMPARE(check(), passes);
    // Cancelling refuses without a word.
    QCOMPARE(warnings(), QStringList());
}

void tst_SalesNoteSave::orderNoteNumberFindsItsLiveBook_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("passes");
    QTest::newRow("number of the first book") << "12" << true;
    // 57 was moved to book 2: the dead line it left in book 1 names nothing.
    QTest::newRow("moved number") << "57" << true;
    QTest::newRow("number of no book") << "99" << false;
}

void tst_SalesNoteSave::orderNoteNumberFindsItsLiveBook()
{
    QFETCH(QString, number);
    QFETCH(bool, passes);
    field<DKForeignTextField>("xftOrderNote")->setCurrentValue("3");
    QStringList order = QVector<QString>(14, QStringLiteral("0")).toList();
    order[0] = "3";
    order[2] = number;
    order[13] = "1";
    _note->setForeignKey("1", order.join('|'), "xftOrderNote", "3", "Complete", QString());
    QCOMPARE(check(), passes);
    const QStringList sent = _session->takeSentRequests();
    const auto counterfoil = std::find_if(sent.cbegin(), sent.cend(), [](const QString& request) {
        return request.contains("SELCounterfoil");
    });
    QVERIFY(counterfoil != sent.cend());
    QVERIFY2(counterfoil->contains("codStatus &lt;&gt; 6"), qPrintable(*counterfoil));
    QVERIFY2(counterfoil->contains("fldNumber = '" + number + "'"), qPrintable(*counterfoil));
    // An unknown number refuses the save without a word of its own.
    QCOMPARE(warnings().filter("talonario"), QStringList());
}

// ---- Numbering ------------------------------------------------------------------------

void tst_SalesNoteSave::refusedSaveRestoresTheNumberField()
{
    const QStringList original = numberColumnSettings();
    QCOMPARE(original.value(2), QString());
    chooseClient("4455667");
    QVERIFY(keyItem("1", "2"));
    // A closed month refuses the save after the numbering took the field.
    field<QDateEdit>("xdfDate")->setDate(QDate(2021, 4, 12));
    QVERIFY(!_session->accept(_note));
    QCOMPARE(warnings(), QStringList{"Fecha no autorizada"});
    QCOMPARE(numberColumnSettings(), original);
    // A second refusal finds the same originals.
    QVERIFY(!_session->accept(_note));
    QCOMPARE(numberColumnSettings(), original);

    // Mended, the note is saved with the number the server gives: the
    // seller's first in the month.
    field<QDateEdit>("xdfDate")->setDate(QDate::currentDate());
    _note->resize(1100, 640);
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormSalesNoteBeforeSave.png")));
    _session->clearRecords();
    QVERIFY2(_session->accept(_note), qPrintable(entryLines().join('\n') + _session->host().logTexts().join('\n')));
    // The client's seller sells the note.
    const QString seller = "2";
    const QString expression =
        QString("(SELECT COALESCE(MAX(T1.fldNumber + 1), 1) FROM slsSalesNote T1 WHERE T1.codSeller = '%1' "
                "AND YEAR(T1.fldDate) = %2 AND MONTH(T1.fldDate) = %3)")
            .arg(seller)
            .arg(QDate::currentDate().year())
            .arg(QDate::currentDate().month());
    const QString save = saveRequest();
    QVERIFY2(save.contains(expression), qPrintable(save));
    // Paid by credit card: the card supplier owes the receivable; the
    // invoice takes the authorization's next number and its control code.
    QCOMPARE(_session->rows("SELECT fldNumber, codClient, fldNetTotal, codInvoice, codAccountReceivable FROM slsSalesNote"),
             QStringList{"1|5|21|1|1"});
    // The control code of the invoice dated today (59-19-F8-E3-BE on
    // 2026-12-17); the invoice is issued (2).
    NKControlCode::Invoice invoice;
    invoice.authorization = "29040011007";
    invoice.number = "1503";
    invoice.taxNumber = "4455667";
    invoice.date = QDate::currentDate().toString("yyyyMMdd");
    invoice.amount = "21";
    invoice.key = "9rCB7Sv4X29d)5k7N%3ab89p-3(5[A";
    QCOMPARE(_session->rows("SELECT fldNumber, fldAuthorization, fldControlCode, fldNetTotal, fldTaxDebit, codStatus, "
                            "fldParentComponent, cosComponentKey FROM txsSalesLedger"),
             QStringList{"1503|29040011007|" + NKControlCode::code(invoice) + "|21|2.73|2|FormSalesNote|1"});
    QCOMPARE(_session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE pkyAuthorizationControl = 1"),
             QStringList{"1504"});
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codConcept, codClient, fldTotal, fldBalance, cosComponentKey "
                            "FROM colAccountsReceivable"),
             QStringList{"SLN--1|2|5|21|21|1"});
    QCOMPARE(_session->rows("SELECT fldTotalSold FROM agnCompany WHERE pkyCompany = 5"), QStringList{"1521"});
    QCOMPARE(_session->rows("SELECT fldNumber, codClient, fldNetTotal FROM slsSalesNote"), QStringList{"1|5|21"});
    QCOMPARE(numberColumnSettings(), original);
}

// Another till saved invoice 2001 of the authorization after this till's
// check read 2001 as the next number: the server refuses the whole save,
// and accepting again takes the number that follows.
void tst_SalesNoteSave::invoiceNumberTakenMeanwhileIsRefused()
{
    const QString ledgerCount = "SELECT COUNT(*) FROM txsSalesLedger";
    const QString before = _session->rows(ledgerCount).value(0);
    const QString notesBefore = _session->rows("SELECT COUNT(*) FROM slsSalesNote").value(0);
    _session->rows("UPDATE txsAuthorizationControl SET fldNextNumber = 2001 WHERE pkyAuthorizationControl = 1");
    QVERIFY(_session->rows("INSERT INTO txsSalesLedger (fldNumber, fldAuthorization, fldDate, codClient) "
                           "VALUES ('2001', '29040011007', '2026-01-02', 9)")
                .isEmpty());
    chooseClient("1020304");
    QVERIFY(keyItem("2", "3"));
    QVERIFY(_session->accept(_note));
    QVERIFY2(saveRequest().contains("<Values>NULL|'2001'|'29040011007'"), "the invoice took 2001");
    QVERIFY2(!_session->logTexts(NKComponentBase::ErrorMessage).filter("ya fue emitido").isEmpty(),
             qPrintable(_session->logTexts(NKComponentBase::ErrorMessage).join('\n')));
    // Nothing of the refused save was written.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM slsSalesNote").value(0), notesBefore);
    QCOMPARE(_session->rows(ledgerCount).value(0), QString::number(before.toInt() + 1));
    QCOMPARE(_session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE pkyAuthorizationControl = 1"),
             QStringList{"2001"});
    QCOMPARE(_session->rows("SELECT fldTotalSold FROM agnCompany WHERE pkyCompany = 9"), QStringList{"80"});

    // The other till's save also moved the authorization on.
    _session->rows("UPDATE txsAuthorizationControl SET fldNextNumber = 2002 WHERE pkyAuthorizationControl = 1");
    _session->clearRecords();
    QVERIFY(_session->accept(_note));
    QCOMPARE(_session->rows("SELECT fldNumber, codClient FROM txsSalesLedger WHERE fldNumber > '2000' "
                            "ORDER BY fldNumber"),
             (QStringList{"2001|9", "2002|9"}));
    QCOMPARE(_session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE pkyAuthorizationControl = 1"),
             QStringList{"2003"});
}

// Two tills, two clients of their own over TCP, check the same invoice
// authorization and read the same next number. The other till saves first
// and takes it; this one's save is refused whole by the server, which tells
// it to accept again, and its next accept takes the number that follows.
void tst_SalesNoteSave::twoTillsNumberFromOneAuthorization()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("5");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "2"));
    const QString next = _session->rows("SELECT fldNextNumber FROM txsAuthorizationControl "
                                        "WHERE pkyAuthorizationControl = 1").value(0);
    const QString expectedNext = QString::number(next.toLongLong() + 1);
    const auto count = [this](const QString& table) {
        return _session->rows("SELECT COUNT(*) FROM " + table).value(0).toInt();
    };
    const QStringList tables{"slsSalesNote", "slsSalesNoteDetail", "txsSalesLedger", "colAccountsReceivable",
                             "invItemMovement", "actAccountEntry"};
    // The rows each table gained since the counts given.
    const auto added = [&](const QList<int>& counts) {
        QList<int> gained;
        for (int index = 0; index < tables.size(); ++index)
            gained << count(tables.at(index)) - counts.value(index);
        return gained;
    };
    const QList<int> before = added({0, 0, 0, 0, 0, 0});
    const QString totalSold = "SELECT printf('%g', fldTotalSold) FROM agnCompany WHERE pkyCompany = 5";
    const double soldBefore = _session->rows(totalSold).value(0).toDouble();

    // This till's check has read the next number when the other till saves;
    // the check's answer reaches this till after that save landed.
    bool told = false;
    bool otherSaved = false;
    _session->beforeAnswer("SELAuthorizationControl", [&] {
        told = true;
        otherSaved = NKOtherTill::run(*_session, QStringLiteral("sell"));
    });
    _session->clearRecords();
    const bool sent = _session->accept(_note);
    _session->beforeAnswer(QString(), nullptr);
    QVERIFY(told);
    QVERIFY(otherSaved);
    QVERIFY2(sent, qPrintable(warnings().join('\n')));
    QVERIFY2(saveRequest().contains("<Values>NULL|'" + next + "'|'29040011007'"), "this till took the same number");
    QCOMPARE(_session->logTexts(NKComponentBase::ErrorMessage).filter("acepte de nuevo").size(), 1);
    QVERIFY(acceptEnabled());

    // The other till's sale landed with that number; nothing of this one.
    const QString theirs = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    QCOMPARE(_session->rows("SELECT fldNumber FROM txsSalesLedger WHERE cosComponentKey = '" + theirs + "'"),
             QStringList{next});
    QCOMPARE(_session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE pkyAuthorizationControl = 1"),
             QStringList{expectedNext});
    // Their client buys at price 0: nothing to collect.
    QCOMPARE(added(before), (QList<int>{1, 1, 1, 0, 1, 1}));
    QCOMPARE(_session->rows(totalSold).value(0).toDouble(), soldBefore);
    const QList<int> afterTheirs = added({0, 0, 0, 0, 0, 0});

    // Accepting again numbers from the authorization as it stands now.
    _session->clearRecords();
    QVERIFY(_session->accept(_note));
    QCOMPARE(_session->logTexts(NKComponentBase::ErrorMessage).filter("dosificación"), QStringList());
    const QString mine = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    QVERIFY(mine != theirs);
    QCOMPARE(_session->rows("SELECT fldNumber FROM txsSalesLedger WHERE cosComponentKey = '" + mine + "'"),
             QStringList{expectedNext});
    QCOMPARE(_session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE pkyAuthorizationControl = 1"),
             QStringList{QString::number(next.toLongLong() + 2)});
    QCOMPARE(_session->rows(totalSold).value(0).toDouble(),
             soldBefore + _session->rows("SELECT fldNetTotal FROM slsSalesNote WHERE pkySalesNote = " + mine)
                              .value(0)
                              .toDouble());
    QCOMPARE(added(afterTheirs), (QList<int>{1, 1, 1, 1, 1, 1}));
}

void tst_SalesNoteSave::setGeneratedNumbering(bool generated)
{
    // The configuration as the sales configuration form holds it.
    constexpr int generateDocNumberColumn = 10;
    QStandardItem* cell =
        _session->form("FormSalesConfig")->componentSetModel()->item(0, generateDocNumberColumn);
    QVERIFY(cell);
    cell->setData(generated ? "1" : "0", NKItemRoles::ValueRole);
}

void tst_SalesNoteSave::invoiceNumbering_data()
{
    QTest::addColumn<QString>("billType");
    QTest::addColumn<QString>("typedNumber");
    // The note's number, the invoice's, the authorization's next number and
    // the receivable's reference ("" when the note generates none).
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("controlCode");
    QTest::newRow("typed number and invoice number")
        << "1" << "15" << QStringList{"15--230", "230", "231", "SLN--15--230"} << true;
    QTest::newRow("invoice number alone") << "1" << "" << QStringList{"230", "230", "231", "SLN--230"} << true;
    QTest::newRow("bill type 2 takes the typed number")
        << "2" << "77" << QStringList{"77", "77", "78", "SLN--77"} << false;
}

// A sale on credit numbered by the invoice: the worked values of the
// note's number, the invoice's, the authorization's and the control code.
void tst_SalesNoteSave::invoiceNumbering()
{
    QFETCH(QString, billType);
    QFETCH(QString, typedNumber);
    QFETCH(QStringList, expected);
    QFETCH(bool, controlCode);
    setGeneratedNumbering(false);
    _session->rows("UPDATE txsAuthorizationControl SET fldNextNumber = 230, codBillType = " + billType
                   + " WHERE pkyAuthorizationControl = 1");
    _session->rows("DELETE FROM txsSalesLedger WHERE fldNumber IN ('77', '230')");
    field<DKForeignComboField>("xfcType")->setCurrentValue("5");
    chooseClient("4455667");
    QVERIFY(keyItem("3", "1"));
    field<QLineEdit>("xrfNumber")->setText(typedNumber);
    const QString date = QDate::currentDate().toString("yyyyMMdd");
    const QString net = field<QLineEdit>("xrfNetTotal")->text();
    const bool saved = _session->accept(_note);
    setGeneratedNumbering(true);
    QVERIFY(saved);
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    const QStringList found{
        _session->rows("SELECT fldNumber FROM slsSalesNote WHERE pkySalesNote = " + note).value(0),
        _session->rows("SELECT fldNumber FROM txsSalesLedger WHERE cosComponentKey = '" + note + "'").value(0),
        _session->rows("SELECT fldNextNumber FROM txsAuthorizationControl WHERE pkyAuthorizationControl = 1").value(0),
        _session->rows("SELECT fldDocumentNumber FROM colAccountsReceivable WHERE cosComponentKey = '" + note + "'")
            .value(0)};
    QCOMPARE(found, expected);
    const QString code = controlCode
        ? _session->form("FormTaxAlgorithm")
              ->processRequestExec("GenerateControlCode",
                                   QStringList{"1", "29040011007", "230", "4455667", date, net,
                                               "9rCB7Sv4X29d)5k7N%3ab89p-3(5[A"})
              .toString()
        : QString("0");
    QVERIFY(!code.isEmpty());
    QCOMPARE(_session->rows("SELECT fldControlCode FROM txsSalesLedger WHERE cosComponentKey = '" + note + "'"),
             QStringList{code});
}

// The first accept of a sale paid into the bank opens the bank movement
// for the user to complete and sends nothing; the second sends the note
// with it.
void tst_SalesNoteSave::bankMovementCompletedBeforeItIsSent()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("4");
    field<DKForeignComboField>("xfcBank")->setCurrentValue("1");
    QTRY_VERIFY(field<DKForeignComboField>("xfcBankDetail")->count() > 0);
    field<DKForeignComboField>("xfcBankDetail")->setCurrentValue("1");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "4"));
    const QString notesBefore = _session->rows("SELECT COUNT(*) FROM slsSalesNote").value(0);
    QVERIFY(!_session->accept(_note));
    NKComponentBase* movement = _session->form("FormBankMovement");
    QVERIFY(movement);
    QCOMPARE(movement->componentCurrentAction(), int(NKComponentBase::Adding));
    movement->resize(900, 520);
    QVERIFY(ScreenshotTestSupport::save(movement, QStringLiteral("FormSalesNoteBankMovementHeld.png")));
    // The deposit of the sale into the account chosen, as the picture shows it.
    QCOMPARE(NKShownKeys::of(movement, {"xftType", "xftTypeConcept", "xftBank", "xftBankAccount"}),
             (QStringList{"Depósito", "Nota de venta", "Banco Unión", "1000-2233-44"}));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM slsSalesNote").value(0), notesBefore);

    QVERIFY(_session->accept(_note));
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    QCOMPARE(_session->rows("SELECT T0.codBank, T0.codBankAccount, T0.codTypeConcept, T0.fldTotal, T0.fldParentComponent "
                            "FROM tryBankMovement T0, slsSalesNote T1 WHERE T1.codBankMovement = T0.pkyBankMovement "
                            "AND T0.cosComponentKey = T1.pkySalesNote AND T1.pkySalesNote = "
                            + note),
             QStringList{"1|1|6|" + _session->rows("SELECT fldNetTotal FROM slsSalesNote WHERE pkySalesNote = " + note)
                                         .value(0)
                         + "|FormSalesNote"});
}

// The first accept of a sale paid by check opens the check, received from
// the client for the note's net total, for the user to complete and sends
// nothing; the second sends the note with the check as the user left it.
void tst_SalesNoteSave::checkCompletedBeforeItIsSent()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("3");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "1"));
    const QString notes = _session->rows("SELECT COUNT(*) FROM slsSalesNote").value(0);
    _session->clearRecords();
    QVERIFY(!_session->accept(_note));
    QCOMPARE(_session->logTexts(NKComponentBase::ErrorMessage).filter("FormCheck"), QStringList());
    QCOMPARE(saveRequest(), QString());
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM slsSalesNote").value(0), notes);
    NKComponentBase* checks = _session->form("FormCheck");
    QVERIFY(checks);
    QCOMPARE(checks->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(checks->processRequestExec("IsRegistered", {}), QVariant(true));
    checks->resize(700, 640);
    QVERIFY(ScreenshotTestSupport::save(checks, QStringLiteral("FormSalesNoteCheckHeld.png")));
    auto* number = checks->findChild<QLineEdit*>("xrfNumber");
    QVERIFY(number);
    number->setText("004519");
    QVERIFY(QMetaObject::invokeMethod(number, "editingFinished"));

    const QString net = field<QLineEdit>("xrfNetTotal")->text();
    QVERIFY(_session->accept(_note));
    // The check follows the invoice, its authorization and control code,
    // and comes before the goods that leave and the entry; the note links it.
    const QStringList sections = outline(saveRequest());
    QCOMPARE(tables(sections),
             (QStringList{"Insert slsSalesNote", "Insert txsSalesLedger", "Update txsAuthorizationControl",
                          "Update txsSalesLedger", "Insert tryCheck", "Insert invItemMovement",
                          "Insert invItemMovementDetail", "Update invItemMovementConsolidated",
                          "Insert actAccountEntry", "Update actFiscalMonth", "Insert actAccountEntryDetail",
                          // The server's number of the note, completed in
                          // the documents.
                          "Update tryCheck", "Update invItemMovement", "Update actAccountEntry",
                          "Update agnCompany", "Insert slsSalesNoteDetail", "Update slsSalesNote"}));
    QCOMPARE(sections.last(), QString("Update slsSalesNote pkySalesNote,codAccountEntry,codCheck,codItemMovement,"
                                      "codInvoice = LID - slsSalesNote - 0|LID - actAccountEntry - 0|"
                                      "LID - tryCheck - 0|LID - invItemMovement - 0|LID - txsSalesLedger - 0"));
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    QCOMPARE(_session->rows("SELECT T0.fldNumber, T0.codCompany, T0.fldName, T0.fldReceived, T0.codCurrency, "
                            "printf('%g', T0.fldNominalTotal), printf('%g', T0.fldRealTotal), T0.codStatus, "
                            "T0.fldParentComponent, T0.cosComponentKey FROM tryCheck T0, slsSalesNote T1 "
                            "WHERE T1.codCheck = T0.pkyCheck AND T1.pkySalesNote = " + note),
             QStringList{"004519|5|Distribuidora El Sol|1|1|" + net + "|" + net + "|1|FormSalesNote|" + note});
    const QString description =
        _session->rows("SELECT txtDescription FROM tryCheck WHERE cosComponentKey = '" + note + "'").value(0);
    const QString noteNumber = _session->rows("SELECT fldNumber FROM slsSalesNote WHERE pkySalesNote = " + note).value(0);
    QVERIFY2(description.startsWith("Generado automáticamente por la nota de venta nro. : SLN--" + noteNumber
                                    + ". Cliente : Distribuidora El Sol\n"),
             qPrintable(description));
}

bool tst_SalesNoteSave::acceptEnabled() const
{
    const auto* accept = field<QAbstractButton>("pbtAccept");
    return accept && accept->isEnabled();
}

QString tst_SalesNoteSave::setCategoryAccount(const QString& category, const QString& account)
{
    constexpr int accountColumn = 3;
    QStandardItemModel* records = _session->form("FormItemCategory")->componentSetModel();
    for (int row = 0; row < records->rowCount(); ++row) {
        QStandardItem* cell = records->item(row, accountColumn);
        if (records->item(row, 0)->data(NKItemRoles::ValueRole).toString() != category || !cell)
            continue;
        const QString held = cell->data(NKItemRoles::ValueRole).toString();
        cell->setData(account, NKItemRoles::ValueRole);
        return held;
    }
    return QString();
}

QList<int> tst_SalesNoteSave::documentCounts() const
{
    QList<int> counts;
    for (const char* table : {"slsSalesNote", "slsSalesNoteDetail", "txsSalesLedger", "colAccountsReceivable",
                              "tryCheck", "invItemMovement", "invItemMovementDetail", "actAccountEntry",
                              "actAccountEntryDetail"})
        counts << _session->rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).value(0).toInt();
    return counts;
}

// A sale on credit of an item whose category has no sales account: the
// entry's check holds the save after the invoice, the receivable and the
// goods' movement were prepared, and tells the user. Accept works again;
// with the account in place, accepting sends the note and each of its
// documents once.
void tst_SalesNoteSave::noteHeldByTheEntryCheckIsSavedOnceWhenMended()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("5");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "2"));
    const QStringList categories = _lines->processRequestExec("ItemInfo", {}).toMap().keys();
    QCOMPARE(categories.size(), 1);
    const QString account = setCategoryAccount(categories.first(), QString());
    QVERIFY(!account.isEmpty());
    const QList<int> before = documentCounts();
    const bool held = !_session->accept(_note);
    setCategoryAccount(categories.first(), account);
    QVERIFY(held);
    QCOMPARE(warnings(), QStringList{QString("La cuenta contable de la categoría con código '%1' no fue creada, "
                                             "revise el registro correspondiente.")
                                         .arg(categories.first())});
    QCOMPARE(saveRequest(), QString());
    QCOMPARE(documentCounts(), before);
    QVERIFY(acceptEnabled());

    // The category mended, the user accepts again.
    QVERIFY2(_session->accept(_note), qPrintable(warnings().join('\n')));
    const QStringList sections = tables(outline(saveRequest()));
    const QStringList inserts = sections.filter("Insert ");
    QCOMPARE(QSet<QString>(inserts.cbegin(), inserts.cend()).size(), inserts.size());
    for (const char* table : {"slsSalesNote", "txsSalesLedger", "colAccountsReceivable", "invItemMovement",
                              "actAccountEntry", "actAccountEntryDetail", "slsSalesNoteDetail"})
        QVERIFY2(inserts.contains("Insert " + QString(table)), table);
    const QList<int> after = documentCounts();
    // One note of one line; its invoice, receivable, movement and entry; no check.
    QCOMPARE(after.mid(0, 6), (QList<int>{before.at(0) + 1, before.at(1) + 1, before.at(2) + 1, before.at(3) + 1,
                                         before.at(4), before.at(5) + 1}));
    QCOMPARE(after.at(7), before.at(7) + 1);
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    const QString entry = _session->rows("SELECT codAccountEntry FROM slsSalesNote WHERE pkySalesNote = " + note).value(0);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntryDetail WHERE codAccountEntry = " + entry).value(0).toInt(),
             after.at(8) - before.at(8));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItemMovementDetail WHERE codItemMovement = "
                            "(SELECT codItemMovement FROM slsSalesNote WHERE pkySalesNote = " + note + ")"),
             QStringList{QString::number(after.at(6) - before.at(6))});
}

void tst_SalesNoteSave::typedNumberOutlivesAHoldAndARefusal_data()
{
    QTest::addColumn<QString>("refusedTable");
    QTest::newRow("the note refused") << "slsSalesNote";
    QTest::newRow("its check refused") << "tryCheck";
    QTest::newRow("its entry's lines refused") << "actAccountEntryDetail";
}

// A sale paid by check with the number 15 typed: the first accept holds
// the save for the user to complete the check, the second is refused once
// by the server. The typed number stays through both, Accept works again
// after each, and the third accept stores the note as "15--" and its
// invoice's number, with each document once: the same request as the
// refused one.
void tst_SalesNoteSave::typedNumberOutlivesAHoldAndARefusal()
{
    QFETCH(QString, refusedTable);
    setGeneratedNumbering(false);
    const auto numberingBack = qScopeGuard([this] { setGeneratedNumbering(true); });
    field<DKForeignComboField>("xfcType")->setCurrentValue("3");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "1"));
    auto* number = field<QLineEdit>("xrfNumber");
    number->setText("15");
    const QString invoiceNumber = _session->rows("SELECT fldNextNumber FROM txsAuthorizationControl "
                                                 "WHERE pkyAuthorizationControl = 1").value(0);
    const QList<int> before = documentCounts();

    QVERIFY(!_session->accept(_note));
    QCOMPARE(number->text(), QString("15"));
    QVERIFY(acceptEnabled());
    NKComponentBase* checks = _session->form("FormCheck");
    QVERIFY(checks);
    auto* checkNumber = checks->findChild<QLineEdit*>("xrfNumber");
    QVERIFY(checkNumber);
    checkNumber->setText("004520");
    QVERIFY(QMetaObject::invokeMethod(checkNumber, "editingFinished"));

    QVERIFY(_session->refuseOnce(refusedTable, NKTestServerSession::Insert));
    _session->clearRecords();
    QVERIFY(_session->accept(_note));
    const QString refused = saveRequest();
    QVERIFY(!refused.isEmpty());
    const QStringList refusals = _session->logTexts(NKComponentBase::ErrorMessage).filter("No se grabaron los cambios");
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.first().endsWith(NKTestRefusals::defaultMessage()), qPrintable(refusals.first()));
    QCOMPARE(documentCounts(), before);
    QCOMPARE(number->text(), QString("15"));
    QVERIFY(acceptEnabled());

    QVERIFY(_session->accept(_note));
    const QString saved = saveRequest();
    QCOMPARE(outline(saved), outline(refused));
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    QCOMPARE(_session->rows("SELECT fldNumber FROM slsSalesNote WHERE pkySalesNote = " + note),
             QStringList{"15--" + invoiceNumber});
    QCOMPARE(_session->rows("SELECT fldNumber FROM tryCheck WHERE cosComponentKey = '" + note + "'"),
             QStringList{"004520"});
    const QList<int> after = documentCounts();
    // The note and its line, invoice, check, movement and entry, once each;
    // no receivable.
    QCOMPARE(after.mid(0, 6), (QList<int>{before.at(0) + 1, before.at(1) + 1, before.at(2) + 1, before.at(3),
                                         before.at(4) + 1, before.at(5) + 1}));
    QCOMPARE(after.at(7), before.at(7) + 1);
}

// A cash sale whose rate the user changed on the rate page: the page
// inserts the new rate record in the note's save, and the note, its petty-
// cash movement, its item movement and its entry all point at it.
void tst_SalesNoteSave::changedRateIsEveryDocumentsRate()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("1");
    field<DKForeignTextField>("xftPettyCash")->setCurrentValue("1");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "2"));
    // The note's own rate page, not the official one.
    QVERIFY(NKTestTyping::typeDocumentRate(*_note, "1", "2", "7"));
    const int ratesBefore = _session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0).toInt();
    // The movement moves the box's balance, or brings its first one (made
    // unless another till made it meanwhile, then raised).
    const QStringList balanceSections = boxBalance().isEmpty()
        ? QStringList{"Insert ptcPettyCashDetail", "Update ptcPettyCashDetail"}
        : QStringList{"Update ptcPettyCashDetail"};
    _session->clearRecords();
    QVERIFY2(_session->accept(_note), qPrintable(warnings().join('\n')));

    const QStringList sections = outline(saveRequest());
    const auto rateLink = [](const QString& table, const QString& key) {
        return QString("Update %1 %2,codExchangeRate = LID - %1 - 0|LID - actExchangeRate - 0").arg(table, key);
    };
    QCOMPARE(tables(sections),
             (QStringList{"Insert slsSalesNote", "Insert actExchangeRate", "Insert actExchangeRateDetail",
                          "Insert txsSalesLedger", "Update txsAuthorizationControl", "Update txsSalesLedger",
                          "Insert ptcPettyCashMovement"}
              + balanceSections
              + QStringList{"Update ptcPettyCashMovement", "Update ptcPettyCashMovement",
                            "Insert invItemMovement", "Insert invItemMovementDetail",
                            "Update invItemMovementConsolidated", "Update invItemMovement", "Insert actAccountEntry",
                            "Update actFiscalMonth", "Insert actAccountEntryDetail", "Update actAccountEntry",
                            // The server's number of the note, completed in
                            // the documents.
                            "Update ptcPettyCashMovement", "Update invItemMovement", "Update actAccountEntry",
                            "Update slsSalesNote", "Update agnCompany", "Insert slsSalesNoteDetail",
                            "Update slsSalesNote"}));
    QCOMPARE(sections.value(8 + balanceSections.size()),
             QString("Update ptcPettyCashMovement pkyPettyCashMovement,codTypeConcept = "
                     "LID - ptcPettyCashMovement - 0|6"));
    const QStringList links{rateLink("ptcPettyCashMovement", "pkyPettyCashMovement"),
                            rateLink("invItemMovement", "pkyItemMovement"),
                            rateLink("actAccountEntry", "pkyAccountEntry"),
                            "Update slsSalesNote pkySalesNote,codExchangeRate = LID - slsSalesNote - 0|"
                            "LID - actExchangeRate - 0"};
    int previous = -1;
    for (const QString& link : links) {
        const int at = sections.indexOf(link);
        QVERIFY2(at > previous, qPrintable(link + "\n" + sections.join('\n')));
        previous = at;
    }
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actExchangeRate").value(0).toInt(), ratesBefore + 1);
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    const QString rate = _session->rows("SELECT MAX(pkyExchangeRate) FROM actExchangeRate").value(0);
    QCOMPARE(_session->rows("SELECT T0.codExchangeRate, T1.codExchangeRate, T2.codExchangeRate, T3.codExchangeRate, "
                            "T1.codPettyCash, T1.codTypeConcept FROM slsSalesNote T0, ptcPettyCashMovement T1, "
                            "invItemMovement T2, actAccountEntry T3 WHERE T0.codPettyCashMovement = T1.pkyPettyCashMovement "
                            "AND T0.codItemMovement = T2.pkyItemMovement AND T0.codAccountEntry = T3.pkyAccountEntry "
                            "AND T0.pkySalesNote = " + note),
             QStringList{QString("%1|%1|%1|%1|1|6").arg(rate)});
    QCOMPARE(_session->rows("SELECT fldRate FROM actExchangeRateDetail WHERE codExchangeRate = " + rate
                            + " AND codBaseCurrency = 1 AND codTargetCurrency = 2"),
             QStringList{"7"});
}

// A sale on credit made from order note 57, a number moved from counterfoil
// book 1 to book 2: the save bills the order note, uses its number in book 2
// with today's date, leaves the dead line in book 1 as it was and marks
// book 2 used, in the same request right after the note.
void tst_SalesNoteSave::billedOrderNoteAndItsNumberAreUsed()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("5");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "2"));
    const QString orderNote = _session->rows("SELECT * FROM slsOrderNote WHERE pkyOrderNote = 3").value(0);
    QVERIFY(!orderNote.isEmpty());
    field<DKForeignTextField>("xftOrderNote")->setCurrentValue("3");
    _note->setForeignKey("1", orderNote, "xftOrderNote", "3", "Complete", QString());
    QCOMPARE(field<DKForeignTextField>("xftOrderNote")->status(), int(DKForeignTextField::Valid));
    QTRY_COMPARE(field<DKForeignTextField>("xftClient")->status(), int(DKForeignTextField::Valid));
    QTRY_COMPARE(field<DKForeignTextField>("xftSeller")->status(), int(DKForeignTextField::Valid));
    _note->resize(1100, 640);
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormSalesNoteFromOrderNote.png")));
    _session->clearRecords();
    QVERIFY2(_session->accept(_note), qPrintable((_session->logTexts(NKComponentBase::ErrorMessage) + warnings()).join('\n')));

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString request = saveRequest();
    const QStringList sections = outline(request);
    QCOMPARE(sections.mid(0, 4),
             (QStringList{"Insert slsSalesNote",
                          "Update slsOrderNote pkyOrderNote,fldIsModified,codStatus = 3|1|2",
                          "Update slsOrderNoteCounterfoilDetail codStatus,codStatus,fldUseDate = 0|2|'" + today + "'",
                          "Update slsOrderNoteCounterfoil fldIsUsed,fldIsUsed = 1|1"}));
    QVERIFY2(request.contains("fldNumber = '57' AND codStatus &lt;&gt; 6"), qPrintable(request));
    QVERIFY2(request.contains("pkyOrderNoteCounterfoil = '2'"), qPrintable(request));
    QCOMPARE(_session->rows("SELECT codStatus, fldIsModified FROM slsOrderNote WHERE pkyOrderNote = 3"),
             QStringList{"2|1"});
    QCOMPARE(_session->rows("SELECT codOrderNoteCounterfoil, codStatus, COALESCE(fldUseDate, '') FROM "
                            "slsOrderNoteCounterfoilDetail WHERE fldNumber = 57 ORDER BY codOrderNoteCounterfoil"),
             (QStringList{"1|6|", "2|2|" + today}));
    QCOMPARE(_session->rows("SELECT fldIsUsed FROM slsOrderNoteCounterfoil WHERE pkyOrderNoteCounterfoil = 2"),
             QStringList{"1"});
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    QCOMPARE(_session->rows("SELECT codOrderNote, codClient FROM slsSalesNote WHERE pkySalesNote = " + note),
             QStringList{"3|5"});
}

void tst_SalesNoteSave::orderNotePicked_data()
{
    // The answer's status and the order note's status, type and used mark
    // (positions 3, 13 and 18 of its record).
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("noteType");
    QTest::addColumn<bool>("typeEnabled");
    QTest::newRow("open order note") << "1" << "1" << "1" << "0" << "57 - " << true << "1" << true;
    QTest::newRow("approved order note") << "1" << "2" << "1" << "0" << "57 - " << true << "1" << true;
    QTest::newRow("an order is billed as type 5") << "1" << "1" << "2" << "0" << "57 - " << true << "2" << false;
    QTest::newRow("already used") << "1" << "1" << "1" << "1" << "Orden no válida" << false << "1" << true;
    QTest::newRow("closed") << "1" << "3" << "1" << "0" << "Orden no válida" << false << "1" << true;
    QTest::newRow("not found") << "0" << "1" << "1" << "0" << DKForeignTextField::notFoundText() << false << "1"
                               << true;
}

// What picking an order note does to a new note: an open or approved order
// note not used yet gives the note its client, warehouse and description;
// an order locks the note's type at 5; any other is refused in the field.
void tst_SalesNoteSave::orderNotePicked()
{
    QFETCH(QString, found);
    QFETCH(QString, status);
    QFETCH(QString, type);
    QFETCH(QString, used);
    QFETCH(QString, label);
    QFETCH(bool, valid);
    QFETCH(QString, noteType);
    QFETCH(bool, typeEnabled);
    QStringList orderNote = _session->rows("SELECT * FROM slsOrderNote WHERE pkyOrderNote = 3").value(0).split('|');
    QVERIFY(orderNote.size() > 22);
    orderNote[3] = status;
    orderNote[13] = type;
    orderNote[18] = used;
    auto* field = this->field<DKForeignTextField>("xftOrderNote");
    field->setCurrentValue("3");
    _note->setForeignKey(found, orderNote.join('|'), "xftOrderNote", "3", "Complete", QString());
    QCOMPARE(field->status(), int(valid ? DKForeignTextField::Valid : DKForeignTextField::Invalid));
    QVERIFY2(field->labelText().startsWith(label), qPrintable(field->labelText()));
    QCOMPARE(_note->processRequestExec("NoteType", {}).toString(), noteType);
    QCOMPARE(this->field<QWidget>("xfcType")->isEnabled(), typeEnabled);
    if (type == "2")
        QCOMPARE(this->field<DKForeignComboField>("xfcType")->currentValue(), QString("5"));
    if (valid) {
        QTRY_COMPARE(this->field<DKForeignTextField>("xftClient")->status(), int(DKForeignTextField::Valid));
        QCOMPARE(this->field<DKForeignTextField>("xftClient")->currentValue(), QString("5"));
        QCOMPARE(this->field<QPlainTextEdit>("xtfDescription")->toPlainText(), QString("Pedido de mostrador"));
    }
}

void tst_SalesNoteSave::orderNoteRateRecord_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a rate record the server keeps") << "1" << true;
    QTest::newRow("a rate record that is gone") << "99" << false;
}

// A new note made from an order note takes the rate record the order note
// names, looked up on the server.
void tst_SalesNoteSave::orderNoteRateRecord()
{
    QFETCH(QString, rate);
    QFETCH(bool, valid);
    QStringList orderNote = _session->rows("SELECT * FROM slsOrderNote WHERE pkyOrderNote = 3").value(0).split('|');
    QVERIFY(orderNote.size() > 22);
    // Open (status 1), an order note of type 1 not used yet, whatever the
    // earlier tests made of it.
    orderNote[3] = "1";
    orderNote[13] = "1";
    orderNote[18] = "0";
    constexpr int rateColumn = 12;
    orderNote[rateColumn] = rate;
    field<DKForeignTextField>("xftOrderNote")->setCurrentValue("3");
    auto* rateField = field<DKForeignTextField>("xftExchangeRate");
    // The opposite of what the server's answer must give.
    rateField->setStatus(valid ? DKForeignTextField::Invalid : DKForeignTextField::Valid);
    _note->setForeignKey("1", orderNote.join('|'), "xftOrderNote", "3", "Complete", QString());
    QCOMPARE(rateField->currentValue(), rate);
    QTRY_COMPARE(rateField->status(), int(valid ? DKForeignTextField::Valid : DKForeignTextField::Invalid));
}

void tst_SalesNoteSave::wholeRecordSearches_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    QTest::newRow("order note") << "xftOrderNote" << "3" << "slsOrderNote";
    QTest::newRow("vehicle contract") << "xftVehicleContract" << "1" << "vhcVehicleContract";
    QTest::newRow("client by key") << "xftClient" << "5" << "agnCompany";
    QTest::newRow("no client key sends nothing") << "xftClient" << "" << "";
}

// The order note, the vehicle contract and a client typed by key are asked
// of the server whole, whatever the field asked for.
void tst_SalesNoteSave::wholeRecordSearches()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, key);
    QFETCH(QString, table);
    auto* field = this->field<DKForeignTextField>(qPrintable(fieldName));
    QVERIFY(field);
    _session->takeSentRequests();
    field->setLabel(QString());
    field->setCurrentValue(key);
    QMetaObject::invokeMethod(field, "searchRequested", Q_ARG(QString, key), Q_ARG(bool, true));
    const QStringList searches = _session->takeSentRequests().filter("RuradaDBSearch");
    if (table.isEmpty()) {
        QCOMPARE(searches, QStringList());
        return;
    }
    QCOMPARE(searches.size(), 1);
    // The answer fills this note, not the next test's.
    QTRY_VERIFY(!field->labelText().isEmpty());
    field->setCurrentValue("");
    const QStringList elements{"<SenderWidget>" + fieldName + "</SenderWidget>", "<Table>" + table + "</Table>",
                               "<Key>" + key + "</Key>", "<Role>Complete</Role>"};
    for (const QString& element : elements)
        QVERIFY2(searches.first().contains(element), qPrintable(searches.first()));
}

void tst_SalesNoteSave::vehicleContractPicked_data()
{
    QTest::addColumn<QString>("billed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("label");
    QTest::newRow("not billed") << "0" << true << "CV-7 - Camioneta";
    QTest::newRow("billed already") << "1" << false << "Contrato ya ha sido facturado";
}

// A contract gives a new note its client and observations; one billed
// already is refused, its client still taken.
void tst_SalesNoteSave::vehicleContractPicked()
{
    QFETCH(QString, billed);
    QFETCH(bool, valid);
    QFETCH(QString, label);
    QStringList contract = QVector<QString>(48, QString()).toList();
    contract[0] = "1";
    contract[1] = "CV-7";
    contract[2] = "Camioneta";
    contract[4] = "5";
    contract[35] = "120";
    contract[45] = billed;
    contract[47] = "Alquiler de enero";
    field<QPlainTextEdit>("xtfDescription")->setPlainText("antes");
    auto* field = this->field<DKForeignTextField>("xftVehicleContract");
    field->setCurrentValue("1");
    _note->setForeignKey("1", contract.join('|'), "xftVehicleContract", "1", "Complete", QString());
    QCOMPARE(field->status(), int(valid ? DKForeignTextField::Valid : DKForeignTextField::Invalid));
    QCOMPARE(field->labelText(), label);
    QCOMPARE(this->field<QPlainTextEdit>("xtfDescription")->toPlainText(), valid ? "Alquiler de enero" : "antes");
    QCOMPARE(this->field<DKForeignTextField>("xftClient")->currentValue(), QString("5"));
    QTRY_COMPARE(this->field<DKForeignTextField>("xftClient")->status(), int(DKForeignTextField::Valid));
    // Emptied, the field names no contract again.
    field->setCurrentValue("");
    QCOMPARE(field->status(), int(DKForeignTextField::Valid));
}

void tst_SalesNoteSave::documentFormsAreTold_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("form");
    // The record the document's form holds: the values of its type,
    // concept and origin columns.
    QTest::addColumn<QStringList>("record");
    QTest::newRow("bank movement") << "4" << "FormBankMovement" << QStringList{"1", "6", "FormSalesNote"};
}

// What each payment document's form holds once the note built it: the
// note's record as its origin, the kind and concept of a sale, and the
// note's description.
void tst_SalesNoteSave::documentFormsAreTold()
{
    QFETCH(QString, type);
    QFETCH(QString, form);
    QFETCH(QStringList, record);
    field<DKForeignComboField>("xfcType")->setCurrentValue(type);
    field<DKForeignTextField>("xftPettyCash")->setCurrentValue("1");
    field<DKForeignComboField>("xfcBank")->setCurrentValue("1");
    QTRY_VERIFY(field<DKForeignComboField>("xfcBankDetail")->count() > 0);
    field<DKForeignComboField>("xfcBankDetail")->setCurrentValue("1");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "1"));
    NKComponentBase* document = _session->form(form);
    QVERIFY(document);
    _session->accept(_note);
    const QStandardItemModel* shown = document->componentObjectModel();
    QVERIFY(shown && shown->rowCount() > 0);
    const auto cell = [shown](int column) {
        const QStandardItem* item = shown->item(0, column);
        return item ? item->text() : QString();
    };
    QCOMPARE(QStringList({cell(5), cell(6), cell(12)}), record);
    const QString description =
        QString("Generado automáticamente por la nota de venta nro. : SLN--. Cliente : Distribuidora El Sol\n")
        + field<QPlainTextEdit>("xtfDescription")->toPlainText();
    QCOMPARE(document->findChild<QPlainTextEdit*>("xtfDescription")->toPlainText(), description);
}

// A cash sale fills the petty-cash movement as a user would: the note's box,
// currency, total and description under concept 6, its balance asked; the
// movement brings the box's first balance in the note's currency.
void tst_SalesNoteSave::cashSaleFillsThePettyCashMovement()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("1");
    field<DKForeignTextField>("xftPettyCash")->setCurrentValue("1");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "1"));
    NKComponentBase* movement = _session->form("FormPettyCashMovement");
    QVERIFY(movement);
    const QString before = boxBalance();
    _session->clearRecords();
    QVERIFY2(_session->accept(_note), qPrintable(warnings().join('\n')));
    const QStringList sections = outline(saveRequest());
    const int inserted = sections.indexOf("Insert ptcPettyCashMovement");
    QVERIFY2(inserted >= 0, qPrintable(sections.join('\n')));
    QVERIFY2(sections.value(inserted + 1).startsWith(before.isEmpty() ? "Insert ptcPettyCashDetail"
                                                                       : "Update ptcPettyCashDetail fldBalance,fldBalance = 0|fldBalance + "),
             qPrintable(sections.join('\n')));
    const QString description =
        QString("Generado automáticamente por la nota de venta nro. : SLN--. Cliente : Distribuidora El Sol\n")
        + field<QPlainTextEdit>("xtfDescription")->toPlainText();
    QCOMPARE(movement->findChild<QPlainTextEdit*>("xtfDescription")->toPlainText(), description);
    QCOMPARE(movement->findChild<DKForeignComboField*>("xfcTypeConcept")->currentValue(), QString("6"));
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    QCOMPARE(_session->rows("SELECT T1.codPettyCash, T1.codType, T1.fldParentComponent, T1.cosComponentKey, "
                            "printf('%g', T1.fldTotal + " + (before.isEmpty() ? QString("0") : before) + ") FROM "
                            "slsSalesNote T0, ptcPettyCashMovement T1 WHERE T0.codPettyCashMovement = "
                            "T1.pkyPettyCashMovement AND T0.pkySalesNote = " + note),
             QStringList{"1|1|FormSalesNote|" + note + "|" + boxBalance()});
}

void tst_SalesNoteSave::receivableTypesDoWhatTheyAreCalled_data()
{
    // A note type by the name the server's catalogue gives it, and the
    // receivable concept of the receivable that the note's save builds.
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("conceptName");
    QTest::newRow("paid by credit card") << "Tarjeta de Crédito" << "Tarjetas de crédito";
    QTest::newRow("on credit") << "Crédito" << "Ventas al crédito";
    QTest::newRow("on credit without invoice") << "Crédito sin Factura" << "Ventas al crédito";
}

// The note types a user picks by name do what their names say: the sale
// paid by credit card is owed under the card concept, a sale on credit
// under the sales place's.
void tst_SalesNoteSave::receivableTypesDoWhatTheyAreCalled()
{
    QFETCH(QString, typeName);
    QFETCH(QString, conceptName);
    const QString type =
        _session->rows("SELECT pkySalesNoteType FROM slsSalesNoteType WHERE fldSalesNoteTypeName = '" + typeName + "'")
            .value(0);
    QVERIFY2(!type.isEmpty(), qPrintable(typeName));
    field<DKForeignComboField>("xfcType")->setCurrentValue(type);
    chooseClient("4455667");
    QVERIFY(keyItem("1", "1"));
    QVERIFY(_session->accept(_note));
    // The receivable that landed: its income concept is the sales place's,
    // its description the note's.
    const QStringList receivable = _session->rows(
        "SELECT codConcept, codIncomeConcept, txtDescription FROM colAccountsReceivable "
        "WHERE fldParentComponent = 'FormSalesNote' ORDER BY pkyAccountsReceivable DESC LIMIT 1")
        .value(0).split('|');
    QCOMPARE(receivable.size(), 3);
    const QString concept = receivable.value(0);
    QVERIFY(!concept.isEmpty());
    const QStringList concepts = _session->form("FormSalesPlace")->processRequestExec("Concepts", "1").toStringList();
    QCOMPARE(receivable.value(1), concepts.value(1));
    QVERIFY2(receivable.value(2).startsWith("Generado automáticamente por la nota de venta nro. : "),
             qPrintable(receivable.value(2)));
    QCOMPARE(_session->rows("SELECT fldReceivableConceptName FROM colAccountsReceivableConcept "
                            "WHERE pkyAccountsReceivableConcept = " + concept),
             QStringList{conceptName});
}

void tst_SalesNoteSave::invoicePrinted_data()
{
    QTest::addColumn<bool>("printInvoice");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("invoiced");
    QTest::addColumn<QStringList>("printed");
    const QStringList ledgerVoucher{"VoucherSalesLedger"};
    QTest::newRow("printing asked") << true << "5" << true << ledgerVoucher;
    QTest::newRow("printing not asked") << false << "5" << true << QStringList();
    QTest::newRow("no invoice to print") << true << "7" << false << QStringList();
}

// The sales configuration asks the ledger to print the note's invoice when
// the save's reply brings it.
void tst_SalesNoteSave::invoicePrinted()
{
    QFETCH(bool, printInvoice);
    QFETCH(QString, type);
    QFETCH(bool, invoiced);
    QFETCH(QStringList, printed);
    constexpr int printInvoiceColumn = 16;
    QStandardItem* cell = _session->form("FormSalesConfig")->componentSetModel()->item(0, printInvoiceColumn);
    QVERIFY(cell);
    cell->setData(printInvoice ? "1" : "0", NKItemRoles::ValueRole);
    field<DKForeignComboField>("xfcType")->setCurrentValue(type);
    chooseClient("4455667");
    QVERIFY(keyItem("3", "1"));
    const int loadsBefore = _session->host().voucherLoads().size();
    NKComponentBase* ledger = _session->form("FormSalesLedger");
    QVERIFY(ledger);
    QSignalSpy ledgerAnswers(ledger, &NKComponentBase::dataArrived);
    const bool saved = _session->accept(_note);
    cell->setData("0", NKItemRoles::ValueRole);
    QVERIFY(saved);
    // The ledger prints, or not, once its invoice's answer has reached it
    // and the calls that answer queued have run; a note without an invoice
    // gives it nothing to print.
    if (invoiced)
        QTRY_VERIFY_WITH_TIMEOUT(!ledgerAnswers.isEmpty(), 10000);
    QCoreApplication::sendPostedEvents(ledger, QEvent::MetaCall);
    QStringList loaded;
    for (const QString& load : _session->host().voucherLoads().mid(loadsBefore))
        loaded << load.section('/', -1);
    QCOMPARE(loaded, printed);
}

void tst_SalesNoteSave::numberExists_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("exists");
    QTest::newRow("the beginning of a note's number") << "12" << true;
    QTest::newRow("a whole number") << "120" << true;
    // The notes the tests save are numbered from 1 for each seller and month.
    QTest::newRow("a number no note begins with") << "130" << false;
    QTest::newRow("a quote is a character like any other") << "12'" << false;
}

// Whether a stored note's number begins with the one asked about.
void tst_SalesNoteSave::numberExists()
{
    QFETCH(QString, number);
    QFETCH(bool, exists);
    _session->rows("INSERT OR IGNORE INTO slsSalesNote (pkySalesNote, fldNumber, fldDate, codClient, codWarehouse, "
                   "codSalesPlace, codCurrency, codType, fldGrossTotal, fldTotalDiscountPercent, "
                   "fldGlobalDiscountPercent, fldTotalGlobalDiscount, fldNetTotal) "
                   "VALUES (900, '120', '2026-01-05', 5, 1, 1, 1, 1, 0, 0, 0, 0, 0)");
    QCOMPARE(_session->rows("SELECT fldNumber FROM slsSalesNote WHERE pkySalesNote = 900"), QStringList{"120"});
    QCOMPARE(_note->processRequestExec("NumberExists", number), QVariant(exists));
    // The number is a literal with its quotes doubled, followed by the wildcard.
    QVERIFY(_session->takeLastSelect().contains(
        "<Where>fldNumber LIKE '" + QString(number).replace("'", "''") + "%'</Where>"));
}

// The rate page hands a new note the rate record of its date; a note made
// from an order note keeps the order's, and a stored note is not touched.
void tst_SalesNoteSave::rateRecordOfTheDate()
{
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    rate->setCurrentValue("");
    _note->processRequestExec("SetExchangeRateKey", "");
    QCOMPARE(rate->currentValue(), QString());
    _note->processRequestExec("SetExchangeRateKey", "1");
    QCOMPARE(rate->currentValue(), QString("1"));
    QTRY_COMPARE(rate->status(), int(DKForeignTextField::Valid));
    field<DKForeignTextField>("xftOrderNote")->setCurrentValue("3");
    const QString ordersRate = rate->currentValue();
    _note->processRequestExec("SetExchangeRateKey", "9");
    QCOMPARE(rate->currentValue(), ordersRate);
    field<DKForeignTextField>("xftOrderNote")->setCurrentValue("");
}

// The print marks the entry and header ask about, and the route's cost
// centre, which the warehouse's city gives.
void tst_SalesNoteSave::printMarksAndRoute()
{
    for (bool checked : {true, false}) {
        field<QCheckBox>("xbfPrintAccountEntry")->setChecked(checked);
        field<QCheckBox>("xbfPrintHeader")->setChecked(!checked);
        QCOMPARE(_note->processRequestExec("PrintAccountEntry", {}), QVariant(checked));
        QCOMPARE(_note->processRequestExec("PrintHeader", {}), QVariant(!checked));
    }
    const QVariant destiny = _note->processRequestExec("Destiny", {});
    QCOMPARE(destiny.userType(), int(QMetaType::QString));
    QCOMPARE(_note->processRequestExec("Origin", {}), destiny);
    QCOMPARE(destiny, _session->form("FormWarehouse")->processRequestExec("CityCostCenter", "1"));
    _note->processRequestExec("SetClientValidation", false);
    QVERIFY(!field<DKForeignTextField>("xftClient")->validate());
    _note->processRequestExec("SetClientValidation", true);
    QVERIFY(field<DKForeignTextField>("xftClient")->validate());
}

void tst_SalesNoteSave::nothingToPayGeneratesNoPaymentDocument_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("documentTable");
    QTest::newRow("into the bank") << "4" << "tryBankMovement";
    QTest::newRow("on credit") << "5" << "colAccountsReceivable";
}

// A client without a price list buys at price 0: the note is invoiced and
// has nothing to collect.
void tst_SalesNoteSave::nothingToPayGeneratesNoPaymentDocument()
{
    QFETCH(QString, type);
    QFETCH(QString, documentTable);
    field<DKForeignComboField>("xfcType")->setCurrentValue(type);
    field<DKForeignComboField>("xfcBank")->setCurrentValue("1");
    QTRY_VERIFY(field<DKForeignComboField>("xfcBankDetail")->count() > 0);
    field<DKForeignComboField>("xfcBankDetail")->setCurrentValue("1");
    chooseClient("1020304");
    QVERIFY(keyItem("1", "4"));
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("0"));
    const QString documents = "SELECT COUNT(*) FROM " + documentTable;
    const QString before = _session->rows(documents).value(0);
    const int notes = _session->rows("SELECT COUNT(*) FROM slsSalesNote").value(0).toInt();
    QVERIFY(_session->accept(_note));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM slsSalesNote").value(0).toInt(), notes + 1);
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    QCOMPARE(_session->rows(documents).value(0), before);
    QCOMPARE(_session->rows("SELECT COALESCE(codBankMovement, 0), COALESCE(codAccountReceivable, 0), "
                            "codInvoice IS NOT NULL FROM slsSalesNote WHERE pkySalesNote = " + note),
             QStringList{"0|0|1"});
}


// The lines of the entry form: account, debit and credit, top to bottom,
// without the totals row.
QStringList tst_SalesNoteSave::entryLines() const
{
    enum EntryLineColumn { AccountColumn = 2, DebitColumn = 3, CreditColumn = 4 };
    const QStandardItemModel* lines = _session->form("FormAccountEntryDetail")->componentObjectModel();
    QStringList found;
    for (int row = 0; row + 1 < lines->rowCount(); ++row) {
        QStringList line;
        for (int column : {AccountColumn, DebitColumn, CreditColumn}) {
            const QStandardItem* cell = lines->item(row, column);
            line << (cell ? cell->data(NKItemRoles::ValueRole).toString() : QString());
        }
        found << line.join('|');
    }
    return found;
}

// The stock of items 1 and 2 in warehouse 1.
QStringList tst_SalesNoteSave::stock() const
{
    return _session->rows("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated "
                          "WHERE codWarehouse = 1 AND codItem IN (1, 2) ORDER BY codItem");
}

// A sale on credit of two items: the save carries the egress of the goods
// with one line per item, after the receivable and
// without an entry of its own, and the stock leaves the warehouse.
void tst_SalesNoteSave::saleTakesItsGoodsOutOfTheWarehouse()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("5");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "2"));
    QVERIFY(keyItem("2", "3"));
    const QStringList before = stock();
    QCOMPARE(before.size(), 2);
    const QString net = field<QLineEdit>("xrfNetTotal")->text();
    _session->clearRecords();
    QVERIFY2(_session->accept(_note), qPrintable(entryLines().join('\n')));
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).filter("no tiene las columnas").isEmpty());
    const QString request = saveRequest();
    // The whole request: the note, its invoice with the authorization's
    // next number and the control code, the receivable with its reference,
    // the egress with a stock update per item, the entry, the client's
    // total sold, the lines and the links of the note's documents.
    const QStringList sections = outline(request);
    QCOMPARE(tables(sections),
             (QStringList{"Insert slsSalesNote", "Insert txsSalesLedger", "Update txsAuthorizationControl",
                          "Update txsSalesLedger", "Insert colAccountsReceivable", "Update colAccountsReceivable",
                          "Insert invItemMovement", "Insert invItemMovementDetail",
                          "Update invItemMovementConsolidated", "Update invItemMovementConsolidated",
                          "Insert actAccountEntry", "Update actFiscalMonth", "Insert actAccountEntryDetail",
                          // The server's number of the note, completed in
                          // the documents.
                          "Update colAccountsReceivable", "Update invItemMovement", "Update actAccountEntry",
                          "Update agnCompany", "Insert slsSalesNoteDetail", "Update slsSalesNote"}));
    QCOMPARE(sections.value(5), QString("Update colAccountsReceivable pkyAccountsReceivable,fldDocumentNumber = "
                                        "LID - colAccountsReceivable - 0|'SLN--'"));
    QCOMPARE(sections.value(16), "Update agnCompany pkyCompany,fldTotalSold = 5|fldTotalSold + " + net);
    QCOMPARE(sections.value(18), QString("Update slsSalesNote pkySalesNote,codAccountEntry,codAccountReceivable,"
                                         "codItemMovement,codInvoice = LID - slsSalesNote - 0|"
                                         "LID - actAccountEntry - 0|LID - colAccountsReceivable - 0|"
                                         "LID - invItemMovement - 0|LID - txsSalesLedger - 0"));
    const int receivable = request.indexOf("<Table>colAccountsReceivable</Table>");
    const int movement = request.indexOf("<Table>invItemMovement</Table>");
    const int lines = request.indexOf("<Table>invItemMovementDetail</Table>");
    const int totalSold = request.indexOf("<Table>agnCompany</Table>");
    QVERIFY2(receivable >= 0 && movement > receivable && totalSold > movement && lines > movement,
             qPrintable(request));
    // The note's entry follows its movement, which books none of its own.
    const int entry = request.indexOf("<Table>actAccountEntry</Table>");
    QVERIFY2(entry > lines && entry < totalSold, qPrintable(request));
    QVERIFY2(request.contains("LID - invItemMovement - 0"), qPrintable(request));
    // The movement's lines, filled in one go, show their own sums.
    const QStandardItemModel* movementLines = _session->form("FormItemMovementDetail")->componentObjectModel();
    const int totalsRow = movementLines->rowCount() - 1;
    QCOMPARE(totalsRow, 2);
    TKDouble lineCosts(0.0);
    for (int row = 0; row < totalsRow; ++row)
        lineCosts = lineCosts + TKDouble(movementLines->item(row, movementTotalColumn)->text());
    QCOMPARE(movementLines->item(totalsRow, movementQuantityColumn)->text(), QString("5"));
    QCOMPARE(movementLines->item(totalsRow, movementTotalColumn)->text(), lineCosts.toQString(2));
    QVERIFY(lineCosts > TKDouble(0.0));

    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    const QStringList stored = _session->rows("SELECT codItemMovement FROM slsSalesNote WHERE pkySalesNote = " + note);
    QCOMPARE(stored.size(), 1);
    const QString movementKey = stored.value(0);
    QVERIFY(!movementKey.isEmpty());
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType, codTypeConcept, codSourceWarehouse, cosComponentKey, "
                            "COALESCE(codAccountEntry, 0) FROM invItemMovement WHERE pkyItemMovement = "
                            + movementKey),
             QStringList{"SLN--" + _session->rows("SELECT fldNumber FROM slsSalesNote WHERE pkySalesNote = " + note).value(0)
                         + "|2|801|1|FormSalesNote|0"});
    // The lines in the order of the note's, the last keyed on top.
    QCOMPARE(_session->rows("SELECT codItem || '|' || printf('%g', fldQuantity) FROM invItemMovementDetail "
                            "WHERE codItemMovement = " + movementKey + " ORDER BY pkyItemMovementDetail"),
             (QStringList{"2|3", "1|2"}));
    QCOMPARE(stock(), (QStringList{QString::number(before.value(0).toDouble() - 2),
                                   QString::number(before.value(1).toDouble() - 3)}));
}

// A sale on credit with an invoice and the client's discount, in the
// accounting currency: one entry in the note's save, its lines top to
// bottom the discount's value-added tax and the sales discount, the
// transactions tax (expense over payable), the value-added tax (credited over debited apart), the
// sales, the cost, the receivable and the stock, stored balanced and
// pointing back at the note.
void tst_SalesNoteSave::saleIsBookedInOneBalancedEntry()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("5");
    chooseClient("4455667");
    QVERIFY(keyItem("1", "2"));
    QVERIFY(keyItem("2", "1"));
    QVERIFY2(_session->accept(_note), qPrintable(entryLines().join('\n')));
    compareEntryAccounts({"1130105", "4110112", "5110109", "2110108", "2110107", "2110110", "4110101", "5110102",
                          "1130101", "1150103"});
    const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
    const QString entry = _session->rows("SELECT codAccountEntry FROM slsSalesNote WHERE pkySalesNote = " + note).value(0);
    QVERIFY(!entry.isEmpty());
    // The entry quotes the number the server gave the note.
    const QString number = _session->rows("SELECT fldNumber FROM slsSalesNote WHERE pkySalesNote = " + note).value(0);
    QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType, fldParentComponent, cosComponentKey FROM "
                            "actAccountEntry WHERE pkyAccountEntry = " + entry),
             QStringList{"SLN--" + number + "|1|FormSalesNote|" + note});
    // Debits and credits agree, and the receivable is the note's net total.
    const QStringList totals = _session->rows("SELECT printf('%.2f', SUM(fldDebit)), printf('%.2f', SUM(fldCredit)) "
                                              "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry);
    QCOMPARE(totals.size(), 1);
    QCOMPARE(totals.value(0).section('|', 0, 0), totals.value(0).section('|', 1, 1));
    QCOMPARE(_session->rows("SELECT printf('%g', fldDebit) FROM actAccountEntryDetail WHERE codAccount = 1130101 "
                            "AND codAccountEntry = " + entry),
             _session->rows("SELECT printf('%g', fldNetTotal) FROM slsSalesNote WHERE pkySalesNote = " + note));
}

// Two sales of this month: each entry is numbered with the month's
// sequence as it stands (year, month and the sequence in seven digits) and
// advances that month's sequence alone, so no number is issued twice.
void tst_SalesNoteSave::eachEntryTakesItsMonthsNextNumber()
{
    const QDate today = QDate::currentDate();
    const QString sequences = "SELECT group_concat(pkyFiscalMonth || ':' || fldSequence, ',') FROM "
                              "(SELECT pkyFiscalMonth, fldSequence FROM actFiscalMonth ORDER BY pkyFiscalMonth)";
    // The month's rows (tomorrow's row is this month's too on most days).
    const QStringList thisMonth =
        _session->rows(QString("SELECT pkyFiscalMonth FROM actFiscalMonth WHERE fldYear = %1 AND fldMonth = %2")
                           .arg(today.year())
                           .arg(today.month()));
    QVERIFY(!thisMonth.isEmpty());
    QStringList numbers;
    for (int sale = 0; sale < 2; ++sale) {
        if (sale > 0)
            newNote();
        field<DKForeignComboField>("xfcType")->setCurrentValue("5");
        chooseClient("4455667");
        QVERIFY(keyItem("1", "1"));
        const QStringList before = _session->rows(sequences).value(0).split(',');
        const int sequence =
            _session->rows("SELECT fldSequence FROM actFiscalMonth WHERE pkyFiscalMonth = " + thisMonth.first())
                .value(0)
                .toInt();
        QVERIFY2(_session->accept(_note), qPrintable(warnings().join('\n')));
        const QString note = _session->rows("SELECT MAX(pkySalesNote) FROM slsSalesNote").value(0);
        const QString number = _session->rows("SELECT T0.fldTransactionNumber FROM actAccountEntry T0, slsSalesNote T1 "
                                              "WHERE T1.codAccountEntry = T0.pkyAccountEntry AND T1.pkySalesNote = "
                                              + note)
                                   .value(0);
        QCOMPARE(number, today.toString("yyyyMM") + QString::number(sequence).rightJustified(7, '0'));
        QStringList after = before;
        for (const QString& month : thisMonth)
            after.replaceInStrings(QRegularExpression("^" + month + ":.*$"), month + ":" + QString::number(sequence + 1));
        QCOMPARE(_session->rows(sequences).value(0).split(','), after);
        numbers << number;
    }
    QVERIFY(numbers.first() != numbers.last());
}

// The entry's accounts, top to bottom.
void tst_SalesNoteSave::compareEntryAccounts(const QStringList& expected)
{
    QStringList accounts;
    for (const QString& line : entryLines())
        accounts << line.section('|', 0, 0);
    QCOMPARE(accounts, expected);
}

// Where the price holds the tax (country 176) the note books the value-added
// tax alone: no transactions or consumption tax and no discount, however
// the client's price list discounts the sale; the entry still balances.
void tst_SalesNoteSave::saleWhereThePriceHoldsTheTax()
{
    QStandardItem* country = _session->form("FormRegionConfig")->componentSetModel()->item(0, 2);
    QVERIFY(country);
    country->setData("176", NKItemRoles::ValueRole);
    newNote();
    field<DKForeignComboField>("xfcType")->setCurrentValue("5");
    chooseClient("4455667");
    const bool keyed = keyItem("1", "2");
    const bool saved = keyed && _session->accept(_note);
    country->setData("1", NKItemRoles::ValueRole);
    QVERIFY(keyed);
    QVERIFY2(saved, qPrintable(entryLines().join('\n')));
    compareEntryAccounts({"2110107", "2110110", "4110101", "5110102", "1130101", "1150103"});
    const QString entry = _session->rows("SELECT codAccountEntry FROM slsSalesNote WHERE pkySalesNote = "
                                         "(SELECT MAX(pkySalesNote) FROM slsSalesNote)").value(0);
    const QStringList totals = _session->rows("SELECT printf('%.6f', SUM(fldDebit)), printf('%.6f', SUM(fldCredit)) "
                                              "FROM actAccountEntryDetail WHERE codAccountEntry = " + entry);
    QCOMPARE(totals.size(), 1);
    QCOMPARE(totals.value(0).section('|', 0, 0), totals.value(0).section('|', 1, 1));
}

// The rate form's records as the server holds them now.
int tst_SalesNoteSave::browsedRateSheets()
{
    NKComponentBase* rates = _session->form("FormExchangeRate");
    if (!rates)
        return -1;
    rates->activateInit();
    if (!_note->waitComponentInit(rates))
        return -1;
    QSignalSpy arrived(rates, &NKComponentBase::dataArrived);
    rates->browseRecordsXML(rates->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(10000) ? rates->totalRecords() : -1;
}

// A note converts its amounts at a sheet's rates: without any sheet none is
// added, and the user is told why.
void tst_SalesNoteSave::addingNeedsAnExchangeRateSheet()
{
    const QString refusal("No es posible añadir pedidos sin haber creado por lo menos un registro de Tipo de Cambio");
    QVERIFY(_note->addCondition());
    QVERIFY(!warnings().contains(refusal));
    _session->rows("CREATE TABLE keptExchangeRate AS SELECT * FROM actExchangeRate");
    _session->rows("DELETE FROM actExchangeRate");
    const int sheetsLeft = browsedRateSheets();
    const bool added = _note->addCondition();
    const QStringList told = warnings();
    _session->rows("INSERT INTO actExchangeRate SELECT * FROM keptExchangeRate");
    _session->rows("DROP TABLE keptExchangeRate");
    const int sheetsBack = browsedRateSheets();
    QCOMPARE(sheetsLeft, 0);
    QVERIFY(!added);
    QVERIFY(told.contains(refusal));
    QVERIFY(sheetsBack > 0);
    QVERIFY(_note->addCondition());
}

// The other till: a client of its own, in a process of its own, logged in
// to the test's server (started by NKOtherTill::run). It keys a sale on
// credit to another client and saves it; false when it could not.
bool sellAsAnotherTill(quint16 port, const QString& database, const QString& work)
{
    Q_UNUSED(work)
    NKSalesNoteTestSession session;
    QString error;
    if (!session.join(port, database, &error)) {
        qWarning() << "The other till did not log in:" << error;
        return false;
    }
    NKComponentBase* note = session.openNote();
    if (!note || !session.newNote("5"))
        return false;
    session.chooseClient("1020304");
    const bool keyed = QTest::qWaitFor(
        [note] {
            const auto* client = note->findChild<DKForeignTextField*>("xftClient");
            return client && client->status() == int(DKForeignTextField::Valid);
        },
        10000);
    if (!keyed || !session.keyItem("3"))
        return false;
    for (int role : {int(NKItemRoles::ValueRole), int(Qt::DisplayRole)})
        session.lineCell(0, QuantityColumn)->setData("1", role);
    if (session.accept(note))
        return true;
    qWarning() << "The other till's sale was not saved:"
               << (session.logTexts(NKComponentBase::ErrorMessage) + session.logTexts(NKComponentBase::WarningMessage));
    return false;
}

NK_TEST_MAIN_WITH_OTHER_TILL(tst_SalesNoteSave, sellAsAnotherTill)

#include "tst_salesnotesave.moc"
