#include "DKForeignComboField.h"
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
// list came and is filled, and shows the record's value in every one.
class tst_NKAwaitedAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pictureWaitsForTheListsOfItsFields();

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

QTEST_MAIN(tst_NKAwaitedAnswers)
#include "tst_nkawaitedanswers.moc"
