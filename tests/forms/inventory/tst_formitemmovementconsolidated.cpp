/*
 * Drives the stock form through its request interface, its record calls and its export, and checks
 * the answers, the server's stored rows and the written files. The test functions share one
 * session and one loaded form, and Qt Test runs them in the order they are declared, so a change
 * made by one is seen by those after it. The cost and quantity answers therefore come before the
 * test that posts to the same records, and the expectations of the export follow the current
 * record count and stored quantity. Running a single function alone starts from the five loaded
 * records instead.
 */
#include "DKForeignComboField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKInventoryTestSession.h"
#include "NKItemRoles.h"
#include "NKTestFileDialogs.h"
#include "NKTestMainWindow.h"
#include "NKTestMessageBoxes.h"
#include "NKVersion.h"
#include "ScreenshotTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A miss is still a list of the usual length, filled with invalid values, so a caller can index it
// without checking its size first.
const QVariantList noRecord2{QVariant(), QVariant()};
const QVariantList noRecord7{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
// Unlike the lists above, these are valid empty texts: the last-record requests distinguish
// "nothing yet" from "no such record" in this way.
const QVariantList noReply{QString(), QString(), QString(), QString()};

} // namespace

// The consolidated stock against the stand-in server over real TCP: the
// cost and quantity answers from the loaded records (unit costs with two
// decimals while the accounting configuration is missing), the records
// last appended and updated by the server's replies, and the text export
// read back from its file.
class tst_FormItemMovementConsolidated : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void answers_data();
    void answers();
    void lastRecordsOfTheReplies();
    void newOpensTheFirstRecord();
    void exportWritesEveryRecord();
    void exportAsksBeforeReplacing_data();
    void exportAsksBeforeReplacing();
    void exportThatCannotWriteSaysSo();
    void cancelledExportWritesNothing();
    void picture();

private:
    // Runs the export, answering its file dialog with fileName.
    void exportTo(const QString& fileName);
    static QString contents(const QString& fileName);

    // Declared with the raw form pointer below, which is only valid while this session lives.
    std::unique_ptr<NKInventoryTestSession> _session;
    NKComponentBase* _stock = nullptr;
    // Shared by the export tests, which use different file names so that one does not trigger the
    // replace question in another. The folder is removed when the test object is destroyed.
    QTemporaryDir _folder;
};

void tst_FormItemMovementConsolidated::initTestCase()
{
    QVERIFY(_folder.isValid());
    _session = std::make_unique<NKInventoryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _stock = _session->open("FormItemMovementConsolidated");
    QVERIFY(_stock);
    // The expectations below rest on these five records; a different count points to changed
    // fixture data rather than to a fault in a later test.
    QCOMPARE(_stock->componentSetModel()->rowCount(), 5);
}

void tst_FormItemMovementConsolidated::cleanupTestCase()
{
    // The pointer is cleared before the session goes, so it never dangles.
    _stock = nullptr;
    _session.reset();
}

void tst_FormItemMovementConsolidated::answers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QVariant>("answer");
    // Builds the argument in the order the form expects, warehouse first and item second.
    const auto pair = [](const char* warehouse, const char* item) {
        return QVariant(QVariantList{QString(warehouse), QString(item)});
    };
    QTest::newRow("key column") << "FLDKey" << QVariant() << QVariant("pkyItemMovementConsolidated");
    QTest::newRow("item column") << "FLDItem" << QVariant() << QVariant("codItem");
    QTest::newRow("warehouse column") << "FLDWarehouse" << QVariant() << QVariant("codWarehouse");
    QTest::newRow("quantity column") << "FLDQuantity" << QVariant() << QVariant("fldQuantity");
    QTest::newRow("cost column") << "FLDCost" << QVariant() << QVariant("fldCost");
    QTest::newRow("date column") << "FLDDate" << QVariant() << QVariant("fldDate");
    // The stored cost is the total for the quantity, so the unit cost is the quotient: 10 / 3 is
    // cut to two decimals as 3.33, while the quantity keeps four.
    QTest::newRow("10 / 3") << "CurrentCostAndQuantity" << pair("1", "101")
                            << QVariant(QVariantList{QString("3.33"), QString("3.0000")});
    QTest::newRow("10 / 4 without trailing zero") << "CurrentCostAndQuantity" << pair("2", "101")
                                                  << QVariant(QVariantList{QString("2.5"), QString("4.0000")});
    // A quantity of zero answers a unit cost of 0 instead of dividing by it.
    QTest::newRow("no quantity") << "CurrentCostAndQuantity" << pair("1", "102")
                                 << QVariant(QVariantList{QString("0"), QString("0.0000")});
    // The cost of 10 over a quantity of -4 gives -2.5; neither value is made positive.
    QTest::newRow("negative quantity keeps its sign") << "CurrentCostAndQuantity" << pair("2", "102")
                                                      << QVariant(QVariantList{QString("-2.5"), QString("-4.0000")});
    QTest::newRow("no such record") << "CurrentCostAndQuantity" << pair("3", "101") << QVariant(noRecord2);
    // Keys are compared as they stand: " 101" is not trimmed to match 101.
    QTest::newRow("key with a blank") << "CurrentCostAndQuantity" << pair("1", " 101") << QVariant(noRecord2);
    QTest::newRow("only a warehouse") << "CurrentCostAndQuantity"
                                      << QVariant(QVariantList{QString("1")}) << QVariant(noRecord2);
    QTest::newRow("no argument") << "TotalCostAndQuantity" << QVariant() << QVariant(noRecord7);
    // Here the cost stays undivided, 10.0000 rather than 3.33, and the names of the columns come
    // along with the values.
    QTest::newRow("total") << "TotalCostAndQuantity" << pair("1", "101")
                           << QVariant(QVariantList{QString("10.0000"), QString("3.0000"), QString("1"),
                                                    QString("fldCost"), QString("fldQuantity"),
                                                    QString("pkyItemMovementConsolidated"), QString("fldDate")});
    QTest::newRow("no total") << "TotalCostAndQuantity" << pair("9", "101") << QVariant(noRecord7);
    QTest::newRow("unknown request") << "Stock" << pair("1", "101") << QVariant();
}

void tst_FormItemMovementConsolidated::answers()
{
    QFETCH(QString, request);
    QFETCH(QVariant, argument);
    QFETCH(QVariant, answer);
    const QVariant given = _stock->processRequestExec(request, argument);
    // A list of invalid values is itself a valid QVariant, so this check separates a known request
    // that found nothing from an unknown request, which answers an invalid value.
    QCOMPARE(given.isValid(), answer.isValid());
    QCOMPARE(given, answer);
}

void tst_FormItemMovementConsolidated::lastRecordsOfTheReplies()
{
    // Before any reply of the server: four empty texts.
    QCOMPARE(_stock->processRequestExec("LastAddedCostAndQuantity", QVariant()), QVariant(noReply));
    // Both requests have to be asked before the first posting, since a reply of the server
    // replaces the empty texts.
    QCOMPARE(_stock->processRequestExec("LastEditedCostAndQuantity", QVariant()), QVariant(noReply));

    // A posting adds a record and updates another with an expression over
    // the stored quantity, as the movement lines post them.
    const QList<int> modifiers = NKVersion::defaultModifiers();
    _stock->addRecord({QStringList{"NULL", "2", "301", "5", "50", "'2026-12-10'"}}, {modifiers}, {}, true);
    // The reply arrives over TCP after the call has returned, so the request is repeated until it
    // matches or times out. The cost of 50 over 5 units gives 10, followed by the warehouse and
    // the item.
    QTRY_COMPARE(_stock->processRequestExec("LastAddedCostAndQuantity", QVariant()),
                 QVariant(QVariantList{QString("10"), QString("5.0000"), QString("2"), QString("301")}));
    // The first value is the key of the record to change, matched by position with the field
    // names. The second is evaluated by the server, so the form learns the result only from the
    // reply.
    _stock->editRecord({QStringList{"1", "fldQuantity + 3"}},
                       {"pkyItemMovementConsolidated", "fldQuantity"}, QString(), true);
    // The 3 units become 6 while the cost stays 10, so the unit cost falls from 3.33 to 10 / 6 =
    // 1.67.
    QTRY_COMPARE(_stock->processRequestExec("LastEditedCostAndQuantity", QVariant()),
                 QVariant(QVariantList{QString("1.67"), QString("6.0000"), QString("1"), QString("101")}));
    QCOMPARE(_session->rows("SELECT fldQuantity FROM invItemMovementConsolidated WHERE pkyItemMovementConsolidated = 1"),
             QStringList{"6"});
    // The answers read the updated record.
    QCOMPARE(_stock->processRequestExec("CurrentCostAndQuantity", QVariantList{"1", "101"}),
             QVariant(QVariantList{QString("1.67"), QString("6.0000")}));
}

void tst_FormItemMovementConsolidated::newOpensTheFirstRecord()
{
    _stock->addSetup();
    QCOMPARE(_stock->componentCurrentAction(), int(NKComponentBase::Editing));
    QCOMPARE(_stock->findChild<QLineEdit*>("xpkItemMovementConsolidated")->text(),
             _stock->componentSetModel()->index(0, 0).data(NKItemRoles::ValueRole).toString());
}

void tst_FormItemMovementConsolidated::exportTo(const QString& fileName)
{
    NKTestFileDialogs dialogs;
    dialogs.answer(fileName);
    // The call runs in this thread and returns after the dialog has been answered, so the captions
    // can be checked right away. It fails if the form has no invokable method of that name.
    QVERIFY(QMetaObject::invokeMethod(_stock, "functionExport"));
    // A failed check in this helper leaves only the helper; the calling test goes on to its own
    // checks.
    QCOMPARE(dialogs.captions(), QStringList{"Archivo a grabar"});
    QCOMPARE(dialogs.unexpected(), 0);
}

QString tst_FormItemMovementConsolidated::contents(const QString& fileName)
{
    QFile file(fileName);
    // The marker keeps a missing file apart from an empty one, which would give an empty text.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no file)");
    return QString::fromUtf8(file.readAll());
}

void tst_FormItemMovementConsolidated::exportWritesEveryRecord()
{
    // A cost that reached the form in exponent notation is written in full.
    QStandardItemModel* records = _stock->componentSetModel();
    int vehicleRow = -1;
    for (int row = 0; row < records->rowCount(); ++row) {
        // Both keys are compared because item 301 also has a record in warehouse 2 once the
        // posting test has run.
        if (records->index(row, 2).data(NKItemRoles::ValueRole).toString() == "301"
            && records->index(row, 1).data(NKItemRoles::ValueRole).toString() == "3")
            vehicleRow = row;
    }
    QVERIFY(vehicleRow >= 0);
    // Only the loaded record changes, not the server's row, which shows that the export writes
    // what the form holds. The value is not put back; the later export tests only count lines.
    records->item(vehicleRow, 4)->setData("1.5e+07", NKItemRoles::ValueRole);

    const QString fileName = _folder.filePath("stock.txt");
    NKTestMessageBoxes boxes;
    exportTo(fileName);
    QCOMPARE(boxes.shown().size(), 0);
    QStringList lines = contents(fileName).split('\n');
    // The last record ends with a line break too, so splitting leaves one empty text at the end,
    // which must go before the lines are counted.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), records->rowCount());
    // Item 101 in warehouse 1 as stored now (other tests post to it).
    const QString stored = _session->rows("SELECT printf('%.4f', fldQuantity) FROM invItemMovementConsolidated "
                                          "WHERE codWarehouse = 1 AND codItem = 101").value(0);
    QVERIFY2(lines.contains("101,Gaseosa Cola,UNID,10.0000," + stored + ",1,,"), qPrintable(lines.join('\n')));
    // A name holding the separator is put in quotes, so its comma does not start another field.
    QVERIFY2(lines.contains("102,\"Agua, sin gas\",UNID,10.0000,-4.0000,2,,"), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("301,Camioneta,UNID,15000000,2.0000,3,,"), qPrintable(lines.join('\n')));
}

void tst_FormItemMovementConsolidated::exportAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("kept") << int(QMessageBox::Cancel) << false;
    QTest::newRow("replaced") << int(QMessageBox::Ok) << true;
}

void tst_FormItemMovementConsolidated::exportAsksBeforeReplacing()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QString fileName = _folder.filePath("existing.txt");
    QFile existing(fileName);
    // Truncating gives both data rows the same one-line file, whatever the previous row left in
    // it.
    QVERIFY(existing.open(QIODevice::WriteOnly | QIODevice::Truncate));
    existing.write("earlier export\n");
    existing.close();

    NKTestMessageBoxes boxes;
    // The answer is set beforehand because the question blocks the export until it is closed.
    boxes.answer(QMessageBox::StandardButton(answer));
    exportTo(fileName);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().at(0).title, QString("Stock Consolidado"));
    QCOMPARE(boxes.shown().at(0).text,
             QString("El archivo '%1' ya existe. ¿Desea reemplazarlo?").arg(fileName));
    QCOMPARE(contents(fileName) == "earlier export\n", !replaced);
    // A kept file still has its one line. A replaced one has a line for each record, so the old
    // text is neither appended to nor partly left.
    QCOMPARE(contents(fileName).count('\n'), replaced ? _stock->componentSetModel()->rowCount() : 1);
}

void tst_FormItemMovementConsolidated::exportThatCannotWriteSaysSo()
{
    // Opening a file does not create its folder, so writing fails here without depending on file
    // permissions.
    const QString fileName = _folder.filePath("no-such-folder/stock.txt");
    NKTestMessageBoxes boxes;
    exportTo(fileName);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().at(0).text, QString("No se pudo guardar archivo '%1'").arg(fileName));
    QCOMPARE(boxes.shown().at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Cancel));
    QCOMPARE(boxes.shown().at(0).icon, QMessageBox::Warning);
    QCOMPARE(boxes.shown().at(0).styleSheet, QString("* { font: 8pt \"Luxi Sans\" } \n"));
    QVERIFY(!QFile::exists(fileName));
}

void tst_FormItemMovementConsolidated::cancelledExportWritesNothing()
{
    const QStringList before = QDir(_folder.path()).entryList(QDir::Files);
    NKTestMessageBoxes boxes;
    // An empty name is what a Qt file dialog returns when the user cancels it.
    exportTo(QString());
    // The warning names no file: none was chosen.
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().at(0).text, QString("No se pudo guardar archivo ''"));
    // Comparing with the earlier listing allows for files that other export tests have already
    // left in the folder.
    QCOMPARE(QDir(_folder.path()).entryList(QDir::Files), before);
}

// The form as the user sees it, showing the stock of an item in a
// warehouse.
void tst_FormItemMovementConsolidated::picture()
{
    // The item's list shows the items' form's records.
    QVERIFY(_session->open("FormItem"));
    // Record 2 is item 101 in warehouse 2, which the posting test leaves alone, so its 4 units
    // hold in a full run as well.
    QVERIFY(NKFormTestSession::edit(_stock, "2"));
    _stock->resize(760, 360);
    QVERIFY(ScreenshotTestSupport::save(_stock, QStringLiteral("FormItemMovementConsolidated.png")));
    QCOMPARE(_stock->findChild<DKForeignComboField*>("xfcWarehouse")->currentValue(), QString("2"));
    QCOMPARE(_stock->findChild<DKForeignComboField*>("xfcItem")->currentValue(), QString("101"));
    QCOMPARE(_stock->findChild<DKRegularField*>("xrfQuantity")->text(), QString("4.0000"));
    // The field shows the total cost of the record, not the unit cost of 2.5 that the request
    // answers.
    QCOMPARE(_stock->findChild<DKRegularField*>("xrfCost")->text(), QString("10.0000"));
}

QTEST_MAIN(tst_FormItemMovementConsolidated)
#include "tst_formitemmovementconsolidated.moc"
