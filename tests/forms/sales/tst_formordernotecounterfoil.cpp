#include "DKBooleanField.h"
#include "DKForeignComboField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKSalesTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QFrame>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The counterfoil books of order notes against the stand-in server over
// real TCP: a new book starts after the highest number of every book and
// has its number lines prepared for its range, the range follows the
// quantity of an unused book, a used book cannot be changed, and a book
// needs its default warehouse and sales place.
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
    void firstBookStartsAtOne();
    void picture();

private:
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // The ranges ("start-end") the number lines were asked to hold since
    // the last call.
    QStringList takeAskedRanges();

    std::unique_ptr<NKSalesTestSession> _session;
    NKComponentBase* _form = nullptr;
    std::unique_ptr<QSignalSpy> _numbers;
};

void tst_FormOrderNoteCounterfoil::initTestCase()
{
    _session = std::make_unique<NKSalesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    NKComponentBase* numbers = _session->form("FormOrderNoteCounterfoilDetail");
    QVERIFY(numbers);
    _numbers = std::make_unique<QSignalSpy>(numbers, &NKComponentBase::customData);
    _form = _session->open("FormOrderNoteCounterfoil");
    QVERIFY(_form);
    QCOMPARE(_form->componentSetModel()->rowCount(), 2);
}

void tst_FormOrderNoteCounterfoil::cleanupTestCase()
{
    _numbers.reset();
    _form = nullptr;
    _session.reset();
}

QStringList tst_FormOrderNoteCounterfoil::takeAskedRanges()
{
    QStringList ranges;
    for (const QList<QVariant>& signal : qAsConst(*_numbers)) {
        const QVariantList notified = signal.value(0).toList();
        const QVariantList range = notified.value(1).toList();
        if (notified.value(0).toString() == QLatin1String("AddOrderNotes") && range.size() == 2)
            ranges << QStringLiteral("%1-%2").arg(range.at(0).toInt()).arg(range.at(1).toInt());
    }
    _numbers->clear();
    return ranges;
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
    takeAskedRanges();
    _form->addSetup();
    // Books 1 to 100 and 101 to 150 are on record.
    QCOMPARE(field<DKIntegerField>("xifStartNumber")->value(), 151);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 250);
    QCOMPARE(takeAskedRanges(), QStringList{"151-250"});
    QCOMPARE(field<DKBooleanField>("xbfIsUsed")->text(), QString("Sin Usar"));
    QCOMPARE(_form->processRequestExec("IsUsed", QVariant()), QVariant(false));
    QVERIFY(field<QFrame>("frmMain")->isEnabled());
}

void tst_FormOrderNoteCounterfoil::quantityMovesTheEnd()
{
    _form->addSetup();
    takeAskedRanges();
    field<QSpinBox>("sbxQuantity")->setValue(25);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 175);
    QCOMPARE(takeAskedRanges(), QStringList{"151-175"});
}

void tst_FormOrderNoteCounterfoil::usedBookIsReadOnly()
{
    QVERIFY(NKFormTestSession::edit(_form, "1"));
    QVERIFY(field<DKBooleanField>("xbfIsUsed")->isChecked());
    QCOMPARE(field<DKBooleanField>("xbfIsUsed")->text(), QString("Usado"));
    QVERIFY(!field<QFrame>("frmMain")->isEnabled());
    QCOMPARE(field<QSpinBox>("sbxQuantity")->value(), 100);
    QCOMPARE(_form->processRequestExec("IsUsed", QVariant()), QVariant(true));
    takeAskedRanges();
    field<QSpinBox>("sbxQuantity")->setValue(10);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 100);
    QVERIFY(takeAskedRanges().isEmpty());
}

void tst_FormOrderNoteCounterfoil::unusedBookShowsItsQuantity()
{
    takeAskedRanges();
    QVERIFY(NKFormTestSession::edit(_form, "2"));
    QCOMPARE(field<QSpinBox>("sbxQuantity")->value(), 50);
    QVERIFY(takeAskedRanges().isEmpty());
    QVERIFY(field<QFrame>("frmMain")->isEnabled());
    field<QSpinBox>("sbxQuantity")->setValue(60);
    emit field<QSpinBox>("sbxQuantity")->editingFinished();
    QCOMPARE(takeAskedRanges(), QStringList{"101-160"});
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
}

void tst_FormOrderNoteCounterfoil::firstBookStartsAtOne()
{
    _session->rows("DELETE FROM slsOrderNoteCounterfoil");
    QSignalSpy arrived(_form, &NKComponentBase::dataArrived);
    _form->browseRecordsXML(_form->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(20000));
    QCOMPARE(_form->totalRecords(), 0);
    takeAskedRanges();
    _form->addSetup();
    QCOMPARE(field<DKIntegerField>("xifStartNumber")->value(), 1);
    QCOMPARE(field<DKIntegerField>("xifEndNumber")->value(), 100);
    QCOMPARE(takeAskedRanges(), QStringList{"1-100"});
}

// The form as the user sees it, with the record it shows.
void tst_FormOrderNoteCounterfoil::picture()
{
    _form->resize(760, 420);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormOrderNoteCounterfoil.png")));
}

QTEST_MAIN(tst_FormOrderNoteCounterfoil)
#include "tst_formordernotecounterfoil.moc"
