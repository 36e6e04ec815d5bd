#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKTaxesTestSession.h"
#include "NKTestComponent.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

constexpr int lineColumn = 1;
constexpr int typeColumn = 3;
constexpr int percentColumn = 4;
constexpr int amountColumn = 5;

struct Names
{
    QString form;
    QString document;
    QString line;
};

} // namespace

// The retention lines of a payable document and of a purchase expense
// sheet, against the stand-in server over real TCP for their tables and the
// retention types, and against stand-in payable and expense-sheet forms
// that answer the expense of a line and record what the lines tell them.
class tst_FormRetentionDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void setUpBeforeItsDefinitionCame();
    void linesOfTheCurrentExpenseLine_data();
    void linesOfTheCurrentExpenseLine();
    void grossUpOnlyForPayables();
    void picture();

private:
    // The lines form of those names defined, with its document and line
    // forms, and adding a new record with nothing told or logged yet; null
    // when it did not open.
    NKComponentBase* openLines(const Names& names);
    void addDocumentForms(const Names& names);
    // The type typed into the first line shown, and the server's look-up
    // of it answered, as the grid's key cell does.
    static void chooseType(NKComponentBase* lines, const QString& type)
    {
        QSortFilterProxyModel* shown = lines->componentProxyModel();
        shown->setData(shown->index(0, typeColumn), type, NKItemRoles::ValueRole);
        lines->setForeignKey("1", QString(), "0,3", type, "Label", QString());
    }
    // The lines the grid shows, each as its type, percent and amount as
    // their cells show them.
    static QStringList shownLines(NKComponentBase* lines)
    {
        const QSortFilterProxyModel* shown = lines->componentProxyModel();
        QStringList texts;
        for (int row = 0; row < shown->rowCount(); ++row) {
            QStringList cells;
            for (int column : {typeColumn, percentColumn, amountColumn})
                cells << shown->index(row, column).data().toString();
            texts << cells.join('|');
        }
        return texts;
    }
    // The same, the type looked up on the server as the grid's key cell
    // looks it up; false when no answer came.
    static bool lookUpType(NKComponentBase* lines, const QString& type)
    {
        QSortFilterProxyModel* shown = lines->componentProxyModel();
        const QModelIndex cell = shown->index(0, typeColumn);
        shown->setData(cell, type, NKItemRoles::ValueRole);
        shown->setData(cell, QString(), NKItemRoles::ValidRole);
        QMetaObject::invokeMethod(lines, "searchRecordXMLDelegate", Q_ARG(QString, QString()),
                                  Q_ARG(QString, QStringLiteral("FormRetentionType")),
                                  Q_ARG(QString, QStringLiteral("0,%1").arg(typeColumn)), Q_ARG(QString, type),
                                  Q_ARG(bool, true));
        return QTest::qWaitFor([cell] { return !cell.data(NKItemRoles::ValidRole).toString().isEmpty(); }, 10000);
    }
    static QString raw(const QAbstractItemModel* model, int row, int column)
    {
        return model->index(row, column).data(NKItemRoles::ValueRole).toString();
    }

    std::unique_ptr<NKTaxesTestSession> _session;
    QStringList _told;
};

void tst_FormRetentionDetail::initTestCase()
{
    _session = std::make_unique<NKTaxesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _session->host().grantFullAccess({"FormRetentionDetail", "FormPurchaseRetentionDetail",
                                      "FormAccountsPayable", "FormAccountsPayableDetail",
                                      "FormPayrollExpenses", "FormPayrollExpensesDetail"});
    QVERIFY(_session->open(_session->form("FormRetentionType")));
}

void tst_FormRetentionDetail::cleanupTestCase()
{
    _session.reset();
}

void tst_FormRetentionDetail::addDocumentForms(const Names& names)
{
    // The document records the grand total; its line form answers the
    // expense of a line and records what it is told.
    NKTestComponent* document =
        _session->host().addTestComponent(names.document, NKComponentBase::Transaction);
    document->setHandler([this, names](const QString& request, const QVariant& argument) {
        _told << names.document + " " + request + " " + argument.toString();
        return QVariant();
    });
    NKTestComponent* line = _session->host().addTestComponent(
        names.line, NKComponentBase::Detail, QString(), names.document);
    line->setHandler([this, names](const QString& request,
                                   const QVariant& argument) -> QVariant {
        _told << names.line + " " + request + " " + argument.toString();
        if (request == "Expense")
            return argument.toString() == "1" ? QString("1000") : QString("400");
        return QVariant();
    });
}

NKComponentBase* tst_FormRetentionDetail::openLines(const Names& names)
{
    NKComponentBase* lines = _session->form(names.form);
    if (!lines)
        return nullptr;
    if (!lines->initPartComplete()) {
        addDocumentForms(names);
        lines->activateInit();
        lines->createUI();
        lines->browseRecordsXML(QString(), 1, true, true, QString(), false, false, false, false,
                                QString());
        if (!QTest::qWaitFor([lines] { return lines->initPartComplete(); }, 20000))
            return nullptr;
    }
    lines->addSetup(true);
    _told.clear();
    _session->clearRecords();
    return lines;
}

void tst_FormRetentionDetail::linesOfTheCurrentExpenseLine_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("line");
    QTest::newRow("payable") << "FormRetentionDetail" << "FormAccountsPayable"
                             << "FormAccountsPayableDetail";
    QTest::newRow("expense sheet") << "FormPurchaseRetentionDetail" << "FormPayrollExpenses"
                                   << "FormPayrollExpensesDetail";
}

void tst_FormRetentionDetail::linesOfTheCurrentExpenseLine()
{
    QFETCH(QString, form);
    QFETCH(QString, document);
    QFETCH(QString, line);
    NKComponentBase* lines = openLines({form, document, line});
    QVERIFY(lines);
    QStandardItemModel* all = lines->componentObjectModel();
    QSortFilterProxyModel* shown = lines->componentProxyModel();
    // Only the total row, not saved.
    QCOMPARE(all->rowCount(), 1);
    QCOMPARE(all->item(0, 0)->data(NKItemRoles::NotSavedRole).toString(), QString("1"));

    // The line form makes its first (new) line current.
    const QString firstLine = "LID - " + line + " - 1";
    shown->setFilterFixedString(firstLine);
    lines->processRequestExec("SetCurrentACD", firstLine);
    QVERIFY(lines->isEnabled());
    QCOMPARE(shown->rowCount(), 1);
    QCOMPARE(shown->index(0, amountColumn).data().toString(), QString("0"));

    // A retention of 12.5 % on the expense of 1000.
    lines->findChild<QToolButton*>("tbtAdd")->click();
    QVERIFY2(_told.contains(line + " DisableAmount "), qPrintable(_told.join("; ")));
    QCOMPARE(shown->rowCount(), 2);
    QCOMPARE(raw(shown, 0, lineColumn), firstLine);
    chooseType(lines, "100");
    QVERIFY(_told.contains(line + " Expense 1"));
    QCOMPARE(raw(shown, 0, percentColumn).toDouble(), 12.5);
    QCOMPARE(raw(shown, 0, amountColumn), QString("125"));
    QCOMPARE(shown->index(1, amountColumn).data().toString(), QString("125"));
    QCOMPARE(_told.filter("SetRetentions").last(), document + " SetRetentions 125");
    QVERIFY(lines->validateFormRecord(nullptr));

    // A type the retention types do not hold: the line is refused.
    lines->findChild<QToolButton*>("tbtAdd")->click();
    chooseType(lines, "999");
    QCOMPARE(raw(shown, 0, typeColumn), QString());
    QVERIFY(_session->host().logTexts().filter("999").size() == 1);
    QVERIFY(!lines->validateFormRecord(nullptr));
    QVERIFY(_session->host().logTexts().contains(
        "No es posible grabar retenciones con tipos vacíos"));
    lines->findChild<QToolButton*>("tbtDelete")->click();
    QVERIFY(lines->validateFormRecord(nullptr));

    // Another expense line shows none of them; the document still hears
    // its grand total.
    shown->setFilterFixedString("N");
    lines->processRequestExec("SetCurrentACD", QString());
    QVERIFY(!lines->isEnabled());
    QCOMPARE(shown->rowCount(), 0);

    // The line's local id becomes its stored key; the total row keeps its own.
    lines->processRequestExec("ReplaceAPD", QStringList{firstLine, "15"});
    QCOMPARE(raw(all, 0, lineColumn), QString("15"));
    QCOMPARE(raw(all, all->rowCount() - 1, lineColumn), QString());
    // The expense line goes, and its retentions with it.
    _told.clear();
    lines->processRequestExec("DeleteRetentions", "15");
    QCOMPARE(all->rowCount(), 1);
    QCOMPARE(_told.filter("SetRetentions").value(0), document + " SetRetentions 0");
}

// A new record set up before the form's definition came (its master adding
// at once) waits for it: no total row yet, and nothing breaks.
void tst_FormRetentionDetail::setUpBeforeItsDefinitionCame()
{
    NKComponentBase* lines = _session->form("FormPurchaseRetentionDetail");
    QVERIFY(lines);
    QVERIFY(!lines->initPartComplete());
    lines->addSetup(true);
    QCOMPARE(lines->componentObjectModel()->columnCount(), 0);
    QCOMPARE(lines->componentObjectModel()->rowCount(), 0);
}

void tst_FormRetentionDetail::grossUpOnlyForPayables()
{
    NKComponentBase* payable = openLines({"FormRetentionDetail", "FormAccountsPayable", "FormAccountsPayableDetail"});
    NKComponentBase* sheet =
        openLines({"FormPurchaseRetentionDetail", "FormPayrollExpenses", "FormPayrollExpensesDetail"});
    QVERIFY(payable && sheet);
    const QString lineKey = "LID - FormAccountsPayableDetail - 1";
    payable->componentProxyModel()->setFilterFixedString(lineKey);
    payable->processRequestExec("SetCurrentACD", lineKey);
    payable->prependRow();
    chooseType(payable, "100");
    QCOMPARE(payable->processRequestExec("TotalPercent", QVariant()).toString(), QString("12.5"));
    QCOMPARE(payable->processRequestExec("Recalculate", "1000").toString(), QString("125"));
    QCOMPARE(raw(payable->componentProxyModel(), 0, amountColumn), QString("125"));
    QCOMPARE(payable->processRequestExec("Recalculate", "333").toString(), QString("41.625"));
    QCOMPARE(raw(payable->componentProxyModel(), 0, amountColumn), QString("41.625"));
    QVERIFY(!sheet->processRequestExec("TotalPercent", QVariant()).isValid());
    QVERIFY(!sheet->processRequestExec("Recalculate", "1000").isValid());
}

void tst_FormRetentionDetail::picture()
{
    // A retention of the expense line shown, its type looked up, with the
    // total row under it.
    NKComponentBase* payable = openLines({"FormRetentionDetail", "FormAccountsPayable", "FormAccountsPayableDetail"});
    QVERIFY(payable);
    const QString lineKey = "LID - FormAccountsPayableDetail - 1";
    payable->componentProxyModel()->setFilterFixedString(lineKey);
    payable->processRequestExec("SetCurrentACD", lineKey);
    payable->prependRow();
    QVERIFY(lookUpType(payable, "100"));
    payable->resize(400, 220);
    QVERIFY(ScreenshotTestSupport::save(payable, QStringLiteral("FormRetentionDetail.png")));
    // 12.5 % of the line's expense of 1000, and its total.
    QCOMPARE(shownLines(payable), (QStringList{"IUE Servicios|12.50|125", "|TOTAL :|125"}));
    // The expense sheet's retentions, as its line shows them.
    NKComponentBase* sheet =
        openLines({"FormPurchaseRetentionDetail", "FormPayrollExpenses", "FormPayrollExpensesDetail"});
    QVERIFY(sheet);
    sheet->componentProxyModel()->setFilterFixedString(lineKey);
    sheet->processRequestExec("SetCurrentACD", lineKey);
    sheet->prependRow();
    QVERIFY(lookUpType(sheet, "100"));
    sheet->resize(400, 220);
    QVERIFY(ScreenshotTestSupport::save(sheet, QStringLiteral("FormPurchaseRetentionDetail.png")));
    QCOMPARE(shownLines(sheet), (QStringList{"IUE Servicios|12.50|125", "|TOTAL :|125"}));
}

QTEST_MAIN(tst_FormRetentionDetail)
#include "tst_formretentiondetail.moc"
