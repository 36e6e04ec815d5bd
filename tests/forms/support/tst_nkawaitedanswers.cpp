#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKSalesTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Answers come this much later, so that the lists are still on their way
// when the form is shown.
constexpr int slowAnswersMs = 300;

} // namespace

// What a picture waits for, over the sales forms: the sales place is shown
// with its record once its own records came, while the forms its fields
// list from (billing types, receivable, income, payable and expense
// concepts) read theirs one after the other; its picture waits until each
// list came and is filled, and shows the record's value in every one. A
// picture of a key field unable to look its key up, for want of its form in
// the session, is refused.
class tst_NKAwaitedAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pictureWaitsForTheListsOfItsFields();
    void pictureOfAKeyNotLookedUpIsRefused();

private:
    std::unique_ptr<NKSalesTestSession> _session;
};

void tst_NKAwaitedAnswers::initTestCase()
{
    _session = std::make_unique<NKSalesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
}

void tst_NKAwaitedAnswers::cleanupTestCase()
{
    _session.reset();
}

void tst_NKAwaitedAnswers::pictureWaitsForTheListsOfItsFields()
{
    _session->setReplyDelay(slowAnswersMs);
    NKComponentBase* place = _session->open("FormSalesPlace");
    QVERIFY(place);
    QVERIFY(NKFormTestSession::edit(place, "1"));
    const QStringList awaited = NKAwaitedAnswers::of(place).filter(QStringLiteral("its list from"));
    QVERIFY2(awaited.contains("xfcItemRefundConcept: its list from FormExpensesConcept"),
             qPrintable(awaited.join('\n')));

    QVERIFY(ScreenshotTestSupport::save(place, "HarnessListsCame.png"));

    QCOMPARE(NKAwaitedAnswers::of(place), QStringList());
    QStringList shown;
    for (const char* name : {"xfcBillingType", "xfcAccountsReceivableConcept", "xfcIncomeConcept",
                             "xfcLiabilityConcept", "xfcItemRefundConcept"}) {
        const auto* field = place->findChild<DKForeignComboField*>(name);
        QVERIFY2(field, name);
        const NKComponentBase* list = _session->form(field->foreignComponentName());
        QVERIFY2(list, name);
        QCOMPARE(field->count(), list->componentSetModel()->rowCount());
        shown << field->currentText();
    }
    QCOMPARE(shown, (QStringList{"Computarizada", "Ventas al crédito", "Ventas", "Devoluciones a clientes",
                                 "Devolución de mercadería"}));
}

void tst_NKAwaitedAnswers::pictureOfAKeyNotLookedUpIsRefused()
{
    _session->setReplyDelay(0);
    NKComponentBase* place = _session->open("FormSalesPlace");
    QVERIFY(place);
    QVERIFY(NKFormTestSession::edit(place, "1"));
    QVERIFY(ScreenshotTestSupport::settle(place, "the sales place"));
    QCOMPARE(ScreenshotTestSupport::unverifiedKeys(place), QStringList());
    // As the form marks a key whose form the session did not load.
    auto* account = place->findChild<DKForeignTextField*>("xftItemCostAccount");
    QVERIFY(account);
    account->setLabel(NKComponentBase::tr("Sin verificar"));
    QCOMPARE(ScreenshotTestSupport::unverifiedKeys(place), QStringList{"xftItemCostAccount"});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The picture HarnessKeyNotLookedUp.png shows keys not"));
    QVERIFY(!ScreenshotTestSupport::save(place, "HarnessKeyNotLookedUp.png"));
    // The record read again looks its keys up.
    QVERIFY(NKFormTestSession::edit(place, "1"));
    QVERIFY(ScreenshotTestSupport::settle(place, "the sales place"));
    QCOMPARE(ScreenshotTestSupport::unverifiedKeys(place), QStringList());
}

QTEST_MAIN(tst_NKAwaitedAnswers)
#include "tst_nkawaitedanswers.moc"
