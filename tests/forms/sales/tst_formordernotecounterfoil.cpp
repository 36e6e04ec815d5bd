#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSalesTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QFrame>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Columns of the book's number lines.
constexpr int keyColumn = 0;
constexpr int numberColumn = 2;
constexpr int statusColumn = 3;

} // namespace

// The counterfoil books of order notes against the stand-in server over
// real TCP: a new book starts after the highest number of every book and
// has its number lines prepared for its range, the range follows the
// quantity of an unused book, a used book cannot be changed, a book needs
// its default warehouse and sales place, and one whose range cannot be
// prepared is not stored.
class tst_FormOrderNoteCounterfoil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void describesItself();
    void newBookStartsAfterEveryBook();
    void quantityMovesTheEnd();
    void usedBookIsReadOnly();
    void unusedBookShowsItsQuantity();
    void bookNeedsWarehouseAndSalesPlace();
    void newBookIsStored();
    void rangeThatCannotBePreparedRefusesTheSave();
    void picture();
    // Last: every book is deleted.
    void firstBookStartsAtOne();

private:
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // The ranges ("start-end") the number lines were asked to hold since
    // the last call.
    QStringList preparedRanges() const;

    std::unique_ptr<NKSalesTestSession> _session;
    NKComponentBase* _form = nullptr;
};

void tst_FormOrderNoteCounterfoil::initTestCase()
{
    _session = std::make_unique<NKSalesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(_session->form("FormOrderNoteCounterfoilDetail"));
    _form = _session->open("FormOrderNoteCounterfoil");
    QVERIFY(_form);
    QCOMPARE(_form->componentSetModel()->rowCount(), 2);
}

void tst_FormOrderNoteCounterfoil::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

// The numbers the book's line form holds ready to be saved with the book,
// as "first-last"; each number once and every number between them.
QStringList tst_FormOrderNoteCounterfoil::preparedRanges() const
{
    const QStandardItemModel* lines = _session->form("FormOrderNoteCounterfoilDetail")->componentObjectModel();
    QList<int> numbers;
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (lines->item(row, keyColumn)->data(NKItemRoles::ValueRole).toString().toInt() > 0)
            continue;
        numbers << lines->item(row, numberColumn)->data(NKItemRoles::ValueRole).toInt();
        if (lines->item(row, statusColumn)->data(NKItemRoles::ValueRole).toString() != QLatin1String("5"))
            return {QStringLiteral("a number not free")};
    }
    if (numbers.isEmpty())
        return {};
    std::sort(numbers.begin(), numbers.end());
    if (numbers.last() - numbers.first() + 1 != numbers.size())
        return {QStringLiteral("numbers missing or twice")};
    return {QStringLiteral("%1-%2").arg(numbers.first()).arg(numbers.last())};
}

void tst_FormOrderNoteCounterfoil::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Register));
    QCOMPARE(_form->title(), QString("Talonario de Pedidos"));
    QCOMPARE(_form->dbTable(), QString("slsOrderNoteCounterfoil"));
    QCOMPARE(_form->processRequestExec("FLDKey", QVariant()), QVariant("pkyOrderNoteCounterfoil"));
    QCOMPARE(_form->processRequestExec("FLDIsUsed", QVariant()), QVariant("fldIsUsed"));
    QCOMPARE(_form->processRequestExec("FLDStatus", QVariant()), QVariant());
    QCOMPARE(field<QSpinBox>("sbxQuantity")->styleSheet(), QString("background-color: #D8E2EC"));
}

void tst_FormOrderNoteCounterfoil::newBookStartsAfterEveryBook()
{
    _form->addSetup();
    // Books 1 to 100 and 101 to 150 are on record.
    QCOMPARE(field<DKIntegerField>("xifStartNumber")->value(), 151);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 250);
    QCOMPARE(preparedRanges(), QStringList{"151-250"});
    QCOMPARE(field<DKBooleanField>("xbfIsUsed")->text(), QString("Sin Usar"));
    QCOMPARE(_form->processRequestExec("IsUsed", QVariant()), QVariant(false));
    QVERIFY(field<QFrame>("frmMain")->isEnabled());
}

void tst_FormOrderNoteCounterfoil::quantityMovesTheEnd()
{
    _form->addSetup();
    field<QSpinBox>("sbxQuantity")->setValue(25);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 175);
    QCOMPARE(preparedRanges(), QStringList{"151-175"});
}

void tst_FormOrderNoteCounterfoil::usedBookIsReadOnly()
{
    QVERIFY(NKFormTestSession::edit(_form, "1"));
    QVERIFY(field<DKBooleanField>("xbfIsUsed")->isChecked());
    QCOMPARE(field<DKBooleanField>("xbfIsUsed")->text(), QString("Usado"));
    QVERIFY(!field<QFrame>("frmMain")->isEnabled());
    QCOMPARE(field<QSpinBox>("sbxQuantity")->value(), 100);
    QCOMPARE(_form->processRequestExec("IsUsed", QVariant()), QVariant(true));
    field<QSpinBox>("sbxQuantity")->setValue(10);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 100);
    QVERIFY(preparedRanges().isEmpty());
}

void tst_FormOrderNoteCounterfoil::unusedBookShowsItsQuantity()
{
    QVERIFY(NKFormTestSession::edit(_form, "2"));
    QCOMPARE(field<QSpinBox>("sbxQuantity")->value(), 50);
    QVERIFY(preparedRanges().isEmpty());
    QVERIFY(field<QFrame>("frmMain")->isEnabled());
    field<QSpinBox>("sbxQuantity")->setValue(60);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QCOMPARE(preparedRanges(), QStringList{"101-160"});
}

void tst_FormOrderNoteCounterfoil::bookNeedsWarehouseAndSalesPlace()
{
    _form->addSetup();
    field<DKPrimaryKey>("xpkOrderNoteCounterfoil")->setText("9");
    field<DKForeignComboField>("xfcDefaultWarehouse")->setCurrentIndex(-1);
    field<DKForeignComboField>("xfcDefaultSalesPlace")->setCurrentIndex(-1);
    _session->clearRecords();
    QVERIFY(!_form->validateFormRecord(nullptr));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             QStringList({"Es necesario crear por lo menos un almacén",
                          "Es necesario crear por lo menos un local de ventas"}));
}

void tst_FormOrderNoteCounterfoil::newBookIsStored()
{
    _form->addSetup();
    field<DKPrimaryKey>("xpkOrderNoteCounterfoil")->setText("3");
    field<DKRegularField>("xrfSerial")->setText("C");
    // The quantity stays as the last book left it.
    field<QSpinBox>("sbxQuantity")->setValue(100);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    field<DKForeignComboField>("xfcDefaultWarehouse")->setCurrentValue("1");
    field<DKForeignComboField>("xfcDefaultSalesPlace")->setCurrentValue("1");
    const bool saved = _session->accept(_form);
    const QStringList log = _session->host().logTexts();
    QVERIFY2(saved, qPrintable(log.mid(qMax(0, log.size() - 4)).join('\n')));
    QCOMPARE(_session->rows("SELECT fldSerial, fldIsUsed, codDefaultWarehouse, codDefaultSalesPlace, "
                            "fldStartNumber, fldEndNumber FROM slsOrderNoteCounterfoil "
                            "WHERE pkyOrderNoteCounterfoil = 3"),
             QStringList{"C|0|1|1|151|250"});
    // Its numbers are stored with it, every one free.
    QCOMPARE(_session->rows("SELECT COUNT(*) || '|' || MIN(fldNumber) || '|' || MAX(fldNumber) || '|' || "
                            "SUM(codStatus = 5) FROM slsOrderNoteCounterfoilDetail WHERE codOrderNoteCounterfoil = 3"),
             QStringList{"100|151|250|100"});
}

// A book of more numbers than its lines can hold ready is refused with the
// reason, and keeps none of the numbers an earlier quantity prepared; with
// its quantity mended, Accept stores it once with every number.
void tst_FormOrderNoteCounterfoil::rangeThatCannotBePreparedRefusesTheSave()
{
    _form->addSetup();
    // The new book starts after every book on record (250 when the new book
    // of an earlier case was stored, else 150).
    const int start = field<DKIntegerField>("xifStartNumber")->value();
    QCOMPARE(start, _session->rows("SELECT MAX(fldEndNumber) + 1 FROM slsOrderNoteCounterfoil").value(0).toInt());
    const QString range = QStringLiteral("%1-%2").arg(start).arg(start + 99);
    field<DKPrimaryKey>("xpkOrderNoteCounterfoil")->setText("4");
    field<DKRegularField>("xrfSerial")->setText("D");
    field<DKForeignComboField>("xfcDefaultWarehouse")->setCurrentValue("1");
    field<DKForeignComboField>("xfcDefaultSalesPlace")->setCurrentValue("1");
    QCOMPARE(preparedRanges(), QStringList{range});
    field<QSpinBox>("sbxQuantity")->setValue(20000);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), start + 19999);
    QVERIFY(preparedRanges().isEmpty());
    _session->clearRecords();
    QVERIFY(!_session->accept(_form));
    QVERIFY2(_session->logTexts(NKComponentBase::WarningMessage)
                 .contains("'AddOrderNotes' pide 20000 líneas; se preparan a lo sumo 10000. No se grabó nada: elija "
                           "un rango que se pueda preparar."),
             qPrintable(_session->logTexts(NKComponentBase::WarningMessage).join('\n')));
    const QString stored = "SELECT (SELECT COUNT(*) FROM slsOrderNoteCounterfoil WHERE pkyOrderNoteCounterfoil = 4) "
                           "|| '|' || COUNT(*) || '|' || IFNULL(MIN(fldNumber), '-') || '|' || "
                           "IFNULL(MAX(fldNumber), '-') FROM slsOrderNoteCounterfoilDetail "
                           "WHERE codOrderNoteCounterfoil = 4";
    QCOMPARE(_session->rows(stored), QStringList{"0|0|-|-"});

    field<QSpinBox>("sbxQuantity")->setValue(100);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT fldStartNumber || '-' || fldEndNumber FROM slsOrderNoteCounterfoil "
                            "WHERE pkyOrderNoteCounterfoil = 4"),
             QStringList{range});
    QCOMPARE(_session->rows(stored), QStringList{QStringLiteral("1|100|%1|%2").arg(start).arg(start + 99)});
}

void tst_FormOrderNoteCounterfoil::firstBookStartsAtOne()
{
    _session->rows("DELETE FROM slsOrderNoteCounterfoil");
    QSignalSpy arrived(_form, &NKComponentBase::dataArrived);
    _form->browseRecordsXML(_form->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(20000));
    QCOMPARE(_form->totalRecords(), 0);
    _form->addSetup();
    // The quantity stays as the last book shown left it.
    field<QSpinBox>("sbxQuantity")->setValue(100);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QCOMPARE(field<DKIntegerField>("xifStartNumber")->value(), 1);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 100);
    QCOMPARE(preparedRanges(), QStringList{"1-100"});
}

// The form as the user sees it, showing the unused book B of the test
// records.
void tst_FormOrderNoteCounterfoil::picture()
{
    QVERIFY(NKFormTestSession::edit(_form, "2"));
    _form->resize(760, 420);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormOrderNoteCounterfoil.png")));
    QCOMPARE(field<DKRegularField>("xrfSerial")->text(), QString("B"));
    QCOMPARE(field<DKIntegerField>("xifStartNumber")->value(), 101);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 150);
    QCOMPARE(field<QSpinBox>("sbxQuantity")->value(), 50);
    QCOMPARE(field<DKBooleanField>("xbfIsUsed")->text(), QString("Sin Usar"));
    QCOMPARE(field<QDateEdit>("xdfDate")->date(), QDate(2026, 2, 1));
    QCOMPARE(field<DKForeignComboField>("xfcDefaultWarehouse")->currentValue(), QString("1"));
    QCOMPARE(field<DKForeignComboField>("xfcDefaultSalesPlace")->currentValue(), QString("1"));
}

QTEST_MAIN(tst_FormOrderNoteCounterfoil)
#include "tst_formordernotecounterfoil.moc"
