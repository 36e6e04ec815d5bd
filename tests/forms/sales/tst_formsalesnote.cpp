/*
 * Drives the sales note form and its grid of lines over one running session with a server, and
 * checks the amounts, marks, requests and paints that come out. The session, the note and the
 * lines' form are shared by the tests; a new record is begun before each test, and a test that
 * adds lines has to leave none behind for the next. Input is written into grid cells by role or
 * into the note's fields, the forms' own slots react to it, and results are read back from the
 * cells, the totals row and the fields. What comes from the server is awaited with the QTRY macros
 * before it is compared.
 */
#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKDetailView.h"
#include "DKPanePages.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKItemRoles.h"
#include "NKSalesNoteTestSession.h"
#include "NKTestMainWindow.h"
#include "PictureDifference.h"
#include "ScreenshotTestSupport.h"
#include "TKDouble.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Positions in the lines' model, so they have to follow its column order. Four of them are pinned
// by their headers in describesItself: 3, 8, 11 and 12.
enum LineColumn {
    ItemColumn = 2,
    BarcodeColumn = 3,
    BonusColumn = 4,
    QuantityColumn = 5,
    PriceColumn = 6,
    PercentColumn = 7,
    DiscountColumn = 8,
    NetColumn = 9,
    CommissionColumn = 10,
    StockColumn = 11,
    ExemptColumn = 12,
    VatColumn = 13,
    IceColumn = 14,
};
// Amounts that a cell carries beside its value and text: the unit ICE on the ICE cell, the four
// tax shares on the exempt cell, the IT total on the VAT cell of the totals row. The numbers must
// be those the lines' form writes under; under another number data() gives an empty QVariant,
// which reads as an empty string.
constexpr int unitIceRole = Qt::UserRole + 39;
constexpr int line87Role = Qt::UserRole + 201;
constexpr int discountVatRole = Qt::UserRole + 202;
constexpr int discount87Role = Qt::UserRole + 203;
constexpr int lineVatRole = Qt::UserRole + 200;
constexpr int itTotalRole = Qt::UserRole + 210;

// A cell that tells its view of every write, also of one that leaves its
// value as it was.
class AlwaysNotifyingItem : public QStandardItem
{
public:
    // For the places of the model that hold no item yet, which have nothing to copy.
    AlwaysNotifyingItem() = default;
    // Takes over the data of a plain cell, its flags included, but not its model, so the copy
    // still has to be put in place with setItem.
    explicit AlwaysNotifyingItem(const QStandardItem& other) : QStandardItem(other) {}

    // The base class stays silent when the value written equals the one held. Here that write is
    // told as well, so a slot that answers a change by writing the same value again is called
    // again.
    void setData(const QVariant& value, int role) override
    {
        // Compared before the base class writes, since afterwards the two would match on nearly
        // every write.
        const bool unchanged = data(role) == value;
        QStandardItem::setData(value, role);
        // The base class has already told of a real change; telling here too would count it twice.
        if (unchanged)
            emitDataChanged();
    }

    // Keeps a copy made through the base class of this type, so that it goes on notifying.
    QStandardItem* clone() const override { return new AlwaysNotifyingItem(*this); }

private:
    // Chosen by clone over the constructor that takes any QStandardItem, because its parameter
    // matches the type exactly.
    AlwaysNotifyingItem(const AlwaysNotifyingItem& other) : QStandardItem(other) {}
};

// A line's cell that counts the reads of one of its roles.
class ReadCountingItem : public QStandardItem
{
public:
    // Starts from a copy of the cell it replaces, so that the form finds the same data there and
    // behaves as before.
    ReadCountingItem(const QStandardItem& other, int role)
        : QStandardItem(other)
        , _role(role)
    {
    }

    // Passes the value through unchanged, so that counting does not alter what the reader decides.
    QVariant data(int role) const override
    {
        // Reads of other roles, such as the view asking for text and colour, are left out of the
        // count.
        if (role == _role)
            ++reads;
        return QStandardItem::data(role);
    }

    // Mutable because data() is const. It is open to the test, which sets it to zero once the cell
    // is in place, so that reads made while placing it do not count.
    mutable int reads = 0;

private:
    int _role;
};

// The text a form puts at the head of its save, as the framework asks it.
struct SaveHooks : NKComponentBase
{
    using NKComponentBase::acceptFormInitialCommit;
    using NKComponentBase::_validationRefusal;
};

// Why the last check of the form's input refused it.
QString refusal(NKComponentBase* form)
{
    // The using declarations make the members nameable through SaveHooks, while the pointer formed
    // here is still one to a member of NKComponentBase. It can therefore be applied to any form
    // without a cast, and no SaveHooks object is ever made.
    return form->*(&SaveHooks::_validationRefusal);
}

// Asking is not free of effect: the text for a new client is handed out once, and a second call
// gives an empty string. A caller that needs it twice has to keep it.
QString initialCommit(NKComponentBase* form)
{
    return (form->*(&SaveHooks::acceptFormInitialCommit))();
}

// The note's fields that show its totals, the amount handed over and the
// change.
const QStringList noteTotals{"xrfGrossTotal",          "ledTotalDiscount",         "xrfTotalDiscountPercent",
                             "xrfTotalGlobalDiscount", "xrfGlobalDiscountPercent", "xrfNetTotal",
                             "xrfToPay",               "ledChange"};

// How often each of a form's fields changed its text and was painted
// while this watched.
class FieldChanges : public QObject
{
public:
    // The form's children are looked up by object name. The watcher is the context of the
    // connections and the filter object, so both end when it is destroyed and a later test is not
    // counted into a dead object.
    FieldChanges(QWidget* form, const QStringList& names)
    {
        for (const QString& name : names) {
            auto* field = form->findChild<QWidget*>(name);
            // A name without a widget is passed over, which leaves fields() below the length of
            // the list; a test can compare the two to notice it.
            if (!field)
                continue;
            ++_fields;
            field->installEventFilter(this);
            // Only line edits have a text to count. Pages and frames are watched for their paints
            // alone, so their textChanges stays 0.
            if (auto* edit = qobject_cast<QLineEdit*>(field))
                connect(edit, &QLineEdit::textChanged, this, [this, name] { ++_textChanges[name]; });
        }
    }

    int fields() const { return _fields; }
    // A field that never changed has no entry, and value() then gives 0.
    int textChanges(const QString& name) const { return _textChanges.value(name); }
    int paints(const QString& name) const { return _paints.value(name); }
    // All that the paints of the field covered.
    QRegion painted(const QString& name) const { return _painted.value(name); }
    // Forgets what was counted but keeps watching, so one object serves several steps.
    void reset()
    {
        _textChanges.clear();
        _paints.clear();
        _painted.clear();
    }

protected:
    // Sees the paint event before the widget does, so an entry stands for a paint that is about to
    // be carried out.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // The constructor found the widgets by this very name, so the key is the one the test
            // asks with.
            ++_paints[watched->objectName()];
            // The region is in the watched widget's own coordinates and grows by union until
            // reset. Whatever is compared with it has to be mapped to that widget first.
            _painted[watched->objectName()] += static_cast<QPaintEvent*>(event)->region();
        }
        // The base class answers false, so the widget still gets its event and paints as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    int _fields = 0;
    QMap<QString, int> _textChanges;
    QMap<QString, int> _paints;
    QMap<QString, QRegion> _painted;
};

// The pixels the window shows on its screen.
QImage onScreen(QWidget* window)
{
    // Takes the pixels already on the screen. QWidget::grab would render the widgets anew and so
    // hide what their last paints really left there.
    return window->screen()->grabWindow(window->winId()).toImage();
}

} // namespace

// The sales note against the stand-in server over real TCP: its amounts,
// the client found or created by tax number, the lines with their prices,
// stock, discounts and taxes, and a note of three lines keyed up to the
// point of saving.
class tst_FormSalesNote : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, init before each test function and before each row of its
    // data, and the slot ending in _data to fill the table of the test named before that ending.
    // The functions run in the order they are declared here.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void describesItself();
    void amounts_data();
    void amounts();
    void totalsWorkedOutAgainOverAFieldChanged_data();
    void totalsWorkedOutAgainOverAFieldChanged();
    void typedGlobalDiscountAmount_data();
    void typedGlobalDiscountAmount();
    void banking_data();
    void banking();
    void paymentKinds_data();
    void paymentKinds();
    void itemByBarcodeOrKey_data();
    void itemByBarcodeOrKey();
    void quantityAgainstStock_data();
    void quantityAgainstStock();
    void bankAccountsFollowTheBank();
    void lineTaxes_data();
    void lineTaxes();
    void countryWithTaxContainedInThePrice();
    void typedDiscountIsCapped_data();
    void typedDiscountIsCapped();
    void keyedItemTakesItsListedPriceAndCommission();
    void keyedItemWritesItsCellsWhole();
    void arrivedItemMarksItsQuantityAsItsColour_data();
    void arrivedItemMarksItsQuantityAsItsColour();
    void bonusLineGivesTheItemAway();
    void repeatedItems_data();
    void repeatedItems();
    void stockCheckSumsTheLines();
    void putLinesReversesTheirOrder();
    void emptiedOrderNoteDropsItsLines();
    void totalsConvergeWhenEveryWriteNotifies();
    void oneCellEditKeepsTheTotalsOfEveryLine_data();
    void oneCellEditKeepsTheTotalsOfEveryLine();
    void deletedLineLeavesTheTotals();
    void newLineComesWhole_data();
    void newLineComesWhole();
    void totalsShowTheirSumsAgain_data();
    void totalsShowTheirSumsAgain();
    void clientFoundByTaxNumber();
    void clientPickedByKey();
    void unknownTaxNumberMakesANewClient();
    void taxNumberThatCannotBeAKeyIsRefused_data();
    void taxNumberThatCannotBeAKeyIsRefused();
    void clientWithoutTaxNumber_data();
    void clientWithoutTaxNumber();
    void noteWithThreeLinesKeyedEndToEnd();
    void keyedLinesShowTheirTotals_data();
    void keyedLinesShowTheirTotals();
    void keyingALineRepaintsOnlyTheTotalsThatChange();
    void keyedLinesPaintNothingUnderTheNotesPage();
    void bankingFieldsAppearingPaintThePageOnce();

private:
    // Null when no child has both the name and the type. The callers use the result directly, so
    // the name must be one the note has and the type one the field can be cast to; a base class
    // such as QWidget or QLineEdit will do.
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _note->findChild<Widget*>(QLatin1String(name));
    }
    void newNote();
    void setAmounts(const QString& gross, const QString& partial);
    void finishEditing(QLineEdit* edit, const QString& text);
    // Rows are counted as the grid shows them, through the proxy model: 0 is the line added last,
    // and the row after the oldest line is the totals row.
    QStandardItem* lineCell(int row, int column) const;
    QString lineValue(int row, int column, int role = NKItemRoles::ValueRole) const;
    QString totalText(int column, int role = Qt::DisplayRole) const;
    void setLineCell(int row, int column, const QString& value);
    // A new line with an item chosen over the server; false when the item
    // did not arrive.
    bool keyItem(const QString& item);
    // A new line whose item, taxes and amounts are typed straight into it.
    void typeLine(const QString& item, const QString& quantity, const QString& price, const QString& exempt = "0",
                  const QString& vat = "13", const QString& unitIce = "0");
    void chooseClient(const QString& taxNumber);
    void clearLines();
    // What the totals row shows, and what the lines' own cells add up to.
    QStringList shownTotals() const;
    // Gives its sums in the order in which the tests pick figures out of shownTotals: quantity,
    // discount, net, commission, VAT, "87", ICE. The two have to change together.
    QStringList lineSums() const;
    // The texts of the note's totals fields (noteTotals).
    QStringList noteTotalTexts() const;
    // The client whose price list the keyed lines take, chosen and looked
    // up.
    void chooseKeyingClient();
    // A new line of the item keyed, then its quantity typed, each step
    // checked by `afterStep`.
    void keyLine(const QString& item, const QString& quantity, const std::function<void()>& afterStep);

    std::unique_ptr<NKSalesNoteTestSession> _session;
    // Shows the note as it stands in a window of the desk a 1366×768
    // screen leaves, as the host does, and takes it back.
    void showOnTheDeskOfASmallScreen();

    // Got from the session and not deleted here; both are set to null before the session goes.
    NKComponentBase* _note = nullptr;
    NKComponentBase* _lines = nullptr;
};

// A failure here makes Qt Test skip the test functions, so they can take the note for granted.
void tst_FormSalesNote::initTestCase()
{
    // The seller's commissions by item.
    _session = std::make_unique<NKSalesNoteTestSession>(QStringList{}, QStringList{"FormSalesCommission"});
    QString error;
    // The session leaves the reason in the string when it does not start, and the macro prints it.
    QVERIFY2(_session->start(&error), qPrintable(error));
    _note = _session->openNote();
    QVERIFY(_note);
    _lines = _session->form("FormSalesNoteDetail");
}

void tst_FormSalesNote::init()
{
    // Runs before each data row too, so rows do not inherit the fields typed by the row before.
    newNote();
}

void tst_FormSalesNote::cleanupTestCase()
{
    // The pointers go before the session that handed them out, so none of them is left dangling.
    _note = nullptr;
    _lines = nullptr;
    _session.reset();
}

// Leaves the note in the state the tests start from: adding a record, with warehouse 1 and
// currency 1.
void tst_FormSalesNote::newNote()
{
    // The slot is called by name; invokeMethod answers false when the form has no such slot, which
    // is caught here rather than later as a strange amount.
    QVERIFY(QMetaObject::invokeMethod(_note, "functionAddRecord"));
    QCOMPARE(_note->componentCurrentAction(), int(NKComponentBase::Adding));
    field<DKForeignComboField>("xfcWarehouse")->setCurrentValue("1");
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue("1");
    // Done last, so that what setting up the note made the session record is not taken for
    // something the test caused.
    _session->clearRecords();
}

// A check that fails inside a helper returns from the helper alone. The test goes on after the
// call, though it is already marked as failed.
void tst_FormSalesNote::finishEditing(QLineEdit* edit, const QString& text)
{
    QVERIFY(edit);
    edit->setText(text);
    // setText does not emit editingFinished, which Qt sends on Return or on loss of focus. The
    // slots that judge a typed amount hang on that signal, so it is sent by hand.
    emit edit->editingFinished();
}

// Speaks to the note as its lines do, with the gross total and the partial discount, so the note's
// arithmetic can be tried without a line in the grid. A third value, the number of decimals, may
// follow and is left out here.
void tst_FormSalesNote::setAmounts(const QString& gross, const QString& partial)
{
    _note->processRequestExec("SetLineTotals", QStringList{gross, partial});
}

QStandardItem* tst_FormSalesNote::lineCell(int row, int column) const
{
    return _session->lineCell(row, column);
}

QString tst_FormSalesNote::lineValue(int row, int column, int role) const
{
    const QStandardItem* cell = lineCell(row, column);
    return cell ? cell->data(role).toString() : QStringLiteral("<none>");
}

QString tst_FormSalesNote::totalText(int column, int role) const
{
    // The totals row is the last one shown. With no line in the grid it is also row 0.
    return lineValue(_lines->componentProxyModel()->rowCount() - 1, column, role);
}

// Two writes and so up to two notifications, the value first and the text second. Tests that count
// reactions rely on this: the form must react to the value and not do its work again for the text.
void tst_FormSalesNote::setLineCell(int row, int column, const QString& value)
{
    QStandardItem* cell = lineCell(row, column);
    QVERIFY(cell);
    cell->setData(value, NKItemRoles::ValueRole);
    cell->setData(value, Qt::DisplayRole);
}

// Fills a line without asking the server, so stock, list price and commission are missing unless a
// test adds them.
void tst_FormSalesNote::typeLine(const QString& item, const QString& quantity, const QString& price,
                                 const QString& exempt, const QString& vat, const QString& unitIce)
{
    // The new line takes row 0 and pushes the others down. After several calls the rows therefore
    // stand in the reverse order of typing.
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QStandardItem* itemCell = lineCell(0, ItemColumn);
    QVERIFY(itemCell);
    itemCell->setData(item, NKItemRoles::ValueRole);
    // The mark that a successful search would leave. It is set by hand because no search is made
    // here.
    itemCell->setData("1", NKItemRoles::ValidRole);
    itemCell->setText(item);
    // The amount for one unit goes under its own role; the cell's value is the ICE of the line,
    // which the form works out.
    lineCell(0, IceColumn)->setData(unitIce, unitIceRole);
    setLineCell(0, ExemptColumn, exempt);
    setLineCell(0, VatColumn, vat);
    setLineCell(0, PriceColumn, price);
    // A line without a quantity adds nothing to the totals, so taxes and price are already in
    // place when this last write brings its amounts.
    setLineCell(0, QuantityColumn, quantity);
}

bool tst_FormSalesNote::keyItem(const QString& item)
{
    return _session->keyItem(item);
}

// Leaves the totals row alone in the grid and brings the note's gross total and discount back to
// 0. It also frees the fields the lines had locked, such as the currency.
void tst_FormSalesNote::clearLines()
{
    _lines->processRequestExec("Clear", {});
}

void tst_FormSalesNote::chooseClient(const QString& taxNumber)
{
    _session->chooseClient(taxNumber);
}

// ---- The form ---------------------------------------------------------------------------

void tst_FormSalesNote::describesItself()
{
    QCOMPARE(_note->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_note->title(), QString("Nota de Venta"));
    QCOMPARE(_note->dbTable(), QString("slsSalesNote"));
    QCOMPARE(_lines->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_lines->masterComponent(), QString("FormSalesNote"));
    QCOMPARE(_lines->dbTable(), QString("slsSalesNoteDetail"));
    QVERIFY(!_note->editCondition());
    // The grid's fifteen columns, with the three of other forms in place.
    QCOMPARE(_lines->componentObjectModel()->columnCount() >= 15, true);
    QCOMPARE(_lines->componentObjectModel()->horizontalHeaderItem(3)->text(), QString("Código de Barra"));
    QCOMPARE(_lines->componentObjectModel()->horizontalHeaderItem(8)->text(), QString("Dsc.Efectivo"));
    QCOMPARE(_lines->componentObjectModel()->horizontalHeaderItem(11)->text(), QString("En Stock"));
    // This column is known by the field it stores and not by its caption.
    QCOMPARE(_lines->componentObjectModel()->horizontalHeaderItem(12)->data(NKItemRoles::FieldNameRole).toString(),
             QString("fldExempt"));
    QCOMPARE(_lines->processRequestExec("Precision", {}).toInt(), 2);
    QCOMPARE(field<QLabel>("lblNIT")->text(), QString("NIT:"));
    QCOMPARE(field<DKForeignComboField>("xfcType")->currentValue(), QString("1"));
    QCOMPARE(field<QLineEdit>("xrfToPay")->text(), QString("0"));
    // isHidden tells whether the field itself was hidden. isVisible would be false for fields that
    // are meant to show as well, as long as the note's window is not on the screen.
    QVERIFY(field<QWidget>("xrfGlobalDiscountPercent")->isHidden());
    QVERIFY(field<QWidget>("xbfBanking")->isHidden());
}

// ---- Amounts ----------------------------------------------------------------------------

void tst_FormSalesNote::amounts_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("partial");
    QTest::addColumn<QString>("typedPercent");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("partialPercent");
    QTest::addColumn<bool>("valid");
    // What 50 paid gives back.
    QTest::addColumn<QString>("change");
    // Of 1000 less 100 there are 900 left; 10 % of that is 90, and the net is 810. The change is
    // 50 - 810 = -760, so a negative change is what is still owed.
    QTest::newRow("ten percent") << "1000" << "100" << "10" << "10" << "90" << "810" << "10" << true << "-760";
    // The percent is cut to 100, so the discount is the whole 900 left and never more than that;
    // the net ends at 0.
    QTest::newRow("above 100 %") << "1000" << "100" << "150" << "100" << "900" << "0" << "10" << true << "50";
    QTest::newRow("below 0 %") << "1000" << "100" << "-5" << "0" << "0" << "900" << "10" << true << "-850";
    // With a gross of 0 the partial percent is 0 instead of a division by zero, and the percent
    // typed stays at 10.
    QTest::newRow("no gross total") << "0" << "0" << "10" << "10" << "0" << "0" << "0" << true << "50";
    // A partial discount above the gross leaves a net of 100 - 150 = -50. This is the one row
    // whose fields are marked invalid, and the amounts are still shown.
    QTest::newRow("partial above gross") << "100" << "150" << "0" << "0" << "0" << "-50" << "150" << false << "100";
    // Fourteen whole digits, as the note's totals hold them: 10 % of the
    // 11111111011111.1 left after the partial discount; the partial discount
    // is 0.05 short of 10 % of the gross.
    QTest::newRow("beyond ten digits") << "12345678901234.5" << "1234567890123.4" << "10" << "10"
                                       << "1111111101111.11" << "9999999909999.99" << "10" << true
                                       << "-9999999909949.99";
}

void tst_FormSalesNote::amounts()
{
    QFETCH(QString, gross);
    QFETCH(QString, partial);
    QFETCH(QString, typedPercent);
    QFETCH(QString, percent);
    QFETCH(QString, discount);
    QFETCH(QString, net);
    QFETCH(QString, partialPercent);
    QFETCH(bool, valid);
    QFETCH(QString, change);
    // The lines' totals come first, since the percent typed next is taken of what they leave.
    setAmounts(gross, partial);
    finishEditing(field<QLineEdit>("xrfGlobalDiscountPercent"), typedPercent);
    QCOMPARE(field<QLineEdit>("xrfGlobalDiscountPercent")->text(), percent);
    QCOMPARE(field<QLineEdit>("xrfTotalGlobalDiscount")->text(), discount);
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), net);
    QCOMPARE(field<QLineEdit>("xrfTotalDiscountPercent")->text(), partialPercent);
    for (const char* name : {"xrfGlobalDiscountPercent", "xrfNetTotal", "xrfTotalGlobalDiscount"})
        QCOMPARE(field<DKRegularField>(name)->status(), valid);
    // The change follows the net total.
    field<QLineEdit>("xrfToPay")->setText("50");
    // The change is what is paid less the net total, so this also shows that a payment typed after
    // the discount is worked out at once.
    QCOMPARE(field<QLineEdit>("ledChange")->text(), change);
}

// The lines' totals arriving as they were leave the note's totals as they
// are, unless what they are worked out from or into changed meanwhile (a
// field's text or mark, the lines' precision): then they are worked out
// again.
void tst_FormSalesNote::totalsWorkedOutAgainOverAFieldChanged_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("writtenOver");
    QTest::addColumn<QString>("linesDigits");
    QTest::addColumn<QString>("globalDiscount");
    // An empty field name touches nothing. A name with an empty text stands for changing the
    // field's mark instead of its text, as in the row of the net total marked invalid.
    QTest::newRow("nothing") << QString() << QString() << "2" << "3.33";
    QTest::newRow("the global discount typed over") << "xrfTotalGlobalDiscount" << "5" << "2" << "3.33";
    QTest::newRow("the net total written over") << "xrfNetTotal" << "1" << "2" << "3.33";
    QTest::newRow("the partial percent written over") << "xrfTotalDiscountPercent" << "50" << "2" << "3.33";
    QTest::newRow("the net total marked invalid") << "xrfNetTotal" << QString() << "2" << "3.33";
    // Here the totals arrive with one decimal instead of two, so the same 10 % of 33.3 is shown as
    // 3.3 and no longer as 3.33.
    QTest::newRow("the lines' precision") << QString() << QString() << "1" << "3.3";
}

void tst_FormSalesNote::totalsWorkedOutAgainOverAFieldChanged()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, writtenOver);
    QFETCH(QString, linesDigits);
    QFETCH(QString, globalDiscount);
    // Text and mark are joined into one string for each field, so a single comparison notices a
    // change in either.
    const auto totals = [this] {
        QStringList shown;
        for (const char* name : {"xrfGlobalDiscountPercent", "xrfTotalGlobalDiscount", "xrfNetTotal",
                                 "xrfTotalDiscountPercent"})
            shown << field<QLineEdit>(name)->text() + (field<DKRegularField>(name)->status() ? "" : " invalid");
        return shown;
    };
    _note->processRequestExec("SetLineTotals", QStringList{"33.3", "0", "2"});
    finishEditing(field<QLineEdit>("xrfGlobalDiscountPercent"), "10");
    // The same totals are sent again before the texts are recorded, so the reference is what the
    // note shows after totals that did not change.
    _note->processRequestExec("SetLineTotals", QStringList{"33.3", "0", "2"});
    const QStringList worked = totals();
    // 10 % of 33.3 is 3.33, which leaves 29.97; there is no partial discount, hence the 0 at the
    // end.
    QCOMPARE(worked, (QStringList{"10", "3.33", "29.97", "0"}));
    if (!fieldName.isEmpty()) {
        auto* changed = field<DKRegularField>(qPrintable(fieldName));
        if (writtenOver.isEmpty())
            changed->setStatus(false);
        else
            changed->setText(writtenOver);
        // Makes sure that the field was really disturbed. Otherwise the comparison at the end
        // would hold without the note having done anything.
        QVERIFY(totals() != worked);
    }
    // The figures are those the note already has. A note that skipped them just because they are
    // equal would leave the disturbed field as it is.
    _note->processRequestExec("SetLineTotals", QStringList{"33.3", "0", linesDigits});
    QCOMPARE(field<QLineEdit>("xrfTotalGlobalDiscount")->text(), globalDiscount);
    // With another precision the recorded texts no longer apply, so that row is judged by the
    // global discount alone.
    if (linesDigits == "2")
        QCOMPARE(totals(), worked);
}

void tst_FormSalesNote::typedGlobalDiscountAmount_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("partial");
    QTest::addColumn<QString>("typedAmount");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("discount");
    // The other way round from the percent: 90 of the 900 left gives 10 %.
    QTest::newRow("part of what is left") << "1000" << "100" << "90" << "10" << "90";
    // 2000 is more than the 900 left, so the amount is cut to 900 and the percent to 100.
    QTest::newRow("more than is left") << "1000" << "100" << "2000" << "100" << "900";
    QTest::newRow("negative") << "1000" << "100" << "-40" << "0" << "0";
    // 100 less 100 leaves nothing to take a share of; amount and percent both become 0 and nothing
    // is divided by zero.
    QTest::newRow("nothing left") << "100" << "100" << "30" << "0" << "0";
}

void tst_FormSalesNote::typedGlobalDiscountAmount()
{
    QFETCH(QString, gross);
    QFETCH(QString, partial);
    QFETCH(QString, typedAmount);
    QFETCH(QString, percent);
    QFETCH(QString, discount);
    setAmounts(gross, partial);
    // The amount is typed here and the percent follows from it. Both fields are then read, because
    // the typed one may have been cut.
    finishEditing(field<QLineEdit>("xrfTotalGlobalDiscount"), typedAmount);
    QCOMPARE(field<QLineEdit>("xrfGlobalDiscountPercent")->text(), percent);
    QCOMPARE(field<QLineEdit>("xrfTotalGlobalDiscount")->text(), discount);
}

void tst_FormSalesNote::banking_data()
{
    QTest::addColumn<QString>("currency");
    // The lines' gross total and partial discount, first and then.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<bool>("shown");
    // The first pair makes the banking fields appear in each row; the second decides whether they
    // stay. A net of exactly 1000 still counts as reaching the threshold.
    QTest::newRow("threshold reached") << "1" << QStringList{"5000", "0"} << QStringList{"1000", "0"} << true;
    QTest::newRow("just below") << "1" << QStringList{"5000", "0"} << QStringList{"999.99", "0"} << false;
    // 150 dollars are 1500 at the note's own rate of 10.
    QTest::newRow("foreign currency above") << "2" << QStringList{"5000", "0"} << QStringList{"150", "0"} << true;
    // 99 at a rate of 10 are 990, just under the threshold, although the first 5000 were well
    // above it.
    QTest::newRow("foreign currency below") << "2" << QStringList{"5000", "0"} << QStringList{"99", "0"} << false;
    // A line of 3000 less 2700 goes: the net is 1800 and then 1500, never
    // below the threshold on the way.
    QTest::newRow("discount gone with its line") << "1" << QStringList{"4500", "2700"} << QStringList{"1500", "0"}
                                                 << true;
}

void tst_FormSalesNote::banking()
{
    QFETCH(QString, currency);
    QFETCH(QStringList, first);
    QFETCH(QStringList, then);
    QFETCH(bool, shown);
    // The note's own rate page has its rates once the server answered.
    QTRY_COMPARE(_note->processRequestExec("ConvertCurrency", QVariantList{"2", "1", "100"}).toString(),
                 QString("1000"));
    // Chosen once the rates are there and before the amounts, so that these are judged at the
    // right rate from the start.
    field<DKForeignComboField>("xfcCurrency")->setCurrentValue(currency);
    setAmounts(first.value(0), first.value(1));
    QVERIFY(!field<QWidget>("xbfBanking")->isHidden());
    // Ticked and filled in so that the test can see whether the fields were reset on the way, and
    // not only whether they show in the end.
    field<QCheckBox>("xbfBanking")->setChecked(true);
    field<QLineEdit>("xrfContract")->setText("77");
    // In the row of the discount gone with its line, the new gross less the old discount would be
    // 1500 - 2700 = -1200. The fields would be hidden and emptied for a moment, so the note has to
    // take both figures together.
    setAmounts(then.value(0), then.value(1));
    QCOMPARE(!field<QWidget>("xbfBanking")->isHidden(), shown);
    QCOMPARE(!field<QWidget>("lblContract")->isHidden(), shown);
    QCOMPARE(field<QCheckBox>("xbfBanking")->isChecked(), shown);
    // Hiding the fields also unticks the box and sets the contract back to 0, so a value that
    // nobody sees is not kept.
    QCOMPARE(field<QLineEdit>("xrfContract")->text(), shown ? QString("77") : QString("0"));
}

void tst_FormSalesNote::paymentKinds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("movementForm");
    QTest::addColumn<bool>("pettyCash");
    QTest::addColumn<bool>("collectionDate");
    QTest::addColumn<bool>("bank");
    QTest::addColumn<bool>("invoice");
    // Kinds 6 and 7 behave as 1 and 2 in everything checked here except that they generate no
    // invoice.
    QTest::newRow("cash") << "1" << "Mov.Caja" << "FormPettyCashMovement" << true << false << false << true;
    QTest::newRow("cash without invoice") << "6" << "Mov.Caja" << "FormPettyCashMovement" << true << false << false
                                          << false;
    QTest::newRow("credit") << "2" << "CxC" << "FormAccountsReceivable" << false << true << false << true;
    QTest::newRow("credit without invoice") << "7" << "CxC" << "FormAccountsReceivable" << false << true << false
                                            << false;
    // A check needs none of the three extra fields: no petty cash, no collection date, no bank.
    QTest::newRow("check") << "3" << "Cheque" << "FormCheck" << false << false << false << true;
    QTest::newRow("bank") << "4" << "Mov.Banco" << "FormBankMovement" << false << false << true << true;
}

void tst_FormSalesNote::paymentKinds()
{
    QFETCH(QString, type);
    QFETCH(QString, caption);
    QFETCH(QString, movementForm);
    QFETCH(bool, pettyCash);
    QFETCH(bool, collectionDate);
    QFETCH(bool, bank);
    QFETCH(bool, invoice);
    // The choice alone has to bring about what follows: one movement field is pointed at another
    // form for each kind, and a record is generated through it for all six.
    field<DKForeignComboField>("xfcType")->setCurrentValue(type);
    QCOMPARE(field<QLabel>("lblMovement")->text(), caption);
    QCOMPARE(field<DKForeignComponent>("xfcMovement")->foreignComponentName(), movementForm);
    QVERIFY(field<DKForeignComponent>("xfcMovement")->generateRecord());
    QCOMPARE(!field<QWidget>("xftPettyCash")->isHidden(), pettyCash);
    // The petty cash may stay empty exactly for the kinds that do not show it, so a hidden field
    // cannot keep the note from being saved.
    QCOMPARE(field<DKForeignTextField>("xftPettyCash")->nullAllowed(), !pettyCash);
    QCOMPARE(!field<QWidget>("xdfColDate")->isHidden(), collectionDate);
    QCOMPARE(!field<QWidget>("xfcBank")->isHidden(), bank);
    QCOMPARE(!field<QWidget>("xfcBankDetail")->isHidden(), bank);
    QCOMPARE(field<DKForeignComponent>("xfcInvoice")->generateRecord(), invoice);
}

// ---- Lines ------------------------------------------------------------------------------

void tst_FormSalesNote::bankAccountsFollowTheBank()
{
    field<DKForeignComboField>("xfcType")->setCurrentValue("4");
    auto* bank = field<DKForeignComboField>("xfcBank");
    auto* accounts = field<DKForeignComboField>("xfcBankDetail");
    bank->setCurrentValue("1");
    // The accounts are fetched from the server, so the count is awaited. Going on from two
    // accounts to one shows that the list is replaced when the bank changes, not added to.
    QTRY_COMPARE(accounts->count(), 2);
    bank->setCurrentValue("2");
    QTRY_COMPARE(accounts->count(), 1);
    QCOMPARE(accounts->itemText(0), QString("2000-1111-22"));
}

void tst_FormSalesNote::itemByBarcodeOrKey_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("itemText");
    QTest::addColumn<QString>("price");
    // The columns are the barcode's (3) and the item's (2). The price of the two unknown ones is
    // left empty because it is compared for a valid item only.
    QTest::newRow("barcode of an item") << 3 << "7770002" << true << "Azúcar" << "8";
    QTest::newRow("unknown barcode") << 3 << "0000000" << false << "Código inválido" << "";
    QTest::newRow("unknown key") << 2 << "999" << false << "999 - No válido" << "";
}

void tst_FormSalesNote::itemByBarcodeOrKey()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, itemText);
    QFETCH(QString, price);
    // Prices come from the client's price list, so the client has to be there before the item is
    // searched.
    chooseClient("4455667");
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    if (column == BarcodeColumn) {
        // Writing the barcode's text is enough to start the search.
        lineCell(0, BarcodeColumn)->setText(typed);
    } else {
        lineCell(0, ItemColumn)->setData(typed, NKItemRoles::ValueRole);
        // A key needs the search to be asked for. "0,2" names the cell the answer goes to, row 0
        // and column 2.
        _lines->searchRecordXMLDelegate(QString(), "FormItem", "0,2", typed, true);
    }
    const QString mark = valid ? "1" : "0";
    // Mark and text are awaited for unknown items as well, since their refusal is also an answer
    // from the server.
    QTRY_COMPARE(lineValue(0, ItemColumn, NKItemRoles::ValidRole), mark);
    QTRY_COMPARE(lineValue(0, ItemColumn, Qt::DisplayRole), itemText);
    if (valid) {
        // The line is completed once the item's record arrived.
        QTRY_COMPARE(lineValue(0, PriceColumn).toDouble(), price.toDouble());
        QCOMPARE(lineValue(0, VatColumn).toDouble(), 13.0);
    }
    clearLines();
}

void tst_FormSalesNote::quantityAgainstStock_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("valid");
    // How often the quantity is checked: once a value, none for the one it had.
    QTest::addColumn<int>("checks");
    // Item 1 has 50 in stock, and a quantity equal to the stock still passes; 51 is the first one
    // refused.
    QTest::newRow("within the stock") << "1" << "50" << true << 1;
    QTest::newRow("above the stock") << "1" << "51" << false << 1;
    // 0 is refused without a check, since the new line already had it and writing the same value
    // tells nobody.
    QTest::newRow("nothing") << "1" << "0" << false << 0;
    // Item 5 is a service, so its quantity is looked at once like the others but the stock does
    // not limit it.
    QTest::newRow("service above the stock") << "5" << "3" << true << 1;
}

void tst_FormSalesNote::quantityAgainstStock()
{
    QFETCH(QString, item);
    QFETCH(QString, quantity);
    QFETCH(bool, valid);
    QFETCH(int, checks);
    chooseClient("4455667");
    QVERIFY(keyItem(item));
    // The item's type, read by the quantity's check alone.
    constexpr int itemTypeRole = Qt::UserRole + 86;
    QStandardItemModel* model = _lines->componentObjectModel();
    // lineCell counts rows as shown while setItem counts them in the source model, so the place is
    // taken from the item itself.
    const QModelIndex itemCell = model->indexFromItem(lineCell(0, ItemColumn));
    auto* counted = new ReadCountingItem(*lineCell(0, ItemColumn), itemTypeRole);
    // The model deletes the item it held here and takes over the new one. The pointer stays usable
    // while the line exists.
    model->setItem(itemCell.row(), itemCell.column(), counted);
    counted->reads = 0;
    // No row is added or removed before the changes are read, so this index still names the same
    // cell then.
    const QModelIndex quantityCell = model->indexFromItem(lineCell(0, QuantityColumn));
    // Made after the cell was exchanged, so that the exchange is not among the changes recorded.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    setLineCell(0, QuantityColumn, quantity);
    QCOMPARE(lineValue(0, QuantityColumn, NKItemRoles::ValidRole), valid ? QString("1") : QString("0"));
    // White goes with an accepted quantity and the other colour with a refused one; the user sees
    // the same verdict that the mark holds.
    QCOMPARE(lineCell(0, QuantityColumn)->background().color(), valid ? QColor(255, 255, 255) : QColor(236, 220, 216));
    // Its value and then its text written, the quantity is checked once.
    QCOMPARE(counted->reads, checks);
    // Its mark changes at most once, its colour with it.
    int marks = 0;
    for (const QList<QVariant>& change : qAsConst(changed)) {
        // The third argument of dataChanged lists the roles that changed; the first names the
        // cell.
        const QVector<int> roles = change.at(2).value<QVector<int>>();
        // Changes of other cells, and of the quantity's value or text, say nothing about the
        // verdict and are passed over.
        if (change.at(0).toModelIndex() != quantityCell
            || !(roles.contains(Qt::BackgroundRole) || roles.contains(NKItemRoles::ValidRole)))
            continue;
        ++marks;
        // If mark and colour came in two notifications, a slot called by the first would see them
        // disagree.
        QVERIFY(roles.contains(Qt::BackgroundRole) && roles.contains(NKItemRoles::ValidRole));
    }
    // None at all is right too, when the mark already was what the new quantity calls for.
    QVERIFY2(marks <= 1, qPrintable(QString::number(marks)));
    clearLines();
}

void tst_FormSalesNote::lineTaxes_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("exempt");
    QTest::addColumn<QString>("unitIce");
    // Net, VAT, "87", IT, discount VAT, discount "87", exempt amount, ICE.
    QTest::addColumn<QStringList>("expected");
    // Without discount, exemption or ICE the whole 100 is taxed: 13 % is 13, the rest is 87, and 3
    // % is 3.
    QTest::newRow("plain line") << "1" << "100" << "0" << "0" << "0"
                                << QStringList{"100", "13", "87", "3", "0", "0", "0", "0"};
    // Half of 100 is exempt, so 50 are taxed: 6.5, 43.5 and 1.5.
    QTest::newRow("half exempt") << "1" << "100" << "0" << "50" << "0"
                                 << QStringList{"100", "6.5", "43.5", "1.5", "0", "0", "50", "0"};
    // The ICE of 10 leaves the taxed part too: 100 - 50 - 10 = 40, which gives 5.2, 34.8 and 1.2.
    // The exempt amount stays 50, so it is taken of the full 100.
    QTest::newRow("half exempt with ICE") << "1" << "100" << "0" << "50" << "10"
                                          << QStringList{"100", "5.2", "34.8", "1.2", "0", "0", "50", "10"};
    // Taxes are taken of the net 90: 11.7, 78.3 and 2.7. The 10 given away are split in the same
    // way into 1.3 and 8.7.
    QTest::newRow("ten percent discount") << "1" << "100" << "10" << "0" << "0"
                                          << QStringList{"90", "11.7", "78.3", "2.7", "1.3", "8.7", "0", "0"};
    QTest::newRow("two units") << "2" << "50" << "0" << "0" << "0"
                               << QStringList{"100", "13", "87", "3", "0", "0", "0", "0"};
    // Fourteen whole digits, as many as a line's total holds: 13 % and
    // 87 % of it to the cent, adding up to it, and 3 % of it.
    QTest::newRow("two units beyond ten digits")
        << "2" << "6172839450617.28" << "0" << "0" << "0"
        << QStringList{"12345678901234.56", "1604938257160.49", "10740740644074.07", "370370367037.04", "0", "0",
                       "0", "0"};
}

void tst_FormSalesNote::lineTaxes()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, percent);
    QFETCH(QString, exempt);
    QFETCH(QString, unitIce);
    QFETCH(QStringList, expected);
    // The discount percent is no part of typeLine, so it is written after the line has its amount.
    typeLine("1", quantity, price, exempt, "13", unitIce);
    setLineCell(0, PercentColumn, percent);
    // The figures are gathered from where they are kept, in the order of the expected list. The
    // line's tax shares are roles of its exempt cell, while the IT is read from the totals row;
    // with one line the two agree.
    const QStringList line{lineValue(0, NetColumn),
                           lineValue(0, ExemptColumn, lineVatRole),
                           lineValue(0, ExemptColumn, line87Role),
                           totalText(VatColumn, itTotalRole),
                           lineValue(0, ExemptColumn, discountVatRole),
                           lineValue(0, ExemptColumn, discount87Role),
                           totalText(ExemptColumn),
                           lineValue(0, IceColumn)};
    QCOMPARE(line, expected);
    // The note takes the gross total and the line discounts.
    QCOMPARE(_lines->processRequestExec("TaxTotal", {}).toString(), expected.at(1));
    QCOMPARE(_lines->processRequestExec("TaxTotal87", {}).toString(), expected.at(2));
    QCOMPARE(_lines->processRequestExec("ICETotal", {}).toString(), expected.at(7));
    // There is no global discount here, so the note's net total equals the net of the line.
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), expected.at(0));
    clearLines();
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("0"));
    QCOMPARE(field<QLineEdit>("ledTotalDiscount")->text(), QString("0"));
}

void tst_FormSalesNote::countryWithTaxContainedInThePrice()
{
    QStandardItem* country = _session->form("FormRegionConfig")->componentSetModel()->item(0, 2);
    QVERIFY(country);
    // The configuration is shared with the other tests, so this value must not outlast the test.
    country->setData("176", NKItemRoles::ValueRole);
    // init began a note under the old country; another is begun so that captions and taxes are
    // those of the new one.
    newNote();
    const QStringList captions{field<QLabel>("lblNIT")->text(), field<QCheckBox>("xbfGetCompany")->text()};
    // The tax is inside the price: 112 is 100 plus 12 % of 100, so the VAT is 12. The "87" share,
    // the IT and the exempt amount are 0 in this case.
    typeLine("1", "1", "112", "0", "12");
    const QStringList taxes{lineValue(0, ExemptColumn, lineVatRole), lineValue(0, ExemptColumn, line87Role),
                            totalText(VatColumn, itTotalRole), totalText(ExemptColumn)};
    clearLines();
    // Put back before anything is compared. A comparison that fails returns at once and would
    // leave the other tests in the wrong country.
    country->setData("1", NKItemRoles::ValueRole);
    QCOMPARE(captions, (QStringList{"RUC:", "Cargar compañia cuando se cambia el RUC?"}));
    QCOMPARE(taxes, (QStringList{"12", "0", "0", "0"}));
}

void tst_FormSalesNote::typedDiscountIsCapped_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("percentText");
    // 2 x 50 is 100, so 25 typed is 25 %.
    QTest::newRow("part of the line") << "2" << "50" << "25" << "25" << "25 %";
    // 130 is more than the line's 100 and is cut to it, so the net cannot fall below 0.
    QTest::newRow("above the line") << "2" << "50" << "130" << "100" << "100 %";
    // A line worth 0 cannot be discounted: the 5 typed become 0, and the percent shows 100 without
    // a division by zero.
    QTest::newRow("line without price") << "2" << "0" << "5" << "0" << "100 %";
}

void tst_FormSalesNote::typedDiscountIsCapped()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, typed);
    QFETCH(QString, discount);
    QFETCH(QString, percentText);
    typeLine("1", quantity, price);
    // Written into the line as an amount. The percent is worked out from it, and the capped figure
    // has to reach the totals row and the note as well.
    setLineCell(0, DiscountColumn, typed);
    QCOMPARE(lineValue(0, DiscountColumn), discount);
    QCOMPARE(lineValue(0, PercentColumn, Qt::DisplayRole), percentText);
    QCOMPARE(totalText(DiscountColumn), discount);
    QCOMPARE(field<QLineEdit>("ledTotalDiscount")->text(), discount);
    clearLines();
}

// An item keyed on a line brings its price and discount percent from the
// client's price list, the price marked against it (the list price is a
// floor), and the seller's commission on the item, computed with the line;
// another item keyed on a line with a quantity recomputes all of them.
void tst_FormSalesNote::keyedItemTakesItsListedPriceAndCommission()
{
    constexpr int commissionPercentRole = Qt::UserRole + 51;
    constexpr int listPriceRole = Qt::UserRole + 66;
    constexpr int commissionConfigColumn = 9;
    QStandardItem* commissionShown = _session->form("FormSalesConfig")->componentSetModel()->item(0, commissionConfigColumn);
    QVERIFY(commissionShown);
    // Kept so that the setting can be put back as it was found.
    const QString commissionBefore = commissionShown->data(NKItemRoles::ValueRole).toString();
    commissionShown->setData("1", NKItemRoles::ValueRole);
    // Seller 2, whom this client brings along, earns 2.5 % on item 2 and 4 % on item 1.
    _session->rows("INSERT INTO hrsSalesCommission (pkySalesCommission, codEmployee, codItem, fldCommission) "
                   "VALUES (901, 2, 2, 2.5), (902, 2, 1, 4)");
    chooseClient("4455667");
    // The commission depends on the seller, so the seller has to be confirmed before an item is
    // keyed.
    QTRY_COMPARE(field<DKForeignTextField>("xftSeller")->status(), int(DKForeignTextField::Valid));
    // Price, list price, price mark, percent, discount, net, commission percent, commission, then
    // the totals of commission and net. The expected lists at the end follow this order.
    const auto line = [this] {
        return QStringList{lineValue(0, PriceColumn),
                           lineValue(0, PriceColumn, listPriceRole),
                           lineValue(0, PriceColumn, NKItemRoles::ValidRole),
                           lineValue(0, PercentColumn),
                           lineValue(0, DiscountColumn),
                           lineValue(0, NetColumn),
                           lineValue(0, CommissionColumn, commissionPercentRole),
                           lineValue(0, CommissionColumn),
                           totalText(CommissionColumn),
                           totalText(NetColumn)};
    };
    QVERIFY(keyItem("2"));
    setLineCell(0, QuantityColumn, "10");
    // 10 x 8 less 5 %, and 2.5 % of it.
    const QStringList keyed = line();
    lineCell(0, ItemColumn)->setData("1", NKItemRoles::ValueRole);
    _lines->searchRecordXMLDelegate(QString(), "FormItem", "0,2", "1", true);
    // The line was already marked valid by the first item, so that mark cannot tell when the
    // second has arrived; the new price can.
    QTRY_COMPARE(lineValue(0, PriceColumn), QString("10.5"));
    // 10 x 10.5, and 4 % of it.
    const QStringList rekeyed = line();
    // 10 is under the list price of 10.5, so the price is marked 0. The line is still worked out
    // with it: 10 x 10 is 100, and 4 % of that is 4.
    setLineCell(0, PriceColumn, "10");
    const QStringList belowTheList = line();
    // The lines, the two commissions and the setting are cleaned up before the comparisons,
    // because a failing one leaves the function at once.
    clearLines();
    _session->rows("DELETE FROM hrsSalesCommission WHERE pkySalesCommission IN (901, 902)");
    commissionShown->setData(commissionBefore, NKItemRoles::ValueRole);
    QCOMPARE(keyed, (QStringList{"8", "8", "1", "5.00", "4", "76", "2.50", "1.9", "1.9", "76"}));
    QCOMPARE(rekeyed, (QStringList{"10.5", "10.5", "1", "0.00", "0", "105", "4.00", "4.2", "4.2", "105"}));
    QCOMPARE(belowTheList, (QStringList{"10", "10.5", "0", "0.00", "0", "100", "4.00", "4", "4", "100"}));
}

// The cells an item's record and price fill are each told once, of all
// their roles together: the grid and the form's slots never see an item
// named without its type, nor a price without its list price.
void tst_FormSalesNote::keyedItemWritesItsCellsWhole()
{
    constexpr int categoryRole = Qt::UserRole + 85;
    constexpr int itemTypeRole = Qt::UserRole + 86;
    constexpr int listPriceRole = Qt::UserRole + 66;
    chooseClient("4455667");
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QStandardItem* item = lineCell(0, ItemColumn);
    // Typed without a search, and before the spy is made, so that the changes recorded are those
    // the arriving item causes.
    item->setData("2", NKItemRoles::ValueRole);
    item->setText("2");
    QSignalSpy changed(_lines->componentObjectModel(), &QAbstractItemModel::dataChanged);
    _lines->searchRecordXMLDelegate(QString(), "FormItem", "0,2", "2", true);
    QTRY_COMPARE(lineValue(0, ItemColumn, NKItemRoles::ValidRole), QString("1"));
    // The spy reports cells of the source model, so the shown row 0 is translated to its row
    // there.
    const int row = _lines->componentProxyModel()->mapToSource(_lines->componentProxyModel()->index(0, 0)).row();
    QMap<int, QList<QVector<int>>> changesOf;
    for (const QList<QVariant>& change : qAsConst(changed)) {
        const QModelIndex cell = change.at(0).toModelIndex();
        // The totals row changes as well and is none of this test's business.
        if (cell.row() == row)
            changesOf[cell.column()] << change.at(2).value<QVector<int>>();
    }
    // Counts the notifications that name a role, so that one change of several roles can be told
    // from several changes of one role.
    const auto named = [](const QList<QVector<int>>& changes, int role) {
        return int(std::count_if(changes.cbegin(), changes.cend(),
                                 [role](const QVector<int>& roles) { return roles.contains(role); }));
    };
    const QList<QVector<int>> itemChanges = changesOf.value(ItemColumn);
    QCOMPARE(itemChanges.size(), 1);
    for (int role : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(NKItemRoles::ValidRole), categoryRole,
                     itemTypeRole})
        QVERIFY2(itemChanges.first().contains(role), qPrintable(QString::number(role)));
    // The price: its list price, value, text and colour at once.
    const QList<QVector<int>> priceChanges = changesOf.value(PriceColumn);
    // Each role is named once, and the loop below then shows that it was in one and the same
    // notification.
    QCOMPARE(named(priceChanges, NKItemRoles::ValueRole), 1);
    QCOMPARE(named(priceChanges, listPriceRole), 1);
    QCOMPARE(named(priceChanges, Qt::DisplayRole), 1);
    for (const QVector<int>& roles : priceChanges) {
        if (roles.contains(NKItemRoles::ValueRole))
            QVERIFY(roles.contains(listPriceRole) && roles.contains(Qt::DisplayRole) && roles.contains(Qt::BackgroundRole));
    }
    // A line's taxes, and each value written with its text.
    const QList<QVector<int>> exemptChanges = changesOf.value(ExemptColumn);
    // At most once, as an item that arrives may leave the line's taxes as they were.
    QVERIFY(named(exemptChanges, lineVatRole) <= 1);
    for (const QVector<int>& roles : exemptChanges) {
        if (roles.contains(lineVatRole))
            QVERIFY(roles.contains(line87Role) && roles.contains(discountVatRole) && roles.contains(discount87Role));
    }
    // Equal counts mean that no value was written without its text and no text without its value.
    for (int column : {ExemptColumn, VatColumn, PercentColumn})
        QCOMPARE(named(changesOf.value(column), NKItemRoles::ValueRole), named(changesOf.value(column), Qt::DisplayRole));
    QCOMPARE(lineValue(0, ItemColumn, itemTypeRole).isEmpty(), false);
    // A price that has just arrived is the list price itself, so it cannot be below it.
    QCOMPARE(lineValue(0, PriceColumn), lineValue(0, PriceColumn, listPriceRole));
    clearLines();
}

void tst_FormSalesNote::arrivedItemMarksItsQuantityAsItsColour_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("valid");
    QTest::newRow("goods within the stock") << "1" << "50" << true;
    QTest::newRow("goods above the stock") << "1" << "51" << false;
    // The stock's verdict and the line's differ: a service needs no stock.
    QTest::newRow("service above the stock") << "5" << "3" << true;
}

// A quantity typed before its item arrives is judged when the item's stock
// and price come: its mark (which the save reads) and its colour (which the
// user sees) give the same verdict.
void tst_FormSalesNote::arrivedItemMarksItsQuantityAsItsColour()
{
    QFETCH(QString, item);
    QFETCH(QString, quantity);
    QFETCH(bool, valid);
    chooseClient("4455667");
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    // Comes before the item, so at this moment there is neither stock nor type to judge it by.
    setLineCell(0, QuantityColumn, quantity);
    QStandardItem* itemCell = lineCell(0, ItemColumn);
    itemCell->setData(item, NKItemRoles::ValueRole);
    itemCell->setText(item);
    _lines->searchRecordXMLDelegate(QString(), "FormItem", QString("0,%1").arg(ItemColumn), item, true);
    QTRY_COMPARE(lineValue(0, ItemColumn, NKItemRoles::ValidRole), QString("1"));
    // The item's mark alone is not waited for: the quantity is judged anew when stock and price
    // are in.
    QTRY_VERIFY(!lineValue(0, PriceColumn).isEmpty());
    QCOMPARE(lineValue(0, QuantityColumn, NKItemRoles::ValidRole), valid ? QString("1") : QString("0"));
    QCOMPARE(lineCell(0, QuantityColumn)->background().color(), valid ? QColor(255, 255, 255) : QColor(236, 220, 216));
    clearLines();
}

// A bonus sets the line's price to 0 and locks it, so 3 x 10 = 30 falls to 0 in the totals. Taking
// the bonus back makes the price editable again.
void tst_FormSalesNote::bonusLineGivesTheItemAway()
{
    typeLine("1", "3", "10");
    QCOMPARE(totalText(NetColumn), QString("30"));
    setLineCell(0, BonusColumn, "1");
    QCOMPARE(lineValue(0, PriceColumn), QString("0"));
    QCOMPARE(lineValue(0, PriceColumn, Qt::DisplayRole), QString("0.00"));
    QVERIFY(!lineCell(0, PriceColumn)->isEditable());
    QCOMPARE(totalText(NetColumn), QString("0"));
    setLineCell(0, BonusColumn, "0");
    QVERIFY(lineCell(0, PriceColumn)->isEditable());
    clearLines();
}

void tst_FormSalesNote::repeatedItems_data()
{
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<bool>("accepted");
    // A price of 0 stands for the item given away. Repeats pass when one of them is free, but not
    // when all have a price or all are free.
    QTest::newRow("10, 0, 10") << QStringList{"10", "0", "10"} << true;
    QTest::newRow("10, 10") << QStringList{"10", "10"} << false;
    QTest::newRow("0, 0") << QStringList{"0", "0"} << false;
}

void tst_FormSalesNote::repeatedItems()
{
    QFETCH(QStringList, prices);
    QFETCH(bool, accepted);
    for (const QString& price : prices) {
        typeLine("1", "1", price);
        // Enough stock for the lines together, so a refusal can come only from the repeated item
        // and not from the quantity.
        lineCell(0, StockColumn)->setText("50");
    }
    QWidget* focus = nullptr;
    QCOMPARE(_lines->validateFormRecord(&focus), accepted);
    // The warning is looked for in the accepted case too, where it has to be absent.
    const QStringList warnings = _session->logTexts(NKComponentBase::WarningMessage);
    QCOMPARE(warnings.contains(
                 "No es posible grabar detalle con items repetidos excepto si uno de ellos es una bonificación"),
             !accepted);
    clearLines();
}

void tst_FormSalesNote::stockCheckSumsTheLines()
{
    // 15 and 6 each fit into the stock of 20, but together they make 21. Checking the lines one by
    // one would let them pass.
    typeLine("2", "15", "10");
    lineCell(0, StockColumn)->setText("20");
    // Free of charge, so that the rule against repeated items does not refuse the lines first.
    typeLine("2", "6", "0");
    lineCell(0, StockColumn)->setText("20");
    QWidget* focus = nullptr;
    QVERIFY(!_lines->validateFormRecord(&focus));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("Item con código '2' excede la cantidad total en stock"));
    QCOMPARE(_lines->processRequestExec("ItemQty", "2").toString(), QString("21"));
    // An item on no line counts as 0 and not as an empty answer.
    QCOMPARE(_lines->processRequestExec("ItemQty", "9").toString(), QString("0"));
    clearLines();
    QWidget* none = nullptr;
    // A note without lines is refused as well, with a warning of its own.
    QVERIFY(!_lines->validateFormRecord(&none));
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage)
                .contains("No es posible grabar detalle sin registros"));
}

void tst_FormSalesNote::putLinesReversesTheirOrder()
{
    // The fields of a line are separated by bars: item, quantity and price come first, VAT and ICE
    // last.
    const QStringList lines{"1|2|10.5|0|Arroz|7770001|11|1|13|0", "2|1|8|5|Azúcar|7770002|11|1|-1|0",
                            "3|4|30|0|Café|7770003|12|1|13|-1"};
    // Each line is put on top of the one before, so the last one given, item 3, is shown first.
    _lines->processRequestExec("PutLines", lines);
    // Three lines and the totals row.
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 4);
    QCOMPARE(lineValue(0, ItemColumn), QString("3"));
    QCOMPARE(lineValue(1, ItemColumn), QString("2"));
    QCOMPARE(lineValue(2, ItemColumn), QString("1"));
    // A VAT of -1 takes the configuration's, an ICE of -1 its rate.
    QCOMPARE(lineValue(1, VatColumn).toDouble(), 13.0);
    QCOMPARE(lineValue(0, IceColumn, unitIceRole).toDouble(), 2.0);
    // The prices given stay; the stock comes from the warehouse.
    QCOMPARE(lineValue(0, PriceColumn), QString("30"));
    QCOMPARE(lineValue(0, StockColumn, Qt::DisplayRole).toDouble(), 10.0);
    // 2 + 1 + 4 from the three lines.
    QCOMPARE(totalText(QuantityColumn), QString("7"));
    clearLines();
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 1);
}

void tst_FormSalesNote::emptiedOrderNoteDropsItsLines()
{
    _lines->processRequestExec("PutLines", QStringList{"1|2|10.5|0|Arroz|7770001|11|1|13|0"});
    // Locked by hand, so that the check below can show that emptying the order note unlocks it.
    field<QWidget>("xfcType")->setEnabled(false);
    auto* orderNote = field<DKForeignTextField>("xftOrderNote");
    orderNote->setCurrentValue(QString());
    // Setting the value does not finish an edit, so the signal is sent as if the user had left the
    // field.
    emit orderNote->editingFinished();
    QCOMPARE(_lines->componentProxyModel()->rowCount(), 1);
    QVERIFY(field<QWidget>("xfcType")->isEnabled());
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("0"));
}

QStringList tst_FormSalesNote::shownTotals() const
{
    // The order is fixed, because callers pick figures by position: 0 to 7 are the columns in this
    // order, 8 to 11 the tax shares, then IT, gross total and total discount. A new figure belongs
    // at the end.
    QStringList shown;
    for (int column : {QuantityColumn, DiscountColumn, NetColumn, CommissionColumn, StockColumn, ExemptColumn,
                       VatColumn, IceColumn})
        shown << totalText(column);
    for (int role : {lineVatRole, line87Role, discountVatRole, discount87Role})
        shown << totalText(ExemptColumn, role);
    return shown << totalText(VatColumn, itTotalRole) << field<QLineEdit>("xrfGrossTotal")->text()
                 << field<QLineEdit>("ledTotalDiscount")->text();
}

QStringList tst_FormSalesNote::lineSums() const
{
    // Without the totals row, which would otherwise be added to its own sum.
    const int lines = _lines->componentProxyModel()->rowCount() - 1;
    const auto sum = [&](int column, int role) {
        // Summed in TKDouble and rounded to two decimals, so that the result can be compared as
        // text with what the grid shows.
        TKDouble total(0.0);
        for (int row = 0; row < lines; ++row)
            total = total + TKDouble(lineValue(row, column, role));
        return total.toQString(2);
    };
    return {sum(QuantityColumn, NKItemRoles::ValueRole), sum(DiscountColumn, NKItemRoles::ValueRole),
            sum(NetColumn, NKItemRoles::ValueRole), sum(CommissionColumn, NKItemRoles::ValueRole),
            sum(ExemptColumn, lineVatRole), sum(ExemptColumn, line87Role), sum(IceColumn, NKItemRoles::ValueRole)};
}

// A change to one cell of one line recomputes that line and corrects the
// totals: they stay what the lines add up to, and what recomputing every
// line gives.
void tst_FormSalesNote::oneCellEditKeepsTheTotalsOfEveryLine_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("net");
    // Before the edit the nets are 20, 30 and 82 from the top, 132 in all. With 7 x 10 in the
    // middle they are 20 + 70 + 82 = 172.
    QTest::newRow("quantity of the middle line") << 1 << int(QuantityColumn) << "7" << "172";
    QTest::newRow("price of the last line") << 2 << int(PriceColumn) << "12" << "74";
    // 15 % off 20 leaves 17, and 17 + 30 + 82 = 129.
    QTest::newRow("percent of the first line") << 0 << int(PercentColumn) << "15" << "129";
    QTest::newRow("discount typed on the middle line") << 1 << int(DiscountColumn) << "4" << "128";
    // The bonus takes the 82 of the last line away and leaves 50.
    QTest::newRow("bonus of the last line") << 2 << int(BonusColumn) << "1" << "50";
    // Exemption, commission and stock do not touch the net, so it stays 132 in the last three rows
    // while other sums may move.
    QTest::newRow("exempt of the first line") << 0 << int(ExemptColumn) << "50" << "132";
    QTest::newRow("commission of the middle line") << 1 << int(CommissionColumn) << "2.5" << "132";
    QTest::newRow("stock of the last line") << 2 << int(StockColumn) << "40" << "132";
}

void tst_FormSalesNote::oneCellEditKeepsTheTotalsOfEveryLine()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, net);
    // Shown top first: 1 x 20 with an ICE of 2, 3 x 10, 2 x 41 half exempt
    // (taxes of whole cents, so that the lines' rounded figures add up).
    typeLine("2", "2", "41", "50");
    typeLine("1", "3", "10");
    typeLine("3", "1", "20", "0", "13", "2");
    QCOMPARE(totalText(NetColumn), QString("132"));
    setLineCell(row, column, value);
    QCOMPARE(totalText(NetColumn), net);
    const QStringList shown = shownTotals();
    const QStringList sums = lineSums();
    // Positions 8, 9 and 7 are VAT, "87" and ICE. They are picked in the order in which lineSums
    // gives its sums.
    QCOMPARE((QStringList{shown.at(0), shown.at(1), shown.at(2), shown.at(3), shown.at(8), shown.at(9), shown.at(7)}),
             sums);
    // Asked to, the lines recompute every line, which changes nothing.
    _lines->processRequestExec("CalculateTotal", {});
    QCOMPARE(shownTotals(), shown);
    clearLines();
}

void tst_FormSalesNote::deletedLineLeavesTheTotals()
{
    typeLine("2", "2", "41.3");
    typeLine("1", "3", "10.5");
    setLineCell(1, QuantityColumn, "4");
    QCOMPARE(totalText(NetColumn), QString("196.7"));
    auto* grid = _lines->findChild<QAbstractItemView*>("xdvSalesNoteDetail");
    QVERIFY(grid);
    // deleteRow takes the grid's current line, so the older one is chosen first.
    grid->setCurrentIndex(_lines->componentProxyModel()->index(1, ItemColumn));
    QVERIFY(QMetaObject::invokeMethod(_lines, "deleteRow"));
    // The share taken off has to be the 165.2 after the edit and not the 82.6 from before; then
    // exactly 31.5 remain.
    QCOMPARE(totalText(NetColumn), QString("31.5"));
    // The line left goes on adding only itself.
    setLineCell(0, QuantityColumn, "2");
    // 2 x 10.5. A trace of the deleted line in the running sums would show here.
    QCOMPARE(totalText(NetColumn), QString("21"));
    QCOMPARE(totalText(QuantityColumn), QString("2"));
    clearLines();
}

// A new line goes into the grid with its looks and first texts, the grid
// and the totals told of one new row and of no cell of it; it adds nothing,
// and the lines keyed on it add up as every line recomputed does.
void tst_FormSalesNote::newLineComesWhole_data()
{
    QTest::addColumn<int>("linesBefore");
    // Empty lines left below the new one, which the later changes pass by.
    QTest::addColumn<int>("emptyBefore");
    QTest::newRow("first line of the note") << 0 << 0;
    QTest::newRow("over a typed line") << 1 << 0;
    QTest::newRow("over two typed lines and an empty one") << 2 << 1;
}

void tst_FormSalesNote::newLineComesWhole()
{
    QFETCH(int, linesBefore);
    QFETCH(int, emptyBefore);
    if (linesBefore > 0)
        typeLine("2", "2", "41", "50");
    if (linesBefore > 1)
        typeLine("1", "3", "10");
    for (int line = 0; line < emptyBefore; ++line)
        QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    // Taken after the earlier and the empty lines are in, so that the comparison further down is
    // about the new line alone.
    const QStringList totalsBefore = shownTotals();
    QAbstractItemModel* lines = _lines->componentObjectModel();
    QSignalSpy inserted(lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(lines, &QAbstractItemModel::dataChanged);
    QVERIFY(QMetaObject::invokeMethod(_lines, "prependRow"));
    QCOMPARE(inserted.count(), 1);
    // Both signals speak of rows of the source model, whose order need not be the one shown.
    const int newRow = _lines->componentProxyModel()->mapToSource(_lines->componentProxyModel()->index(0, 0)).row();
    QStringList cellsChanged;
    for (const QList<QVariant>& change : qAsConst(changed)) {
        const QModelIndex cell = change.at(0).toModelIndex();
        // Changes in other rows are allowed; only the new line has to arrive finished.
        if (cell.row() == newRow)
            cellsChanged << QString::number(cell.column());
    }
    QVERIFY2(cellsChanged.isEmpty(), qPrintable(cellsChanged.join(", ")));
    QCOMPARE(lineValue(0, ItemColumn), QString());
    QCOMPARE(lineValue(0, ItemColumn, Qt::DisplayRole), QString());
    for (int column : {StockColumn, DiscountColumn, CommissionColumn, NetColumn})
        QCOMPARE(lineValue(0, column, Qt::DisplayRole), QString("0"));
    QVERIFY(!lineCell(0, StockColumn)->isEditable());
    QCOMPARE(lineCell(0, StockColumn)->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    // A price still to be typed has a colour of its own, neither that of an accepted value nor
    // that of a refused one.
    QCOMPARE(lineCell(0, PriceColumn)->background().color(), QColor(255, 212, 177));
    for (int role : {lineVatRole, line87Role, discountVatRole, discount87Role})
        QCOMPARE(lineValue(0, ExemptColumn, role), QString("0"));
    // The new line has no amounts, so the totals may not move.
    QCOMPARE(shownTotals(), totalsBefore);
    // The new line keyed, then the one below it changed.
    QStandardItem* item = lineCell(0, ItemColumn);
    // Filled in as typeLine does it, but without adding a row, because the line under test is
    // already there.
    item->setData("3", NKItemRoles::ValueRole);
    item->setData("1", NKItemRoles::ValidRole);
    item->setText("3");
    setLineCell(0, ExemptColumn, "0");
    setLineCell(0, VatColumn, "13");
    setLineCell(0, PriceColumn, "20");
    setLineCell(0, QuantityColumn, "3");
    // Row 0 is the new line and the empty ones follow it, so the nearest typed line is at
    // emptyBefore + 1. With two typed lines and an empty one that is row 2, the line of 3 x 10.
    if (linesBefore > 0)
        setLineCell(emptyBefore + 1, QuantityColumn, "4");
    const QStringList shown = shownTotals();
    QCOMPARE((QStringList{shown.at(0), shown.at(1), shown.at(2), shown.at(3), shown.at(8), shown.at(9), shown.at(7)}),
             lineSums());
    _lines->processRequestExec("CalculateTotal", {});
    QCOMPARE(shownTotals(), shown);
    clearLines();
}

// The totals row shows every sum after each change, also a sum that comes
// back to a figure it showed before and one whose cell was written over.
void tst_FormSalesNote::totalsShowTheirSumsAgain_data()
{
    QTest::addColumn<QString>("writtenOver");
    QTest::newRow("a sum back to its figure") << QString();
    QTest::newRow("a sum written over meanwhile") << QString("99");
}

void tst_FormSalesNote::totalsShowTheirSumsAgain()
{
    QFETCH(QString, writtenOver);
    typeLine("1", "2", "10");
    typeLine("2", "1", "5");
    QCOMPARE(totalText(QuantityColumn), QString("3"));
    QCOMPARE(totalText(NetColumn), QString("25"));
    const QStringList shown = shownTotals();
    // Row 0 is the line typed last, 1 x 5. With 4 of it the quantities add up to 6 and the nets to
    // 20 + 20 = 40.
    setLineCell(0, QuantityColumn, "4");
    QCOMPARE(totalText(QuantityColumn), QString("6"));
    QCOMPARE(totalText(NetColumn), QString("40"));
    if (!writtenOver.isEmpty()) {
        // The quantity's sum stays while the price changes below.
        const int totals = _lines->componentProxyModel()->rowCount() - 1;
        // Only the text of the two totals is overwritten, so the form's own sums are still right.
        for (int column : {QuantityColumn, NetColumn})
            lineCell(totals, column)->setText(writtenOver);
        // 2 x 11 + 4 x 5 = 42. The quantity's sum is 6 as before, so a form that writes a total
        // only when its sum changes would leave the 99 standing.
        setLineCell(1, PriceColumn, "11");
        QCOMPARE(totalText(QuantityColumn), QString("6"));
        QCOMPARE(totalText(NetColumn), QString("42"));
        setLineCell(1, PriceColumn, "10");
    }
    // Back to the first quantity, so each total has to show again the figure it had at the start.
    setLineCell(0, QuantityColumn, "1");
    QCOMPARE(shownTotals(), shown);
    clearLines();
}

void tst_FormSalesNote::totalsConvergeWhenEveryWriteNotifies()
{
    typeLine("1", "2", "10");
    // setItem works on the source model, so the shown row is translated first.
    const int row = _lines->componentProxyModel()->mapToSource(_lines->componentProxyModel()->index(0, 0)).row();
    QStandardItemModel* model = _lines->componentObjectModel();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QStandardItem* old = model->item(row, column);
        // The copy is made before setItem deletes the old item. A place without an item gets an
        // empty one, so that writes to it notify too.
        model->setItem(row, column, old ? new AlwaysNotifyingItem(*old) : new AlwaysNotifyingItem);
    }
    int recomputations = 0;
    // Counts while the count lives.
    QObject counting;
    connect(_lines->componentProxyModel(), &QAbstractItemModel::dataChanged, &counting, [&] { ++recomputations; });
    setLineCell(0, QuantityColumn, "3");
    // Far above what a line needs. With cells that notify even an unchanged write, slots that
    // answer one another without a stop of their own would run on without end.
    QVERIFY(recomputations < 200);
    QCOMPARE(lineValue(0, NetColumn), QString("30"));
    setLineCell(0, PercentColumn, "10");
    // 10 % of 3 x 10 is 3, which leaves 27 on the line, in the totals row and in the note.
    QCOMPARE(lineValue(0, DiscountColumn), QString("3"));
    QCOMPARE(totalText(NetColumn), QString("27"));
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("27"));
    clearLines();
}

// ---- Client -----------------------------------------------------------------------------

void tst_FormSalesNote::clientFoundByTaxNumber()
{
    chooseClient("4455667");
    auto* client = field<DKForeignTextField>("xftClient");
    QCOMPARE(client->currentValue(), QString("5"));
    QCOMPARE(client->status(), int(DKForeignTextField::Valid));
    QCOMPARE(field<QLineEdit>("xrfName")->text(), QString("Distribuidora El Sol"));
    QCOMPARE(field<QLineEdit>("ledTotalSold")->text().toDouble(), 1500.0);
    QCOMPARE(field<DKForeignTextField>("xftPriceList")->currentValue(), QString("1"));
    QCOMPARE(field<DKForeignTextField>("xftSeller")->currentValue(), QString("2"));
    QCOMPARE(client->property("NewClient").toString(), QString("0"));
    // The tax number is searched as quoted text and not as a number.
    QVERIFY(_session->takeLastSelect().contains("fldNIT = '4455667'"));
    // Nothing to insert for a client that exists.
    QWidget* focus = nullptr;
    // The verdict is not looked at. The check is run because it prepares what the save would send
    // for a new client, and here that has to be nothing.
    static_cast<NKComponentBaseInterface*>(_note)->validateForm(&focus);
    QVERIFY(initialCommit(_note).isEmpty());
}

void tst_FormSalesNote::clientPickedByKey()
{
    auto* seller = field<DKForeignTextField>("xftSeller");
    // A seller other than none is chosen first, so that keeping it can be told from clearing it.
    seller->setCurrentValue("1");
    auto* client = field<DKForeignTextField>("xftClient");
    client->setCurrentValue("9");
    // Starts the search by key. The tax number is one of the things it brings, so it serves as the
    // sign that the answer is in.
    client->prepareForeignValidation();
    QTRY_COMPARE(field<QLineEdit>("xrfNIT")->text(), QString("1020304"));
    QCOMPARE(client->status(), int(DKForeignTextField::Valid));
    QCOMPARE(client->labelText(), QString("Comercial Andes"));
    QCOMPARE(field<QLineEdit>("xrfName")->text(), QString("Comercial Andes"));
    QCOMPARE(field<QLineEdit>("ledTotalSold")->text().toDouble(), 80.0);
    // Price list 0 gives the user's; no seller of its own keeps the note's.
    QCOMPARE(field<DKForeignTextField>("xftPriceList")->currentValue(), _session->host().userPriceList());
    QCOMPARE(seller->currentValue(), QString("1"));
    QCOMPARE(client->property("NewClient").toString(), QString("0"));
    // The client's addresses are asked for the note.
    QVERIFY(_session->takeSentRequests().join("\n").contains("slsClientAddress"));
}

void tst_FormSalesNote::unknownTaxNumberMakesANewClient()
{
    // No client has this number. The field then shows a new client, but as yet without a key.
    chooseClient("7654321");
    auto* client = field<DKForeignTextField>("xftClient");
    QCOMPARE(client->labelText(), QString("-- CLIENTE NUEVO"));
    QCOMPARE(client->property("NewClient").toString(), QString("1"));
    field<QLineEdit>("xrfName")->setText("Ferretería Sur");
    QVERIFY(field<DKRegularField>("xrfName")->status());
    QWidget* focus = nullptr;
    // The check turns the tax number into the key of the new client, and the text to insert it is
    // ready afterwards. So it has to run before initialCommit is asked.
    static_cast<NKComponentBaseInterface*>(_note)->validateForm(&focus);
    QCOMPARE(client->currentValue(), QString("7654321"));
    QCOMPARE(client->status(), int(DKForeignTextField::Valid));
    const QString fragment = initialCommit(_note);
    QVERIFY(fragment.contains("RuradaDBInsert"));
    QVERIFY(fragment.contains("<Table>agnCompany</Table>"));
    // Begins with the key, the name and the tax number: the number serves as key without quotes
    // and as tax number within them.
    QVERIFY(fragment.contains("7654321|'Ferretería Sur'|'7654321'|3|1|1|1|1|NULL"));
    // Handed to one save only.
    QVERIFY(initialCommit(_note).isEmpty());
}

void tst_FormSalesNote::taxNumberThatCannotBeAKeyIsRefused_data()
{
    QTest::addColumn<QString>("taxNumber");
    // A tax number becomes the client's key, so it has to be a whole number, without a sign and
    // within the key's range. Each row breaks one of these conditions.
    QTest::newRow("injected condition") << "1 OR 1=1";
    QTest::newRow("letters") << "12a45";
    // Eleven digits, more than a 32-bit integer can hold.
    QTest::newRow("beyond the key range") << "99999999999";
    QTest::newRow("negative") << "-15";
}

void tst_FormSalesNote::taxNumberThatCannotBeAKeyIsRefused()
{
    QFETCH(QString, taxNumber);
    chooseClient(taxNumber);
    auto* client = field<DKForeignTextField>("xftClient");
    // Before the check the number is merely unknown and is treated as a new client; it is refused
    // only when it is to become a key.
    QCOMPARE(client->property("NewClient").toString(), QString("1"));
    field<QLineEdit>("xrfName")->setText("Cliente Nuevo");
    // Forgets the search just made, so that the last select read below can come only from the
    // check.
    _session->clearRecords();
    QWidget* focus = nullptr;
    QVERIFY(!static_cast<NKComponentBaseInterface*>(_note)->validateForm(&focus));
    QCOMPARE(client->status(), int(DKForeignTextField::Invalid));
    QVERIFY(client->currentValue().isEmpty());
    // The field's label tells the reason, and the same text has to be among the warnings logged.
    QVERIFY(client->labelText().startsWith(QString("El NIT '%1' no puede ser el código del cliente").arg(taxNumber)));
    // The refusal comes before the server is asked for this key.
    QVERIFY(!_session->takeLastSelect().contains("SELCompanyCod"));
    QVERIFY(initialCommit(_note).isEmpty());
    QVERIFY(_session->logTexts(NKComponentBase::WarningMessage).contains(client->labelText()));
    // Counted in the database itself: the refused client was not added to the three that are
    // there.
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM agnCompany").value(0), QString("3"));
}

void tst_FormSalesNote::clientWithoutTaxNumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("inserted");
    // A client of this name exists with key 7 and is taken, so there is nothing to insert. An
    // unknown name gets the key 10 and is inserted.
    QTest::newRow("name already used") << "Clientes Varios" << "7" << false;
    QTest::newRow("new name") << "Juan Mamani" << "10" << true;
}

void tst_FormSalesNote::clientWithoutTaxNumber()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(bool, inserted);
    // 0 stands for no tax number, so the client can be told by name alone.
    chooseClient("0");
    field<QLineEdit>("xrfName")->setText(name);
    QWidget* focus = nullptr;
    // The name is looked up during this check, which is why the key is read only after it.
    static_cast<NKComponentBaseInterface*>(_note)->validateForm(&focus);
    QCOMPARE(field<DKForeignTextField>("xftClient")->currentValue(), key);
    const QString fragment = initialCommit(_note);
    QCOMPARE(fragment.isEmpty(), !inserted);
    if (inserted)
        QVERIFY(fragment.contains(QString("%1|'%2'|'0'|3").arg(key, name)));
}

// ---- A note keyed end to end --------------------------------------------------------------

void tst_FormSalesNote::noteWithThreeLinesKeyedEndToEnd()
{
    // A sale on credit: no petty cash needed, collected on the note's date.
    field<DKForeignComboField>("xfcType")->setCurrentValue("2");
    chooseClient("4455667");
    QCOMPARE(field<DKForeignTextField>("xftClient")->currentValue(), QString("5"));
    QTRY_COMPARE(field<DKForeignTextField>("xftSeller")->status(), int(DKForeignTextField::Valid));
    // Keyed in the order 1, 2, 3, and so shown as 3, 2, 1 from the top: row 2 is item 1 and row 0
    // is item 3.
    for (const char* item : {"1", "2", "3"})
        QVERIFY2(keyItem(QLatin1String(item)), item);
    // Price list 1 is in the note's currency; the third item is half exempt
    // and takes the configuration's VAT.
    QCOMPARE(lineValue(2, PriceColumn), QString("10.5"));
    QCOMPARE(lineValue(1, PriceColumn), QString("8"));
    QCOMPARE(lineValue(1, PercentColumn).toDouble(), 5.0);
    QCOMPARE(lineValue(0, PriceColumn), QString("30"));
    QCOMPARE(lineValue(0, VatColumn).toDouble(), 13.0);
    QCOMPARE(lineValue(0, ExemptColumn).toDouble(), 50.0);
    QCOMPARE(lineValue(0, StockColumn, Qt::DisplayRole).toDouble(), 10.0);
    QCOMPARE(lineValue(0, ItemColumn, Qt::DisplayRole), QString("Café"));
    setLineCell(2, QuantityColumn, "4");
    setLineCell(1, QuantityColumn, "10");
    setLineCell(0, QuantityColumn, "2");
    // 42 + (80 - 4) + 60.
    QCOMPARE(lineValue(1, DiscountColumn), QString("4"));
    QCOMPARE(totalText(NetColumn), QString("178"));
    // The gross total is the net of the lines plus their discounts, 178 + 4.
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("182"));
    QCOMPARE(field<QLineEdit>("ledTotalDiscount")->text(), QString("4"));
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("178"));
    // VAT: 5.46 + 9.88 + 3.9.
    QCOMPARE(_lines->processRequestExec("TaxTotal", {}).toString(), QString("19.24"));
    // Half of the 2 x 30 of the third item.
    QCOMPARE(_lines->processRequestExec("TotalExempt", {}).toString(), QString("30"));
    // The lines hold the note's currency, client and warehouse.
    QVERIFY(!field<QWidget>("xfcCurrency")->isEnabled());
    QVERIFY(!field<QWidget>("xftClient")->isEnabled());
    QVERIFY(!field<QWidget>("xfcWarehouse")->isEnabled());
    QWidget* focus = nullptr;
    QVERIFY(_lines->validateFormRecord(&focus));
    QCOMPARE(_lines->processRequestExec("ItemQty", "1").toString(), QString("4"));
    QVERIFY2(static_cast<NKComponentBaseInterface*>(_note)->validateForm(&focus), qPrintable(refusal(_note)));
    // Paid in cash, the note needs its petty cash.
    field<DKForeignComboField>("xfcType")->setCurrentValue("1");
    // The same note is refused now, since the petty cash may not be empty for this kind and none
    // was chosen.
    QVERIFY(!static_cast<NKComponentBaseInterface*>(_note)->validateForm(&focus));
    QVERIFY(refusal(_note).contains("no puede quedar vacío"));
    // Back to credit, so that the pictures show a note that is complete.
    field<DKForeignComboField>("xfcType")->setCurrentValue("2");

    _note->resize(1100, 640);
    QVERIFY(ScreenshotTestSupport::save(_note, QStringLiteral("FormSalesNote.png")));
    // Judged, the note is ready again.
    QCOMPARE(field<QLabel>("lblState")->text(), QString("Listo"));
    // Called while the three lines are still in the grid, so that the picture shows them.
    showOnTheDeskOfASmallScreen();
    clearLines();
    QVERIFY(field<QWidget>("xfcCurrency")->isEnabled());
}

QStringList tst_FormSalesNote::noteTotalTexts() const
{
    // In the order of noteTotals, which is also the order of the expected lists and of the
    // comparison field by field.
    QStringList texts;
    for (const QString& name : noteTotals)
        texts << field<QLineEdit>(qPrintable(name))->text();
    return texts;
}

void tst_FormSalesNote::chooseKeyingClient()
{
    chooseClient("4455667");
    QCOMPARE(field<DKForeignTextField>("xftClient")->currentValue(), QString("5"));
    QTRY_COMPARE(field<DKForeignTextField>("xftSeller")->status(), int(DKForeignTextField::Valid));
}

void tst_FormSalesNote::keyLine(const QString& item, const QString& quantity, const std::function<void()>& afterStep)
{
    // The new line is row 0, which is why the quantity below goes there whatever was keyed before.
    QVERIFY2(keyItem(item), qPrintable(item));
    afterStep();
    setLineCell(0, QuantityColumn, quantity);
    afterStep();
}

// Lines keyed as the user keys them, the item and then its quantity: after
// each step the note shows what the lines add up to, and at the end every
// totals field holds its amount.
void tst_FormSalesNote::keyedLinesShowTheirTotals_data()
{
    // Each entry is an item and its quantity with a colon between them.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("globalPercent");
    QTest::addColumn<QString>("toPay");
    // Gross, partial discount and its percent, global discount, its
    // percent, net total, paid, change.
    QTest::addColumn<QStringList>("totals");
    // Item 1 costs 10.5, item 2 8 with 5 % off, item 3 30.
    QTest::newRow("no discount") << QStringList{"1:4", "3:2"} << "" << "0"
                                 << QStringList{"102", "0", "0", "0", "0", "102", "0", "-102"};
    // 4 x 10.5 + 10 x 8 + 2 x 30 = 182, with 5 % of 80 = 4 off. 4 of 182 is 2.2 %, the net is 178,
    // and 200 paid gives 22 back.
    QTest::newRow("partial discount") << QStringList{"1:4", "2:10", "3:2"} << "" << "200"
                                      << QStringList{"182", "4", "2.2", "0", "0", "178", "200", "22"};
    // 10 % of 102 is 10.2, which leaves 91.8; 100 paid gives 8.2 back.
    QTest::newRow("global discount") << QStringList{"1:4", "3:2"} << "10" << "100"
                                     << QStringList{"102", "0", "0", "10.2", "10", "91.8", "100", "8.2"};
    // The global discount is taken of what the partial one leaves: 10 % of 178 is 17.8, and the
    // net is 160.2.
    QTest::newRow("both discounts") << QStringList{"1:4", "2:10", "3:2"} << "10" << "0"
                                    << QStringList{"182", "4", "2.2", "17.8", "10", "160.2", "0", "-160.2"};
    // The partial discount changes at the last step, with the gross: the
    // global discount is taken of what the new partial discount leaves, not
    // of the gross less the one shown before.
    QTest::newRow("both discounts, the discounted line last")
        << QStringList{"1:4", "3:2", "2:10"} << "10" << "0"
        << QStringList{"182", "4", "2.2", "17.8", "10", "160.2", "0", "-160.2"};
}

void tst_FormSalesNote::keyedLinesShowTheirTotals()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, globalPercent);
    QFETCH(QString, toPay);
    QFETCH(QStringList, totals);
    chooseKeyingClient();
    // Typed before there is any line, so the note has to apply it again at each step.
    if (!globalPercent.isEmpty())
        finishEditing(field<QLineEdit>("xrfGlobalDiscountPercent"), globalPercent);
    field<QLineEdit>("xrfToPay")->setText(toPay);
    // Works the note's fields out from the totals row in TKDouble, as gross = net + discount, so a
    // field that lags one step behind is caught where it happens.
    const auto showsTheLines = [this] {
        const TKDouble discount(totalText(DiscountColumn));
        QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), (TKDouble(totalText(NetColumn)) + discount).toQString(2));
        QCOMPARE(field<QLineEdit>("ledTotalDiscount")->text(), discount.toQString(2));
        const TKDouble net = TKDouble(field<QLineEdit>("xrfGrossTotal")->text()) - discount
            - TKDouble(field<QLineEdit>("xrfTotalGlobalDiscount")->text());
        QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), net.toQString(2));
    };
    for (const QString& line : lines)
        keyLine(line.section(':', 0, 0), line.section(':', 1), showsTheLines);
    QCOMPARE(noteTotalTexts(), totals);
    for (const char* name : {"xrfGlobalDiscountPercent", "xrfNetTotal", "xrfTotalGlobalDiscount", "xrfToPay"})
        QVERIFY2(field<DKRegularField>(name)->status(), name);
    clearLines();
}

// Keying a line on the desk sets and paints only the totals fields whose
// text changes, each once a step; the others are not touched.
void tst_FormSalesNote::keyingALineRepaintsOnlyTheTotalsThatChange()
{
    // Has the note on the screen for as long as this object lives; a hidden widget gets no paint
    // events to count.
    ScreenshotTestSupport::OnTheDesk desk(_note);
    QVERIFY(QTest::qWaitForWindowExposed(_note));
    chooseKeyingClient();
    field<QLineEdit>("xrfToPay")->setText("500");
    FieldChanges changes(_note, noteTotals);
    // A field that was not found would count as never changed and never painted, and so pass
    // unnoticed.
    QCOMPARE(changes.fields(), noteTotals.size());
    int changedFields = 0;
    int unchangedFields = 0;
    QStringList before;
    // Waits before it resets, so that paints still on their way belong to the step that caused
    // them and not to the next.
    const auto startStep = [&] {
        QTest::qWait(20);
        changes.reset();
        before = noteTotalTexts();
    };
    int step = 0;
    const auto onlyTheChangedFields = [&] {
        // A text change only schedules a paint. The event loop has to run before the paints can be
        // counted.
        QTest::qWait(20);
        const QStringList after = noteTotalTexts();
        QStringList faults;
        for (int index = 0; index < noteTotals.size(); ++index) {
            const QString& name = noteTotals.at(index);
            const bool changed = after.at(index) != before.at(index);
            (changed ? changedFields : unchangedFields) += 1;
            // The global discount's fields are not shown.
            const bool paintedAsChanged =
                !field<QWidget>(qPrintable(name))->isVisible() || (changes.paints(name) > 0) == changed;
            // A changed field sets its text exactly once, an unchanged one not even to the same
            // text. Paints are judged as some or none, because the system may split them.
            if (changes.textChanges(name) != (changed ? 1 : 0) || !paintedAsChanged)
                faults << QString("%1 (\"%2\" to \"%3\"): %4 text changes, %5 paints")
                              .arg(name, before.at(index), after.at(index))
                              .arg(changes.textChanges(name))
                              .arg(changes.paints(name));
        }
        // The next step is begun before the verdict: a failing check returns from here, and the
        // step after it would otherwise be compared with old texts.
        ++step;
        startStep();
        QVERIFY2(faults.isEmpty(), qPrintable(QString("step %1: %2").arg(step).arg(faults.join("; "))));
    };
    startStep();
    // A discounted line, then lines without a discount: the partial
    // discount stays while the gross grows. An item keyed stands in its line
    // without a quantity yet, which changes no total.
    for (const QString& line : QStringList{"2:10", "1:4", "3:2"})
        keyLine(line.section(':', 0, 0), line.section(':', 1), onlyTheChangedFields);
    // 76 + 42 + 60.
    QCOMPARE(field<QLineEdit>("xrfNetTotal")->text(), QString("178"));
    // With this and the next check the test cannot pass by having seen only changed or only
    // unchanged fields.
    QVERIFY(changedFields > 0);
    QVERIFY(unchangedFields > 0);
    clearLines();
}

// Keying lines on the desk paints the note's totals that change alone:
// the page they lie on, its tab widget and the frame under it paint nothing
// under them. The desk shows the pixels it shows when they paint under the
// totals.
void tst_FormSalesNote::keyedLinesPaintNothingUnderTheNotesPage()
{
    ScreenshotTestSupport::OnTheDesk desk(_note);
    QVERIFY(QTest::qWaitForWindowExposed(_note));
    chooseKeyingClient();
    const QStringList under{"tabBasic", "twdInfo", "frmMain"};
    const QStringList totals{"xrfGrossTotal", "xrfNetTotal"};
    FieldChanges changes(_note, QStringList(under) << totals);
    // Pins the nesting the test speaks of: the frame has to lie directly under the tab widget.
    QCOMPARE(field<QWidget>("twdInfo")->parentWidget()->objectName(), QString("frmMain"));
    QTest::qWait(20);
    changes.reset();
    for (const QString& line : QStringList{"1:4", "2:10", "3:2"})
        keyLine(line.section(':', 0, 0), line.section(':', 1), [] { QTest::qWait(20); });
    QCOMPARE(field<QLineEdit>("xrfGrossTotal")->text(), QString("182"));
    for (const QString& total : totals) {
        const auto* totalField = field<QWidget>(qPrintable(total));
        // Each of the three quantities changes both totals, so each of the fields paints at least
        // three times.
        QVERIFY2(changes.paints(total) >= 3, qPrintable(total));
        for (const QString& name : under) {
            const auto* widget = field<QWidget>(qPrintable(name));
            // The field's place in the coordinates of the widget under it, which are those of the
            // region recorded for that widget.
            const QRect area(totalField->mapTo(widget, QPoint(0, 0)), totalField->size());
            QVERIFY2(!changes.painted(name).intersects(area), qPrintable(name + " under " + total));
        }
    }

    QWidget* window = _note->window();
    // Taken before anything is painted anew, so it holds what the sparing paints left on the
    // screen.
    const QImage keyed = onScreen(window);
    const QList<DKPanePages*> pages = _note->findChildren<DKPanePages*>();
    QVERIFY(!pages.isEmpty());
    // Remembered before the helpers are deleted, since each helper knows its tab widget only as
    // its parent.
    QList<QTabWidget*> served;
    for (DKPanePages* page : pages)
        served << qobject_cast<QTabWidget*>(page->parent());
    qDeleteAll(pages);
    // Paints at once and without the helpers, so the page and frame paint under the totals too.
    // The two pictures have to be the same.
    window->repaint();
    const QString differs = firstDifference(keyed, onScreen(window));
    // The note is shared with later tests, so the helpers are put back before the verdict, which
    // may leave the function.
    for (QTabWidget* tabWidget : served)
        new DKPanePages(tabWidget);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    clearLines();
}

// The banking fields appear as a line's quantity takes the note past the
// threshold, and the page widens for them: it is laid out before it
// paints, and paints once, at its new width.
void tst_FormSalesNote::bankingFieldsAppearingPaintThePageOnce()
{
    ScreenshotTestSupport::OnTheDesk desk(_note);
    QVERIFY(QTest::qWaitForWindowExposed(_note));
    chooseKeyingClient();
    // 1 x 10.5 is far below the threshold, so the page still has its narrow width.
    keyLine("1", "1", [] { QTest::qWait(20); });
    QVERIFY(field<QWidget>("xbfBanking")->isHidden());
    auto* page = field<QWidget>("tabBasic");
    const int narrower = page->width();
    FieldChanges changes(_note, {"tabBasic"});
    QTest::qWait(20);
    changes.reset();
    // 500 x 10.5 = 5250 passes the threshold in one step. That the quantity is above the stock
    // only marks it; the amounts count all the same.
    setLineCell(0, QuantityColumn, "500");
    QTest::qWait(50);
    QVERIFY(!field<QWidget>("xbfBanking")->isHidden());
    QVERIFY(page->width() > narrower);
    // Two paints would mean that the page was drawn at its old width first and then again after
    // the layout.
    QCOMPARE(changes.paints("tabBasic"), 1);
    clearLines();
}

void tst_FormSalesNote::showOnTheDeskOfASmallScreen()
{
    // Where the note was and whether it was shown, to be put back at the end for the caller.
    QWidget* parent = _note->parentWidget();
    const bool shown = _note->isVisible();
    // Lives in this function alone and deletes what is inside it at the end, so the note has to be
    // out before then.
    QMdiArea desk;
    desk.resize(1366, 640);
    desk.show();
    QMdiSubWindow* window = desk.addSubWindow(NKFormWindow::deskContent(*_note));
    window->show();
    NKFormWindow::fitToDesk(*window, desk.viewport()->size());
    QTest::qWait(50);
    // After fitting, the whole window lies within the desk, its frame included.
    QVERIFY(QRect(QPoint(0, 0), desk.viewport()->size()).contains(window->geometry()));
    DKDetailView* grid = _lines->detailView();
    QVERIFY(grid);
    // The grid has to keep room for the promised number of lines even when the window was made
    // smaller for this desk.
    QVERIFY(grid->viewport()->height() >= DKDetailView::shownLines * grid->verticalHeader()->defaultSectionSize());
    QVERIFY(ScreenshotTestSupport::save(&desk, QStringLiteral("FormSalesNoteDesk1366x768.png")));
    // Takes the note out of its window, which would otherwise delete it together with the desk.
    qobject_cast<NKFormWindow*>(window->widget())->takeWidget();
    _note->setParent(parent);
    // setParent hides a widget, so the visibility is set after it.
    _note->setVisible(shown);
}

// Makes a main with a QApplication, which the widgets need. The class is declared in a source file
// and not in a header, so the moc output has to be included below it.
QTEST_MAIN(tst_FormSalesNote)
#include "tst_formsalesnote.moc"
