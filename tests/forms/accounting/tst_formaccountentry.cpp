#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKComponentBase.h"
#include "NKEntryInvoices.h"
#include "NKEntryTestSession.h"
#include "NKGeneratedEntry.h"
#include "NKItemRoles.h"
#include "NKTestFormField.h"
#include "NKTestDocument.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "NKSqlLiteral.h"
#include "NKTestTyping.h"
#include "NKVersion.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr int answerTimeoutMs = 20000;
constexpr int otherTillTimeoutMs = 120000;
const QString entryTable = QStringLiteral("actAccountEntry");
const char otherTillPort[] = "DOLVAN_ENTRY_OTHER_TILL_PORT";
const char otherTillDatabase[] = "DOLVAN_ENTRY_OTHER_TILL_DATABASE";
const char otherTillOpensMarch[] = "DOLVAN_ENTRY_OTHER_TILL_OPENS_MARCH";

// The other till of monthClosedByAnotherTillRefusesTheEntry, a process of
// its own logged in to that test's server: the user of the fiscal months
// closes March 2021 (record 3), or opens it again; false when it could not
// save it.
bool setMarchAsAnotherTill(quint16 port, const QString& database, bool open)
{
    NKEntryTestSession till({QStringLiteral("FormFiscalMonth")}, QStringList());
    QString error;
    if (!till.join(port, database, &error)) {
        qWarning() << "The other till did not log in:" << error;
        return false;
    }
    NKComponentBase* months = till.form(QStringLiteral("FormFiscalMonth"));
    if (!months)
        return false;
    months->activate();
    auto* openBox = months->findChild<DKBooleanField*>(QStringLiteral("xbfOpen"));
    if (!months->initComplete() || !openBox || !NKTestServerSession::edit(months, QStringLiteral("3")))
        return false;
    if (openBox->isChecked() != open)
        openBox->click();
    return till.accept(months)
        && till.rows(QStringLiteral("SELECT fldOpen FROM actFiscalMonth WHERE pkyFiscalMonth = 3"))
        == QStringList{open ? QStringLiteral("1") : QStringLiteral("0")};
}

} // namespace

// The accounting entry against the stand-in server over real TCP, with the
// accounting records of the tests (a small chart of accounts, the fiscal
// year 2021 whose March gives entry number 42 next, a closed April): an
// entry with three lines keyed by hand and saved in one request, numbered by
// the server while the month's sequence advances in the same transaction;
// unbalanced entries, reserved types and closed months refused, a month
// closed by another till after the entry was keyed by the server; the context
// the user keys saved with the entry and shown again; and an entry generated
// inside another form's save through the form-support library, which opens
// read-only and leads to the document that generated it.
class tst_FormAccountEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void entryWithThreeLinesInOneRequest();
    void unbalancedEntryIsRefusedUntilAdjusted();
    void resaveAfterARefusedSaveSendsTheSameRecordsOnce();
    void refusedEntries_data();
    void refusedEntries();
    void monthClosedByAnotherTillRefusesTheEntry();
    void generatedEntryJoinsTheGeneratorsSave();
    void generatedEntryThatDoesNotBalanceFails();
    void generatedLineWithDecimalsOfItsOwn();
    void generatedEntryWithAForcedCostCenter();
    void twoGeneratedEntriesAreKeptEachOnItsOwn();
    void vatLinesBookTheirPurchaseInvoice();
    void refusedEntryWithTwoVatLinesStoresEachInvoiceOnce();
    void editedSharesRefusedOnceAreStoredOnce();
    void taxableAmountOfAVatLine_data();
    void taxableAmountOfAVatLine();
    // Last: the exchange-rate sheets are removed.
    void addingNeedsAnExchangeRateSheet();

private:
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return formField<Widget>(_entry, name);
    }
    void fillHead(const QDate& date, const QString& type);
    void openStored(const QString& key);
    bool acceptEnabled() const;
    bool acceptVisible() const;
    // Whether the server's refusal of the last save reached the log.
    bool refusedByTheServer() const;
    void keyLine(const QString& account, const QString& debit, const QString& credit);
    QString totals() const;
    QString sequenceOfMarch() const;
    QString lastSaveRequest();
    bool logged(const QString& message) const;
    // The shares tree of the line shown: each type's total and whether it is complete.
    QStringList shareTotals() const;
    void typeShare(const QString& costCenter, const QString& share);

    std::unique_ptr<NKEntryTestSession> _session;
    NKComponentBase* _entry = nullptr;
    NKComponentBase* _lines = nullptr;
};

void tst_FormAccountEntry::initTestCase()
{
    _session = std::make_unique<NKEntryTestSession>(
        QStringList{"FormAccountEntry", "FormAccountEntryDetail", "FormExchangeRate", "FormExchangeRateDetail",
                    "FormExchangeRateSalesDetail", "FormAccountEntryDetailCC", "FormFiscalMonth", "FormAccount", "FormAccountStructure",
                    "FormAccountingConfig", "FormAccountCostCenterType", "FormCostCenter",
                    "FormTaxesConfig", "FormPurchasesLedger", "FormPurchaseInvoiceType"},
        QStringList{FileTestSupport::sourcePath("tests/forms/accounting/modules"),
                    FileTestSupport::sourcePath("tests/forms/accounting/entrymodules"),
                    FileTestSupport::sourcePath("tests/forms/accounting/invoicemodules")});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _entry = _session->form("FormAccountEntry");
    _lines = _session->form("FormAccountEntryDetail");
    QVERIFY(_entry);
    QVERIFY(_lines);
    _entry->activate();
    QVERIFY(_entry->initComplete());
}

void tst_FormAccountEntry::init()
{
    QVERIFY(_entry);
    // A generator leaves the entry forms as a user finds them.
    QVERIFY(_entry->automaticBrowse());
    _entry->processRequestExec("SetAutomaticBrowse", true);
    _entry->addSetup();
    _session->takeSentRequests();
}

void tst_FormAccountEntry::cleanupTestCase()
{
    _entry = nullptr;
    _lines = nullptr;
    _session.reset();
}

void tst_FormAccountEntry::fillHead(const QDate& date, const QString& type)
{
    field<DKDateField>("xdfDate")->setDate(date);
    auto* types = field<DKForeignComboField>("xfcType");
    QVERIFY(QTest::qWaitFor([types] { return types->count() > 0; }, answerTimeoutMs));
    types->setCurrentValue(type);
    QCOMPARE(types->currentValue(), type);
    field<DKTextField>("xtfDescription")->setPlainText("Pago de sueldos de marzo");
    // A new record starts without a context: the user names one.
    auto* context = field<DKForeignTextField>("xftContext");
    QCOMPARE(context->currentValue(), QString());
    context->setCurrentValue("2");
    context->prepareForeignValidation();
    QVERIFY(QTest::qWaitFor([context] { return context->status() == DKForeignTextField::Valid; }, answerTimeoutMs));
    QCOMPARE(context->labelText(), QStringLiteral("Gerencia"));
    // The exchange-rate page names the sheet of the date.
    auto* rate = field<DKForeignTextField>("xftExchangeRate");
    QVERIFY(QTest::qWaitFor([rate] { return rate->currentValue() == QLatin1String("1"); }, answerTimeoutMs));
}

// A line as the user keys it: on top, the account found, one amount.
void tst_FormAccountEntry::keyLine(const QString& account, const QString& debit, const QString& credit)
{
    _lines->prependRow();
    QStandardItemModel* lines = _lines->componentObjectModel();
    const QStringList amounts = {debit, credit};
    for (int column = 3; column <= 4; ++column) {
        QStandardItem* item = lines->item(0, column);
        QVERIFY(item);
        item->setData(amounts.at(column - 3), NKItemRoles::ValueRole);
        item->setText(amounts.at(column - 3));
        item->setData("1", NKItemRoles::ValidRole);
    }
    QVERIFY2(NKTestTyping::typeKeyCell(*_lines, 0, 2, "FormAccount", account), qPrintable(account));
}

// A stored entry opened for editing as the search panel opens it: its
// record asked of the server by key.
void tst_FormAccountEntry::openStored(const QString& key)
{
    _entry->searchRecordXML(key, true, "Complete");
    QVERIFY(QTest::qWaitFor([this, key] {
        const QStandardItem* keyCell = _entry->componentObjectModel()->item(0, 0);
        return _entry->componentCurrentAction() == NKComponentBase::Editing
            && _entry->componentState() == NKComponentBase::Ready && keyCell && keyCell->text() == key;
    }, answerTimeoutMs));
}

bool tst_FormAccountEntry::acceptEnabled() const
{
    const auto* accept = _entry->findChild<QAbstractButton*>("pbtAccept");
    return accept && accept->isEnabled();
}

bool tst_FormAccountEntry::acceptVisible() const
{
    const auto* accept = _entry->findChild<QAbstractButton*>("pbtAccept");
    return accept && accept->isVisibleTo(_entry);
}

bool tst_FormAccountEntry::refusedByTheServer() const
{
    const QStringList refusals = _session->host().logTexts().filter(QStringLiteral("No se grabaron los cambios"));
    return !refusals.isEmpty() && refusals.last().endsWith(NKTestRefusals::defaultMessage());
}

QString tst_FormAccountEntry::totals() const
{
    const QStandardItemModel* lines = _lines->componentObjectModel();
    const int last = lines->rowCount() - 1;
    return lines->item(last, 3)->text() + "|" + lines->item(last, 4)->text() + "|"
        + lines->item(last, 3)->data(NKItemRoles::ValidRole).toString();
}

QString tst_FormAccountEntry::sequenceOfMarch() const
{
    return _session->rows("SELECT fldSequence FROM actFiscalMonth WHERE fldYear = 2021 AND fldMonth = 3").value(0);
}

bool tst_FormAccountEntry::logged(const QString& message) const
{
    for (const auto& entry : _session->host().logEntries()) {
        if (entry.first == message)
            return true;
    }
    return false;
}

QStringList tst_FormAccountEntry::shareTotals() const
{
    NKComponentBase* shares = _session->form("FormAccountEntryDetailCC");
    auto* tree = shares ? shares->findChild<QTreeView*>("tvwAccountEntryDetailCC") : nullptr;
    auto* model = tree ? qobject_cast<QStandardItemModel*>(tree->model()) : nullptr;
    QStringList totals;
    for (int type = 0; model && type < model->rowCount(); ++type)
        totals << model->item(type, 1)->data(NKItemRoles::ValueRole).toString() + "|"
                + model->item(type, 1)->data(NKItemRoles::ValidRole).toString();
    return totals;
}

// A share typed in the tree as the user does.
void tst_FormAccountEntry::typeShare(const QString& costCenter, const QString& share)
{
    NKComponentBase* shares = _session->form("FormAccountEntryDetailCC");
    QVERIFY(shares);
    QVERIFY2(NKTestTyping::typeShare(*shares, costCenter, share), qPrintable("No cost centre " + costCenter));
}

QString tst_FormAccountEntry::lastSaveRequest()
{
    const QStringList sent = _session->takeSentRequests();
    for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
        if (it->contains("<RuradaDBInsert"))
            return *it;
    }
    return QString();
}

void tst_FormAccountEntry::entryWithThreeLinesInOneRequest()
{
    fillHead(QDate(2021, 3, 5), "10");
    // Salaries require a branch and a department: the branch's shares are
    // split, the department takes the whole.
    keyLine("511", "100", "0");
    QCOMPARE(shareTotals(), (QStringList{"0|0", "0|0"}));
    keyLine("111", "0", "60");
    keyLine("112", "0", "40");
    QVERIFY(!_session->accept(_entry));
    QVERIFY(logged("Falta completar distribución de centros de costo!"));
    _lines->processRequestExec("SelectAccountCell", "511");
    QCOMPARE(shareTotals(), (QStringList{"0|0", "0|0"}));
    typeShare("10", "60");
    typeShare("11", "40");
    typeShare("20", "100");
    QCOMPARE(shareTotals(), (QStringList{"100|1", "100|1"}));
    QCOMPARE(totals(), QStringLiteral("100|100|1"));
    _entry->window()->resize(1000, 560);
    QTest::qWait(50);
    QVERIFY(ScreenshotTestSupport::save(_entry->window(), "formaccountentry.png"));
    QVERIFY(_session->accept(_entry));

    // One request: the entry numbered by an expression, the month's
    // sequence advanced, the three lines tied to the entry inserted with it.
    const QString request = lastSaveRequest();
    QCOMPARE(request.count("<ActionRequest"), 1);
    QVERIFY2(request.contains("CONCAT('2021','03', RIGHT(10000000 + ( SELECT COALESCE(MAX(fldSequence), 0) "
                              "FROM actFiscalMonth WHERE fldYear = 2021 AND fldMonth = 3 ), 7))"),
             qPrintable(request));
    QVERIFY(request.contains("fldSequence + 1"));
    QVERIFY(request.contains("<Table>actAccountEntryDetail</Table>"));
    // The lines and the three shares tie to the entry.
    QCOMPARE(request.count("LID - actAccountEntry - 0"), 6);
    QVERIFY(request.indexOf("<Table>actAccountEntry</Table>") < request.indexOf("<Table>actAccountEntryDetail</Table>"));

    const QStringList entries = _session->rows(
        "SELECT pkyAccountEntry || '|' || fldTransactionNumber || '|' || codType || '|' || codExchangeRate "
        "FROM actAccountEntry ORDER BY pkyAccountEntry DESC LIMIT 1");
    QCOMPARE(entries.size(), 1);
    const QStringList entry = entries.first().split('|');
    QCOMPARE(entry.value(1), QStringLiteral("2021030000042"));
    QCOMPARE(entry.value(2), QStringLiteral("10"));
    QCOMPARE(entry.value(3), QStringLiteral("1"));
    QCOMPARE(sequenceOfMarch(), QStringLiteral("43"));
    const QStringList lines = _session->rows(
        QStringLiteral("SELECT codAccount || '|' || printf('%g', fldDebit) || '|' || printf('%g', fldCredit) "
                       "FROM actAccountEntryDetail "
                       "WHERE codAccountEntry = %1 ORDER BY codAccount")
            .arg(entry.value(0)));
    QCOMPARE(lines, (QStringList{"111|0|60", "112|0|40", "511|100|0"}));
    QCOMPARE(_session->rows(QStringLiteral("SELECT sysContext FROM actAccountEntry WHERE pkyAccountEntry = %1")
                                .arg(entry.value(0))),
             QStringList{"2"});

    // Opened again, the entry shows its context; keyed by hand, it names no
    // origin and may be edited.
    openStored(entry.value(0));
    auto* context = field<DKForeignTextField>("xftContext");
    QCOMPARE(context->currentValue(), QStringLiteral("2"));
    QVERIFY(QTest::qWaitFor([context] { return context->labelText() == QLatin1String("Gerencia"); }, answerTimeoutMs));
    QCOMPARE(field<DKForeignComponent>("xfcParentComponent")->currentValue(), QString());
    QVERIFY(_entry->editCondition());
    QVERIFY(acceptEnabled());
    // The shares point at the salaries line, inserted in the same request.
    QCOMPARE(request.count("LID - actAccountEntryDetail - 2"), 3);
    QCOMPARE(_session->rows(QStringLiteral(
                 "SELECT d.codAccount || '|' || c.codCostCenter || '|' || printf('%g', c.fldPercent) "
                 "FROM actAccountEntryDetailCC c JOIN actAccountEntryDetail d "
                 "ON c.codAccountEntryDetail = d.pkyAccountEntryDetail "
                 "WHERE c.codAccountEntry = %1 AND d.codAccountEntry = %1 ORDER BY c.codCostCenter")
                 .arg(entry.value(0))),
             (QStringList{"511|10|60", "511|11|40", "511|20|100"}));
}

void tst_FormAccountEntry::unbalancedEntryIsRefusedUntilAdjusted()
{
    fillHead(QDate(2021, 3, 6), "10");
    keyLine("112", "100", "0");
    keyLine("111", "0", "99.99");
    QCOMPARE(totals(), QStringLiteral("100|99.99|0"));
    QVERIFY(!_session->accept(_entry));
    QVERIFY(lastSaveRequest().isEmpty());
    // The refusal says what is wrong, not which column of the totals row.
    const QString told = _session->host().logTexts().join('\n');
    QVERIFY2(told.contains("el asiento no cuadra: Debe 100") && told.contains("Haber 99.99") && !told.contains("fila"),
             qPrintable(told));
    // The difference goes to the first line with a credit.
    _lines->processRequestExec("AdjustTotal", QVariant());
    QCOMPARE(totals(), QStringLiteral("100|100|1"));
    QVERIFY(_session->accept(_entry));
    QCOMPARE(_session->rows("SELECT printf('%g', fldCredit) FROM actAccountEntryDetail WHERE codAccount = 111 "
                            "ORDER BY pkyAccountEntryDetail DESC LIMIT 1"),
             QStringList{"100"});
}

void tst_FormAccountEntry::resaveAfterARefusedSaveSendsTheSameRecordsOnce()
{
    const QString sequence = sequenceOfMarch();
    fillHead(QDate(2021, 3, 10), "10");
    auto* document = field<DKRegularField>("xrfDocumentNumber");
    document->setText("RECHAZAR");
    keyLine("511", "50", "0");
    keyLine("112", "0", "50");
    _lines->processRequestExec("SelectAccountCell", "511");
    typeShare("10", "100");
    typeShare("20", "100");
    QVERIFY(_session->accept(_entry));
    QVERIFY(lastSaveRequest().contains("'RECHAZAR'"));
    bool refused = false;
    for (const auto& entry : _session->host().logEntries())
        refused = refused || entry.first.contains("Documento rechazado por el servidor");
    QVERIFY(refused);
    QCOMPARE(sequenceOfMarch(), sequence);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntry WHERE fldDocumentNumber = 'RECHAZAR'"),
             QStringList{"0"});

    // Accepted again: the same entry, its two lines and two shares, once.
    document->setText("R-10");
    QVERIFY(_session->accept(_entry));
    const QString request = lastSaveRequest();
    QCOMPARE(request.count("<Table>actAccountEntry</Table>"), 1);
    QCOMPARE(request.count("'R-10'"), 1);
    QCOMPARE(request.count("<Values>NULL|LID - actAccountEntry - 0|"), 2);
    QCOMPARE(request.count("<Values>NULL|LID - actAccountEntryDetail - "), 2);
    QCOMPARE(sequenceOfMarch().toInt(), sequence.toInt() + 1);
    const QString key = _session->rows("SELECT pkyAccountEntry FROM actAccountEntry WHERE fldDocumentNumber = 'R-10'").value(0);
    QVERIFY(!key.isEmpty());
    QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM actAccountEntryDetail WHERE codAccountEntry = %1").arg(key)),
             QStringList{"2"});
    QCOMPARE(_session->rows(QStringLiteral("SELECT COUNT(*) FROM actAccountEntryDetailCC WHERE codAccountEntry = %1").arg(key)),
             QStringList{"2"});
}

void tst_FormAccountEntry::refusedEntries_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("reserved type") << QDate(2021, 3, 7) << "3"
                                   << "No se puede grabar asiento con un tipo reservado para la generación desde otro módulo";
    QTest::newRow("closed month") << QDate(2021, 4, 7) << "10" << "Fecha no autorizada";
}

void tst_FormAccountEntry::refusedEntries()
{
    QFETCH(QDate, date);
    QFETCH(QString, type);
    QFETCH(QString, message);
    const QString sequence = sequenceOfMarch();
    fillHead(date, type);
    keyLine("112", "10", "0");
    keyLine("111", "0", "10");
    QVERIFY(!_session->accept(_entry));
    QVERIFY2(logged(message), qPrintable(message));
    QCOMPARE(sequenceOfMarch(), sequence);
}

// An entry keyed while March was open; another till closes the month
// before the entry is accepted. The entry form still holds March open, but
// the server refuses the save, naming the month: nothing of it is stored
// (neither the entry nor the month's sequence), what was keyed stays and
// Accept works again. Once the other till opens March again, Accept stores
// the entry once.
void tst_FormAccountEntry::monthClosedByAnotherTillRefusesTheEntry()
{
    const auto storedEntries = [this] {
        return _session->rows("SELECT e.fldDate, COUNT(d.pkyAccountEntryDetail) FROM actAccountEntry e "
                              "JOIN actAccountEntryDetail d ON d.codAccountEntry = e.pkyAccountEntry "
                              "WHERE e.fldDate = '2021-03-19' GROUP BY e.pkyAccountEntry");
    };
    const auto otherTillSetsMarch = [this](bool open) {
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(otherTillPort, QString::number(_session->port()));
        environment.insert(otherTillDatabase, _session->databasePath());
        environment.insert(otherTillOpensMarch, open ? QStringLiteral("1") : QStringLiteral("0"));
        other.setProcessEnvironment(environment);
        other.start(QCoreApplication::applicationFilePath(), QStringList());
        return QTest::qWaitFor([&other] { return other.state() == QProcess::NotRunning; }, otherTillTimeoutMs)
            && other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
    };
    const QString sequence = sequenceOfMarch();
    // This till read the fiscal months while March was open.
    NKComponentBase* months = _session->form("FormFiscalMonth");
    QVERIFY(months);
    months->activate();
    QVERIFY(QTest::qWaitFor([months] { return months->initComplete(); }, answerTimeoutMs));
    fillHead(QDate(2021, 3, 19), "10");
    keyLine("112", "25", "0");
    keyLine("111", "0", "25");
    QVERIFY(otherTillSetsMarch(false));

    const int logged = _session->host().logEntries().size();
    QVERIFY(_session->accept(_entry));
    QCOMPARE(_session->host().logEntries().mid(logged).last(),
             qMakePair(QStringLiteral("No se grabaron los cambios: marzo de 2021 es un mes cerrado: no se graban, "
                                      "modifican ni anulan registros de 'Asientos Contables' con esa fecha"),
                       int(NKComponentBase::ErrorMessage)));
    QCOMPARE(storedEntries(), QStringList());
    QCOMPARE(sequenceOfMarch(), sequence);
    QCOMPARE(field<DKTextField>("xtfDescription")->toPlainText(), QStringLiteral("Pago de sueldos de marzo"));
    QVERIFY(acceptEnabled());

    QVERIFY(otherTillSetsMarch(true));
    QVERIFY(_session->accept(_entry));
    QCOMPARE(storedEntries(), QStringList{"2021-03-19|2"});
    QCOMPARE(sequenceOfMarch().toInt(), sequence.toInt() + 1);
}

// A generator's save, as a document form does it: its own record and the
// entry the library generated for it, in one request.
void tst_FormAccountEntry::generatedEntryJoinsTheGeneratorsSave()
{
    NKComponentBase* generator = _session->form("FormExchangeRate");
    QVERIFY(generator);
    const int sequence = sequenceOfMarch().toInt();
    QString transaction = generator->addRecord({{"NULL", "'2021-03-08'", "'09:00:00'", "1"}},
                                               {NKVersion::defaultModifiers()}, QStringList(), false);
    {
        NKAccountEntryGenerator entry(*generator);
        QVERIFY(entry.begin());
        NKAccountEntryGenerator::Head head;
        head.documentNumber = "DDS--7";
        head.date = QDate(2021, 3, 8);
        head.type = 3;
        head.exchangeRate = "1";
        head.originForm = generator->componentName();
        head.originKey = NKAccountEntryGenerator::localId(generator->dbTable());
        head.description = "Generado por el tipo de cambio";
        entry.setHead(head);
        entry.addLine({"511", "100", ""});
        entry.addLine({"111", "", "99.99"});
        entry.adjustTotal();
        QVERIFY(entry.appendTo(transaction));
        QCOMPARE(entry.fragments().count("LID - actAccountEntry - 0"), 2);
    }
    QCOMPARE(_entry->processRequestExec("CurrentDate", QVariant()).toString(), QStringLiteral("2021-03-08"));
    const int answered = _session->takeSentRequests().size();
    Q_UNUSED(answered)
    generator->addHeaderToRequestSet({transaction}, true);
    QVERIFY(QTest::qWaitFor([&] { return sequenceOfMarch().toInt() == sequence + 1; }, answerTimeoutMs));
    const QStringList generated = _session->rows(
        "SELECT e.fldTransactionNumber || '|' || e.codType || '|' || e.fldParentComponent || '|' "
        "|| (e.cosComponentKey = (SELECT MAX(pkyExchangeRate) FROM actExchangeRate)) || '|' || e.fldDocumentNumber "
        "FROM actAccountEntry e WHERE e.codType = 3");
    QCOMPARE(generated.size(), 1);
    QCOMPARE(generated.first(),
             QStringLiteral("20210300000%1|3|FormExchangeRate|1|DDS--7").arg(sequence));
    QCOMPARE(_session->rows("SELECT d.codAccount || '|' || printf('%g', d.fldDebit) || '|' || printf('%g', d.fldCredit) "
                            "FROM actAccountEntryDetail d JOIN actAccountEntry e "
                            "ON d.codAccountEntry = e.pkyAccountEntry WHERE e.codType = 3 ORDER BY d.codAccount"),
             (QStringList{"111|0|100", "511|100|0"}));

    // Opened from the entries, the generated entry names the sheet that made
    // it and is not edited here; its button opens that sheet at its record.
    const QString entryKey = _session->rows("SELECT pkyAccountEntry FROM actAccountEntry WHERE fldDocumentNumber = 'DDS--7'").value(0);
    const QString originKey = _session->rows("SELECT MAX(pkyExchangeRate) FROM actExchangeRate").value(0);
    QVERIFY(!entryKey.isEmpty());
    openStored(entryKey);
    auto* origin = field<DKForeignComponent>("xfcParentComponent");
    QCOMPARE(origin->currentValue(), originKey);
    QCOMPARE(origin->text(), originKey);
    QCOMPARE(origin->foreignComponentName(), generator->componentName());
    // Annulling the entry would not annul the sheet.
    QCOMPARE(origin->property("Disable").toString(), QStringLiteral("0"));
    QVERIFY(!_entry->editCondition());
    QVERIFY(!acceptEnabled());
    QVERIFY(origin->isEnabled());
    origin->click();
    QVERIFY(QTest::qWaitFor([generator, originKey] {
        const QStandardItem* keyCell = generator->componentObjectModel()->item(0, 0);
        return generator->componentCurrentAction() == NKComponentBase::Editing && keyCell
            && keyCell->text() == originKey;
    }, answerTimeoutMs));
}

void tst_FormAccountEntry::generatedEntryThatDoesNotBalanceFails()
{
    NKComponentBase* generator = _session->form("FormExchangeRate");
    QVERIFY(generator);
    NKAccountEntryGenerator entry(*generator);
    QVERIFY(entry.begin());
    NKAccountEntryGenerator::Head head;
    head.date = QDate(2021, 3, 9);
    head.type = 3;
    head.exchangeRate = "1";
    head.originForm = generator->componentName();
    entry.setHead(head);
    // No line on the credit side takes the difference.
    entry.addLine({"511", "100", ""});
    entry.adjustTotal();
    QString transaction;
    QVERIFY(!entry.appendTo(transaction));
    QVERIFY(transaction.isEmpty());
    QCOMPARE(totals(), QStringLiteral("100|0|0"));
    // The entry is shown for correction without its bars; the user closes it,
    // which gives it its bars back.
    QVERIFY(!acceptVisible());
    QVERIFY(_entry->close());
    QVERIFY(acceptVisible());
}

// A line given decimals of its own (a country whose sales entries keep six)
// is written with them; the others with the accounting decimals.
void tst_FormAccountEntry::generatedLineWithDecimalsOfItsOwn()
{
    NKComponentBase* generator = _session->form("FormExchangeRate");
    QVERIFY(generator);
    NKAccountEntryGenerator entry(*generator);
    QVERIFY(entry.begin());
    NKAccountEntryGenerator::Head head;
    head.date = QDate(2021, 3, 9);
    head.type = 3;
    head.exchangeRate = "1";
    head.originForm = generator->componentName();
    entry.setHead(head);
    entry.addLine({"511", "12.3456789", "", 6});
    entry.addLine({"111", "", "12.3456789"});
    const QStandardItemModel* lines = _session->form("FormAccountEntryDetail")->componentObjectModel();
    constexpr int debitColumn = 3;
    constexpr int creditColumn = 4;
    const int accountingDecimals = NKAccountingDecimals::of(*generator);
    QVERIFY(accountingDecimals < 6);
    QCOMPARE(lines->item(0, creditColumn)->data(NKItemRoles::ValueRole).toString(),
             QString::number(12.3456789, 'f', accountingDecimals));
    QCOMPARE(lines->item(1, debitColumn)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("12.345679"));
}

// A generator that names the cost centre of its document: every line whose
// account needs that centre's type gives it 100 %; shares of 0 are not
// written, and the generator may leave the other types incomplete.
void tst_FormAccountEntry::generatedEntryWithAForcedCostCenter()
{
    NKComponentBase* generator = _session->form("FormExchangeRate");
    QVERIFY(generator);
    QString transaction = generator->addRecord({{"NULL", "'2021-03-11'", "'09:00:00'", "1"}},
                                               {NKVersion::defaultModifiers()}, QStringList(), false);
    {
        NKAccountEntryGenerator entry(*generator);
        NKAccountEntryGenerator::CostCenters costCenters;
        costCenters.load = true;
        costCenters.create = true;
        costCenters.validate = false;
        costCenters.forced = "11";
        QVERIFY(entry.begin(costCenters));
        NKAccountEntryGenerator::Head head;
        head.documentNumber = "DDS--11";
        head.date = QDate(2021, 3, 11);
        head.type = 4;
        head.exchangeRate = "1";
        head.originForm = generator->componentName();
        head.originKey = NKAccountEntryGenerator::localId(generator->dbTable());
        entry.setHead(head);
        entry.addLine({"511", "25.5", ""});
        entry.addLine({"112", "", "25.5"});
        QVERIFY(entry.appendTo(transaction));
    }
    generator->addHeaderToRequestSet({transaction}, true);
    QVERIFY(QTest::qWaitFor([this] {
        return !_session->rows("SELECT 1 FROM actAccountEntry WHERE fldDocumentNumber = 'DDS--11'").isEmpty();
    }, answerTimeoutMs));
    QCOMPARE(_session->rows("SELECT d.codAccount || '|' || c.codCostCenter || '|' || printf('%g', c.fldPercent) "
                            "FROM actAccountEntryDetailCC c JOIN actAccountEntryDetail d "
                            "ON c.codAccountEntryDetail = d.pkyAccountEntryDetail JOIN actAccountEntry e "
                            "ON c.codAccountEntry = e.pkyAccountEntry WHERE e.fldDocumentNumber = 'DDS--11'"),
             QStringList{"511|11|100"});
}

// Two entries of one save fill the one entry form in turn. Taken again
// after a refusal, the first, which the entry form no longer holds, is
// sent as it was taken; the second, which the user mended there, as
// mended; neither is filled anew until its source changes. No other name's
// entry, nor an entry of no name, takes the second as its own.
void tst_FormAccountEntry::twoGeneratedEntriesAreKeptEachOnItsOwn()
{
    NKComponentBase* generator = _session->form("FormExchangeRate");
    QVERIFY(generator);
    int fills = 0;
    const auto filling = [generator, &fills](const QString& number, const QString& amount) {
        return [generator, &fills, number, amount](NKAccountEntryGenerator& entry) {
            ++fills;
            if (!entry.begin())
                return false;
            NKAccountEntryGenerator::Head head;
            head.documentNumber = number;
            head.date = QDate(2021, 3, 10);
            head.type = 3;
            head.exchangeRate = "1";
            head.originForm = generator->componentName();
            head.originKey = NKAccountEntryGenerator::localId(generator->dbTable());
            head.description = "Generado por " + number;
            entry.setHead(head);
            entry.addLine({"511", amount, ""});
            entry.addLine({"111", "", amount});
            return true;
        };
    };
    NKGeneratedEntry first(*generator, "first");
    NKGeneratedEntry second(*generator, "second");
    QString& request = generator->transactionXml();
    request.clear();
    QVERIFY(first.append(true, filling("DOS--1", "100")));
    const QString firstTaken = request;
    QVERIFY(second.append(true, filling("DOS--2", "40")));
    const QString secondTaken = request.mid(firstTaken.size());
    QCOMPARE(fills, 2);
    QVERIFY(firstTaken.contains("DOS--1") && secondTaken.contains("DOS--2"));

    // The form holds the second entry; the user mends its description.
    field<DKTextField>("xtfDescription")->setPlainText(QStringLiteral("Revisado"));
    QVERIFY(!NKAccountEntryGenerator(*generator, "third").resume());
    QVERIFY(!NKAccountEntryGenerator(*generator).resume());
    request.clear();
    QVERIFY(first.append(false, filling("DOS--1", "100")));
    QVERIFY(second.append(false, filling("DOS--2", "40")));
    QCOMPARE(fills, 2);
    QCOMPARE(request.left(firstTaken.size()), firstTaken);
    const QString secondAgain = request.mid(firstTaken.size());
    QVERIFY(secondAgain.contains("DOS--2"));
    QVERIFY(secondAgain != secondTaken);
    QVERIFY(secondAgain.contains(NKSqlLiteral::quoted("Revisado").toUtf8().toBase64()));
    QVERIFY(!secondAgain.contains(NKSqlLiteral::quoted("Generado por DOS--2").toUtf8().toBase64()));

    // A changed source fills the entry anew.
    request.clear();
    QVERIFY(first.append(true, filling("DOS--1", "120")));
    QCOMPARE(fills, 3);
    QVERIFY(request != firstTaken);
    request.clear();
}

// A hand-keyed entry whose lines debit the VAT account 13 and 0: one
// purchase invoice, of taxable amount 100 at 13 %, which the user completes
// in the ledger's window and which goes in the entry's own request, tied to
// the new entry.
void tst_FormAccountEntry::vatLinesBookTheirPurchaseInvoice()
{
    // Before the rate record the generator tests store on the 8th, which
    // has no rates: the page then names the rate sheet of January.
    fillHead(QDate(2021, 3, 5), "10");
    keyLine("113", "13", "0");
    keyLine("113", "0", "5");
    keyLine("111", "0", "8");
    NKComponentBase* ledger = _session->form("FormPurchasesLedger");
    QVERIFY(ledger);
    ledger->show();
    int invoicesShown = 0;
    QTimer user;
    // The user completes the invoice the entry prepared and closes it.
    int ticks = 0;
    connect(&user, &QTimer::timeout, ledger, [ledger, &invoicesShown, &ticks] {
        auto* gross = ledger->findChild<QLineEdit*>("xrfGrossTotal");
        // A user who never sees the invoice gives up after a while.
        if (++ticks > 250)
            ledger->hide();
        if (!ledger->isVisible() || !gross || gross->text() != QLatin1String("100"))
            return;
        // A close refused the first time ends the wait all the same.
        if (invoicesShown++ > 0) {
            ledger->hide();
            return;
        }
        const QList<QPair<const char*, const char*>> typed = {
            {"xrfNumber", "3501"}, {"xrfAuthorization", "29040011077"},
            {"xrfNIT", "7788990"}, {"xrfName", "Importadora Andina"},
            {"xrfControlCode", "AB-CD-EF"}};
        for (const auto& field : typed)
            ledger->findChild<QLineEdit*>(field.first)->setText(field.second);
        ledger->close();
    });
    user.start(20);
    QVERIFY(_session->accept(_entry));
    user.stop();
    QCOMPARE(invoicesShown, 1);
    const QString request = lastSaveRequest();
    QCOMPARE(request.count("<ActionRequest"), 1);
    QCOMPARE(request.count("<Table>txsPurchasesLedger</Table>"), 1);
    const QString entryKey = _session->rows(
        "SELECT pkyAccountEntry FROM actAccountEntry ORDER BY pkyAccountEntry DESC LIMIT 1").value(0);
    QCOMPARE(_session->rows("SELECT printf('%g', fldGrossTotal) || '|' || printf('%g', fldNetTotal) || '|' || "
                            "printf('%g', fldTaxCredit) || '|' || fldNumber || '|' || fldParentComponent "
                            "|| '|' || cosComponentKey FROM txsPurchasesLedger"),
             QStringList{"100|100|13|3501|FormAccountEntry|" + entryKey});

    // Annulling the entry annuls its invoice in the same request; enabling
    // it again enables the invoice.
    const QString invoiceKey = _session->rows("SELECT pkyPurchasesLedger FROM txsPurchasesLedger").value(0);
    openStored(entryKey);
    for (const bool enable : {false, true}) {
        const QStringList fragments = _entry->enableDisablePreCommitBlocks(enable);
        QCOMPARE(fragments.size(), 1);
        QVERIFY2(fragments.first().contains("<Key>" + invoiceKey + "</Key>"), qPrintable(fragments.first()));
        QVERIFY(fragments.first().contains(QStringLiteral("<Modifiers>%1,-1,-1,-1,-1,-1</Modifiers>")
                                               .arg(enable ? 1 : 0)));
        _entry->addHeaderToRequestSet(fragments, true);
        const QString enabled = enable ? "1" : "0";
        QVERIFY(QTest::qWaitFor([this, enabled] {
            return _session->rows("SELECT sysEnabled FROM txsPurchasesLedger") == QStringList{enabled};
        }, answerTimeoutMs));
    }
}

// An entry with two VAT lines, 13 and 26, whose save the server refuses
// once: the user completes each line's invoice once, 5100 and 5200, and
// accepting again stores each invoice once, tied to the entry.
void tst_FormAccountEntry::refusedEntryWithTwoVatLinesStoresEachInvoiceOnce()
{
    fillHead(QDate(2021, 3, 5), "10");
    keyLine("113", "13", "0");
    keyLine("113", "26", "0");
    keyLine("111", "0", "39");
    NKComponentBase* ledger = _session->form("FormPurchasesLedger");
    QVERIFY(ledger);
    const QStringList invoicesBefore = _session->rows("SELECT pkyPurchasesLedger FROM txsPurchasesLedger");
    // The user types the number of each invoice the entry shows and closes it.
    const QMap<QString, QString> numberOfTaxable{{"100", "5100"}, {"200", "5200"}};
    QStringList invoicesShown;
    QTimer user;
    connect(&user, &QTimer::timeout, ledger, [ledger, &invoicesShown, &numberOfTaxable] {
        auto* gross = ledger->findChild<QLineEdit*>("xrfGrossTotal");
        auto* number = ledger->findChild<QLineEdit*>("xrfNumber");
        if (!ledger->isVisible() || !gross || !number || !numberOfTaxable.contains(gross->text()))
            return;
        if (number->text() != numberOfTaxable.value(gross->text())) {
            invoicesShown << gross->text();
            const QList<QPair<const char*, QString>> typed = {
                {"xrfNumber", numberOfTaxable.value(gross->text())}, {"xrfAuthorization", "29040011077"},
                {"xrfNIT", "7788990"}, {"xrfName", "Importadora Andina"}, {"xrfControlCode", "AB-CD-EF"}};
            for (const auto& field : typed)
                ledger->findChild<QLineEdit*>(field.first)->setText(field.second);
        }
        ledger->close();
    });
    user.start(20);
    // The entry shows each invoice in a window of its own.
    _session->host().setShowingComponents(true);
    const auto hidden = qScopeGuard([this] { _session->host().setShowingComponents(false); });
    QVERIFY(_session->refuseOnce(entryTable, NKTestServerSession::Insert));
    QVERIFY(_session->accept(_entry));
    QVERIFY(refusedByTheServer());
    // The lines on top first: 26, then 13.
    QCOMPARE(invoicesShown, (QStringList{"200", "100"}));
    QCOMPARE(_session->rows("SELECT pkyPurchasesLedger FROM txsPurchasesLedger"), invoicesBefore);
    QVERIFY(acceptEnabled());

    // Accepted again: the invoices go as the user completed them, each once.
    QVERIFY(_session->accept(_entry));
    user.stop();
    QCOMPARE(invoicesShown, (QStringList{"200", "100"}));
    const QString request = lastSaveRequest();
    QCOMPARE(request.count("<Table>txsPurchasesLedger</Table>"), 2);
    QCOMPARE(request.count("'5100'"), 1);
    QCOMPARE(request.count("'5200'"), 1);
    const QString entryKey = _session->rows(
        "SELECT pkyAccountEntry FROM actAccountEntry ORDER BY pkyAccountEntry DESC LIMIT 1").value(0);
    QCOMPARE(_session->rows("SELECT fldNumber || '|' || printf('%g', fldGrossTotal) || '|' || printf('%g', fldTaxCredit) "
                            "|| '|' || cosComponentKey FROM txsPurchasesLedger WHERE fldNumber IN ('5100', '5200') "
                            "ORDER BY fldNumber"),
             (QStringList{"5100|100|13|" + entryKey, "5200|200|26|" + entryKey}));
}

// A stored entry whose shares the user changes, refused once by the
// server: accepting again replaces the stored shares once, with no share
// the refused attempt added sent again or marked deleted without a key.
void tst_FormAccountEntry::editedSharesRefusedOnceAreStoredOnce()
{
    fillHead(QDate(2021, 3, 4), "10");
    keyLine("511", "80", "0");
    keyLine("112", "0", "80");
    _lines->processRequestExec("SelectAccountCell", "511");
    typeShare("10", "100");
    typeShare("20", "100");
    QVERIFY(_session->accept(_entry));
    const QString key = _session->rows("SELECT MAX(pkyAccountEntry) FROM actAccountEntry").value(0);
    const QString shares = QStringLiteral("SELECT c.codCostCenter || '|' || printf('%g', c.fldPercent) "
                                          "FROM actAccountEntryDetailCC c WHERE c.codAccountEntry = %1 "
                                          "ORDER BY c.codCostCenter")
                               .arg(key);
    QCOMPARE(_session->rows(shares), (QStringList{"10|100", "20|100"}));
    const QStringList storedKeys = _session->rows(
        "SELECT pkyAccountEntryDetailCC FROM actAccountEntryDetailCC WHERE codAccountEntry = " + key);

    openStored(key);
    // The entry's lines and their stored shares arrive (until then the
    // share grid may still show the shares of the save before).
    NKComponentBase* shareForm = _session->form("FormAccountEntryDetailCC");
    QVERIFY(QTest::qWaitFor([this, shareForm] {
        return !_lines->storedLinesPending() && !shareForm->storedLinesPending()
            && _lines->componentObjectModel()->rowCount() >= 3 && shareForm->componentObjectModel()->rowCount() == 2;
    }, answerTimeoutMs));
    _lines->processRequestExec("SelectAccountCell", "511");
    typeShare("10", "60");
    typeShare("11", "40");
    typeShare("20", "100");
    QCOMPARE(shareTotals(), (QStringList{"100|1", "100|1"}));
    QVERIFY(_session->refuseOnce("actAccountEntryDetailCC", NKTestServerSession::Insert));
    _session->takeSentRequests();
    QVERIFY(_session->accept(_entry));
    QVERIFY(refusedByTheServer());
    QCOMPARE(_session->rows(shares), (QStringList{"10|100", "20|100"}));
    QVERIFY(acceptEnabled());

    QVERIFY(_session->accept(_entry));
    QVERIFY(!logged(QStringLiteral("La clave '' del componente 'Centros de Costo' no es válida; no se envió.")));
    QCOMPARE(_session->rows(shares), (QStringList{"10|60", "11|40", "20|100"}));
    // The stored shares were deleted once, each by its key.
    const QString request = lastSaveRequest();
    QCOMPARE(request.count("<RuradaDBDelete"), 1);
    const QStringList values = NKTestDocument::elementTexts(request, "Values");
    for (const QString& storedKey : storedKeys)
        QCOMPARE(values.filter(QRegularExpression("^" + storedKey + ",")).size(), 1);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM actAccountEntryDetailCC WHERE codAccountEntry = " + key),
             QStringList{"3"});
}

void tst_FormAccountEntry::taxableAmountOfAVatLine_data()
{
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<bool>("warned");
    QTest::newRow("13 %") << "13.00" << "13" << "100" << false;
    QTest::newRow("10 %") << "10" << "10.00" << "100" << false;
    QTest::newRow("rate 0") << "13" << "0" << "0" << true;
    QTest::newRow("no rate") << "13" << "" << "0" << true;
}

void tst_FormAccountEntry::taxableAmountOfAVatLine()
{
    QFETCH(QString, vat);
    QFETCH(QString, rate);
    _session->host().clearRecords();
    QTEST(NKEntryInvoices(*_entry).taxableAmount(vat, rate, 2), "taxable");
    QTEST(!_session->host().logTexts().filter("importe gravado 0").isEmpty(), "warned");
}

// Entries convert their amounts at a sheet's rates: without any sheet none
// is added.
void tst_FormAccountEntry::addingNeedsAnExchangeRateSheet()
{
    const QString refusal =
        QStringLiteral("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio");
    QVERIFY(_entry->addCondition());
    QVERIFY(!logged(refusal));
    _session->rows(QStringLiteral("DELETE FROM actExchangeRateDetail"));
    _session->rows(QStringLiteral("DELETE FROM actExchangeRate"));
    NKComponentBase* rates = _session->form(QStringLiteral("FormExchangeRate"));
    QSignalSpy arrived(rates, &NKComponentBase::dataArrived);
    rates->browseRecordsXML(rates->dbTable(), 0, true, true, QString(), true, false, true);
    QVERIFY(arrived.wait(answerTimeoutMs));
    QCOMPARE(rates->totalRecords(), 0);
    QVERIFY(!_entry->addCondition());
    QVERIFY(logged(refusal));
}

// Started with the other till's variables, the program is that till.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    const QByteArray port = qgetenv(otherTillPort);
    if (!port.isEmpty())
        return setMarchAsAnotherTill(port.toUShort(), qEnvironmentVariable(otherTillDatabase),
                                     qEnvironmentVariable(otherTillOpensMarch) == QLatin1String("1"))
            ? 0
            : 1;
    tst_FormAccountEntry test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_formaccountentry.moc"
