/*
 * Drives a payment form and its three sub-forms, checking what the widgets show, what is sent and
 * what ends up stored. init() makes a new window, session and payment for each test, and cleanup()
 * takes them down in reverse. The tests find a sub-form by its instance name and talk to it
 * through processRequestExec(), giving a request name and its parameters. The window's list of
 * sent requests only grows, so a test notes its size first and then looks at what came after. The
 * session's rows() queries the stored data to confirm a save.
 */
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKRegularField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKItemRoles.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "NKTestModels.h"
#include "NKTestMessageBoxes.h"
#include "NKTestServerSession.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

using NKTestModels::column;

// Columns of the rates' lines.
enum RateColumn { Key, Sheet, Base, Target, Rate };

// The two rate sub-forms differ only in the number at the end, so they must be looked up by the
// whole instance name.
const QString ratesName = QStringLiteral("StandinRateDetailEmbedded-1");
const QString officialRatesName = QStringLiteral("StandinRateDetailEmbedded-2");
const QString accountName = QStringLiteral("StandinAccountEmbedded-1");

} // namespace

// The stand-in payments' form, loaded as a plug-in with the forms that
// offer it sub-forms, against the stand-in server over real TCP: two rate
// sub-forms of one owner and an account sub-form, each browsing and asking
// the server for its own records under the payment's name, talking with the
// payment by named requests, and saved with it in one request.
class tst_NKEmbeddedEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paymentShowsItsSubForms();
    void eachRateSubFormBrowsesItsOwnSheet();
    void eachRateSubFormAsksForItsOwnRate();
    void rateWaitEndsWhenTheConnectionDrops();
    void accountSubFormAsksForItsAccount();
    void paymentSavesItsSubFormsInOneRequest();

private:
    NKComponentBase* form(const QString& name) const;
    NKComponentBaseEmbedded* subForm(const QString& instanceName) const;
    // Searches the whole tree below parent and gives nullptr unless both type and object name
    // match. The callers use the result directly, so the names they pass must be those of the
    // designed form.
    template <class Widget>
    Widget* field(QWidget* parent, const QString& name) const
    {
        return parent->findChild<Widget*>(name);
    }
    void showSheets();

    // The session is built with a pointer to this window, so the window must outlive it; cleanup()
    // resets them in that order.
    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestServerSession> _session;
    std::unique_ptr<NKTestMessageBoxes> _boxes;
    // Found in _host, not owned here: valid from init() until cleanup() starts.
    NKComponentBase* _payment = nullptr;
};

void tst_NKEmbeddedEndToEnd::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    // Every record of every kind of form in one answer.
    _session = std::make_unique<NKTestServerSession>(
        _host.get(),
        QStringList{FileTestSupport::standinModulesFolder(),
                    FileTestSupport::sourcePath("tests/framework/allrecords")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _boxes = std::make_unique<NKTestMessageBoxes>();
    QVERIFY(_session->loadForms() > 0);
    // Access is given under the forms' own names, not the sub-forms' instance names, and before
    // the payment is activated.
    _host->grantFullAccess({"FormStandinPayment", "FormStandinRate", "FormStandinRateDetail",
                            "FormStandinAccount", "FormStandinCountry"});
    _payment = form("FormStandinPayment");
    QVERIFY(_payment);
    // Opening the payments' form starts a new payment, and its sub-forms with it.
    _payment->activate();
    QVERIFY(_payment->initComplete());
}

void tst_NKEmbeddedEndToEnd::cleanup()
{
    _payment = nullptr;
    _boxes.reset();
    _session.reset();
    _host.reset();
}

NKComponentBase* tst_NKEmbeddedEndToEnd::form(const QString& name) const
{
    return _host->findComponent(name);
}

// Looks at every depth below the payment, so it does not matter which frame holds the sub-form.
// Gives nullptr when no instance has that name.
NKComponentBaseEmbedded* tst_NKEmbeddedEndToEnd::subForm(const QString& instanceName) const
{
    for (NKComponentBaseEmbedded* found : _payment->findChildren<NKComponentBaseEmbedded*>()) {
        if (found->instanceName() == instanceName)
            return found;
    }
    return nullptr;
}

// Shows sheet 1 in the first rate sub-form and sheet 2 in the official one. A true answer to
// ShowRates does not yet mean the rows are there, so the event loop runs until they have come: two
// lines for sheet 1 and three for sheet 2. The tests that call this rely on those rows.
void tst_NKEmbeddedEndToEnd::showSheets()
{
    QVERIFY(subForm(ratesName)->processRequestExec("ShowRates", "1").toBool());
    QVERIFY(subForm(officialRatesName)->processRequestExec("ShowRates", "2").toBool());
    QTRY_COMPARE(subForm(officialRatesName)->componentObjectModel()->rowCount(), 3);
    QTRY_COMPARE(subForm(ratesName)->componentObjectModel()->rowCount(), 2);
}

void tst_NKEmbeddedEndToEnd::paymentShowsItsSubForms()
{
    QStringList names;
    QStringList titles;
    for (NKComponentBaseEmbedded* found : _payment->findChildren<NKComponentBaseEmbedded*>()) {
        names << found->instanceName();
        titles << found->title();
    }
    // Sorted so that the check does not depend on the order in which the children are found; the
    // account comes first by its name.
    names.sort();
    QCOMPARE(names, (QStringList{accountName, ratesName, officialRatesName}));
    QVERIFY(titles.contains("Tipo de Cambio Oficial"));
    // Side by side in the rates' frame.
    auto* frame = qobject_cast<QGroupBox*>(subForm(officialRatesName)->parentWidget());
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget()->objectName(), QStringLiteral("wgtRates"));
    // Each holds the columns of its owner, and its new record.
    NKComponentBaseEmbedded* rates = subForm(ratesName);
    QCOMPARE(rates->componentObjectModel()->columnCount(), 5);
    // A rate sub-form starts without lines, while the account one below starts with the single row
    // of its new record.
    QCOMPARE(rates->componentObjectModel()->rowCount(), 0);
    QCOMPARE(rates->dbTable(), QStringLiteral("stnRateDetail"));
    QCOMPARE(subForm(accountName)->componentObjectModel()->rowCount(), 1);
    // The account's country combo lists the countries.
    auto* country = field<DKForeignComboField>(subForm(accountName), "xfcCountry");
    QVERIFY(country->model());
    QTRY_COMPARE(country->model()->rowCount(), 3);
}

void tst_NKEmbeddedEndToEnd::eachRateSubFormBrowsesItsOwnSheet()
{
    NKComponentBaseEmbedded* rates = subForm(ratesName);
    NKComponentBaseEmbedded* official = subForm(officialRatesName);
    // The spies must be in place before the sheets are shown, or the signals sent as the rows
    // arrive would be missed.
    QSignalSpy rateChanges(rates, &NKComponentBaseEmbedded::customData);
    QSignalSpy officialChanges(official, &NKComponentBaseEmbedded::customData);
    // Leaves out what init() already sent: mid(sent) below keeps only the requests of
    // showSheets().
    const int sent = _host->sentRequests().size();
    showSheets();

    // Under the payment's name, naming the sub-form the rows are for.
    const QStringList browses = _host->sentRequests().mid(sent);
    QCOMPARE(browses.size(), 2);
    QVERIFY(browses.at(0).contains("ObjectName=\"FormStandinPayment\" ObjectNameEmbedded=\""
                                   + ratesName + "\""));
    QVERIFY(browses.at(1).contains("ObjectNameEmbedded=\"" + officialRatesName + "\""));
    // The parameter "1" of ShowRates has become the condition on the sheet's key.
    QCOMPARE(NKTestDocument::elementText(browses.at(0), "Where"), QStringLiteral("T0.codRate = 1"));

    QStandardItemModel* first = rates->componentObjectModel();
    QStandardItemModel* second = official->componentObjectModel();
    // ValueRole gives the stored value, such as the sheet's key 1. Read without a role, the target
    // column further down gives the country's name instead.
    QCOMPARE(column(first, Sheet, NKItemRoles::ValueRole), (QStringList{"1", "1"}));
    QCOMPARE(column(first, Rate, NKItemRoles::ValueRole), (QStringList{"0.0041", "0.9500"}));
    QCOMPARE(column(second, Rate, NKItemRoles::ValueRole),
             (QStringList{"0.0040", "0.9400", "230.5000"}));
    QCOMPARE(column(second, Target), (QStringList{"Perú", "Argentina", "Argentina"}));
    // The payment's own records are untouched.
    QCOMPARE(_payment->componentObjectModel()->rowCount(), 1);

    // Each told the payment the key of its sheet, by name.
    const int rateKey = _payment->headerFieldsMap("codRate");
    const int officialKey = _payment->headerFieldsMap("codOfficialRate");
    QTRY_COMPARE(_payment->componentObjectModel()->item(0, rateKey)->text(), QStringLiteral("1"));
    QTRY_COMPARE(_payment->componentObjectModel()->item(0, officialKey)->text(),
                 QStringLiteral("2"));
    // And its rate, which the payment shows.
    QCOMPARE(rateChanges.size(), 1);
    // Sheet 1 has two rates, 0.0041 and 0.9500, but is announced once, with the rate of its first
    // row.
    QCOMPARE(rateChanges.first().first().toString(), QStringLiteral("0.0041"));
    // Only the last announcement is checked here, leaving open how many there were.
    QCOMPARE(officialChanges.last().first().toString(), QStringLiteral("0.0040"));
    // The payment answers with the first sub-form's rate, not with the official 0.0040.
    QCOMPARE(_payment->processRequestExec("Rate", QVariant()).toString(), QStringLiteral("0.0041"));
    QCOMPARE(field<QLabel>(_payment, "lblRate")->text(), QStringLiteral("Tipo de cambio: 0.0041"));
}

void tst_NKEmbeddedEndToEnd::eachRateSubFormAsksForItsOwnRate()
{
    showSheets();
    NKComponentBaseEmbedded* rates = subForm(ratesName);
    NKComponentBaseEmbedded* official = subForm(officialRatesName);
    // The same question of two sub-forms: each answer reaches its own.
    const QStringList chileToArgentina = {"1", "3"};
    // The parameters are the keys of the base and target countries, and the sheet on show decides
    // the answer: 0.9500 from sheet 1, 0.9400 from sheet 2. The result is compared at once because
    // the call returns only when the answer is in.
    QCOMPARE(rates->processRequestExec("Rate", chileToArgentina).toString(),
             QStringLiteral("0.9500"));
    QCOMPARE(official->processRequestExec("Rate", chileToArgentina).toString(),
             QStringLiteral("0.9400"));
    // Two questions were asked in all but only one by this sub-form, so its number is 1: each
    // sub-form counts its own.
    QCOMPARE(official->customRequestNumber(), 1);
    // Nothing is worked out from the opposite direction: asked from 2 to 1, the answer is empty.
    QVERIFY(rates->processRequestExec("Rate", QStringList{"2", "1"}).toString().isEmpty());
    // A key that is no record key never reaches the query.
    const int sent = _host->sentRequests().size();
    QVERIFY(rates->processRequestExec("Rate", QStringList{"1", "1 OR 1=1"}).toString().isEmpty());
    QCOMPARE(_host->sentRequests().size(), sent);
}

void tst_NKEmbeddedEndToEnd::rateWaitEndsWhenTheConnectionDrops()
{
    // Comes before the delay is set, as the rows of both sheets would otherwise be held back too.
    showSheets();
    NKComponentBaseEmbedded* rates = subForm(ratesName);
    // The answer would come long after the connection is gone.
    _session->setReplyDelay(60000);
    // The drop has to happen while the call below is still waiting, so that wait must let timers
    // fire. The answer is a minute away and the drop 100 ms, so a return within 5 seconds cannot
    // be due to the answer.
    QTimer::singleShot(100, _session.get(), [this] { _session->dropConnection(); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(rates->processRequestExec("Rate", QStringList{"1", "3"}).toString().isEmpty());
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!_host->isServerConnected());
    // While it is down, the next question is not left waiting either.
    QVERIFY(subForm(officialRatesName)
                ->processRequestExec("Rate", QStringList{"1", "3"})
                .toString()
                .isEmpty());
    // The clock was not restarted, so both questions together must fit in the 5 seconds.
    QVERIFY(clock.elapsed() < 5000);
}

void tst_NKEmbeddedEndToEnd::accountSubFormAsksForItsAccount()
{
    NKComponentBaseEmbedded* account = subForm(accountName);
    // The answer is already in the fields when this returns true, so the checks that follow need
    // no waiting.
    QVERIFY(account->processRequestExec("ShowAccount", "2").toBool());
    QCOMPARE(field<DKRegularField>(account, "xrfName")->text(), QStringLiteral("Banco O'Higgins"));
    QCOMPARE(field<DKRegularField>(account, "xrfCode")->text(), QStringLiteral("1.1.02"));
    QCOMPARE(field<DKDateField>(account, "xdfOpened")->date(), QDate(2021, 6, 15));
    QCOMPARE(field<DKForeignComboField>(account, "xfcCountry")->currentText(),
             QStringLiteral("Chile"));
    QStandardItemModel* records = account->componentObjectModel();
    // The account found takes the place of the new record the sub-form opened with, so there is
    // still one row.
    QCOMPARE(records->rowCount(), 1);
    QCOMPARE(records->item(0, 0)->data(NKItemRoles::RowStateRole).toString(), QStringLiteral("E"));
    QCOMPARE(account->processRequestExec("AccountKey", QVariant()).toString(), QStringLiteral("2"));
    QVERIFY(!account->processRequestExec("ShowAccount", "99").toBool());
}

void tst_NKEmbeddedEndToEnd::paymentSavesItsSubFormsInOneRequest()
{
    NKComponentBaseEmbedded* rates = subForm(ratesName);
    NKComponentBaseEmbedded* official = subForm(officialRatesName);
    NKComponentBaseEmbedded* account = subForm(accountName);
    // The parameters are base, target and rate. The two sub-forms get different rates so that
    // their lines can be told apart once stored.
    QVERIFY(rates->processRequestExec("AddRate", QStringList{"1", "2", "0.0042"}).toBool());
    QVERIFY(official->processRequestExec("AddRate", QStringList{"1", "2", "0.0041"}).toBool());
    QCOMPARE(rates->componentObjectModel()->item(0, Base)->text(), QStringLiteral("Chile"));
    field<DKRegularField>(account, "xrfCode")->setText("1.1.03");
    field<DKRegularField>(account, "xrfName")->setText("Caja chica");
    field<DKRegularField>(account, "xrfLimit")->setText("1000.00");
    field<DKDateField>(_payment, "xdfDate")->setDate(QDate(2024, 4, 2));
    field<DKRegularField>(_payment, "xrfAmount")->setText("250.00");
    field<DKRegularField>(_payment, "xrfNotes")->setText("Pago de abril");

    const int sent = _host->sentRequests().size();
    // Called by name through the meta-object, so acceptForm must stay a slot or be invokable;
    // otherwise this gives false.
    QVERIFY(QMetaObject::invokeMethod(_payment, "acceptForm"));
    // The windows are locked while the save is under way. Checking the lock first matters, because
    // waiting for the unlock would succeed at once if no save had started. If it did not, the log
    // explains why.
    QVERIFY2(_host->windowsLocked(), qPrintable(_host->logTexts().join('\n')));
    QTRY_VERIFY(!_host->windowsLocked());
    QCOMPARE(_host->sentRequests().size(), sent + 1);

    // One request: the new sheet, the sub-forms in name order, the payment.
    const QString save = _host->sentRequests().last();
    QCOMPARE(NKTestDocument::sections(save),
             (QStringList{"RuradaDBInsert", "RuradaDBInsert", "RuradaDBInsert", "RuradaDBInsert",
                          "RuradaDBInsert"}));
    // The sheet goes ahead of the lines and the payment because both carry its key in codRate, and
    // the payment goes last because it also carries the account's key.
    QCOMPARE(NKTestDocument::elementTexts(save, "Table"),
             (QStringList{"stnRate", "stnLedgerAccount", "stnRateDetail", "stnRateDetail",
                          "stnPayment"}));
    // Unlike the browses, the save names no sub-form: all of it goes as the payment's.
    QVERIFY(!save.contains("ObjectNameEmbedded"));

    // All of it stored, linked by the keys the server gave.
    const QString sheet = _session->rows("SELECT pkyRate FROM stnRate WHERE fldNotes = 'Pago'")
                              .value(0);
    // value(0) gives an empty text when no row matches, and the next query needs a key after
    // "codRate = ".
    QVERIFY(!sheet.isEmpty());
    // Each record comes as one text with its columns joined by '|'. Ordering by rate puts the
    // official line, 0.0041, first although it was added second.
    QCOMPARE(_session->rows("SELECT codBaseCountry, codTargetCountry, fldRate FROM stnRateDetail "
                            "WHERE codRate = " + sheet + " ORDER BY fldRate"),
             (QStringList{"1|2|0.0041", "1|2|0.0042"}));
    const QString newAccount =
        _session->rows("SELECT pkyAccount FROM stnLedgerAccount WHERE fldName = 'Caja chica'").value(0);
    QVERIFY(!newAccount.isEmpty());
    // The sheet's key stands twice because codRate and codOfficialRate both point to the one new
    // sheet. The amount typed as 250.00 is read back as 250.
    const QStringList payment = {"250", newAccount, sheet, sheet, "Pago de abril"};
    QCOMPARE(_session->rows("SELECT fldAmount, codAccount, codRate, codOfficialRate, fldNotes "
                            "FROM stnPayment WHERE fldDate = '2024-04-02'"),
             QStringList{payment.join('|')});
    QCOMPARE(_boxes->unexpected(), 0);
}

QTEST_MAIN(tst_NKEmbeddedEndToEnd)
#include "tst_nkembeddedendtoend.moc"
