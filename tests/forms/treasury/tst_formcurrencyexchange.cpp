#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKTestMainWindow.h"
#include "NKTreasuryTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

const QDate marchDate(2021, 3, 5);
const QDate closedDate(2021, 4, 12);
constexpr int waitMs = 10000;
const QString bolivianos = "1";
const QString dollars = "2";

} // namespace

// The currency exchange against the stand-in server over real TCP: an
// exchange saved with its two petty-cash movements, their links and the
// entry of its difference in one request, read back and annulled with its
// movements; a save the server refuses, then accepted again; the checks of
// a new exchange and of an annulment. Box 1 of user 1 holds 1000
// bolivianos for these cases; one dollar is worth 6.96 bolivianos.
class tst_FormCurrencyExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void describesItself();
    void requests_data();
    void requests();
    void outTotalAgainstTheBalance_data();
    void outTotalAgainstTheBalance();
    void exchangeSavedAndAnnulled_data();
    void exchangeSavedAndAnnulled();
    void refusedEntryAcceptedAgain();
    void checksOfANewExchange_data();
    void checksOfANewExchange();
    void annulmentRefused_data();
    void annulmentRefused();
    void generatedExchangeAnnulledFromItsOrigin();
    void annulmentKeepsAMovementBeingTyped();

private:
    template <class Widget>
    Widget* field(const char* name) const
    {
        return _form->findChild<Widget*>(name);
    }
    // A new exchange in box, out and in totals in those currencies; false
    // when a field did not take its value.
    bool startExchange(const QString& outTotal, const QString& inTotal, const QDate& date = marchDate,
                       const QString& box = "1", const QString& outCurrency = bolivianos,
                       const QString& inCurrency = dollars);
    bool pick(const char* combo, const QString& key);
    void type(const char* name, const QString& text);
    // Saves a 700 for 100 dollars exchange; its key, empty when not saved.
    QString saveExchange(const QString& outTotal = "700");
    QString lastExchange() const;
    QString balanceOf(const QString& currency, const QString& box = "1") const;
    // Reads the form's records again from the server, as they now are.
    bool reload(const QString& formName);
    QStringList warnings() const { return _session->logTexts(NKComponentBase::WarningMessage); }

    std::unique_ptr<NKTreasuryTestSession> _session;
    NKComponentBase* _form = nullptr;
};

void tst_FormCurrencyExchange::initTestCase()
{
    _session = std::make_unique<NKTreasuryTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = _session->openCurrencyExchange();
    QVERIFY(_form);
}

void tst_FormCurrencyExchange::init()
{
    _session->clearRecords();
    // Every case starts from the same cash.
    _session->rows("UPDATE ptcPettyCashDetail SET fldBalance = 1000 WHERE codPettyCash = 1 AND codCurrency = 1");
    _session->rows("DELETE FROM ptcPettyCashDetail WHERE codPettyCash = 1 AND codCurrency = 2");
    _session->rows("UPDATE actFiscalMonth SET fldOpen = 1 WHERE fldYear = 2021 AND fldMonth = 3");
    QVERIFY(reload("FormFiscalMonth"));
}

void tst_FormCurrencyExchange::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

// ---- Helpers -------------------------------------------------------------------------------

bool tst_FormCurrencyExchange::pick(const char* combo, const QString& key)
{
    auto* box = field<DKForeignComboField>(combo);
    return QTest::qWaitFor(
        [box, key] {
            if (box->currentValue() != key)
                box->setCurrentValue(key);
            return box->currentValue() == key;
        },
        waitMs);
}

void tst_FormCurrencyExchange::type(const char* name, const QString& text)
{
    auto* edit = field<QLineEdit>(name);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
    QMetaObject::invokeMethod(edit, "editingFinished");
}

bool tst_FormCurrencyExchange::startExchange(const QString& outTotal, const QString& inTotal, const QDate& date,
                                             const QString& box, const QString& outCurrency,
                                             const QString& inCurrency)
{
    if (!QMetaObject::invokeMethod(_form, "functionAddRecord")
        || _form->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    field<DKDateField>("xdfDate")->setDate(date);
    if (!QTest::qWaitFor([rate] { return rate->status() == DKForeignTextField::Valid; }, waitMs))
        return false;
    if (!NKTreasuryTestSession::typeKey(_form, "xftPettyCash", box))
        return false;
    if (!pick("xfcOutCurrency", outCurrency) || !pick("xfcInCurrency", inCurrency))
        return false;
    field<QPlainTextEdit>("xtfDescription")->setPlainText("Compra de dólares");
    type("xrfInTotal", inTotal);
    type("xrfOutTotal", outTotal);
    return true;
}

QString tst_FormCurrencyExchange::lastExchange() const
{
    return _session->rows("SELECT MAX(pkyCurrencyExchange) FROM ptcCurrencyExchange").value(0);
}

QString tst_FormCurrencyExchange::balanceOf(const QString& currency, const QString& box) const
{
    return _session
        ->rows(QString("SELECT printf('%g', fldBalance) FROM ptcPettyCashDetail WHERE codPettyCash = %1 AND "
                       "codCurrency = %2")
                   .arg(box, currency))
        .join(',');
}

bool tst_FormCurrencyExchange::reload(const QString& formName)
{
    NKComponentBase* form = _session->form(formName);
    QSignalSpy arrived(form, &NKComponentBase::dataArrived);
    form->browseRecordsXML(form->dbTable(), 0, true, true, QString(), true, false, true);
    return arrived.wait(waitMs);
}

QString tst_FormCurrencyExchange::saveExchange(const QString& outTotal)
{
    const QString before = lastExchange();
    if (!startExchange(outTotal, "100") || !_session->accept(_form))
        return QString();
    const QString key = lastExchange();
    return key != before ? key : QString();
}

// ---- Identity, requests and balances -------------------------------------------------------

void tst_FormCurrencyExchange::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_form->title(), QString("Cambio de Moneda"));
    QCOMPARE(_form->componentName(), QString("FormCurrencyExchange"));
    QCOMPARE(_form->dbTable(), QString("ptcCurrencyExchange"));
    QVERIFY(!field<DKForeignTextField>("xftExchangeRate")->isEnabled());
    QCOMPARE(field<DKForeignTextField>("xftPettyCash")->recordFilter(), QString("BelongsToUser"));
    for (const char* balance : {"ledOutBalance", "ledInBalance"}) {
        QVERIFY(field<QLineEdit>(balance)->isReadOnly());
        QCOMPARE(field<QLineEdit>(balance)->styleSheet(), QString("background-color: #D8E2EC;"));
    }
    for (const char* movement : {"xfcPettyCashInMovement", "xfcPettyCashOutMovement"}) {
        QCOMPARE(field<DKForeignComponent>(movement)->foreignComponentName(), QString("FormPettyCashMovement"));
        QVERIFY(!field<DKForeignComponent>(movement)->generateRecord());
    }
}

void tst_FormCurrencyExchange::requests_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::newRow("key") << "FLDKey" << "pkyCurrencyExchange";
    QTest::newRow("rate") << "FLDExchangeRate" << "codExchangeRate";
    QTest::newRow("date") << "CurrentDate" << "2021-03-05";
    // The cost centre of box 1's city.
    QTest::newRow("destiny") << "Destiny" << "10";
    QTest::newRow("origin") << "Origin" << "10";
    QTest::newRow("print the entry") << "PrintAccountEntry" << "false";
    QTest::newRow("unknown") << "Nothing" << "";
}

void tst_FormCurrencyExchange::requests()
{
    QVERIFY(startExchange("10", "1"));
    QFETCH(QString, request);
    QTEST(_form->processRequestExec(request, QVariant()).toString(), "answer");
    QVERIFY(NKFormTestSession::discard(_form));
}

void tst_FormCurrencyExchange::outTotalAgainstTheBalance_data()
{
    QTest::addColumn<QString>("outTotal");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("valid");
    QTest::newRow("the whole balance") << "1000" << "1000" << true;
    QTest::newRow("a cent more") << "1000.01" << "1000.01" << false;
    QTest::newRow("empty") << "" << "0" << false;
    QTest::newRow("zero") << "0" << "0" << false;
}

void tst_FormCurrencyExchange::outTotalAgainstTheBalance()
{
    QFETCH(QString, outTotal);
    QVERIFY(startExchange(outTotal, "100"));
    // The box's balance in each currency; none in dollars yet.
    QCOMPARE(field<QLineEdit>("ledOutBalance")->text().toDouble(), 1000.0);
    QCOMPARE(field<QLineEdit>("ledInBalance")->text(), QString("0"));
    QTEST(field<QLineEdit>("xrfOutTotal")->text(), "shown");
    QTEST(field<DKRegularField>("xrfOutTotal")->status(), "valid");
    // Another currency shows its balance at once.
    QVERIFY(pick("xfcOutCurrency", "3"));
    QCOMPARE(field<QLineEdit>("ledOutBalance")->text(), QString("0"));
    QVERIFY(NKFormTestSession::discard(_form));
}

// ---- Save, reload and annulment ------------------------------------------------------------

void tst_FormCurrencyExchange::exchangeSavedAndAnnulled_data()
{
    QTest::addColumn<QString>("outTotal");
    // The entry's lines, account|debit|credit, by account; none without
    // a difference.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("description");
    // 100 dollars are worth 696 bolivianos: paying more is a loss, which
    // credits the box and debits the exchange difference.
    QTest::newRow("loss") << "700" << QStringList{"111|0|4", "513|4|0"} << "Compra de dólares";
    QTest::newRow("gain") << "690" << QStringList{"111|6|0", "513|0|6"} << "Compra de dólares";
    // Without a description of its own the movements' ends with the line
    // break after the date.
    QTest::newRow("no difference") << "696" << QStringList{} << "";
}

void tst_FormCurrencyExchange::exchangeSavedAndAnnulled()
{
    QFETCH(QString, outTotal);
    QFETCH(QStringList, lines);
    QFETCH(QString, description);
    QVERIFY(startExchange(outTotal, "100"));
    field<QPlainTextEdit>("xtfDescription")->setPlainText(description);
    if (!lines.isEmpty() && outTotal == "700")
        QVERIFY(ScreenshotTestSupport::save(_form, "FormCurrencyExchange.png"));
    _session->takeSentRequests();
    QVERIFY(_session->accept(_form));
    const QString request = NKTreasuryTestSession::onlySave(_session->takeSentRequests(), "ptcCurrencyExchange");
    QVERIFY(!request.isEmpty());
    QStringList expected{"Insert ptcCurrencyExchange",
                         "Insert ptcPettyCashMovement",
                         "Insert ptcPettyCashDetail",
                         "Update ptcPettyCashDetail pkyPettyCashDetail,fldBalance = LID - ptcPettyCashDetail - 0|"
                         "fldBalance + 100",
                         "Update ptcCurrencyExchange pkyCurrencyExchange,codPettyCashInMovement = "
                         "LID - ptcCurrencyExchange - 0|LID - ptcPettyCashMovement - 0",
                         "Insert ptcPettyCashMovement",
                         "Update ptcPettyCashDetail fldBalance,fldBalance = 0|fldBalance - " + outTotal,
                         "Update ptcCurrencyExchange pkyCurrencyExchange,codPettyCashOutMovement = "
                         "LID - ptcCurrencyExchange - 0|LID - ptcPettyCashMovement - 0"};
    const QStringList sections = NKTreasuryTestSession::outline(request);
    QCOMPARE(sections.mid(0, expected.size()), expected);
    // The one request holds the entry and its link when there is one.
    QCOMPARE(sections.count("Insert actAccountEntry"), lines.isEmpty() ? 0 : 1);
    QCOMPARE(sections.filter("codAccountEntry").size(), lines.isEmpty() ? 0 : 1);

    const QString key = lastExchange();
    const QStringList links =
        _session
            ->rows("SELECT codPettyCashInMovement, codPettyCashOutMovement, IFNULL(codAccountEntry, '') FROM "
                   "ptcCurrencyExchange WHERE pkyCurrencyExchange = " + key)
            .value(0)
            .split('|');
    const QString in = links.value(0);
    const QString out = links.value(1);
    const QString entry = links.value(2);
    QCOMPARE(_session->rows("SELECT codType, codTypeConcept, codCurrency, printf('%g', fldTotal), "
                            "fldParentComponent, cosComponentKey, txtDescription FROM ptcPettyCashMovement WHERE "
                            "pkyPettyCashMovement IN (" + in + ", " + out + ") ORDER BY codType"),
             (QStringList{"1|9|2|100|FormCurrencyExchange|" + key
                              + "|Generado automáticamente por cambio de moneda en fecha : 2021-03-05\n"
                              + description,
                          "2|8|1|" + outTotal + "|FormCurrencyExchange|" + key
                              + "|Generado automáticamente por cambio de moneda en fecha : 2021-03-05\n"
                              + description}));
    QCOMPARE(balanceOf(dollars), QString("100"));
    QCOMPARE(balanceOf(bolivianos), QString::number(1000 - outTotal.toInt()));
    QCOMPARE(entry.isEmpty(), lines.isEmpty());
    if (!entry.isEmpty()) {
        QCOMPARE(_session->rows("SELECT fldDocumentNumber, codType, fldParentComponent, cosComponentKey FROM "
                                "actAccountEntry WHERE pkyAccountEntry = " + entry),
                 QStringList{"CEX--2021-03-05|4|FormCurrencyExchange|" + key});
        QCOMPARE(_session->rows("SELECT codAccount, printf('%g', fldDebit), printf('%g', fldCredit) FROM "
                                "actAccountEntryDetail WHERE codAccountEntry = " + entry + " ORDER BY codAccount"),
                 lines);
    }

    // Shown again: read-only but for its entry.
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    QVERIFY(!NKTreasuryTestSession::acceptEnabled(_form));
    for (const char* name : {"xrfOutTotal", "xrfInTotal"})
        QVERIFY(!field<QLineEdit>(name)->isEnabled());
    QVERIFY(!field<DKForeignTextField>("xftPettyCash")->isEnabled());
    QVERIFY(field<DKForeignComponent>("xfcAccountEntry")->isEnabled());
    QCOMPARE(field<DKForeignComponent>("xfcPettyCashOutMovement")->currentValue(), out);

    // Annulled with both movements and the entry: the box's cash is back.
    QVERIFY(_session->pressAnnulAgreeing(_form));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM ptcCurrencyExchange WHERE pkyCurrencyExchange = " + key),
                 QStringList{"0"});
    QCOMPARE(_session->rows("SELECT sysEnabled FROM ptcPettyCashMovement WHERE pkyPettyCashMovement IN (" + in
                            + ", " + out + ")"),
             (QStringList{"0", "0"}));
    QCOMPARE(balanceOf(dollars), QString("0"));
    QCOMPARE(balanceOf(bolivianos), QString("1000"));
    if (!entry.isEmpty())
        QCOMPARE(_session->rows("SELECT sysEnabled FROM actAccountEntry WHERE pkyAccountEntry = " + entry),
                 QStringList{"0"});
    // An annulled exchange stays annulled.
    QVERIFY(!_form->enableDisableValidation(true, false));
}

void tst_FormCurrencyExchange::refusedEntryAcceptedAgain()
{
    QVERIFY(startExchange("700", "100"));
    QVERIFY(_session->refuseOnce("actAccountEntry", NKTestServerSession::Insert, "Asiento rechazado por el servidor"));
    const QString before = lastExchange();
    QVERIFY(_session->accept(_form));
    QCOMPARE(lastExchange(), before);
    QCOMPARE(balanceOf(bolivianos), QString("1000"));
    QCOMPARE(balanceOf(dollars), QString());
    // What the user typed stays; Accept is offered again and stores all of
    // it once, both movements made anew.
    QTRY_VERIFY(NKTreasuryTestSession::acceptEnabled(_form));
    QCOMPARE(field<QLineEdit>("xrfOutTotal")->text(), QString("700"));
    QCOMPARE(field<QLineEdit>("xrfInTotal")->text(), QString("100"));
    QVERIFY(_session->accept(_form));
    const QString key = lastExchange();
    QVERIFY(key != before);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM ptcCurrencyExchange WHERE pkyCurrencyExchange > "
                            + (before.isEmpty() ? QString("0") : before)),
             QStringList{"1"});
    QCOMPARE(_session->rows("SELECT codType FROM ptcPettyCashMovement WHERE cosComponentKey = '" + key
                            + "' ORDER BY codType"),
             (QStringList{"1", "2"}));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE cosComponentKey = '" + key + "'"),
             QStringList{"1"});
    QCOMPARE(balanceOf(bolivianos), QString("300"));
    QCOMPARE(balanceOf(dollars), QString("100"));
}

// ---- Checks --------------------------------------------------------------------------------

void tst_FormCurrencyExchange::checksOfANewExchange_data()
{
    QTest::addColumn<QString>("outTotal");
    QTest::addColumn<QString>("inTotal");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("inCurrency");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("same currency in a closed month")
        << "10" << "10" << closedDate << bolivianos
        << QStringList{"Fecha no autorizada", "La moneda a ingresar debe ser diferente a la moneda de egreso."};
    QTest::newRow("nothing comes in") << "10" << "0" << marchDate << dollars
                                      << QStringList{"El total no puede ser menor o igual a cero"};
    QTest::newRow("more than the box holds")
        << "1000.01" << "150" << marchDate << dollars
        << QStringList{"No existe el efectivo suficiente para realizar la transacción"};
}

void tst_FormCurrencyExchange::checksOfANewExchange()
{
    QFETCH(QString, outTotal);
    QFETCH(QString, inTotal);
    QFETCH(QDate, date);
    QFETCH(QString, inCurrency);
    QFETCH(QStringList, told);
    QVERIFY(startExchange(outTotal, inTotal, date, "1", bolivianos, inCurrency));
    const QString before = lastExchange();
    _session->takeSentRequests();
    QVERIFY(!_session->accept(_form));
    // Nothing was sent, and the user was told why, in this order.
    QCOMPARE(_session->takeSentRequests().filter("<RuradaDBInsert").size(), 0);
    QCOMPARE(warnings().mid(0, told.size()), told);
    QCOMPARE(lastExchange(), before);
    if (outTotal == "1000.01")
        QVERIFY(!field<DKRegularField>("xrfOutTotal")->status());
    QCOMPARE(balanceOf(bolivianos), QString("1000"));
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    QVERIFY(NKFormTestSession::discard(_form));
}

void tst_FormCurrencyExchange::annulmentRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("told");
    QTest::newRow("the month closed since") << "UPDATE actFiscalMonth SET fldOpen = 0 WHERE fldMonth = 3"
                                             << "Fecha no autorizada";
    // The in movement accepts; the out one, dated in the closed April,
    // refuses: nothing of the in one's reversal goes.
    QTest::newRow("the out movement refuses after the in one")
        << "UPDATE ptcPettyCashMovement SET fldDate = '2021-04-12' WHERE codType = 2" << "Fecha no autorizada";
    QTest::newRow("the dollars were spent")
        << "UPDATE ptcPettyCashDetail SET fldBalance = 50 WHERE codPettyCash = 1 AND codCurrency = 2"
        << "Imposible anular ya que se usó el efectivo ingresado";
}

void tst_FormCurrencyExchange::annulmentRefused()
{
    const QString key = saveExchange();
    QVERIFY(!key.isEmpty());
    QFETCH(QString, change);
    _session->rows(change);
    QVERIFY(reload("FormFiscalMonth"));
    const QString dollarsBefore = balanceOf(dollars);
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    _session->clearRecords();
    _session->pressAnnulAgreeing(_form);
    QFETCH(QString, told);
    QTRY_VERIFY2(warnings().contains(told), qPrintable(warnings().join('\n')));
    QCOMPARE(_session->takeSentRequests().filter("sysEnabled").size(), 0);
    QCOMPARE(_session->rows("SELECT sysEnabled FROM ptcCurrencyExchange WHERE pkyCurrencyExchange = " + key),
             QStringList{"1"});
    QCOMPARE(_session->rows("SELECT sysEnabled FROM ptcPettyCashMovement WHERE cosComponentKey = '" + key + "'"),
             (QStringList{"1", "1"}));
    QCOMPARE(balanceOf(dollars), dollarsBefore);
    QCOMPARE(balanceOf(bolivianos), QString("300"));
}

// An exchange another document generated is annulled from there: its
// annulment asks on its behalf.
void tst_FormCurrencyExchange::generatedExchangeAnnulledFromItsOrigin()
{
    const QString key = saveExchange("696");
    QVERIFY(!key.isEmpty());
    _session->rows("UPDATE ptcCurrencyExchange SET fldParentComponent = 'FormBankMovement' WHERE "
                   "pkyCurrencyExchange = " + key);
    QVERIFY(reload("FormCurrencyExchange"));
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    _session->clearRecords();
    _session->pressAnnulAgreeing(_form);
    QTRY_VERIFY(warnings().contains("El movimiento de caja fue generado por otro componente. Debe realizar la "
                                    "operación en el componente origen."));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM ptcCurrencyExchange WHERE pkyCurrencyExchange = " + key),
             QStringList{"1"});
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    QVERIFY(_form->enableDisableValidation(false, true));
    QCOMPARE(_form->enableDisablePreCommitBlocks(false).size(), 2);
}

// The annulment reads the exchange's box movements into the petty-cash
// movement form: while the user types a new movement there, in its open
// window, it is refused and what he typed stays.
void tst_FormCurrencyExchange::annulmentKeepsAMovementBeingTyped()
{
    const QString key = saveExchange();
    QVERIFY(!key.isEmpty());
    QLineEdit* typed = _session->startTypingPettyCashMovement(QStringLiteral("123"));
    QVERIFY(typed);
    NKComponentBase* movements = _session->form("FormPettyCashMovement");
    const auto closeMovement = qScopeGuard([movements] { movements->hide(); });
    QVERIFY(NKTreasuryTestSession::edit(_form, key));
    _session->clearRecords();
    _session->pressAnnulAgreeing(_form);
    QTRY_VERIFY2(warnings().contains("'Movimiento de Caja' tiene cambios sin guardar: grábelos o descártelos allí y "
                                     "vuelva a intentarlo en 'Cambio de Moneda'. No se cambió nada."),
                 qPrintable(warnings().join('\n')));
    QCOMPARE(typed->text(), QString("123"));
    QCOMPARE(movements->componentCurrentAction(), int(NKComponentBase::Adding));
    QCOMPARE(_session->rows("SELECT sysEnabled FROM ptcCurrencyExchange WHERE pkyCurrencyExchange = " + key),
             QStringList{"1"});
}

QTEST_MAIN(tst_FormCurrencyExchange)
#include "tst_formcurrencyexchange.moc"
