#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "NKAwaitedAnswers.h"
#include "NKComponentBase.h"
#include "NKGridRowsProxy.h"
#include "NKItemRoles.h"
#include "NKSalesTestSession.h"
#include "ScreenshotTestSupport.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Answers come this much later, so that the lists are still on their way
// when the form is shown.
constexpr int slowAnswersMs = 300;

// A model whose first column shows every key as looked up.
class LookingUpModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant shown = QStandardItemModel::data(index, role);
        if (role == Qt::DisplayRole && index.column() == 0)
            return QString(shown.toString() + DKForeignTextField::searchingText());
        return shown;
    }
};

// A proxy that shows the first row's last cell as looked up.
class LookingUpProxy : public QSortFilterProxyModel
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.row() == 0 && index.column() == 1)
            return DKForeignTextField::searchingText();
        return QSortFilterProxyModel::data(index, role);
    }
};

enum class Chain { Plain, Sorted, Filtered, GridRows, DeletedLine, OwnModel, OwnProxy };

// Three lines "a", "b", "c" with a second column; the key of "a" is looked
// up. The view shows them through the chain asked for.
struct Grid
{
    explicit Grid(Chain chain)
        : view(&box)
    {
        items = chain == Chain::OwnModel ? new LookingUpModel(0, 2, &view) : new QStandardItemModel(0, 2, &view);
        for (const QString& key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            items->appendRow({new QStandardItem(key), new QStandardItem(QStringLiteral("0"))});
        if (chain != Chain::OwnModel)
            items->item(0, 1)->setText(QStringLiteral("a ") + DKForeignTextField::searchingText());
        view.setObjectName(QStringLiteral("xdvLines"));
        QAbstractItemModel* shown = items;
        QSortFilterProxyModel* proxy = nullptr;
        switch (chain) {
        case Chain::Plain:
        case Chain::OwnModel:
            break;
        case Chain::Sorted:
            proxy = new QSortFilterProxyModel(&view);
            proxy->sort(0, Qt::DescendingOrder);
            break;
        case Chain::Filtered:
            proxy = new QSortFilterProxyModel(&view);
            proxy->setFilterFixedString(QStringLiteral("b"));
            proxy->setFilterKeyColumn(0);
            break;
        case Chain::GridRows:
        case Chain::DeletedLine:
            proxy = new NKGridRowsProxy(&view);
            if (chain == Chain::DeletedLine)
                items->item(0, 0)->setData(QStringLiteral("D"), NKItemRoles::RowStateRole);
            break;
        case Chain::OwnProxy:
            proxy = new LookingUpProxy;
            proxy->setParent(&view);
            items->item(0, 1)->setText(QStringLiteral("0"));
            proxy->sort(0, Qt::DescendingOrder);
            break;
        }
        if (proxy) {
            proxy->setSourceModel(items);
            if (chain == Chain::Sorted || chain == Chain::OwnProxy)
                proxy->sort(0, Qt::DescendingOrder);
            shown = proxy;
        }
        view.setModel(shown);
    }

    QWidget box;
    QTableView view;
    QStandardItemModel* items = nullptr;
};

QString lookedUp(int row, int column)
{
    return QStringLiteral("xdvLines: the key of row %1, column %2 looked up").arg(row).arg(column);
}

} // namespace

// What a picture waits for, over the sales forms: the sales place is shown
// with its record once its own records came, while the forms its fields
// list from (billing types, receivable, income, payable and expense
// concepts) read theirs one after the other; its picture waits until each
// list came and is filled, and shows the record's value in every one. A
// picture of a key field unable to look its key up, for want of its form in
// the session, is refused. A grid's cells awaited are those its view shows
// as looked up, however its models sort, filter or show them.
Q_DECLARE_METATYPE(Chain)

class tst_NKAwaitedAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pictureWaitsForTheListsOfItsFields();
    void pictureOfAKeyNotLookedUpIsRefused();
    void cellsAwaitedAsTheViewShowsThem_data();
    void cellsAwaitedAsTheViewShowsThem();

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

void tst_NKAwaitedAnswers::cellsAwaitedAsTheViewShowsThem_data()
{
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<QStringList>("awaited");
    QTest::newRow("plain model") << Chain::Plain << QStringList{lookedUp(0, 1)};
    QTest::newRow("sorted the other way") << Chain::Sorted << QStringList{lookedUp(2, 1)};
    QTest::newRow("line filtered out") << Chain::Filtered << QStringList();
    QTest::newRow("grid's lines") << Chain::GridRows << QStringList{lookedUp(0, 1)};
    QTest::newRow("deleted line") << Chain::DeletedLine << QStringList();
    QTest::newRow("model with its own data")
        << Chain::OwnModel << QStringList{lookedUp(0, 0), lookedUp(1, 0), lookedUp(2, 0)};
    QTest::newRow("proxy with its own data") << Chain::OwnProxy << QStringList{lookedUp(0, 1)};
}

void tst_NKAwaitedAnswers::cellsAwaitedAsTheViewShowsThem()
{
    QFETCH(Chain, chain);
    QFETCH(QStringList, awaited);
    Grid grid(chain);
    QStringList found = NKAwaitedAnswers::of(&grid.box);
    found.sort();
    awaited.sort();
    QCOMPARE(found, awaited);
}

QTEST_MAIN(tst_NKAwaitedAnswers)
#include "tst_nkawaitedanswers.moc"
