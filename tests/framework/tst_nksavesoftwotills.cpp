#include "DKRegularField.h"
#include "DKTextField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTestButtons.h"
#include "NKTestMainWindow.h"
#include "NKTestServerSession.h"
#include "QKSortFilterProxyModel.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

constexpr int answerTimeoutMs = 20000;
constexpr int otherTillTimeoutMs = 120000;
const char otherTillPort[] = "DOLVAN_OTHER_TILL_PORT";
const char otherTillDatabase[] = "DOLVAN_OTHER_TILL_DATABASE";
const char otherTillChange[] = "DOLVAN_OTHER_TILL_CHANGE";
// What the other till changes in invoice 1 and saves: its total, or the
// description of its first line, to the value that follows.
const QString totalChange = QStringLiteral("total:");
const QString lineChange = QStringLiteral("line:");
constexpr int descriptionColumn = 2;
constexpr int quantityColumn = 3;
const QString stale = QStringLiteral("No se grabaron los cambios: el registro 1 de '%1' fue modificado por otro "
                                     "usuario (cambió '%2'): vuelva a cargarlo");

// One till: the host double logged in to the stand-in server with the
// stand-in invoice forms, the invoice form open.
struct Till
{
    std::unique_ptr<NKTestMainWindow> host = std::make_unique<NKTestMainWindow>();
    std::unique_ptr<NKTestServerSession> session = std::make_unique<NKTestServerSession>(
        host.get(), QStringList{FileTestSupport::standinModulesFolder()});
    NKComponentBase* invoice = nullptr;
    NKComponentBase* lines = nullptr;

    // Logs in to a new server, or to the one at port (another till's).
    bool open(quint16 port = 0, const QString& database = QString())
    {
        QString error;
        if (!(port ? session->join(port, database, &error) : session->start(&error))) {
            qWarning() << "The till did not log in:" << error;
            return false;
        }
        session->loadForms();
        host->grantFullAccess({"FormStandinInvoice", "FormStandinInvoiceLine", "FormStandinPerson",
                               "FormStandinCountry"});
        invoice = host->findComponent(QStringLiteral("FormStandinInvoice"));
        lines = host->findComponent(QStringLiteral("FormStandinInvoiceLine"));
        if (!invoice || !lines)
            return false;
        invoice->activate();
        return invoice->initComplete() && lines->initPartComplete();
    }

    // Loads the invoice's records from the server and opens invoice 1 with
    // its two lines, as the user does to see what is stored now.
    bool loadInvoice()
    {
        QSignalSpy arrived(invoice, &NKComponentBase::dataArrived);
        invoice->browseRecordsXML(invoice->dbTable(), 0, true, true, QString(), true, false, true);
        if (!arrived.wait(answerTimeoutMs) || !NKTestServerSession::edit(invoice, QStringLiteral("1")))
            return false;
        QStandardItemModel* model = lines->componentObjectModel();
        return QTest::qWaitFor([model] { return model->rowCount() == 2; }, answerTimeoutMs);
    }

    template <class Widget>
    Widget* field(const char* name) const
    {
        return invoice->findChild<Widget*>(QLatin1String(name));
    }

    // A line's cell as its editor leaves it, a stored line marked edited.
    void setLine(int row, int column, const QString& value)
    {
        QStandardItemModel* model = lines->componentObjectModel();
        model->item(row, column)->setData(value, NKItemRoles::ValueRole);
        model->item(row, column)->setData(value, Qt::DisplayRole);
        model->item(row, column)->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
        if (model->item(row, 0)->data(NKItemRoles::RowStateRole).toString().isEmpty())
            model->item(row, 0)->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
    }

    // The errors logged since the log held `logged` lines.
    QStringList errorsSince(int logged) const
    {
        QStringList errors;
        const auto entries = host->logEntries();
        for (int entry = logged; entry < entries.size(); ++entry) {
            if (entries.at(entry).second == NKComponentBase::ErrorMessage)
                errors << entries.at(entry).first;
        }
        return errors;
    }
};

// The other till: opens invoice 1, changes it as asked and saves it.
int changeAsTheOtherTill(quint16 port, const QString& database, const QString& change)
{
    Till till;
    if (!till.open(port, database) || !till.loadInvoice())
        return 1;
    const QString value = change.section(QLatin1Char(':'), 1);
    if (change.startsWith(totalChange))
        till.field<DKRegularField>("xrfTotal")->setText(value);
    else
        till.setLine(0, descriptionColumn, value);
    const int logged = till.host->logEntries().size();
    return till.session->accept(till.invoice) && till.errorsSince(logged).isEmpty() ? 0 : 1;
}

} // namespace

// Two tills edit invoice 1 of the stand-in forms, each a process of its
// own logged in to one stand-in server over real TCP. A window opened
// before the other till saved is refused, its invoice or its line alike,
// with the server's reason in the user's words; what the user typed stays
// and Accept works again; he loads the invoice again, types again and it
// lands; saved again from the same window, it lands again, until the
// other till saves once more.
class tst_NKSavesOfTwoTills : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void staleInvoiceIsRefusedThenReloadedAndSaved();
    void staleLineIsRefused();

private:
    // Runs the other till, which saves its change of invoice 1.
    void otherTillChanges(const QString& change);
    // Presses Accept and waits for the save's answer; the errors it logged.
    QStringList accept();
    QStringList rows(const QString& sql) const { return _till->session->rows(sql); }

    std::unique_ptr<Till> _till;
};

void tst_NKSavesOfTwoTills::init()
{
    _till = std::make_unique<Till>();
    QVERIFY(_till->open());
}

void tst_NKSavesOfTwoTills::cleanup()
{
    _till.reset();
}

void tst_NKSavesOfTwoTills::otherTillChanges(const QString& change)
{
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(otherTillPort, QString::number(_till->session->port()));
    environment.insert(otherTillDatabase, _till->session->databasePath());
    environment.insert(otherTillChange, change);
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(QTest::qWaitFor([&other] { return other.state() == QProcess::NotRunning; }, otherTillTimeoutMs));
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);
}

QStringList tst_NKSavesOfTwoTills::accept()
{
    const int logged = _till->host->logEntries().size();
    const auto answers = [this] {
        return _till->session->receivedReplies().filter(QStringLiteral("<LogMessage")).size();
    };
    const int answered = answers();
    if (!NKTestButtons::pressAccept(_till->invoice))
        return {QStringLiteral("Accept could not be pressed")};
    // The answer reaches the form in a later turn of the event loop.
    if (!QTest::qWaitFor([&] { return answers() > answered && !_till->host->windowsLocked(); }, answerTimeoutMs))
        return {QStringLiteral("no answer came")};
    return _till->errorsSince(logged);
}

void tst_NKSavesOfTwoTills::staleInvoiceIsRefusedThenReloadedAndSaved()
{
    QVERIFY(_till->loadInvoice());
    auto* notes = _till->field<DKTextField>("xtxNotes");
    notes->setPlainText(QStringLiteral("Revisada"));
    otherTillChanges(totalChange + "99.00");
    QCOMPARE(rows("SELECT fldTotal, fldNotes FROM stnInvoice WHERE pkyInvoice = 1"), QStringList{"99|"});

    QCOMPARE(accept(), QStringList{stale.arg("Facturas", "Total")});
    QCOMPARE(rows("SELECT fldTotal, fldNotes FROM stnInvoice WHERE pkyInvoice = 1"), QStringList{"99|"});
    QCOMPARE(notes->toPlainText(), QStringLiteral("Revisada"));
    // Accept works again: pressed as it stands, it is refused again.
    QCOMPARE(accept(), QStringList{stale.arg("Facturas", "Total")});

    QVERIFY(_till->loadInvoice());
    QCOMPARE(_till->field<DKRegularField>("xrfTotal")->text(), QStringLiteral("99.00"));
    _till->field<DKTextField>("xtxNotes")->setPlainText(QStringLiteral("Revisada"));
    QCOMPARE(accept(), QStringList());
    QCOMPARE(rows("SELECT fldTotal, fldNotes FROM stnInvoice WHERE pkyInvoice = 1"), QStringList{"99|Revisada"});

    // The window goes on from what its save stored: a second save lands,
    // and one after the other till saved again is refused.
    _till->field<DKTextField>("xtxNotes")->setPlainText(QStringLiteral("Revisada dos veces"));
    QCOMPARE(accept(), QStringList());
    otherTillChanges(totalChange + "98.00");
    _till->field<DKTextField>("xtxNotes")->setPlainText(QStringLiteral("Revisada tres veces"));
    QCOMPARE(accept(), QStringList{stale.arg("Facturas", "Total")});
    QCOMPARE(rows("SELECT fldTotal, fldNotes FROM stnInvoice WHERE pkyInvoice = 1"),
             QStringList{"98|Revisada dos veces"});
}

void tst_NKSavesOfTwoTills::staleLineIsRefused()
{
    QVERIFY(_till->loadInvoice());
    _till->setLine(0, quantityColumn, QStringLiteral("45"));
    otherTillChanges(lineChange + "Tornillos M8");

    QCOMPARE(accept(), QStringList{stale.arg("Líneas", "Descripción")});
    QCOMPARE(rows("SELECT fldDescription, fldQuantity FROM stnInvoiceLine WHERE pkyInvoiceLine = 1"),
             QStringList{"Tornillos M8|40"});
    QCOMPARE(_till->lines->componentObjectModel()->item(0, quantityColumn)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("45"));

    QVERIFY(_till->loadInvoice());
    _till->setLine(0, quantityColumn, QStringLiteral("45"));
    QCOMPARE(accept(), QStringList());
    QCOMPARE(rows("SELECT fldDescription, fldQuantity FROM stnInvoiceLine WHERE pkyInvoiceLine = 1"),
             QStringList{"Tornillos M8|45"});

    // Lines saved with their invoice, an edited one and a new one, are
    // edited again in the same window and land again.
    _till->setLine(0, quantityColumn, QStringLiteral("46"));
    _till->lines->appendRow();
    _till->setLine(2, descriptionColumn, QStringLiteral("Arandelas"));
    _till->setLine(2, quantityColumn, QStringLiteral("6"));
    QCOMPARE(accept(), QStringList());
    _till->setLine(0, quantityColumn, QStringLiteral("47"));
    _till->setLine(2, quantityColumn, QStringLiteral("7"));
    QCOMPARE(accept(), QStringList());
    QCOMPARE(rows("SELECT fldDescription, fldQuantity FROM stnInvoiceLine ORDER BY pkyInvoiceLine"),
             (QStringList{"Tornillos M8|47", "Tuercas|40", "Arandelas|7"}));
}

// Started with the other till's variables, the program is that till.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    const QByteArray port = qgetenv(otherTillPort);
    if (!port.isEmpty())
        return changeAsTheOtherTill(port.toUShort(), qEnvironmentVariable(otherTillDatabase),
                                    qEnvironmentVariable(otherTillChange));
    tst_NKSavesOfTwoTills test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_nksavesoftwotills.moc"
