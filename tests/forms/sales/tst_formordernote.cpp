#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKFormTestSession.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"
#include "FileTestSupport.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Columns of the order note's lines, in the model's own order. The sales note's lines are laid out
// differently from the quantity on: quantity to net amount are 5 to 9 there and 4 to 8 here, so
// these constants must not be used on its model.
constexpr int itemColumn = 2;
constexpr int barcodeColumn = 3;
constexpr int quantityColumn = 4;
constexpr int priceColumn = 5;
// The percent and the discount are two views of one value: the percent is the one stored, under
// fldDiscount, and the amount follows from it. For 2 units at 12.5 with 10 %, the gross is 25, the
// discount 2.5 and the net 22.5.
constexpr int percentColumn = 6;
constexpr int discountColumn = 7;
constexpr int netColumn = 8;
// Read through its display text in these cases. The column is hidden when a stored note is shown.
constexpr int stockColumn = 9;

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// The order note with the forms it asks and the stand-ins of the outside
// forms, over a server holding the order-note test records.
class OrderNoteSession : public NKFormTestSession
{
public:
    // Every form but those left out, and the extra ones, over the order
    // notes' records and then those of the extra folders.
    explicit OrderNoteSession(const QStringList& leftOut = {}, const QStringList& extraForms = {},
                              const QStringList& extraFolders = {})
        : NKFormTestSession(
              {{QStringLiteral("DolvanComponents"),
                QStringList{"FormOrderNote", "FormOrderNoteDetail", "FormSalesConfig", "FormSalesPlace",
                            "FormPriceList", "FormPriceListDetail", "FormOrderNoteCounterfoil", "FormItem",
                            "FormItemCategory", "FormWarehouse", "FormPerson", "FormCompany",
                            "FormItemMovementConsolidated", "FormExchangeRate", "FormExchangeRateDetail",
                            "FormFiscalMonth", "FormAccountingConfig", "FormDatabaseConfig",
                            "FormTransmissionPolicy", "FormItemMovement", "FormItemMovementDetail",
                            "FormItemMovementTypeConcept", "FormAccountEntry", "FormAccountEntryDetail",
                            "FormAccount", "FormSalesNote", "FormSalesNoteDetail", "FormTaxesConfig", "FormCheck",
                            "FormBankDetail", "FormBankMovement", "FormCheckStatus", "FormBankAccountType", "FormAccountsReceivable",
                            "FormPettyCash", "FormPettyCashMovement", "FormPettyCashMovementTypeConcept"}
                    + names(STANDIN_SALES_FORMS) + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                    + names(STANDIN_ACCOUNTING_FORMS) + names(STANDIN_DOCUMENTS_FORMS)
                    + names(STANDIN_SALESNOTE_FORMS) + extraForms}},
              QStringList{FileTestSupport::sourcePath("tests/forms/sales/ordernotemodules")} + extraFolders, leftOut)
    {
    }
};

} // namespace

// Order notes against the stand-in server over real TCP: the amounts, the
// counterfoil book of a number and the check of the number due, the lines
// with their prices, discounts and totals, a note saved with its lines and
// counterfoil marks in one request and read back, the lines the sales note
// copies, and the annulment of a note in force.
class tst_FormOrderNote : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared here, whatever the order of their
    // definitions below. Moving one changes which numbers are used and which notes exist when the
    // next runs.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void describesItself();
    void newNoteTakesTheConfiguration();
    void amounts_data();
    void amounts();
    void negativeNetIsMarked();
    void bookOfTheNumber_data();
    void bookOfTheNumber();
    void numberDue_data();
    void numberDue();
    void closedMonthRefusesTheSave();
    void lineTakesPriceDiscountAndStock();
    void typedDiscountIsCappedAtTheGross();
    void orderBeyondStockIsRefused();
    void itemsOfTheNoteType_data();
    void itemsOfTheNoteType();
    void screenshotOfANote();
    // No case declared above this one accepts a note, so number 1 of book 1 is still free when
    // this one saves with it.
    void savedAndReadBack();
    void linesForTheSalesNote();
    void orderGeneratesItsDocuments();
    void heldOrderChangesNothing();
    void annulmentOfANoteInForce();
    void annulmentOfAnOrder();
    void refusedAnnulmentChangesNothing();
    // Has to stay after refusedAnnulmentChangesNothing, which needs note 50 still marked as used;
    // this case gives the note back. It also has to come before the cases below that leave notes
    // in force, since it expects 50 to be the only open one.
    void openNotesForTheSalesNote();
    void valuesSetByCodeAfterAStoredNote();
    // The two rows of this case take numbers 7 and 8 of book 2 for good, which is why
    // storedNoteIsEditedAfterANewOneWasLeft asks for the free number instead of naming it.
    void numberOfASavedNoteIsNotOfferedAgain_data();
    void numberOfASavedNoteIsNotOfferedAgain();
    void storedNoteIsEditedAfterANewOneWasLeft();
    // Last: the sales note asks the client and item forms for records of its own.
    void linesPickedIntoASalesNote();
    // Last: a session of its own.
    void noteWithoutItsNumbersIsNotSaved();
    // Last: a session of its own, with batches in use.
    void orderWithBatchesIsHeldThenSavedOnce();

private:
    // Finds a child of the note by object name and class. The callers use the result without a
    // check, so name and class must both match a widget of the form; the same field can be asked
    // for as its own class or as a base such as QLineEdit.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _note->findChild<Widget*>(name);
    }
    void startSession(const QStringList& leftOut, const QStringList& extraForms = {},
                      const QStringList& extraFolders = {});
    bool startNote(int number);
    bool setClient(const QString& key);
    void addLine(const QString& item, const QString& name, const QString& quantity);
    void setCell(int row, int column, const QString& value);
    QString cell(int row, int column, int role = NKItemRoles::ValueRole) const;
    QString lastSave();
    bool annul(const QString& key);
    // The lowest number of the book that is free (status 5), the one its
    // next note takes.
    int freeNumber(int book) const;
    // Note 1, and the order of number 2 after it, saved by their cases first
    // unless an earlier case saved them (this case runs alone).
    void noteSavedBefore();
    void orderSavedBefore();

    // Owns the loaded forms; _note and _lines point into it and are valid only as long as it
    // lives.
    std::unique_ptr<OrderNoteSession> _session;
    // Made once and kept when a case starts another session, so the answers to message boxes work
    // across both.
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    NKComponentBase* _note = nullptr;
    NKComponentBase* _lines = nullptr;
    // Key of the note stored by savedAndReadBack. Empty means that no case has saved it yet, which
    // is what noteSavedBefore goes by.
    QString _savedKey;
    // Key of the order stored by orderGeneratesItsDocuments, empty until then.
    QString _orderKey;
};

// startSession is called directly, so a check that fails inside it fails this function too, and Qt
// Test then skips the cases.
void tst_FormOrderNote::initTestCase()
{
    startSession({});
}

// Replaces the session and opens the note over it. The form pointers are cleared first because
// they belong to the old session. A QVERIFY that fails here returns from this helper only, so the
// cases that call it test _note before they go on.
void tst_FormOrderNote::startSession(const QStringList& leftOut, const QStringList& extraForms,
                                     const QStringList& extraFolders)
{
    _note = nullptr;
    _lines = nullptr;
    // The old session is destroyed before the new one is built. The assignment alone would build
    // the new one first and have both alive for a moment.
    _session.reset();
    _session = std::make_unique<OrderNoteSession>(leftOut, extraForms, extraFolders);
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // The forms that the note asks are opened before it, and each check carries the form's name so
    // that a failure tells which one did not open.
    for (const char* name : {"FormItemMovementConsolidated", "FormItem", "FormWarehouse", "FormCompany",
                             "FormSalesPlace", "FormAccount", "FormInventoryConfig",
                             "FormAccountsReceivableConcept",
                             "FormPriceList", "FormAccountingConfig", "FormFiscalMonth", "FormSalesConfig",
                             "FormExchangeRate", "FormOrderNoteCounterfoil"})
        QVERIFY2(_session->open(name), name);
    _note = _session->open("FormOrderNote");
    QVERIFY(_note);
    _lines = _session->form("FormOrderNoteDetail");
    QVERIFY(_lines);
    // The lines may finish their set-up after the note has opened, so this waits for them instead
    // of testing once.
    QTRY_VERIFY(_lines->initPartComplete());
    if (!_boxes)
        _boxes = std::make_unique<NKTestMessageBoxes>();
}

// Runs before each case and before each row of a data-driven case, so the requests and messages a
// case looks at are its own. Rows stored by earlier cases stay in the server.
void tst_FormOrderNote::init()
{
    _session->clearRecords();
}

// Lets go of the borrowed form pointers first and of the session that owns the forms last.
void tst_FormOrderNote::cleanupTestCase()
{
    _note = nullptr;
    _lines = nullptr;
    _boxes.reset();
    _session.reset();
}

// Sets the client by key and has the field check it with the server. The answer comes over the
// network, so the field's status is awaited for up to 10 seconds; false means that it never became
// valid.
bool tst_FormOrderNote::setClient(const QString& key)
{
    auto* client = field<DKForeignTextField>("xftClient");
    client->setCurrentValue(key);
    client->prepareForeignValidation();
    return QTest::qWaitFor([client] { return client->status() == DKForeignTextField::Valid; }, 10000);
}

// Starts a new note with the given number, the base currency and client 5. The number picks the
// book, and getSellerAndWarehouse fills seller, warehouse and sales place from it, so a case that
// wants other values has to set them after this call. Whether the number is the one due is not
// checked here but when the note is validated.
bool tst_FormOrderNote::startNote(int number)
{
    if (!QMetaObject::invokeMethod(_note, "functionAddRecord"))
        return false;
    // A successful invokeMethod says only that the slot ran, not that the form began a new record.
    if (_note->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    auto* numberField = field<DKIntegerField>("xifNumber");
    numberField->setValue(number);
    QMetaObject::invokeMethod(_note, "getSellerAndWarehouse");
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("1");
    return setClient("5");
}

// MIN skips used numbers because only status 5 is selected. With nothing free there is no number
// to read and toInt gives 0.
int tst_FormOrderNote::freeNumber(int book) const
{
    return _session
        ->rows(QStringLiteral("SELECT MIN(fldNumber) FROM slsOrderNoteCounterfoilDetail WHERE "
                              "codOrderNoteCounterfoil = %1 AND codStatus = 5")
                   .arg(book))
        .value(0)
        .toInt();
}

// Calls the saving case as a plain function when it has not run yet, as happens when a single case
// is picked on the command line. A check that fails in it does not stop the caller, so callers
// look at currentTestFailed afterwards.
void tst_FormOrderNote::noteSavedBefore()
{
    if (!_savedKey.isEmpty())
        return;
    savedAndReadBack();
    // What that case sent and logged is not this case's.
    _session->clearRecords();
}

// The note comes first because the order takes number 2, which is due only once number 1 has been
// used. Both steps do nothing when their key is already set.
void tst_FormOrderNote::orderSavedBefore()
{
    noteSavedBefore();
    if (!_orderKey.isEmpty())
        return;
    orderGeneratesItsDocuments();
    _session->clearRecords();
}

// Writes a cell as typing would leave it, with the same text as value and as display. Rows are
// those of the model, not of the sorted grid. A missing cell fails the case, but the QVERIFY
// returns only from this helper.
void tst_FormOrderNote::setCell(int row, int column, const QString& value)
{
    QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    QVERIFY(item);
    item->setData(value, NKItemRoles::ValueRole);
    item->setData(value, Qt::DisplayRole);
}

QString tst_FormOrderNote::cell(int row, int column, int role) const
{
    const QStandardItem* item = _lines->componentObjectModel()->item(row, column);
    return item ? item->data(role).toString() : QStringLiteral("<none>");
}

// Adds a line on top and fills it as if the user had picked the item: its key goes into the cell,
// then the item's answer is handed to the lines for "0,2", the same row 0 and item column 2. The
// quantity comes last, when the price and discount of the item can be applied to it. Lines added
// earlier move down one row.
void tst_FormOrderNote::addLine(const QString& item, const QString& name, const QString& quantity)
{
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    _lines->componentObjectModel()->item(0, itemColumn)->setData(item, NKItemRoles::ValueRole);
    _lines->setForeignKey("1", name, "0,2", item, "Label", "");
    setCell(0, quantityColumn, quantity);
}

// Shows the stored note and presses its annul button. True means that the button was pressed, not
// that the note was annulled: a note that may not be annulled only logs a warning, so the caller
// checks the outcome.
bool tst_FormOrderNote::annul(const QString& key)
{
    if (!NKFormTestSession::edit(_note, key))
        return false;
    // The lines always end in a totals row, so two rows mean that at least one stored line has
    // arrived.
    if (!QTest::qWaitFor([this] { return _lines->componentObjectModel()->rowCount() >= 2; }, 10000))
        return false;
    // Drops what loading the note sent, so that the requests seen afterwards belong to the
    // annulment.
    _session->clearRecords();
    // The answer is set up beforehand because the question would otherwise hold the press until
    // somebody answered it.
    _boxes->answer(QMessageBox::Ok);
    return NKTestButtons::pressAnnul(_note);
}

// Goes through the sent requests from the newest back and gives the first insert that names the
// order note's table. An empty text means that nothing was saved, which the cases of held orders
// rely on.
QString tst_FormOrderNote::lastSave()
{
    const QStringList sent = _session->takeSentRequests();
    for (int index = sent.size() - 1; index >= 0; --index) {
        if (sent.at(index).contains("RuradaDBInsert") && sent.at(index).contains("slsOrderNote"))
            return sent.at(index);
    }
    return QString();
}

// ---- The form ----------------------------------------------------------------------------

void tst_FormOrderNote::describesItself()
{
    // FLDKey, FLDStatus and FLDIsModified give other forms the column names they need to change an
    // order note without knowing its table; openNotesForTheSalesNote uses them in that way.
    QCOMPARE(_note->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_note->dbTable(), QString("slsOrderNote"));
    QCOMPARE(_note->title(), QString("Cotizaciones y Notas de Pedido"));
    QCOMPARE(_lines->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_lines->masterComponent(), QString("FormOrderNote"));
    QCOMPARE(_note->processRequestExec("FLDKey", {}), QVariant(QString("pkyOrderNote")));
    QCOMPARE(_note->processRequestExec("FLDStatus", {}), QVariant(QString("codStatus")));
    QCOMPARE(_note->processRequestExec("FLDIsModified", {}), QVariant(QString("fldIsModified")));
    // A request the form does not know is answered with an invalid QVariant, so a caller can tell
    // it from an empty value.
    QCOMPARE(_note->processRequestExec("Unknown", {}), QVariant());
    // The captions and the grid's columns as the users know them.
    QCOMPARE(_note->findChild<QLabel*>("lblNumber")->text(), QString("Nro.Pedido :"));
    QCOMPARE(field<QCheckBox>("xbfIsModified")->text(), QString("Usada por Nota de Venta ?"));
    QCOMPARE(field<QLineEdit>("xrfContract")->text(), QString("0"));
    const QStandardItemModel* lines = _lines->componentObjectModel();
    QCOMPARE(lines->headerData(barcodeColumn, Qt::Horizontal).toString(), QString("Código de Barra"));
    QCOMPARE(lines->headerData(discountColumn, Qt::Horizontal).toString(), QString("Dsc.Efectivo"));
    QCOMPARE(lines->headerData(stockColumn, Qt::Horizontal).toString(), QString("En Stock"));
    QCOMPARE(lines->headerData(percentColumn, Qt::Horizontal, NKItemRoles::FieldNameRole).toString(),
             QString("fldDiscount"));
    QCOMPARE(lines->headerData(netColumn, Qt::Horizontal, NKItemRoles::FieldNameRole).toString(),
             QString("fldTotalNetPrice"));
}

void tst_FormOrderNote::newNoteTakesTheConfiguration()
{
    // Number 1 belongs to book 1. The description, type, status and price mark checked next are
    // not set by startNote, so they have to come from the form itself.
    QVERIFY(startNote(1));
    QCOMPARE(field<QPlainTextEdit>("xtfDescription")->toPlainText(), QString("Pedido de mostrador"));
    QCOMPARE(field<DKForeignComboField>("xfcType")->currentValue(), QString("1"));
    QCOMPARE(field<DKForeignComboField>("xfcStatus")->currentValue(), QString("1"));
    QVERIFY(field<QCheckBox>("xbfPrintPrice")->isChecked());
    QCOMPARE(_note->processRequestExec("PrintPrice", {}), QVariant(true));
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("0"));
    // A note without lines still has one row, the totals. Row counts in the other cases include
    // it: two lines give 3.
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 1);
    QCOMPARE(cell(0, barcodeColumn, Qt::DisplayRole), QString("TOTALES :"));
    // Lines lock the type, currency, client and warehouse; deleting the
    // last one gives them back.
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QVERIFY(!field<DKForeignComboField>("xfcType")->isEnabled());
    QCOMPARE(cell(0, stockColumn, Qt::DisplayRole), QString("0"));
    QCOMPARE(cell(0, discountColumn, Qt::DisplayRole), QString("0"));
    // deleteRow works on the grid's current row, so a row has to be made current first. The index
    // comes from the proxy model because that is the model the grid shows.
    auto* grid = _lines->findChild<DKDetailView*>("xdvOrderNoteDetail");
    grid->setCurrentIndex(_lines->componentProxyModel()->index(0, itemColumn));
    QVERIFY(QMetaObject::invokeMethod(_lines, "deleteRow"));
    QCOMPARE(_lines->componentObjectModel()->rowCount(), 1);
    QVERIFY(field<DKForeignComboField>("xfcType")->isEnabled());
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("0"));
    // Choosing a contract quotation forces the base currency.
    auto* type = field<DKForeignComboField>("xfcType");
    type->setCurrentValue("3");
    QVERIFY(!field<DKForeignComboField>("xfcCurrency")->isEnabled());
    QCOMPARE(field<DKForeignComboField>("xfcCurrency")->currentValue(), QString("1"));
    // Going back to a quotation has to free the currency again, otherwise the lock of type 3 would
    // stay for the rest of the note.
    type->setCurrentValue("1");
    QVERIFY(field<DKForeignComboField>("xfcCurrency")->isEnabled());
}

// Each row gives the gross, the sum of the line discounts and the typed percent, followed by what
// the form should show. The net is the gross less both discounts: 1000 - 100 - 100 = 800 in the
// first row.
void tst_FormOrderNote::amounts_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("partial");
    QTest::addColumn<QString>("globalPercent");
    QTest::addColumn<QString>("shownPercent");
    QTest::addColumn<QString>("globalAmount");
    QTest::addColumn<QString>("partialPercent");
    QTest::addColumn<QString>("net");
    // The order note takes its global discount on the gross, not on the
    // gross less the line discounts (which would give 90 and 810).
    QTest::newRow("global on the gross") << "1000" << "100" << "10" << "10" << "100" << "10" << "800";
    // A percent above 100 is cut to 100, so the global discount is the whole gross. The net may
    // still fall below zero, because the line discounts come off as well: 1000 - 100 - 1000 =
    // -100.
    QTest::newRow("above 100 %") << "1000" << "100" << "150" << "100" << "1000" << "10" << "-100";
    // A negative percent becomes 0, so it cannot raise the price: the net stays at the gross of
    // 1000.
    QTest::newRow("below 0 %") << "1000" << "0" << "-5" << "0" << "0" << "0" << "1000";
    // Without a gross the share of the line discounts cannot be divided out; it has to read 0,
    // while the typed percent stays as it is.
    QTest::newRow("no gross") << "0" << "0" << "10" << "10" << "0" << "0" << "0";
}

void tst_FormOrderNote::amounts()
{
    QFETCH(QString, gross);
    QFETCH(QString, partial);
    QFETCH(QString, globalPercent);
    QFETCH(QString, shownPercent);
    QFETCH(QString, globalAmount);
    QFETCH(QString, partialPercent);
    QFETCH(QString, net);
    QVERIFY(startNote(1));
    // The two requests stand for the totals that the lines report to the note, so the amounts can
    // be tried without any line.
    _note->processRequestExec("SetGrossTotal", gross);
    _note->processRequestExec("SetPartialDiscount", partial);
    auto* percent = field<DKRegularField>("xrfGlobalDiscountPercent");
    percent->setText(globalPercent);
    // The calculation is called by hand because setting the text from code is not the same as the
    // user typing it.
    QMetaObject::invokeMethod(_note, "calculateGlobalDiscount");
    QCOMPARE(percent->text(), shownPercent);
    QCOMPARE(field<QLineEdit>("ledGlobalDiscount")->text(), globalAmount);
    QCOMPARE(field<QLineEdit>("xrfTotalDiscountPercent")->text(), partialPercent);
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), net);
}

void tst_FormOrderNote::negativeNetIsMarked()
{
    // With a gross of 100, line discounts of 60 and 50 % on the gross, the net is 100 - 60 - 50 =
    // -10. At 10 % it is 100 - 60 - 10 = 30 and the marks have to go away again.
    QVERIFY(startNote(1));
    _note->processRequestExec("SetGrossTotal", "100");
    _note->processRequestExec("SetPartialDiscount", "60");
    field<DKRegularField>("xrfGlobalDiscountPercent")->setText("50");
    QMetaObject::invokeMethod(_note, "calculateGlobalDiscount");
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("-10"));
    // Both the net and the percent that caused it turn invalid. The discount amount only changes
    // its background, so its style is compared.
    QVERIFY(!field<DKRegularField>("xrfNetTotal")->status());
    QVERIFY(!field<DKRegularField>("xrfGlobalDiscountPercent")->status());
    QCOMPARE(field<QLineEdit>("ledGlobalDiscount")->styleSheet(), QString("background-color: #ECDCD8"));
    field<DKRegularField>("xrfGlobalDiscountPercent")->setText("10");
    QMetaObject::invokeMethod(_note, "calculateGlobalDiscount");
    QVERIFY(field<DKRegularField>("xrfNetTotal")->status());
    QCOMPARE(field<QLineEdit>("ledGlobalDiscount")->styleSheet(), QString("background-color: #D8E2EC"));
}

// ---- Counterfoil numbering ---------------------------------------------------------------

void tst_FormOrderNote::bookOfTheNumber_data()
{
    // Columns are the number looked up, the seller, warehouse and sales place expected afterwards,
    // and whether a book was found.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QString>("salesPlace");
    QTest::addColumn<bool>("found");
    QTest::newRow("free number of book 1") << 2 << "1" << "1" << "1" << true;
    // Number 11 moved from book 1 (its line there is 6) to book 2.
    QTest::newRow("moved number") << 11 << "2" << "2" << "2" << true;
    // Number 13 was moved out of every book: no book offers it.
    QTest::newRow("only moved out") << 13 << "" << "2" << "2" << false;
    // Seller empty but warehouse and sales place 2: a number that is not found clears the seller
    // only. The other two still hold what book 2 gave for number 11, with which the case starts.
    QTest::newRow("in no book") << 99 << "" << "2" << "2" << false;
}

void tst_FormOrderNote::bookOfTheNumber()
{
    QFETCH(int, number);
    QFETCH(QString, seller);
    QFETCH(QString, warehouse);
    QFETCH(QString, salesPlace);
    QFETCH(bool, found);
    // Starts from number 11 so that the fields hold the values of book 2. The row for number 2
    // then proves that they change, and the rows without a book show what is left standing.
    QVERIFY(startNote(11));
    _session->clearRecords();
    field<DKIntegerField>("xifNumber")->setValue(number);
    QMetaObject::invokeMethod(_note, "getSellerAndWarehouse");
    // The sent query is looked at as well as its result, because the status condition is what
    // keeps moved numbers out. The comparison sign appears as &lt;&gt; since the SQL travels
    // inside XML.
    const QString select = _session->takeLastSelect();
    QVERIFY2(select.contains(QString("WHERE fldNumber = '%1' AND codStatus &lt;&gt; 6) T1").arg(number)),
             qPrintable(select));
    QCOMPARE(field<DKForeignTextField>("xftSeller")->currentValue(), seller);
    QCOMPARE(field<DKForeignComboField>("xfcWarehouse")->currentValue(), warehouse);
    QCOMPARE(field<DKForeignComboField>("xfcSalesPlace")->currentValue(), salesPlace);
    // The warning has to be there when no book was found and absent when one was, hence the
    // comparison with the negated flag.
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage).contains("No se encontró un talonario utilizable"),
             !found);
}

void tst_FormOrderNote::numberDue_data()
{
    // Columns are the number tried, whether the note may take it, and the warning expected when it
    // may not.
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    // Book 2 offers 7, 8 and 9 as free numbers and 4 in any order.
    QTest::newRow("lowest free number") << 7 << true << "";
    // Numbers to be used in any order are accepted even when they are not the lowest: 4 passes
    // although 7 is the free number due.
    QTest::newRow("number of any order") << 4 << true << "";
    // Number 8 is free, but 7 comes before it, so it is refused as out of sequence and not as
    // unavailable.
    QTest::newRow("free but not the lowest") << 8 << false << "El número de pedido no corresponde al correlativo.";
    // Book 3 has no free number.
    QTest::newRow("book without free numbers") << 12 << false
                                               << "El número de pedido no está disponible para ser usado";
}

void tst_FormOrderNote::numberDue()
{
    QFETCH(int, number);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QVERIFY(startNote(number));
    _session->clearRecords();
    // Runs the checks that come before a save without saving, so the numbers stay as they were for
    // the next row.
    QCOMPARE(_note->validateFormRecord(nullptr), accepted);
    const QString select = _session->takeLastSelect();
    QVERIFY2(select.contains("codStatus = 5 UNION ALL"), qPrintable(select));
    // Accepted rows have an empty message, and nothing is asked of the log for them.
    if (!message.isEmpty())
        QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage).contains(message),
                 qPrintable(_session->host().logTexts().join('\n')));
}

void tst_FormOrderNote::closedMonthRefusesTheSave()
{
    // Number 7 is the one due in its book, so the date is the only thing left that can make the
    // note fail.
    QVERIFY(startNote(7));
    field<QDateEdit>("xdfDate")->setDate(QDate(2020, 3, 10));
    QVERIFY(!_note->validateFormRecord(nullptr));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains("Fecha no autorizada"));
}

// ---- Lines --------------------------------------------------------------------------------

void tst_FormOrderNote::lineTakesPriceDiscountAndStock()
{
    // The amounts are worked through on two lines. Item 101: 2 x 12.5 = 25, less 10 % is 22.5, and
    // less a typed 20 % is 20. Item 102: 3 x 4 = 12 with no discount.
    QVERIFY(startNote(1));
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    // Item 101 costs 12.5 with 10 % off in the client's list; 10 in stock.
    addLine("101", "Gaseosa Cola", "2");
    QCOMPARE(cell(0, priceColumn), QString("12.5"));
    // The list's percent as the list gives it.
    QCOMPARE(cell(0, percentColumn).toDouble(), 10.0);
    QCOMPARE(cell(0, stockColumn, Qt::DisplayRole).toDouble(), 10.0);
    QCOMPARE(cell(0, barcodeColumn, Qt::DisplayRole), QString("7790001"));
    QCOMPARE(cell(0, discountColumn), QString("2.5"));
    QCOMPARE(cell(0, netColumn), QString("22.5"));
    // The quantity counts as valid because 2 are asked and 10 are in stock.
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("1"));
    // A percent typed gives the amount.
    setCell(0, percentColumn, "20");
    QCOMPARE(cell(0, discountColumn), QString("5"));
    QCOMPARE(cell(0, netColumn), QString("20"));
    addLine("102", "Galletas", "3");
    QCOMPARE(cell(0, netColumn), QString("12"));
    // The totals are the last row of the model, below the lines. They add up 2 + 3 = 5 units, 5 of
    // discount and 20 + 12 = 32 net, and the note's gross is 25 + 12 = 37.
    const int totals = _lines->componentObjectModel()->rowCount() - 1;
    QCOMPARE(cell(totals, quantityColumn, Qt::DisplayRole), QString("5"));
    QCOMPARE(cell(totals, discountColumn, Qt::DisplayRole), QString("5"));
    QCOMPARE(cell(totals, netColumn, Qt::DisplayRole), QString("32"));
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("37"));
    QCOMPARE(field<QLineEdit>("ledTotalDiscount")->text(), QString("5"));
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("32"));
    // A barcode typed finds its item.
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    setCell(0, barcodeColumn, "7790002");
    QCOMPARE(cell(0, itemColumn), QString("102"));
    QCOMPARE(cell(0, itemColumn, Qt::DisplayRole), QString("Galletas"));
    // A barcode without an item puts the reason into the item's text and clears its valid mark, so
    // the cell does not go on showing the item found before.
    setCell(0, barcodeColumn, "0000");
    QCOMPARE(cell(0, itemColumn, Qt::DisplayRole), QString("Código inválido"));
    QCOMPARE(cell(0, itemColumn, NKItemRoles::ValidRole), QString("0"));
}

void tst_FormOrderNote::typedDiscountIsCappedAtTheGross()
{
    // Two units at 4 make a gross of 8. A discount of 2 is 2 / 8 = 25 % and leaves 6; a discount
    // of 50 is cut to 8, which is 100 % and leaves 0.
    QVERIFY(startNote(1));
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    addLine("102", "Galletas", "2");
    setCell(0, discountColumn, "2");
    QCOMPARE(cell(0, percentColumn, Qt::DisplayRole), QString("25 %"));
    QCOMPARE(cell(0, netColumn), QString("6"));
    setCell(0, discountColumn, "50");
    QCOMPARE(cell(0, discountColumn), QString("8"));
    QCOMPARE(cell(0, percentColumn, Qt::DisplayRole), QString("100 %"));
    QCOMPARE(cell(0, netColumn), QString("0"));
}

void tst_FormOrderNote::orderBeyondStockIsRefused()
{
    QVERIFY(startNote(1));
    // Type 2 is an order, the kind that is held to the stock; the type has to be chosen before the
    // first line, because lines lock it.
    field<DKForeignComboField>("xfcType")->setCurrentValue("2");
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    // Two lines of item 102, of which 5 are in stock: 3 + 3 is too many.
    addLine("102", "Galletas", "3");
    addLine("102", "Galletas", "3");
    // Each line by itself is within the stock, 3 of 5, so its cell stays valid. Only the check of
    // the whole note adds up the lines of one item.
    QCOMPARE(cell(0, quantityColumn, NKItemRoles::ValidRole), QString("1"));
    QVERIFY(!_lines->validateFormRecord(nullptr));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("Item con código '102' excede la cantidad total en stock"));
    // ItemQty adds the quantities of all lines of an item, here 3 + 3 = 6, and answers 0 for an
    // item that has no line.
    QCOMPARE(_lines->processRequestExec("ItemQty", "102"), QVariant(QString("6")));
    QCOMPARE(_lines->processRequestExec("ItemQty", "101"), QVariant(QString("0")));
    // A quotation does not compare with the stock.
    field<DKForeignComboField>("xfcType")->setCurrentValue("1");
    QVERIFY(_lines->validateFormRecord(nullptr));
}

void tst_FormOrderNote::itemsOfTheNoteType_data()
{
    // Pairs a note type with the keys the item form should offer when it is opened from a line.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("items");
    // Items 101 and 102 are products, 103 a service.
    QTest::newRow("quotation") << "1" << QStringList{"101", "102"};
    QTest::newRow("order") << "2" << QStringList{"101", "102"};
    QTest::newRow("contract quotation") << "3" << QStringList{"103"};
}

void tst_FormOrderNote::itemsOfTheNoteType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, items);
    QVERIFY(startNote(1));
    field<DKForeignComboField>("xfcType")->setCurrentValue(type);
    // The lines prepare the item form before it is shown as a search panel, and that is when the
    // note's type narrows the items. The slot takes a field pointer; these cases have none to
    // give, so a typed null goes in.
    QMetaObject::invokeMethod(_lines, "preShowSearchPanel", Q_ARG(DKForeignTextField*, nullptr));
    QCOMPARE(NKFormTestSession::shownKeys(_session->form("FormItem")), items);
}

// ---- Save, lines read back and annulment -------------------------------------------------

void tst_FormOrderNote::savedAndReadBack()
{
    // Saves a quotation of two lines, checks the request and the stored rows, then shows the note
    // again. Other cases use it as their starting point through noteSavedBefore.
    QVERIFY(startNote(1));
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    field<DKForeignComboField>("xfcSalesPlace")->setCurrentValue("1");
    addLine("101", "Gaseosa Cola", "2");
    addLine("102", "Galletas", "3");
    QVERIFY2(_session->accept(_note), qPrintable(_session->host().logTexts().join('\n')));
    const QString request = lastSave();
    // One request: the note, its lines, its counterfoil number (never a
    // moved one) and its book, which is now used.
    QVERIFY2(request.contains("<Table>slsOrderNoteDetail</Table>"), qPrintable(request));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QVERIFY2(request.contains(QString("<Fields>codStatus,codStatus,fldUseDate</Fields>")), qPrintable(request));
    QVERIFY2(request.contains("<Where>fldNumber = '1' AND codStatus &lt;&gt; 6</Where>"), qPrintable(request));
    QVERIFY2(request.contains(QString("<Values>0|1|'%1'</Values>").arg(today)), qPrintable(request));
    QVERIFY2(request.contains("<Where>pkyOrderNoteCounterfoil = '1'</Where>"), qPrintable(request));
    // The note just saved has the highest key, as no other note is stored in between.
    const QString key = _session->rows("SELECT MAX(pkyOrderNote) FROM slsOrderNote").value(0);
    // Set only after the save went through, so a failed save leaves it empty. It is set before the
    // checks that follow, so when one of those fails the note is still known and is not saved a
    // second time.
    _savedKey = key;
    // printf('%g') drops trailing zeros, so the stored amounts can be compared as short texts. The
    // gross is 25 + 12 = 37 and the net 22.5 + 12 = 34.5.
    QCOMPARE(_session->rows(QString("SELECT fldNumber || '|' || codStatus || '|' || codSeller || '|' || codClient || "
                                    "'|' || codWarehouse || '|' || printf('%g', fldGrossTotal) || '|' || "
                                    "printf('%g', fldNetTotal) || '|' || fldIsModified FROM slsOrderNote "
                                    "WHERE pkyOrderNote = %1")
                                .arg(key)),
             QStringList{"1|1|1|5|1|37|34.5|0"});
    // The line keeps the percent under fldDiscount.
    QCOMPARE(_session->rows(QString("SELECT codItem || '|' || printf('%g', fldQuantity) || '|' || "
                                    "printf('%g', fldPrice) || '|' || printf('%g', fldDiscount) || '|' || "
                                    "printf('%g', fldTotalNetPrice) FROM slsOrderNoteDetail WHERE codOrderNote = %1 "
                                    "ORDER BY codItem")
                                .arg(key)),
             (QStringList{"101|2|12.5|10|22.5", "102|3|4|0|12"}));
    // Status 1 marks the number as used, with the day of use; before the save it was 5, free.
    QCOMPARE(_session->rows("SELECT codStatus || '|' || fldUseDate FROM slsOrderNoteCounterfoilDetail "
                            "WHERE fldNumber = 1"),
             QStringList{"1|" + today});
    QCOMPARE(_session->rows("SELECT fldIsUsed FROM slsOrderNoteCounterfoil WHERE pkyOrderNoteCounterfoil = 1"),
             QStringList{"1"});

    // Read back: the stored lines with their discount amounts and totals.
    QVERIFY(NKFormTestSession::edit(_note, key));
    // Two stored lines and the totals row make 3. The lines arrive after the note does, so the
    // count is awaited.
    QTRY_COMPARE(_lines->componentObjectModel()->rowCount(), 3);
    QCOMPARE(field<DKIntegerField>("xifNumber")->value(), 1);
    QCOMPARE(field<QPlainTextEdit>("xtfDescription")->toPlainText(), QString("Pedido de mostrador"));
    // The order in which stored lines come back is not relied on. The row of item 101 is looked
    // up, and the other line is then 1 minus that row.
    const int row101 = cell(0, itemColumn) == "101" ? 0 : 1;
    QCOMPARE(cell(row101, discountColumn), QString("2.5"));
    QCOMPARE(cell(row101, barcodeColumn, Qt::DisplayRole), QString("7790001"));
    const int row102 = 1 - row101;
    QCOMPARE(cell(row102, barcodeColumn, Qt::DisplayRole), QString("7790002"));
    QCOMPARE(cell(row102, netColumn), QString("12"));
    QCOMPARE(cell(2, netColumn, Qt::DisplayRole), QString("34.5"));
    // The grid shows both lines and the totals row, but no stock.
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 3);
    QVERIFY(_lines->findChild<DKDetailView*>("xdvOrderNoteDetail")->isColumnHidden(stockColumn));
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("37"));
}

void tst_FormOrderNote::linesForTheSalesNote()
{
    // Needs the stored note with its two lines; the saving case is run first when it has not run
    // yet, and the case ends here if that failed.
    noteSavedBefore();
    if (QTest::currentTestFailed())
        return;
    const QString key = _savedKey;
    QVERIFY(!key.isEmpty());
    _session->clearRecords();
    // codItem, quantity, price, discount percent, item name, barcode,
    // family, type, the item's VAT and ICE.
    const QStringList lines = _lines->processRequestExec("GetLines", key).toStringList();
    QCOMPARE(lines.size(), 2);
    // The lines come as texts with their values parted by bars, and the one of item 101 is picked
    // by its start. Ten parts are expected, so a value added to the list or dropped from it shows
    // up here before the positions are read.
    const QStringList first = lines.filter(QRegularExpression("^101\\|")).value(0).split('|');
    QCOMPARE(first.size(), 10);
    QCOMPARE(first.value(3).toDouble(), 10.0);
    QCOMPARE(first.value(4), QString("Gaseosa Cola"));
    QCOMPARE(first.value(5), QString("7790001"));
    QCOMPARE(first.value(8).toDouble(), 13.0);
    const QString select = _session->takeLastSelect();
    QVERIFY2(select.contains(QString("codOrderNote = '%1' AND codItem = pkyItem").arg(key)), qPrintable(select));
    // A note without lines, and a key that is no whole number, give nothing.
    QCOMPARE(_lines->processRequestExec("GetLines", "9999"), QVariant());
    _session->clearRecords();
    QCOMPARE(_lines->processRequestExec("GetLines", "1' OR '1' = '1"), QVariant());
    // That no query left at all shows the key was turned down before the server was asked, which
    // an empty answer alone would not prove.
    QVERIFY(_session->takeLastSelect().isEmpty());
}

void tst_FormOrderNote::linesPickedIntoASalesNote()
{
    // Needs the order note's stored lines. The sales note is opened only here, because the cases
    // before this one work without it.
    noteSavedBefore();
    if (QTest::currentTestFailed())
        return;
    NKComponentBase* salesNote = _session->open("FormSalesNote");
    QVERIFY(salesNote);
    NKComponentBase* salesLines = _session->form("FormSalesNoteDetail");
    QVERIFY(salesLines);
    QVERIFY(QMetaObject::invokeMethod(salesNote, "functionAddRecord"));
    QCOMPARE(salesNote->componentCurrentAction(), int(NKComponentBase::Adding));
    // The order note's stored discount is the percent the sales note takes:
    // 2 units at 12.5 with 10 % off.
    salesLines->processRequestExec("PutLines", _lines->processRequestExec("GetLines", _savedKey));
    const QStandardItemModel* lines = salesLines->componentObjectModel();
    // The picked line is searched by its item, since the sales note may place it at any row. Rows
    // without an item cell are passed over.
    int row = -1;
    for (int line = 0; line < lines->rowCount() && row < 0; ++line) {
        if (lines->item(line, 2) && lines->item(line, 2)->data(NKItemRoles::ValueRole).toString() == "101")
            row = line;
    }
    QVERIFY(row >= 0);
    // Reads a value of the found row as a number. The column numbers are those of the sales note's
    // lines, where the quantity is column 5.
    const auto value = [lines, row](int column) {
        return lines->item(row, column)->data(NKItemRoles::ValueRole).toString().toDouble();
    };
    QCOMPARE(value(5), 2.0);
    QCOMPARE(value(6), 12.5);
    QCOMPARE(value(7), 10.0);
    // The amount comes from the percent copied over: 10 % of 2 x 12.5 is 2.5, which leaves 22.5.
    // If the percent were taken for an amount, the net would be 15.
    QCOMPARE(value(8), 2.5);
    QCOMPARE(value(9), 22.5);
}

void tst_FormOrderNote::orderGeneratesItsDocuments()
{
    // An order, unlike a quotation, also makes a stock movement, a receivable and an accounting
    // entry. Two units at 12.5 with 10 % off are sold for 22.5 and cost 20, so the entry balances
    // at 22.5 + 20 = 42.5 on each side.
    noteSavedBefore();
    if (QTest::currentTestFailed())
        return;
    // Number 1 of book 1 is used: 2 is due.
    QVERIFY(startNote(2));
    field<DKForeignComboField>("xfcType")->setCurrentValue("2");
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    field<DKForeignComboField>("xfcSalesPlace")->setCurrentValue("1");
    // Item 101: 10 units costing 100 in warehouse 1; two lines of 1 each.
    addLine("101", "Gaseosa Cola", "1");
    // The same item is keyed on two lines on purpose, so that the movement can be seen to join
    // them into a single line of 2.
    addLine("101", "Gaseosa Cola", "1");
    QVERIFY2(_session->accept(_note), qPrintable(_session->host().logTexts().join('\n')));
    // Every value of the documents found its column.
    QVERIFY(_session->logTexts(NKComponentBase::FaultMessage).filter("no tiene las columnas").isEmpty());
    const QString request = lastSave();
    // One request: the note, its movement with its line and the stock it
    // takes, its receivable and its entry, linked by local ids.
    for (const char* table : {"invItemMovement", "invItemMovementDetail", "invItemMovementConsolidated",
                              "colAccountsReceivable", "actAccountEntry", "actAccountEntryDetail",
                              "slsOrderNoteCounterfoilDetail", "slsOrderNoteDetail"})
        QVERIFY2(request.contains(QString("<Table>%1</Table>").arg(table)), table);
    // The keys of the new records are not known while the request is written, so the note refers
    // to them by table and position: "LID - invItemMovement - 0" is the first movement of the same
    // request. The stored keys read below show that the references were resolved.
    QVERIFY2(request.contains("<Fields>pkyOrderNote,codAccountReceivable,codItemMovement,codAccountEntry</Fields>")
                 && request.contains("<Values>LID - slsOrderNote - 0|LID - colAccountsReceivable - 0|"
                                     "LID - invItemMovement - 0|LID - actAccountEntry - 0</Values>"),
             qPrintable(request));
    // Kept for annulmentOfAnOrder, and set only once the order is stored.
    _orderKey = _session->rows("SELECT MAX(pkyOrderNote) FROM slsOrderNote").value(0);
    const QStringList note = _session->rows(QString("SELECT codItemMovement || '|' || codAccountReceivable || '|' || "
                                                    "codAccountEntry || '|' || printf('%g', fldNetTotal) FROM "
                                                    "slsOrderNote WHERE pkyOrderNote = %1")
                                                .arg(_orderKey))
                                .value(0)
                                .split('|');
    QCOMPARE(note.size(), 4);
    QCOMPARE(note.value(3), QString("22.5"));
    // The movement takes the 2 units of both lines in one line, at cost.
    QCOMPARE(_session->rows(QString("SELECT fldDocumentNumber || '|' || codType || '|' || codTypeConcept || '|' || "
                                    "codSourceWarehouse || '|' || codSupplier || '|' || cosComponentKey FROM "
                                    "invItemMovement WHERE pkyItemMovement = %1")
                                .arg(note.value(0))),
             QStringList{"ORN--2|2|801|1|5|FormOrderNote"});
    QCOMPARE(_session->rows(QString("SELECT codItem || '|' || printf('%g', fldQuantity) FROM invItemMovementDetail "
                                    "WHERE codItemMovement = %1")
                                .arg(note.value(0))),
             QStringList{"101|2"});
    // The 10 units cost 100, so each costs 10. Taking 2 leaves 8 units and a cost of 80, both
    // changed together so that the unit cost stays the same.
    QCOMPARE(_session->rows("SELECT printf('%g', fldQuantity) || '|' || printf('%g', fldCost) FROM "
                            "invItemMovementConsolidated WHERE codWarehouse = 1 AND codItem = 101"),
             QStringList{"8|80"});
    // The client owes the net total.
    QCOMPARE(_session->rows(QString("SELECT fldDocumentNumber || '|' || codConcept || '|' || codIncomeConcept || '|' "
                                    "|| codClient || '|' || printf('%g', fldTotal) || '|' || printf('%g', fldBalance) "
                                    "|| '|' || fldParentComponent || '|' || cosComponentKey FROM colAccountsReceivable "
                                    "WHERE pkyAccountsReceivable = %1")
                                .arg(note.value(1))),
             QStringList{QString("ORN--2|1|1|5|22.5|22.5|FormOrderNote|%1").arg(_orderKey)});
    // The entry: the cost leaves the warehouse's account for the cost of
    // sales, the net goes to the receivable against the deferred income.
    QCOMPARE(_session->rows(QString("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', "
                                    "fldCredit) FROM actAccountEntryDetail WHERE codAccountEntry = %1 ORDER BY "
                                    "codAccount")
                                .arg(note.value(2))),
             (QStringList{"113|22.5|0", "115|0|20", "215|0|22.5", "511|20|0"}));
}

void tst_FormOrderNote::heldOrderChangesNothing()
{
    // Book 1's number due (3 once the earlier cases took 1 and 2).
    const int number = freeNumber(1);
    // One text with everything a saved order would change: the number of notes, movements,
    // receivables and entries, the status of the counterfoil number and the stock of item 101.
    // Comparing it before and after shows at once whether anything moved.
    const QString counts = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM slsOrderNote) || '|' || (SELECT COUNT(*) FROM invItemMovement) || '|' || "
        "(SELECT COUNT(*) FROM colAccountsReceivable) || '|' || (SELECT COUNT(*) FROM actAccountEntry) || '|' || "
        "(SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE codOrderNoteCounterfoil = 1 AND fldNumber = %1) "
        "|| '|' || "
        "(SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated WHERE codWarehouse = 1 AND codItem = 101)")
                              .arg(number);
    const QStringList before = _session->rows(counts);
    // Sales place 2 names no concepts: the order's receivable cannot be made.
    QVERIFY(startNote(number));
    field<DKForeignComboField>("xfcType")->setCurrentValue("2");
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    // Set after startNote, because the book of the number fills in its own sales place there.
    field<DKForeignComboField>("xfcSalesPlace")->setCurrentValue("2");
    addLine("101", "Gaseosa Cola", "1");
    QVERIFY(!_session->accept(_note));
    // No insert left the form. The order was held before sending, not turned down by the server,
    // so there is nothing to take back.
    QVERIFY(lastSave().isEmpty());
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("Es necesario crear por lo menos un concepto de cuenta por pagar"));
    QCOMPARE(_session->rows(counts), before);
    // The form stays in the new record, so the user can put the note right and accept it again.
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
}

void tst_FormOrderNote::annulmentOfANoteInForce()
{
    // Annuls the note stored by savedAndReadBack. From here on _savedKey names an annulled note,
    // so a case that needs it in force has to run before.
    noteSavedBefore();
    if (QTest::currentTestFailed())
        return;
    const QString key = _savedKey;
    QVERIFY(annul(key));
    const QString annulment = _session->takeSentRequests().filter("RuradaDBChangeModifiers").value(0);
    QVERIFY2(annulment.contains("<Where>fldNumber = '1' AND codStatus &lt;&gt; 6</Where>"), qPrintable(annulment));
    // Status 7 is written to the note and to its counterfoil number, so an annulled number does
    // not become free again.
    QVERIFY2(annulment.contains(QString("<Values>%1|7</Values>").arg(key)), qPrintable(annulment));
    // The button press returns before the server has answered, so the row is read until it shows
    // the change.
    QTRY_COMPARE(_session->rows(QString("SELECT sysEnabled || '|' || codStatus FROM slsOrderNote WHERE pkyOrderNote = %1")
                                    .arg(key)),
                 QStringList{"0|7"});
    QCOMPARE(_session->rows("SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE fldNumber = 1"),
             QStringList{"7"});
    // The moved line of number 11 in book 1 is never touched by a number's marks.
    QCOMPARE(_session->rows("SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE pkyOrderNoteCounterfoilDetail = 4"),
             QStringList{"6"});
    // An annulled note is not enabled again.
    QVERIFY(!_note->enableDisableValidation(true, false));
}

void tst_FormOrderNote::annulmentOfAnOrder()
{
    // Needs the stored order, and with it the note saved before it.
    orderSavedBefore();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!_orderKey.isEmpty());
    // The keys of the three documents are read before the annulment, so that each can be looked up
    // afterwards.
    const QStringList documents = _session->rows(QString("SELECT codItemMovement || '|' || codAccountReceivable || '|' "
                                                         "|| codAccountEntry FROM slsOrderNote WHERE pkyOrderNote = %1")
                                                     .arg(_orderKey))
                                      .value(0)
                                      .split('|');
    QCOMPARE(documents.size(), 3);
    // The stored order shows its lines and the keys of its documents.
    QVERIFY(NKFormTestSession::edit(_note, _orderKey));
    QTRY_VERIFY(_lines->componentObjectModel()->rowCount() >= 2);
    QCOMPARE(_note->findChild<QPushButton*>("xfcItemMovement")->text(), documents.value(0));
    // A fixed size keeps the picture the same from run to run.
    _note->resize(900, 620);
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormOrderNoteStoredOrder.png")));
    // annul shows the order once more, waits for its lines and then presses the button.
    QVERIFY(annul(_orderKey));
    // A saved order is read only.
    QVERIFY(!_note->editCondition());
    // Only this first check waits. The changes to the stock and the documents are expected to be
    // there as soon as the note's own row has changed.
    QTRY_COMPARE(_session->rows(QString("SELECT sysEnabled || '|' || codStatus FROM slsOrderNote WHERE pkyOrderNote = %1")
                                    .arg(_orderKey)),
                 QStringList{"0|7"});
    // The stock comes back and the documents are annulled with the note.
    QCOMPARE(_session->rows("SELECT printf('%g', fldQuantity) || '|' || printf('%g', fldCost) FROM "
                            "invItemMovementConsolidated WHERE codWarehouse = 1 AND codItem = 101"),
             QStringList{"10|100"});
    QCOMPARE(_session->rows(QString("SELECT sysEnabled FROM invItemMovement WHERE pkyItemMovement = %1")
                                .arg(documents.value(0))),
             QStringList{"0"});
    QCOMPARE(_session->rows(QString("SELECT sysEnabled FROM colAccountsReceivable WHERE pkyAccountsReceivable = %1")
                                .arg(documents.value(1))),
             QStringList{"0"});
    QCOMPARE(_session->rows(QString("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = %1")
                                .arg(documents.value(2))),
             QStringList{"0"});
}

void tst_FormOrderNote::refusedAnnulmentChangesNothing()
{
    // Note 50 was used by a sales note (status 2).
    QVERIFY(NKFormTestSession::edit(_note, "50"));
    // Takes the state of the note and of its counterfoil number together, so that one comparison
    // at the end covers both.
    const QStringList before = _session->rows("SELECT sysEnabled || '|' || codStatus FROM slsOrderNote "
                                              "WHERE pkyOrderNote = 50")
                               + _session->rows("SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE fldNumber = 5");
    _session->clearRecords();
    _boxes->answer(QMessageBox::Ok);
    // The press itself succeeds. The refusal shows in the warning and in the absence of a request
    // that changes anything.
    QVERIFY(NKTestButtons::pressAnnul(_note));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("Solo se pude anular ordenes de venta vigentes"));
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(_session->rows("SELECT sysEnabled || '|' || codStatus FROM slsOrderNote WHERE pkyOrderNote = 50")
                 + _session->rows("SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE fldNumber = 5"),
             before);
}

void tst_FormOrderNote::openNotesForTheSalesNote()
{
    // The notes of this test are annulled; note 50 was used by a sales note.
    QVERIFY(_note->processRequestExec("BrowseOpenNote", {}).isNull());
    QTRY_COMPARE(NKFormTestSession::shownKeys(_note), QStringList());
    // Annulling that sales note gives note 50 back: not used ("0") and new
    // ("1"), with the columns the order note names.
    const QStringList fields{_note->processRequestExec("FLDKey", {}).toString(),
                             _note->processRequestExec("FLDIsModified", {}).toString(),
                             _note->processRequestExec("FLDStatus", {}).toString()};
    // The values follow the order of the fields collected above: 50 is the key, 0 the mark of use
    // and 1 the status. They go out in a request of their own, the way the sales note's annulment
    // would send them.
    _note->addHeaderToRequestSet({_note->editRecord({{"50", "0", "1"}}, fields, QString(), false)}, true);
    QTRY_COMPARE(_session->rows("SELECT fldIsModified || '|' || codStatus FROM slsOrderNote WHERE pkyOrderNote = 50"),
                 QStringList{"0|1"});
    // The same request as at the start of the case now has to find the note, so the difference
    // comes from the two changed columns alone.
    _note->processRequestExec("BrowseOpenNote", {});
    QTRY_COMPARE(NKFormTestSession::shownKeys(_note), QStringList{"50"});
}

void tst_FormOrderNote::valuesSetByCodeAfterAStoredNote()
{
    // Note 50 belongs to client 5; the new note, keyed in the same window
    // right after it was shown, to client 6, from sales place 2, both set
    // by code. The client's address and phone lists arrive after the sales
    // place was set, before the note is saved.
    QVERIFY(NKFormTestSession::edit(_note, "50"));
    // Waits for the stored lines, so that the new note really starts after a complete one was
    // shown.
    QTRY_VERIFY(_lines->componentObjectModel()->rowCount() >= 2);
    // startNote is not used here because it would set client 5, the very client of the note shown
    // before, and a value left over could not be told from a new one.
    QVERIFY(QMetaObject::invokeMethod(_note, "functionAddRecord"));
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
    // Book 1's number due (3 once the earlier cases took 1 and 2).
    const int number = freeNumber(1);
    field<DKIntegerField>("xifNumber")->setValue(number);
    QMetaObject::invokeMethod(_note, "getSellerAndWarehouse");
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("1");
    QVERIFY(setClient("6"));
    // Replaces the sales place that the book of the number filled in. Lists of the client that
    // arrive later must not put the old value back.
    field<DKForeignComboField>("xfcSalesPlace")->setCurrentValue("2");
    addLine("102", "Galletas", "1");
    QVERIFY2(_session->accept(_note), qPrintable(_session->host().logTexts().join('\n')));
    // Reading back client 6 and sales place 2 shows that the stored note has the values set by
    // code and none left from note 50.
    QCOMPARE(_session->rows(QString("SELECT codClient || '|' || codSalesPlace || '|' || codCurrency FROM slsOrderNote "
                                    "WHERE fldNumber = %1 AND codClient = 6")
                                .arg(number)),
             QStringList{"6|2|1"});
}

void tst_FormOrderNote::numberOfASavedNoteIsNotOfferedAgain_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("number");
    // Book 2's lowest free number at the time, saved by a note whose status
    // is one the numbering reads as a number still to take: 3 (in any
    // order), 5 (free).
    QTest::newRow("note in force") << "3" << 7;
    // Number 8 is due only because the row above has used 7, so the rows depend on their order.
    QTest::newRow("note given the free status") << "5" << 8;
}

void tst_FormOrderNote::numberOfASavedNoteIsNotOfferedAgain()
{
    QFETCH(QString, status);
    QFETCH(int, number);
    QVERIFY(startNote(number));
    // The status is chosen after startNote and goes into the note itself. The counterfoil number
    // has a status of its own, which must become 1 whatever the note's is.
    field<DKForeignComboField>("xfcStatus")->setCurrentValue(status);
    addLine("102", "Galletas", "1");
    QVERIFY2(_session->accept(_note), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows(QString("SELECT codStatus FROM slsOrderNote WHERE fldNumber = %1").arg(number)),
             QStringList{status});
    // The number is taken: it is marked used, and a new note cannot take it again.
    QCOMPARE(_session->rows(QString("SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE "
                                    "codOrderNoteCounterfoil = 2 AND fldNumber = %1")
                                .arg(number)),
             QStringList{"1"});
    // Asks for the same number again. It is no longer the lowest free one, so the check of the
    // number has to refuse it.
    QVERIFY(startNote(number));
    _session->clearRecords();
    QVERIFY(!_note->validateFormRecord(nullptr));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage)
                 .contains("El número de pedido no corresponde al correlativo."),
             qPrintable(_session->host().logTexts().join('\n')));
}

// With the numbering checked, a stored note is edited after a new note was
// started in another book and left: its number, no longer the book's free
// one, is not checked again, and the book the new note found stays unused.
void tst_FormOrderNote::storedNoteIsEditedAfterANewOneWasLeft()
{
    // Book 2's lowest free number (9 once the notes before took 7 and 8).
    const int number = freeNumber(2);
    // Uses whatever number of book 2 is free, so the case also works when it is run alone.
    QVERIFY(startNote(number));
    field<DKForeignComboField>("xfcStatus")->setCurrentValue("3");
    addLine("102", "Galletas", "1");
    QVERIFY2(_session->accept(_note), qPrintable(_session->host().logTexts().join('\n')));
    // The key is looked up by number, with the highest taken in case the number occurs more than
    // once.
    const QString key =
        _session->rows(QString("SELECT MAX(pkyOrderNote) FROM slsOrderNote WHERE fldNumber = %1").arg(number)).value(0);
    QVERIFY(!key.isEmpty());
    // A note numbered in book 1, not used yet, is started and left.
    _session->rows("UPDATE slsOrderNoteCounterfoil SET fldIsUsed = 0 WHERE pkyOrderNoteCounterfoil = 1");
    // Number 2 belongs to book 1, so the form now remembers that book. The note is never accepted;
    // showing the stored one leaves it.
    QVERIFY(startNote(2));
    QVERIFY(NKFormTestSession::edit(_note, key));
    QTRY_VERIFY(_lines->componentObjectModel()->rowCount() >= 2);
    // Gives the edit something to save, which is then read back to prove that it was stored.
    field<QPlainTextEdit>("xtfDescription")->setPlainText("Entregar por la tarde");
    _session->clearRecords();
    QVERIFY2(_session->accept(_note), qPrintable(_session->host().logTexts().join('\n')));
    QVERIFY(!_session->logTexts(NKComponentBase::WarningMessage)
                 .contains("El número de pedido no corresponde al correlativo."));
    QCOMPARE(_session->rows("SELECT txtDescription FROM slsOrderNote WHERE pkyOrderNote = " + key),
             QStringList{"Entregar por la tarde"});
    // Book 1 has to stay unused: the book remembered from the abandoned note must not be marked
    // when the stored note of book 2 is saved.
    QCOMPARE(_session->rows("SELECT fldIsUsed FROM slsOrderNoteCounterfoil WHERE pkyOrderNoteCounterfoil = 1"),
             QStringList{"0"});
}

void tst_FormOrderNote::noteWithoutItsNumbersIsNotSaved()
{
    // The new session holds the test records as they were at the start, without the notes saved by
    // earlier cases. The form of the counterfoil numbers is left out, as for a user without access
    // to it.
    startSession({"FormOrderNoteCounterfoilDetail"});
    QVERIFY(_note);
    QVERIFY(startNote(1));
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    addLine("102", "Galletas", "1");
    QVERIFY(!_session->accept(_note));
    QVERIFY(_session->logTexts(NKComponentBase::ErrorMessage)
                .contains("No se encontró componente 'FormOrderNoteCounterfoilDetail', verifique que tenga los "
                          "accesos correspondientes"));
    // The one note is the one the test records bring along, so none was added, and number 1 is
    // still free with status 5.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM slsOrderNote"), QStringList{"1"});
    QCOMPARE(_session->rows("SELECT codStatus FROM slsOrderNoteCounterfoilDetail WHERE fldNumber = 1"),
             QStringList{"5"});
}

void tst_FormOrderNote::orderWithBatchesIsHeldThenSavedOnce()
{
    // Loads the two batch forms, which the other sessions do without, and a further folder of
    // records for them.
    startSession({}, {"FormItemBatch", "FormItemMovementDetailBatch"},
                 {FileTestSupport::sourcePath("tests/forms/sales/ordernotebatchmodules")});
    QVERIFY(_note);
    QVERIFY(_session->open("FormItemBatch"));
    NKComponentBase* movement = _session->form("FormItemMovement");
    NKComponentBase* movementLines = _session->form("FormItemMovementDetail");
    QVERIFY(movement && movementLines);
    // Counts what the order with number 1 leaves behind, as note, movement, receivable and entry.
    // The documents carry the note's number in theirs, "ORN--1". Nothing saved reads 0|0|0|0 and
    // everything saved once reads 1|1|1|1; a second save would show as a 2.
    const QString landed = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM slsOrderNote WHERE fldNumber = 1) || '|' || (SELECT COUNT(*) FROM "
        "invItemMovement WHERE fldDocumentNumber = 'ORN--1') || '|' || (SELECT COUNT(*) FROM colAccountsReceivable "
        "WHERE fldDocumentNumber = 'ORN--1') || '|' || (SELECT COUNT(*) FROM actAccountEntry WHERE "
        "fldDocumentNumber = 'ORN--1')");
    const QString batches = QStringLiteral("SELECT fldID || '|' || printf('%g', fldQuantity) FROM invItemBatch "
                                           "WHERE codItem = 101 ORDER BY fldID");
    QCOMPARE(_session->rows(landed), QStringList{"0|0|0|0"});

    // An order of 2 units of item 101.
    QVERIFY(startNote(1));
    field<DKForeignComboField>("xfcType")->setCurrentValue("2");
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    field<DKForeignComboField>("xfcSalesPlace")->setCurrentValue("1");
    addLine("101", "Gaseosa Cola", "2");

    // The first Accept holds the save: the user is to choose the batches on
    // the movement filled for the order, which waits for him.
    QVERIFY(!_session->accept(_note));
    QVERIFY(lastSave().isEmpty());
    QCOMPARE(_session->rows(landed), QStringList{"0|0|0|0"});
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
    // The movement form was filled and waits as a new record, while the tables still hold nothing
    // of the order.
    QCOMPARE(movement->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(movementLines->processRequestExec("RowCount", {}), QVariant(1));
    QCOMPARE(movementLines->componentObjectModel()->item(0, 2)->data(NKItemRoles::ValueRole).toString(),
             QString("101"));

    // He keeps the batches offered (L1 first) and accepts the note again:
    // the note, its movement with its batch, its receivable and its entry
    // land once, in one request.
    QVERIFY2(_session->accept(_note), qPrintable(_session->host().logTexts().join('\n')));
    const QString request = lastSave();
    for (const char* table : {"invItemMovement", "invItemMovementDetailBatch", "colAccountsReceivable",
                              "actAccountEntry"})
        QVERIFY2(request.contains(QString("<Table>%1</Table>").arg(table)), table);
    QCOMPARE(_session->rows(landed), QStringList{"1|1|1|1"});
    // The batches keep 4 + 4 = 8 units, the same as the stock of the item after the 2 units were
    // taken, so batches and stock agree.
    QCOMPARE(_session->rows(batches), (QStringList{"L1|4", "L2|4"}));
    QCOMPARE(_session->rows("SELECT printf('%g', fldQuantity) FROM invItemMovementConsolidated WHERE "
                            "codWarehouse = 1 AND codItem = 101"),
             QStringList{"8"});
    // In SQL a comparison that holds gives 1, so "1|1" means that the note points at this very
    // movement and this very receivable.
    QCOMPARE(_session->rows("SELECT (n.codItemMovement = m.pkyItemMovement) || '|' || (n.codAccountReceivable = "
                            "r.pkyAccountsReceivable) FROM slsOrderNote n, invItemMovement m, colAccountsReceivable r "
                            "WHERE n.fldNumber = 1 AND m.fldDocumentNumber = 'ORN--1' AND r.fldDocumentNumber = "
                            "'ORN--1'"),
             QStringList{"1|1"});
}

void tst_FormOrderNote::screenshotOfANote()
{
    // Fills a note for the picture without accepting it, so no number is used up.
    QVERIFY(startNote(2));
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    addLine("101", "Gaseosa Cola", "2");
    addLine("102", "Galletas", "3");
    _note->resize(900, 620);
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormOrderNote.png")));
    // The lines the picture shows, the last keyed on top, and the totals:
    // 10 % off the two sodas of Distribuidora El Sol's prices.
    QStringList shown;
    // Goes through the proxy model, since its rows are the ones the grid shows and in the same
    // order. The stock column is left out of the comparison.
    for (int row = 0; row < _lines->componentProxyModel()->rowCount(); ++row) {
        QStringList cells;
        for (int column : {itemColumn, barcodeColumn, quantityColumn, priceColumn, percentColumn, discountColumn,
                           netColumn}) {
            const QSortFilterProxyModel* grid = _lines->componentProxyModel();
            cells << grid->index(row, column).data().toString();
        }
        shown << cells.join('|');
    }
    // The percent is shown with two decimals and the other amounts without trailing zeros. The
    // totals row adds 3 + 2 = 5 units, 2.5 of discount and 12 + 22.5 = 34.5 net.
    QCOMPARE(shown, (QStringList{"Galletas|7790002|3|4|0.00|0|12", "Gaseosa Cola|7790001|2|12.5|10.00|2.5|22.5",
                                 "|TOTALES :|5|||2.5|34.5"}));
    QStringList totals;
    for (const char* name : {"xrfGrossTotal", "xrfNetTotal"})
        totals << field<QLineEdit>(name)->text();
    QCOMPARE(totals, (QStringList{"37", "34.5"}));
    QCOMPARE(field<DKForeignTextField>("xftClient")->labelText(), QString("Distribuidora El Sol"));
}

// Supplies main with an application object for the widgets. The class is declared in a source file
// and not in a header, so the output of moc has to be included below it.
QTEST_MAIN(tst_FormOrderNote)
#include "tst_formordernote.moc"
