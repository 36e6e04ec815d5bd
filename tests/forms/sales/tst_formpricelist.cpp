/*
 * Drives the price list form and its detail form of lines through one shared session, checking
 * what the widgets and models show against what the database holds. The session is started once
 * and its database keeps changes from case to case, so a case that saves alters what later ones
 * find. Cases that work on lines first go through editFirstList, then act on widgets found by
 * object name, and read the results from the lines' model or with SQL. In that model column 0
 * carries the row's mark, column 2 the item key, column 3 the price and column 4 the discount.
 */
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSalesTestSession.h"
#include "NKTestFileDialogs.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "ScreenshotTestSupport.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>

// The price lists and their lines against the stand-in server over real
// TCP: an item's price asked by other forms (also while another price
// question waits), the discount tools on the lines of the list being
// edited, a list saved with its lines, and prices imported from a text
// file in the configured encoding, all or nothing.
class tst_FormPriceList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, so moving one changes the stored
    // data it meets. For example, newLineStaysNewAndIsSaved leaves item 5 in list 1, and
    // importTakesTheWholeFile puts the three original lines back before it counts on them.
    void initTestCase();
    void cleanupTestCase();

    void describesItself();
    void priceAndCurrency_data();
    void priceAndCurrency();
    void nestedPriceQuestionsKeepTheirAnswers();
    void discountRange_data();
    void discountRange();
    void newLineStaysNewAndIsSaved();
    void resetDiscounts();
    void newListIsStored();
    void importTakesTheWholeFile();
    void importRefusesABadLine_data();
    void importRefusesABadLine();
    void currenciesArrivingAfterTheListKeepItsCurrency();
    void picture();

private:
    // Finds a widget by object name and type. findChild returns null when either does not match
    // and the cases use the result directly, so a widget renamed in the form has to be renamed
    // here as well.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // Opens list 1 for editing, with its lines loaded.
    void editFirstList();
    // The discount and mark of the line of that item in the grid.
    QString lineDiscount(const QString& item) const;
    // The mark is the row state kept in column 0: empty for an unchanged line, "E" for an edited
    // one and "I" for one not yet stored.
    QString lineMark(const QString& item) const;
    // Gives the model row of the first line with that item key, or -1 when no line has it.
    int lineRow(const QString& item) const;
    void chooseRange(const QString& first, const QString& last);
    // Writes the text in ISO-8859-1 into the temporary directory and returns its path, or an empty
    // string when the file cannot be opened.
    QString writeFile(const QString& name, const QString& text);

    // Owned here and shared by all the cases; the two form pointers below are obtained from it.
    std::unique_ptr<NKSalesTestSession> _session;
    NKComponentBase* _form = nullptr;
    NKComponentBase* _lines = nullptr;
    // Removed together with the files in it when the test object is destroyed.
    QTemporaryDir _files;
};

// Starts the session before any form is asked for. The lines' form is not opened by itself: it is
// looked up after FormPriceList has been opened, and has to exist by then.
void tst_FormPriceList::initTestCase()
{
    _session = std::make_unique<NKSalesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->open("FormItem"));
    _form = _session->open("FormPriceList");
    QVERIFY(_form);
    _lines = _session->form("FormPriceListDetail");
    QVERIFY(_lines);
    // Lists 1 and 2, the only ones until newListIsStored adds list 3.
    QCOMPARE(_form->componentSetModel()->rowCount(), 2);
}

// The form pointers are cleared before the session is destroyed, so neither member can refer to a
// form that goes away with it.
void tst_FormPriceList::cleanupTestCase()
{
    _form = nullptr;
    _lines = nullptr;
    _session.reset();
}

void tst_FormPriceList::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Register));
    QCOMPARE(_form->title(), QString("Lista de Precios"));
    QCOMPARE(_form->dbTable(), QString("slsPriceList"));
    QCOMPARE(_lines->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_lines->masterComponent(), QString("FormPriceList"));
    QVERIFY(!field<QWidget>("xfcType")->isEnabled());
    QCOMPARE(field<QLineEdit>("ledDiscount")->text(), QString("0"));
    // The form answers "PriceAndCurrency" but not "Price": the unknown request comes back as an
    // invalid variant, even with two well-formed arguments.
    QCOMPARE(_form->processRequestExec("Price", QVariantList{"1", "1"}), QVariant());
}

// An answer is three texts: price, discount and the list's currency. Item 2 in list 1 gives 8, 5
// and 1. An item without a line still gets the currency, with zeros before it, while a list that
// is not found gets no answer at all, written here as an empty list.
void tst_FormPriceList::priceAndCurrency_data()
{
    QTest::addColumn<QString>("priceList");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("answer");
    QTest::newRow("line of list 1") << "1" << "2" << QStringList{"8", "5", "1"};
    QTest::newRow("line of list 2") << "2" << "3" << QStringList{"27.25", "0", "2"};
    QTest::newRow("item without a line") << "2" << "2" << QStringList{"0", "0", "2"};
    // The quote has to stay part of the key. Were it to end the text in a query, the condition
    // would match a line and the price would not be 0.
    QTest::newRow("item key with a quote") << "1" << "1' OR '1'='1" << QStringList{"0", "0", "1"};
    QTest::newRow("list not loaded") << "9" << "1" << QStringList();
    // List keys are matched as text, so "01" does not find list 1.
    QTest::newRow("leading zeros") << "01" << "1" << QStringList();
}

void tst_FormPriceList::priceAndCurrency()
{
    QFETCH(QString, priceList);
    QFETCH(QString, item);
    QFETCH(QStringList, answer);
    const QVariant given = _form->processRequestExec("PriceAndCurrency", QVariantList{priceList, item});
    // An invalid variant turns into an empty string list, so the size check and the loop below
    // also hold for the rows that expect no answer.
    QCOMPARE(given.isValid(), !answer.isEmpty());
    const QStringList values = given.toStringList();
    QCOMPARE(values.size(), answer.size());
    // Compared as numbers, because the answer may write 8 with decimals.
    for (int element = 0; element < answer.size(); ++element)
        QCOMPARE(values.at(element).toDouble(), answer.at(element).toDouble());
}

// Checks that two questions under way at once do not mix their answers. Both ask list 1, about
// items whose prices differ (10.5 for item 1, 30 for item 3), so a swapped or shared answer shows
// up in the prices.
void tst_FormPriceList::nestedPriceQuestionsKeepTheirAnswers()
{
    // A second question starts while the first one waits for its answer.
    QStringList nested;
    // A zero timer fires only when an event loop runs, which here means while the question below
    // waits. If that call did not wait in an event loop, nested would still be empty and the first
    // size check would fail.
    QTimer::singleShot(0, this, [&] {
        nested = _form->processRequestExec("PriceAndCurrency", QVariantList{"1", "3"}).toStringList();
    });
    const QStringList outer = _form->processRequestExec("PriceAndCurrency", QVariantList{"1", "1"}).toStringList();
    QCOMPARE(nested.size(), 3);
    QCOMPARE(outer.size(), 3);
    QCOMPARE(outer.first().toDouble(), 10.5);
    QCOMPARE(nested.first().toDouble(), 30.0);
}

// Each call loads the stored lines again, which drops unsaved discounts and marks of the case
// before. That is why every row of discountRange can start from the discounts 0, 5 and 0.
void tst_FormPriceList::editFirstList()
{
    QVERIFY(NKFormTestSession::edit(_form, "1"));
    // The expected count is read from the database instead of being fixed, since saved lines and
    // imports change it between cases.
    const int stored =
        _session->rows("SELECT COUNT(*) FROM slsPriceListDetail WHERE codPriceList = 1").value(0).toInt();
    // The lines arrive after edit() has returned, so the count is polled until it matches or the
    // time runs out.
    QTRY_COMPARE(_lines->componentObjectModel()->rowCount(), stored);
    QVERIFY(field<QPushButton>("pbtImportPrices")->isEnabled());
}

int tst_FormPriceList::lineRow(const QString& item) const
{
    const QStandardItemModel* lines = _lines->componentObjectModel();
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (lines->item(row, 2)->data(NKItemRoles::ValueRole).toString() == item)
            return row;
    }
    return -1;
}

// The value goes through a double, so "7.50" and "7.5" read alike and an empty cell reads "0". A
// missing line reads "none", which keeps it apart from a line without a discount.
QString tst_FormPriceList::lineDiscount(const QString& item) const
{
    const int row = lineRow(item);
    return row < 0 ? QStringLiteral("none")
                   : QString::number(
                         _lines->componentObjectModel()->item(row, 4)->data(NKItemRoles::ValueRole).toDouble());
}

QString tst_FormPriceList::lineMark(const QString& item) const
{
    const int row = lineRow(item);
    return row < 0 ? QStringLiteral("none")
                   : _lines->componentObjectModel()->item(row, 0)->data(NKItemRoles::RowStateRole).toString();
}

// Sets the keys without typing them, so each field's status is set to Valid by hand after its
// value. Both ends are given even when the range is a single item.
void tst_FormPriceList::chooseRange(const QString& first, const QString& last)
{
    field<DKForeignTextField>("xftFromItem")->setCurrentValue(first);
    field<DKForeignTextField>("xftFromItem")->setStatus(DKForeignTextField::Valid);
    field<DKForeignTextField>("xftToItem")->setCurrentValue(last);
    field<DKForeignTextField>("xftToItem")->setStatus(DKForeignTextField::Valid);
}

// The lists of discounts and marks follow items 1, 2 and 3. In the first row the range 2 to 3 with
// 7.5 leaves item 1 at 0 and unmarked, and replaces the 5 of item 2 instead of adding to it.
void tst_FormPriceList::discountRange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QStringList>("discounts");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("inclusive range") << "2" << "3" << "7.5" << QStringList{"0", "7.5", "7.5"}
                                     << QStringList{"", "E", "E"};
    QTest::newRow("one item") << "1" << "1" << "3" << QStringList{"3", "5", "0"}
                              << QStringList{"E", "", ""};
    // An empty percent applies none, and still marks the line.
    QTest::newRow("empty percent") << "3" << "3" << "" << QStringList{"0", "5", "0"}
                                   << QStringList{"", "", "E"};
    // A reversed range holds no item, so nothing changes and nothing is marked; the two ends are
    // not swapped.
    QTest::newRow("first after last") << "3" << "2" << "9" << QStringList{"0", "5", "0"}
                                      << QStringList{"", "", ""};
}

// Nothing is accepted here, so the discounts exist only in the model and the stored lines stay as
// they were for the next row.
void tst_FormPriceList::discountRange()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, percent);
    editFirstList();
    chooseRange(first, last);
    field<QLineEdit>("ledDiscount")->setText(percent);
    field<QPushButton>("pbtApply")->click();
    QStringList shownDiscounts;
    QStringList shownMarks;
    for (const QString& item : {"1", "2", "3"}) {
        shownDiscounts << lineDiscount(item);
        shownMarks << lineMark(item);
    }
    QTEST(shownDiscounts, "discounts");
    QTEST(shownMarks, "marks");
}

// Applies a discount over a range that holds both a stored line and a new one. The new line must
// keep its "I": marked "E" it would count as a change to a line the database does not have yet.
void tst_FormPriceList::newLineStaysNewAndIsSaved()
{
    editFirstList();
    _lines->appendRow();
    QStandardItemModel* lines = _lines->componentObjectModel();
    // The appended row is taken to be the last one, and its "I" in column 0 is checked before any
    // cell is filled.
    const int row = lines->rowCount() - 1;
    QCOMPARE(lines->item(row, 0)->data(NKItemRoles::RowStateRole).toString(), QString("I"));
    // Column 2 gets item 5 and column 3 the price 4.5. Both the value and the displayed text are
    // set, as writing one role of a standard item does not fill the custom one.
    for (const auto& cell : {qMakePair(2, QString("5")), qMakePair(3, QString("4.5"))}) {
        lines->item(row, cell.first)->setData(cell.second, NKItemRoles::ValueRole);
        lines->item(row, cell.first)->setData(cell.second, Qt::DisplayRole);
        // As the item cell's editor leaves a key it found.
        lines->item(row, cell.first)->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    }
    // The range 3 to 5 covers stored item 3 and new item 5, and leaves item 2 with its discount of
    // 5.
    chooseRange("3", "5");
    field<QLineEdit>("ledDiscount")->setText("10");
    field<QPushButton>("pbtApply")->click();
    QCOMPARE(lineMark("5"), QString("I"));
    QCOMPARE(lineMark("3"), QString("E"));
    const bool saved = _session->accept(_form);
    const QStringList log = _session->host().logTexts();
    // A failure shows the last four log texts. qMax keeps the start at 0 when the log holds fewer
    // than four.
    QVERIFY2(saved, qPrintable(log.mid(qMax(0, log.size() - 4)).join('\n')));
    // Each row comes back as one text with its columns joined by "|", so "5|4.5|10" is the new
    // line with its price and the discount applied to it.
    QCOMPARE(_session->rows("SELECT codItem, fldPrice, fldDiscount FROM slsPriceListDetail "
                            "WHERE codPriceList = 1 ORDER BY codItem"),
             QStringList({"1|10.5|0", "2|8|5", "3|30|10", "5|4.5|10"}));
    // The server took the save: no line stays marked.
    QTRY_COMPARE(lineMark("5"), QString());
    QCOMPARE(lineMark("3"), QString());
}

// The same click is tried with both answers: Cancel must leave discount and mark alone, and Ok
// must set the discount to 0 and mark the line as edited.
void tst_FormPriceList::resetDiscounts()
{
    editFirstList();
    NKTestMessageBoxes boxes;
    // The answer is set before the click, because the question is asked and answered inside it.
    boxes.answer(QMessageBox::Cancel);
    field<QPushButton>("pbtReset")->click();
    QCOMPARE(lineDiscount("2"), QString("5"));
    QCOMPARE(lineMark("2"), QString());
    boxes.answer(QMessageBox::Ok);
    field<QPushButton>("pbtReset")->click();
    QCOMPARE(boxes.shown().size(), 2);
    QCOMPARE(boxes.shown().first().text, QString("Está seguro que desea remover todos los descuentos ?"));
    QCOMPARE(lineDiscount("2"), QString("0"));
    QCOMPARE(lineMark("2"), QString("E"));
    // Lines without a discount are left alone.
    QCOMPARE(lineMark("1"), QString());
}

// Stores a list from its key and name alone. The type is not set here, yet 1 is what must be
// stored for it.
void tst_FormPriceList::newListIsStored()
{
    _form->addSetup();
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    // Importing is not offered while a list is being added; editFirstList checks that it is
    // offered for a stored one.
    QVERIFY(!field<QPushButton>("pbtImportPrices")->isEnabled());
    field<DKPrimaryKey>("xpkPriceList")->setText("3");
    field<DKRegularField>("xrfName")->setText("Minorista");
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT fldName, codType FROM slsPriceList WHERE pkyPriceList = 3"),
             QStringList{"Minorista|1"});
}

QString tst_FormPriceList::writeFile(const QString& name, const QString& text)
{
    const QString path = _files.filePath(name);
    // Opened for writing only, which empties an existing file, so the rows that reuse "malo.txt"
    // do not see each other's text. The file is closed when this object goes out of scope, before
    // the caller uses the path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QTextCodec::codecForName("ISO-8859-1")->fromUnicode(text));
    return path;
}

// Each line has five fields: the family first, the item's code third, its name fourth and the
// price last. Codes "arz-01" and "caf-03" only update the prices of items 1 and 3, and item 2,
// which the file does not name, keeps 8 and 5.
void tst_FormPriceList::importTakesTheWholeFile()
{
    _form->setProperty("importEncoding", "ISO-8859-1");
    // The general list's lines as the test records hold them, whatever an
    // earlier case saved.
    _session->rows("DELETE FROM slsPriceListDetail WHERE codPriceList = 1");
    _session->rows("INSERT INTO slsPriceListDetail (pkyPriceListDetail, codPriceList, codItem, fldPrice, fldDiscount) "
                   "VALUES (1, 1, 1, 10.5, 0), (2, 1, 2, 8, 5), (3, 1, 3, 30, 0)");
    editFirstList();
    // Known code in small letters, a new code twice, a price of an item
    // that has a line.
    const QString path = writeFile("precios.txt", "10|20|arz-01|Arroz|11.25\n"
                                                  "3|4|PIÑA-9|Piña en lata|6.5\n"
                                                  "3|4|PIÑA-9|Piña en lata|6.75\n"
                                                  "0|0|caf-03|Café|31\n");
    // The file name is set before the click that opens the dialog.
    NKTestFileDialogs dialogs;
    dialogs.answer(path);
    // Discards the requests sent so far, so that the search further down sees only those of the
    // import.
    _session->takeSentRequests();
    QSignalSpy progress(field<QProgressBar>("pbrImportProgress"), &QProgressBar::valueChanged);
    field<QPushButton>("pbtImportPrices")->click();
    QCOMPARE(dialogs.captions(), QStringList{"Archivo a importar"});
    // Half the bar for reading the file's four lines, then the requests.
    QList<int> shown;
    for (const QList<QVariant>& value : qAsConst(progress))
        shown << value.first().toInt();
    // With four lines the first half follows 50 * line / 4 in whole numbers: 12, 25, 37 and 50.
    QCOMPARE(shown, QList<int>({12, 25, 37, 50, 75, 90, 100}));
    // The repeated new code is not merged: each of its lines makes an item of its own, 6 and 7,
    // with its own price line of 6.5 and 6.75. The query relies on the records beginning with
    // items up to key 5.
    QTRY_COMPARE(_session->rows("SELECT pkyItem, fldName, fldFactoryKey, fldBarcode, codFamily, "
                                "txtDescription FROM invItem WHERE pkyItem > 5 ORDER BY pkyItem"),
                 QStringList({"6|Piña en lata|PIÑA-9|PIÑA-9|3|Autogenerado",
                              "7|Piña en lata|PIÑA-9|PIÑA-9|3|Autogenerado"}));
    QCOMPARE(_session->rows("SELECT codItem, fldPrice, fldDiscount FROM slsPriceListDetail "
                            "WHERE codPriceList = 1 ORDER BY codItem"),
             QStringList({"1|11.25|0", "2|8|5", "3|31|0", "6|6.5|0", "7|6.75|0"}));
    // The long text travelled in Base64.
    QVERIFY(_session->takeSentRequests().join(QString()).contains("J0F1dG9nZW5lcmFkbyc="));
    // Three lines put in above plus the two new items; the open form has to show them without
    // being edited again.
    QTRY_COMPARE(_lines->componentObjectModel()->rowCount(), 5);
}

// Rows and columns in the messages count from 1. Good lines stand before the bad one in the first
// three texts, so an import that stored lines as it read them would be caught. A blank line in the
// middle is refused, whereas the newline that ends the file is not taken for one.
void tst_FormPriceList::importRefusesABadLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank line") << "1|1|AZU-02|Azúcar|9\n\n1|1|NUEVO|Nuevo|2\n"
                                << "tiene número de columnas incorrecto! Fila: '2'";
    QTest::newRow("price that is no number") << "1|1|AZU-02|Azúcar|9\n1|1|NUEVO|Nuevo|2); DROP TABLE invItem; --\n"
                                             << "no numérico en la columna 5! Fila: '2'";
    QTest::newRow("family that is no number") << "1|1|AZU-02|Azúcar|9\n1|1|AZU-02|Azúcar|9\nx|1|NUEVO|Nuevo|2\n"
                                              << "no numérico en la columna 1! Fila: '3'";
    QTest::newRow("six fields") << "1|1|AZU-02|Azúcar|9|0\n" << "Fila: '1'";
}

// That nothing was stored is checked twice: no insert request may leave the form, and items and
// prices must read the same before and after.
void tst_FormPriceList::importRefusesABadLine()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    _form->setProperty("importEncoding", "ISO-8859-1");
    editFirstList();
    const QStringList itemsBefore = _session->rows("SELECT COUNT(*) FROM invItem");
    // Ordered by both columns, so the two readings can be compared text by text.
    const QStringList linesBefore = _session->rows("SELECT codItem, fldPrice FROM slsPriceListDetail ORDER BY 1, 2");
    NKTestFileDialogs dialogs;
    NKTestMessageBoxes boxes;
    dialogs.answer(writeFile("malo.txt", text));
    boxes.answer(QMessageBox::Cancel);
    _session->takeSentRequests();
    field<QPushButton>("pbtImportPrices")->click();
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown().first().text.contains(message), qPrintable(boxes.shown().first().text));
    QVERIFY(boxes.shown().first().text.contains("malo.txt"));
    QVERIFY(!_session->takeSentRequests().join(QString()).contains("RuradaDBInsert"));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM invItem"), itemsBefore);
    QCOMPARE(_session->rows("SELECT codItem, fldPrice FROM slsPriceListDetail ORDER BY 1, 2"), linesBefore);
}

// The currencies' list arriving after a stored list is shown (as on its
// first opening, or when the currencies are read again) leaves the list's
// own currency shown, so that accepting keeps it.
void tst_FormPriceList::currenciesArrivingAfterTheListKeepItsCurrency()
{
    QVERIFY(NKFormTestSession::edit(_form, "2"));
    auto* currency = field<DKForeignComboField>("xfcCurrency");
    QTRY_COMPARE(currency->currentValue(), QString("2"));
    NKComponentBase* currencies = _session->form("FormCurrency");
    QVERIFY(currencies);
    // The spy is connected before the records are asked for, so their arrival cannot be missed.
    QSignalSpy arrived(currencies, &NKComponentBase::dataArrived);
    currencies->browseRecordsXML(currencies->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(20000));
    // The lists are filled once the records are in.
    QVERIFY(NKAwaitedAnswers::waitFor(_form, QStringLiteral("the currencies' list")));
    // The box must be filled and still stand on key 2; key and text are both compared, as they
    // could disagree after a refill.
    QCOMPARE(currency->count(), 3);
    QCOMPARE(currency->currentValue(), QString("2"));
    QCOMPARE(currency->currentText(), QString("Dolares"));
}

// The wholesale list, which no case changes, as the picture shows it: its
// name, type and currency, and its two lines with their items, prices and
// discounts.
void tst_FormPriceList::picture()
{
    QVERIFY(NKFormTestSession::edit(_form, "2"));
    // The picture is taken only once both lines are in, and at a fixed size so that it does not
    // vary with the layout.
    QTRY_COMPARE(_lines->componentObjectModel()->rowCount(), 2);
    _form->resize(560, 520);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormPriceList.png")));
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QString("Mayorista"));
    QCOMPARE(field<DKForeignComboField>("xfcType")->currentValue(), QString("1"));
    QCOMPARE(field<DKForeignComboField>("xfcCurrency")->currentText(), QString("Dolares"));
    QStringList shown;
    const QStandardItemModel* lines = _lines->componentObjectModel();
    // These are the displayed texts, with four decimals for prices and two for discounts, unlike
    // the plain values the other cases read.
    for (int row = 0; row < lines->rowCount(); ++row)
        shown << lines->item(row, 2)->text() + "|" + lines->item(row, 3)->text() + "|" + lines->item(row, 4)->text();
    // Sorted because the order of the rows in the grid is not part of the check. The extra
    // parentheses below keep the macro from splitting its argument at the comma inside the braces.
    shown.sort();
    QCOMPARE(shown, (QStringList{"Arroz|9.0000|2.00", "Café|27.2500|0.00"}));
}

// Supplies main(). The class is declared in a .cpp file, so its generated meta-object code has to
// be included after it.
QTEST_MAIN(tst_FormPriceList)
#include "tst_formpricelist.moc"
