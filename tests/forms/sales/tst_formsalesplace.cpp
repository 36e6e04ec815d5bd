/*
 * Opens the sales place form once and asks it for accounts and concepts by place key, comparing
 * the lists it returns. The lookups read places the server already holds, while one test adds
 * place 12, checks the stored row and asks the form for it. A key without a place still gets a
 * list of the usual length, filled with empty texts. The form is shared, so an added place and the
 * form's current record carry over to the tests that run later.
 */
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "NKComponentBase.h"
#include "NKSalesTestSession.h"
#include "NKShownKeys.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// The sales places against the stand-in server over real TCP: the accounts
// and concepts other forms ask by key, always lists of the same length, and
// a new sales place saved and answered once the server took it.
class tst_FormSalesPlace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void describesItself();
    void salesAccounts();
    void twoElementAnswers_data();
    void twoElementAnswers();
    void unknownPlaceGetsEmptyAnswers_data();
    void unknownPlaceGetsEmptyAnswers();
    void newPlaceIsStoredAndAnswered();
    void picture();

private:
    // Matches on the class as well as the object name and gives null if either differs, so Widget
    // must be the field's own class or a base of it.
    template <class Widget>
    Widget* field(const QString& name) const
    {
        return _form->findChild<Widget*>(name);
    }

    std::unique_ptr<NKSalesTestSession> _session;
    NKComponentBase* _form = nullptr;
};

void tst_FormSalesPlace::initTestCase()
{
    _session = std::make_unique<NKSalesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    _form = _session->open("FormSalesPlace");
    QVERIFY(_form);
    // Counted before any test runs, since newPlaceIsStoredAndAnswered adds another place.
    QCOMPARE(_form->componentSetModel()->rowCount(), 3);
}

void tst_FormSalesPlace::cleanupTestCase()
{
    _form = nullptr;
    _session.reset();
}

void tst_FormSalesPlace::describesItself()
{
    QCOMPARE(_form->componentType(), int(NKComponentBase::Register));
    QCOMPARE(_form->title(), QString("Local de Venta"));
    QCOMPARE(_form->dbTable(), QString("slsSalesPlace"));
    // A request name the form does not answer yields an invalid QVariant, unlike a known request
    // with an unknown key, which still yields a full list.
    QCOMPARE(_form->processRequestExec("Accounts", "1"), QVariant());
}

void tst_FormSalesPlace::salesAccounts()
{
    const QStringList accounts = _form->processRequestExec("SalesAccounts", "1").toStringList();
    // Ten accounts with two elements each.
    QCOMPARE(accounts.size(), 20);
    // Keys at the even elements: cost of sales, deferred income, the
    // receivable concept's account (its concept form answers it), tax
    // debit, debit deduction, IT payable, IT expense, discount, ICE payable
    // and ICE expense.
    QStringList keys;
    // Steps over the second element of each pair, reading 0, 2 and so on up to 18.
    for (int element = 0; element < accounts.size(); element += 2)
        keys << accounts.at(element);
    QCOMPARE(keys, QStringList({"5110111", "2110115", "1130101", "2110107", "2110110", "2110108", "5110109",
                                "4110112", "2110116", "5110117"}));
}

void tst_FormSalesPlace::twoElementAnswers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("answer");
    QTest::newRow("concepts") << "Concepts" << "1" << QStringList{"1", "1"};
    QTest::newRow("devolution") << "DevolutionData" << "1" << QStringList{"1", "3"};
    // A missing concept leaves an empty text in its position, so callers can still tell the two
    // apart by index. Place 7 has the first concept but not the second.
    QTest::newRow("concepts, one missing") << "Concepts" << "7" << QStringList{"2", ""};
    QTest::newRow("devolution, none set") << "DevolutionData" << "8" << QStringList{"", ""};
}

void tst_FormSalesPlace::twoElementAnswers()
{
    QFETCH(QString, request);
    QFETCH(QString, key);
    // QTEST fetches the "answer" column itself, which is why only the request and the key are
    // fetched above.
    QTEST(_form->processRequestExec(request, key).toStringList(), "answer");
}

void tst_FormSalesPlace::unknownPlaceGetsEmptyAnswers_data()
{
    // Read as a number, "007" would find place 7, which exists.
    QTest::addColumn<QString>("key");
    // Keys are compared as text.
    QTest::newRow("leading zeros") << "007";
    QTest::newRow("no such place") << "9";
    QTest::newRow("empty") << "";
}

void tst_FormSalesPlace::unknownPlaceGetsEmptyAnswers()
{
    QFETCH(QString, key);
    // The vector builds twenty empty texts, the same length as the answer for a place that exists.
    QCOMPARE(_form->processRequestExec("SalesAccounts", key).toStringList(),
             QVector<QString>(20).toList());
    QCOMPARE(_form->processRequestExec("Concepts", key).toStringList(), QStringList({"", ""}));
    QCOMPARE(_form->processRequestExec("DevolutionData", key).toStringList(), QStringList({"", ""}));
}

void tst_FormSalesPlace::newPlaceIsStoredAndAnswered()
{
    _form->addSetup();
    QCOMPARE(_form->componentCurrentAction(), int(NKComponentBase::Adding));
    field<DKPrimaryKey>("xpkSalesPlace")->setText("12");
    // The apostrophe has to get through the SQL that stores the name unchanged.
    field<DKRegularField>("xrfName")->setText("Local D'Orbigny");
    field<DKForeignComboField>("xfcAccountsReceivableConcept")->setCurrentValue("2");
    field<DKForeignComboField>("xfcIncomeConcept")->setCurrentValue("1");
    QVERIFY2(_session->accept(_form), qPrintable(_session->host().logTexts().join('\n')));
    // Each row comes back as one text with its columns joined by bars.
    QCOMPARE(_session->rows("SELECT fldName, codAccountsReceivableConcept, codIncomeConcept "
                            "FROM slsSalesPlace WHERE pkySalesPlace = 12"),
             QStringList{"Local D'Orbigny|2|1"});
    // The form may learn of the new place a little after accept returns, so the question is
    // repeated until the answer matches or time runs out. The receivable concept comes first and
    // the income concept second.
    QTRY_COMPARE(_form->processRequestExec("Concepts", "12").toStringList(), QStringList({"2", "1"}));
}

// The head office's place as the user sees it: its name, billing type and
// concepts by their names (once their lists came), its accounts found in
// the chart.
void tst_FormSalesPlace::picture()
{
    QVERIFY(NKFormTestSession::edit(_form, "1"));
    // A fixed size keeps the picture's dimensions the same from run to run.
    _form->resize(760, 420);
    QVERIFY(ScreenshotTestSupport::save(_form, QStringLiteral("FormSalesPlace.png")));
    QCOMPARE(field<DKRegularField>("xrfName")->text(), QString("Casa Matriz"));
    QStringList lists;
    // Compares the shown names and not the keys, so a list that has not loaded fails here.
    for (const char* name : {"xfcBillingType", "xfcAccountsReceivableConcept", "xfcIncomeConcept",
                             "xfcLiabilityConcept", "xfcItemRefundConcept"})
        lists << field<DKForeignComboField>(name)->currentText();
    QCOMPARE(lists, (QStringList{"Computarizada", "Ventas al crédito", "Ventas", "Devoluciones a clientes",
                                 "Devolución de mercadería"}));
    // These are the form's own account fields. The promotional discount and the sales fee are not
    // in the SalesAccounts answer, and the receivable account there has no field here because it
    // comes from the concept.
    const QStringList accountFields{"xftTaxDebitAccount", "xftTaxPaymentAccount", "xftTaxExpenseAccount",
                                    "xftTaxDebitDeductionAccount", "xftItemCostAccount", "xftSalesDiscountAccount",
                                    "xftPromotionalDiscountAccount", "xftSalesFeeAccount", "xftDeferredIncomeAccount",
                                    "xftICEPaymentAccount", "xftICEExpenseAccount"};
    QStringList accounts;
    for (const QString& name : accountFields)
        accounts << field<DKForeignTextField>(name)->currentValue();
    QCOMPARE(accounts, (QStringList{"2110107", "2110108", "5110109", "2110110", "5110111", "4110112", "4110113",
                                    "5110114", "2110115", "2110116", "5110117"}));
    QStringList names;
    // Each account's expected name is built from its key, so 2110107 must show "Cuenta 2110107".
    // The names follow the order of accountFields, which the comparison relies on.
    for (const QString& account : qAsConst(accounts))
        names << "Cuenta " + account;
    QCOMPARE(NKShownKeys::of(_form, accountFields), names);
}

QTEST_MAIN(tst_FormSalesPlace)
#include "tst_formsalesplace.moc"
